"""The files generated from the declarations are current and complete: docs/raylib.md lists every
function, record, enum value and constant of the graphics library, its GL layer and its math
helpers that lua/dravel/api.lua gives a script, with a note beside each function whose FFI call
differs from C's; the editor definitions in lua/dravel/meta/ parse as Lua, follow the language
server's annotation grammar, and annotate every function (with the headers' parameters), record,
field and constant of the module."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
DRAVEL = os.environ.get("DRAVEL")
META = os.path.join(SOURCE, "lua", "dravel", "meta")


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
            functions[m.group(2)] = [] if params in ("", "void") else [
                "..." if p.strip() == "..." else re.search(r"(\w+)\s*(\[[^\]]*\])?$", p.strip()).group(1)
                for p in params.split(",")]
    records = {m.group(1): re.findall(r"(\w+)(?:\[\w+\])?\s*[,;]", m.group(2))
               for m in re.finditer(r"^typedef struct (\w+) \{(.*?)\} \1;", blocks, re.M | re.S)}
    aliases = set(re.findall(r"^typedef \w+ \**(\w+);", blocks, re.M)) - set(records)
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
        self.assertEqual(sorted((set(records) | aliases) - listed_types), [])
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
            # a record the call changes in place is passed as it is (the FFI hands over its address)
            (lambda sig: re.match(r"void (UpdateCamera|UpdateCameraPro|ImageResize|WaveCrop|GenMeshTangents|"
                                  r"Vector3OrthoNormalize)\(", sig), "pass the record itself"),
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


# The annotations of the language server that the definition files use, as tag -> what follows it.
TYPED_TAGS = {"param", "return", "field", "type", "alias", "class", "overload", "generic", "enum"}
OTHER_TAGS = {"meta", "see", "deprecated", "nodiscard", "vararg", "module", "private", "protected",
              "package", "async", "version", "diagnostic", "cast", "operator", "source"}
NAME = r"[A-Za-z_][\w]*(?:\.[A-Za-z_][\w]*)*"


class TypeParser:
    """A type expression of the annotations: unions (|) of names (dotted, ending in * for the FFI's
    types), string and number literals, fun(...)[: results], table<K, V>, { field: type }, (type),
    each followed by [] or ?. Parses the longest type at the start and says where it ends."""

    def __init__(self, text):
        self.s, self.i = text, 0

    def fail(self, what):
        raise ValueError(f"{what} at column {self.i} of {self.s!r}")

    def space(self):
        while self.i < len(self.s) and self.s[self.i] == " ":
            self.i += 1

    def eat(self, token):
        self.space()
        if self.s.startswith(token, self.i):
            self.i += len(token)
            return True
        return False

    def union(self):
        self.postfix()
        while True:
            at = self.i
            if self.eat("|"):
                self.postfix()
            else:
                self.i = at
                return

    def postfix(self):
        self.primary()
        while self.s.startswith("[]", self.i) or self.s.startswith("?", self.i):
            self.i += 2 if self.s.startswith("[]", self.i) else 1

    def primary(self):
        self.space()
        m = re.compile(r"fun\(").match(self.s, self.i)
        if m:
            self.i = m.end()
            if not self.eat(")"):
                while True:
                    self.space()
                    m = re.compile(r"(\.\.\.|[A-Za-z_]\w*)\??").match(self.s, self.i)
                    if not m:
                        self.fail("a parameter name expected")
                    self.i = m.end()
                    if self.eat(":"):
                        self.union()
                    if self.eat(")"):
                        break
                    if not self.eat(","):
                        self.fail("',' or ')' expected")
            at = self.i
            if self.eat(":"):
                self.union()
                while self.eat(","):
                    self.union()
            else:
                self.i = at
            return
        m = re.compile(r"table<").match(self.s, self.i)
        if m:
            self.i = m.end()
            self.union()
            if not self.eat(","):
                self.fail("',' expected in table<K, V>")
            self.union()
            if not self.eat(">"):
                self.fail("'>' expected")
            return
        if self.eat("("):
            self.union()
            if not self.eat(")"):
                self.fail("')' expected")
            return
        if self.eat("{"):
            while not self.eat("}"):
                self.space()
                m = re.compile(r"(\[[^\]]+\]|[A-Za-z_]\w*)\??\s*:").match(self.s, self.i)
                if not m:
                    self.fail("a field expected")
                self.i = m.end()
                self.union()
                self.eat(",")
            return
        m = re.compile(r'"[^"]*"|\'[^\']*\'|`[^`]*`|-?\d+|' + NAME + r"\*?").match(self.s, self.i)
        if not m:
            self.fail("a type expected")
        self.i = m.end()


def parse_type(text):
    """(the type at the start of text, the rest); raises ValueError on a malformed type."""
    p = TypeParser(text)
    p.union()
    return text[:p.i].strip(), text[p.i:]


def check_annotation(line):
    """Raises ValueError unless one ---@ line follows the annotation grammar."""
    m = re.match(r"---@(\w+)(.*)$", line)
    tag, rest = m.group(1), m.group(2)
    if tag not in TYPED_TAGS | OTHER_TAGS:
        raise ValueError(f"unknown annotation @{tag}")
    if rest and not rest.startswith(" "):
        raise ValueError(f"@{tag} must be followed by a space")
    rest = rest.strip()
    if tag == "meta":
        if rest and not re.fullmatch(NAME, rest):
            raise ValueError(f"@meta takes a module name: {rest!r}")
    elif tag == "param":
        m = re.match(r"(\.\.\.|[A-Za-z_]\w*)\??\s+(.*)$", rest)
        if not m:
            raise ValueError(f"@param needs a name and a type: {rest!r}")
        parse_type(m.group(2))
    elif tag == "field":
        m = re.match(r"(?:(?:public|private|protected|package)\s+)?(\[[^\]]+\]|[A-Za-z_]\w*)\??\s+(.*)$", rest)
        if not m:
            raise ValueError(f"@field needs a name and a type: {rest!r}")
        parse_type(m.group(2))
    elif tag in ("return", "type"):
        _, after = parse_type(rest)
        while tag == "return" and after.lstrip().startswith(","):
            _, after = parse_type(after.lstrip()[1:])
        if tag == "type" and after.strip():
            raise ValueError(f"@type takes one type: {rest!r}")
    elif tag == "alias":
        m = re.match(r"(" + NAME + r")\s+(.*)$", rest)
        if not m:
            raise ValueError(f"@alias needs a name and a type: {rest!r}")
        parse_type(m.group(2))
    elif tag == "class":
        m = re.match(r"(?:\(\w+\)\s*)?(" + NAME + r"\*?)\s*(?::\s*(.*))?$", rest)
        if not m:
            raise ValueError(f"@class needs a name: {rest!r}")
        if m.group(2):
            _, after = parse_type(m.group(2))
            while after.lstrip().startswith(","):
                _, after = parse_type(after.lstrip()[1:])
    elif tag == "overload":
        t, after = parse_type(rest)
        if not t.startswith("fun("):
            raise ValueError(f"@overload takes a function type: {rest!r}")
    elif tag in ("generic", "enum"):
        if not re.match(r"[A-Za-z_]\w*", rest):
            raise ValueError(f"@{tag} needs a name: {rest!r}")


def meta_files():
    return sorted(os.path.join(META, f) for f in os.listdir(META) if f.endswith(".lua"))


class EditorDefinitions(unittest.TestCase):
    def test_definitions_match_the_headers(self):
        p = generator("gen_api_meta.py")
        self.assertEqual(p.returncode, 0, p.stderr)

    @unittest.skipUnless(DRAVEL, "needs the program (DRAVEL) to parse Lua")
    def test_every_definition_file_parses_as_lua(self):
        files = meta_files()
        self.assertIn(os.path.join(META, "dravel.api.lua"), files)
        script = ("for _, path in ipairs(arg) do local f, err = loadfile(path) "
                  "if not f then print(err) end end")
        with tempfile.NamedTemporaryFile("w", suffix=".lua", delete=False) as f:
            f.write(script)
        try:
            p = subprocess.run([DRAVEL, f.name] + files, capture_output=True, text=True, timeout=60)
        finally:
            os.unlink(f.name)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stdout, "", "files that do not parse")

    def test_the_grammar_checker_refuses_malformed_annotations(self):
        for line in ["---@param x", "---@param 1x integer", "---@return fun(a: integer", "---@field x table<integer>",
                     "---@type integer string", "---@clas Foo", "---@param x integer|", "---@alias Foo"]:
            with self.subTest(line=line):
                self.assertRaises(ValueError, check_annotation, line)
        for line in ["---@param x? integer|ffi.cdata*|nil the text", "---@return integer # 1 when clicked",
                     "---@field ICON table<integer, string>", "---@class Vector2: ffi.cdata*",
                     "---@param f fun(a: integer, b?: string): boolean", "---@type { x: number, y: number }",
                     "---@meta dravel.api", "---@alias Quaternion Vector4", "---@return string[]|nil, string"]:
            with self.subTest(line=line):
                check_annotation(line)

    def test_every_annotation_follows_the_grammar(self):
        for path in meta_files():
            with open(path) as f:
                text = f.read()
            self.assertTrue(text.startswith("---@meta"), f"{path} is not a definition file")
            lines = text.splitlines()
            for number, line in enumerate(lines, 1):
                with self.subTest(file=os.path.basename(path), line=number):
                    if re.match(r"---@alias\s+" + NAME + r"\s*$", line):
                        # the long form: the alias's types follow on "---|" lines
                        self.assertTrue(number < len(lines) and lines[number].startswith("---|"),
                                        "an alias without a type and without ---| lines")
                    elif line.startswith("---@"):
                        check_annotation(line)
                    elif line.startswith("---|"):
                        choice = line[4:].split(" # ", 1)[0].strip()
                        _, after = parse_type(choice)
                        self.assertEqual(after.strip(), "", f"one type on a ---| line: {line!r}")

    def test_every_function_record_and_constant_of_the_module_is_annotated(self):
        with open(os.path.join(META, "dravel.api.lua")) as f:
            meta = f.read()
        functions, records, aliases, enum_values, fields = declared()
        # Each function: its ---@param lines, in order, then "function api.Name(params) end".
        annotated = {}
        for m in re.finditer(r"((?:^---@param [^\n]*\n)*)(?:^---@return [^\n]*\n)?^function api\.(\w+)\((.*)\) end$",
                             meta, re.M):
            documented = re.findall(r"^---@param (\S+?)\?? ", m.group(1), re.M)
            params = [p.strip() for p in m.group(3).split(",") if p.strip()]
            annotated[m.group(2)] = (documented, params)
        keyword = {"end": "end_"}
        for name, params in functions.items():
            with self.subTest(function=name):
                self.assertIn(name, annotated)
                documented, written = annotated[name]
                expected = [keyword.get(p, p) for p in params]
                self.assertEqual(documented, expected, "---@param lines, as the header names them")
                self.assertEqual(written, expected)
        classes = {m.group(1): re.findall(r"^---@field (\w+) ", m.group(2), re.M)
                   for m in re.finditer(r"^---@class (\w+): ffi\.cdata\*\n((?:---@field [^\n]*\n)*)", meta, re.M)}
        for name, record_fields in records.items():
            with self.subTest(record=name):
                self.assertEqual(classes.get(name), record_fields)
                self.assertIn(name, annotated, "a constructor")
        assigned = set(re.findall(r"^api\.(\w+) = ", meta, re.M))
        self.assertEqual(sorted((enum_values | fields) - assigned), [])
        self.assertIn("GUI_ICON_OK", assigned)
        self.assertEqual(set(re.findall(r"^---@alias (\w+) ", meta, re.M)) >= aliases, True)


if __name__ == "__main__":
    unittest.main()
