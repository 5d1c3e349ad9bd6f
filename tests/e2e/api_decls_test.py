"""lua/dravel/api.lua is up to date with the headers, and every GUI function in it resolves."""
import os
import subprocess
import sys
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]

RESOLVE_ALL = r"""
local api = require "dravel.api"
local text = io.open(arg[1]):read("*a"):match("ffi%.cdef %[==%[(.-)%]==%]")
local names, missing = 0, {}
for name in text:gmatch("%f[%w_](Gui%w+)%s*%(") do
  names = names + 1
  if not pcall(function() return api.C[name] end) then missing[#missing + 1] = name end
end
io.write(names, " ", table.concat(missing, ","))
"""


class Declarations(unittest.TestCase):
    def test_generated_file_matches_the_headers(self):
        p = subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "gen_api.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)

    def test_every_gui_function_resolves_in_dravel(self):
        api = os.path.join(SOURCE, "lua", "dravel", "api.lua")
        with tempfile.NamedTemporaryFile("w", suffix=".lua", delete=False) as f:
            f.write(RESOLVE_ALL)
        try:
            p = subprocess.run([DRAVEL, f.name, api], capture_output=True, text=True, timeout=30,
                               env=dict(os.environ, LUA_PATH=os.path.join(SOURCE, "lua", "?.lua") + ";;"))
        finally:
            os.unlink(f.name)
        self.assertEqual(p.returncode, 0, p.stderr)
        count, _, missing = p.stdout.partition(" ")
        self.assertEqual(count, "61")
        self.assertEqual(missing, "", "GUI functions that do not resolve")


if __name__ == "__main__":
    unittest.main()
