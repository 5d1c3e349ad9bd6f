-- colour_picker.lua: a colour picker and an alpha bar recolour a shape that
-- raylib draws; a toggle group picks the shape.
-- Usage: dravel examples/colour_picker.lua [frames]   (runs until closed, or for `frames` frames)
local api = require "dravel.api"
local ffi = api.ffi
local R = api.Rectangle

local frames = tonumber(arg[1])            -- nil: until the window is closed

local color = ffi.new("Color[1]", { { 230, 90, 40, 255 } })  -- the picker writes here
local alpha = ffi.new("float[1]", 1)
local shape = ffi.new("int[1]", 0)

api.InitWindow(640, 360, "dravel: colour picker")
api.SetTargetFPS(60)

local frame = 0
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  api.BeginDrawing()
  api.ClearBackground(api.GetColor(api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))

  api.GuiColorPicker(R(20, 20, 240, 240), nil, color)
  api.GuiColorBarAlpha(R(20, 276, 264, 20), nil, alpha)
  api.GuiToggleGroup(R(20, 312, 86, 28), "Circle;Square;Pentagon", shape)
  if api.GuiButton(R(310, 312, 120, 28), api.GuiIconText(api.GUI_ICON_REFRESH, "Random")) == 1 then
    color[0] = api.ColorFromHSV(api.GetRandomValue(0, 359), 0.7, 0.9)
  end

  -- The shape, in the picked colour with the picked alpha, over a checkerboard.
  for i = 0, 14 do
    for j = 0, 13 do
      if (i + j) % 2 == 0 then api.DrawRectangle(310 + i * 20, 20 + j * 20, 20, 20, api.Color(220, 220, 220, 255)) end
    end
  end
  local c = color[0]
  local fill = api.Color(c.r, c.g, c.b, alpha[0] * 255)
  local center, t = api.Vector2(460, 160), api.GetTime()
  if shape[0] == 0 then
    api.DrawCircleV(center, 100, fill)
  elseif shape[0] == 1 then
    api.DrawRectanglePro(R(center.x, center.y, 160, 160), api.Vector2(80, 80), t * 20, fill)
  else
    api.DrawPoly(center, 5, 110, t * 20, fill)
  end
  api.GuiLabel(R(450, 312, 180, 28), string.format("#%02X%02X%02X  alpha %.2f", c.r, c.g, c.b, alpha[0]))
  api.EndDrawing()
  frame = frame + 1
end

api.CloseWindow()
