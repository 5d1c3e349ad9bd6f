-- The icon editor (tools/icon_editor.lua) on the built-in set with the star
-- selected, saved to the PNG path given as arg[1].
local root = debug.getinfo(1, "S").source:match("^@(.*)/docs/shots/") or "."
arg = { [0] = root .. "/tools/icon_editor.lua", "--select", "233", "--shot", (assert(arg[1], "usage: icon_editor.lua out.png")) }
dofile(arg[0])
