// Buttons and toggles: the push button, label button, toggle, toggle group,
// toggle slider and check box: their geometry, colours by state and value,
// results and the caller's values.
#include "harness.h"

#include <functional>
#include <string>

namespace {

// Runs a control for one frame at a time and checks three things: the result that run() returns,
// the caller's value, and the drawing that log() holds for the latest run only. A result of 0
// means nothing happened, 1 a click that left no changed value, and 2 a changed value. Values live
// in the test and carry over from one run to the next, so the order of the runs matters. The
// expected text positions rest on a font where a character takes 7 pixels and a line is 10 high.
const Color kBorderNormal = Hex(0x838383ff), kBaseNormal = Hex(0xc9c9c9ff), kTextNormal = Hex(0x686868ff);
const Color kBorderFocused = Hex(0x5bb2d9ff), kBaseFocused = Hex(0xc9effeff);
const Color kBorderPressed = Hex(0x0492c7ff), kBasePressed = Hex(0x97e8ffff), kTextPressed = Hex(0x368bafff);
const Color kTextDisabled = Hex(0xaeb7b8ff);

// The controls act on the release, so this single frame is a whole click; no earlier frame with
// the button down is needed.
Frame ClickAt(float x, float y) { return Frame().mouse(x, y).release(); }

}  // namespace

// ------------------------------------------------------------------ push button

TEST(Button, BorderTwoPixelsAndCentredText)
{
    // The fill comes first, then the top, left, right and bottom edges. The sides are 30 - 2 - 2 =
    // 26 high because they fit between the top and bottom edges.
    run(Frame(), [] { return GuiButton(Rectangle{10, 10, 100, 30}, "OK"); });
    const auto rects = log().rects();
    ASSERT_EQ(5u, rects.size());
    EXPECT_EQ((Rectangle{10, 10, 100, 30}), rects[0].rect);
    EXPECT_EQ(kBaseNormal, rects[0].color);
    EXPECT_EQ((Rectangle{10, 10, 100, 2}), rects[1].rect);
    EXPECT_EQ((Rectangle{10, 12, 2, 26}), rects[2].rect);
    EXPECT_EQ((Rectangle{108, 12, 2, 26}), rects[3].rect);
    EXPECT_EQ((Rectangle{10, 38, 100, 2}), rects[4].rect);
    for (int i = 1; i < 5; i++) EXPECT_EQ(kBorderNormal, rects[i].color);
    // Across, 12 + (96 - 14) / 2 = 53; down, 12 + (26 - 10) / 2 = 20.
    EXPECT_EQ((Vector2{53, 20}), log().glyph('O')->pos);  // 14 wide, centred in (12, 12, 96, 26)
    EXPECT_EQ(kTextNormal, log().glyph('O')->color);
}

TEST(Button, HeldOverItIsPressedInEveryColour)
{
    run(Frame().mouse(20, 20).down(), [] { return GuiButton(Rectangle{10, 10, 100, 30}, "OK"); });
    EXPECT_EQ(kBasePressed, log().fillOf(Rectangle{10, 10, 100, 30}));
    EXPECT_EQ(kBorderPressed, log().fillOf(Rectangle{10, 10, 100, 2}));
    EXPECT_EQ(kTextPressed, log().glyph('O')->color);
}

// ------------------------------------------------------------------ label button

TEST(LabelButton, TooNarrowBoundsGrowToTheTextForInputAndDrawing)
{
    // "abcdefg" measures 49; bounds 20 wide grow to 49 + 2 + 2 = 53.
    const Rectangle b{10, 10, 20, 20};
    auto button = [&] { return GuiLabelButton(b, "abcdefg"); };
    // The grown area runs from 10 up to 63, and the right edge is outside: 62 hits and 63 misses.
    // Both points lie beyond the 20 pixels that were given.
    EXPECT_EQ(1, run(ClickAt(62, 15), button));
    EXPECT_EQ(0, run(ClickAt(63, 15), button));
    EXPECT_EQ((Vector2{11, 15}), log().glyph('a')->pos);
    EXPECT_EQ('g', log().glyphs().back().codepoint);  // not cut to the narrow bounds
    EXPECT_TRUE(log().rects().empty());                // no frame, no fill

    run(Frame().mouse(62, 15), button);
    EXPECT_EQ(Hex(0x6c9bbcff), log().glyph('a')->color);  // focused label text
}

