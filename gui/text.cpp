// text.cpp: text layout for every control: the item and line splitters, the
// measurers (with the GUI font's glyph widths kept per font), a control's text
// rectangle and the text drawer with alignment, inline icons, wrapping and the
// ellipsis. Drawing an icon is icons.cpp's; the style values it reads are style.cpp's.
//
// Sections: icon codes and line splitting; glyphs (widths kept per font, line
// measures); the splitters and measurers the controls call; the text drawer,
// in its steps; GuiGetTextWidth; the text box's scroll.
#include "internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr int kIconAllowance = 20;  // what an icon code counts for in GetLineWidth
constexpr int kIconTextGap = 4;     // between an icon and the text after it

// An icon code at the start of a line: "#", up to three digits, "#".
struct IconCode {
    bool found = false;
    int id = 0;
    int length = 0;  // bytes of the code, both '#' included
};

IconCode ParseIconCode(const char *line)
{
    if (line[0] != '#') return {};
    int j = 1, id = 0;
    while (j < 4 && line[j] >= '0' && line[j] <= '9') id = id * 10 + (line[j++] - '0');
    if (line[j] != '#') return {};
    return {true, id, j + 1};
}

bool LineEmpty(const char *line) { return line[0] == '\0' || line[0] == '\n'; }

// Fills `starts` with the lines of `text` (GetTextLines' rule) and returns their count.
int SplitLines(const char *text, const char **starts)
{
    starts[0] = text;
    int count = 1;
    for (const char *p = text; count < kMaxTextItems;) {
        const char *newline = std::strchr(p, '\n');
        if (newline == nullptr || newline[1] == '\0') break;
        p = newline + 1;
        starts[count++] = p;
    }
    return count;
}

// ---------------------------------------------------------------- glyphs
// Every control measures and draws its text in every frame, so the way from
// a byte of text to a glyph width is kept short: printable ASCII is taken as
// it stands, the widths of the first 256 codepoints are kept per font instead
// of searched for in its glyph table each time, and a line's measure is kept
// for drawing it.

// What measuring needs of the GUI font and the text style, read once per call.
struct TextMetrics {
    int size;       // text size in pixels
    float scale;    // text size / font base size
    float spacing;  // pixels after every glyph
};

// The unscaled width of the glyph at `index` of the GUI font (0 outside the table).
float WidthAt(int index)
{
    if (index < 0 || index >= gui.font.glyphCount) return 0.0f;
    const int advance = gui.font.glyphs[index].advanceX;
    return advance != 0 ? static_cast<float>(advance) : gui.font.recs[index].width;
}

// The unscaled width of `codepoint` in the GUI font, looked up the slow way.
float LookUpWidth(int codepoint) { return WidthAt(GetGlyphIndex(gui.font, codepoint)); }

// Fills the cache's entry for `codepoint` (0-255).
void Remember(GlyphWidthCache &c, unsigned codepoint)
{
    c.index[codepoint] = GetGlyphIndex(gui.font, static_cast<int>(codepoint));
    c.width[codepoint] = WidthAt(c.index[codepoint]);
}

constexpr unsigned kFirstPrintable = 0x20, kPrintableCount = 0x60;  // ' ' to DEL
inline bool PrintableAscii(unsigned c) { return c - kFirstPrintable < kPrintableCount; }

// Slot 0's text properties straight from the table; the style is installed by then.
int TextStyle(int property) { return gui.style[GUI_CTRL_DEFAULT * kStyleProps + property]; }

// Starts the glyph width cache over for the GUI font as it is now: printable
// ASCII at once, the rest when first met (NaN until then). Out of line, so
// that the check every measure makes stays short.
[[gnu::noinline]] void RefillWidths(GlyphWidthCache &c)
{
    c.version = gui.fontVersion;
    c.glyphs = gui.font.glyphs;
    c.recs = gui.font.recs;
    c.glyphCount = gui.font.glyphCount;
    c.width.fill(std::numeric_limits<float>::quiet_NaN());
    for (unsigned cp = kFirstPrintable; cp < kFirstPrintable + kPrintableCount; cp++) Remember(c, cp);
    const float twicePadding = 2.0f * static_cast<float>(gui.font.glyphPadding);
    c.mirrored = false;
    for (int i = 0; i < c.glyphCount && !c.mirrored; i++)
        c.mirrored = c.recs[i].width + twicePadding < 0 || c.recs[i].height + twicePadding < 0;
}

