-- The style editor (tools/style_editor.lua) with the example dark style open
-- and the button slot shown, saved to the PNG path given as arg[1].
local api = require "dravel.api"
local out = assert(arg[1], "usage: style_editor.lua out.png")
if not (out:match("^/") or out:match("^%a:[/\\]")) then
  out = api.ffi.string(api.GetWorkingDirectory()) .. "/" .. out
end
local root = debug.getinfo(1, "S").source:match("^@(.*)/docs/shots/") or "."
-- The file is named from the source tree, as the editor's status bar shows it.
assert(api.ChangeDirectory(root), "cannot enter " .. root)
arg = { [0] = "tools/style_editor.lua", "examples/styles/dark-text.style", "--slot", "2", "--shot", out }
dofile(arg[0])
