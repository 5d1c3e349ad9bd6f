// Value entry and dialogs: the integer and float value boxes (signs, limits,
// overflowing digit strings, parsing), the spinner's steps and limits, the
// window box, and the geometry and answers of the message and text input
// dialogs.
#include "textbox_support.h"

#include <climits>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr Rectangle kValue{100, 10, 80, 30};  // number area {101, 11, 78, 28}
// The centre of kValue: x is 100 + 80 / 2 = 140 and y is 10 + 30 / 2 = 25. The centred numbers and
// edit bars expected below are worked out from x = 140.
constexpr Vector2 kInside{140, 25};

// Runs an int value box for one frame; returns its result.
int ValueBox(const Frame &f, int &value, int minValue, int maxValue, bool edit, const char *label = nullptr,
             Rectangle bounds = kValue)
{
    // The lambda captures `value` by reference, so the box writes straight into the test's
    // variable and the next call carries on from there.
    return run(f, [&] { return GuiValueBox(bounds, label, &value, minValue, maxValue, edit); });
}

// Returned by value, so a test can chain more input onto it, as in
// Typing("1").keyPress(KEY_ENTER).
Frame Typing(const std::string &chars) { return Frame().type(chars); }

// The 1x1 rectangles inside `area`, shifted so that the top-left one is at the origin.
using Pixels = std::set<std::pair<int, int>>;

// Moves a shape to the origin so that a drawn icon can be compared with its table entry wherever
// it was drawn. Points (105, 20) and (107, 21) become (0, 0) and (2, 1). The set drops duplicates
// and makes drawing order irrelevant.
Pixels Normalise(const std::vector<std::pair<int, int>> &points)
{
    // The two minima are taken separately, so the origin is the corner of the bounding box and
    // need not be a point of the shape. With no points neither loop runs and the INT_MAX start
    // values are never subtracted.
    int minX = INT_MAX, minY = INT_MAX;
    for (auto [x, y] : points) minX = std::min(minX, x), minY = std::min(minY, y);
    Pixels out;
    for (auto [x, y] : points) out.insert({x - minX, y - minY});
    return out;
}

// Reads the log of the frame just run, so call it after run(). The size test keeps only 1x1
// rectangles, which leaves out the borders and fills of the button around the icon.
Pixels IconPixelsDrawnIn(Rectangle area)
{
    std::vector<std::pair<int, int>> points;
    for (const Draw &d : log().rectsIn(area))
        if (d.rect.width == 1 && d.rect.height == 1) points.push_back({int(d.rect.x), int(d.rect.y)});
    return Normalise(points);
}

// The set pixels of icon `id` in the active table.
Pixels IconShape(int id)
{
    // Each 32-bit word holds two rows of 16 pixels, lowest bit leftmost. Bit 20 of word 3 is
    // column 20 % 16 = 4 in row 2 * 3 + 20 / 16 = 7.
    std::vector<std::pair<int, int>> points;
    const unsigned int *icon = GuiGetIcons() + id * kIconWords;
    for (int i = 0; i < kIconWords; i++)
        for (int k = 0; k < 32; k++)
            if ((icon[i] >> k) & 1u) points.push_back({k % 16, 2 * i + k / 16});
    return Normalise(points);
}

}  // namespace

// ------------------------------------------------------------------ integer value box

TEST(ValueBox, IdleBoxClampsTheValueButShowsTheOldNumberForOneFrame)
{
    // The number is turned into text before the value is clamped, so the first frame draws 7 while
    // already storing 5. The clamp isn't reported either: the result stays 0.
    int value = 7;
    EXPECT_EQ(0, ValueBox(Frame(), value, 0, 5, false));
    EXPECT_EQ(5, value);
    EXPECT_EQ("7", log().text());
    ValueBox(Frame(), value, 0, 5, false);
    EXPECT_EQ("5", log().text());
}

TEST(ValueBox, PressInsideIdleBoxAsksToEdit)
{
    int value = 3;
    // Hovering changes only the border colour, read here at the box's corner pixel. The result 1
    // comes with the press and asks the caller to flip its edit flag, which is passed in anew on
    // each call.
    EXPECT_EQ(0, ValueBox(Frame().mouse(kInside.x, kInside.y), value, 0, 10, false));
    EXPECT_EQ(Hex(0x5bb2d9ff), log().fillAt(100, 10));
    EXPECT_EQ(1, ValueBox(Frame().mouse(kInside.x, kInside.y).press(), value, 0, 10, false));
    EXPECT_EQ(0, ValueBox(Frame().mouse(300, 300).press(), value, 0, 10, false));
}

