// harness.cpp: the recording stand-in of the graphics library for GUI unit
// tests. Every __wrap_Name replaces Name for the GUI library's calls (see
// WRAPPED in CMakeLists.txt): input comes from the current Frame, draw calls go
// to the log, fonts and textures are synthetic. Also the test main, which puts
// the GUI back into its start state before every test.
#include "harness.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "pages.h"

namespace {

Frame current;
DrawLog recorded;
bool fontAvailable = true;
bool realFontLoading = false;
bool windowReady = true;
std::string clipboardOut;
// Shared by LoadFontEx and LoadTextureFromImage, so their ids never collide within a test. It
// starts above kFontTexture (7), which UnloadFont relies on to tell a loaded font from the
// synthetic one.
unsigned int nextTexture = 100;
std::vector<unsigned char> texturePixels;  // of the last image made a texture

// The synthetic default font: codepoints 32-127 and 0xE9.
constexpr int kFontGlyphs = 97;
// Static storage, unlike the arrays of MakeFont, so these must never reach MemFree. SyntheticFont
// refills both arrays on each call.
std::array<GlyphInfo, kFontGlyphs> fontGlyphs;
std::array<Rectangle, kFontGlyphs> fontRecs;

void FillGlyphs(GlyphInfo *glyphs, Rectangle *recs, int glyphWidth, int baseSize)
{
    for (int i = 0; i < kFontGlyphs; i++) {
        // Indexes 0 to 95 map to codepoints 32 to 127 and the last index, 96, to 0xE9. 'W' (87)
        // therefore sits at index 55.
        const int cp = i < 96 ? 32 + i : 0xE9;
        glyphs[i] = GlyphInfo{cp, 0, 0, cp == 'W' ? kWideGlyphAdvance : 0, Image{}};
        // Lays the glyphs out 16 to a row in cells of 8 by 12 pixels. The integer division must
        // come before the multiplication to give whole rows: 'A' is index 33, so x is 264 % 128 =
        // 8 and y is 2 * 12 = 24.
        recs[i] = Rectangle{static_cast<float>(i * 8 % 128), static_cast<float>(i / 16 * 12),
                            static_cast<float>(glyphWidth), static_cast<float>(baseSize)};
    }
    // Has to follow the loop, which also writes index 95. This rectangle stays the same whatever
    // glyph width and base size were asked for.
    recs[95] = kSolidGlyphRect;
}

// Only a description of a texture: nothing is uploaded, and the id serves to recognise it in the
// log.
Texture2D FakeTexture(unsigned int id) { return Texture2D{id, 128, 128, 1, PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA}; }

Font SyntheticFont()
{
    FillGlyphs(fontGlyphs.data(), fontRecs.data(), kGlyphWidth, 10);
    return Font{10, kFontGlyphs, 0, FakeTexture(kFontTexture), fontRecs.data(), fontGlyphs.data()};
}

void Record(Draw d) { recorded.all.push_back(std::move(d)); }

Draw Make(DrawKind kind, const char *name)
{
    // Fields the caller does not set keep their defaults from Draw, so a test can compare them
    // without meeting leftovers of an earlier record.
    Draw d;
    d.kind = kind;
    d.name = name;
    return d;
}

// The upper bound n is exclusive. Callers test this before indexing a Frame array and rely on &&
// to skip the access, so a button the Frame has no slot for answers false.
bool InRange(int v, int n) { return v >= 0 && v < n; }

// Appends one codepoint as UTF-8.
void AppendUtf8(std::string &out, int cp)
{
    // The encoder returns a buffer without a terminating zero, so the length has to come from
    // size. 0xE9, for example, appends two bytes.
    int size = 0;
    const char *bytes = CodepointToUTF8(cp, &size);
    out.append(bytes, static_cast<size_t>(size));
}

}  // namespace

// ------------------------------------------------------------------ records

bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// Exact comparison without tolerance. DrawLog::fillOf uses it too, so a rectangle whose
// coordinates differ by a rounding error is not found.
bool operator==(Rectangle a, Rectangle b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

std::ostream &operator<<(std::ostream &os, Color c)
{
    // The text needs 11 bytes: "0x", eight hex digits and the terminating zero. It has the
    // notation Hex takes, so a colour in a failure message can be pasted into a test.
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return os << buf;
}
std::ostream &operator<<(std::ostream &os, Rectangle r)
{
    return os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
std::ostream &operator<<(std::ostream &os, Vector2 v) { return os << "(" << v.x << ", " << v.y << ")"; }

// Used for failure messages. The kind picks the fields to print, since a record carries all fields
// but fills only those its call has.
std::ostream &operator<<(std::ostream &os, const Draw &d)
{
    os << d.name;
    switch (d.kind) {
    case DrawKind::Rect: return os << " " << d.rect << " " << d.color;
    case DrawKind::Gradient:
        return os << " " << d.rect << " " << d.corners[0] << " " << d.corners[1] << " " << d.corners[2] << " "
                  << d.corners[3];
    case DrawKind::Line: return os << " " << d.from << "-" << d.to << " " << d.color;
    case DrawKind::Glyph: return os << " U+" << d.codepoint << " at " << d.pos << " size " << d.size << " " << d.color;
    case DrawKind::Texture: return os << " tex " << d.texture << " " << d.source << " -> " << d.rect;
    case DrawKind::Call: return os << " tex " << d.texture << " " << d.rect << " " << d.text;
    }
    // Reached only if kind holds a value outside the enumerators.
    return os;
}

Color Hex(unsigned int rgba) { return GetColor(rgba); }
Color WithAlpha(Color c, int alpha)
{
    // c is a copy, so the caller's colour is unchanged. The cast keeps the low eight bits: 256
    // would become 0.
    c.a = static_cast<unsigned char>(alpha);
    return c;
}

Frame &Frame::type(const std::string &utf8)
{
    // Advances by the bytes each codepoint took: "é" queues one value and moves i by 2. The
    // fallback step of 1 keeps the loop moving if the decoder reports no length.
    for (size_t i = 0; i < utf8.size();) {
        int size = 0;
        chars.push_back(GetCodepointNext(utf8.c_str() + i, &size));
        i += static_cast<size_t>(size > 0 ? size : 1);
    }
    return *this;
}

std::vector<Draw> DrawLog::of(DrawKind kind) const
{
    // Returns copies, which stay valid after the next BeginFrame clears the log.
    std::vector<Draw> out;
    for (const Draw &d : all)
        if (d.kind == kind) out.push_back(d);
    return out;
}

std::vector<Draw> DrawLog::calls(const std::string &name) const
{
    std::vector<Draw> out;
    for (const Draw &d : all)
        if (d.name == name) out.push_back(d);
    return out;
}

std::vector<Draw> DrawLog::rectsIn(Rectangle area) const
{
    std::vector<Draw> out;
    for (const Draw &d : all) {
        if (d.kind != DrawKind::Rect) continue;
        // The edges are inclusive, so a rectangle equal to the area counts as inside it, while one
        // that sticks out by a fraction of a pixel does not.
        if (d.rect.x >= area.x && d.rect.y >= area.y && d.rect.x + d.rect.width <= area.x + area.width &&
            d.rect.y + d.rect.height <= area.y + area.height)
            out.push_back(d);
    }
    return out;
}

std::string DrawLog::text() const
{
    // Only Glyph records count. Text passed to DrawText or DrawTextEx is logged as a Call and has
    // to be read from that record's text field.
    std::string out;
    for (const Draw &d : all)
        if (d.kind == DrawKind::Glyph) AppendUtf8(out, d.codepoint);
    return out;
}

std::optional<Color> DrawLog::fillOf(Rectangle r) const
{
    // Runs through the whole log without stopping, so that a later fill replaces an earlier one,
    // as it would on screen.
    std::optional<Color> found;
    for (const Draw &d : all)
        if (d.kind == DrawKind::Rect && d.rect == r) found = d.color;
    return found;
}

std::optional<Color> DrawLog::fillAt(float x, float y) const
{
    // The left and top edges belong to a rectangle, the right and bottom ones do not: {10, 10,
    // 100, 30} covers x from 10 up to but not including 110, so neighbours never both claim a
    // shared edge. Gradients, lines and textures are not considered, and a translucent colour is
    // returned as drawn, not blended.
    std::optional<Color> found;
    for (const Draw &d : all) {
        if (d.kind != DrawKind::Rect) continue;
        if (x >= d.rect.x && x < d.rect.x + d.rect.width && y >= d.rect.y && y < d.rect.y + d.rect.height)
            found = d.color;
    }
    return found;
}

std::optional<Draw> DrawLog::glyph(int cp) const
{
    for (const Draw &d : all)
        if (d.kind == DrawKind::Glyph && d.codepoint == cp) return d;
    return std::nullopt;
}

// A reference to the live log. A test that compares two frames must copy what it needs before the
// next run.
DrawLog &log() { return recorded; }

void BeginFrame(const Frame &f)
{
    // Replaces the whole frame, so presses and releases last for one frame only. The text the GUI
    // wrote to the clipboard and the texture counter are not touched here; they last until
    // ResetGui.
    current = f;
    recorded.clear();
}

void setFontAvailable(bool available) { fontAvailable = available; }
void setRealFontLoading(bool real) { realFontLoading = real; }
void setWindowReady(bool ready) { windowReady = ready; }

Font MakeFont(unsigned int texture, int baseSize, int glyphWidth)
{
    // Allocated with MemAlloc because __wrap_UnloadFont releases both arrays with MemFree. The
    // glyph images stay empty, so these two blocks are all the font owns.
    auto *glyphs = static_cast<GlyphInfo *>(MemAlloc(sizeof(GlyphInfo) * kFontGlyphs));
    auto *recs = static_cast<Rectangle *>(MemAlloc(sizeof(Rectangle) * kFontGlyphs));
    FillGlyphs(glyphs, recs, glyphWidth, baseSize);
    return Font{baseSize, kFontGlyphs, 0, FakeTexture(texture), recs, glyphs};
}

const std::string &clipboardWritten() { return clipboardOut; }

const std::vector<unsigned char> &lastTexturePixels() { return texturePixels; }

GuardedBytes::GuardedBytes(const std::vector<unsigned char> &bytes, size_t count)
{
    // A count below bytes.size() gives a truncated input whose end still lies against the
    // unreadable page. A count above it is not allowed, as the copy below would read past the
    // vector.
    const GuardedMapping m = MapGuarded(count);
    mapping = m.mapping;
    mappingSize = m.mappingSize;
    data = m.data;
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0) std::memcpy(data, bytes.data(), count);
    size = static_cast<int>(count);
}

// Hands back the mapping received in the constructor. Copying is deleted so that it is released
// exactly once.
GuardedBytes::~GuardedBytes() { UnmapGuarded(GuardedMapping{data, mapping, mappingSize}); }

// Harness state that a test can change must be restored here as well, or it carries over into the
// next test and makes results depend on test order.
void ResetGui()
{
    // The module, as the program starts it.
    gui = GuiContext{};

    // The harness.
    current = Frame{};
    recorded.clear();
    fontAvailable = true;
    realFontLoading = false;
    windowReady = true;
    clipboardOut.clear();
    nextTexture = 100;
    texturePixels.clear();
}

// ------------------------------------------------------------------ the stand-ins

extern "C" {

// Input: everything from the current frame.
Vector2 __wrap_GetMousePosition(void) { return current.pointer; }
// Truncates toward zero: 20.7 gives 20 and -0.5 gives 0.
int __wrap_GetMouseX(void) { return static_cast<int>(current.pointer.x); }
int __wrap_GetMouseY(void) { return static_cast<int>(current.pointer.y); }
bool __wrap_IsMouseButtonDown(int b) { return InRange(b, 3) && current.mouseDown[b]; }
bool __wrap_IsMouseButtonPressed(int b) { return InRange(b, 3) && current.mousePressed[b]; }
bool __wrap_IsMouseButtonReleased(int b) { return InRange(b, 3) && current.mouseReleased[b]; }
// The plain opposite of Down, so a button outside the range counts as up.
bool __wrap_IsMouseButtonUp(int b) { return !__wrap_IsMouseButtonDown(b); }
float __wrap_GetMouseWheelMove(void) { return current.wheel; }
Vector2 __wrap_GetMouseWheelMoveV(void) { return Vector2{0, current.wheel}; }

bool __wrap_IsKeyDown(int k) { return current.keysDown.count(k) > 0; }
bool __wrap_IsKeyPressed(int k) { return current.keysPressed.count(k) > 0; }
bool __wrap_IsKeyReleased(int k) { return current.keysReleased.count(k) > 0; }
bool __wrap_IsKeyPressedRepeat(int k) { return current.keysRepeat.count(k) > 0; }
bool __wrap_IsKeyUp(int k) { return current.keysDown.count(k) == 0; }
int __wrap_GetKeyPressed(void)
{
    // The set is ordered, so keys come out by ascending code and not in the order the script named
    // them. Each call removes one, which lets a caller loop until 0. IsKeyPressed reads the same
    // set, so a key taken here no longer counts as pressed for the rest of the frame.
    if (current.keysPressed.empty()) return 0;
    const int k = *current.keysPressed.begin();
    current.keysPressed.erase(current.keysPressed.begin());
    return k;
}
int __wrap_GetCharPressed(void)
{
    // Zero marks the end of the queue, so a caller can drain all characters typed in one frame.
    if (current.chars.empty()) return 0;
    const int cp = current.chars.front();
    current.chars.pop_front();
    return cp;
}
// The pointer refers to the current frame's string and is valid only until the next BeginFrame. A
// clipboard set to "" gives an empty string, not null.
const char *__wrap_GetClipboardText(void) { return current.clipboard ? current.clipboard->c_str() : nullptr; }
// Kept apart from the frame's clipboard: a copy made by the GUI is not pasted back unless the test
// scripts it with clip().
void __wrap_SetClipboardText(const char *text) { clipboardOut = text ? text : ""; }

bool __wrap_IsGamepadAvailable(int g) { return g == 0 && current.gamepad; }
bool __wrap_IsGamepadButtonDown(int g, int b) { return g == 0 && current.gamepad && InRange(b, 32) && current.padDown[b]; }
bool __wrap_IsGamepadButtonPressed(int g, int b)
{
    return g == 0 && current.gamepad && InRange(b, 32) && current.padPressed[b];
}
bool __wrap_IsGamepadButtonReleased(int g, int b)
{
    return g == 0 && current.gamepad && InRange(b, 32) && current.padReleased[b];
}
bool __wrap_IsGamepadButtonUp(int g, int b) { return !__wrap_IsGamepadButtonDown(g, b); }
float __wrap_GetGamepadAxisMovement(int g, int a)
{
    // Must come first: it guards the array index below and makes an axis of 6 or more read 0,
    // where the resting test after it would give -1.
    if (!InRange(a, 6)) return 0.0f;
    if (g != 0 || !current.gamepad) return a >= 4 ? -1.0f : 0.0f;
    return current.axes[a];
}

int __wrap_GetScreenWidth(void) { return current.screenWidth; }
bool __wrap_IsWindowReady(void) { return windowReady; }
int __wrap_GetScreenHeight(void) { return current.screenHeight; }

// The GUI's drawing sink: each rectangle and glyph recorded in order, as
// the raylib function it stands for would have been called.
void __wrap_GuiSinkRectangles(const PixelRect *rects, int count)
{
    for (int i = 0; i < count; i++) {
        const PixelRect &r = rects[i];
        // Carries the same name as a direct DrawRectangle call, so calls("DrawRectangle") returns
        // both.
        Draw d = Make(DrawKind::Rect, "DrawRectangle");
        d.rect = Rectangle{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                           static_cast<float>(r.height)};
        d.color = r.color;
        Record(d);
    }
}
void __wrap_GuiSinkGlyphs(const GlyphQuad *glyphs, int count, float size, Color c)
{
    for (int i = 0; i < count; i++) {
        const GlyphQuad &g = glyphs[i];
        // The sink draws the glyph at the index it is given: it must be the
        // one the font's own lookup finds.
        const int expected = GetGlyphIndex(gui.font, g.codepoint);
        // A mismatch fails the test without stopping it, and the glyph is still recorded, so the
        // later checks of the log remain meaningful.
        if (g.index != expected)
            ADD_FAILURE() << "glyph U+" << g.codepoint << " handed over with index " << g.index << ", not " << expected;
        Draw d = Make(DrawKind::Glyph, "DrawTextCodepoint");
        d.codepoint = g.codepoint;
        d.pos = g.position;
        d.size = size;
        d.color = c;
        // The sink is given no font, so the id comes from the GUI's current one. DrawTextCodepoint
        // below records the font it was passed instead.
        d.texture = gui.font.texture.id;
        Record(d);
    }
}

// Drawing: recorded in order.
void __wrap_DrawRectangle(int x, int y, int w, int h, Color c)
{
    Draw d = Make(DrawKind::Rect, "DrawRectangle");
    d.rect = Rectangle{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    d.color = c;
    Record(d);
}
void __wrap_DrawRectangleRec(Rectangle r, Color c)
{
    Draw d = Make(DrawKind::Rect, "DrawRectangleRec");
    d.rect = r;
    d.color = c;
    Record(d);
}
void __wrap_DrawRectangleV(Vector2 p, Vector2 s, Color c)
{
    Draw d = Make(DrawKind::Rect, "DrawRectangleV");
    d.rect = Rectangle{p.x, p.y, s.x, s.y};
    d.color = c;
    Record(d);
}
void __wrap_DrawRectangleGradientEx(Rectangle r, Color tl, Color bl, Color br, Color tr)
{
    Draw d = Make(DrawKind::Gradient, "DrawRectangleGradientEx");
    d.rect = r;
    d.corners[0] = tl;
    d.corners[1] = bl;
    d.corners[2] = br;
    d.corners[3] = tr;
    Record(d);
}
void __wrap_DrawRectangleGradientV(int x, int y, int w, int h, Color top, Color bottom)
{
    // The corners go top-left, bottom-left, bottom-right, top-right, hence top, bottom, bottom,
    // top. The horizontal variant needs left, left, right, right for the same reason.
    __wrap_DrawRectangleGradientEx(Rectangle{(float)x, (float)y, (float)w, (float)h}, top, bottom, bottom, top);
    // Renames the record the nested call has just appended. Nothing may be recorded between the
    // two lines, or the wrong entry gets the name.
    recorded.all.back().name = "DrawRectangleGradientV";
}
void __wrap_DrawRectangleGradientH(int x, int y, int w, int h, Color left, Color right)
{
    __wrap_DrawRectangleGradientEx(Rectangle{(float)x, (float)y, (float)w, (float)h}, left, left, right, right);
    recorded.all.back().name = "DrawRectangleGradientH";
}
void __wrap_DrawRectangleLines(int x, int y, int w, int h, Color c)
{
    // Logged as a Call and not as a Rect, so an outline never shows up in rects(), fillAt or
    // fillOf.
    Draw d = Make(DrawKind::Call, "DrawRectangleLines");
    d.rect = Rectangle{(float)x, (float)y, (float)w, (float)h};
    d.color = c;
    Record(d);
}
void __wrap_DrawRectangleLinesEx(Rectangle r, float thick, Color c)
{
    Draw d = Make(DrawKind::Call, "DrawRectangleLinesEx");
    d.rect = r;
    d.thick = thick;
    d.color = c;
    Record(d);
}
void __wrap_DrawLineEx(Vector2 a, Vector2 b, float thick, Color c)
{
    Draw d = Make(DrawKind::Line, "DrawLineEx");
    d.from = a;
    d.to = b;
    d.thick = thick;
    d.color = c;
    Record(d);
}
void __wrap_DrawLineV(Vector2 a, Vector2 b, Color c)
{
    __wrap_DrawLineEx(a, b, 1.0f, c);
    recorded.all.back().name = "DrawLineV";
}
void __wrap_DrawLine(int x1, int y1, int x2, int y2, Color c)
{
    __wrap_DrawLineEx(Vector2{(float)x1, (float)y1}, Vector2{(float)x2, (float)y2}, 1.0f, c);
    recorded.all.back().name = "DrawLine";
}
void __wrap_DrawTextCodepoint(Font font, int cp, Vector2 pos, float size, Color c)
{
    Draw d = Make(DrawKind::Glyph, "DrawTextCodepoint");
    d.codepoint = cp;
    d.pos = pos;
    d.size = size;
    d.color = c;
    d.texture = font.texture.id;
    Record(d);
}
void __wrap_DrawText(const char *text, int x, int y, int size, Color c)
{
    Draw d = Make(DrawKind::Call, "DrawText");
    d.text = text ? text : "";
    d.pos = Vector2{(float)x, (float)y};
    d.size = (float)size;
    d.color = c;
    Record(d);
}
void __wrap_DrawTextEx(Font font, const char *text, Vector2 pos, float size, float spacing, Color c)
{
    Draw d = Make(DrawKind::Call, "DrawTextEx");
    d.text = text ? text : "";
    d.pos = pos;
    d.size = size;
    // Draw has no field for spacing, so thick carries it here.
    d.thick = spacing;
    d.color = c;
    d.texture = font.texture.id;
    Record(d);
}
void __wrap_DrawTexturePro(Texture2D t, Rectangle src, Rectangle dst, Vector2 origin, float rotation, Color tint)
{
    Draw d = Make(DrawKind::Texture, "DrawTexturePro");
    d.texture = t.id;
    d.source = src;
    d.rect = dst;
    // The fields from and thick are borrowed for the origin and the rotation, in degrees.
    d.from = origin;
    d.thick = rotation;
    d.color = tint;
    Record(d);
}
void __wrap_DrawTexture(Texture2D t, int x, int y, Color tint)
{
    // The source is the whole texture and the destination has its natural size, so a test can
    // compare the two rectangles to see that nothing is scaled.
    __wrap_DrawTexturePro(t, Rectangle{0, 0, (float)t.width, (float)t.height},
                          Rectangle{(float)x, (float)y, (float)t.width, (float)t.height}, Vector2{}, 0, tint);
    recorded.all.back().name = "DrawTexture";
}
void __wrap_DrawTextureRec(Texture2D t, Rectangle src, Vector2 pos, Color tint)
{
    __wrap_DrawTexturePro(t, src, Rectangle{pos.x, pos.y, src.width, src.height}, Vector2{}, 0, tint);
    recorded.all.back().name = "DrawTextureRec";
}
void __wrap_DrawTextureEx(Texture2D t, Vector2 pos, float rotation, float scale, Color tint)
{
    // The source stays unscaled and only the destination grows or shrinks: a 128 pixel texture at
    // scale 0.5 is recorded with a width of 64.
    __wrap_DrawTexturePro(t, Rectangle{0, 0, (float)t.width, (float)t.height},
                          Rectangle{pos.x, pos.y, t.width * scale, t.height * scale}, Vector2{}, rotation, tint);
    recorded.all.back().name = "DrawTextureEx";
}
void __wrap_BeginScissorMode(int x, int y, int w, int h)
{
    // Only a marker in the log. Draws after it are recorded in full even where they lie outside
    // the area, so a test of clipping has to look at the order of the records.
    Draw d = Make(DrawKind::Call, "BeginScissorMode");
    d.rect = Rectangle{(float)x, (float)y, (float)w, (float)h};
    Record(d);
}
void __wrap_EndScissorMode(void) { Record(Make(DrawKind::Call, "EndScissorMode")); }

// Fonts and textures: synthetic, with fake texture ids; loads and unloads recorded.
Font __wrap_GetFontDefault(void) { return fontAvailable ? SyntheticFont() : Font{}; }
Font __real_LoadFontEx(const char *fileName, int fontSize, const int *codepoints, int codepointCount);
Font __wrap_LoadFontEx(const char *fileName, int fontSize, const int *codepoints, int codepointCount)
{
    Draw d = Make(DrawKind::Call, "LoadFontEx");
    d.text = fileName ? fileName : "";
    d.size = (float)fontSize;
    // Holds the number of codepoints asked for, or 0 when no list was given.
    d.codepoint = codepoints ? codepointCount : 0;
    // Only readability is checked. Unless real loading is on, the content is never parsed, so any
    // readable file yields a synthetic font.
    const bool exists = fileName && access(fileName, R_OK) == 0;
    Font font = realFontLoading ? __real_LoadFontEx(fileName, fontSize, codepoints, codepointCount)
                : exists        ? MakeFont(nextTexture++, fontSize)
                                : Font{};
    // The record is written after the load, so with real loading the atlas's LoadTextureFromImage
    // comes before it in the log. A failed load is recorded too, with texture id 0.
    d.texture = font.texture.id;
    Record(d);
    return font;
}
void __wrap_UnloadFont(Font font)
{
    Draw d = Make(DrawKind::Call, "UnloadFont");
    d.texture = font.texture.id;
    Record(d);
    // The synthetic font's arrays are static and freeing them would corrupt the heap. An empty
    // font passes null pointers, which is harmless.
    if (font.texture.id != kFontTexture) {
        MemFree(font.recs);
        MemFree(font.glyphs);
    }
}
Texture2D __wrap_LoadTextureFromImage(Image image)
{
    Draw d = Make(DrawKind::Call, "LoadTextureFromImage");
    // The id stays 0 for an image without data or with an empty side. The call is still recorded,
    // and texturePixels then keeps the previous image.
    Texture2D t{0, image.width, image.height, 1, image.format};
    if (image.data != nullptr && image.width > 0 && image.height > 0) {
        t.id = nextTexture++;
        // The pixels the graphics library would upload, read as it reads them.
        const auto *pixels = static_cast<const unsigned char *>(image.data);
        // Copies the number of bytes that size and format call for: 128 x 128 in gray and alpha is
        // 16384 pixels of 2 bytes, or 32768. The image must really hold that many.
        texturePixels.assign(pixels, pixels + GetPixelDataSize(image.width, image.height, image.format));
    }
    d.texture = t.id;
    d.rect = Rectangle{0, 0, (float)image.width, (float)image.height};
    Record(d);
    return t;
}
void __wrap_UnloadTexture(Texture2D t)
{
    Draw d = Make(DrawKind::Call, "UnloadTexture");
    d.texture = t.id;
    Record(d);
}
void __wrap_SetShapesTexture(Texture2D t, Rectangle source)
{
    Draw d = Make(DrawKind::Call, "SetShapesTexture");
    d.texture = t.id;
    d.rect = source;
    Record(d);
}
void __wrap_SetTextureFilter(Texture2D t, int filter)
{
    Draw d = Make(DrawKind::Call, "SetTextureFilter");
    d.texture = t.id;
    // The codepoint field carries the filter mode here.
    d.codepoint = filter;
    Record(d);
}

}  // extern "C"

// ------------------------------------------------------------------ main

// The fuzz targets link the stand-ins without the test main (libFuzzer has its own).
#ifndef DRAVEL_HARNESS_NO_MAIN
namespace {
// The start event comes before the fixture is constructed, so what a fixture sets up in its
// constructor or SetUp is not undone by the reset.
class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { ResetGui(); }
};
}  // namespace

// For the leak checker of the sanitizer build. The GUI keeps what scripts may
// still point to: an icon table replaced by a later load stays allocated, and
// so does a font a test gave it, until a return to the default style. Tests
// replace such objects or end with them in place (ResetGui forgets them, and
// the fonts of style files with them); the fuzz targets release them and
// check every leak.
extern "C" const char *__lsan_default_suppressions()
{
    // One pattern per line, matched against the functions in the stack of the leaked allocation.
    // If one of these functions is renamed, its pattern must follow.
    return "leak:GuiLoadIconsFromMemory\n"
           "leak:MakeFont\n"
           "leak:ParseFontBlock\n";
}

int main(int argc, char **argv)
{
    // Drops the library's informational messages so that they do not bury the test output;
    // warnings and errors still show.
    SetTraceLogLevel(LOG_WARNING);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    // The reset listener has to be appended before this call. The listener list owns it and
    // deletes it, so it is not released here.
    return RUN_ALL_TESTS();
}
#endif  // DRAVEL_HARNESS_NO_MAIN
