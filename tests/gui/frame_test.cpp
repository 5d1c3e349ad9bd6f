// The control frame: the input rule (through a minimal test control), the
// wheel and trigger mix, the rectangle drawer, the tooltip, and the label,
// status bar and panel the tooltip is made of.
#include "harness.h"

#include <limits>

namespace {

// Covers x from 100 up to 180 and y from 100 up to 130. The first column and row belong to the box
// and the end values don't, which is why a pointer at x = 100 hits it and one at x = 180 misses.
const Rectangle kBox{100, 100, 80, 30};
const Color kRed = RED, kBlue = BLUE, kBlank = BLANK;
// Cases start from a copy, Frame(kInside), because the chained calls change the frame they are
// called on and this one is const.
const Frame kInside = Frame().mouse(120, 110);

// The smallest control there is: asks the input rule and reports.
ControlInput Probe(const Frame &f, InputKind kind = InputKind::Plain, Rectangle bounds = kBox)
{
    return run(f, [&] { return GuiControlInput(bounds, kind); });
}

}  // namespace

// ------------------------------------------------------------------ input rule

TEST(InputRule, PointerAndButtonsDecideStateAndClick)
{
    struct Case { const char *what; Frame frame; int state; bool clicked; };
    // Holding or pressing shows PRESSED without a click. The click comes in the frame of the
    // release, when the state is already back to FOCUSED. Pad button 7 acts like the left mouse
    // button, while pad 6 and the right mouse button leave the control merely focused.
    const Case cases[] = {
        {"outside", Frame().mouse(10, 10), GUI_STATE_NORMAL, false},
        {"inside", Frame(kInside), GUI_STATE_FOCUSED, false},
        {"inside, left held", Frame(kInside).down(), GUI_STATE_PRESSED, false},
        {"inside, left pressed", Frame(kInside).press(), GUI_STATE_PRESSED, false},
        {"inside, left released", Frame(kInside).release(), GUI_STATE_FOCUSED, true},
        {"inside, pad 7 held", Frame(kInside).padButton(7), GUI_STATE_PRESSED, false},
        {"inside, pad 7 released", Frame(kInside).padRelease(7), GUI_STATE_FOCUSED, true},
        {"inside, pad 6 held", Frame(kInside).padButton(6), GUI_STATE_FOCUSED, false},
        {"inside, right held", Frame(kInside).down(MOUSE_BUTTON_RIGHT), GUI_STATE_FOCUSED, false},
        {"outside, left held", Frame().mouse(10, 10).down(), GUI_STATE_NORMAL, false},
        {"outside, left released", Frame().mouse(10, 10).release(), GUI_STATE_NORMAL, false},
        {"on the left edge", Frame().mouse(100, 100).release(), GUI_STATE_FOCUSED, true},
        {"just past the right edge", Frame().mouse(180, 110), GUI_STATE_NORMAL, false},
    };
    for (const Case &c : cases) {
        const ControlInput in = Probe(c.frame);
        EXPECT_EQ(c.state, in.state) << c.what;
        EXPECT_EQ(c.clicked, in.clicked) << c.what;
        // Being live doesn't depend on the pointer: with nothing locked, disabled or dragged, even
        // a control the pointer misses is live.
        EXPECT_TRUE(in.live) << c.what;
    }
}

TEST(InputRule, PressedAndReleasedReportEitherDevice)
{
    EXPECT_TRUE(Probe(Frame(kInside).press()).pressed);
    EXPECT_TRUE(Probe(Frame(kInside).padPress(7)).pressed);
    EXPECT_TRUE(Probe(Frame().mouse(0, 0).padPress(7)).pressed);  // outside too: callers decide
    EXPECT_FALSE(Probe(Frame(kInside).padPress(5)).pressed);
    EXPECT_TRUE(Probe(Frame(kInside).padRelease(7)).released);
}

