-- styles.lua: switches between the default style and the example style files
-- (examples/styles/, written by scripts/make_styles.py) while a few controls
-- stay on screen. Choose a style in the toggle group, or press 1 to 5.
-- Usage: dravel examples/styles.lua [frames]   (with frames: one style per frame, then exit)
local here = arg[0]:match("^(.*)[/\\]") or "."
local api = require "dravel.api"
local ffi = api.ffi

local frames = tonumber(arg[1])            -- nil: until the window is closed
local R = api.Rectangle

-- Loading a style never resets the table, so every switch starts from the default.
local styles = {
  { label = "Default", name = "the default style" },
  { label = "Dark", name = "dark, from a text file", file = "dark-text.style" },
  { label = "Dark bin", name = "dark, from a binary file", file = "dark-binary.style" },
  { label = "Contrast", name = "high contrast, from a text file", file = "high-contrast-text.style" },
  { label = "Contrast bin", name = "high contrast, from a binary file", file = "high-contrast-binary.style" },
}
local current = 1

local function use(index)
  current = index
  api.GuiLoadStyleDefault()
  local file = styles[index].file
  if file then api.GuiLoadStyle(here .. "/styles/" .. file) end
end

local color = api.Color(40, 140, 200, 255)
local hsv = api.Vector3(280, 0.6, 0.9)
local alpha = ffi.new("float[1]", 0.75)
local chosen = ffi.new("int[1]")
local checked = ffi.new("bool[1]", true)
local toggled = ffi.new("bool[1]")
local clicks = 0

api.InitWindow(880, 440, "dravel: styles")
api.SetTargetFPS(60)
use(1)

local frame = 0
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  if frames then use(frame % #styles + 1) end
  local key = api.GetKeyPressed()
  if key >= api.KEY_ONE and key < api.KEY_ONE + #styles then use(key - api.KEY_ONE + 1) end

  api.BeginDrawing()
  api.ClearBackground(api.GetColor(api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))

  -- The style switch: one toggle per style.
  local labels = {}
  for i, style in ipairs(styles) do labels[i] = style.label end
  chosen[0] = current - 1
  if api.GuiToggleGroup(R(10, 10, 168, 28), table.concat(labels, ";"), chosen) == 2 then use(chosen[0] + 1) end

  api.GuiPanel(R(10, 50, 425, 300), "Colour picker")
  api.GuiColorPicker(R(20, 84, 260, 200), nil, color)
  api.GuiColorBarAlpha(R(20, 296, 284, 16), nil, alpha)
  api.GuiLabel(R(20, 318, 400, 24), string.format("RGB %d, %d, %d  alpha %.2f", color.r, color.g, color.b, alpha[0]))

  api.GuiPanel(R(445, 50, 425, 300), "HSV picker, and disabled")
  api.GuiColorPickerHSV(R(455, 84, 200, 120), nil, hsv)
  api.GuiLabel(R(455, 210, 400, 24), string.format("HSV %.0f, %.2f, %.2f", hsv.x, hsv.y, hsv.z))
  api.GuiDisable()
  api.GuiColorPanelHSV(R(455, 240, 200, 60), nil, hsv)
  api.GuiLabel(R(455, 310, 400, 24), "Disabled: ignores input")
  api.GuiEnable()

  if api.GuiButton(R(10, 362, 160, 36), "Button") == 1 then clicks = clicks + 1 end
  api.GuiCheckBox(R(190, 370, 20, 20), "Check box", checked)
  api.GuiToggle(R(330, 362, 160, 36), toggled[0] and "Toggle: on" or "Toggle: off", toggled)
  api.GuiLabel(R(510, 362, 360, 36), "Button clicks: " .. clicks)

  api.GuiStatusBar(R(0, 412, 880, 28), "Style: " .. styles[current].name .. "  (keys 1-5)")
  api.EndDrawing()
  frame = frame + 1
end

api.CloseWindow()