TEST(ValueBox, EditingStoresValuesOutsideTheRangeUntilEditingEnds)
{
    // The three ways out of editing: Enter, keypad Enter, and a press at a point outside the box.
    const Frame ends[] = {Frame().keyPress(KEY_ENTER), Frame().keyPress(KEY_KP_ENTER), Frame().mouse(5, 5).press()};
    for (const Frame &end : ends) {
        int value = 0;
        // The 9 is above the maximum of 5 and is still stored, since a range check on each digit
        // would get in the way of typing longer numbers. The frame that ends editing returns 1 and
        // clamps 9 to 5.
        EXPECT_EQ(0, ValueBox(Typing("9"), value, 0, 5, true));
        EXPECT_EQ(9, value);
        EXPECT_EQ(1, ValueBox(end, value, 0, 5, true));
        EXPECT_EQ(5, value);
    }
}

TEST(ValueBox, PressInsideWhileEditingKeepsEditing)
{
    int value = 4;
    EXPECT_EQ(0, ValueBox(Frame().mouse(kInside.x, kInside.y).press(), value, 0, 5, true));
    EXPECT_EQ(Hex(0x97e8ffff), log().fillAt(kInside.x, kInside.y));  // pressed fill
}

TEST(ValueBox, MinusKeyAndBackspaceEditTheNumber)
{
    struct Case { int before; Frame frame; int after; };
    // Each case is one editing frame. Minus flips the sign, so it leaves 0 as it is. Backspace on
    // a single digit leaves no digits, which reads as 0, with or without a sign. For 45 with a
    // typed 7 and backspace, the text goes 45, 457, 45.
    const Case cases[] = {
        {0, Frame().keyPress(KEY_MINUS), 0},
        {12, Frame().keyPress(KEY_MINUS), -12},
        {-12, Frame().keyPress(KEY_MINUS), 12},
        {12, Frame().keyPress(KEY_MINUS).type("3"), -123},
        {5, Frame().keyPress(KEY_BACKSPACE), 0},
        {-5, Frame().keyPress(KEY_BACKSPACE), 0},
        {45, Frame().keyPress(KEY_BACKSPACE).type("7"), 45},  // the digit typed this frame goes first
        {4, Frame().type("x"), 4},                            // not a digit
        {4, Frame().type("-"), 4},                            // a sign only comes from the minus key
    };
    for (const Case &c : cases) {
        int value = c.before;
        // The full int range rules out a clamp as the reason for an expected value.
        ValueBox(c.frame, value, INT_MIN, INT_MAX, true);
        EXPECT_EQ(c.after, value) << c.before;
    }
}

TEST(ValueBox, DigitsBeyondTheIntStopAtItsLimits)
{
    struct Case { int before; Frame frame; int after; };
    // 214748364 followed by 8 would be 2147483648, one above INT_MAX, so it stops at 2147483647;
    // followed by 7 it is exactly INT_MAX, and by 6 one less. The negative side reaches one
    // further, so -214748364 followed by 8 is exactly INT_MIN.
    const Case cases[] = {
        {INT_MAX, Typing("5"), INT_MAX},
        {999999999, Typing("9"), INT_MAX},
        {INT_MIN, Typing("0"), INT_MIN},
        {-999999999, Typing("9"), INT_MIN},
        {INT_MIN, Frame().keyPress(KEY_MINUS), INT_MAX},  // 2147483648 does not fit
        {214748364, Typing("8"), INT_MAX},
        {214748364, Typing("7"), INT_MAX},
        {214748364, Typing("6"), 2147483646},
        {-214748364, Typing("8"), INT_MIN},
    };
    // At 400 pixels the box is far wider than eleven characters of 7 pixels, so the width limit on
    // typed digits plays no part in these cases.
    const Rectangle wide{10, 10, 400, 30};
    for (const Case &c : cases) {
        int value = c.before;
        ValueBox(c.frame, value, INT_MIN, INT_MAX, true, nullptr, wide);
        EXPECT_EQ(c.after, value) << c.before;
        // A second frame without input builds its text from the stored value, which shows that the
        // limit itself is displayed in full, sign included.
        ValueBox(Frame(), value, INT_MIN, INT_MAX, true, nullptr, wide);
        EXPECT_EQ(std::to_string(c.after), log().text()) << c.before;
    }
}

TEST(ValueBox, TextAsWideAsTheBoxTakesNoMoreDigits)
{
    int value = 123;  // 21 pixels
    // The text before the new digit is what gets measured, against the full width of the box. At
    // 21 pixels "123" is as wide as the box and the 4 is refused; at 22 it is narrower and the 4
    // goes in, although "1234" then takes 28 pixels.
    ValueBox(Typing("4"), value, 0, 100000, true, nullptr, Rectangle{10, 10, 21, 30});
    EXPECT_EQ(123, value);
    ValueBox(Typing("4"), value, 0, 100000, true, nullptr, Rectangle{10, 10, 22, 30});
    EXPECT_EQ(1234, value);
}