TEST(LabelButton, WideEnoughBoundsStayAsGivenAndNullTextIsClickable)
{
    const Rectangle b{10, 10, 100, 20};
    EXPECT_EQ(1, run(ClickAt(105, 15), [&] { return GuiLabelButton(b, "ab"); }));
    // The bounds end at 10 + 100 = 110, which is already outside. The text "ab" is only 14 wide,
    // so nothing grows or shrinks here.
    EXPECT_EQ(0, run(ClickAt(110, 15), [&] { return GuiLabelButton(b, "ab"); }));
    EXPECT_EQ(1, run(ClickAt(105, 15), [&] { return GuiLabelButton(b, nullptr); }));
    EXPECT_TRUE(log().glyphs().empty());
}

TEST(LabelButton, ShowsNoTooltip)
{
    GuiEnableTooltip();
    // The tooltip is enabled, set and under the pointer, so only the control itself can keep it
    // from showing. The label "ab" has no T, so a T in the log could come only from the tooltip.
    GuiSetTooltip("Tip");
    run(Frame().mouse(15, 15), [] { return GuiLabelButton(Rectangle{10, 10, 100, 20}, "ab"); });
    EXPECT_FALSE(log().glyph('T'));
}

// ------------------------------------------------------------------ toggle

TEST(Toggle, ColoursFollowTheValueAtRestAndThePointerOtherwise)
{
    const Rectangle b{10, 10, 80, 20};
    struct Case {
        const char *what;
        bool value;
        Frame frame;
        Color base;
    };
    // No frame here has a release, so the value must come out as it went in. The last two cases
    // show the pointer winning over the value: an "on" toggle looks focused, and an "off" one
    // looks pressed while held.
    const Case cases[] = {
        {"off at rest", false, Frame(), kBaseNormal},
        {"on at rest", true, Frame(), kBasePressed},
        {"on, pointer over it", true, Frame().mouse(20, 20), kBaseFocused},
        {"off, held over it", false, Frame().mouse(20, 20).down(), kBasePressed},
    };
    for (const Case &c : cases) {
        bool value = c.value;
        EXPECT_EQ(0, run(c.frame, [&] { return GuiToggle(b, "T", &value); })) << c.what;
        EXPECT_EQ(c.value, value) << c.what;
        EXPECT_EQ(c.base, log().fillOf(b)) << c.what;
    }
}

TEST(Toggle, ToggleClickedWhileOnTurnsOffAndReportsChange)
{
    const Rectangle b{10, 10, 80, 20};
    bool value = true;
    // The pointer is still over the toggle in this frame, yet the focused colours are not used
    // after a flip.
    EXPECT_EQ(2, run(ClickAt(20, 20), [&] { return GuiToggle(b, "T", &value); }));
    EXPECT_FALSE(value);
    // Drawn in the normal colours of the new value in the same frame.
    EXPECT_EQ(kBaseNormal, log().fillOf(b));
    EXPECT_EQ(kBorderNormal, log().fillOf(Rectangle{10, 10, 80, 1}));

    // The value is now off from the first click, so the same click turns it on again.
    EXPECT_EQ(2, run(ClickAt(20, 20), [&] { return GuiToggle(b, "T", &value); }));
    EXPECT_TRUE(value);
    EXPECT_EQ(kBasePressed, log().fillOf(b));
}

TEST(Toggle, ReleaseWhileTheOtherButtonIsStillHeldDoesNotFlip)
{
    bool value = false;
    // The left button goes up while gamepad button 7 is still down. Both count as the press, so
    // the click is not finished yet.
    const Frame f = Frame().mouse(20, 20).release().padButton(7);
    EXPECT_EQ(0, run(f, [&] { return GuiToggle(Rectangle{10, 10, 80, 20}, "T", &value); }));
    EXPECT_FALSE(value);
}

