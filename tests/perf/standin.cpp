// standin.cpp: the silent stand-in of the graphics library (see standin.h).
// Every __wrap_Name replaces Name for the GUI library's calls; the list of
// names is tests/gui's WRAPPED, so a function added there needs a stand-in here.
// Drawing does nothing (or is recorded, for the scene capture of bench/);
// fonts and textures never reach a GPU.
#include "standin.h"

#include "internal.h"

namespace {

StandinInput input;
// Starts at 1 because raylib takes texture id 0 as "no texture", and GetFontDefault below tests
// for exactly that.
unsigned int nextTexture = 1;

bool Left(int button) { return button == MOUSE_BUTTON_LEFT; }
// The range check has to come first, since the bitset's operator[] does no bounds check; a key of
// -1 or 512 simply reads as not held.
bool Key(const std::bitset<512> &keys, int key) { return key >= 0 && key < 512 && keys[static_cast<size_t>(key)]; }

}  // namespace

// Hands out a reference, so a change by the caller shows in the very next query. Nothing here
// clears pressed, released or wheel between frames; that is left to the caller.
StandinInput &standinInput() { return input; }

#ifdef STANDIN_RECORD
// The list lives as long as the program and is only ever appended to here, so a caller who wants
// one frame's draws has to clear it first.
std::vector<StandinDraw> &standinRecorded()
{
    static std::vector<StandinDraw> recorded;
    return recorded;
}
#endif

