-- counter.lua: the smallest GUI program: a window, a button and a counter.
-- Usage: dravel examples/counter.lua [frames]   (runs until closed, or for `frames` frames)
local api = require "dravel.api"
local R = api.Rectangle

local frames = tonumber(arg[1])            -- nil: until the window is closed
local count = 0

api.InitWindow(360, 200, "dravel: counter")
api.SetTargetFPS(60)

local frame = 0
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  api.BeginDrawing()
  api.ClearBackground(api.GetColor(api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))

  -- A control is one call per frame: it draws itself and returns 1 on the click.
  if api.GuiButton(R(30, 40, 140, 40), api.GuiIconText(api.GUI_ICON_ADD, "Count")) == 1 then
    count = count + 1
  end
  if api.GuiButton(R(190, 40, 140, 40), api.GuiIconText(api.GUI_ICON_UNDO, "Reset")) == 1 then
    count = 0
  end
  api.GuiLabel(R(30, 100, 300, 40), "Clicked " .. count .. (count == 1 and " time" or " times"))

  api.EndDrawing()
  frame = frame + 1
end

api.CloseWindow()