TEST(Toggle, NullValueWorksOnALocalThatStartsOff)
{
    EXPECT_EQ(2, run(ClickAt(20, 20), [] { return GuiToggle(Rectangle{10, 10, 80, 20}, "T", nullptr); }));
    // The pressed fill shows the direction of the flip: the local began as off and became on.
    EXPECT_EQ(kBasePressed, log().fillOf(Rectangle{10, 10, 80, 20}));  // on for this frame, then gone
    EXPECT_EQ(2, run(ClickAt(20, 20), [] { return GuiToggle(Rectangle{10, 10, 80, 20}, "T", nullptr); }));
}

// ------------------------------------------------------------------ toggle group

TEST(ToggleGroup, ItemsLaidOutInColumnsBySemicolonAndRowsByNewline)
{
    const Rectangle b{10, 10, 40, 20};
    int active = 1;
    EXPECT_EQ(0, run(Frame(), [&] { return GuiToggleGroup(b, "A;B;C\nD;E", &active); }));
    // Columns step by 40 + 2 and rows by 20 + 2, so the items start at x 10, 52 and 94 and at y 10
    // and 32. Indices run on across the rows: D is 3 and E is 4.
    const Rectangle items[] = {{10, 10, 40, 20}, {52, 10, 40, 20}, {94, 10, 40, 20}, {10, 32, 40, 20}, {52, 32, 40, 20}};
    for (int i = 0; i < 5; i++) EXPECT_EQ(i == 1 ? kBasePressed : kBaseNormal, log().fillOf(items[i])) << i;
    EXPECT_EQ("ABCDE", log().text());

    // The point (60, 40) lies in E, which spans 52 to 92 across and 32 to 52 down.
    EXPECT_EQ(2, run(ClickAt(60, 40), [&] { return GuiToggleGroup(b, "A;B;C\nD;E", &active); }));
    EXPECT_EQ(4, active);
    EXPECT_EQ(kBasePressed, log().fillOf(items[1]));  // drawn chosen before the click moved the choice
    // A click on the item already chosen changes nothing and gives 0, unlike the toggle slider,
    // which gives 1 when a click leaves its index as it was.
    EXPECT_EQ(0, run(ClickAt(60, 40), [&] { return GuiToggleGroup(b, "A;B;C\nD;E", &active); }));
    EXPECT_EQ(4, active);
    EXPECT_EQ(2, run(ClickAt(12, 12), [&] { return GuiToggleGroup(b, "A;B;C\nD;E", &active); }));
    EXPECT_EQ(0, active);
}

TEST(ToggleGroup, SplitWidthDividesByTheSemicolonsOfTheWholeText)
{
    // The text has two semicolons, one in each row, so the width is 90 / (2 + 1) = 30 although a
    // row holds only two items. The 2 pixel gap is added on top, which puts the second column at
    // 10 + 30 + 2 = 42.
    GuiSetStyle(GUI_CTRL_TOGGLE, GUI_PROP_GROUP_SPLIT_WIDTH, 1);
    int active = 0;
    run(Frame(), [&] { return GuiToggleGroup(Rectangle{10, 10, 90, 20}, "A;B\nC;D", &active); });
    for (Rectangle r : {Rectangle{10, 10, 30, 20}, Rectangle{42, 10, 30, 20}, Rectangle{10, 32, 30, 20},
                        Rectangle{42, 32, 30, 20}})
        EXPECT_TRUE(log().fillOf(r).has_value()) << r;
}

TEST(ToggleGroup, EmptyItemsCountAndAnUnmatchedIndexShowsNoChoice)
{
    // Index 7 matches none of the three items, so all are drawn unchosen.
    int active = 7;
    EXPECT_EQ(0, run(Frame(), [&] { return GuiToggleGroup(Rectangle{0, 0, 20, 20}, "A;;C", &active); }));
    for (float x : {0.0f, 22.0f, 44.0f}) EXPECT_EQ(kBaseNormal, log().fillOf(Rectangle{x, 0, 20, 20})) << x;
    // The empty item in the middle keeps its place and its index: x 50 falls in the third item, 44
    // to 64, and gives 2 rather than 1.
    EXPECT_EQ(2, run(ClickAt(50, 5), [&] { return GuiToggleGroup(Rectangle{0, 0, 20, 20}, "A;;C", &active); }));
    EXPECT_EQ(2, active);
}