extern "C" {

// raylib's own default font, built by the library without a window (its
// texture goes through the stand-in LoadTextureFromImage).
void LoadFontDefault(void);
// With --wrap the linker binds a __real_ name to the library's original function. These names must
// keep C linkage, or they would not match.
Font __real_GetFontDefault(void);
Font __real_LoadFontEx(const char *fileName, int fontSize, const int *codepoints, int codepointCount);
void __real_UnloadFont(Font font);

Vector2 __wrap_GetMousePosition(void) { return input.pointer; }
// The cast cuts towards zero: 12.9 gives 12, and -0.5 gives 0.
int __wrap_GetMouseX(void) { return static_cast<int>(input.pointer.x); }
int __wrap_GetMouseY(void) { return static_cast<int>(input.pointer.y); }
bool __wrap_IsMouseButtonDown(int b) { return Left(b) && input.down; }
bool __wrap_IsMouseButtonPressed(int b) { return Left(b) && input.pressed; }
bool __wrap_IsMouseButtonReleased(int b) { return Left(b) && input.released; }
// Derived from the Down answer, so any button other than the left one reads as up.
bool __wrap_IsMouseButtonUp(int b) { return !__wrap_IsMouseButtonDown(b); }
float __wrap_GetMouseWheelMove(void) { return input.wheel; }
Vector2 __wrap_GetMouseWheelMoveV(void) { return Vector2{0, input.wheel}; }

bool __wrap_IsKeyDown(int k) { return Key(input.keysDown, k); }
bool __wrap_IsKeyPressed(int k) { return Key(input.keysPressed, k); }
// Releases are not modelled: clearing a bit in keysDown makes IsKeyUp true, but no release is ever
// reported.
bool __wrap_IsKeyReleased(int) { return false; }
bool __wrap_IsKeyPressedRepeat(int) { return false; }
bool __wrap_IsKeyUp(int k) { return !Key(input.keysDown, k); }
int __wrap_GetKeyPressed(void) { return 0; }
// With charCount 2, two calls return chars[0] and chars[1], and later ones return 0, raylib's sign
// of an empty queue. To feed new text, set charNext back to 0 as well. The index is checked
// against charCount alone, so that must not exceed the 8 slots of chars.
int __wrap_GetCharPressed(void) { return input.charNext < input.charCount ? input.chars[input.charNext++] : 0; }
const char *__wrap_GetClipboardText(void) { return nullptr; }
void __wrap_SetClipboardText(const char *) {}

bool __wrap_IsGamepadAvailable(int) { return false; }
bool __wrap_IsGamepadButtonDown(int, int) { return false; }
bool __wrap_IsGamepadButtonPressed(int, int) { return false; }
bool __wrap_IsGamepadButtonReleased(int, int) { return false; }
bool __wrap_IsGamepadButtonUp(int, int) { return true; }
// Without a gamepad raylib reads the triggers as released (-1).
float __wrap_GetGamepadAxisMovement(int, int axis) { return axis >= GAMEPAD_AXIS_LEFT_TRIGGER ? -1.0f : 0.0f; }

int __wrap_GetScreenWidth(void) { return 1280; }
bool __wrap_IsWindowReady(void) { return true; }
int __wrap_GetScreenHeight(void) { return 800; }

// Drawing: nothing, or with STANDIN_RECORD (the scene capture of bench/) a
// record of each call.
#ifdef STANDIN_RECORD
#define DRAWN(...) standinRecorded().push_back(StandinDraw{__VA_ARGS__})
#else
// Drops its arguments unevaluated, which is why the parameters used only for recording are marked
// maybe_unused.
#define DRAWN(...) ((void)0)
#endif

void __wrap_DrawRectangle([[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] int w,
                          [[maybe_unused]] int h, [[maybe_unused]] Color c)
{
    // The values follow the field order of StandinDraw: kind, codepoint, rect, size, color. The
    // casts are needed because int to float is a narrowing conversion inside braces.
    DRAWN(StandinDraw::Rectangle, 0, Rectangle{(float)x, (float)y, (float)w, (float)h}, 0, c);
}
void __wrap_DrawTextCodepoint(Font, [[maybe_unused]] int cp, [[maybe_unused]] Vector2 p,
                              [[maybe_unused]] float size, [[maybe_unused]] Color c)
{
    DRAWN(StandinDraw::Glyph, cp, Rectangle{p.x, p.y, 0, 0}, size, c);
}
// Unpacks a run into one record per rectangle, so a recording looks the same whether rectangles
// came singly or in a run.
void __wrap_GuiSinkRectangles([[maybe_unused]] const PixelRect *rects, [[maybe_unused]] int count)
{
#ifdef STANDIN_RECORD
    for (int i = 0; i < count; i++) {
        const PixelRect &r = rects[i];
        __wrap_DrawRectangle(r.x, r.y, r.width, r.height, r.color);
    }
#endif
}
void __wrap_GuiSinkGlyphs([[maybe_unused]] const GlyphQuad *glyphs, [[maybe_unused]] int count,
                          [[maybe_unused]] float size, [[maybe_unused]] Color c)
{
#ifdef STANDIN_RECORD
    for (int i = 0; i < count; i++) __wrap_DrawTextCodepoint(Font{}, glyphs[i].codepoint, glyphs[i].position, size, c);
#endif
}
void __wrap_DrawRectangleRec(Rectangle, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawRectangleV(Vector2, Vector2, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawRectangleGradientEx(Rectangle, Color, Color, Color, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawRectangleGradientV(int, int, int, int, Color, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawRectangleGradientH(int, int, int, int, Color, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawRectangleLines(int, int, int, int, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawRectangleLinesEx(Rectangle, float, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawLine(int, int, int, int, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawLineV(Vector2, Vector2, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawLineEx(Vector2, Vector2, float, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawText(const char *, int, int, int, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawTextEx(Font, const char *, Vector2, float, float, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawTexture(Texture2D, int, int, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawTextureRec(Texture2D, Rectangle, Vector2, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawTextureEx(Texture2D, Vector2, float, float, Color) { DRAWN(StandinDraw::Other); }
void __wrap_DrawTexturePro(Texture2D, Rectangle, Rectangle, Vector2, float, Color) { DRAWN(StandinDraw::Other); }
// Only noted, never applied: rectangles and glyphs outside the scissor area are still recorded, at
// their full size.
void __wrap_BeginScissorMode(int, int, int, int) { DRAWN(StandinDraw::Other); }
void __wrap_EndScissorMode(void) { DRAWN(StandinDraw::Other); }

Font __wrap_GetFontDefault(void)
{
    // The id is 0 until the font is built, and LoadTextureFromImage below then gives it a nonzero
    // one, so later calls skip the build. The font is fetched again afterwards because the copy
    // tested here predates it.
    if (__real_GetFontDefault().texture.id == 0) LoadFontDefault();
    return __real_GetFontDefault();
}
Font __wrap_LoadFontEx(const char *fileName, int fontSize, const int *codepoints, int codepointCount)
{
    return __real_LoadFontEx(fileName, fontSize, codepoints, codepointCount);
}
void __wrap_UnloadFont(Font font) { __real_UnloadFont(font); }
Texture2D __wrap_LoadTextureFromImage(Image image)
{
    // Only the image's size and format are carried over, with one mipmap level; the pixels are not
    // read. Successive calls get ids 1, 2, 3 and so on, and unloading does not give an id back.
    return Texture2D{nextTexture++, image.width, image.height, 1, image.format};
}
void __wrap_UnloadTexture(Texture2D) {}
void __wrap_SetShapesTexture(Texture2D, Rectangle) {}
void __wrap_SetTextureFilter(Texture2D, int) {}

}  // extern "C"
