-- ui_tour.lua: every family of controls placed by dravel.ui: a window with
-- tabs, a grid of buttons, selections, sliders, value boxes, a list, a colour
-- picker, a scroll panel and a dialog.
-- Usage: dravel examples/ui_tour.lua [frames]
local api, ui = require "dravel.api", require "dravel.ui"

local frames, frame = tonumber(arg[1]), 0
local FRUIT = { "Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape", "Kiwi" }
local v = { tab = 1, mode = 1, size = 2, fruit = 3, pick = 2, speed = 40, level = 0.3, gain = 5,
  count = 3, ratio = 1.5, note = "hello", colour = api.Color(200, 80, 40, 255), bold = false,
  hue = 120, alpha = 0.5, asking = false, answer = nil }

api.SetTraceLogLevel(api.LOG_WARNING)
api.InitWindow(820, 560, "dravel: ui tour")
api.SetTargetFPS(60)
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  api.BeginDrawing()
  api.ClearBackground(api.GetColor(api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))
  ui.begin()
  if ui.window("ui tour", -30) then v.asking = true end
  v.tab = ui.tabs({ "Controls", "Lists", "Colour" }, v.tab)
  ui.row(nil, 0.5, "fill")
    ui.column()
      ui.group("Choices")
        v.mode = ui.togglegroup({ "One", "Two", "Three" }, v.mode)
        v.size = ui.toggleslider({ "S", "M", "L" }, v.size)
        v.fruit = ui.combobox(FRUIT, v.fruit)
        v.bold = ui.toggle(ui.icon(api.GUI_ICON_TEXT_BOLD, "Bold"), v.bold)
        v.pick = ui.dropdown(FRUIT, v.pick)
      ui.done()
      ui.group("Values")
        ui.row(nil, 0.4, "fill"); ui.label("Speed"); v.speed = ui.slider(v.speed, 0, 100); ui.done()
        ui.row(nil, 0.4, "fill"); ui.label("Level"); v.level = ui.sliderbar(v.level, 0, 1); ui.done()
        ui.row(nil, 0.4, "fill"); ui.label("Progress"); ui.progressbar(v.level, 0, 1); ui.done()
        ui.row(nil, 0.4, "fill"); ui.label("Gain"); v.gain = ui.valuebox(v.gain, 0, 10); ui.done()
        ui.row(nil, 0.4, "fill"); ui.label("Count"); v.count = ui.spinner(v.count, 0, 9); ui.done()
        ui.row(nil, 0.4, "fill"); ui.label("Ratio"); v.ratio = ui.floatbox(v.ratio); ui.done()
        ui.row(nil, 0.4, "fill"); ui.label("Note"); v.note = ui.textbox(v.note); ui.done()
      ui.done()
    ui.done()
    ui.column()
      v.fruit = ui.listview(FRUIT, v.fruit, 100)
      ui.row(100, 100, 20, "fill")
        v.colour = ui.colorpanel(v.colour)
        v.hue = ui.huebar(v.hue)
        v.colour = ui.colorpicker(v.colour)
      ui.done()
      v.alpha = ui.alphabar(v.alpha, 20)
      ui.scroll("Scrolling", nil, 300, 110)
        ui.grid(3)
        for i = 1, 12 do ui.button(FRUIT[(i - 1) % #FRUIT + 1]) end
        ui.done()
      ui.done()
      ui.line("Grid")
      ui.gridlines(20, 2, "fill")
    ui.done()
  ui.done()
  ui.done()
  ui.statusbar(string.format("speed %.0f  gain %d  count %d  note %s", v.speed, v.gain, v.count, v.note))
  if v.asking then
    local b = ui.messagebox("Close", "Really close the tour?", "Yes;No", { 260, 200, 300, 140 })
    if b then v.asking = false; if b == 1 then break end end
  end
  ui.finish()
  api.EndDrawing()
  frame = frame + 1
end
api.CloseWindow()
