-- Shared by the end-to-end scripts: the graphics records and the handful of
-- window, drawing and pixel functions the tests use, and small check helpers.
local ffi = require "ffi"

ffi.cdef [[
typedef struct Vector2 { float x, y; } Vector2;
typedef struct Vector3 { float x, y, z; } Vector3;
typedef struct Rectangle { float x, y, width, height; } Rectangle;
typedef struct Color { unsigned char r, g, b, a; } Color;
typedef struct Image { void *data; int width, height, mipmaps, format; } Image;
typedef struct Texture { unsigned int id; int width, height, mipmaps, format; } Texture;
typedef Texture Texture2D;
typedef struct GlyphInfo { int value, offsetX, offsetY, advanceX; Image image; } GlyphInfo;
typedef struct Font { int baseSize, glyphCount, glyphPadding; Texture2D texture; Rectangle *recs; GlyphInfo *glyphs; } Font;

void SetConfigFlags(unsigned int flags);
void SetTraceLogLevel(int logLevel);
void InitWindow(int width, int height, const char *title);
void CloseWindow(void);
bool WindowShouldClose(void);
bool IsWindowReady(void);
void SetTargetFPS(int fps);
void BeginDrawing(void);
void EndDrawing(void);
void ClearBackground(Color color);
void DrawRectangle(int posX, int posY, int width, int height, Color color);
Image LoadImageFromScreen(void);
Color GetImageColor(Image image, int x, int y);
void UnloadImage(Image image);
bool ExportImage(Image image, const char *fileName);
int GetScreenWidth(void);
int GetScreenHeight(void);
Vector2 GetMousePosition(void);
void SetMousePosition(int x, int y);
]]

local M = { C = ffi.C, ffi = ffi }

M.FLAG_WINDOW_HIDDEN = 0x80
M.LOG_WARNING = 4

-- Opens a window for a test; hidden unless the test needs real pointer events.
function M.open(width, height, title, visible)
  ffi.C.SetTraceLogLevel(M.LOG_WARNING)
  if not visible then ffi.C.SetConfigFlags(M.FLAG_WINDOW_HIDDEN) end
  ffi.C.InitWindow(width, height, title or "dravel test")
  assert(ffi.C.IsWindowReady(), "window did not open")
end

function M.color(r, g, b, a) return ffi.new("Color", r, g, b, a or 255) end
function M.rect(x, y, w, h) return ffi.new("Rectangle", x, y, w, h) end

-- Draws one frame with `draw` and returns the screen as an image (unload it).
function M.pixels_after(draw)
  ffi.C.BeginDrawing()
  draw()
  ffi.C.EndDrawing()
  local img = ffi.C.LoadImageFromScreen()
  return img
end

function M.pixel(img, x, y)
  local c = ffi.C.GetImageColor(img, x, y)
  return c.r, c.g, c.b, c.a
end

function M.eq(got, want, what)
  if got ~= want then
    error(string.format("%s: got %s, want %s", what or "value", tostring(got), tostring(want)), 2)
  end
end

return M