TEST(ToggleGroup, AnItemLongerThanTheBufferIsCutAndTheRestStillWorks)
{
    // The first item is cut to 255 characters. At 7 pixels each they take 1785, well inside the
    // 4000 wide item, so the cut cannot come from the bounds. The second item starts at 4002, and
    // the click at 4005 shows that the characters left over did not become an item or shift the
    // index.
    const std::string text = std::string(300, 'x') + ";B";
    int active = 0;
    EXPECT_EQ(2, run(ClickAt(4005, 5), [&] { return GuiToggleGroup(Rectangle{0, 0, 4000, 20}, text.c_str(), &active); }));
    EXPECT_EQ(1, active);
    const std::string drawn = log().text();
    EXPECT_EQ(std::string(255, 'x') + "B", drawn);
}

TEST(ToggleGroup, NullTextOrNullIndexIsHarmless)
{
    int active = 3;
    EXPECT_EQ(0, run(ClickAt(5, 5), [&] { return GuiToggleGroup(Rectangle{0, 0, 20, 20}, nullptr, &active); }));
    EXPECT_EQ(3, active);
    // Without an index the choice starts at 0 in each call, so a click on A changes nothing, while
    // one on B, from 22 to 42, reports a change.
    EXPECT_EQ(0, run(ClickAt(5, 5), [] { return GuiToggleGroup(Rectangle{0, 0, 20, 20}, "A;B", nullptr); }));
    EXPECT_EQ(2, run(ClickAt(25, 5), [] { return GuiToggleGroup(Rectangle{0, 0, 20, 20}, "A;B", nullptr); }));
}

// ------------------------------------------------------------------ toggle slider

namespace {

// Shared by the slider tests. The pointer positions (50, 20) and (50, 10 + 10) are the same point
// inside it, and (5, 5) lies outside.
const Rectangle kSlider{10, 10, 200, 20};
constexpr const char *kThree = "One;Two;Three";

}  // namespace

TEST(ToggleSlider, ClicksStepAndWrap)
{
    struct Case {
        const char *text;
        int before;
        Frame frame;
        int after;
        int result;
    };
    // A click adds one, and an index past the last entry becomes 0. With one entry, or null text,
    // the step leads back to 0, so the click gives 1 and not 2. The largest int must also land on
    // 0, not overflow into a negative index.
    const Case cases[] = {
        {kThree, 0, ClickAt(50, 20), 1, 2},
        {kThree, 2, ClickAt(50, 20), 0, 2},
        {"Only", 0, ClickAt(50, 20), 0, 1},
        {kThree, 5, Frame(), 0, 2},                       // wraps without a click
        {kThree, 1, Frame().mouse(50, 20).down(), 1, 0},  // held: no step yet
        {kThree, 1, ClickAt(5, 5), 1, 0},                 // released outside
        {kThree, -1, ClickAt(50, 20), 0, 2},
        {kThree, 2147483647, ClickAt(50, 20), 0, 2},
        {nullptr, 0, ClickAt(50, 20), 0, 1},
    };
    for (const Case &c : cases) {
        int active = c.before;
        EXPECT_EQ(c.result, run(c.frame, [&] { return GuiToggleSlider(kSlider, c.text, &active); }))
            << (c.text ? c.text : "null") << " from " << c.before;
        EXPECT_EQ(c.after, active) << (c.text ? c.text : "null") << " from " << c.before;
    }
}