// Requires GuiFontUsable() (which installs the style first). The glyph width
// cache (gui.glyphWidths) holds what the graphics library's lookup gives (a
// walk through the glyph table). Inline: each measure and drawing takes it once,
// and its record then stays in registers.
[[gnu::always_inline]] inline TextMetrics Metrics()
{
    GlyphWidthCache &c = gui.glyphWidths;
    if (c.version != gui.fontVersion || c.glyphs != gui.font.glyphs || c.recs != gui.font.recs ||
        c.glyphCount != gui.font.glyphCount) [[unlikely]]
        RefillWidths(c);
    const int size = TextStyle(GUI_PROP_TEXT_SIZE);
    return TextMetrics{size, static_cast<float>(size) / static_cast<float>(gui.font.baseSize),
                       static_cast<float>(TextStyle(GUI_PROP_TEXT_SPACING))};
}

// The width of a glyph at the text size: its advance, or its atlas width when
// the advance is 0, times the scale.
[[gnu::always_inline]] inline float GlyphWidth(const TextMetrics &m, int codepoint)
{
    if (codepoint < 0 || codepoint >= static_cast<int>(gui.glyphWidths.width.size()))
        return LookUpWidth(codepoint) * m.scale;
    float &width = gui.glyphWidths.width[codepoint];
    if (std::isnan(width)) Remember(gui.glyphWidths, static_cast<unsigned>(codepoint));
    return width * m.scale;
}

// The glyph table index of `codepoint` in the GUI font, as GetGlyphIndex
// gives it; kept for codepoints 0-255 once GlyphWidth has met them.
int GlyphIndex(int codepoint)
{
    if (codepoint < 0 || codepoint >= static_cast<int>(gui.glyphWidths.index.size()) ||
        std::isnan(gui.glyphWidths.width[codepoint]))
        return GetGlyphIndex(gui.font, codepoint);
    return gui.glyphWidths.index[codepoint];
}

struct Decoded {
    int codepoint;
    int bytes;  // at least 1
};

// The codepoint that starts at `text`: ASCII as it stands, anything else
// through the library's decoder.
Decoded NextCodepoint(const char *text)
{
    const auto c = static_cast<unsigned char>(*text);
    if (c < 0x80) return Decoded{c, 1};
    int bytes = 1;
    const int codepoint = GetCodepointNext(text, &bytes);
    return Decoded{codepoint, bytes > 0 ? bytes : 1};
}

// The pen position of every byte of a line measured for drawing, when that
// line is printable ASCII to its end (one glyph a byte), so that drawing it
// does not decode and measure it a second time. The drawer keeps one on its
// stack and hands it from the measure to the drawing.
struct MeasuredLine {
    float offset[kMaxLineBytes];  // written up to `length`
    int length = 0;               // bytes measured
    bool printable = false;       // all printable ASCII, ended by a NUL or newline within 256 bytes
};

// The width of a line as GuiMeasureText measures it: at most 256 bytes, up to
// a NUL or newline; *stop gets the byte it stopped at. With `keep`, the pen
// positions go into *kept.
template <bool keep>
float MeasureLine(const TextMetrics &m, const char *text, const char **stop = nullptr, MeasuredLine *kept = nullptr)
{
    const float *const widths = gui.glyphWidths.width.data();
    const float scale = m.scale, spacing = m.spacing;
    float *const offsets = keep ? kept->offset : nullptr;

    float width = 0.0f;
    bool printable = true, ended = false;
    int i = 0;
    while (i < kMaxLineBytes) {
        // A run of printable ASCII, whose widths are always at hand.
        for (; i < kMaxLineBytes; i++) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (!PrintableAscii(c)) break;
            if constexpr (keep) offsets[i] = width;
            width += widths[c] * scale + spacing;
        }
        if (i >= kMaxLineBytes) break;

        // Anything else, one glyph at a time.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\0' || c == '\n') {
            ended = true;
            break;
        }
        printable = false;
        const Decoded d = NextCodepoint(text + i);
        if constexpr (keep) offsets[i] = width;
        width += GlyphWidth(m, d.codepoint) + spacing;
        i += d.bytes;
    }
    if constexpr (keep) {
        kept->length = i;
        kept->printable = printable && ended;
    }
    if (stop != nullptr) *stop = text + i;
    return width;
}

