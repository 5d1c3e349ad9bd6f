-- hello.lua: a window, some drawing, the frame loop.
-- Usage: dravel examples/hello.lua [frames]   (runs until closed, or for `frames` frames)
local ffi = require "ffi"

ffi.cdef [[
typedef struct Color { unsigned char r, g, b, a; } Color;
typedef struct Vector2 { float x, y; } Vector2;
extern const char *raylib_version;
void InitWindow(int width, int height, const char *title);
bool WindowShouldClose(void);
void CloseWindow(void);
void SetTargetFPS(int fps);
void BeginDrawing(void);
void EndDrawing(void);
void ClearBackground(Color color);
void DrawText(const char *text, int posX, int posY, int fontSize, Color color);
void DrawCircleV(Vector2 center, float radius, Color color);
void DrawRectangleLines(int posX, int posY, int width, int height, Color color);
double GetTime(void);
]]
local rl = ffi.C

local frames = tonumber(arg[1])            -- nil: until the window is closed
local white = ffi.new("Color", 245, 245, 245, 255)
local ink = ffi.new("Color", 60, 60, 70, 255)
local accent = ffi.new("Color", 40, 140, 200, 255)

rl.InitWindow(640, 360, "dravel: hello")
rl.SetTargetFPS(60)

local frame = 0
while not rl.WindowShouldClose() and (frames == nil or frame < frames) do
  local t = rl.GetTime()
  rl.BeginDrawing()
  rl.ClearBackground(white)
  rl.DrawText("Hello from dravel", 40, 40, 32, ink)
  rl.DrawText("raylib " .. ffi.string(rl.raylib_version) .. ", " .. jit.version, 40, 84, 20, ink)
  rl.DrawRectangleLines(40, 130, 560, 190, ink)
  rl.DrawCircleV(ffi.new("Vector2", 320 + 240 * math.sin(t), 225), 30, accent)
  rl.EndDrawing()
  frame = frame + 1
end

rl.CloseWindow()
