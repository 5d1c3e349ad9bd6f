// text_fuzz.cpp: the text layout on arbitrary bytes. The first bytes choose
// the rectangle, the text metrics, the vertical alignment, the icon scale and
// the font; the rest is the text, drawn in every wrap mode with every
// horizontal alignment (and one value outside each range), measured, split
// into lines and into items, and put behind an icon code.
#include "fuzz_support.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A coordinate: mostly ordinary values, sometimes one a script could only
// compute by accident (huge, infinite, not a number).
float Coordinate(ByteSource &in, int lo, int hi)
{
    constexpr float kOdd[] = {1e9f, -1e9f, 3e38f, -3e38f, std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 0.5f};
    const std::uint8_t kind = in.byte();
    if (kind >= 248) return kOdd[kind - 248];
    return static_cast<float>(in.range(lo, hi)) + static_cast<float>(kind % 4) * 0.25f;
}

void CheckLines(const std::string &text)
{
    int count = 0;
    const char **lines = GetTextLines(text.c_str(), &count);
    FUZZ_CHECK(count >= 1 && count <= kMaxTextItems);
    for (int i = 0; i < count; i++)
        FUZZ_CHECK(lines[i] >= text.c_str() && lines[i] <= text.c_str() + text.size());
}

void CheckItems(const std::string &text)
{
    int count = 0;
    const char **items = GuiTextSplit(text.c_str(), &count);
    FUZZ_CHECK(count >= 1 && count <= kMaxTextItems);
    for (int i = 0; i < count; i++) {
        FUZZ_CHECK(items[i] >= items[0] && items[i] < items[0] + kTextSplitBufferSize);
        const std::size_t room = static_cast<std::size_t>(items[0] + kTextSplitBufferSize - items[i]);
        FUZZ_CHECK(strnlen(items[i], room) < room);  // terminated inside the buffer
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzBeginInput();
    ByteSource in{data, size};
    const Rectangle bounds{Coordinate(in, -200, 1000), Coordinate(in, -200, 1000), Coordinate(in, -20, 1200),
                           Coordinate(in, -20, 400)};
    const int textSize = in.range(-8, 120);
    const int spacing = in.range(-8, 40);
    const int lineSpacing = in.range(-30, 60);
    const int vertical = in.range(0, 3);
    const int iconScale = in.range(1, 4);
    const int fontKind = in.range(0, 3);
    const int iconId = in.range(-200, 1200);
    const std::string text = in.rest();
    const char *t = text.c_str();

    // The synthetic font, or one whose glyphs are 0 or 1 pixels wide (an
    // ellipsis of 0 to 3 pixels) or whose base size is odd.
    Font extra{};
    if (fontKind > 0) {
        extra = MakeFont(99, fontKind == 3 ? 7 : 10, fontKind == 3 ? 5 : fontKind - 1);
        GuiSetFont(extra);
    }
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, textSize);
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SPACING, spacing);
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_LINE_SPACING, lineSpacing);
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_ALIGNMENT_VERTICAL, vertical);
    GuiSetIconScale(iconScale);

    for (int wrap = GUI_TEXT_WRAP_NONE; wrap <= GUI_TEXT_WRAP_WORD + 1; wrap++) {
        GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, wrap);
        for (int alignment = GUI_TEXT_ALIGN_LEFT; alignment <= GUI_TEXT_ALIGN_RIGHT + 1; alignment++) {
            BeginFrame(Frame());
            GuiDrawText(t, bounds, alignment, Color{10, 20, 30, 255});
        }
    }

    FUZZ_CHECK(GuiGetTextWidth(t) >= 0 || textSize < 0 || spacing < 0);
    GuiMeasureText(t);
    GetLineWidth(t);
    GetNextSpaceWidth(t);
    CheckLines(text);
    CheckItems(text);
    const char *coded = GuiIconText(iconId, t);
    FUZZ_CHECK(std::strlen(coded) < 1024);
    GuiDrawText(coded, bounds, GUI_TEXT_ALIGN_CENTER, Color{10, 20, 30, 255});

    if (fontKind > 0) {
        MemFree(extra.recs);
        MemFree(extra.glyphs);
    }
    return 0;
}
