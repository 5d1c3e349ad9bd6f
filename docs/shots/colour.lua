-- The colour controls in the default style: panel, hue and alpha bars, both
-- pickers, and the disabled look. Saves the screen to the PNG path in arg[1].
local api = require "dravel.api"
local shot = require "shot"
local ffi = api.ffi
local R = api.Rectangle

local color = api.Color(230, 120, 40, 255)
local pickerColor = api.Color(60, 160, 110, 255)
local hsv = api.Vector3(210, 0.7, 0.8)
local hue = ffi.new("float[1]", 120)
local alpha = ffi.new("float[1]", 0.6)
local disabledHsv = api.Vector3(30, 0.5, 0.7)
local disabledAlpha = ffi.new("float[1]", 0.4)

shot.open(660, 400, "colour controls")

local function label(x, y, text) api.GuiLabel(R(x, y, 300, 20), text) end

for _ = 1, 3 do
  api.BeginDrawing()
  api.ClearBackground(api.GetColor(api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))

  label(20, 10, "GuiColorPanel")
  api.GuiColorPanel(R(20, 32, 180, 140), nil, color)
  label(230, 10, "GuiColorBarHue")
  api.GuiColorBarHue(R(250, 32, 20, 140), nil, hue)
  label(330, 10, "GuiColorPicker")
  api.GuiColorPicker(R(330, 32, 180, 140), nil, pickerColor)

  label(20, 200, "GuiColorPickerHSV")
  api.GuiColorPickerHSV(R(20, 222, 180, 140), nil, hsv)
  label(260, 200, "GuiColorBarAlpha")
  api.GuiColorBarAlpha(R(260, 222, 180, 20), nil, alpha)

  label(260, 270, "Disabled")
  api.GuiDisable()
  api.GuiColorPanelHSV(R(260, 292, 120, 70), nil, disabledHsv)
  api.GuiColorBarHue(R(396, 292, 20, 70), nil, hue)
  api.GuiColorBarAlpha(R(432, 292, 180, 20), nil, disabledAlpha)
  api.GuiEnable()
  api.EndDrawing()
end

shot.save()