// Draws `line` as MeasureLine kept it in `measured`: every glyph but spaces,
// at the pen positions of its measure.
void DrawMeasuredLine(const MeasuredLine &measured, const char *line, Vector2 origin, float size, Color color)
{
    const float *const offsets = measured.offset;
    const int *const index = gui.glyphWidths.index.data();
    const int length = measured.length;
    GlyphQuad glyphs[kMaxLineBytes];
    int count = 0;
    for (int k = 0; k < length; k++) {
        const auto c = static_cast<unsigned char>(line[k]);
        if (c != ' ') glyphs[count++] = GlyphQuad{c, index[c], Vector2{origin.x + offsets[k], origin.y}};
    }
    GuiSinkGlyphs(glyphs, count, size, color);
}

// Where a line's measure began (after a leading icon code, or at the line;
// null for an empty line) and the byte it stopped at.
struct LineSpan {
    const char *start = nullptr;
    const char *stop = nullptr;
};

// GetLineWidth with the font checked and the line's icon code parsed; with
// `keep`, the measure goes into *kept as well.
template <bool keep>
int LineWidth(const TextMetrics &m, const char *text, IconCode code, LineSpan *span = nullptr,
              MeasuredLine *kept = nullptr)
{
    if (text[0] == '\0') {
        if (span != nullptr) *span = LineSpan{nullptr, text};
        return 0;
    }
    const char *start = code.found ? text + code.length : text;
    const char *stop = nullptr;
    const float width = MeasureLine<keep>(m, start, &stop, kept);
    if (span != nullptr) *span = LineSpan{start, stop};
    // A font's glyphs may be as wide as a file says, even not a number: the
    // width is pinned like any other pixel count.
    return code.found ? GuiPixel(width + kIconAllowance) : GuiPixel(width);
}

// The width of the bytes before the first space, newline or the end; with
// `whole`, whether every advance in it was a whole number of pixels and all
// of them together far below 2^24, so that every sum of some of them is exact.
float NextSpaceWidth(const TextMetrics &m, const char *text, bool *whole = nullptr)
{
    float width = 0.0f;
    float magnitude = 0.0f;  // of the advances, added up
    bool exact = true;
    // A line ends at its newline, like every consumer of GetTextLines' lines.
    for (int i = 0; text[i] != '\0' && text[i] != ' ' && text[i] != '\n';) {
        const Decoded d = NextCodepoint(text + i);
        const float advance = GlyphWidth(m, d.codepoint) + m.spacing;
        width += advance;
        if (whole != nullptr) {
            exact = exact && advance == std::trunc(advance);
            magnitude += std::fabs(advance);
        }
        i += d.bytes;
    }
    if (whole != nullptr) *whole = exact && magnitude < 8388608.0f;  // 2^23
    return width;
}

// The width from a glyph of a line being wrapped by word to the next space
// (NextSpaceWidth), kept from one glyph to the next: where the word's
// advances are whole pixels, the width from the next glyph is this one's less
// this glyph's advance, exactly, and the word is measured once instead of
// once a glyph.
struct WordAhead {
    int at = -1;  // the byte `width` was measured from
    float width = 0.0f;
    bool whole = false;

    float From(const TextMetrics &m, const char *line, int i)
    {
        if (at != i) {
            bool exact = false;  // a local: the record's own address is never handed out
            at = i;
            width = NextSpaceWidth(m, line + i, &exact);
            whole = exact;
        }
        return width;
    }
    // The glyph at `i`, decoded as `d` and `glyph` wide, is passed by `bytes`.
    void Pass(const TextMetrics &m, const char *line, int i, const Decoded &d, float glyph, int bytes)
    {
        if (at != i) return;
        if (!whole || bytes != d.bytes || line[i] == ' ') {
            at = -1;
            return;
        }
        width -= glyph + m.spacing;
        at = i + bytes;
    }
};

// The first newline of `text` from byte `from` on and before byte `limit`;
// null when the text or the limit ends first.
const char *FindNewline(const char *text, int from, int limit)
{
    for (int i = from; i < limit && text[i] != '\0'; i++)
        if (text[i] == '\n') return text + i;
    return nullptr;
}

// Draws the line's ellipsis: single dots, one dot step apart.
void DrawEllipsis(GlyphRun &run, float x, float y, int width)
{
    if (width <= 0) return;
    const int step = width / 3 > 0 ? width / 3 : width;  // a 1- or 2-pixel ellipsis is one dot
    const int dot = GlyphIndex('.');
    for (int j = 0; j < width; j += step) run.Add('.', dot, Vector2{x + j, y});
}

}  // namespace

