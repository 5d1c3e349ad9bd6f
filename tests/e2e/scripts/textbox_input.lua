-- A text box driven by real key events. Prints "editing" when a click starts
-- editing, "buf <hex bytes>" whenever an editing frame changed the text, and
-- "text <hex bytes> guard-ok|guard-broken" each time editing ends, the guard
-- being 16 bytes after the capacity stated to the box.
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

local function hex(s)
  local out = {}
  for i = 1, #s do out[#out + 1] = string.format("%02x", s:byte(i)) end
  return table.concat(out)
end

local function guardIntact()
  for i = capacity, capacity + guard - 1 do
    if buf[i] ~= 0x5a then return false end
  end
  return true
end

d.run(300, 80, function()
  local before = ffi.string(buf)
  if C.GuiTextBox(box, buf, capacity, editing) == 1 then
    editing = not editing
    if editing then
      print("editing")
    else
      print("text " .. hex(ffi.string(buf)) .. (guardIntact() and " guard-ok" or " guard-broken"))
    end
  elseif ffi.string(buf) ~= before then
    print("buf " .. hex(ffi.string(buf)))
  end
end, 60 * 60)
