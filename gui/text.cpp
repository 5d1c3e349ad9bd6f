// text.cpp: text layout for every control: the item and line splitters, the
// measurers, a control's text rectangle and the text drawer with alignment,
// inline icons, wrapping and the ellipsis. Drawing an icon is icons.cpp's;
// the style values it reads are style.cpp's.
#include "internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Splitter storage: overwritten by the next call of the same splitter.
const char *itemPtrs[kMaxTextItems];
char splitBuffer[kTextSplitBufferSize];
const char *lines[kMaxTextItems];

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

int TextSize() { return GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE); }
int TextSpacing() { return GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SPACING); }

// Draws the line's ellipsis: single dots, one dot step apart.
void DrawEllipsis(float x, float y, int width, float size, Color color)
{
    if (width <= 0) return;
    const int step = width / 3 > 0 ? width / 3 : width;  // a 1- or 2-pixel ellipsis is one dot
    for (int j = 0; j < width; j += step) DrawTextCodepoint(guiFont, '.', Vector2{x + j, y}, size, color);
}

}  // namespace

bool GuiFontUsable()
{
    return guiFont.texture.id != 0 && guiFont.glyphs != nullptr && guiFont.recs != nullptr &&
           guiFont.glyphCount > 0 && guiFont.baseSize > 0;
}

float GuiGlyphWidth(int codepoint)
{
    const int index = GetGlyphIndex(guiFont, codepoint);
    if (index < 0 || index >= guiFont.glyphCount) return 0.0f;
    const float scale = static_cast<float>(TextSize()) / static_cast<float>(guiFont.baseSize);
    const int advance = guiFont.glyphs[index].advanceX;
    return advance != 0 ? static_cast<float>(advance) * scale : guiFont.recs[index].width * scale;
}

// A text of 1024 bytes or more is cut after 1023, so every item ends inside the buffer.
const char **GuiTextSplit(const char *text, int *count)
{
    std::memset(splitBuffer, 0, sizeof splitBuffer);
    std::fill(std::begin(itemPtrs), std::end(itemPtrs), nullptr);
    itemPtrs[0] = splitBuffer;
    int counter = 1;
    for (int i = 0; text != nullptr && i < kTextSplitBufferSize - 1; i++) {
        splitBuffer[i] = text[i];
        if (text[i] == '\0') break;
        if (text[i] == ';' || text[i] == '\n') {
            splitBuffer[i] = '\0';
            itemPtrs[counter++] = splitBuffer + i + 1;
            if (counter == kMaxTextItems) break;
        }
    }
    if (count != nullptr) *count = counter;
    return itemPtrs;
}

const char **GetTextLines(const char *text, int *count)
{
    std::fill(std::begin(lines), std::end(lines), nullptr);
    lines[0] = text;
    int counter = 1;
    for (int i = 0; text != nullptr && text[i] != '\0' && counter < kMaxTextItems; i++) {
        if (text[i] == '\n' && text[i + 1] != '\0') lines[counter++] = text + i + 1;
    }
    if (count != nullptr) *count = counter;
    return lines;
}

Vector2 GuiMeasureText(const char *text)
{
    if (text == nullptr) return Vector2{0, 0};
    GuiCheckStyle();
    if (!GuiFontUsable()) return Vector2{0, 0};

    int length = 0;
    while (length < kMaxLineBytes && text[length] != '\0' && text[length] != '\n') length++;

    const float scale = static_cast<float>(TextSize()) / static_cast<float>(guiFont.baseSize);
    const float spacing = static_cast<float>(TextSpacing());
    Vector2 size{0.0f, static_cast<float>(guiFont.baseSize) * scale};
    for (int i = 0; i < length;) {
        int bytes = 0;
        const int codepoint = GetCodepointNext(text + i, &bytes);
        size.x += GuiGlyphWidth(codepoint) + spacing;
        i += bytes > 0 ? bytes : 1;
    }
    return size;
}