bool GuiFontUsable()
{
    return gui.font.texture.id != 0 && gui.font.glyphs != nullptr && gui.font.recs != nullptr &&
           gui.font.glyphCount > 0 && gui.font.baseSize > 0;
}

float GuiGlyphWidth(int codepoint)
{
    GuiCheckStyle();
    if (gui.font.glyphs == nullptr || gui.font.recs == nullptr || gui.font.glyphCount <= 0 || gui.font.baseSize <= 0)
        return 0.0f;  // no glyph table to measure with
    return GlyphWidth(Metrics(), codepoint);
}

// A text of 1024 bytes or more is cut after 1023, so every item ends inside
// the buffer. The text is copied whole and its separators found by the C
// library's scanners (lists run every frame); past the 128th item the buffer
// is cleared again, so that the last item is empty.
const char **GuiTextSplit(const char *text, int *count)
{
    std::memset(gui.splitBuffer, 0, sizeof gui.splitBuffer);
    std::fill(std::begin(gui.splitItems), std::end(gui.splitItems), nullptr);
    gui.splitItems[0] = gui.splitBuffer;
    int counter = 1;
    if (text != nullptr) {
        const size_t length = strnlen(text, kTextSplitBufferSize - 1);
        std::memcpy(gui.splitBuffer, text, length);
        char *const end = gui.splitBuffer + length;
        for (char *separator = std::strpbrk(gui.splitBuffer, ";\n"); separator != nullptr;
             separator = std::strpbrk(separator + 1, ";\n")) {
            *separator = '\0';
            gui.splitItems[counter++] = separator + 1;
            if (counter == kMaxTextItems) {
                std::memset(separator + 1, 0, static_cast<size_t>(end - (separator + 1)));
                break;
            }
        }
    }
    if (count != nullptr) *count = counter;
    return gui.splitItems;
}

const char **GetTextLines(const char *text, int *count)
{
    std::fill(std::begin(gui.lines), std::end(gui.lines), nullptr);
    const int counter = text != nullptr ? SplitLines(text, gui.lines) : 1;
    if (count != nullptr) *count = counter;
    return gui.lines;
}

Vector2 GuiMeasureText(const char *text)
{
    if (text == nullptr) return Vector2{0, 0};
    GuiCheckStyle();
    if (!GuiFontUsable()) return Vector2{0, 0};
    const TextMetrics m = Metrics();
    return Vector2{MeasureLine<false>(m, text), static_cast<float>(gui.font.baseSize) * m.scale};
}

int GetLineWidth(const char *text)
{
    if (text == nullptr || text[0] == '\0') return 0;
    GuiCheckStyle();
    if (!GuiFontUsable()) return 0;
    return LineWidth<false>(Metrics(), text, ParseIconCode(text));
}

float GetNextSpaceWidth(const char *text)
{
    if (text == nullptr) return 0.0f;
    GuiCheckStyle();
    if (!GuiFontUsable()) return 0.0f;
    return NextSpaceWidth(Metrics(), text);
}

// Runs for every control with a text in every frame: the slot's properties
// are read straight from the table (0 for a slot outside it, as GuiGetStyle gives).
Rectangle GetTextBounds(int control, Rectangle bounds)
{
    GuiCheckStyle();
    const bool known = control >= 0 && control < kStyleSlots;
    const int *slot = gui.style + (known ? control : 0) * kStyleProps;
    const int border = known ? slot[GUI_PROP_BORDER_WIDTH] : 0;
    const int padding = known ? slot[GUI_PROP_TEXT_PADDING] : 0;
    const int alignment = known ? slot[GUI_PROP_TEXT_ALIGNMENT] : 0;
    // Twice each in float: the value the int product converts to, without
    // its overflow at the ends of the int range.
    const float border2 = 2.0f * static_cast<float>(border), padding2 = 2.0f * static_cast<float>(padding);
    Rectangle r{bounds.x + border + padding, bounds.y + border + padding, bounds.width - border2 - padding2,
                bounds.height - border2 - padding2};
    if (alignment == GUI_TEXT_ALIGN_RIGHT) r.x = bounds.x + border - padding;
    return r;
}

// ---------------------------------------------------------------- the text drawer
// GuiDrawText takes three steps a line: the line is found with its icon code
// and measured (FindLine); it is placed in the rectangle and its icon drawn
// (PlaceLine); its glyphs go to the sink (DrawLineGlyphs), straight from the
// measure where the line fits unwrapped, else glyph by glyph with the row
// breaks of wrapping (LineWrap) or the ellipsis of a line too wide.