TEST(ValueBox, EditBarFollowsTheCentredNumber)
{
    int value = 12;  // 14 pixels wide, centred at 140
    ValueBox(Frame(), value, 0, 100, true);
    // The search area starts at x 141, so the box's own border and fill, which begin further left,
    // are not found and only the bar remains. Its x is 140 + 14 / 2 + 1 = 148; it keeps 2 pixels
    // from the top and bottom of the 28 high number area, hence y 13 and height 24.
    const auto bars = log().rectsIn(Rectangle{141, 11, 20, 28});
    ASSERT_EQ(1u, bars.size());
    EXPECT_EQ((Rectangle{148, 13, 2, 24}), bars[0].rect);
    EXPECT_EQ(Hex(0x0492c7ff), bars[0].color);
    EXPECT_EQ('1', log().glyphs()[0].codepoint);
    EXPECT_EQ(133, log().glyphs()[0].pos.x);
}

TEST(ValueBox, LabelSitsBesideTheBoxBySlotAlignment)
{
    int value = 1;
    // The slot's alignment names the side the label stands on, and the text is aligned towards the
    // box. On the left it ends at the box's edge: 100 - 35 = 65. On the right it starts after the
    // box and the padding: 100 + 80 + 3 = 183.
    ValueBox(Frame(), value, 0, 9, false, "Count");  // 35 pixels, box 37
    EXPECT_EQ((Vector2{65, 20}), log().glyph('C')->pos);  // left of the box, right-aligned
    GuiSetStyle(GUI_CTRL_VALUEBOX, GUI_PROP_TEXT_PADDING, 3);
    GuiSetStyle(GUI_CTRL_VALUEBOX, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_RIGHT);
    ValueBox(Frame(), value, 0, 9, false, "Count");
    EXPECT_EQ((Vector2{183, 20}), log().glyph('C')->pos);  // right of the box, left-aligned
    ValueBox(Frame().mouse(kInside.x, kInside.y), value, 0, 9, false, "Count");
    EXPECT_EQ(Hex(0x6c9bbcff), log().glyph('C')->color);  // the label follows the box's state
}

TEST(ValueBox, LockedBoxNeitherClampsNorEdits)
{
    GuiLock();
    int value = 7;
    // With the GUI locked, 7 stays above the maximum of 5, a press doesn't ask to edit, and in
    // edit mode even Enter neither ends editing nor clamps.
    EXPECT_EQ(0, ValueBox(Frame().mouse(kInside.x, kInside.y).press(), value, 0, 5, false));
    EXPECT_EQ(7, value);
    EXPECT_EQ(0, ValueBox(Typing("1").keyPress(KEY_ENTER), value, 0, 5, true));
    EXPECT_EQ(7, value);
}

TEST(ValueBox, NullValueIsShownAsZeroAndNeverWritten)
{
    const Frame press = Frame().mouse(kInside.x, kInside.y).press();
    // The range 5 to 9 is not applied to the missing value: the box shows 0, not 5, and still
    // answers the press.
    EXPECT_EQ(1, run(press, [] { return GuiValueBox(kValue, nullptr, nullptr, 5, 9, false); }));
    EXPECT_EQ("0", log().text());
    const Frame typeAndEnter = Typing("4").keyPress(KEY_ENTER);
    // The typed digit is appended to the text "0" and that text is drawn in the same frame, hence
    // "04". With an int behind it, the next frame would show the number without the leading zero.
    EXPECT_EQ(1, run(typeAndEnter, [] { return GuiValueBox(kValue, nullptr, nullptr, 0, 9, true); }));
    EXPECT_EQ("04", log().text());
}

// ------------------------------------------------------------------ float value box

namespace {

// GuiValueBoxFloat takes no buffer size, so a caller has to provide the 33 bytes it may use: 32
// characters and the terminator. That is why the tests below give their Buffer a capacity of 33.
int FloatBox(const Frame &f, Buffer &text, float &value, bool edit, Rectangle bounds = kValue)
{
    return run(f, [&] { return GuiValueBoxFloat(bounds, nullptr, text.data(), &value, edit); });
}

}  // namespace

TEST(ValueBoxFloat, SignsAndPointsAreAcceptedWhereTheyBelong)
{
    struct Case { const char *before; Frame frame; const char *after; };
    // The minus key toggles a leading sign, while a typed '+' or '-' goes in only when the text is
    // empty. In the first case both arrive in one frame and just one sign results, because the key
    // has already made the text "-0".
    const Case cases[] = {
        {"", Frame().keyPress(KEY_MINUS).type("-"), "-0"},
        {"1.5", Frame().keyPress(KEY_MINUS), "-1.5"},
        {"-1.5", Frame().keyPress(KEY_MINUS), "1.5"},
        {"", Typing("+"), "+"},
        {"", Typing("-"), "-"},  // as from the keypad, without the minus key
        {"1", Typing("+"), "1"},
        {"1", Typing("-"), "1"},
        {"1.", Typing("."), "1.."},
        {"2", Typing("e"), "2"},
        {"2.5", Frame().keyPress(KEY_BACKSPACE), "2."},
    };
    for (const Case &c : cases) {
        Buffer text(c.before, 33);
        float value = 99;
        FloatBox(c.frame, text, value, true);
        EXPECT_EQ(c.after, text.str()) << c.before;
    }
}

