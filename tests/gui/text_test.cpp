// Text layout: splitters, measuring, text rectangles, and the text drawer's
// alignment, icon lines, wrap modes and ellipsis. With the synthetic font a
// glyph is 6 pixels wide and 7 with spacing; text size 10, line spacing 12.
#include "harness.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> Split(const char *text)
{
    int count = 0;
    const char **items = GuiTextSplit(text, &count);
    return std::vector<std::string>(items, items + count);
}

// The line texts of GetTextLines, each up to its '\n'.
std::vector<std::string> Lines(const char *text)
{
    int count = 0;
    const char **lines = GetTextLines(text, &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; i++) out.emplace_back(lines[i], std::strcspn(lines[i], "\n"));
    return out;
}

void DrawTextIn(const char *text, Rectangle bounds, int alignment = GUI_TEXT_ALIGN_LEFT, Color color = BLACK)
{
    run(Frame(), [&] { GuiDrawText(text, bounds, alignment, color); });
}

Vector2 PosOf(int codepoint)
{
    const auto g = log().glyph(codepoint);
    return g ? g->pos : Vector2{-1, -1};
}

void SetWrap(int mode)
{
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, mode);
}

void SetVertical(int v)
{
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_ALIGNMENT_VERTICAL, v);
}

}  // namespace

// ------------------------------------------------------------------ splitters

TEST(TextSplit, SemicolonsAndNewlinesSeparateItems)
{
    EXPECT_EQ((std::vector<std::string>{"One", "Two", "Three"}), Split("One;Two\nThree"));
    EXPECT_EQ((std::vector<std::string>{""}), Split(""));
    EXPECT_EQ((std::vector<std::string>{"a", "", "b"}), Split("a;;b"));
    EXPECT_EQ((std::vector<std::string>{"x", ""}), Split("x;"));
}

TEST(TextSplit, AtMost128ItemsTheLastOneEmpty)
{
    const std::string text(200, ';');
    const auto items = Split(text.c_str());
    ASSERT_EQ(128u, items.size());
    EXPECT_EQ("", items[127]);
    const std::string named = "a;b;" + std::string(300, ';') + "z";
    EXPECT_EQ(128u, Split(named.c_str()).size());
}

TEST(TextSplit, LongTextIsCutSoEveryItemEndsInsideTheBuffer)
{
    const std::string text(2000, 'x');
    auto items = Split(text.c_str());
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(1023u, items[0].size());

    // A separator in the last byte that is copied starts an empty item, still inside.
    std::string edge(1022, 'y');
    edge += ";tail";
    int count = 0;
    const char **ptrs = GuiTextSplit(edge.c_str(), &count);
    ASSERT_EQ(2, count);
    EXPECT_STREQ("", ptrs[1]);
    EXPECT_EQ(1022u, std::strlen(ptrs[0]));
    EXPECT_LT(ptrs[1], ptrs[0] + kTextSplitBufferSize);
}

TEST(TextLines, NewlinesStartLinesExceptAtTheEnd)
{
    EXPECT_EQ((std::vector<std::string>{"a"}), Lines("a\n"));
    EXPECT_EQ((std::vector<std::string>{"a", "", "b"}), Lines("a\n\nb"));
    EXPECT_EQ((std::vector<std::string>{""}), Lines(""));
    std::string many;
    for (int i = 0; i < 200; i++) many += "x\n";
    EXPECT_EQ(128u, Lines(many.c_str()).size());
}

TEST(TextLines, LinesPointIntoTheCallersText)
{
    const char *text = "ab\ncd";
    int count = 0;
    const char **lines = GetTextLines(text, &count);
    EXPECT_EQ(text, lines[0]);
    EXPECT_EQ(text + 3, lines[1]);
}

TEST(TextSplit, ItemsSurviveDrawingText)
{
    int count = 0;
    const char **items = GuiTextSplit("first;second\nthird", &count);
    DrawTextIn("line one\nline two\nline three", Rectangle{0, 0, 200, 100});
    EXPECT_STREQ("first", items[0]);
    EXPECT_STREQ("second", items[1]);
    EXPECT_STREQ("third", items[2]);
}