namespace {

// What drawing one text keeps from line to line.
struct TextDraw {
    TextMetrics m;
    Rectangle bounds;
    int alignment;
    Color color;        // the icons' (GuiDrawIcon fades it)
    Color faded;        // the glyphs'
    int lineSpacing;
    int vertical;
    int wrap;           // a line that ends inside a word broken by character leaves it so for the next
    int oddPixel;       // of the rectangle's height: middle and bottom text moves down by it
    int ellipsis = -1;  // measured when a line first needs it
    std::int64_t totalHeight = 0;  // of all lines: sums of style values, which overflow an int
    float lineOffset = 0.0f;       // of the current line, from the first one's

    float FontSize() const { return static_cast<float>(m.size); }
};

// An icon's side at the GUI's icon scale.
int IconSize() { return kIconSize * gui.iconScale; }

TextDraw BeginTextDraw(Rectangle bounds, int alignment, Color color)
{
    const TextMetrics m = Metrics();
    return TextDraw{m,
                    bounds,
                    alignment,
                    color,
                    GuiFade(color),
                    TextStyle(GUI_PROP_TEXT_LINE_SPACING),
                    TextStyle(GUI_PROP_TEXT_ALIGNMENT_VERTICAL),
                    TextStyle(GUI_PROP_TEXT_WRAP_MODE),
                    GuiPixel(bounds.height) % 2};
}

// A line of the text, found and measured.
struct FoundLine {
    IconCode code;
    bool iconLine;       // a leading icon code of a drawable id
    const char *body;    // what is drawn as glyphs: the line after an icon line's code
    bool bodyEmpty;
    LineSpan measured;
    int width;           // of the icon, the gap after it and the text
};

FoundLine FindLine(const TextDraw &t, const char *line, MeasuredLine &kept)
{
    FoundLine f;
    f.code = ParseIconCode(line);
    f.iconLine = f.code.found && f.code.id < kIconCount;
    f.body = f.iconLine ? line + f.code.length : line;
    f.bodyEmpty = LineEmpty(f.body);
    const int textWidth = f.iconLine ? LineWidth<true>(t.m, f.body, ParseIconCode(f.body), &f.measured, &kept)
                                     : LineWidth<true>(t.m, line, f.code, &f.measured, &kept);
    f.width = f.iconLine ? textWidth + IconSize() + (f.bodyEmpty ? 0 : kIconTextGap) : textWidth;
    return f;
}

// Where a line's glyphs start, in whole pixels kept as floats (a rectangle
// far outside the int range, or not a number, is drawn where it says without
// an overflow), and the room they have after the icon.
struct PlacedLine {
    float x, y;
    int iconOffset;
    float room;
};

// Places the line and draws its icon, centred on the whole rectangle's height.
PlacedLine PlaceLine(const TextDraw &t, const FoundLine &f)
{
    const Rectangle &b = t.bounds;
    float fx = b.x;
    if (t.alignment == GUI_TEXT_ALIGN_CENTER) fx = b.x + b.width * 0.5f - static_cast<float>(f.width / 2);
    else if (t.alignment == GUI_TEXT_ALIGN_RIGHT) fx = b.x + b.width - static_cast<float>(f.width);
    if (f.width > b.width && !f.bodyEmpty) fx = b.x;

    float fy = b.y;
    if (t.vertical == GUI_TEXT_ALIGN_V_TOP) fy = b.y + t.lineOffset;
    else if (t.vertical == GUI_TEXT_ALIGN_V_MIDDLE)
        fy = b.y + t.lineOffset + b.height * 0.5f - static_cast<float>(t.totalHeight) * 0.5f + t.oddPixel;
    else if (t.vertical == GUI_TEXT_ALIGN_V_BOTTOM)
        fy = b.y + t.lineOffset + b.height - static_cast<float>(t.totalHeight) + t.oddPixel;

    PlacedLine p{std::trunc(fx), std::trunc(fy), 0, 0.0f};
    if (f.iconLine) {
        const int iconY = GuiPixel(b.y + b.height * 0.5f - static_cast<float>(IconSize() / 2) + t.oddPixel);
        GuiDrawIcon(f.code.id, GuiPixel(p.x), iconY, gui.iconScale, t.color);
        p.iconOffset = IconSize() + kIconTextGap;
        p.x += static_cast<float>(p.iconOffset);
    }
    p.room = b.width - static_cast<float>(p.iconOffset);
    return p;
}

// The rows of a line wrapped by character or by word, glyph by glyph. It
// works on copies of what it needs of the drawing (the wrap mode goes back to
// it at the end of the line), so that they stay in registers.
struct LineWrap {
    const TextMetrics &m;
    const std::int64_t step;  // from one row to the next (two style values: 64 bits)
    int wrap;
    const char *body;
    float room;
    float pen = 0.0f;
    std::int64_t row = 0;  // grows by a line per wrapped row, however many
    int lastSpace = 0;
    int wordFrom = -1;     // the last space index that `word` was measured after
    float word = 0.0f;
    bool tempCharWrap = false;
    WordAhead ahead;

