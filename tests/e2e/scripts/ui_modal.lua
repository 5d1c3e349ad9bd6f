-- A dialog over a list view and two buttons, driven by real input:
-- `dravel ui_modal.lua messagebox|textinputbox|raw`, a dialog of dravel.ui or
-- a message box of raw calls made modal as the GUI reference says.
--
-- The list view fills the left half, the buttons "Delete" and "Add" the right;
-- "Delete" opens the dialog, whose second button lies over "Delete" itself,
-- its first button over the list and its close button over "Add". Prints
-- "places" with where to click, then one "ui ..." line for everything it sees:
--   ui selected <i>                  the list's selection changed
--   ui clicked <button> clicks=<n>   a button behind the dialog was clicked
--   ui opened                        the dialog was asked for
--   ui moved <x> <y> open=<bool>     the pointer moved
--   ui answer <b> sel=<i> clicks=<n> the dialog was answered with button b
--   ui text <text>                   the text input box's text changed
--   ui renamed <text>                its first button gave the task that name
local d = require "driven"
local ui = require "dravel.ui"
local api = require "dravel.api"
local C = api.ffi.C

local kind = arg[1] or "messagebox"
assert(kind == "messagebox" or kind == "textinputbox" or kind == "raw", "usage: ui_modal.lua messagebox|textinputbox|raw")

local ITEMS = {}
for i = 1, 12 do ITEMS[i] = "Task " .. i end
local LIST = { 10, 10, 190, 280 }
local DELETE = { 206, 214, 172, 24 }
local ADD = { 290, 95, 100, 30 }
local DIALOG = { 10, 100, 380, 150 }
local sel, clicks, open = 3, 0, false
local shown   -- the text input box's text last frame
local lastx, lasty

-- Where the GUI puts a dialog's buttons: a row 12 pixels in from the sides
-- and the bottom, 24 tall, 12 apart; the close button 18 square, 3 in from
-- the top and the right border.
local function dialog_places()
  local x, y, w, h = DIALOG[1], DIALOG[2], DIALOG[3], DIALOG[4]
  local bw = (w - 12 * 3) / 2
  local by = y + h - 12 - 24 / 2
  local border = C.GuiGetStyle(api.GUI_CTRL_STATUSBAR, api.GUI_PROP_BORDER_WIDTH)
  -- the text input box's field: 26 tall, 12 in from the sides, centred three quarters down
  -- the room between the 24-pixel title bar and the buttons
  local room = h - 24 - border - 24 - 2 * 12
  local fy = y + 24 - 13 + math.floor(room / 2) + math.floor(room / 4) + 13
  return string.format(" button1=%d,%d button2=%d,%d close=%d,%d field=%d,%d", x + 12 + bw / 2, by,
    x + 12 + bw + 12 + bw / 2, by, x + w - border - 3 - 9, y + 3 + 9, x + w / 2, fy)
end

local function centre(r) return string.format("%d,%d", r[1] + r[3] / 2, r[2] + r[4] / 2) end

-- The same screen with raw calls: the GUI locked while the dialog is open,
-- unlocked for the dialog, which shows from the frame after the click.
local ffi = api.ffi
local R = {
  list = ffi.new("Rectangle", LIST), delete = ffi.new("Rectangle", DELETE), add = ffi.new("Rectangle", ADD),
  dialog = ffi.new("Rectangle", DIALOG), items = ffi.new("const char *[?]", #ITEMS, ITEMS),
  scroll = ffi.new("int[1]"), active = ffi.new("int[1]"), focus = ffi.new("int[1]", -1),
  pressed = ffi.new("int[1]"),
}
local function raw_frame()
  local modal = open
  if modal then C.GuiLock() end
  R.active[0] = sel and sel - 1 or -1
  C.GuiListViewEx(R.list, R.items, #ITEMS, R.scroll, R.active, R.focus)
  local now = R.active[0] >= 0 and R.active[0] + 1 or nil
  if now ~= sel then sel = now; print("ui selected " .. tostring(sel)) end
  if C.GuiButton(R.delete, "Delete") == 1 then
    clicks = clicks + 1
    print("ui clicked Delete clicks=" .. clicks)
    open = true
    print("ui opened")
  end
  if C.GuiButton(R.add, "Add") == 1 then
    clicks = clicks + 1
    print("ui clicked Add clicks=" .. clicks)
  end
  if modal then
    C.GuiUnlock()
    if C.GuiMessageBox(R.dialog, "Delete task", "Delete it?", "Delete;Keep", R.pressed) == 1 then
      open = false
      print(string.format("ui answer %d sel=%s clicks=%d", R.pressed[0], tostring(sel), clicks))
    end
  end
end

d.run(400, 300, function(frame)
  if frame == 0 then
    print("places delete=" .. centre(DELETE) .. " add=" .. centre(ADD) .. dialog_places())
  end
  local p = C.GetMousePosition()
  if p.x ~= lastx or p.y ~= lasty then
    lastx, lasty = p.x, p.y
    print(string.format("ui moved %d %d open=%s", p.x, p.y, tostring(open)))
  end
  if kind == "raw" then return raw_frame() end
  ui.begin()
  local now, changed = ui.listview(ITEMS, sel, LIST)
  if changed then sel = now; print("ui selected " .. tostring(sel)) end
  if ui.button("Delete", DELETE) then
    clicks = clicks + 1
    print("ui clicked Delete clicks=" .. clicks)
    open = true
    shown = ITEMS[sel or 1]
    print("ui opened")
  end
  if ui.button("Add", ADD) then
    clicks = clicks + 1
    print("ui clicked Add clicks=" .. clicks)
  end
  if open then
    local b, text
    if kind == "messagebox" then
      b = ui.messagebox("Delete task", "Delete " .. ITEMS[sel or 1] .. "?", "Delete;Keep", DIALOG)
    else
      -- the task's name passed unchanged every frame, as a caller would
      b, text = ui.textinputbox("Rename task", "New name:", "Rename;Keep", ITEMS[sel or 1], DIALOG)
      if text ~= shown then shown = text; print("ui text " .. text) end
    end
    if b then
      open = false
      print(string.format("ui answer %d sel=%s clicks=%d", b, tostring(sel), clicks))
      if b == 1 and text and text ~= ITEMS[sel or 1] then
        ITEMS[sel or 1] = text
        print("ui renamed " .. text)
      end
    end
  end
  ui.finish()
end)