// ------------------------------------------------------------------ measuring

TEST(TextWidth, GlyphsAdvanceAndIconCodes)
{
    struct Case { const char *text; int width; };
    const Case cases[] = {
        {nullptr, 0},        {"", 0},          {"abc", 21},            {"W", 9},
        {"#05#Hello", 55},   {"##abc", 41},    {"#1234#x", 49},        {"#600#Save", 48},
        {"ab\nabcd", 28},    {"abcd\nab", 28}, {"#128#\nabcdefgh", 56}, {"abc\r\n", 28},
    };
    for (const Case &c : cases) EXPECT_EQ(c.width, GuiGetTextWidth(c.text)) << (c.text ? c.text : "(null)");
}

TEST(TextWidth, ScalesWithTextSizeAndSpacing)
{
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 20);
    EXPECT_EQ(3 * 13, GuiGetTextWidth("abc"));
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SPACING, 0);
    EXPECT_EQ(36, GuiGetTextWidth("abc"));
    EXPECT_EQ(16, GuiGetTextWidth("W"));
}

// A font from a style file carries whatever glyph metrics the file says:
// widths beyond the int range are pinned at 2^28 pixels, a NaN width counts 0.
TEST(TextWidth, GlyphsWiderThanAnIntOrNaNArePinned)
{
    Font font = MakeFont(60);
    font.glyphs['a' - 32].advanceX = 2000000000;
    font.recs['b' - 32].width = std::numeric_limits<float>::quiet_NaN();
    GuiSetFont(font);
    EXPECT_EQ(268435456, GuiGetTextWidth("aa"));
    EXPECT_EQ(268435456, GuiGetTextWidth("#001#aa"));
    EXPECT_EQ(0, GuiGetTextWidth("bc"));
    DrawTextIn("aa\nbc", Rectangle{0, 0, 100, 40}, GUI_TEXT_ALIGN_CENTER);
    EXPECT_EQ(0.0f, PosOf('.').x) << "too wide: the ellipsis at the left edge";
    EXPECT_FALSE(log().glyph('a'));
    EXPECT_EQ(50.0f, PosOf('b').x) << "measured 0: centred";
}

TEST(TextWidth, OnlyLinesStartingInTheFirst256BytesCount)
{
    std::string text;
    for (int i = 0; i < 9; i++) text += std::string(30, 'a') + "\n";  // lines start at 0, 31, ..., 248
    text += std::string(60, 'b');                                      // starts at 279: not measured
    EXPECT_EQ(210, GuiGetTextWidth(text.c_str()));
    const std::string longLine(400, 'c');
    EXPECT_EQ(256 * 7, GuiGetTextWidth(longLine.c_str()));

    // Where the first line ends decides whether a wider second line counts;
    // the search for it never goes on past the 256 bytes.
    const struct {
        int firstLine;
        int width;
    } cases[] = {{254, 256 * 9}, {255, 255 * 7}, {300, 256 * 7}, {5000, 256 * 7}};
    for (const auto &c : cases) {
        const std::string twoLines = std::string(static_cast<size_t>(c.firstLine), 'a') + "\n" + std::string(256, 'W');
        EXPECT_EQ(c.width, GuiGetTextWidth(twoLines.c_str())) << "first line of " << c.firstLine;
    }
}

// Glyph widths are kept per font: a font set again after its glyphs changed
// in place (or another font that landed at the same addresses) is measured
// and drawn with its new widths.
TEST(TextWidth, FollowsAFontSetAgainAtTheSameAddress)
{
    Font font = MakeFont(300);
    GuiSetFont(font);
    EXPECT_EQ(21, GuiGetTextWidth("abc"));
    for (int i = 0; i < font.glyphCount; i++) font.recs[i].width = 9;
    GuiSetFont(font);
    EXPECT_EQ(30, GuiGetTextWidth("abc"));
    DrawTextIn("ab", Rectangle{0, 0, 100, 20});
    EXPECT_EQ(10.0f, PosOf('b').x);
}