TEST(ValueBoxFloat, ValueIsParsedWheneverTheTextChanges)
{
    struct Case { const char *before; const char *typed; float value; };
    // "1.5.2" reads as 1.5 because parsing stops at the second point, and a lone "." reads as 0.
    // The start value 99 tells a parsed 0 from a value that was never written.
    const Case cases[] = {
        {"1.5", "2", 1.52f}, {"-0.2", "5", -0.25f}, {"1.5.", "2", 1.5f}, {"+", "3", 3.0f}, {"", ".", 0.0f},
        {"12", "3", 123.0f},
    };
    for (const Case &c : cases) {
        Buffer text(c.before, 33);
        float value = 99;
        FloatBox(Typing(c.typed), text, value, true);
        EXPECT_FLOAT_EQ(c.value, value) << c.before << c.typed;
    }
    Buffer text("7.25", 33);
    float value = 99;
    FloatBox(Frame(), text, value, true);
    EXPECT_EQ(99, value);  // nothing changed, nothing parsed
}

TEST(ValueBoxFloat, EndingEditingLeavesTheValueAlone)
{
    // Text and value disagree on purpose. Neither ending nor starting to edit parses the text, so
    // 42 survives next to "3.5".
    Buffer text("3.5", 33);
    float value = 42;
    EXPECT_EQ(1, FloatBox(Frame().keyPress(KEY_ENTER), text, value, true));
    EXPECT_EQ(42, value);
    EXPECT_EQ(1, FloatBox(Frame().mouse(kInside.x, kInside.y).press(), text, value, false));
    EXPECT_EQ("3.5", text.str());
}

TEST(ValueBoxFloat, TextNeverGrowsPastThirtyTwoCharacters)
{
    // 32 digits take 224 pixels, so in a box 600 wide the length limit stops the typing, not the
    // width.
    const Rectangle wide{10, 10, 600, 30};
    Buffer text("", 33);
    float value = 0;
    for (int i = 0; i < 40; i++) FloatBox(Typing("7"), text, value, true, wide);
    EXPECT_EQ(std::string(32, '7'), text.str());
    EXPECT_TRUE(text.intact());

    // The minus key adds a sign only up to 30 characters.
    Buffer thirtyOne(std::string(31, '1'), 33);
    FloatBox(Frame().keyPress(KEY_MINUS), thirtyOne, value, true, wide);
    EXPECT_EQ(std::string(31, '1'), thirtyOne.str());
    Buffer thirty(std::string(30, '1'), 33);
    FloatBox(Frame().keyPress(KEY_MINUS), thirty, value, true, wide);
    EXPECT_EQ("-" + std::string(30, '1'), thirty.str());
    EXPECT_TRUE(thirty.intact());
}

TEST(ValueBoxFloat, RandomKeysNeverOverrunTheThirtyThreeBytes)
{
    const Rectangle wide{10, 10, 600, 30};
    const char typed[] = "0123456789.+-x";
    // The fixed seed and plain remainders give the same key sequence on each run, so a failing
    // frame number can be reproduced.
    std::mt19937 rng(5);
    Buffer text("", 33);
    float value = 0;
    for (int frame = 0; frame < 3000; frame++) {
        Frame f;
        // sizeof counts the string's terminator; the - 1 keeps it from being picked as a typed
        // character.
        f.chars.push_back(typed[rng() % (sizeof typed - 1)]);
        if (rng() % 4 == 0) f.keyPress(KEY_MINUS);
        if (rng() % 9 == 0) f.keyPress(KEY_BACKSPACE);
        FloatBox(f, text, value, true, wide);
        ASSERT_TRUE(text.intact()) << frame;
        // strnlen looks at no more than 33 bytes and returns 33 when it finds no terminator, so a
        // result of at most 32 proves that the text ends inside the buffer.
        ASSERT_LE(strnlen(text.data(), 33), 32u) << frame;
    }
}

TEST(ValueBoxFloat, TextLongerThanTheBoxHoldsIsCutToItWhenEdited)
{
    Buffer text(std::string(40, '5'), 33);
    float value = 0;
    // The text is first cut to the 32 characters that fit and backspace then takes one more, which
    // leaves 31.
    FloatBox(Frame().keyPress(KEY_BACKSPACE), text, value, true, Rectangle{10, 10, 600, 30});
    EXPECT_EQ(std::string(31, '5'), text.str());
    EXPECT_EQ(std::string(7, '5'), std::string(text.data() + 33, 7));  // bytes past the 33 untouched
}

