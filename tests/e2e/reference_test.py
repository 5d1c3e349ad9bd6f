"""docs/reference.md is up to date with gui/dravel_gui.h, and its hand-kept table of style
properties read keeps up with the header's functions and names."""
import importlib.util
import os
import subprocess
import sys
import unittest

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
SCRIPT = os.path.join(SOURCE, "scripts", "gen_reference.py")


def generator():
    # The generator imports its sibling modules from the scripts folder.
    if os.path.dirname(SCRIPT) not in sys.path:
        sys.path.insert(0, os.path.dirname(SCRIPT))
    loader_spec = importlib.util.spec_from_file_location("gen_reference", SCRIPT)
    module = importlib.util.module_from_spec(loader_spec)
    loader_spec.loader.exec_module(module)
    return module


class Reference(unittest.TestCase):
    def test_generated_reference_matches_the_header(self):
        p = subprocess.run([sys.executable, SCRIPT, "--check"], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)

    def test_every_function_of_the_header_is_in_the_reference(self):
        gen = generator()
        with open(gen.HEADER) as f:
            families, _, _ = gen.parse(f.read())
        names = [fn["name"] for fam in families for fn in fam["functions"]]
        self.assertEqual(len(names), 61)
        with open(os.path.join(SOURCE, "docs", "reference.md")) as f:
            reference = f.read()
        for name in names:
            self.assertRegex(reference, rf"\| `[^`|]*[ *]{name}\(")

    def test_style_table_refuses_missing_functions_and_unknown_names(self):
        gen = generator()
        with open(gen.HEADER) as f:
            families, groups, _ = gen.parse(f.read())
        functions = [fn for fam in families for fn in fam["functions"]]
        constants = {row[0] for g in groups for b in g["blocks"] for row in b["rows"]}
        self.assertEqual(gen.check_style_reads(functions, constants), [])

        problems = gen.check_style_reads(functions + [{"name": "GuiKnob"}], constants)
        self.assertEqual(problems, ["GuiKnob: no entry in STYLE_READS"])

        gen.STYLE_READS["GuiButton"] = "BUTTON: colours, KNOB_SIZE; KNOB: BORDER_WIDTH; as GuiKnob"
        self.assertEqual(sorted(gen.check_style_reads(functions, constants)),
                         ["GuiButton: refers to unknown GuiKnob", "GuiButton: unknown property KNOB_SIZE",
                          "GuiButton: unknown slot KNOB"])


if __name__ == "__main__":
    unittest.main()