    LineWrap(const TextDraw &t, const TextMetrics &metrics, const char *line, float space)
        : m(metrics), step(std::int64_t{t.m.size} + t.lineSpacing), wrap(t.wrap), body(line), room(space)
    {
    }

    // Before the glyph at `i` (decoded as `d`, `glyph` wide, passed by
    // `bytes`): a new row where the glyph, or by word the rest of its word,
    // would cross the right edge.
    [[gnu::always_inline]] void Before(int i, const Decoded &d, float glyph, int bytes)
    {
        if (wrap == GUI_TEXT_WRAP_CHAR) {
            if (pen + glyph > room) {
                row += step;
                pen = 0.0f;
                if (tempCharWrap) {
                    tempCharWrap = false;
                    wrap = GUI_TEXT_WRAP_WORD;
                }
            }
        } else if (wrap == GUI_TEXT_WRAP_WORD) {
            if (d.codepoint == ' ') lastSpace = i;
            if (wordFrom != lastSpace) {
                word = NextSpaceWidth(m, body + lastSpace + 1);
                wordFrom = lastSpace;
            }
            if (word > room) {
                // A word wider than the rectangle is broken by character from the next glyph on.
                tempCharWrap = true;
                wrap = GUI_TEXT_WRAP_CHAR;
            } else if (pen + ahead.From(m, body, i) > room) {
                row += step;
                pen = 0.0f;
            }
        }
        ahead.Pass(m, body, i, d, glyph, bytes);
    }
    bool Wrapped() const { return wrap == GUI_TEXT_WRAP_CHAR || wrap == GUI_TEXT_WRAP_WORD; }
};

// Draws the line glyph by glyph, every glyph but spaces and tabs: wrapped
// rows while they start inside the rectangle; unwrapped, what fits before an
// ellipsis. Returns the height the line took (none in an unknown wrap mode).
[[gnu::noinline]] float DrawGlyphByGlyph(TextDraw &t, const FoundLine &f, const PlacedLine &p, bool lastLine)
{
    int length = 0;
    while (f.body[length] != '\0' && f.body[length] != '\n' && f.body[length] != '\r') length++;

    GlyphRun run(t.FontSize(), t.faded);
    const TextMetrics m = t.m;
    LineWrap w(t, m, f.body, p.room);
    const Rectangle bounds = t.bounds;
    const bool fits = f.width <= bounds.width;
    int ellipsis = t.ellipsis;
    bool ellipsisDrawn = false;
    const bool rowsMoveDown = w.step > 0;
    const float bottom = bounds.y + bounds.height - t.FontSize();  // the last row a glyph may start on
    for (int i = 0; i < length;) {
        const Decoded d = NextCodepoint(f.body + i);
        const int codepoint = d.codepoint;
        const int bytes = codepoint == '?' ? 1 : d.bytes;
        const float glyph = GlyphWidth(m, codepoint);
        w.Before(i, d, glyph, bytes);
        const float y = p.y + static_cast<float>(w.row);
        // Wrapped rows only move down: once below the rectangle, nothing more
        // of the last line is drawn.
        if (lastLine && rowsMoveDown && w.Wrapped() && !(y <= bottom)) break;

        if (codepoint != ' ' && codepoint != '\t') {
            bool draw = false;
            if (w.wrap == GUI_TEXT_WRAP_NONE) {
                if (fits) {
                    draw = true;
                } else {
                    if (ellipsis < 0) ellipsis = GuiGetTextWidth("...");
                    if (w.pen <= bounds.width - glyph - p.iconOffset - ellipsis) {
                        draw = true;
                    } else if (!ellipsisDrawn) {
                        DrawEllipsis(run, p.x + w.pen, y, ellipsis);
                        ellipsisDrawn = true;
                    }
                }
            } else if (w.Wrapped()) {
                draw = y <= bottom;
            }
            if (draw) run.Add(codepoint, GlyphIndex(codepoint), Vector2{p.x + w.pen, y});
        }
        w.pen += glyph + m.spacing;
        i += bytes;
    }
    t.wrap = w.wrap;
    t.ellipsis = ellipsis;
    if (w.wrap == GUI_TEXT_WRAP_NONE) return static_cast<float>(w.step);
    if (w.Wrapped()) return static_cast<float>(w.row + m.size);
    return 0.0f;
}

// Hands the line's glyphs to the sink; returns the height the line took. A
// plain line that fits, unwrapped, is drawn from its measure: every glyph
// but spaces, where the measure put it.
float DrawLineGlyphs(TextDraw &t, const FoundLine &f, const PlacedLine &p, const MeasuredLine &kept, bool lastLine)
{
    if (t.wrap == GUI_TEXT_WRAP_NONE && f.width <= t.bounds.width && f.measured.start == f.body && kept.printable) {
        DrawMeasuredLine(kept, f.body, Vector2{p.x, p.y}, t.FontSize(), t.faded);
        return static_cast<float>(std::int64_t{t.m.size} + t.lineSpacing);
    }
    return DrawGlyphByGlyph(t, f, p, lastLine);
}

}  // namespace