TEST(InputRule, GlobalStateShowsWherePointerIsOutside)
{
    // The global state is what a control shows while the pointer is elsewhere. Once the pointer is
    // inside, the control's own result, here PRESSED, wins over it.
    GuiSetState(GUI_STATE_FOCUSED);
    EXPECT_EQ(GUI_STATE_FOCUSED, Probe(Frame().mouse(0, 0)).state);
    EXPECT_EQ(GUI_STATE_PRESSED, Probe(Frame(kInside).down()).state);
}

TEST(InputRule, DisabledTakesNoInputAndLooksDisabled)
{
    GuiDisable();
    // Mouse and pad are both released over the control, so a click through either device would
    // show up here.
    const ControlInput in = Probe(Frame(kInside).release().padRelease(7));
    EXPECT_EQ(GUI_STATE_DISABLED, in.state);
    EXPECT_FALSE(in.live);
    EXPECT_FALSE(in.clicked);
}

TEST(InputRule, LockedTakesNoInputAndShowsGlobalState)
{
    GuiLock();
    // A locked control passes on the global state, whichever it is, and reports the pointer as not
    // inside although it lies within kBox.
    for (int state : {GUI_STATE_NORMAL, GUI_STATE_FOCUSED}) {
        GuiSetState(state);
        const ControlInput in = Probe(Frame(kInside).release());
        EXPECT_EQ(state, in.state);
        EXPECT_FALSE(in.clicked);
        EXPECT_FALSE(in.inside);
    }
    // The same frame clicks as soon as the lock is gone, which shows that the lock alone held it
    // back.
    GuiUnlock();
    GuiSetState(GUI_STATE_NORMAL);
    EXPECT_TRUE(Probe(Frame(kInside).release()).clicked);
}

TEST(InputRule, DragElsewhereBlocksPlainControls)
{
    // Gives the drag to a rectangle that doesn't touch kBox, so kBox can't be taken for the owner.
    GuiBeginExclusive(Rectangle{400, 400, 100, 20});
    const ControlInput in = Probe(Frame(kInside).release());
    EXPECT_FALSE(in.live);
    EXPECT_FALSE(in.clicked);
    EXPECT_EQ(GUI_STATE_NORMAL, in.state);
    GuiEndExclusive();
    EXPECT_TRUE(Probe(Frame(kInside).release()).clicked);
}

TEST(InputRule, DragOwnerStaysPressedOutsideItsBounds)
{
    GuiBeginExclusive(kBox);
    // The owner is recognised by its bounds and not by the pointer, so it stays PRESSED at (500,
    // 500) while the button is held.
    const ControlInput owner = Probe(Frame().mouse(500, 500).down(), InputKind::Drag);
    EXPECT_TRUE(owner.live);
    EXPECT_TRUE(owner.exclusive);
    EXPECT_TRUE(owner.owner);
    EXPECT_FALSE(owner.inside);
    EXPECT_EQ(GUI_STATE_PRESSED, owner.state);

    // A height of 31 in place of 30 is enough to make this another control, although the pointer
    // is inside it and the button is held.
    const ControlInput other = Probe(Frame(kInside).down(), InputKind::Drag, Rectangle{100, 100, 80, 31});
    EXPECT_TRUE(other.exclusive);
    EXPECT_FALSE(other.owner);
    EXPECT_TRUE(other.down);  // so that it can end a drag whose buttons are up
    EXPECT_EQ(GUI_STATE_NORMAL, other.state);
}

TEST(InputRule, DragOwnerIsFoundByTruncatedBounds)
{
    // Sets the fields directly so that the stored bounds have fractions. Truncated, they are 100,
    // 100, 80, 30 and match kBox; rounding would give 101 and 81 and lose the owner.
    gui.exclusive = true;
    gui.exclusiveBounds = Rectangle{100.9f, 100.2f, 80.7f, 30.1f};
    EXPECT_TRUE(GuiIsExclusiveOwner(kBox));
    EXPECT_FALSE(GuiIsExclusiveOwner(Rectangle{101, 100, 80, 30}));
    GuiEndExclusive();
    // Ending a drag clears the bounds to zeros, so an all-zero rectangle equals them. It must
    // still not count as the owner, which means the exclusive flag decides as well.
    EXPECT_FALSE(GuiIsExclusiveOwner(Rectangle{0, 0, 0, 0}));
    EXPECT_EQ((Rectangle{0, 0, 0, 0}), gui.exclusiveBounds);
}