TEST(MeasureText, FirstLineWidthAndTextSizeHeight)
{
    EXPECT_EQ((Vector2{21, 10}), GuiMeasureText("abc\nlonger line"));
    EXPECT_EQ((Vector2{0, 10}), GuiMeasureText(""));
    EXPECT_EQ((Vector2{0, 0}), GuiMeasureText(nullptr));
    EXPECT_EQ(7.0f, GuiMeasureText("\xC3\xA9").x);  // one two-byte codepoint
}

TEST(MeasureText, WithoutFontEverythingMeasuresZero)
{
    setFontAvailable(false);
    EXPECT_EQ((Vector2{0, 0}), GuiMeasureText("abc"));
    EXPECT_EQ(0, GetLineWidth("#01#abc"));
    EXPECT_EQ(0.0f, GetNextSpaceWidth("abc"));
    DrawTextIn("abc", Rectangle{0, 0, 100, 20});
    EXPECT_TRUE(log().empty());
}

TEST(NextSpaceWidth, MeasuresUpToTheFirstSpace)
{
    EXPECT_EQ(14.0f, GetNextSpaceWidth("ab cd"));
    EXPECT_EQ(0.0f, GetNextSpaceWidth(" ab"));
    EXPECT_EQ(28.0f, GetNextSpaceWidth("abcd"));
    EXPECT_EQ(14.0f, GetNextSpaceWidth("ab\ncd ef"));
}

TEST(TextBounds, BorderAndPaddingInsetAndRightAlignmentShiftsLeft)
{
    const Rectangle b{10, 20, 100, 30};
    struct Case { int control; Rectangle want; };
    const Case cases[] = {
        {GUI_CTRL_BUTTON, {12, 22, 96, 26}},   // border 2, padding 0, centred
        {GUI_CTRL_TEXTBOX, {15, 25, 90, 20}},  // border 1, padding 4, left
        {GUI_CTRL_CHECKBOX, {7, 25, 90, 20}},  // border 1, padding 4, right: x = 10 + 1 - 4
        {GUI_CTRL_SCROLLBAR, {10, 20, 100, 30}},
    };
    for (const Case &c : cases) EXPECT_EQ(c.want, GetTextBounds(c.control, b)) << "slot " << c.control;
}

// ------------------------------------------------------------------ drawing

TEST(DrawText, AlignmentPlacesTheLine)
{
    const Rectangle b{10, 20, 100, 30};  // "abc" is 21 wide, 10 high
    struct Case { int h, v; Vector2 first; };
    const Case cases[] = {
        {GUI_TEXT_ALIGN_LEFT, GUI_TEXT_ALIGN_V_TOP, {10, 20}},
        {GUI_TEXT_ALIGN_CENTER, GUI_TEXT_ALIGN_V_MIDDLE, {50, 30}},
        {GUI_TEXT_ALIGN_RIGHT, GUI_TEXT_ALIGN_V_BOTTOM, {89, 40}},
        {7, 9, {10, 20}},  // unknown values: left, top without line offsets
    };
    for (const Case &c : cases) {
        SetVertical(c.v);
        DrawTextIn("abc", b, c.h);
        EXPECT_EQ("abc", log().text());
        EXPECT_EQ(c.first, PosOf('a')) << c.h << "/" << c.v;
        EXPECT_EQ((Vector2{c.first.x + 14, c.first.y}), PosOf('c'));
    }
}

TEST(DrawText, GlyphsAreDrawnWithFontSizeAndFadedColour)
{
    GuiSetAlpha(0.5f);
    DrawTextIn("ab", Rectangle{0, 0, 100, 20}, GUI_TEXT_ALIGN_LEFT, Color{9, 8, 7, 200});
    ASSERT_EQ(2u, log().glyphs().size());
    for (const auto &g : log().glyphs()) {
        EXPECT_EQ((Color{9, 8, 7, 100}), g.color);
        EXPECT_EQ(10.0f, g.size);
        EXPECT_EQ(kFontTexture, g.texture);
    }
}

