-- Text entry controls in the default style: text boxes, value boxes, a
-- spinner, a window box, a message box and text input boxes.
-- Usage: dravel docs/shots/text_entry.lua out.png
local api = require "dravel.api"
local shot = require "shot"
local ffi = api.ffi
local R = api.Rectangle

shot.open(820, 540, "dravel: text entry")

local idleText = ffi.new("char[64]", "Hello, world")
local editText = ffi.new("char[64]", "Editing here")
local floatText = ffi.new("char[33]", "1.25")
local inputText = ffi.new("char[64]", "dravel")
local password = ffi.new("char[64]", "secret")
local width = ffi.new("int[1]", 120)
local height = ffi.new("int[1]", 64)
local scale = ffi.new("float[1]", 1.25)
local count = ffi.new("int[1]", 3)
local pressed = ffi.new("int[1]", -1)
local showPassword = ffi.new("bool[1]", false)

local function heading(x, y, text) api.GuiLine(R(x, y, 360, 12), text) end

local function draw()
  api.ClearBackground(api.Color(245, 245, 245, 255))

  heading(20, 14, "Text box")
  api.GuiTextBox(R(20, 34, 240, 30), idleText, 64, false)
  api.GuiLabel(R(270, 34, 110, 30), "idle")
  api.GuiTextBox(R(20, 72, 240, 30), editText, 64, true)
  api.GuiLabel(R(270, 72, 110, 30), "editing")

  heading(20, 118, "Value boxes and spinner")
  api.GuiValueBox(R(80, 138, 100, 30), "Width", width, 0, 1000, false)
  api.GuiValueBox(R(80, 176, 100, 30), "Height", height, 0, 1000, true)
  api.GuiLabel(R(190, 176, 100, 30), "editing")
  api.GuiValueBoxFloat(R(80, 214, 100, 30), "Scale", floatText, scale, false)
  api.GuiSpinner(R(80, 252, 160, 30), "Count", count, 0, 10, false)

  heading(20, 298, "Window box")
  api.GuiWindowBox(R(20, 318, 360, 200), "Window box")
  api.GuiLabel(R(36, 356, 320, 20), "A frame with a title bar and a close button.")
  api.GuiLabel(R(36, 380, 320, 20), "Dialogs are drawn inside one.")

  api.GuiMessageBox(R(420, 20, 380, 150), "Message box", "Save changes before closing?", "Yes;No;Cancel", pressed)
  api.GuiTextInputBox(R(420, 190, 380, 150), "Text input box", "Enter a name:", inputText, 64, "Ok;Cancel", pressed, nil)
  api.GuiTextInputBox(R(420, 360, 380, 160), "Password", "Secret text is masked:", password, 64, "Ok;Cancel", pressed, showPassword)
end

for _ = 1, 3 do
  api.BeginDrawing()
  draw()
  api.EndDrawing()
end

shot.save()
