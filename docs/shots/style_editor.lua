-- The style editor (tools/style_editor.lua) with the example dark style open
-- and the button slot shown, saved to the PNG path given as arg[1].
local ffi = require "ffi"
ffi.cdef "int chdir(const char *path);"
local out = assert(arg[1], "usage: style_editor.lua out.png")
if not out:match("^/") then out = assert(io.popen("pwd"):read("*l")) .. "/" .. out end
local root = debug.getinfo(1, "S").source:match("^@(.*)/docs/shots/") or "."
-- The file is named from the source tree, as the editor's status bar shows it.
assert(ffi.C.chdir(root) == 0, "cannot enter " .. root)
arg = { [0] = "tools/style_editor.lua", "examples/styles/dark-text.style", "--slot", "2", "--shot", out }
dofile(arg[0])