TEST(DrawText, OddHeightMovesMiddleAndBottomTextOnePixelDown)
{
    const Rectangle b{10, 20, 100, 31};
    SetVertical(GUI_TEXT_ALIGN_V_MIDDLE);
    DrawTextIn("abc", b);
    EXPECT_EQ(31.0f, PosOf('a').y);  // 20 + 15.5 - 5 + 1 = 31.5
    SetVertical(GUI_TEXT_ALIGN_V_BOTTOM);
    DrawTextIn("abc", b);
    EXPECT_EQ(42.0f, PosOf('a').y);
    SetVertical(GUI_TEXT_ALIGN_V_TOP);
    DrawTextIn("abc", b);
    EXPECT_EQ(20.0f, PosOf('a').y);
}

TEST(DrawText, LinesStackWithLineSpacing)
{
    DrawTextIn("ab\ncd", Rectangle{0, 0, 100, 40});  // total height 2 * 10 + 12 = 32
    EXPECT_EQ((Vector2{0, 4}), PosOf('a'));
    EXPECT_EQ((Vector2{0, 26}), PosOf('c'));
}

TEST(DrawText, IconLineDrawsIconThenTextAfterIt)
{
    // Width 14 + 16 + 4 = 34, centred in 100 at x = 10 + 50 - 17.
    DrawTextIn("#128#ab", Rectangle{10, 20, 100, 30}, GUI_TEXT_ALIGN_CENTER, Color{1, 2, 3, 255});
    const auto squares = log().rects();
    ASSERT_EQ(12u, squares.size());
    EXPECT_EQ((Rectangle{43 + 5, 27 + 5, 1, 1}), squares[0].rect);  // icon at (43, 20 + 15 - 8)
    EXPECT_EQ((Color{1, 2, 3, 255}), squares[0].color);
    EXPECT_EQ("ab", log().text());
    EXPECT_EQ((Vector2{63, 30}), PosOf('a'));
}

TEST(DrawText, IconScaleGrowsIconAndOffset)
{
    GuiSetIconScale(2);
    DrawTextIn("#128#ab", Rectangle{10, 20, 100, 30}, GUI_TEXT_ALIGN_CENTER);
    const auto squares = log().rects();
    ASSERT_EQ(12u, squares.size());
    // Width 14 + 32 + 4 = 50: icon at (35, 20 + 15 - 16 = 19), text 36 further.
    EXPECT_EQ((Rectangle{35 + 10, 19 + 10, 2, 2}), squares[0].rect);
    EXPECT_EQ((Vector2{71, 30}), PosOf('a'));
}

TEST(DrawText, IconIsCentredOnTheWholeRectangle)
{
    SetVertical(GUI_TEXT_ALIGN_V_TOP);
    DrawTextIn("#128#ab", Rectangle{0, 0, 100, 41});
    const auto squares = log().rects();
    ASSERT_FALSE(squares.empty());
    EXPECT_EQ((Rectangle{5, 13 + 5, 1, 1}), squares[0].rect);  // 0 + 20.5 - 8 + 1 = 13.5
    EXPECT_EQ((Vector2{20, 0}), PosOf('a'));
}

TEST(DrawText, EmptyCodeIsIconZeroAndTextFollowsTheOffset)
{
    DrawTextIn("##abc", Rectangle{10, 0, 100, 20});
    EXPECT_TRUE(log().rects().empty());
    EXPECT_EQ("abc", log().text());
    EXPECT_EQ(30.0f, PosOf('a').x);
}

TEST(DrawText, IconLineWithoutTextHasNoGap)
{
    DrawTextIn("#128#", Rectangle{0, 0, 100, 20}, GUI_TEXT_ALIGN_RIGHT);
    ASSERT_EQ(12u, log().rects().size());
    EXPECT_EQ(84.0f + 5, log().rects()[0].rect.x);  // width 16, right-aligned at 100 - 16
}

TEST(DrawText, CodeAboveLastIconIsDrawnAsText)
{
    DrawTextIn("#600#Save", Rectangle{0, 0, 200, 20}, GUI_TEXT_ALIGN_RIGHT);
    EXPECT_TRUE(log().rects().empty());
    EXPECT_EQ("#600#Save", log().text());
    EXPECT_EQ(200.0f - 48, PosOf('#').x);  // measured as Save plus 20
}