TEST(InputRule, GamepadButtonsNeedAGamepad)
{
    Frame f(kInside);
    // Writes the array itself because padButton(7) also makes the gamepad available. Without one
    // the button is ignored, and only the pointer inside the box counts.
    f.padDown[7] = true;  // held, but no gamepad 0
    EXPECT_EQ(GUI_STATE_FOCUSED, Probe(f).state);
}

TEST(WheelMove, TriggersAddToTheWheel)
{
    struct Case { const char *what; Frame frame; float amount; };
    // A trigger axis rests at -1 and reaches 1, so each trigger adds axis + 1, from 0 to 2, the
    // right one upwards and the left one downwards. In the last case the wheel gives -1 and the
    // right trigger 0.5 + 1 = 1.5, together 0.5.
    const Case cases[] = {
        {"nothing", Frame(), 0},
        {"wheel", Frame().scroll(1), 1},
        {"released triggers", Frame().pad(), 0},
        {"right trigger full", Frame().axis(GAMEPAD_AXIS_RIGHT_TRIGGER, 1), 2},
        {"left trigger full", Frame().axis(GAMEPAD_AXIS_LEFT_TRIGGER, 1), -2},
        {"both half", Frame().axis(4, 0).axis(5, 0), 0},
        {"wheel and right half", Frame().scroll(-1).axis(5, 0.5f), 0.5f},
    };
    for (const Case &c : cases) EXPECT_FLOAT_EQ(c.amount, run(c.frame, [] { return GuiWheelMove(); })) << c.what;
}

TEST(ClosePressed, MiddleButtonOrPadFive)
{
    EXPECT_TRUE(run(Frame().press(MOUSE_BUTTON_MIDDLE), GuiClosePressed));
    EXPECT_TRUE(run(Frame().padPress(5), GuiClosePressed));
    // press() without an argument is the left button, which must not close anything.
    EXPECT_FALSE(run(Frame().press(), GuiClosePressed));
}

// ------------------------------------------------------------------ rectangle drawer

TEST(DrawRectangle, FillThenFourBordersInsideTheRectangle)
{
    // Fractions are cut off first: 10.8 becomes 10 and 30.9 becomes 30. With a border of 2 the
    // side strips start at 20 + 2 = 22 and are 40 - 2 * 2 = 36 high, so no corner pixel is painted
    // by two borders.
    run(Frame(), [] { GuiDrawRectangle(Rectangle{10.8f, 20.2f, 30.9f, 40}, 2, kRed, kBlue); });
    const auto r = log().rects();
    ASSERT_EQ(5u, r.size());
    EXPECT_EQ((Rectangle{10, 20, 30, 40}), r[0].rect);
    EXPECT_EQ(kBlue, r[0].color);
    EXPECT_EQ((Rectangle{10, 20, 30, 2}), r[1].rect);   // top
    EXPECT_EQ((Rectangle{10, 22, 2, 36}), r[2].rect);   // left
    EXPECT_EQ((Rectangle{38, 22, 2, 36}), r[3].rect);   // right
    EXPECT_EQ((Rectangle{10, 58, 30, 2}), r[4].rect);   // bottom
    for (int i = 1; i < 5; i++) EXPECT_EQ(kRed, r[i].color);
    // fillAt gives the last rectangle drawn over a point, so this sees the border on top of the
    // fill.
    EXPECT_EQ(kRed, log().fillAt(11, 21));
    EXPECT_EQ(kBlue, log().fillAt(20, 30));
}

