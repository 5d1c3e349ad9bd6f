-- A text box driven by real key events. Prints "editing" when a click starts
-- editing, and "text <hex bytes> guard-ok|guard-broken" each time editing
-- ends, the guard being 16 bytes after the capacity stated to the box.
-- Usage: dravel textbox_input.lua [capacity]
local d = require "driven"
local ffi = require "ffi"
ffi.cdef "int GuiTextBox(Rectangle bounds, char *text, int textSize, bool editMode);"
local C = ffi.C

local capacity = tonumber(arg[1]) or 32
local guard = 16
local buf = ffi.new("char[?]", capacity + guard)
for i = capacity, capacity + guard - 1 do buf[i] = 0x5a end
local box = ffi.new("Rectangle", 20, 20, 260, 30)
local editing = false

local function report()
  local s = ffi.string(buf)
  local hex = {}
  for i = 1, #s do hex[#hex + 1] = string.format("%02x", s:byte(i)) end
  local intact = true
  for i = capacity, capacity + guard - 1 do intact = intact and buf[i] == 0x5a end
  print("text " .. table.concat(hex) .. (intact and " guard-ok" or " guard-broken"))
end

d.run(300, 80, function()
  if C.GuiTextBox(box, buf, capacity, editing) == 1 then
    editing = not editing
    if editing then print("editing") else report() end
  end
end, 60 * 60)
