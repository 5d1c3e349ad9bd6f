-- The built-in icon set: every picture from 1 to 256 at scale 2 in a labelled
-- grid, saved to the PNG path given as arg[1].
local api = require "dravel.api"
local shot = require "shot"

local cols, cellW, cellH, scale, top = 16, 56, 50, 2, 34
local width, height = cols * cellW + 16, top + 16 * cellH + 8

shot.open(width, height, "dravel icons")

local ink, faint = api.Color(60, 60, 70, 255), api.Color(150, 150, 160, 255)
for frame = 1, 3 do
  api.BeginDrawing()
  api.ClearBackground(api.Color(250, 250, 250, 255))
  api.DrawText("dravel built-in icons (ids 1-256, scale 2)", 8, 8, 20, ink)
  for id = 1, 256 do
    local col, row = (id - 1) % cols, math.floor((id - 1) / cols)
    local x, y = 8 + col * cellW, top + row * cellH
    api.GuiDrawIcon(id, x + (cellW - 32) / 2, y, scale, ink)
    local label = tostring(id)
    api.DrawText(label, x + (cellW - api.MeasureText(label, 10)) / 2, y + 35, 10, faint)
  end
  api.EndDrawing()
end

shot.save()