TEST(DrawRectangle, TransparentFillAndMissingBorder)
{
    // A fill of alpha 0 is skipped and leaves the four borders. A border width of zero or less
    // leaves only the fill.
    run(Frame(), [] { GuiDrawRectangle(Rectangle{0, 0, 10, 10}, 2, kRed, kBlank); });
    EXPECT_EQ(4u, log().rects().size());
    run(Frame(), [] { GuiDrawRectangle(Rectangle{0, 0, 10, 10}, 0, kRed, kBlue); });
    EXPECT_EQ(1u, log().rects().size());
    run(Frame(), [] { GuiDrawRectangle(Rectangle{0, 0, 10, 10}, -3, kRed, kBlue); });
    EXPECT_EQ(1u, log().rects().size());
    run(Frame(), [] { GuiDrawRectangle(Rectangle{0, 0, 10, 10}, 1, kBlank, kBlank); });
    EXPECT_EQ(4u, log().rects().size());  // an invisible border is still drawn
}

TEST(DrawRectangle, BothColoursAreFaded)
{
    // Alpha scales what the colour already has and is cut off, not rounded: 200 * 0.5 = 100 and
    // 255 * 0.5 = 127.5, which becomes 127.
    GuiSetAlpha(0.5f);
    run(Frame(), [] { GuiDrawRectangle(Rectangle{0, 0, 10, 10}, 1, Color{1, 1, 1, 255}, Color{2, 2, 2, 200}); });
    const auto r = log().rects();
    ASSERT_EQ(5u, r.size());
    EXPECT_EQ((Color{2, 2, 2, 100}), r[0].color);
    EXPECT_EQ((Color{1, 1, 1, 127}), r[1].color);
}

// A caller's value of NaN or far beyond the int range (the colour panel's
// cursor, for one) reaches the drawer as it is: whole pixels are pinned at
// +-2^28, NaN at 0, and no conversion or sum overflows.
TEST(DrawRectangle, CoordinatesOfNaNOrBeyondTheIntRangeArePinned)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    run(Frame(), [&] { GuiDrawRectangle(Rectangle{nan, -1e30f, 3e9f, 3e9f}, 1, kRed, kBlue); });
    const auto r = log().rects();
    ASSERT_EQ(5u, r.size());
    EXPECT_EQ((Rectangle{0, -268435456.0f, 268435456.0f, 268435456.0f}), r[0].rect);
    // The right border starts at 0 + 2^28 - 1. Floats just below 2^28 are 16 apart, so the
    // recorded value and the literal round to the same number and compare equal.
    EXPECT_EQ((Rectangle{268435455.0f, -268435455.0f, 1, 268435454.0f}), r[3].rect);  // right border
}

TEST(InputRule, DragOwnerWithNaNBoundsIsComparedWithoutFault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GuiBeginExclusive(Rectangle{nan, 0, 10, 10});
    // NaN is not equal to itself, so a match is possible only because both bounds become whole
    // pixels first, NaN as 0. The 1e30 below is pinned at 2^28 and therefore differs.
    EXPECT_TRUE(GuiIsExclusiveOwner(Rectangle{nan, 0, 10, 10}));
    EXPECT_FALSE(GuiIsExclusiveOwner(Rectangle{1e30f, 0, 10, 10}));
}

// ------------------------------------------------------------------ tooltip

namespace {

// "Hint" measures 28 x 10: the tooltip is 44 x 22 (10 + line spacing 12).
void ShowTooltip(Rectangle control, const char *text = "Hint", Frame f = Frame())
{
    // Both calls are needed before GuiTooltip draws anything: tooltips must be on and a text must
    // be set.
    GuiEnableTooltip();
    GuiSetTooltip(text);
    run(f, [&] { GuiTooltip(control); });
}

}  // namespace

