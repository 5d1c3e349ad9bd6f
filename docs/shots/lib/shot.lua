-- Shared by the docs screenshot scripts: a hidden window with a quiet log, and
-- the finished screen saved to the PNG path the script was given as arg[1].
local api = require "dravel.api"

local M = {}

function M.open(width, height, title)
  M.out = assert(arg[1], "usage: dravel " .. tostring(arg[0]) .. " out.png")
  api.SetTraceLogLevel(api.LOG_WARNING)
  api.SetConfigFlags(api.FLAG_WINDOW_HIDDEN)
  api.InitWindow(width, height, title)
end

-- Call after the last EndDrawing: writes the screen and closes the window.
function M.save()
  local image = api.LoadImageFromScreen()
  local ok = api.ExportImage(image, M.out)
  api.UnloadImage(image)
  api.CloseWindow()
  assert(ok, "could not write " .. M.out)
end

return M