TEST(DrawText, CarriageReturnEndsTheDrawnLine)
{
    DrawTextIn("abc\r\ndef", Rectangle{0, 0, 100, 60});
    EXPECT_EQ("abcdef", log().text());
}

TEST(DrawText, NullOrEmptyTextDrawsNothing)
{
    DrawTextIn(nullptr, Rectangle{0, 0, 100, 20});
    EXPECT_TRUE(log().empty());
    DrawTextIn("", Rectangle{0, 0, 100, 20});
    EXPECT_TRUE(log().empty());
}

TEST(DrawText, TooWideLineStartsLeftAndEndsInDots)
{
    // Glyphs fit while X <= 40 - 6 - 21: 'a' at 0, 'b' at 7; then dots 7 apart.
    DrawTextIn("abcdefghij", Rectangle{10, 0, 40, 20}, GUI_TEXT_ALIGN_CENTER);
    EXPECT_EQ("ab...", log().text());
    const auto glyphs = log().glyphs();
    ASSERT_EQ(5u, glyphs.size());
    EXPECT_EQ(10.0f, glyphs[0].pos.x);
    EXPECT_EQ(24.0f, glyphs[2].pos.x);
    EXPECT_EQ(31.0f, glyphs[3].pos.x);
    EXPECT_EQ(38.0f, glyphs[4].pos.x);
}

TEST(DrawText, TinyEllipsisDrawsOneDotAndEnds)
{
    // Text size 1 and no spacing: glyphs 0.6 wide, the ellipsis 1 pixel.
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 1);
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SPACING, 0);
    ASSERT_EQ(1, GuiGetTextWidth("..."));
    DrawTextIn("abcdefghijklmnop", Rectangle{0, 0, 3, 20});
    EXPECT_EQ("abc.", log().text());
}

TEST(DrawText, CharWrapStartsRowsAtAnyGlyph)
{
    SetWrap(GUI_TEXT_WRAP_CHAR);
    SetVertical(GUI_TEXT_ALIGN_V_TOP);
    DrawTextIn("abcdefgh", Rectangle{0, 0, 30, 100});
    EXPECT_EQ("abcdefgh", log().text());
    EXPECT_EQ((Vector2{21, 0}), PosOf('d'));
    EXPECT_EQ((Vector2{0, 22}), PosOf('e'));
}

TEST(DrawText, WordWrapStartsRowsBeforeWords)
{
    SetWrap(GUI_TEXT_WRAP_WORD);
    SetVertical(GUI_TEXT_ALIGN_V_TOP);
    DrawTextIn("ab cd ef", Rectangle{0, 0, 30, 100});
    EXPECT_EQ("abcdef", log().text());
    EXPECT_EQ((Vector2{7, 0}), PosOf('b'));
    EXPECT_EQ((Vector2{0, 22}), PosOf('c'));
    EXPECT_EQ((Vector2{7, 22}), PosOf('d'));
    EXPECT_EQ((Vector2{0, 44}), PosOf('e'));
}

TEST(DrawText, LongWordBreaksByCharacterAndLaterLinesFollow)
{
    SetWrap(GUI_TEXT_WRAP_WORD);
    SetVertical(GUI_TEXT_ALIGN_V_TOP);
    // The first line ends while its long word switched to character wrapping,
    // so "kl" of the second line is split too.
    DrawTextIn("abcdefghij\nxy kl", Rectangle{0, 0, 30, 200});
    EXPECT_EQ((Vector2{0, 22}), PosOf('e'));
    EXPECT_EQ((Vector2{0, 54}), PosOf('x'));
    EXPECT_EQ((Vector2{21, 54}), PosOf('k'));
    EXPECT_EQ((Vector2{0, 76}), PosOf('l'));
}

TEST(DrawText, WordWrapKeepsWordsTogetherOnLaterLines)
{
    SetWrap(GUI_TEXT_WRAP_WORD);
    SetVertical(GUI_TEXT_ALIGN_V_TOP);
    DrawTextIn("abc\nxy kl", Rectangle{0, 0, 30, 200});  // rows advance by text size only between lines
    EXPECT_EQ((Vector2{0, 10}), PosOf('x'));
    EXPECT_EQ((Vector2{0, 32}), PosOf('k'));
    EXPECT_EQ((Vector2{7, 32}), PosOf('l'));
}

