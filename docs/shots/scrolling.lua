-- Docs picture of the scrolling and slider families in the default style:
-- scroll panels, list views, sliders, slider bars and progress bars.
-- Usage: dravel docs/shots/scrolling.lua out.png
local api = require "dravel.api"
local shot = require "shot"
local ffi = api.ffi
local R = api.Rectangle

shot.open(760, 470, "dravel: scrolling and sliders")

local function heading(x, y, text) api.GuiLabel(R(x, y, 240, 16), text) end

-- A scroll panel over a 400 x 300 checkerboard of numbered cells.
local scroll = ffi.new("Vector2", -70, -50)
local view = ffi.new("Rectangle")
local content = R(0, 0, 400, 300)
local function panel(bounds, title)
  api.GuiScrollPanel(bounds, title, content, scroll, view)
  api.BeginScissorMode(view.x, view.y, view.width, view.height)
  for row = 0, 5 do
    for col = 0, 7 do
      local x, y = view.x + scroll.x + col * 50, view.y + scroll.y + row * 50
      local shade = (row + col) % 2 == 0 and api.Color(200, 225, 240, 255) or api.Color(235, 242, 248, 255)
      api.DrawRectangle(x, y, 50, 50, shade)
      api.DrawText(tostring(row * 8 + col), x + 18, y + 20, 10, api.DARKGRAY)
    end
  end
  api.EndScissorMode()
end

local items = "Apples;Bananas;Cherries;Dates;Elderberries;Figs;Grapes;Honeydew;Kiwis;Lemons"
local listScroll, listActive = ffi.new("int[1]", 2), ffi.new("int[1]", 4)
local shortScroll, shortActive = ffi.new("int[1]", 0), ffi.new("int[1]", 1)

local values = ffi.new("float[8]", 35, 80, 60, 0.5, 0.45, 1.0, 0.7, 0.3)

for _ = 1, 3 do
  api.BeginDrawing()
  api.ClearBackground(api.RAYWHITE)

  heading(20, 8, "GuiScrollPanel")
  panel(R(20, 28, 240, 190), "Scroll panel")

  heading(290, 8, "GuiListView")
  api.GuiListView(R(290, 28, 180, 190), items, listScroll, listActive)

  heading(500, 8, "GuiListView, bordered items")
  api.GuiSetStyle(api.GUI_CTRL_LISTVIEW, api.GUI_PROP_LIST_ITEMS_BORDERED, 1)
  api.GuiListView(R(500, 28, 240, 100), "One;Two;Three", shortScroll, shortActive)
  api.GuiSetStyle(api.GUI_CTRL_LISTVIEW, api.GUI_PROP_LIST_ITEMS_BORDERED, 0)

  heading(500, 140, "GuiListView, disabled")
  api.GuiDisable()
  api.GuiListView(R(500, 160, 240, 64), "Alpha;Beta;Gamma", nil, shortActive)
  api.GuiEnable()

  heading(20, 240, "GuiSlider")
  api.GuiSlider(R(60, 262, 240, 20), "0", "100", values + 0, 0, 100)
  api.GuiDisable()
  api.GuiSlider(R(60, 292, 240, 20), "off", "disabled", values + 1, 0, 100)
  api.GuiEnable()

  heading(400, 240, "GuiSliderBar")
  api.GuiSliderBar(R(440, 262, 240, 20), "Low", "High", values + 2, 0, 100)
  api.GuiSliderBar(R(440, 292, 240, 20), "-1", "1", values + 3, -1, 1)

  heading(20, 340, "GuiProgressBar")
  api.GuiProgressBar(R(60, 362, 240, 20), "0%", "100%", values + 4, 0, 1)
  api.GuiProgressBar(R(60, 392, 240, 20), "0%", "full", values + 5, 0, 1)

  heading(400, 340, "GuiProgressBar, from the right")
  api.GuiSetStyle(api.GUI_CTRL_PROGRESSBAR, api.GUI_PROP_PROGRESS_FROM_RIGHT, 1)
  api.GuiProgressBar(R(440, 362, 240, 20), "100%", "0%", values + 6, 0, 1)
  api.GuiSetStyle(api.GUI_CTRL_PROGRESSBAR, api.GUI_PROP_PROGRESS_FROM_RIGHT, 0)
  api.GuiDisable()
  api.GuiProgressBar(R(440, 392, 240, 20), "", "disabled", values + 7, 0, 1)
  api.GuiEnable()

  api.EndDrawing()
end

shot.save()
