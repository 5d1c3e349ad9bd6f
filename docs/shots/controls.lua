-- Every static control, button, toggle and selection control in the default
-- style, in three labelled groups under a tab bar; saved to arg[1].
local api = require "dravel.api"
local shot = require "shot"
local ffi = api.ffi
local R = api.Rectangle

shot.open(800, 480, "dravel: controls")

local tab = ffi.new("int[1]", 0)
local toggleOff, toggleOn = ffi.new("bool[1]", false), ffi.new("bool[1]", true)
local group = ffi.new("int[1]", 1)
local slider = ffi.new("int[1]", 1)
local checkOff, checkOn = ffi.new("bool[1]", false), ffi.new("bool[1]", true)
local combo = ffi.new("int[1]", 1)
local closedDrop, openDrop = ffi.new("int[1]", 0), ffi.new("int[1]", 1)
local cell = ffi.new("Vector2[1]")

local function frame()
  api.ClearBackground(api.Color(245, 245, 245, 255))
  api.GuiTabBar(R(8, 8, 784, 24), "Controls;Styles;About", 0, tab)

  -- Static controls.
  api.GuiGroupBox(R(16, 52, 248, 388), "Static controls")
  api.GuiLabel(R(28, 64, 224, 20), "GuiLabel: plain text")
  api.GuiLine(R(28, 88, 224, 16), "GuiLine")
  api.GuiPanel(R(28, 112, 224, 84), "GuiPanel")
  api.GuiLabel(R(36, 146, 208, 40), "a body under its title bar")
  api.GuiDummyRec(R(28, 208, 224, 44), "GuiDummyRec")
  api.GuiLabel(R(28, 262, 224, 16), "GuiGrid")
  api.GuiGrid(R(28, 282, 224, 144), nil, 48, 4, cell)

  -- Buttons and toggles.
  api.GuiGroupBox(R(280, 52, 248, 388), "Buttons and toggles")
  api.GuiButton(R(292, 66, 224, 30), "GuiButton")
  api.GuiLabelButton(R(292, 104, 224, 20), "GuiLabelButton")
  api.GuiToggle(R(292, 134, 110, 28), "GuiToggle", toggleOff)
  api.GuiToggle(R(406, 134, 110, 28), "on", toggleOn)
  api.GuiLabel(R(292, 172, 224, 16), "GuiToggleGroup")
  api.GuiToggleGroup(R(292, 192, 73, 24), "One;Two;Three\nFour;Five;Six", group)
  api.GuiLabel(R(292, 256, 224, 16), "GuiToggleSlider")
  api.GuiToggleSlider(R(292, 276, 224, 24), "Off;Low;High", slider)
  api.GuiCheckBox(R(292, 316, 16, 16), "GuiCheckBox", checkOff)
  api.GuiCheckBox(R(292, 342, 16, 16), "checked", checkOn)

  -- Selection: the open list is drawn last, over the rest.
  api.GuiGroupBox(R(544, 52, 240, 388), "Selection")
  api.GuiLabel(R(556, 64, 216, 16), "GuiComboBox")
  api.GuiComboBox(R(556, 84, 216, 28), "Apple;Banana;Cherry", combo)
  api.GuiLabel(R(556, 122, 216, 16), "GuiDropdownBox, closed and open")
  api.GuiDropdownBox(R(556, 142, 216, 28), "Circle;Square;Triangle", closedDrop, false)
  api.GuiDropdownBox(R(556, 180, 216, 28), "Circle;Square;Triangle", openDrop, true)

  api.GuiStatusBar(R(0, 452, 800, 28), "GuiStatusBar: every control of the frame, button and selection families")
end

for _ = 1, 3 do
  api.BeginDrawing()
  frame()
  api.EndDrawing()
end

shot.save()