int GetLineWidth(const char *text)
{
    if (text == nullptr || text[0] == '\0') return 0;
    GuiCheckStyle();
    if (!GuiFontUsable()) return 0;
    const IconCode code = ParseIconCode(text);
    // A font's glyphs may be as wide as a file says, even not a number: the
    // width is pinned like any other pixel count.
    if (code.found) return GuiPixel(GuiMeasureText(text + code.length).x + kIconAllowance);
    return GuiPixel(GuiMeasureText(text).x);
}

float GetNextSpaceWidth(const char *text)
{
    if (text == nullptr) return 0.0f;
    GuiCheckStyle();
    if (!GuiFontUsable()) return 0.0f;
    const float spacing = static_cast<float>(TextSpacing());
    float width = 0.0f;
    // A line ends at its newline, like every consumer of GetTextLines' lines.
    for (int i = 0; text[i] != '\0' && text[i] != ' ' && text[i] != '\n';) {
        int bytes = 0;
        const int codepoint = GetCodepointNext(text + i, &bytes);
        width += GuiGlyphWidth(codepoint) + spacing;
        i += bytes > 0 ? bytes : 1;
    }
    return width;
}

Rectangle GetTextBounds(int control, Rectangle bounds)
{
    const int border = GuiGetStyle(control, GUI_PROP_BORDER_WIDTH);
    const int padding = GuiGetStyle(control, GUI_PROP_TEXT_PADDING);
    Rectangle r{bounds.x + border + padding, bounds.y + border + padding,
                bounds.width - 2 * border - 2 * padding, bounds.height - 2 * border - 2 * padding};
    if (GuiGetStyle(control, GUI_PROP_TEXT_ALIGNMENT) == GUI_TEXT_ALIGN_RIGHT) r.x = bounds.x + border - padding;
    return r;
}

