"""The pages generated from the declarations are current and complete: docs/raylib.md lists every
function, record, enum value and constant of the graphics library, its GL layer and its math
helpers that lua/dravel/api.lua gives a script, with a note beside each function whose FFI call
differs from C's."""
import os
import re
import subprocess
import sys
import unittest

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
API = os.path.join(SOURCE, "lua", "dravel", "api.lua")


def read(*path):
    with open(os.path.join(SOURCE, *path)) as f:
        return f.read()


def declared():
    """What lua/dravel/api.lua declares and defines, read from the file itself: functions (name ->
    parameter count), records, aliases of types, enum values, and the module's constant fields."""
    text = read("lua", "dravel", "api.lua")
    blocks = "\n".join(re.findall(r"\[==\[(.*?)\]==\]", text, re.S))
    functions = {}
    for m in re.finditer(r"^([\w ]+?[\s*]+)(\w+)\((.*?)\);$", blocks, re.M):
        if not m.group(1).startswith("typedef"):
            params = m.group(3).strip()
            functions[m.group(2)] = 0 if params in ("", "void") else params.count(",") + 1
    records = set(re.findall(r"^typedef struct (\w+) \{", blocks, re.M))
    aliases = set(re.findall(r"^typedef \w+ \**(\w+);", blocks, re.M)) - records
    enum_values = set(re.findall(r"^    ([A-Z][A-Z0-9_a-z]*)(?: =.*)?,?$", blocks, re.M))
    fields = set(re.findall(r"^M\.([A-Z][A-Z0-9_]*) = ", text, re.M))
    return functions, records, aliases, enum_values, fields


def generator(script):
    return subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", script), "--check"],
                          capture_output=True, text=True)


class RaylibPage(unittest.TestCase):
    def test_page_matches_the_headers(self):
        p = generator("gen_raylib_doc.py")
        self.assertEqual(p.returncode, 0, p.stderr)

    def test_page_lists_everything_a_script_reaches_but_the_gui(self):
        page = read("docs", "raylib.md")
        functions, records, aliases, enum_values, fields = declared()
        listed_functions = set(re.findall(r"^- `[^`]*?(\w+)\(", page, re.M))
        listed_types = set(re.findall(r"^- \*\*`(\w+)`\*\*", page, re.M))
        listed_values = set(re.findall(r"^\s*- `(\w+)` = ", page, re.M))
        gui = lambda n: n.startswith(("Gui", "GUI_"))
        self.assertEqual(sorted(n for n in functions if not gui(n) and n not in listed_functions), [])
        self.assertEqual(sorted((records | aliases) - listed_types), [])
        self.assertEqual(sorted(n for n in enum_values | fields if not gui(n) and n not in listed_values
                                and n != "ICON_NAMES"), [])
        self.assertGreater(len(listed_functions), 900)
        self.assertEqual(sorted(n for n in listed_functions if gui(n)), [], "the GUI has its own reference")

    def test_functions_whose_ffi_call_differs_from_c_say_so(self):
        page = read("docs", "raylib.md")
        entries = re.findall(r"^- `([^`]*\))`[^\n]*((?:\n  - \*FFI:\*[^\n]*)*)", page, re.M)
        self.assertGreater(len(entries), 900)
        # (what the signature shows, what the note beside it must say)
        rules = [
            (lambda sig: "..." in sig, "variable arguments"),
            (lambda sig: re.match(r"const char \*\w+\(", sig), "ffi.string"),
            (lambda sig: re.search(r"\(.*\bint \*(count|dataSize|compDataSize)\b", sig), "out-parameter"),
            (lambda sig: re.search(r"\b(Vector2|Rectangle|Color|Matrix|Image|Texture2D|Font) \w+[,)]", sig),
             "the JIT does not compile"),
        ]
        for sig, notes in entries:
            for shows, says in rules:
                if shows(sig):
                    with self.subTest(function=sig, note=says):
                        self.assertIn(says, notes)
        callbacks = {re.search(r"(\w+)\(", sig).group(1): notes for sig, notes in entries}
        for name in ("SetAudioStreamCallback", "AttachAudioStreamProcessor", "AttachAudioMixedProcessor"):
            self.assertIn("audio thread", callbacks[name])
        self.assertIn("UnloadFileText", callbacks["LoadFileText"])


if __name__ == "__main__":
    unittest.main()
