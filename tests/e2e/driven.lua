-- For scripts driven by real X input (see xinput.py): a visible window at the
-- screen's origin, line-buffered output, and a frame loop that ends on a
-- frame limit or when the body returns true.
local t = require "support"
local ffi, C = t.ffi, t.C

local M = {}

function M.run(width, height, body, max_frames)
  t.open(width, height, "dravel driven test", true)
  C.SetWindowPosition(0, 0)
  C.SetTargetFPS(60)
  io.stdout:setvbuf("line")
  local frame, announced = 0, false
  max_frames = max_frames or 60 * 30
  while not C.WindowShouldClose() and frame < max_frames do
    C.BeginDrawing()
    C.ClearBackground(t.color(245, 245, 245))
    local done = body(frame)
    C.EndDrawing()
    frame = frame + 1
    if frame == 5 and not announced then print("ready"); announced = true end
    if done then break end
  end
  C.CloseWindow()
end

return M
