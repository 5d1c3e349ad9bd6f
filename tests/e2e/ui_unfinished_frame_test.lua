-- A frame of dravel.ui that never reaches ui.finish (forgotten, or ended by an
-- error, as under live reload) does not leave the GUI locked: the next
-- ui.begin unlocks it, drops the frame's containers and writes one warning
-- line to stderr for the whole run, without raising an error.
local t = require "support"
local C = t.C
local ui = require "dravel.ui"

t.open(400, 300, "ui unfinished frame")
ui.height, ui.spacing, ui.padding = 20, 4, 10
local DIALOG = { 60, 60, 280, 140 }

-- What the layer writes to stderr, kept instead of shown.
local written = {}
local stderr = io.stderr
io.stderr = { write = function(_, ...) for _, s in ipairs({ ... }) do written[#written + 1] = s end end }

local function frame(body)
  C.BeginDrawing()
  C.ClearBackground(t.color(255, 255, 255))
  local ok, err = pcall(body)
  C.EndDrawing()
  return ok, err
end

local function locked() return C.GuiIsLocked() end
local checks = {}
local function check(what, got, want) checks[#checks + 1] = { what, got, want } end

-- A dialog drawn, and ui.finish forgotten in this frame and the next.
frame(function() ui.begin(); ui.messagebox("Quit", "Really quit?", "Yes;No", DIALOG) end)
frame(function() ui.begin(); check("the frame after the dialog is locked", locked(), true); ui.button("OK") end)
local ok, err = frame(function()
  ui.begin()
  check("the dialog is gone: the next frame is unlocked", locked(), false)
  ui.finish()
end)
check("ui.begin after unfinished frames raises no error", ok and "" or tostring(err), "")

-- A frame that fails inside containers (a scroll panel in a row) with a dialog open.
frame(function() ui.begin(); ui.messagebox("Quit", "Really quit?", "Yes;No", DIALOG); ui.finish() end)
ok = frame(function()
  ui.begin(); ui.row(); ui.scroll("Log", nil, 400); error("a fault in the script")
end)
check("the failing frame fails", ok, false)
ok, err = frame(function()
  ui.begin(0, 0, 420, 300)
  local x, y, w, h = ui.rect()
  check("the frame after the error starts at the root", string.format("%g,%g %gx%g", x, y, w, h), "10,10 400x20")
  ui.finish()
end)
check("the frame after the error runs", ok and "" or tostring(err), "")
frame(function() ui.begin(); check("and the one after that is unlocked", locked(), false); ui.finish() end)

io.stderr = stderr
C.CloseWindow()

local text = table.concat(written)
check("one warning line for the whole run", select(2, text:gsub("\n", "")), 1)
check("the warning names ui.finish", text:find("ui.finish()", 1, true) ~= nil, true)
check("it is a warning", text:find("warning", 1, true) ~= nil, true)
for _, c in ipairs(checks) do t.eq(c[2], c[3], c[1]) end
print("ui unfinished frame: all checks passed")