TEST(ToggleSlider, KnobMarksTheEntryAndCarriesItsTextCentred)
{
    int active = 1;
    // The 4 in the width below stands for four gaps of 1 pixel around three knobs, and the 2 in
    // the position for the two gaps before entry 1. The width is about 64.67, so the knob starts
    // at 77.67 and is drawn at 77.
    run(Frame(), [&] { return GuiToggleSlider(kSlider, kThree, &active); });
    // Knob: width (200 - 2 - 4) / 3, at 10 + 1 + 2 + 1 knob width; 16 high at 12.
    EXPECT_EQ(kBasePressed, log().fillOf(Rectangle{77, 12, 64, 16}));
    EXPECT_EQ(kBaseNormal, log().fillOf(kSlider));
    // Away from entry 0 at rest the slider is drawn pressed.
    EXPECT_EQ(kBorderPressed, log().fillOf(Rectangle{10, 10, 200, 1}));
    EXPECT_EQ("Two", log().text());
    EXPECT_EQ((Vector2{100, 15}), log().glyph('T')->pos);  // centred on the knob's middle, 110
    EXPECT_EQ(kTextPressed, log().glyph('T')->color);

    active = 0;
    // Entry 0 has a single gap before it, so its knob starts at 10 + 1 + 1 = 12.
    run(Frame(), [&] { return GuiToggleSlider(kSlider, kThree, &active); });
    EXPECT_EQ(kBorderNormal, log().fillOf(Rectangle{10, 10, 200, 1}));
    EXPECT_EQ(kBasePressed, log().fillOf(Rectangle{12, 12, 64, 16}));
    EXPECT_EQ("One", log().text());

    // Under the pointer the knob takes the focused fill in place of the pressed one.
    run(Frame().mouse(50, 20), [&] { return GuiToggleSlider(kSlider, kThree, &active); });
    EXPECT_EQ(kBaseFocused, log().fillOf(Rectangle{12, 12, 64, 16}));
}

TEST(ToggleSlider, DisabledDrawsNoKnobAndANegativeIndexNeitherKnobNorText)
{
    int active = 1;
    GuiDisable();
    run(Frame(), [&] { return GuiToggleSlider(kSlider, kThree, &active); });
    // The fill and four edges make five; a knob would be the sixth rectangle. The entry's text is
    // still drawn, in the disabled colour.
    EXPECT_EQ(5u, log().rects().size());  // the frame only
    EXPECT_EQ(kTextDisabled, log().glyph('T')->color);

    GuiEnable();
    // A negative index is left alone until a click, which takes -1 to 0, whereas an index past the
    // end is wrapped even without one.
    active = -1;
    run(Frame(), [&] { return GuiToggleSlider(kSlider, kThree, &active); });
    EXPECT_EQ(5u, log().rects().size());
    EXPECT_TRUE(log().glyphs().empty());
    EXPECT_EQ(-1, active);
}

TEST(ToggleSlider, TextAlphaIsTheGlobalAlphaTwiceWhateverTheStyleSays)
{
    // The alpha in this style colour is 0. If it counted, the text would be invisible.
    GuiSetStyle(GUI_CTRL_TOGGLE, GUI_PROP_TEXT_COLOR_NORMAL, 0x11223300);
    GuiSetAlpha(0.5f);
    int active = 0;
    run(Frame(), [&] { return GuiToggleSlider(kSlider, kThree, &active); });
    EXPECT_EQ((Color{0x11, 0x22, 0x33, 63}), log().glyph('O')->color);  // 255 * 0.5 = 127, * 0.5 = 63
}

TEST(ToggleSlider, TakesNoInputWhileLockedOrWhileADragHoldsTheInput)
{
    // Two ways to block input: a lock on the whole GUI, and a drag that belongs to a rectangle
    // elsewhere, at y 300.
    for (auto off : std::initializer_list<std::function<void()>>{[] { GuiLock(); },
                                                                   [] { GuiBeginExclusive(Rectangle{0, 300, 100, 10}); }}) {
        // Clears the lock of the first pass, which would otherwise hide whether the drag alone
        // blocks the input.
        ResetGui();
        off();
        // Entry 0 matters here: another entry is drawn pressed at rest, so only with 0 does a
        // normal border show that the pointer had no effect.
        int active = 0;
        EXPECT_EQ(0, run(ClickAt(50, 20), [&] { return GuiToggleSlider(kSlider, kThree, &active); }));
        EXPECT_EQ(0, active);
        EXPECT_EQ(kBorderNormal, log().fillOf(Rectangle{10, 10, 200, 1}));
    }
}

