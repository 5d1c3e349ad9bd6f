-- The gallery, unchanged, with each frame's input reported as driven.lua does.
-- Usage: dravel gallery_driven.lua <path of gallery.lua> [gallery arguments...]
local d = require "driven"
local api = require "dravel.api"

local gallery = table.remove(arg, 1)
arg[0] = gallery                      -- the gallery finds its files from its own path
local frame = 0
api.BeginDrawing = function()
  api.C.BeginDrawing()
  d.echo_input(frame)
  frame = frame + 1
end
dofile(gallery)