TEST(ValueBoxFloat, EditBarAndNullText)
{
    Buffer text("1.5", 33);  // 21 pixels
    float value = 0;
    FloatBox(Frame(), text, value, true);
    // The float box's bar is measured from the full bounds: x is 140 + 10 + 1 = 151, half of 21
    // being 10 in whole pixels, and y 10 + 2 = 12 with height 30 - 4 = 26.
    const auto bars = log().rectsIn(Rectangle{141, 10, 20, 30});
    ASSERT_EQ(1u, bars.size());
    EXPECT_EQ((Rectangle{151, 12, 4, 26}), bars[0].rect);

    // Without a buffer the typed 5 has nowhere to go and is dropped, yet Enter still ends editing.
    // The empty text has width 0, which puts the bar at 140 + 0 + 1 = 141.
    EXPECT_EQ(1, run(Frame().keyPress(KEY_ENTER).type("5"),
                     [&] { return GuiValueBoxFloat(kValue, nullptr, nullptr, &value, true); }));
    EXPECT_EQ("", log().text());
    EXPECT_EQ(1u, log().rectsIn(Rectangle{141, 12, 4, 26}).size());  // bar at the middle
}

// ------------------------------------------------------------------ spinner

namespace {

constexpr Rectangle kSpinner{100, 10, 120, 30};  // buttons {100, 10, 24, 30} and {196, 10, 24, 30}
// The centres of the two 24 pixel wide buttons: 100 + 12 and 196 + 12.
constexpr Vector2 kLeftButton{112, 25}, kRightButton{208, 25};

int Spinner(const Frame &f, int &value, int minValue, int maxValue, bool edit, const char *label = nullptr)
{
    return run(f, [&] { return GuiSpinner(kSpinner, label, &value, minValue, maxValue, edit); });
}

// Buttons act on the release, so one frame with the pointer in place and the button let go counts
// as a click; no frame with a press has to come first.
Frame ClickAt(Vector2 p) { return Frame().mouse(p.x, p.y).release(); }

}  // namespace

TEST(Spinner, ButtonsStepByOneWithinTheRange)
{
    int value = 10;
    Spinner(ClickAt(kRightButton), value, 0, 10, false);
    EXPECT_EQ(10, value);
    Spinner(ClickAt(kLeftButton), value, 0, 10, false);
    EXPECT_EQ(9, value);
    value = 0;
    Spinner(ClickAt(kLeftButton), value, 0, 10, false);
    EXPECT_EQ(0, value);
    value = 40;  // out of range: clamped on every idle call
    Spinner(Frame(), value, 0, 10, false);
    EXPECT_EQ(10, value);
}

TEST(Spinner, InEditModeButtonsStepUnclamped)
{
    int value = 10;
    // The click still steps the value while editing, but the clamp to the range waits until
    // editing ends, so 11 stays above the maximum of 10.
    Spinner(ClickAt(kRightButton), value, 0, 10, true);
    EXPECT_EQ(11, value);
}

TEST(Spinner, StepsNeverPassTheIntsLimits)
{
    // Edit mode skips the range clamp, so the step itself has to stop at the limit. INT_MAX + 1
    // would be signed overflow, which is undefined in C++.
    int value = INT_MAX;
    Spinner(ClickAt(kRightButton), value, INT_MIN, INT_MAX, true);
    EXPECT_EQ(INT_MAX, value);
    value = INT_MIN;
    Spinner(ClickAt(kLeftButton), value, INT_MIN, INT_MAX, true);
    EXPECT_EQ(INT_MIN, value);
}

TEST(Spinner, ResultIsTheInnerValueBoxs)
{
    int value = 3;
    // The result only says that editing should start or end. The press on an arrow button returns
    // 0, so a caller who wants to notice steps has to compare the value.
    EXPECT_EQ(1, Spinner(Frame().mouse(160, 25).press(), value, 0, 10, false));
    EXPECT_EQ(0, Spinner(Frame().mouse(kLeftButton.x, kLeftButton.y).press(), value, 0, 10, false));
    EXPECT_EQ(1, Spinner(Frame().keyPress(KEY_ENTER), value, 0, 10, true));
}

TEST(Spinner, ArrowButtonsAndLabelAreDrawn)
{
    int value = 3;
    Spinner(Frame().mouse(160, 25).down(), value, 0, 10, false, "Level");
    EXPECT_EQ(IconShape(GUI_ICON_ARROW_LEFT_FILL), IconPixelsDrawnIn(Rectangle{100, 10, 24, 30}));
    EXPECT_EQ(IconShape(GUI_ICON_ARROW_RIGHT_FILL), IconPixelsDrawnIn(Rectangle{196, 10, 24, 30}));
    EXPECT_EQ(Hex(0x368bafff), log().glyph('L')->color);  // pressed over the spinner
    EXPECT_LT(log().glyph('L')->pos.x, 100);
}

// ------------------------------------------------------------------ window box