TEST(Tooltip, OpensBelowTheControlAtItsLeftEdge)
{
    // The top is 100 + 30 plus a gap of 4, so 134. The text is centred in the label: 101 + (42 -
    // 28) / 2 = 108 across and 135 + (16 - 10) / 2 = 138 down.
    ShowTooltip(Rectangle{100, 100, 80, 30});
    const auto r = log().rects();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ((Rectangle{100, 134, 44, 22}), r[0].rect);  // panel body
    EXPECT_EQ(Hex(0xf5f5f5ff), r[0].color);
    EXPECT_EQ("Hint", log().text());
    // Label (100, 134, 44, 18) inset by its border: centred in (101, 135, 42, 16).
    EXPECT_EQ((Vector2{108, 138}), log().glyph('H')->pos);
}

TEST(Tooltip, FlipsAboveAndLeftAtTheScreenEdges)
{
    // To the right it would end at 770 + 44 = 814 and below at 560 + 30 + 4 + 22 = 616, both off
    // the screen. It moves to x = 770 + 20 - 44 = 746 and y = 560 - 22 = 538; above the control
    // there is no gap.
    ShowTooltip(Rectangle{770, 560, 20, 30});
    const auto r = log().rects();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ((Rectangle{746, 538, 44, 22}), r[0].rect);  // right edges and control top meet
    EXPECT_EQ((Vector2{754, 542}), log().glyph('H')->pos);
}

TEST(Tooltip, FlipsOnlyWhereTheScreenEnds)
{
    ShowTooltip(Rectangle{100, 100, 80, 30}, "Hint", Frame().screen(120, 600));
    EXPECT_EQ((Rectangle{136, 134, 44, 22}), log().rects()[0].rect);  // 100 + 44 > 120: x = 100 - (44 - 80)
    // The tooltip ends at 134 + 22 = 156, which still fits a screen 156 high. One pixel less flips
    // it to 100 - 22 = 78.
    ShowTooltip(Rectangle{100, 100, 80, 30}, "Hint", Frame().screen(800, 156));
    EXPECT_EQ((Rectangle{100, 134, 44, 22}), log().rects()[0].rect);  // bottom exactly at the screen edge
    ShowTooltip(Rectangle{100, 100, 80, 30}, "Hint", Frame().screen(800, 155));
    EXPECT_EQ((Rectangle{100, 78, 44, 22}), log().rects()[0].rect);
}

TEST(Tooltip, EveryLineAddsToItsHeight)
{
    // The second line adds its spacing of 12 to the height of 22, which makes 34. The line break
    // itself draws no glyph, so the logged text runs on as "longerab".
    ShowTooltip(Rectangle{100, 100, 80, 30}, "longer\nab");
    EXPECT_EQ((Rectangle{100, 134, 58, 34}), log().rects()[0].rect);  // first line's width 42 + 16
    EXPECT_EQ("longerab", log().text());
}

TEST(Tooltip, LabelStyleIsRestoredAfterwards)
{
    // The tooltip centres its text through the label style. A padding of 5 set beforehand shows
    // whether the caller's values return, and not just some default.
    GuiSetStyle(GUI_CTRL_LABEL, GUI_PROP_TEXT_PADDING, 5);
    ShowTooltip(Rectangle{100, 100, 80, 30});
    EXPECT_EQ(5, GuiGetStyle(GUI_CTRL_LABEL, GUI_PROP_TEXT_PADDING));
    EXPECT_EQ(GUI_TEXT_ALIGN_LEFT, GuiGetStyle(GUI_CTRL_LABEL, GUI_PROP_TEXT_ALIGNMENT));
}

TEST(Tooltip, HiddenWhenLockedDisabledUnsetOrDragging)
{
    struct Case { const char *what; void (*setup)(); };
    const Case cases[] = {
        {"locked", [] { GuiLock(); }},
        {"tooltips off", [] { GuiDisableTooltip(); }},
        {"no text", [] { GuiSetTooltip(nullptr); }},
        {"dragging", [] { GuiBeginExclusive(Rectangle{0, 0, 5, 5}); }},
    };
    for (const Case &c : cases) {
        // The reset between tests doesn't run between the cases of one test. Without this call the
        // lock of the first case would hide the tooltip in the later ones too.
        ResetGui();
        GuiEnableTooltip();
        GuiSetTooltip("Hint");
        // Runs after the tooltip has been enabled and given its text, since either call would undo
        // the cases that switch it off or clear it.
        c.setup();
        run(Frame(), [] { GuiTooltip(Rectangle{100, 100, 80, 30}); });
        EXPECT_TRUE(log().empty()) << c.what;
    }
}

