-- The gallery's first tab in the default style, as `make run` opens it: runs
-- examples/gallery.lua for a few frames in a hidden window and has it save
-- its last frame to the PNG path in arg[1].
local api = require "dravel.api"

local out = assert(arg[1], "usage: dravel docs/shots/gallery.lua out.png")
local root = arg[0]:gsub("[^/\\]*$", "") .. "../.."

api.SetConfigFlags(api.FLAG_WINDOW_HIDDEN)
arg = { [0] = root .. "/examples/gallery.lua", "3", out }
dofile(arg[0])
