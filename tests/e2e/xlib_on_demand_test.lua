-- dravel starts without the X libraries and loads them when a window opens;
-- raylib's own Xlib calls (reading an image from the clipboard) still work.
local t = require "support"
local C, ffi = t.C, t.ffi

local function xlib_mapped()
  for line in io.lines("/proc/self/maps") do
    if line:find("libX11.so", 1, true) then return true end
  end
  return false
end

assert(not xlib_mapped(), "libX11 was loaded before any window opened")
t.open(200, 100, "xlib")
assert(xlib_mapped(), "a window opened without libX11")

-- The clipboard is only ever read and written on an X server of the test's
-- own (scripts/with-xvfb.sh), where nobody has taken it yet.
local display = os.getenv("DISPLAY")
if display and display == os.getenv("DRAVEL_PRIVATE_DISPLAY") then
  local image = C.GetClipboardImage()
  assert(image.data == nil and image.width == 0 and image.height == 0, "an image from an empty clipboard")
  C.SetClipboardText("on demand")
  t.eq(ffi.string(C.GetClipboardText()), "on demand", "clipboard text")
else
  io.stderr:write("xlib_on_demand_test: not a private X server, the clipboard is left alone\n")
end
C.CloseWindow()
