-- Compares two pictures pixel by pixel and prints one line:
--   "<width>x<height> <width>x<height> <pixels beyond tolerance> <largest channel difference>"
-- A pixel is beyond the tolerance when any of its channels (RGBA) differs by more than it.
-- Usage: dravel picture_diff.lua a.png b.png tolerance
local api = require "dravel.api"
local ffi = api.ffi

local function load(path)
  local image = api.LoadImage(path)
  assert(image.data ~= nil, "cannot read " .. path)
  api.ImageFormat(image, api.PIXELFORMAT_UNCOMPRESSED_R8G8B8A8)
  return image
end

api.SetTraceLogLevel(api.LOG_WARNING)
local tolerance = assert(tonumber(arg[3]), "usage: picture_diff.lua a.png b.png tolerance")
local a, b = load(arg[1]), load(arg[2])
local beyond, worst = 0, 0
if a.width == b.width and a.height == b.height then
  local pa, pb = ffi.cast("uint8_t *", a.data), ffi.cast("uint8_t *", b.data)
  for i = 0, a.width * a.height - 1 do
    local over = false
    for c = 0, 3 do
      local d = math.abs(pa[4 * i + c] - pb[4 * i + c])
      if d > worst then worst = d end
      if d > tolerance then over = true end
    end
    if over then beyond = beyond + 1 end
  end
end
print(string.format("%dx%d %dx%d %d %d", a.width, a.height, b.width, b.height, beyond, worst))
api.UnloadImage(a)
api.UnloadImage(b)
