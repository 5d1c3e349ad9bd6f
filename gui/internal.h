// internal.h: what the GUI's source files share and scripts never see.
//
// The module's one state record (defined in state.cpp), the style access
// helpers, colour fading, the drawing sink (draw.cpp), the text splitters,
// measurers and drawer (text.cpp), the rectangle drawer, the tooltip, the
// input rule and the drag behaviour (frame.cpp), the scroll bar (scrolling.cpp)
// and whole-file reading. Nothing here is exported: the library is compiled with
// hidden visibility and only GUIAPI functions of dravel_gui.h leave it.
#pragma once

#include "dravel_gui.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// ---------------------------------------------------------------- sizes

inline constexpr int kStyleSlots = 16;        // GUI_CTRL_DEFAULT .. GUI_CTRL_STATUSBAR
inline constexpr int kStyleProps = 24;        // properties per slot
inline constexpr int kBaseProps = 16;         // 0-15 mean the same in every slot
inline constexpr int kIconSize = 16;          // pixels per icon side
inline constexpr int kIconWords = 8;          // 32-bit words per 16x16 icon
inline constexpr int kIconCount = 512;        // icons in the built-in table
inline constexpr int kIconTableWords = kIconCount * kIconWords;
inline constexpr int kIconNameSize = 32;      // bytes per name in an icon file
inline constexpr int kMaxTextItems = 128;     // items of GuiTextSplit, lines of GetTextLines
inline constexpr int kTextSplitBufferSize = 1024;
inline constexpr int kMaxLineBytes = 256;     // bytes measured per line

// Colour kinds: the colour of kind k in state s is style property 3*s + k.
enum ColorKind { kBorder = 0, kBase = 1, kText = 2 };

// Fully transparent: as a fill or border of GuiDrawRectangle, none is drawn.
inline constexpr Color kNoColor{0, 0, 0, 0};

// The title bar of panels, scroll panels and window boxes, and the least
// height of such a control with a title.
inline constexpr float kTitleBarHeight = 24;
inline constexpr float kTitledMinHeight = 48;

// ---------------------------------------------------------------- module state

// The built-in icon table, packed from the pictures at compile time (icons.cpp).
extern const std::array<unsigned int, kIconTableWords> kBuiltinIcons;

// Unscaled glyph widths of the GUI font for codepoints 0-255 (text.cpp keeps
// them): the advance, or the atlas width where the advance is 0. Kept for one
// font: another font version or glyph table starts it over.
struct GlyphWidthCache {
    unsigned version = 0;
    const GlyphInfo *glyphs = nullptr;
    const Rectangle *recs = nullptr;
    int glyphCount = 0;
    std::array<float, 256> width{};
    std::array<int, 256> index{};  // the glyph's index in the table, which the drawing sink draws
    bool mirrored = false;  // some glyph's padded atlas rectangle has a negative size (the sink then checks each)
};

// What the drawing sink (draw.cpp) computes for a glyph of the GUI font at a
// text size, before the glyph's position is added: its offsets and size on
// screen and its texture coordinates. Kept for the glyphs of index 0-255 at
// one font version, glyph table and size, entry by entry as they are first
// drawn: an entry holds while its stamp is the cache's (0 before any).
struct GlyphQuadFigures {
    float dx, dy, width, height;  // the offsets times the scale; the padded atlas size times the scale
    float texcoords[8];           // u, v of each corner, in the batch's order of corners
};
struct GlyphQuadCache {
    unsigned version = 0;
    const GlyphInfo *glyphs = nullptr;
    const Rectangle *recs = nullptr;
    std::uint32_t size = 0;  // the text size's bits
    unsigned stamp = 0;
    std::array<unsigned, 256> stamps{};
    std::array<GlyphQuadFigures, 256> figures{};
};