// ------------------------------------------------------------------ label, status bar, panel

TEST(Label, DrawsTextInTheGlobalStatesColour)
{
    GuiDisable();
    run(Frame(), [] { return GuiLabel(Rectangle{0, 0, 100, 20}, "ab"); });
    // The text sits at y = (20 - 10) / 2 = 5. Its colour is the disabled one, taken from the
    // global state, since a label has no state of its own here.
    EXPECT_EQ((Vector2{1, 5}), log().glyph('a')->pos);  // label border 1, left-aligned
    EXPECT_EQ(Hex(0xaeb7b8ff), log().glyph('a')->color);
}

TEST(StatusBar, ReportsTheClickButNeverLooksFocused)
{
    const Rectangle bar{0, 0, 200, 24};
    EXPECT_EQ(1, run(Frame().mouse(10, 10).release(), [&] { return GuiStatusBar(bar, "Ready"); }));
    EXPECT_EQ(Hex(0xc9c9c9ff), log().fillAt(100, 12));
    EXPECT_EQ(Hex(0x838383ff), log().fillAt(0, 0));
    EXPECT_EQ((Vector2{9, 7}), log().glyph('R')->pos);  // border 1 + padding 8
    // A held button is not a click, and the fill keeps the colour it had on release.
    EXPECT_EQ(0, run(Frame().mouse(10, 10).down(), [&] { return GuiStatusBar(bar, "Ready"); }));
    EXPECT_EQ(Hex(0xc9c9c9ff), log().fillAt(100, 12));
}

TEST(Panel, TitleBarAndBodyOverlapByOneRow)
{
    // The title bar is 24 high and the body starts on its last row, at 20 + 24 - 1 = 43. The body
    // is 48 - 23 = 25 high and ends at 68, below the bounds given. Each part is a fill and four
    // borders, ten rectangles in all.
    const int result = run(Frame(), [] { return GuiPanel(Rectangle{10, 20, 100, 30}, "Title"); });
    EXPECT_EQ(0, result);
    const auto r = log().rects();
    ASSERT_EQ(10u, r.size());
    EXPECT_EQ((Rectangle{10, 20, 100, 24}), r[0].rect);  // title bar fill
    EXPECT_EQ((Rectangle{10, 43, 100, 25}), r[5].rect);  // body: height raised to 48, then 23 off
    EXPECT_EQ(Hex(0xf5f5f5ff), r[5].color);
    EXPECT_EQ(Hex(0x90abb5ff), r[6].color);
}

TEST(Panel, WithoutTitleTheBodyIsTheBoundsAndDisabledColoursApply)
{
    GuiDisable();
    // Without a title the height stays 30 and is not raised to 48, and there is just one set of
    // five rectangles.
    run(Frame(), [] { return GuiPanel(Rectangle{10, 20, 100, 30}, nullptr); });
    const auto r = log().rects();
    ASSERT_EQ(5u, r.size());
    EXPECT_EQ((Rectangle{10, 20, 100, 30}), r[0].rect);
    EXPECT_EQ(Hex(0xe6e9e9ff), r[0].color);
    EXPECT_EQ(Hex(0xb5c1c2ff), r[1].color);
}

TEST(Panel, TitleClickIsReported)
{
    // The title bar covers y from 20 up to 44, so a release at 25 hits it, while one at 60 lands
    // on the body and reports nothing.
    EXPECT_EQ(1, run(Frame().mouse(50, 25).release(), [] { return GuiPanel(Rectangle{10, 20, 100, 80}, "T"); }));
    EXPECT_EQ(0, run(Frame().mouse(50, 60).release(), [] { return GuiPanel(Rectangle{10, 20, 100, 80}, "T"); }));
}