void GuiDrawText(const char *text, Rectangle bounds, int alignment, Color color)
{
    if (text == nullptr || text[0] == '\0') return;
    GuiCheckStyle();
    if (!GuiFontUsable()) return;

    TextDraw t = BeginTextDraw(bounds, alignment, color);
    const char *lines[kMaxTextItems];
    int count = 0;      // known once the first line is measured
    MeasuredLine kept;  // the current line's measure, for drawing it
    for (int l = 0; l == 0 || l < count; l++) {
        const FoundLine found = FindLine(t, l == 0 ? text : lines[l], kept);
        // A first line whose measure reached the end of the text is the only
        // one; otherwise the text is split into its lines.
        if (l == 0) {
            count = *found.measured.stop == '\0' ? 1 : SplitLines(text, lines);
            // One line (the common case) is just the text size: no 64-bit products.
            t.totalHeight = count == 1 ? std::int64_t{t.m.size}
                                       : std::int64_t{count} * t.m.size + std::int64_t{count - 1} * t.lineSpacing;
        }
        const PlacedLine placed = PlaceLine(t, found);
        t.lineOffset += DrawLineGlyphs(t, found, placed, kept, l == count - 1);
    }
}

extern "C" {

// Lines are measured only where they begin within the first 256 bytes.
GUIAPI int GuiGetTextWidth(const char *text)
{
    if (text == nullptr || text[0] == '\0') return 0;
    GuiCheckStyle();
    if (!GuiFontUsable()) return 0;
    const TextMetrics m = Metrics();
    int widest = 0;
    int start = 0;
    for (int line = 0; line < kMaxTextItems && start < kMaxLineBytes; line++) {
        LineSpan span;
        widest = std::max(widest, LineWidth<false>(m, text + start, ParseIconCode(text + start), &span));
        // The measure stopped at the line's end, unless 256 bytes cut it short;
        // a newline from the last of the 256 bytes on starts no line that counts.
        const char stopped = *span.stop;
        const int stop = static_cast<int>(span.stop - text);
        const char *newline = stopped == '\n'   ? span.stop
                              : stopped == '\0' ? nullptr
                                                : FindNewline(text, stop, kMaxLineBytes - 1);
        if (newline == nullptr || newline[1] == '\0') break;
        start = static_cast<int>(newline - text) + 1;
    }
    return widest;
}

}  // extern "C"

// ---------------------------------------------------------------- the text box's scroll
// The text box shows its text from the first codepoint, stepping from the
// start, at which the text up to the cursor is narrower than the box. Taking
// GuiGetTextWidth at each step costs up to 256 bytes a step; here each line
// measure is a window of codepoints slid along the text, added and taken away
// in whole pixels, which gives the same sums exactly as long as every pen
// advance is a whole number of pixels of moderate size (the default font at
// its size, and most others): then every partial sum is an integer that a
// float holds exactly, whatever the order of the additions. Where that does
// not hold, or where the measure would be more than one plain line (an icon
// code, a second line), the width is taken as GuiGetTextWidth takes it.