TEST(DrawText, WrappedRowsBelowTheRectangleAreNotDrawn)
{
    SetVertical(GUI_TEXT_ALIGN_V_TOP);
    for (int mode : {GUI_TEXT_WRAP_CHAR, GUI_TEXT_WRAP_WORD}) {
        SetWrap(mode);
        DrawTextIn("abcdefghijkl", Rectangle{0, 0, 30, 32});  // rows at 0, 22, 44; the last row may start at 22
        EXPECT_EQ("abcdefgh", log().text()) << mode;
    }
}

TEST(DrawText, UnknownWrapModeDrawsOnlyIcons)
{
    SetWrap(9);
    DrawTextIn("#128#abc", Rectangle{0, 0, 100, 30});
    EXPECT_EQ(12u, log().rects().size());
    EXPECT_TRUE(log().glyphs().empty());
}

TEST(DrawText, DecodesMultiByteCodepoints)
{
    DrawTextIn("a\xC3\xA9z", Rectangle{0, 0, 100, 20});
    EXPECT_EQ("a\xC3\xA9z", log().text());
    EXPECT_EQ(14.0f, PosOf('z').x);
}

// A line that fits is drawn from the measure taken to place it; a wrapped
// line is measured again glyph by glyph. At a fractional scale (text size 13
// on the font's base size 10) both put every glyph of every line at the same
// x, and the second line is drawn from its own measure, not the first one's.
TEST(DrawText, FittingAndWrappedLinesPlaceGlyphsAlike)
{
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 13);
    const auto glyphX = [](int wrap) {
        SetWrap(wrap);
        DrawTextIn("WWide, ok\nok, WWide W", Rectangle{10, 10, 600, 200});
        std::vector<std::pair<int, float>> placed;
        for (const Draw &g : log().glyphs()) placed.emplace_back(g.codepoint, g.pos.x);
        return placed;
    };
    const auto fitting = glyphX(GUI_TEXT_WRAP_NONE);
    const auto wrapped = glyphX(GUI_TEXT_WRAP_WORD);
    ASSERT_EQ(17u, fitting.size());
    EXPECT_EQ(wrapped, fitting);
    EXPECT_FLOAT_EQ(10 + 2 * (8 * 1.3f + 1), fitting[2].second) << "after two 'W's";
    EXPECT_FLOAT_EQ(10 + 4 * (6 * 1.3f + 1), fitting[11].second) << "the 'W' after \"ok, \"";
}

// Rectangles a script can only compute by accident: whole-pixel placement
// must not overflow an int, so the text lands where the rectangle says (and
// the sanitizer build sees no out-of-range conversion).
TEST(DrawText, RectangleBeyondTheIntRangeStillPlacesTheText)
{
    SetVertical(GUI_TEXT_ALIGN_V_TOP);
    for (int wrap : {GUI_TEXT_WRAP_NONE, GUI_TEXT_WRAP_CHAR}) {
        SetWrap(wrap);
        DrawTextIn("ab", Rectangle{4e9f, -3e38f, 100, 3e38f});
        EXPECT_EQ((Vector2{4e9f, -3e38f}), PosOf('a')) << "wrap " << wrap;
    }
    SetWrap(GUI_TEXT_WRAP_NONE);
    DrawTextIn("#128#ab", Rectangle{-4e9f, 0, 100, 20});
    ASSERT_EQ(12u, log().rects().size());
    EXPECT_EQ(-268435456.0f + 5, log().rects()[0].rect.x) << "the icon is pinned at -2^28";
    EXPECT_EQ(-4e9f + 20, PosOf('a').x);
}

TEST(DrawText, RectangleOfInfinitiesOrNaNDrawsWithoutFault)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (Rectangle r : {Rectangle{inf, -inf, inf, inf}, Rectangle{nan, nan, nan, nan}, Rectangle{0, 0, -inf, nan}})
        for (int wrap : {GUI_TEXT_WRAP_NONE, GUI_TEXT_WRAP_CHAR, GUI_TEXT_WRAP_WORD})
            for (int alignment : {GUI_TEXT_ALIGN_LEFT, GUI_TEXT_ALIGN_CENTER, GUI_TEXT_ALIGN_RIGHT}) {
                SetWrap(wrap);
                DrawTextIn("#128#ab cd\nef", r, alignment);
            }
}

