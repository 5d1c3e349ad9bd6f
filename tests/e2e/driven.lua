-- For scripts driven by real X input (see xinput.py): a visible window placed
-- wherever the window manager (if any) puts it, line-buffered output, and a
-- frame loop that ends on a frame limit or when the body returns true.
--
-- Every frame first reports what input it sees, on lines of their own that the
-- test waits for before its next event, so that no two events fold into one
-- frame and none is lost unnoticed:
--   ready <x> <y>                  once, with the window's position on the screen
--   ack mouse at <x> <y>           the pointer moved there (window coordinates)
--   ack mouse down|up <button> <x> <y>   a button went down or up
--   ack key down|up <key>          a key went down or up (the graphics library's key code)
--   ack wheel <move>               the wheel turned
local t = require "support"
local C = t.C

local M = {}

local FIRST_KEY, LAST_KEY = 32, 348    -- the graphics library's key codes

local lastX, lastY

-- Reports this frame's input; announces the window on the fifth frame.
function M.echo_input(frame)
  if frame == 4 then
    local at = C.GetWindowPosition()
    print(string.format("ready %d %d", at.x, at.y))
  end
  local p = C.GetMousePosition()
  if p.x ~= lastX or p.y ~= lastY then
    lastX, lastY = p.x, p.y
    print(string.format("ack mouse at %d %d", p.x, p.y))
  end
  for button = 0, 2 do
    for _, edge in ipairs({ { C.IsMouseButtonPressed, "down" }, { C.IsMouseButtonReleased, "up" } }) do
      if edge[1](button) then
        print(string.format("ack mouse %s %d %d %d", edge[2], button, p.x, p.y))
      end
    end
  end
  for key = FIRST_KEY, LAST_KEY do
    if C.IsKeyPressed(key) then print("ack key down " .. key) end
    if C.IsKeyReleased(key) then print("ack key up " .. key) end
  end
  local wheel = C.GetMouseWheelMove()
  if wheel ~= 0 then print(string.format("ack wheel %g", wheel)) end
end

function M.run(width, height, body, max_frames)
  t.open(width, height, "dravel driven test", true)
  C.SetTargetFPS(60)
  io.stdout:setvbuf("line")
  local frame = 0
  max_frames = max_frames or 60 * 30
  while not C.WindowShouldClose() and frame < max_frames do
    C.BeginDrawing()
    C.ClearBackground(t.color(245, 245, 245))
    M.echo_input(frame)
    local done = body(frame)
    C.EndDrawing()
    frame = frame + 1
    if done then break end
  end
  C.CloseWindow()
end

return M