// Everything the GUI module keeps between calls, with its start values. One
// record, defined once (state.cpp) as `gui`: putting the module back into its
// start state is `gui = GuiContext{}`.
struct GuiContext {
    // Global state, lock, alpha and tooltip.
    int state = GUI_STATE_NORMAL;     // global control state, stored unchecked
    bool locked = false;              // no control takes input
    float alpha = 1.0f;               // 0..1, applied to every colour drawn
    bool tooltip = false;             // tooltips enabled
    const char *tooltipText = nullptr;  // the caller's

    // Style and font.
    int style[kStyleSlots * kStyleProps] = {};  // slot n, property p at n * 24 + p
    bool styleLoaded = false;         // the default style was installed once
    Font font{};                      // texture id 0 until the default font exists
    bool fontFromFile = false;        // `font` was loaded by a style file and is no one else's
    unsigned fontVersion = 0;         // counts changes of font: whoever sets it counts one
    GlyphWidthCache glyphWidths;      // of `font`
    GlyphQuadCache glyphQuads;        // of `font`, the sink's

    // The drag in progress: it holds the input until both buttons are up.
    bool exclusive = false;
    Rectangle exclusiveBounds{};      // bounds of the dragging control

    // Icons. Scripts may patch the built-in table in place through
    // GuiGetIcons; tables loaded from files are never freed, so that the
    // pointers GuiGetIcons gave stay valid.
    int iconScale = 1;                // pixel size of icons drawn inside text, >= 1
    std::array<unsigned int, kIconTableWords> icons = kBuiltinIcons;
    unsigned int *loadedIcons = nullptr;  // the active table when not null
    int iconCount = kIconCount;       // whole 8-word icons in the active table

    // Text boxes and text input dialogs.
    int textBoxCursor = 0;            // shared text box cursor, a byte offset
    int repeatFrames = 0;             // frames a repeat key has been held while editing
    bool textInputEditMode = false;   // edit flag shared by all text input dialogs

    // Files: a reader asked before the disk (file_source.h), or null.
    unsigned char *(*fileReader)(const char *fileName, int *size) = nullptr;

    // Buffers whose contents callers see. Each is valid until the next call
    // of the function that filled it (and until the module is reset).
    char iconCode[16] = {};                          // GuiIconText without text
    char iconText[1024] = {};                        // GuiIconText with text
    char splitBuffer[kTextSplitBufferSize] = {};     // GuiTextSplit's item texts
    const char *splitItems[kMaxTextItems] = {};      // GuiTextSplit's result
    const char *lines[kMaxTextItems] = {};           // GetTextLines' result
};

// Hidden like everything of the library's own; said here as well, so that
// code reaches the record directly rather than through the symbol table.
#if defined(__GNUC__)
extern GuiContext gui [[gnu::visibility("hidden")]];
#else
extern GuiContext gui;
#endif

// The active icon table: a loaded one, or the built-in one.
inline unsigned int *GuiActiveIcons() { return gui.loadedIcons != nullptr ? gui.loadedIcons : gui.icons.data(); }

// ---------------------------------------------------------------- style (style.cpp)

// Installs the default style on the first style access of any kind.
inline void GuiCheckStyle()
{
    if (!gui.styleLoaded) [[unlikely]] GuiLoadStyleDefault();
}

// The font a style file brought (or the default font it falls back to)
// becomes the GUI font, as GuiSetFont would make it; the font it replaces is
// released when a style file had loaded that one too. (A font from GuiSetFont
// is left alone here: the next return to the default style releases it.)
void GuiInstallStyleFont(Font font);

// A style property: GuiGetStyle under the short name every control file uses.
inline int Style(int control, int property) { return GuiGetStyle(control, property); }

// A style property as a Color (the value is 0xRRGGBBAA).
Color GuiStyleColor(int control, int property);

// The colour of kind `kind` for a control of slot `control` in state `state`;
// fully transparent for a state outside 0..3, so that nothing outside the
// slot's twelve colours is ever read.
Color GuiStateColor(int control, ColorKind kind, int state);

