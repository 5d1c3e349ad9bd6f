"""docs/ui.md and the editor definition file lua/dravel/meta/dravel.ui.lua are current with the
documentation comments of lua/dravel/ui.lua, and complete: every public function of the module, as the
running program loads it, has its section in the page and its definition, with the same parameters; and
the generator refuses a source whose comments leave something out."""
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
DRAVEL = os.environ["DRAVEL"]
SCRIPT = os.path.join(SOURCE, "scripts", "gen_ui_docs.py")
PAGE = os.path.join(SOURCE, "docs", "ui.md")
META = os.path.join(SOURCE, "lua", "dravel", "meta", "dravel.ui.lua")

# Prints "name param,param,..." for every function of a table: the module as `require` finds it,
# or the definition file run as a plain Lua chunk (its functions are empty).
LISTER = r"""
local t = arg[1] == "module" and require "dravel.ui" or dofile(arg[2])
local names = {}
for k, v in pairs(t) do if type(v) == "function" then names[#names + 1] = k end end
table.sort(names)
for _, k in ipairs(names) do
  local f, params = t[k], {}
  for i = 1, debug.getinfo(f, "u").nparams do params[i] = debug.getlocal(f, i) end
  if debug.getinfo(f, "u").isvararg then params[#params + 1] = "..." end
  print(k .. " " .. table.concat(params, ","))
end
"""


def generator():
    if os.path.dirname(SCRIPT) not in sys.path:
        sys.path.insert(0, os.path.dirname(SCRIPT))
    found = importlib.util.spec_from_file_location("gen_ui_docs", SCRIPT)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def functions(*args):
    with tempfile.TemporaryDirectory() as tmp:
        lister = os.path.join(tmp, "list.lua")
        with open(lister, "w") as f:
            f.write(LISTER)
        p = subprocess.run([DRAVEL, lister, *args], capture_output=True, text=True, timeout=60)
    if p.returncode != 0:
        raise AssertionError(p.stderr)
    return dict((line.split(" ") + [""])[:2] for line in p.stdout.splitlines())


class UiDocs(unittest.TestCase):
    def test_page_and_definitions_are_current(self):
        p = subprocess.run([sys.executable, SCRIPT, "--check"], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)

    def test_every_public_function_is_documented_with_its_parameters(self):
        module = functions("module")
        self.assertGreater(len(module), 40)
        with open(PAGE) as f:
            page = f.read()
        documented = dict(re.findall(r"^#### ui\.(\w+)\n\n`(?:[^`=]* = )?ui\.\w+\(([^)]*)\)`", page, re.M))
        self.assertEqual({k: v.replace(" ", "") for k, v in documented.items()}, module)
        # the definition file, run as Lua: the same functions with the same parameters
        self.assertEqual(functions("meta", META), module)
        with open(META) as f:
            meta = f.read()
        self.assertTrue(meta.startswith("---@meta dravel.ui\n"))
        for field in ("height", "spacing", "padding"):
            self.assertRegex(meta, rf"\n---@field {field} number\? ")
            self.assertIn(f"| `ui.{field}` |", page)

    def test_every_parameter_and_result_has_a_type_in_the_definitions(self):
        with open(META) as f:
            meta = f.read()
        for block, name, params in re.findall(r"((?:^---.*\n)*)function ui\.(\w+)\(([^)]*)\) end", meta, re.M):
            annotated = re.findall(r"^---@param (\S+) (\S+)", block, re.M)
            self.assertEqual([n for n, _ in annotated], [p.strip() for p in params.split(",") if p.strip()], name)
            returns = re.findall(r"^---@return (\S+) (\w+)", block, re.M)
            self.assertTrue(all(t for t, _ in annotated + returns), name)

    def test_the_generator_refuses_what_leaves_something_out(self):
        gen = generator()
        with open(gen.SOURCE) as f:
            text = f.read()
        gen.generate(text)   # the real source passes
        button = '---@param text string? its text\n---@param at dravel.ui.At? where it goes\n'
        self.assertIn(button, text)
        cases = [
            ("a function without a comment", text + "\nfunction M.extra(a) end\n", "has no documentation"),
            ("a parameter missing", text.replace(button, '---@param text string? its text\n', 1),
             "documented with the parameters"),
            ("parameters out of order", text.replace(button, '---@param at dravel.ui.At? where it goes\n'
                                                     '---@param text string? its text\n', 1),
             "documented with the parameters"),
            ("no example", text.replace("---if ui.button(\"Save\") then save() end\n", "", 1).replace(
                "---Draws a button.\n---\n---Size: in a row, the text's width plus padding; in a column, the "
                "whole width and `ui.height`.\n---```lua\n---```\n", "---Draws a button.\n---\n---Size: in a "
                "row, the text's width plus padding; in a column, the whole width and `ui.height`.\n", 1),
             "has no ```lua example"),
            ("a slot without its size", text.replace("---Size: in a row, the text's width plus padding; in a "
                                                     "column, the whole width and `ui.height`.\n---```lua\n---if "
                                                     "ui.button", "---```lua\n---if ui.button", 1),
             "does not say its size"),
        ]
        for what, source, message in cases:
            with self.subTest(what):
                self.assertNotEqual(source, text)
                with self.assertRaises(gen.DocError) as caught:
                    gen.generate(source)
                self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
