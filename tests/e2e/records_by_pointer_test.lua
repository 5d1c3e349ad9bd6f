-- A record made by a constructor of dravel.api, or returned by a call, passes
-- as it is to a parameter that points at a record of its type: the call
-- changes its fields in place, as the raylib page's notes say; a Lua table
-- is refused there.
local t = require "support"
local api = t.api

t.open(200, 200, "records by pointer")

local camera = api.Camera3D({ position = { 10, 10, 10 }, target = { 0, 0, 0 }, up = { 0, 1, 0 }, fovy = 45,
  projection = api.CAMERA_PERSPECTIVE })
local image = api.GenImageColor(4, 2, api.RED)
local v1, v2 = api.Vector3(3, 0, 0), api.Vector3(1, 1, 0)
local function near(a, b) return math.abs(a - b) < 1e-5 end

-- what, the call (made in three frames), and what it must have made of the record
local CASES = {
  -- one unit up, three times, whatever the frame time
  { "a camera made by api.Camera3D", function() api.UpdateCameraPro(camera, api.Vector3(0, 0, 1), api.Vector3(), 0) end,
    function() return near(camera.position.y, 13) and near(camera.target.y, 3) and near(camera.position.x, 10) end },
  { "an image a call returned", function() api.ImageResize(image, 8, 6) end,
    function() return image.width == 8 and image.height == 6 end },
  { "two vectors made by api.Vector3", function() api.Vector3OrthoNormalize(v1, v2) end,
    function() return v1.x == 1 and v1.y == 0 and near(v2.y, 1) and near(v2.x, 0) end },
}
for _, case in ipairs(CASES) do
  local what, call, changed = case[1], case[2], case[3]
  for _ = 1, 3 do api.BeginDrawing(); call(); api.EndDrawing() end
  assert(changed(), what .. ": the call did not change the record it was given")
end
local ok, err = pcall(api.UpdateCamera, { position = { 1, 2, 3 } }, api.CAMERA_ORBITAL)
t.eq(ok, false, "a Lua table for a record's pointer")
assert(tostring(err):find("cannot convert", 1, true), tostring(err))
api.UnloadImage(image)
api.CloseWindow()
print("records by pointer: all checks passed")