// ------------------------------------------------------------------ check box

TEST(CheckBox, LabelRightOfTheBoxFourPixelsAwayAndClickable)
{
    const Rectangle b{10, 10, 20, 20};
    bool checked = false;
    auto box = [&] { return GuiCheckBox(b, "Check", &checked); };
    run(Frame(), box);
    // The label starts at 10 + 20 + 4 = 34. It is 35 + 2 = 37 wide, which gives the 71 where the
    // clickable area ends.
    EXPECT_EQ((Vector2{34, 15}), log().glyph('C')->pos);
    EXPECT_EQ(kTextNormal, log().glyph('C')->color);
    EXPECT_EQ(4u, log().rects().size());  // the frame, no fill, no mark

    // Clickable: box, gap and label (10 .. 71).
    struct Click {
        float x;
        int result;
    };
    // The point 32 lies in the gap between box and label, 70 on the last pixel of the label and 71
    // just past it. The value carries over: three hits take it from off to on, off and on, and the
    // two misses leave it on.
    for (Click c : {Click{15, 2}, Click{32, 2}, Click{70, 2}, Click{71, 0}, Click{9, 0}}) {
        const bool before = checked;
        EXPECT_EQ(c.result, run(ClickAt(c.x, 20), box)) << c.x;
        EXPECT_EQ(c.result == 2 ? !before : before, checked) << c.x;
    }
}

TEST(CheckBox, LeftAlignmentPutsTheLabelLeftAndTheAreaStartsAtIt)
{
    GuiSetStyle(GUI_CTRL_CHECKBOX, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_LEFT);
    const Rectangle b{100, 10, 20, 20};
    bool checked = false;
    auto box = [&] { return GuiCheckBox(b, "Check", &checked); };
    run(Frame(), box);
    // Label (59, 15, 37, 10), text right-aligned in it.
    EXPECT_EQ((Vector2{61, 15}), log().glyph('C')->pos);
    EXPECT_EQ(0, run(ClickAt(58, 20), box));
    EXPECT_EQ(2, run(ClickAt(59, 20), box));
    // The box ends at 100 + 20 = 120, which is outside, so the value stays on from the click
    // before.
    EXPECT_EQ(0, run(ClickAt(120, 20), box));
    EXPECT_TRUE(checked);
}

TEST(CheckBox, CheckedBoxShowsTheMarkInsetByBorderAndPadding)
{
    bool checked = true;
    run(Frame(), [&] { return GuiCheckBox(Rectangle{10, 10, 20, 20}, nullptr, &checked); });
    // A border of 1 and a padding of 1 inset the mark by 2 on each side: 20 - 4 = 16.
    EXPECT_EQ(kTextNormal, log().fillOf(Rectangle{12, 12, 16, 16}));

    // The button is down but not released, so the box stays checked and only the colours change.
    run(Frame().mouse(15, 15).down(), [&] { return GuiCheckBox(Rectangle{10, 10, 20, 20}, nullptr, &checked); });
    EXPECT_EQ(kTextPressed, log().fillOf(Rectangle{12, 12, 16, 16}));
    EXPECT_EQ(kBorderPressed, log().fillOf(Rectangle{10, 10, 20, 1}));
}

TEST(CheckBox, NullValueWorksOnALocal)
{
    // The mark is drawn in the same frame as the click, so the local was flipped before the
    // drawing. Unlike the toggle, the box keeps its focused colours in that frame.
    EXPECT_EQ(2, run(ClickAt(15, 15), [] { return GuiCheckBox(Rectangle{10, 10, 20, 20}, "C", nullptr); }));
    EXPECT_EQ(Hex(0x6c9bbcff), log().fillOf(Rectangle{12, 12, 16, 16}));  // checked in this frame, focused
    EXPECT_EQ(2, run(ClickAt(15, 15), [] { return GuiCheckBox(Rectangle{10, 10, 20, 20}, "C", nullptr); }));
}