TEST(WindowBox, ShortWindowIsDrawnFortyEightHighAndItsCloseButtonClicks)
{
    // The height of 20 is raised to 48, so the window covers y 50 to 97: there is body colour at
    // 96 and nothing at 99.
    const Rectangle b{50, 50, 200, 20};
    EXPECT_EQ(0, run(Frame(), [&] { return GuiWindowBox(b, "Title"); }));
    EXPECT_EQ(Hex(0xf5f5f5ff), log().fillAt(60, 96));  // body reaches y + 47
    EXPECT_EQ(std::nullopt, log().fillAt(60, 99));
    EXPECT_EQ(Hex(0x838383ff), log().fillAt(228, 53));  // close button border, 1 wide
    EXPECT_EQ(Hex(0xc9c9c9ff), log().fillAt(229, 54));
    EXPECT_EQ(IconShape(GUI_ICON_CROSS_SMALL), IconPixelsDrawnIn(Rectangle{228, 53, 18, 18}));

    // (237, 62) is the centre of the close button {228, 53, 18, 18}; (100, 62) is at the same
    // height on the title bar, where a release does nothing.
    EXPECT_EQ(1, run(Frame().mouse(237, 62).release(), [&] { return GuiWindowBox(b, "Title"); }));
    EXPECT_EQ(0, run(Frame().mouse(100, 62).release(), [&] { return GuiWindowBox(b, "Title"); }));
}

TEST(WindowBox, BorrowedStylesAreGivenBack)
{
    // Both alignments are set to something other than what the window draws with, so a style that
    // was not restored would show up afterwards.
    GuiSetStyle(GUI_CTRL_STATUSBAR, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_RIGHT);
    GuiSetStyle(GUI_CTRL_BUTTON, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_LEFT);
    run(Frame(), [&] { return GuiWindowBox(Rectangle{50, 50, 200, 100}, "Title"); });
    EXPECT_EQ(59, log().glyph('T')->pos.x);  // left-aligned title: x + border 1 + padding 8
    EXPECT_EQ(GUI_TEXT_ALIGN_RIGHT, GuiGetStyle(GUI_CTRL_STATUSBAR, GUI_PROP_TEXT_ALIGNMENT));
    EXPECT_EQ(GUI_TEXT_ALIGN_LEFT, GuiGetStyle(GUI_CTRL_BUTTON, GUI_PROP_TEXT_ALIGNMENT));
    // The close button is drawn with a border 1 wide, so the 2 read here shows that the button's
    // border width was put back too.
    EXPECT_EQ(2, GuiGetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH));
}

// ------------------------------------------------------------------ message box

namespace {

// The buttons are 24 high and end 12 above the dialog's bottom edge: 50 + 150 - 12 - 24 = 164.
constexpr Rectangle kDialog{50, 50, 300, 150};  // buttons at y 164

int MessageBox(const Frame &f, int &pressed, const char *buttons = "Ok;Cancel")
{
    return run(f, [&] { return GuiMessageBox(kDialog, "Question", "Sure?", buttons, &pressed); });
}

}  // namespace

TEST(MessageBox, ButtonsShareTheWidthAndReportTheirNumber)
{
    int pressed = -1;
    // Without an answer the result is 0 and `pressed` is not written, so the -1 stays.
    EXPECT_EQ(0, MessageBox(Frame(), pressed));
    EXPECT_EQ(-1, pressed);
    // Two buttons leave three gaps of 12: (300 - 36) / 2 = 132 each. Ok starts at 50 + 12 = 62 and
    // Cancel at 62 + 132 + 12 = 206. (193, 187) is the last pixel of Ok.
    EXPECT_EQ(Hex(0x838383ff), log().fillAt(62, 164));   // Ok: {62, 164, 132, 24}
    EXPECT_EQ(Hex(0x838383ff), log().fillAt(193, 187));
    EXPECT_EQ(Hex(0x838383ff), log().fillAt(206, 164));  // Cancel: {206, 164, 132, 24}
    EXPECT_NE(Hex(0x838383ff), log().fillAt(200, 170));   // the gap between them

    // The result 1 says that there was an answer, `pressed` says which: buttons count from 1 in
    // the order of the text, and 0 is the window's close button.
    EXPECT_EQ(1, MessageBox(Frame().mouse(250, 175).release(), pressed));
    EXPECT_EQ(2, pressed);
    EXPECT_EQ(1, MessageBox(Frame().mouse(100, 175).release(), pressed));
    EXPECT_EQ(1, pressed);
    EXPECT_EQ(1, MessageBox(Frame().mouse(337, 62).release(), pressed));  // close button
    EXPECT_EQ(0, pressed);
}

TEST(MessageBox, EmptyButtonsTextGivesOneButton)
{
    int pressed = -1;
    // A single button takes the whole width between the margins, 300 - 24 = 276, so x 330 still
    // hits it.
    EXPECT_EQ(1, MessageBox(Frame().mouse(330, 175).release(), pressed, ""));
    EXPECT_EQ(1, pressed);
    EXPECT_EQ(Hex(0x5bb2d9ff), log().fillAt(62, 164));  // one button {62, 164, 276, 24}, focused
    EXPECT_EQ(Hex(0x5bb2d9ff), log().fillAt(337, 187));
}

