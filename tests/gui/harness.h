// harness.h: the GUI unit-test harness.
//
// The GUI library is linked against the real static raylib, but every raylib
// function it uses for input, drawing, fonts and textures is redirected at link
// time (-Wl,--wrap=Name, list in tests/gui/CMakeLists.txt) to a recorder in
// harness.cpp. Pure helpers (GetColor, Fade, GetCodepointNext, GetGlyphIndex,
// TextFormat, TextToInteger, CheckCollisionPointRec, DecompressData, file
// loading) stay real. No window is opened.
//
// Each frame's input is scripted with a Frame; what the GUI draws is recorded in
// order and read back from log(): rectangles and glyphs where they reach the
// GUI's drawing sink (gui/draw.cpp, redirected like raylib's functions; each
// glyph's font index is checked against the font's own lookup), anything else
// at raylib's function. A GUI test:
//
//     TEST(Button, ReleaseOverButtonClicks)
//     {
//         Rectangle b{10, 10, 100, 30};
//         EXPECT_EQ(0, run(Frame().mouse(20, 20).down(), [&] { return GuiButton(b, "OK"); }));
//         EXPECT_EQ(1, run(Frame().mouse(20, 20).release(), [&] { return GuiButton(b, "OK"); }));
//         EXPECT_EQ(Hex(0x5bb2d9ff), log().fillAt(10, 10));  // border, focused
//         EXPECT_EQ("OK", log().text());
//     }
//
// Before every test the GUI is put back into its program-start state (a fresh
// module record: style not loaded, font empty, built-in icon table restored)
// and the harness to its defaults.
//
// Frame defaults: pointer at (-100, -100) (outside every control), no buttons,
// keys or characters, wheel 0, no gamepad (its trigger axes read -1, the others
// 0), empty clipboard, screen 800 x 600. Input is per frame: nothing carries
// over to the next run() except what the GUI itself keeps.
//
// The synthetic default font (GetFontDefault): base size 10 (so the default
// text size 10 draws at scale 1), texture id kFontTexture, codepoints 32-127
// plus 0xE9 ('é'). Every glyph's atlas rectangle is 6 pixels wide and its
// advance 0 (as in the graphics library's own default font), except 'W', whose
// advance is 8. With the default spacing 1 a text of n glyphs other than 'W'
// measures 7n pixels. Glyph index 95 (codepoint 127) has the rectangle
// kSolidGlyphRect. Tests that need no font call setFontAvailable(false)
// (GetFontDefault then returns a font with texture id 0, like raylib before
// InitWindow); MakeFont() builds further fonts with heap arrays the GUI may free.
//
// A control that calls a raylib function not yet redirected must get it added
// to WRAPPED in CMakeLists.txt and a recorder here: a real drawing function
// without a window crashes.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dravel_gui.h"
#include "internal.h"

// ------------------------------------------------------------------ records

bool operator==(Color a, Color b);
bool operator==(Rectangle a, Rectangle b);
bool operator==(Vector2 a, Vector2 b);
std::ostream &operator<<(std::ostream &os, Color c);
std::ostream &operator<<(std::ostream &os, Rectangle r);
std::ostream &operator<<(std::ostream &os, Vector2 v);

// A colour from 0xRRGGBBAA, the style table's notation.
Color Hex(unsigned int rgba);
// The same colour with another alpha.
Color WithAlpha(Color c, int alpha);

// ------------------------------------------------------------------ input

// One frame of input, built in a line: Frame().mouse(10, 20).down().
struct Frame {
    Vector2 pointer{-100, -100};
    bool mouseDown[3] = {}, mousePressed[3] = {}, mouseReleased[3] = {};
    float wheel = 0;
    std::set<int> keysDown, keysPressed, keysReleased, keysRepeat;
    std::deque<int> chars;                 // GetCharPressed pops them in order
    std::optional<std::string> clipboard;  // GetClipboardText: null when unset
    bool gamepad = false;                  // gamepad 0 available
    bool padDown[32] = {}, padPressed[32] = {}, padReleased[32] = {};
    float axes[6] = {0, 0, 0, 0, -1, -1};  // triggers (4, 5) rest at -1
    int screenWidth = 800, screenHeight = 600;

    Frame &mouse(float x, float y) { pointer = {x, y}; return *this; }
    // Left button (or `button`): held; went down this frame (and held); went up this frame.
    Frame &down(int button = MOUSE_BUTTON_LEFT) { mouseDown[button] = true; return *this; }
    Frame &press(int button = MOUSE_BUTTON_LEFT) { mousePressed[button] = mouseDown[button] = true; return *this; }
    Frame &release(int button = MOUSE_BUTTON_LEFT) { mouseReleased[button] = true; mouseDown[button] = false; return *this; }
    Frame &scroll(float amount) { wheel = amount; return *this; }
    // Keys: held; went down this frame (and held); went up; repeated by the system (and held).
    Frame &key(int k) { keysDown.insert(k); return *this; }
    Frame &keyPress(int k) { keysPressed.insert(k); keysDown.insert(k); return *this; }
    Frame &keyRelease(int k) { keysReleased.insert(k); keysDown.erase(k); return *this; }
    Frame &keyRepeat(int k) { keysRepeat.insert(k); keysDown.insert(k); return *this; }
    // Typed characters (UTF-8), queued for GetCharPressed.
    Frame &type(const std::string &utf8);
    Frame &clip(const std::string &text) { clipboard = text; return *this; }
    // Gamepad 0: present; button held / went down / went up; axis value.
    Frame &pad() { gamepad = true; return *this; }
    Frame &padButton(int b) { gamepad = padDown[b] = true; return *this; }
    Frame &padPress(int b) { gamepad = padPressed[b] = padDown[b] = true; return *this; }
    Frame &padRelease(int b) { gamepad = padReleased[b] = true; padDown[b] = false; return *this; }
    Frame &axis(int a, float v) { gamepad = true; axes[a] = v; return *this; }
    Frame &screen(int w, int h) { screenWidth = w; screenHeight = h; return *this; }
};