namespace {

constexpr float kWholeAdvanceLimit = 32768.0f;  // 2^15: 256 + 3 of them stay below 2^24

// The pen advance of codepoint `d` as the line measure adds it, when it is a
// whole number of pixels below the limit.
bool WholeAdvance(const TextMetrics &m, const Decoded &d, std::int32_t &advance)
{
    const float a = GlyphWidth(m, d.codepoint) + m.spacing;
    if (!(a > -kWholeAdvanceLimit && a < kWholeAdvanceLimit)) return false;
    advance = static_cast<std::int32_t>(a);
    return static_cast<float>(advance) == a;
}

// The same stepping with every width taken by GuiGetTextWidth, from `offset`
// (a codepoint boundary whose measure was not narrower) on.
template <class Narrower>
int ScrollStartByMeasure(const char *text, int cursor, const Narrower &narrower, int offset = 0)
{
    do offset = std::min(offset + NextCodepoint(text + offset).bytes, cursor);
    while (offset < cursor && !narrower(GuiGetTextWidth(text + offset)));
    return offset;
}

}  // namespace

int GuiTextBoxScrollStart(const char *text, int cursor, float width)
{
    const float tail = static_cast<float>(GuiGetTextWidth(text + cursor));
    if (static_cast<float>(GuiGetTextWidth(text)) - tail < width) return 0;
    // Where the stepping stops (a width of NaN stops it at the first step).
    const auto narrower = [&](int measure) { return !(static_cast<float>(measure) - tail >= width); };
    if (!GuiFontUsable()) return ScrollStartByMeasure(text, cursor, narrower);  // every width is 0

    const TextMetrics m = Metrics();
    std::int32_t ascii[kPrintableCount];  // printable ASCII's advances, when all are whole
    bool whole = true;                    // every advance met so far was whole
    for (unsigned c = 0; c < kPrintableCount && whole; c++)
        whole = WholeAdvance(m, Decoded{static_cast<int>(kFirstPrintable + c), 1}, ascii[c]);
    if (!whole) return ScrollStartByMeasure(text, cursor, narrower);
    // Measures narrower than the box are those below `fits` (a whole measure
    // is below 2^24, where a float holds every integer; narrower() grows with it).
    int fits = 0;
    for (int step = 1 << 24; step > 0; step /= 2)
        if (narrower(fits + step - 1)) fits += step;

    // The window: the codepoints of the line measure from `offset`, which
    // start within 256 bytes of it and end at the text's end or a newline.
    int offset = 0, end = 0;
    std::int32_t sum = 0;  // of the advances in the window
    while (true) {
        const auto first = static_cast<unsigned char>(text[offset]);
        std::int32_t a;
        int bytes = 1;
        if (PrintableAscii(first)) {
            a = ascii[first - kFirstPrintable];
        } else {
            const Decoded d = NextCodepoint(text + offset);
            if (!WholeAdvance(m, d, a)) return ScrollStartByMeasure(text, cursor, narrower, offset);
            bytes = d.bytes;
        }
        const int next = std::min(offset + bytes, cursor);
        if (offset < end) sum -= a;
        if (end < next) {
            end = next;
            sum = 0;
        }
        while (end - next < kMaxLineBytes) {
            const auto c = static_cast<unsigned char>(text[end]);
            if (PrintableAscii(c)) {
                sum += ascii[c - kFirstPrintable];
                end++;
                continue;
            }
            if (c == '\0' || c == '\n') break;
            const Decoded d = NextCodepoint(text + end);
            if (!WholeAdvance(m, d, a)) return ScrollStartByMeasure(text, cursor, narrower, offset);
            sum += a;
            end += d.bytes;
        }
        offset = next;
        if (offset >= cursor) return offset;

        // The window is GuiGetTextWidth's measure where that is one plain line.
        const bool plain = text[offset] != '#' && (text[end] != '\n' || text[end + 1] == '\0');
        if (plain ? std::max(sum, 0) < fits : narrower(GuiGetTextWidth(text + offset))) return offset;

        // Through printable ASCII a full window moves a byte at a time: one
        // glyph leaves at the start and one comes in at the end.
        while (end - offset == kMaxLineBytes && offset + 1 < cursor) {
            const auto out = static_cast<unsigned char>(text[offset]), in = static_cast<unsigned char>(text[end]);
            if (!PrintableAscii(out) || !PrintableAscii(in)) break;
            sum += ascii[in - kFirstPrintable] - ascii[out - kFirstPrintable];
            offset++;
            end++;
            if (text[offset] != '#' ? std::max(sum, 0) < fits : narrower(GuiGetTextWidth(text + offset)))
                return offset;
        }
    }
}
