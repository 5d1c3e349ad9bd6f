-- A button, a check box and a dropdown box driven by real pointer events.
-- Prints what the controls return with the caller's values, and the button's
-- border and fill pixels whenever they change. A "Quit" button ends the run.
local d = require "driven"
local t = require "support"
local ffi, C = t.ffi, t.C

ffi.cdef [[
int GuiButton(Rectangle bounds, const char *text);
int GuiCheckBox(Rectangle bounds, const char *text, bool *checked);
int GuiDropdownBox(Rectangle bounds, const char *text, int *active, bool editMode);
void rlDrawRenderBatchActive(void);
]]

local button = t.rect(20, 20, 120, 30)
local quit = t.rect(20, 250, 80, 30)
local checkBox = t.rect(20, 70, 20, 20)
local dropdown = t.rect(200, 20, 120, 24)

local clicks = 0
local checked = ffi.new("bool[1]", false)
local active = ffi.new("int[1]", 0)
local editMode = false
local lastPixels

local function hex(img, x, y)
  local r, g, b = t.pixel(img, x, y)
  return string.format("%02x%02x%02x", r, g, b)
end

d.run(400, 300, function(frame)
  if C.GuiButton(button, "Press me") == 1 then
    clicks = clicks + 1
    print(string.format("button 1 clicks=%d", clicks))
  end
  local r = C.GuiCheckBox(checkBox, "Check me", checked)
  if r ~= 0 then print(string.format("checkbox %d checked=%s", r, tostring(checked[0]))) end
  -- Drawn last, so that its open list lies over the rest.
  r = C.GuiDropdownBox(dropdown, "Red;Green;Blue", active, editMode)
  if r ~= 0 then
    editMode = not editMode
    print(string.format("dropdown %d active=%d edit=%s", r, active[0], tostring(editMode)))
  end
  if C.GuiButton(quit, "Quit") == 1 then return true end

  -- This frame's pixels, once the batched drawing has reached the screen:
  -- the button's top-left border pixel and a fill pixel inside its 2-pixel
  -- border, away from the text.
  if frame >= 5 then  -- after "ready"
    C.rlDrawRenderBatchActive()
    local img = C.LoadImageFromScreen()
    local pixels = string.format("pixels border=%s fill=%s", hex(img, 20, 20), hex(img, 24, 24))
    C.UnloadImage(img)
    if pixels ~= lastPixels then print(pixels); lastPixels = pixels end
  end
end, 60 * 60)