// ------------------------------------------------------------------ recorded calls

enum class DrawKind {
    Rect,      // a rectangle of the sink, DrawRectangleRec / DrawRectangleV: rect, color
    Gradient,  // DrawRectangleGradientEx/V/H: rect, corners (top-left, bottom-left, bottom-right, top-right)
    Line,      // DrawLine / DrawLineV / DrawLineEx: from, to, thick, color
    Glyph,     // a glyph of the sink: codepoint, pos, size, color, texture (the GUI font's)
    Texture,   // DrawTexture / DrawTextureRec / DrawTexturePro / DrawTextureEx: texture, source, rect (dest), color
    Call,      // anything else worth seeing: name, and texture / rect where they apply
};

struct Draw {
    DrawKind kind{};
    std::string name;          // raylib function called
    Rectangle rect{};
    Color color{};
    Color corners[4]{};
    Vector2 from{}, to{};
    float thick = 0;
    int codepoint = 0;
    Vector2 pos{};
    float size = 0;
    unsigned int texture = 0;
    Rectangle source{};
    std::string text;          // a file name or text argument, where the call has one
};
std::ostream &operator<<(std::ostream &os, const Draw &d);

struct DrawLog {
    std::vector<Draw> all;

    std::vector<Draw> of(DrawKind kind) const;
    std::vector<Draw> rects() const { return of(DrawKind::Rect); }
    std::vector<Draw> glyphs() const { return of(DrawKind::Glyph); }
    std::vector<Draw> calls(const std::string &name) const;     // every record of that function
    // Rectangles lying wholly inside `area`.
    std::vector<Draw> rectsIn(Rectangle area) const;
    // The codepoints drawn, in order, as UTF-8; spaces are never drawn by the GUI.
    std::string text() const;
    // The colour of the last rectangle drawn that covers pixel (x, y), if any.
    std::optional<Color> fillAt(float x, float y) const;
    // The colour of the last rectangle drawn exactly at `r`, if any.
    std::optional<Color> fillOf(Rectangle r) const;
    // The first glyph drawn of codepoint `cp`, if any.
    std::optional<Draw> glyph(int cp) const;
    bool empty() const { return all.empty(); }
    void clear() { all.clear(); }
};

// What the GUI drew since the last run() began (or since the test began).
DrawLog &log();

// ------------------------------------------------------------------ running

// Makes `f` the current frame's input and clears the draw log.
void BeginFrame(const Frame &f);

// Runs `control` in one frame with input `f`; returns what it returns.
template <class F>
auto run(const Frame &f, F &&control)
{
    BeginFrame(f);
    return control();
}

// Runs `control` once per frame, in order; returns each frame's result. The
// log holds the last frame's draws.
template <class F>
auto runFrames(std::initializer_list<Frame> frames, F &&control)
{
    std::vector<decltype(control())> results;
    for (const Frame &f : frames) results.push_back(run(f, control));
    return results;
}

// Runs `control` for n frames with the same input; returns the last result.
template <class F>
auto runN(int n, const Frame &f, F &&control)
{
    decltype(control()) result{};
    for (int i = 0; i < n; i++) result = run(f, control);
    return result;
}

// ------------------------------------------------------------------ fonts and world

inline constexpr unsigned int kFontTexture = 7;
inline constexpr Rectangle kSolidGlyphRect{100, 200, 10, 12};
inline constexpr int kGlyphWidth = 6;   // every glyph but 'W'
inline constexpr int kWideGlyphAdvance = 8;  // 'W'

// GetFontDefault returns the synthetic font (true) or an empty one (false).
void setFontAvailable(bool available);
// LoadFontEx loads with the graphics library's own loader (glyph images and
// all; the atlas still goes through the recorded LoadTextureFromImage), for
// tests of what the GUI frees. Until the next test.
void setRealFontLoading(bool real);
// IsWindowReady answers `ready` (true until the next test).
void setWindowReady(bool ready);
// A font like the synthetic one with texture id `texture`, base size `baseSize`
// and glyph width `glyphWidth`, its arrays on the heap (MemAlloc).
Font MakeFont(unsigned int texture, int baseSize = 10, int glyphWidth = kGlyphWidth);
// The text last written with SetClipboardText.
const std::string &clipboardWritten();
// The pixel data of the last image LoadTextureFromImage made a texture of.
const std::vector<unsigned char> &lastTexturePixels();

// `bytes` copied to the very end of a readable page that is followed by an
// unreadable one: a loader that reads one byte past the data crashes the test.
struct GuardedBytes {
    unsigned char *data = nullptr;
    int size = 0;
    void *mapping = nullptr;
    size_t mappingSize = 0;
    explicit GuardedBytes(const std::vector<unsigned char> &bytes, size_t count);
    explicit GuardedBytes(const std::vector<unsigned char> &bytes) : GuardedBytes(bytes, bytes.size()) {}
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes &) = delete;
    GuardedBytes &operator=(const GuardedBytes &) = delete;
};

// Puts the GUI and the harness back into their start state (done before every test).
void ResetGui();