// Changes one style property for the lifetime of the record and puts the old
// value back when it goes out of scope: the way nested calls borrow a style.
struct StyleOverride {
    int control, property, saved;
    StyleOverride(int c, int p, int value) : control(c), property(p), saved(GuiGetStyle(c, p)) { GuiSetStyle(c, p, value); }
    ~StyleOverride() { GuiSetStyle(control, property, saved); }
    StyleOverride(const StyleOverride &) = delete;
    StyleOverride &operator=(const StyleOverride &) = delete;
};

// ---------------------------------------------------------------- colour fading (style.cpp)
// Every colour that reaches the screen goes through one of these.

// `color` with its alpha multiplied by `factor` clamped to 0..1 (NaN as 0, truncated).
Color ScaleAlpha(Color color, float factor);

// `color` with its alpha replaced by 255 * `factor` clamped to 0..1 (NaN as 0, truncated).
Color ReplaceAlpha(Color color, float factor);

// The faded colour: alpha multiplied by the global alpha; at full alpha it
// stays as it is. What the rectangle, text and icon drawers draw with.
inline Color GuiFade(Color color) { return gui.alpha == 1.0f ? color : ScaleAlpha(color, gui.alpha); }

// The colour at the global alpha, whatever its own alpha: the corners of
// gradients, which no drawer fades.
inline Color AtGuiAlpha(Color color) { return ReplaceAlpha(color, gui.alpha); }

// ---------------------------------------------------------------- pixels

// A coordinate or size truncated toward zero to whole pixels. Beyond +-2^28
// (far off any screen) it is pinned there and NaN gives 0, so that neither
// the conversion nor the sums of a few of them afterwards overflow an int.
inline int GuiPixel(float v)
{
    constexpr float kLimit = 268435456.0f;
    if (!(v > -kLimit)) return v != v ? 0 : -static_cast<int>(kLimit);
    if (!(v < kLimit)) return static_cast<int>(kLimit);
    return static_cast<int>(v);
}

// A style value that counts whole pixels handed on as ints (a border width)
// as the drawing arithmetic takes it: pinned at +-2^28 like GuiPixel, so that
// sums of a few of them and of whole pixels stay inside an int. Every value a
// screen can show passes as it is. (Where the sums stay in the GUI, as in the
// text layout, they are taken in float or 64 bits instead.)
inline int GuiPixelCount(int v)
{
    constexpr int kLimit = 1 << 28;
    if (static_cast<unsigned>(v) + kLimit > 2u * kLimit) [[unlikely]]
        return v < 0 ? -kLimit : kLimit;
    return v;
}

// ---------------------------------------------------------------- clamping
// A value brought into lo..hi, three ways that agree wherever lo <= hi and
// differ where a caller's range is reversed (lo > hi), which each control
// keeps as it has always answered it.