TEST(MessageBox, MessageAndCaptionsAreCentred)
{
    GuiSetStyle(GUI_CTRL_BUTTON, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_LEFT);
    int pressed = 0;
    // The message's centre is (62 + 138, 86 + 33) = (200, 119). Half of 35 is 17 in whole pixels
    // and half the text size is 5, which puts the S at (183, 114).
    MessageBox(Frame(), pressed);
    // Message area {62, 86, 276, 66}: "Sure?" is 35 wide.
    EXPECT_EQ((Vector2{183, 114}), log().glyph('S')->pos);
    EXPECT_EQ(121, log().glyph('O')->pos.x);  // "Ok" (14) centred in the button's text area {64, 166, 128, 20}
    EXPECT_EQ(GUI_TEXT_ALIGN_LEFT, GuiGetStyle(GUI_CTRL_BUTTON, GUI_PROP_TEXT_ALIGNMENT));
    EXPECT_EQ(GUI_TEXT_ALIGN_LEFT, GuiGetStyle(GUI_CTRL_LABEL, GUI_PROP_TEXT_ALIGNMENT));
}

// ------------------------------------------------------------------ text input box

namespace {

int InputBox(const Frame &f, Rectangle bounds, const char *message, Buffer &text, int &pressed, bool *secret = nullptr)
{
    return run(f, [&] {
        return GuiTextInputBox(bounds, "Name", message, text.data(), text.capacity, "Ok;Cancel", &pressed, secret);
    });
}

// The text drawn in the dialog's field (at y 86 in a dialog at y 50 without message).
std::string FieldText()
{
    // Glyphs are picked by height alone and joined in drawing order, so this works only for a
    // dialog at y 50 without a message, where the field covers y 86 to 111. Codepoints from 128 up
    // are left out because they don't fit one char.
    std::string out;
    for (const Draw &d : log().glyphs())
        if (d.pos.y > 86 && d.pos.y < 112 && d.codepoint < 128) out += static_cast<char>(d.codepoint);
    return out;
}

// The text box of the dialog: the rectangle whose top-left pixel gets the text box border.
bool FieldAt(float x, float y, Color border = Hex(0x838383ff))
{
    // The field is 26 high, so its left border has to show at the top pixel and again 25 below it.
    return log().fillAt(x, y) == border && log().fillAt(x, y + 25) == border;
}

}  // namespace

TEST(TextInputBox, FieldSitsBelowTheTitleOrUnderTheMessage)
{
    Buffer text("xyz", 16);
    int pressed = 0;
    InputBox(Frame(), Rectangle{50, 50, 300, 140}, nullptr, text, pressed);
    EXPECT_TRUE(FieldAt(62, 86));  // y + 36
    EXPECT_EQ(67, log().glyph('x')->pos.x);

    InputBox(Frame(), Rectangle{50, 50, 300, 140}, "Who?", text, pressed);
    EXPECT_TRUE(FieldAt(62, 110));  // y + 11 + 33 + 16
    // Message {184, 85, 32, 10} ("Who?" is 30 wide): 67 / 4 = 16 below the
    // title bar, half a text size up; the label's border keeps the text 1 inside.
    EXPECT_EQ((Vector2{185, 85}), log().glyph('W')->pos);
}

TEST(TextInputBox, ClickingTheFieldEditsTheCallersTextWithinItsSize)
{
    const Rectangle b{50, 50, 300, 140};
    // Capacity 5 means four characters and the terminator: c and d fit, e and f are refused.
    Buffer text("ab", 5);
    int pressed = -1;
    EXPECT_EQ(0, InputBox(Frame().mouse(100, 95).press(), b, nullptr, text, pressed));
    // The dialog takes no edit flag from its caller; the mode is kept in the shared `gui` state
    // from frame to frame.
    EXPECT_TRUE(gui.textInputEditMode);
    for (const char *c : {"c", "d", "e", "f"}) InputBox(Typing(c), b, nullptr, text, pressed);
    EXPECT_EQ("abcd", text.str());
    EXPECT_TRUE(text.intact());
    // Enter only ends the editing of the field. It does not answer the dialog, so the result is 0
    // and `pressed` keeps its -1.
    EXPECT_EQ(0, InputBox(Frame().keyPress(KEY_ENTER), b, nullptr, text, pressed));
    EXPECT_FALSE(gui.textInputEditMode);
    EXPECT_EQ(-1, pressed);
}