void GuiDrawText(const char *text, Rectangle bounds, int alignment, Color color)
{
    if (text == nullptr || text[0] == '\0') return;
    GuiCheckStyle();
    if (!GuiFontUsable()) return;

    const int size = TextSize();
    const int lineSpacing = GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_LINE_SPACING);
    const int vertical = GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_ALIGNMENT_VERTICAL);
    const float spacing = static_cast<float>(TextSpacing());
    int wrap = GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE);
    const Color faded = GuiFade(color);
    const int iconSize = kIconSize * guiIconScale;
    const int ellipsis = GuiGetTextWidth("...");

    int count = 0;
    const char **textLines = GetTextLines(text, &count);
    const int totalHeight = count * size + (count - 1) * lineSpacing;
    const int oddPixel = GuiPixel(bounds.height) % 2;
    float lineOffset = 0.0f;

    for (int l = 0; l < count; l++) {
        const char *line = textLines[l];

        // A leading icon code of a drawable id makes an icon line.
        const IconCode code = ParseIconCode(line);
        const bool iconLine = code.found && code.id < kIconCount;
        const char *body = iconLine ? line + code.length : line;
        const bool bodyEmpty = LineEmpty(body);
        const int width = iconLine ? GetLineWidth(body) + iconSize + (bodyEmpty ? 0 : kIconTextGap)
                                   : GetLineWidth(line);

        float fx = bounds.x;
        if (alignment == GUI_TEXT_ALIGN_CENTER) fx = bounds.x + bounds.width * 0.5f - static_cast<float>(width / 2);
        else if (alignment == GUI_TEXT_ALIGN_RIGHT) fx = bounds.x + bounds.width - static_cast<float>(width);
        if (width > bounds.width && !bodyEmpty) fx = bounds.x;

        float fy = bounds.y;
        if (vertical == GUI_TEXT_ALIGN_V_TOP) fy = bounds.y + lineOffset;
        else if (vertical == GUI_TEXT_ALIGN_V_MIDDLE)
            fy = bounds.y + lineOffset + bounds.height * 0.5f - static_cast<float>(totalHeight) * 0.5f + oddPixel;
        else if (vertical == GUI_TEXT_ALIGN_V_BOTTOM)
            fy = bounds.y + lineOffset + bounds.height - static_cast<float>(totalHeight) + oddPixel;

        // Whole pixels, kept as floats: a rectangle far outside the int range
        // (or not a number) is drawn where it says, without an overflow.
        float x = std::trunc(fx);
        const float y = std::trunc(fy);

        // The icon is centred on the whole rectangle's height.
        int iconOffset = 0;
        if (iconLine) {
            const int iconY = GuiPixel(bounds.y + bounds.height * 0.5f - static_cast<float>(iconSize / 2) + oddPixel);
            GuiDrawIcon(code.id, GuiPixel(x), iconY, guiIconScale, color);
            iconOffset = iconSize + kIconTextGap;
            x += static_cast<float>(iconOffset);
        }
        const float room = bounds.width - static_cast<float>(iconOffset);

        int length = 0;
        while (body[length] != '\0' && body[length] != '\n' && body[length] != '\r') length++;

        float pen = 0.0f;
        int row = 0;
        int lastSpace = 0;
        bool tempCharWrap = false;
        bool ellipsisDrawn = false;

        for (int i = 0; i < length;) {
            int bytes = 0;
            const int codepoint = GetCodepointNext(body + i, &bytes);
            if (codepoint == '?' || bytes <= 0) bytes = 1;
            const float glyph = GuiGlyphWidth(codepoint);

            if (wrap == GUI_TEXT_WRAP_CHAR) {
                if (pen + glyph > room) {
                    row += size + lineSpacing;
                    pen = 0.0f;
                    if (tempCharWrap) {
                        tempCharWrap = false;
                        wrap = GUI_TEXT_WRAP_WORD;
                    }
                }
            } else if (wrap == GUI_TEXT_WRAP_WORD) {
                if (codepoint == ' ') lastSpace = i;
                const float ahead = GetNextSpaceWidth(body + i);
                const float word = GetNextSpaceWidth(body + lastSpace + 1);
                if (word > room) {
                    // A word wider than the rectangle is broken by character from the next glyph on.
                    tempCharWrap = true;
                    wrap = GUI_TEXT_WRAP_CHAR;
                } else if (pen + ahead > room) {
                    row += size + lineSpacing;
                    pen = 0.0f;
                }
            }

            if (codepoint != ' ' && codepoint != '\t') {
                bool draw = false;
                if (wrap == GUI_TEXT_WRAP_NONE) {
                    if (width <= bounds.width || pen <= bounds.width - glyph - iconOffset - ellipsis) {
                        draw = true;
                    } else if (!ellipsisDrawn) {
                        DrawEllipsis(x + pen, y + static_cast<float>(row), ellipsis, static_cast<float>(size), faded);
                        ellipsisDrawn = true;
                    }
                } else if (wrap == GUI_TEXT_WRAP_CHAR || wrap == GUI_TEXT_WRAP_WORD) {
                    draw = y + static_cast<float>(row) <= bounds.y + bounds.height - static_cast<float>(size);
                }
                if (draw)
                    DrawTextCodepoint(guiFont, codepoint, Vector2{x + pen, y + static_cast<float>(row)},
                                      static_cast<float>(size), faded);
            }
            pen += glyph + spacing;
            i += bytes;
        }

        if (wrap == GUI_TEXT_WRAP_NONE) lineOffset += static_cast<float>(size + lineSpacing);
        else if (wrap == GUI_TEXT_WRAP_CHAR || wrap == GUI_TEXT_WRAP_WORD) lineOffset += static_cast<float>(row + size);
    }
}

extern "C" {

// Lines are measured only where they begin within the first 256 bytes.
GUIAPI int GuiGetTextWidth(const char *text)
{
    if (text == nullptr || text[0] == '\0') return 0;
    int widest = 0;
    int start = 0;
    for (int line = 0; line < kMaxTextItems && start < kMaxLineBytes; line++) {
        widest = std::max(widest, GetLineWidth(text + start));
        const char *newline = std::strchr(text + start, '\n');
        if (newline == nullptr || newline[1] == '\0') break;
        start = static_cast<int>(newline - text) + 1;
    }
    return widest;
}

}  // extern "C"