// The lower bound first, then the upper: where lo > hi, hi; NaN stays NaN.
inline float ClampUpperWins(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// The upper bound first, then the lower: where lo > hi, lo.
inline int ClampLowerWins(int v, int lo, int hi) { return std::max(std::min(v, hi), lo); }

// Above hi is hi, else below lo is lo: where lo > hi, a value above hi gives
// hi and any other lo.
inline int ClampAboveFirst(int v, int lo, int hi) { return v > hi ? hi : v < lo ? lo : v; }

// ---------------------------------------------------------------- drawing sink (draw.cpp)
// Everything the GUI draws reaches raylib's render batch here, as raylib's
// own DrawRectangle and DrawTextCodepoint would put it there. The unit tests
// record what arrives at these two functions.

// A rectangle in whole pixels and its colour (faded already).
struct PixelRect {
    int x, y, width, height;
    Color color;
};

// A glyph of the GUI font: its codepoint, its index in the font's glyph table
// (what GetGlyphIndex gives for it) and where its pen position is.
struct GlyphQuad {
    int codepoint;
    int index;
    Vector2 position;
};

extern "C" {
// Each rectangle, in order, exactly as DrawRectangle(x, y, width, height, color).
void GuiSinkRectangles(const PixelRect *rects, int count);
// Each glyph, in order, exactly as DrawTextCodepoint(guiFont, codepoint,
// position, size, color); `color` is faded already.
void GuiSinkGlyphs(const GlyphQuad *glyphs, int count, float size, Color color);
}

// Glyphs of one size and colour on their way to the sink: handed over 64 at
// a time and when the run goes out of scope (a line of text).
struct GlyphRun {
    static constexpr int kCapacity = 64;
    GlyphQuad glyphs[kCapacity];
    int count = 0;
    float size;
    Color color;

    GlyphRun(float s, Color c) : size(s), color(c) {}
    ~GlyphRun() { Flush(); }
    GlyphRun(const GlyphRun &) = delete;
    GlyphRun &operator=(const GlyphRun &) = delete;

    void Add(int codepoint, int index, Vector2 position)
    {
        if (count == kCapacity) Flush();
        glyphs[count++] = GlyphQuad{codepoint, index, position};
    }
    void Flush()
    {
        if (count > 0) GuiSinkGlyphs(glyphs, count, size, color);
        count = 0;
    }
};

// ---------------------------------------------------------------- text (text.cpp)

// Splits `text` (not null) at ';' and '\n' into at most 128 items, copied into
// a static 1024-byte buffer; *count gets 1..128. Valid until the next call.
const char **GuiTextSplit(const char *text, int *count);

// Splits `text` (not null) at '\n' into at most 128 lines that point into the
// caller's text and run to their '\n' or the end; *count gets 1..128. Valid
// until the next call; storage separate from GuiTextSplit.
const char **GetTextLines(const char *text, int *count);

// Width and height of the first line of `text` (at most 256 bytes); (0, 0)
// for a null text or without a usable GUI font.
Vector2 GuiMeasureText(const char *text);

// Width of the first line, a leading icon code ("#", 0-3 digits, "#") counted as 20.
int GetLineWidth(const char *text);

// Width of the bytes before the first space, newline or the end of the text.
float GetNextSpaceWidth(const char *text);

// Where the text of a control of slot `control` goes inside `bounds`.
Rectangle GetTextBounds(int control, Rectangle bounds);

// Draws `text` into `bounds` with horizontal alignment `alignment` (GUI_TEXT_ALIGN_*)
// and the vertical alignment and wrap mode of slot 0, in the faded `color`.
void GuiDrawText(const char *text, Rectangle bounds, int alignment, Color color);

// The first byte a text box being edited shows, with its cursor at byte
// `cursor` (a codepoint boundary) and `width` pixels for its text: from the
// start on, one codepoint at a time and never past the cursor, the first
// place where the text from there measures (as GuiGetTextWidth measures it)
// less than `width` more than the text from the cursor. Linear in the text.
int GuiTextBoxScrollStart(const char *text, int cursor, float width);

// Whether the GUI font can measure and draw: a texture, glyphs and a base size.
bool GuiFontUsable();

// Width of one glyph of the GUI font at the GUI text size (without spacing).
float GuiGlyphWidth(int codepoint);

// ---------------------------------------------------------------- frame (frame.cpp)

// Whether the graphics library has a window to draw into. Without one every
// control draws nothing and returns 0, leaving the caller's values alone;
// style, state and loader functions keep working.
inline bool GuiCanDraw() { return IsWindowReady(); }

// A rectangle filled with `fill` (skipped when its alpha is 0) and a border of
// `borderWidth` pixels inside it in `border`; both colours faded.
void GuiDrawRectangle(Rectangle rec, int borderWidth, Color border, Color fill);

// The tooltip of a focused control whose bounds are `controlRec`.
void GuiTooltip(Rectangle controlRec);

// The left mouse button and gamepad 0's button 7, joined: held, went down in
// this frame, went up in this frame.
bool GuiPointerDown();
bool GuiPointerPressed();
bool GuiPointerReleased();

// The middle mouse button or gamepad 0's button 5 went down in this frame
// (a tab's close request).
bool GuiClosePressed();

// The wheel movement plus the right trigger minus the left one (each 0..2).
float GuiWheelMove();

// How a control asks the input rule: plain controls are blocked by any drag
// in progress; dragging controls still see the buttons then, so that they
// can continue a drag they own or end a drag whose buttons are up. An open
// list (the dropdown box's) is blocked by a drag like a plain control but
// ignores the lock, so that a caller may lock the rest of the GUI while the
// list is open.
enum class InputKind { Plain, Drag, OpenList };

// What the input rule found for one control in this frame.
struct ControlInput {
    int state;         // state to draw in: gui.state, or FOCUSED / PRESSED under the pointer
    bool live;         // input is taken: not disabled, not locked, not blocked by a drag
    bool inside;       // live and the pointer is inside the bounds
    bool down;         // live and the left button or gamepad button 7 is held
    bool pressed;      // live and one of them went down in this frame
    bool released;     // live and one of them went up in this frame
    bool clicked;      // inside and released: the click of a button-like control
    bool exclusive;    // a drag is in progress (Drag kind only; Plain is not live then)
    bool owner;        // that drag belongs to these bounds
    Vector2 pointer;   // the mouse position, read when live
};

// The input rule shared by every interactive control.
ControlInput GuiControlInput(Rectangle bounds, InputKind kind = InputKind::Plain);

// Exclusive input: a dragging control claims it with its bounds and whichever
// dragging control finds both buttons up releases it.
bool GuiIsExclusiveOwner(Rectangle bounds);
void GuiBeginExclusive(Rectangle bounds);
void GuiEndExclusive();

// What GuiDrag found for a dragging control in this frame.
enum class DragPhase {
    None,       // no drag of this control's: not live, another's drag, or not started
    Begun,      // `start` held and no drag was in progress: the control claimed the input
    Continued,  // its own drag from an earlier frame goes on
};

// The one drag behaviour, for the input `in` a dragging control got from
// GuiControlInput(bounds, InputKind::Drag): any drag ends when both buttons
// are up, and the control's own drag also when `endOwn` is true; its own drag
// continues while a button is held; with no drag in progress, `start` claims
// the input for `bounds`.
DragPhase GuiDrag(const ControlInput &in, Rectangle bounds, bool start, bool endOwn = false);

// ---------------------------------------------------------------- scrolling (scrolling.cpp)

// A scroll bar for `value` in minValue..maxValue; returns the new value.
int GuiScrollBar(Rectangle bounds, int value, int minValue, int maxValue);

// ---------------------------------------------------------------- colour (colour.cpp)

// Red, green and blue 0..1 to hue in degrees (0 up to 360), saturation and
// value 0..1; greys, black and white get hue 0 and saturation 0.
Vector3 ConvertRGBtoHSV(Vector3 rgb);

// Hue in degrees, saturation and value 0..1 to red, green and blue 0..1.
Vector3 ConvertHSVtoRGB(Vector3 hsv);

// ---------------------------------------------------------------- style files (style_files.cpp)

// Expands a raw DEFLATE stream into at most `limit` bytes. Stops at the end of
// the last block, at the limit, or at the first fault of the stream (keeping
// what came before it); never reads or writes outside the buffers.
std::vector<unsigned char> InflateRaw(std::span<const unsigned char> stream, std::size_t limit);

// ---------------------------------------------------------------- files (file_source.cpp)

// A whole file as bytes, from the installed reader (file_source.h) or else
// the disk; nothing for a file that cannot be opened or read, or that is
// larger than INT_MAX bytes. Throws std::bad_alloc when memory runs out.
std::optional<std::vector<unsigned char>> GuiReadWholeFile(const std::string &path);