TEST(TextInputBox, AnyAnswerEndsEditing)
{
    const Rectangle b{50, 50, 300, 140};
    Buffer text("ab", 16);
    int pressed = -1;
    // Sets the shared edit mode directly instead of clicking the field first. An answer has to
    // clear it, or the next dialog to open would start out editing.
    gui.textInputEditMode = true;
    EXPECT_EQ(1, InputBox(Frame().mouse(250, 165).release(), b, nullptr, text, pressed));
    EXPECT_EQ(2, pressed);
    EXPECT_FALSE(gui.textInputEditMode);
    gui.textInputEditMode = true;
    EXPECT_EQ(1, InputBox(Frame().mouse(337, 62).release(), b, nullptr, text, pressed));
    EXPECT_EQ(0, pressed);
    EXPECT_FALSE(gui.textInputEditMode);
}

TEST(TextInputBox, SecretTextIsMaskedUnlessShownOrEdited)
{
    const Rectangle b{50, 50, 300, 140};
    Buffer text("pw", 16);
    Buffer empty("", 16);
    bool show = false;
    int pressed = 0;
    // The mask has sixteen characters for an empty text as well as for "pw", so the length of the
    // text doesn't show.
    InputBox(Frame(), b, nullptr, empty, pressed, &show);
    EXPECT_EQ("****************", FieldText());
    InputBox(Frame(), b, nullptr, text, pressed, &show);
    EXPECT_EQ("****************", FieldText());
    // The 26 pixel wide toggle ends at the right margin, x 338, and a gap of 4 separates it from
    // the field: 276 - 26 - 4 = 246 pixels remain, x 62 to 307.
    EXPECT_EQ(IconShape(GUI_ICON_EYE_CLOSED), IconPixelsDrawnIn(Rectangle{312, 86, 26, 26}));
    EXPECT_TRUE(FieldAt(62, 86));
    EXPECT_EQ(Hex(0x838383ff), log().fillAt(307, 100));  // field 246 wide: right border at 307

    // A click on the field starts editing; the real text is shown and edited.
    InputBox(Frame().mouse(100, 95).press(), b, nullptr, text, pressed, &show);
    EXPECT_TRUE(gui.textInputEditMode);
    InputBox(Typing("!"), b, nullptr, text, pressed, &show);
    EXPECT_EQ("pw!", text.str());
    EXPECT_EQ("pw!", FieldText());
    InputBox(Frame().keyPress(KEY_ENTER), b, nullptr, text, pressed, &show);
    // Another frame without input, so that the log read next comes from a dialog that was no
    // longer editing when the frame began.
    InputBox(Frame(), b, nullptr, text, pressed, &show);
    EXPECT_EQ("****************", FieldText());

    // The eye toggles the caller's bool.
    InputBox(Frame().mouse(320, 95).release(), b, nullptr, text, pressed, &show);
    EXPECT_TRUE(show);
    InputBox(Frame(), b, nullptr, text, pressed, &show);
    EXPECT_EQ("pw!", FieldText());
    EXPECT_EQ(IconShape(GUI_ICON_EYE_OPEN), IconPixelsDrawnIn(Rectangle{312, 86, 26, 26}));
}

TEST(TextInputBox, TextBoxAlignmentIsBorrowed)
{
    GuiSetStyle(GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_RIGHT);
    Buffer text("xyz", 16);
    int pressed = 0;
    InputBox(Frame(), Rectangle{50, 50, 300, 140}, nullptr, text, pressed);
    // The same x as in the test with default styles: the dialog draws its field left-aligned and
    // then gives the caller's setting back.
    EXPECT_EQ(67, log().glyph('x')->pos.x);
    EXPECT_EQ(GUI_TEXT_ALIGN_RIGHT, GuiGetStyle(GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_ALIGNMENT));
}

// A range given the wrong way round (minimum above maximum) is answered as
// each control always answered it: the value box keeps a value above the
// maximum at the maximum and takes the minimum for any other; the scroll bar
// takes the minimum for every value.
TEST(ReversedRange, EachControlKeepsItsAnswer)
{
    // `v` is the lambda's own copy; the box clamps it through the pointer and the lambda returns
    // it. This gives the value box the same shape as the scroll bar, which returns its value.
    const std::function<int(int)> valueBox = [](int v) {
        GuiValueBox({10, 10, 80, 24}, nullptr, &v, 10, 0, false);
        return v;
    };
    const std::function<int(int)> scrollBar = [](int v) { return GuiScrollBar({10, 10, 16, 100}, v, 10, 0); };
    const struct {
        const char *what;
        const std::function<int(int)> &control;  // the value after one frame
        int value, expected;
    } cases[] = {
        {"value box, above both", valueBox, 20, 0},
        {"value box, above the maximum and below the minimum", valueBox, 5, 0},
        {"value box, below both", valueBox, -5, 10},
        {"scroll bar, above both", scrollBar, 20, 10},
        {"scroll bar, above the maximum and below the minimum", scrollBar, 5, 10},
    };
    for (const auto &c : cases) {
        int after = 0;
        // The control's new value leaves the frame through the captured `after`, since the lambda
        // given to run() returns nothing.
        run(Frame(), [&] { after = c.control(c.value); });
        EXPECT_EQ(c.expected, after) << c.what;
    }
}