// ------------------------------------------------------------------ the text box's scroll

namespace {

// The first byte a text box being edited shows, by its definition: from the
// start on, one codepoint at a time and never past the cursor, until the
// text from there measures less than `width` more than the text from the
// cursor, each measure taken whole by GuiGetTextWidth.
int ScrollStartByDefinition(const char *text, int cursor, float width)
{
    const auto measure = [&](int at) { return static_cast<float>(GuiGetTextWidth(text + at)); };
    if (measure(0) - measure(cursor) < width) return 0;
    int offset = 0;
    do {
        int size = 0;
        GetCodepointNext(text + offset, &size);
        offset = std::min(offset + (size > 0 ? size : 1), cursor);
    } while (offset < cursor && measure(offset) - measure(cursor) >= width);
    return offset;
}

// Codepoint boundaries of `text` as the decoder steps through it.
std::vector<int> Steps(const std::string &text)
{
    std::vector<int> at{0};
    for (int i = 0; i < static_cast<int>(text.size());) {
        int size = 0;
        GetCodepointNext(text.c_str() + i, &size);
        i += size > 0 ? size : 1;
        at.push_back(i);
    }
    return at;
}

std::string Repeat(const std::string &s, size_t size)
{
    std::string out;
    while (out.size() < size) out += s;
    out.resize(size);
    return out;
}

}  // namespace

// The text box slides its line measure along the text instead of measuring
// 256 bytes at every step: wherever that is exact and wherever it is not
// (advances that are not whole pixels, icon codes, second lines, malformed
// UTF-8, glyphs of other widths), it finds the first byte the definition finds.
TEST(TextBoxScroll, SlidingMeasureFindsWhatMeasuringEveryStepFinds)
{
    const std::string words = Repeat("The quick brown fox jumps over a lazy dog. ", 700);
    const struct {
        const char *what;
        std::string text;
    } texts[] = {
        {"words", words},
        {"wide glyphs", Repeat("WWWW iW", 600)},
        {"icon codes", Repeat("ab #12# cd #1#x##", 700)},
        {"lines", Repeat("line one\nline two is longer\n\n", 700)},
        {"a newline at the end of a window", Repeat("a", 255) + "\n" + Repeat("b", 300) + "\n"},
        {"multi-byte and unknown codepoints", Repeat("caf\xc3\xa9 \xe2\x82\xac\xf0\x9f\x98\x80 ", 700)},
        {"malformed bytes", Repeat("a\xc3 b\x80\x80\x80\x80 c\xe0\x80 d\xc0\xbf\xff\t\r", 700)},
    };
    const struct {
        const char *what;
        int size, spacing;
        bool font = true;
    } metrics[] = {
        {"the default text", 10, 1},
        {"advances of fractional pixels", 13, 1},
        {"negative spacing", 10, -3},
        {"advances of 2 to 14 pixels", 20, 2},
        {"no font", 10, 1, false},
    };
    const float widths[] = {0, 1, 45, 300, 5000, -4, std::numeric_limits<float>::quiet_NaN()};
    for (const auto &mt : metrics) {
        ResetGui();
        setFontAvailable(mt.font);
        GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, mt.size);
        GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SPACING, mt.spacing);
        for (const auto &t : texts) {
            const std::vector<int> steps = Steps(t.text);
            for (size_t k = 0; k < steps.size(); k += 1 + steps.size() / 9) {
                const int cursor = k + 2 >= steps.size() ? steps.back() : steps[k];
                for (float width : widths)
                    ASSERT_EQ(ScrollStartByDefinition(t.text.c_str(), cursor, width),
                              GuiTextBoxScrollStart(t.text.c_str(), cursor, width))
                        << t.what << ", " << mt.what << ", cursor " << cursor << ", width " << width;
            }
        }
    }
}
