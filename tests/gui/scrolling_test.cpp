// The scroll bar, the scroll panel and the list views: geometry, value and
// offset clamping, wheel and trigger scrolling, drags under exclusive input,
// focus and selection.
#include "harness.h"

#include <algorithm>

namespace {

// Drives the scroll bar, the scroll panel and the list views through simulated frames and compares
// results, caller variables, logged rectangles and glyphs with exact numbers. Each run plays one
// Frame of input around a gui call, and log() then describes that frame alone, so a check has to
// come before the next run. What spans several frames, such as a drag, lives in the shared gui
// state and in variables that a test carries from run to run. Expected colours are looked up in
// the current style here, so the tests do not repeat the palette.
Color StyleColor(int control, int property) { return GetColor(static_cast<unsigned int>(GuiGetStyle(control, property))); }

bool Drew(Rectangle r)
{
    // Matches position and size exactly, with no tolerance, so expected rectangles must be the
    // whole pixels the controls round to.
    const auto rects = log().rects();
    return std::any_of(rects.begin(), rects.end(), [&](const Draw &d) { return d.rect == r; });
}

std::optional<Draw> DrawnAt(Rectangle r)
{
    // Returns the first match in drawing order; when two rectangles coincide, the later one on top
    // is not seen.
    for (const Draw &d : log().rects())
        if (d.rect == r) return d;
    return std::nullopt;
}

// With the default style (border 0) a scroll bar draws its area, its track
// and its slider, one rectangle each.
Draw BarSlider() { return log().rects().at(2); }

// With the default 16-pixel slider the travel is 100 - 16 = 84 pixels, so over the range 0..84 one
// value equals one pixel and expected values can be read straight off pointer positions.
const Rectangle kBar{0, 0, 12, 100};

}  // namespace

// ------------------------------------------------------------------ scroll bar

TEST(ScrollBar, OrientationFollowsTheLongerSide)
{
    struct Case { Rectangle bounds; Rectangle slider; };
    const Case cases[] = {
        {{0, 0, 12, 100}, {0, 0, 12, 16}},  // vertical
        {{0, 0, 100, 12}, {0, 0, 16, 12}},  // horizontal
        {{0, 0, 50, 50}, {0, 0, 50, 16}},   // square: vertical
    };
    for (const Case &c : cases) {
        run(Frame(), [&] { return GuiScrollBar(c.bounds, 0, 0, 84); });
        EXPECT_EQ(c.slider, BarSlider().rect) << c.bounds;
    }
}

TEST(ScrollBar, ValueIsClampedIntoTheRange)
{
    struct Case { int value, min, max, expected; };
    // In the second case the maximum 0 lies below the minimum 5, and the minimum wins. The last
    // case shows that a negative value is kept when the range itself is negative.
    const Case cases[] = {{50, 0, 10, 10}, {50, 5, 0, 5}, {-3, 0, 10, 0}, {7, 0, 10, 7}, {-3, -5, -1, -3}};
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, run(Frame(), [&] { return GuiScrollBar(kBar, c.value, c.min, c.max); }))
            << c.value << " in " << c.min << ".." << c.max;
}

// Compares with exact equality over the whole range, because a float product that comes out just
// under a whole number would be cut to the pixel before it.
TEST(ScrollBar, SliderLandsOnTheExactPixelOfEveryValue)
{
    // (v / 84) * (100 - 16) is v for every v: no value may land a pixel short.
    for (int v = 0; v <= 84; v++) {
        run(Frame(), [&] { return GuiScrollBar(kBar, v, 0, 84); });
        EXPECT_EQ((Rectangle{0, static_cast<float>(v), 12, 16}), BarSlider().rect) << v;
    }
}

TEST(ScrollBar, AreaTrackAndSliderColours)
{
    run(Frame(), [&] { return GuiScrollBar(kBar, 0, 0, 84); });
    const auto rects = log().rects();
    ASSERT_EQ(3u, rects.size());
    EXPECT_EQ(StyleColor(GUI_CTRL_DEFAULT, GUI_PROP_BORDER_COLOR_DISABLED), rects[0].color);
    EXPECT_EQ(StyleColor(GUI_CTRL_BUTTON, GUI_PROP_BASE_COLOR_NORMAL), rects[1].color);
    EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_BORDER_COLOR_NORMAL), rects[2].color);
    // The pointer at y 50 is on the bar but well below the slider, which covers 0 to 16, so the
    // focused look depends on the whole bar and not on the slider alone.
    run(Frame().mouse(6, 50), [&] { return GuiScrollBar(kBar, 0, 0, 84); });
    EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_BORDER_COLOR_FOCUSED), BarSlider().color);
}

// A press in the track centres the slider on the pointer: 58 less half the slider, 8, is 50. The
// bar also takes exclusive input, and its bounds are stored so that later frames can tell whose
// drag it is.
TEST(ScrollBar, PressInTheTrackJumpsAndStartsADrag)
{
    EXPECT_EQ(50, run(Frame().mouse(6, 58).press(), [] { return GuiScrollBar(kBar, 0, 0, 84); }));
    EXPECT_TRUE(gui.exclusive);
    EXPECT_EQ(kBar, gui.exclusiveBounds);
    EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_BORDER_COLOR_PRESSED), BarSlider().color);
    EXPECT_EQ(0, BarSlider().rect.y);  // drawn from the value it came in with
}

TEST(ScrollBar, DragFromTheSliderFollowsThePointerOutsideUntilRelease)
{
    int value = 20;
    // Writes the result back, so that every frame starts from the value the previous one returned,
    // as a caller's loop would.
    const auto bar = [&] { return value = GuiScrollBar(kBar, value, 0, 84); };
    // At value 20 the slider covers y 20 to 36, so 25 grabs it without changing the value.
    run(Frame().mouse(6, 25).press(), bar);  // on the slider: no jump
    EXPECT_EQ(20, value);
    EXPECT_TRUE(gui.exclusive);
    // From here on the slider centre follows the pointer: 60 - 8 = 52. The distance between the
    // grab point and the slider's top is not kept, or the result would be 55. The x position no
    // longer matters.
    run(Frame().mouse(300, 60).down(), bar);  // far to the side
    EXPECT_EQ(52, value);
    // Far beyond either end the value stops at the range limit instead of running on.
    run(Frame().mouse(6, 500).down(), bar);
    EXPECT_EQ(84, value);
    run(Frame().mouse(6, -500).down(), bar);
    EXPECT_EQ(0, value);
    // y 30 would map to 22, but the frame of the release only ends the drag and leaves the value
    // at 0. The stored bounds are cleared with it, so nothing still looks like the owner.
    run(Frame().mouse(6, 30).release(), bar);
    EXPECT_EQ(0, value);
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ(Rectangle{}, gui.exclusiveBounds);
}

TEST(ScrollBar, GamepadButtonPressesLikeTheLeftButton)
{
    EXPECT_EQ(50, run(Frame().mouse(6, 58).padPress(GAMEPAD_BUTTON_RIGHT_FACE_DOWN),
                      [] { return GuiScrollBar(kBar, 0, 0, 84); }));
    EXPECT_TRUE(gui.exclusive);
}

TEST(ScrollBar, WheelAndTriggersMoveTheValueUnderThePointer)
{
    struct Case { const char *what; Frame frame; int expected; };
    // A wheel turn away raises the value of a bar, while in the list views it lowers the first
    // row. A fully pulled trigger counts as two notches, and half a notch is lost because the
    // value is an integer. raylib reports a trigger as -1 at rest and 1 when fully pulled, so 0 is
    // halfway.
    const Case cases[] = {
        {"wheel away", Frame().mouse(6, 50).scroll(1), 41},
        {"wheel towards", Frame().mouse(6, 50).scroll(-1), 39},
        {"half a notch", Frame().mouse(6, 50).scroll(0.5f), 40},
        {"right trigger", Frame().mouse(6, 50).axis(GAMEPAD_AXIS_RIGHT_TRIGGER, 1), 42},
        {"left trigger", Frame().mouse(6, 50).axis(GAMEPAD_AXIS_LEFT_TRIGGER, 1), 38},
        {"both triggers half", Frame().mouse(6, 50).axis(4, 0).axis(5, 0), 40},
        {"pointer outside", Frame().mouse(50, 50).scroll(1), 40},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, run(c.frame, [] { return GuiScrollBar(kBar, 40, 0, 84); })) << c.what;
}

// An arrow press moves by the range divided by the scroll speed, 12 by default, in integer
// arithmetic: 120 / 12 = 10 takes 60 to 50 or 70. A range smaller than the speed gives a step of
// 0, so the arrows then do nothing.
TEST(ScrollBar, ArrowsStepByTheRangeOverTheSpeed)
{
    GuiSetStyle(GUI_CTRL_SCROLLBAR, GUI_PROP_ARROWS_VISIBLE, 1);
    struct Case { int max; Vector2 pointer; int expected; };
    const Case cases[] = {
        {120, {6, 6}, 50},    // first arrow: 120 / 12 back
        {120, {6, 94}, 70},   // second arrow: forward
        {10, {6, 6}, 5},      // 10 / 12 is 0
        {10, {6, 94}, 5},
    };
    for (const Case &c : cases) {
        // The cases share one gui state; a drag left by the previous press must not decide how
        // this one is handled.
        gui.exclusive = false;
        EXPECT_EQ(c.expected, run(Frame().mouse(c.pointer.x, c.pointer.y).press(),
                                  [&] { return GuiScrollBar(kBar, std::min(60, c.max / 2), 0, c.max); }))
            << c.max << " at " << c.pointer;
    }
}

// The arrows are 12-pixel squares at both ends, which leaves the track y 12 to 88, 76 long, and
// moves the slider's start from 0 to 12.
TEST(ScrollBar, ArrowsTakeTheirRoomFromTheTrackAndDrawTheirIcons)
{
    GuiSetStyle(GUI_CTRL_SCROLLBAR, GUI_PROP_ARROWS_VISIBLE, 1);
    run(Frame(), [] { return GuiScrollBar(kBar, 0, 0, 76); });
    EXPECT_EQ((Rectangle{0, 12, 12, 76}), log().rects().at(1).rect);  // track between the arrows
    EXPECT_EQ((Rectangle{0, 12, 12, 16}), BarSlider().rect);
    // This colour is what separates the icon pixels from the area, track and slider rectangles in
    // the same log; the loop depends on the style giving those other colours.
    const Color arrow = StyleColor(GUI_CTRL_SCROLLBAR, GUI_PROP_TEXT_COLOR_NORMAL);
    int top = 0, bottom = 0;
    for (const Draw &d : log().rects()) {
        if (!(d.color == arrow)) continue;
        // Icons are sorted by the band they fall in: above 12 is the first arrow, from 88 on the
        // second. The track between must hold no pixel of this colour.
        if (d.rect.y < 12) top++;
        else if (d.rect.y >= 88) bottom++;
        else ADD_FAILURE() << "arrow pixel over the track at " << d.rect;
    }
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
}

// y 94 lies in the second arrow, which covers 88 to 100. A button merely held there ends the bar's
// own drag, and it neither steps the value like a fresh press nor drags it to the end.
TEST(ScrollBar, HeldButtonMovingOntoItsOwnArrowEndsItsDrag)
{
    GuiSetStyle(GUI_CTRL_SCROLLBAR, GUI_PROP_ARROWS_VISIBLE, 1);
    int value = 0;
    const auto bar = [&] { return value = GuiScrollBar(kBar, value, 0, 76); };
    run(Frame().mouse(6, 60).press(), bar);
    ASSERT_TRUE(gui.exclusive);
    // Kept from the run instead of written as a number, since the test is about the value not
    // changing and not about where the press put it.
    const int before = value;
    run(Frame().mouse(6, 94).down(), bar);
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ(before, value);
}

// Counterpart of the test above: the same move over the same arrow must leave a drag alone when
// the exclusive bounds belong to another control. Otherwise a slider drag would break whenever the
// pointer crossed a scroll bar.
TEST(ScrollBar, AnotherControlsDragPassesOverItsArrowsUnbroken)
{
    GuiSetStyle(GUI_CTRL_SCROLLBAR, GUI_PROP_ARROWS_VISIBLE, 1);
    const Rectangle slider{100, 0, 200, 20};
    float v = 0;
    int value = 30;
    // Both controls run in one frame, slider first, since the question is how the bar treats
    // exclusive input it does not own. The returned 0 is unused; the checks read the captured
    // variables.
    const auto frame = [&] {
        GuiSlider(slider, nullptr, nullptr, &v, 0, 100);
        value = GuiScrollBar(kBar, value, 0, 76);
        return 0;
    };
    run(Frame().mouse(150, 10).press(), frame);
    run(Frame().mouse(6, 94).down(), frame);  // over the bar's second arrow
    EXPECT_TRUE(gui.exclusive);
    EXPECT_EQ(30, value);
    // The slider still follows after the detour: x 200 is halfway along 100 to 300, so v is 50 of
    // 100.
    run(Frame().mouse(200, 10).down(), frame);
    EXPECT_EQ(50, v);
    EXPECT_EQ(slider, gui.exclusiveBounds);
}

// The slider is not drawn in the second frame and so cannot end its own drag; the bar does it on
// seeing no button held. That frame still counts as dragging, which is why the wheel notch over
// the bar leaves 40 and not 41.
TEST(ScrollBar, ReleasesASliderDragWhenBothButtonsAreUp)
{
    float v = 0;
    run(Frame().mouse(150, 10).press(), [&] { return GuiSlider(Rectangle{100, 0, 200, 20}, nullptr, nullptr, &v, 0, 100); });
    ASSERT_TRUE(gui.exclusive);
    EXPECT_EQ(40, run(Frame().mouse(6, 50).scroll(1), [] { return GuiScrollBar(kBar, 40, 0, 84); }));
    EXPECT_FALSE(gui.exclusive);
}

// The press at y 90 would jump to 82 and the wheel would move the value too, so a result of 40
// shows that both are ignored. A locked bar must not take exclusive input either, or it would
// block the other controls.
TEST(ScrollBar, LockedOrDisabledIgnoresInput)
{
    gui.locked = true;
    EXPECT_EQ(40, run(Frame().mouse(6, 90).press().scroll(3), [] { return GuiScrollBar(kBar, 40, 0, 84); }));
    EXPECT_FALSE(gui.exclusive);
    gui.locked = false;
    gui.state = GUI_STATE_DISABLED;
    EXPECT_EQ(40, run(Frame().mouse(6, 90).press().scroll(3), [] { return GuiScrollBar(kBar, 40, 0, 84); }));
    EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_BORDER_COLOR_DISABLED), BarSlider().color);
}

// The arrow step divides the range by the speed, and an integer division by 0 would end the
// program. With speed 0 the press leaves the value where it was.
TEST(ScrollBar, ZeroSpeedArrowDoesNotDivideByZero)
{
    GuiSetStyle(GUI_CTRL_SCROLLBAR, GUI_PROP_ARROWS_VISIBLE, 1);
    GuiSetStyle(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SPEED, 0);
    EXPECT_EQ(40, run(Frame().mouse(6, 6).press(), [] { return GuiScrollBar(kBar, 40, 0, 84); }));
}

// ------------------------------------------------------------------ scroll panel

namespace {

const Rectangle kPanel{0, 0, 200, 150};
// Twice the panel in both directions, so both bars appear unless a test passes other content.
const Rectangle kBigContent{0, 0, 400, 300};

// Collects what one call hands back. scroll goes in as the caller's offset and comes out clamped
// or moved; it is negative once the content has moved up or left.
struct PanelRun {
    Vector2 scroll;
    Rectangle view;
    int result;
};

PanelRun Panel(const Frame &f, Vector2 scroll, Rectangle content = kBigContent, const char *title = nullptr,
               Rectangle bounds = kPanel)
{
    PanelRun r{scroll, {}, 0};
    r.result = run(f, [&] { return GuiScrollPanel(bounds, title, content, &r.scroll, &r.view); });
    return r;
}

}  // namespace

// Inside the 1-pixel border and beside the 12-pixel bars the view is 200 - 2 - 12 = 186 by 150 - 2
// - 12 = 136. A slider is to its bar as the view is to the content: 186 * 186 / 400 is 86.49, cut
// to 86, and 136 * 136 / 300 is 61.65, cut to 61.
TEST(ScrollPanel, BothBarsViewSlidersAndCorner)
{
    const PanelRun r = Panel(Frame(), {0, 0});
    EXPECT_EQ((Rectangle{1, 1, 186, 136}), r.view);
    EXPECT_EQ((Vector2{0, 0}), r.scroll);
    EXPECT_TRUE(Drew({1, 137, 186, 12}));  // horizontal bar
    EXPECT_TRUE(Drew({187, 1, 12, 136}));  // vertical bar
    EXPECT_TRUE(Drew({1, 137, 86, 12}));   // its slider, 86 long
    EXPECT_TRUE(Drew({187, 1, 12, 61}));   // its slider, 61 long
    // The bars leave a 12-pixel square free where they meet, from (187, 137); the mark is inset by
    // 2 on each side, hence 8 by 8.
    const auto corner = DrawnAt({189, 139, 8, 8});
    ASSERT_TRUE(corner);
    EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_TEXT_COLOR_NORMAL), corner->color);
    EXPECT_EQ(16, GuiGetStyle(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SLIDER_SIZE));  // put back

    // Background first, frame last.
    const auto rects = log().rects();
    EXPECT_EQ(kPanel, rects.front().rect);
    EXPECT_EQ(StyleColor(GUI_CTRL_DEFAULT, GUI_PROP_BACKGROUND_COLOR), rects.front().color);
    // The frame is drawn as separate edge strips, and the bottom one comes last.
    EXPECT_EQ((Rectangle{0, 149, 200, 1}), rects.back().rect);
    EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_BORDER_COLOR_NORMAL), rects.back().color);
}

// The lowest offset shows the content's far end beside the bar and border: 200 - 400 - 12 - 1 =
// -213 across and 150 - 300 - 12 - 1 = -163 down. The highest is the border width, 1, and not 0.
TEST(ScrollPanel, OffsetIsClampedToTheContentsEnds)
{
    struct Case { Vector2 in, out; };
    const Case cases[] = {{{-1000, -1000}, {-213, -163}}, {{50, 50}, {1, 1}}, {{-100, -40}, {-100, -40}}};
    for (const Case &c : cases) EXPECT_EQ(c.out, Panel(Frame(), c.in).scroll) << c.in;
}

// Feeds the offset of one frame into the next while the content gets smaller. Without clamping in
// every frame the panel would go on showing the empty space past the new end. Once the content
// fits, the offset returns to 0.
TEST(ScrollPanel, ShrinkingContentPullsTheOffsetBack)
{
    Vector2 scroll = Panel(Frame(), {0, -163}).scroll;
    EXPECT_EQ(-163, scroll.y);
    scroll = Panel(Frame(), scroll, {0, 0, 400, 200}).scroll;
    EXPECT_EQ(-63, scroll.y);  // 200 - 150 + 12 + 1
    scroll = Panel(Frame(), scroll, {0, 0, 100, 100}).scroll;
    EXPECT_EQ((Vector2{0, 0}), scroll);
}

// Offsets move against the content: a notch towards the user subtracts 20 and a full trigger
// counts as two notches, 40. Shift or Control sends the same step to x and leaves y alone.
TEST(ScrollPanel, WheelAndTriggersScrollUnderThePointer)
{
    struct Case { const char *what; Frame frame; Vector2 in, out; };
    const Case cases[] = {
        {"notch towards the user", Frame().mouse(50, 50).scroll(-1), {0, 0}, {0, -20}},
        {"notch away", Frame().mouse(50, 50).scroll(1), {0, -100}, {0, -80}},
        {"right trigger", Frame().mouse(50, 50).axis(GAMEPAD_AXIS_RIGHT_TRIGGER, 1), {0, -100}, {0, -60}},
        {"left trigger", Frame().mouse(50, 50).axis(GAMEPAD_AXIS_LEFT_TRIGGER, 1), {0, -100}, {0, -140}},
        {"shift turns it sideways", Frame().mouse(50, 50).scroll(-1).key(KEY_LEFT_SHIFT), {0, 0}, {-20, 0}},
        {"control too", Frame().mouse(50, 50).scroll(-1).key(KEY_LEFT_CONTROL), {0, 0}, {-20, 0}},
        {"pointer outside", Frame().mouse(250, 50).scroll(-1), {0, 0}, {0, 0}},
    };
    for (const Case &c : cases) EXPECT_EQ(c.out, Panel(c.frame, c.in).scroll) << c.what;
}

// Content 100 wide fits, so there is nothing to move sideways, and the notch goes to y instead of
// being lost.
TEST(ScrollPanel, ShiftScrollsDownWhenThereIsNoHorizontalBar)
{
    EXPECT_EQ((Vector2{0, -20}), Panel(Frame().mouse(50, 50).scroll(-1).key(KEY_LEFT_SHIFT), {0, 0}, {0, 0, 100, 300}).scroll);
}

TEST(ScrollPanel, FastWheelForContentManyTimesTheView)
{
    // 6000 / 150 = 40 pixels per notch.
    EXPECT_EQ((Vector2{0, -40}), Panel(Frame().mouse(50, 50).scroll(-1), {0, 0}, {0, 0, 100, 6000}).scroll);
}

// The title bar is 24 high and the panel starts at 23, so their borders overlap by a pixel: 150 -
// 24 + 1 = 127 high. Border and horizontal bar leave 127 - 2 - 12 = 113 for the view. Result 1
// means a release over the title bar, not over the panel.
TEST(ScrollPanel, TitleBarTakesTheTopAndReportsClicks)
{
    PanelRun r = Panel(Frame(), {0, 0}, kBigContent, "Title");
    EXPECT_TRUE(Drew({0, 0, 200, 24}));   // title bar
    EXPECT_TRUE(Drew({0, 23, 200, 127})); // panel below it
    EXPECT_EQ((Rectangle{1, 24, 186, 113}), r.view);
    EXPECT_EQ(0, r.result);
    EXPECT_EQ(1, Panel(Frame().mouse(50, 10).release(), {0, 0}, kBigContent, "Title").result);
    EXPECT_EQ(0, Panel(Frame().mouse(50, 100).release(), {0, 0}, kBigContent, "Title").result);
}

// The minimum of 48 includes the title bar: with a title, the panel below gets 48 - 24 + 1 = 25.
// The caller's bounds of 30 are replaced for drawing.
TEST(ScrollPanel, ShortPanelIsRaisedToTheMinimumHeight)
{
    const Rectangle shortPanel{0, 0, 200, 30};
    Panel(Frame(), {0, 0}, {0, 0, 10, 10}, nullptr, shortPanel);
    EXPECT_EQ((Rectangle{0, 0, 200, 48}), log().rects().front().rect);
    Panel(Frame(), {0, 0}, {0, 0, 10, 10}, "T", shortPanel);
    EXPECT_TRUE(Drew({0, 23, 200, 25}));
}

// Fitting content resets even a given offset of (-30, 5) to 0 and leaves the wheel nothing to
// move. The view shrinks to the content's size instead of filling the panel.
TEST(ScrollPanel, FittingContentHasNoBarsAndNoOffset)
{
    const PanelRun r = Panel(Frame().mouse(50, 50).scroll(-3), {-30, 5}, {0, 0, 50, 40});
    EXPECT_EQ((Vector2{0, 0}), r.scroll);
    EXPECT_EQ((Rectangle{1, 1, 50, 40}), r.view);
    EXPECT_EQ(5u, log().rects().size());  // background and frame only
}

// The two bars depend on each other: 300 high needs the vertical bar, which cuts the usable width
// from 198 to 186, and only then does content 190 wide need the horizontal one.
TEST(ScrollPanel, OneOverflowingSideMakesRoomForBothBarsWhenTheOtherNoLongerFits)
{
    // 190 wide fits in 198 but not beside a vertical bar (186).
    Panel(Frame(), {0, 0}, {0, 0, 190, 300});
    EXPECT_TRUE(Drew({187, 1, 12, 136}));
    EXPECT_TRUE(Drew({1, 137, 186, 12}));
    // 180 wide fits beside it: only the vertical bar, full height.
    const PanelRun r = Panel(Frame(), {0, 0}, {0, 0, 180, 300});
    EXPECT_TRUE(Drew({187, 1, 12, 148}));
    EXPECT_EQ((Rectangle{1, 1, 180, 148}), r.view);
}

// With the vertical bar on the left, everything right of it starts 12 later: the view at 1 + 12 =
// 13, which is also the highest x offset. The y range stays as it was.
TEST(ScrollPanel, BarOnTheLeftShiftsTheViewAndTheOffsetRange)
{
    GuiSetStyle(GUI_CTRL_LISTVIEW, GUI_PROP_SCROLLBAR_SIDE, 0);
    const PanelRun r = Panel(Frame(), {50, 50});
    EXPECT_EQ((Rectangle{13, 1, 186, 136}), r.view);
    EXPECT_EQ((Vector2{13, 1}), r.scroll);
    EXPECT_TRUE(Drew({1, 1, 12, 136}));
    EXPECT_TRUE(Drew({13, 137, 186, 12}));
    EXPECT_TRUE(Drew({3, 139, 8, 8}));
    EXPECT_EQ(-201, Panel(Frame(), {-1000, 0}).scroll.x);  // 400 - 200 + 12 + 1 - 12
}

// The bar runs from 0 to 164 for the offsets 1 down to -163, so the offset is 1 minus the bar's
// value. The press gives 68.5 * 164 / 75 = 149.8, cut to 149, hence -148. At the top the offset is
// 1, the border width.
TEST(ScrollPanel, DraggingTheVerticalBarScrollsAndKeepsFollowingOutside)
{
    Vector2 scroll{0, 0};
    const auto panel = [&] { return GuiScrollPanel(kPanel, nullptr, kBigContent, &scroll, nullptr); };
    run(Frame().mouse(193, 100).press(), panel);
    EXPECT_EQ(-148, scroll.y);  // (100 - 1 - 30.5) * 164 / 75 - 1
    EXPECT_TRUE(gui.exclusive);
    EXPECT_EQ((Rectangle{187, 1, 12, 136}), gui.exclusiveBounds);
    run(Frame().mouse(400, 500).down(), panel);
    EXPECT_EQ(-163, scroll.y);
    run(Frame().mouse(400, -500).down(), panel);
    EXPECT_EQ(1, scroll.y);
    run(Frame().mouse(400, -500).release(), panel);
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ(0, scroll.x);
}

TEST(ScrollPanel, LookFollowsThePointerAndTheButton)
{
    const Color focused = StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_BORDER_COLOR_FOCUSED);
    const Color pressed = StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_BORDER_COLOR_PRESSED);
    Panel(Frame().mouse(50, 50), {0, 0});
    EXPECT_EQ(focused, log().rects().back().color);
    Panel(Frame().mouse(50, 50).down(), {0, 0});
    EXPECT_EQ(pressed, log().rects().back().color);
}

TEST(ScrollPanel, LockedOrDisabledIgnoresTheWheelButStillClamps)
{
    // Each pass starts from a reset gui, so the disabled pass is not also locked. A working wheel
    // would give -60 in y; -40 shows it ignored, while x is still pulled from -500 to -213.
    for (const bool lock : {true, false}) {
        ResetGui();
        gui.locked = lock;
        gui.state = lock ? GUI_STATE_NORMAL : GUI_STATE_DISABLED;
        EXPECT_EQ((Vector2{-213, -40}), Panel(Frame().mouse(50, 50).scroll(-1), {-500, -40}).scroll) << lock;
    }
    // Reads the log of the last pass, the disabled one, so the order of the loop's values matters.
    EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_BORDER_COLOR_DISABLED), log().rects().back().color);
}

// With no place to store the offset the panel works on a local one for this frame, which only the
// slider's position reveals: 9.6 is cut to 9, and the bar's top at 1 makes it 10.
TEST(ScrollPanel, NullScrollAndViewAreAccepted)
{
    EXPECT_EQ(0, run(Frame().mouse(50, 50).scroll(-1), [] { return GuiScrollPanel(kPanel, nullptr, kBigContent, nullptr, nullptr); }));
    EXPECT_TRUE(Drew({187, 10, 12, 61}));  // the local offset moved to -20: (20 + 1) * 75 / 164
}

// ------------------------------------------------------------------ list views

namespace {

const Rectangle kList{0, 0, 200, 100};
const char *kItems[] = {"i0", "i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9"};

// Stands for the variables a caller keeps between frames; passing the same object to several List
// calls makes a sequence. -1 means no item, and result holds the return value of the latest call.
struct ListState {
    int scroll = 0, active = -1, focus = -1;
    int result = 0;
};

// Runs a 10-item list in one frame on `s`.
void List(const Frame &f, ListState &s, const char **items = kItems, int count = 10)
{
    s.result = run(f, [&] { return GuiListViewEx(kList, items, count, &s.scroll, &s.active, &s.focus); });
}

}  // namespace

// Rows are 28 high and 2 apart, so they start at 3, 33 and 63, and 100 / 30 gives three of them.
// Their width is 200 - 2 * 2 - 1 - 12 = 183. The slider is 3/10 of the list's height of 100.
TEST(ListView, RowsAndScrollBarGeometry)
{
    ListState s;
    s.active = 0;
    List(Frame().mouse(50, 40), s);  // over row 1
    EXPECT_EQ(1, s.focus);
    const auto selected = DrawnAt({2, 3, 183, 28});
    ASSERT_TRUE(selected);
    EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_BASE_COLOR_PRESSED), selected->color);
    const auto focused = DrawnAt({2, 33, 183, 28});
    ASSERT_TRUE(focused);
    EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_BASE_COLOR_FOCUSED), focused->color);
    EXPECT_TRUE(Drew({187, 1, 12, 98}));  // the bar
    EXPECT_TRUE(Drew({187, 1, 12, 30}));  // its slider: 3 of 10 rows
    EXPECT_EQ("i0i1i2", log().text());
    // The labels share the letter i, so the digit is what identifies a row's text colour.
    EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_TEXT_COLOR_PRESSED), log().glyph('0')->color);
    EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_TEXT_COLOR_FOCUSED), log().glyph('1')->color);
    EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_TEXT_COLOR_NORMAL), log().glyph('2')->color);
    // The list sets slider size and speed for its own bar; if they were not restored, scroll bars
    // drawn later would take them over.
    EXPECT_EQ(16, GuiGetStyle(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SLIDER_SIZE));  // put back
    EXPECT_EQ(12, GuiGetStyle(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SPEED));
}

// The pitch is 20 + 4 = 24, and rows start at 1 + 4 = 5. Row 2 therefore begins at 5 + 48 = 53 and
// contains the pointer at y 60.
TEST(ListView, ItemHeightAndSpacingSetThePitch)
{
    GuiSetStyle(GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_HEIGHT, 20);
    GuiSetStyle(GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_SPACING, 4);
    ListState s;
    List(Frame().mouse(50, 60), s);
    EXPECT_EQ("i0i1i2i3", log().text());  // 100 / 24 rows
    EXPECT_EQ(2, s.focus);
    EXPECT_TRUE(Drew({4, 53, 179, 20}));  // 200 - 2 * 4 - 1 - 12 wide
}

// Ten items with three visible rows allow first rows 0 to 7. An index beyond that goes back to 0
// and is not clamped to 7.
TEST(ListView, ScrollIndexOutOfRangeRestartsAtZero)
{
    struct Case { int in, out; };
    const Case cases[] = {{8, 0}, {-1, 0}, {7, 7}, {3, 3}};
    for (const Case &c : cases) {
        ListState s;
        s.scroll = c.in;
        List(Frame(), s);
        EXPECT_EQ(c.out, s.scroll) << c.in;
    }
}

// Here a notch away lowers the first row by one item and a full trigger moves two, stopping at 0
// and 7. With the pointer on the list's own bar, at x 193, the notch has no effect.
TEST(ListView, WheelAndTriggersOverTheRowsScrollByItems)
{
    struct Case { const char *what; Frame frame; int in, out; };
    const Case cases[] = {
        {"away at the top", Frame().mouse(50, 50).scroll(1), 0, 0},
        {"away", Frame().mouse(50, 50).scroll(1), 3, 2},
        {"towards", Frame().mouse(50, 50).scroll(-1), 3, 4},
        {"towards at the end", Frame().mouse(50, 50).scroll(-1), 7, 7},
        {"right trigger", Frame().mouse(50, 50).axis(GAMEPAD_AXIS_RIGHT_TRIGGER, 1), 5, 3},
        {"left trigger", Frame().mouse(50, 50).axis(GAMEPAD_AXIS_LEFT_TRIGGER, 1), 5, 7},
        {"released triggers", Frame().mouse(50, 50).pad(), 5, 5},
        {"outside", Frame().mouse(300, 50).scroll(1), 3, 3},
        {"over the bar", Frame().mouse(193, 50).scroll(1), 3, 3},
    };
    for (const Case &c : cases) {
        ListState s;
        s.scroll = c.in;
        List(c.frame, s);
        EXPECT_EQ(c.out, s.scroll) << c.what;
    }
}

// The wheel is applied before the rows are drawn, so the new first row is visible in the same
// frame; a drag of the bar shows one frame later.
TEST(ListView, WheelScrollShowsAtOnce)
{
    ListState s;
    s.scroll = 3;
    List(Frame().mouse(50, 50).scroll(1), s);
    EXPECT_EQ("i2i3i4", log().text());
}

TEST(ListView, WheelDoesNothingWithoutAScrollBar)
{
    ListState s;
    List(Frame().mouse(50, 50).scroll(-2), s, kItems, 3);
    EXPECT_EQ(0, s.scroll);
    EXPECT_FALSE(Drew({187, 1, 12, 98}));
}

// Result 2 reports a changed selection, and deselecting counts as a change. Only a new press acts:
// a button held over the row must not toggle it again in every frame.
TEST(ListView, ClickSelectsAndClickingTheSelectionDeselects)
{
    ListState s;
    s.active = 2;
    List(Frame().mouse(50, 70).press(), s);  // row 2: the selected one
    EXPECT_EQ(-1, s.active);
    EXPECT_EQ(2, s.result);
    List(Frame().mouse(50, 10).press(), s);  // row 0
    EXPECT_EQ(0, s.active);
    EXPECT_EQ(2, s.result);
    List(Frame().mouse(50, 10).down(), s);   // held, not pressed again
    EXPECT_EQ(0, s.active);
    EXPECT_EQ(0, s.result);
}

// Row 1 of a list scrolled by 5 is item 6: active and focus are item indices, not positions on the
// screen.
TEST(ListView, SelectionIsTheItemUnderTheScrolledRow)
{
    ListState s;
    s.scroll = 5;
    List(Frame().mouse(50, 40).press(), s);
    EXPECT_EQ(6, s.active);
    EXPECT_EQ(6, s.focus);
}

// Row 1 ends at 61 and row 2 begins at 63, so y 62 belongs to no row. There the previous focus is
// kept, which avoids flicker between rows; leaving the whole list clears it.
TEST(ListView, FocusStaysBetweenRowsAndClearsOutside)
{
    ListState s;
    List(Frame().mouse(50, 40), s);
    EXPECT_EQ(1, s.focus);
    List(Frame().mouse(50, 62), s);  // the gap below row 1
    EXPECT_EQ(1, s.focus);
    List(Frame().mouse(50, 150), s);
    EXPECT_EQ(-1, s.focus);
}

// The rows are drawn before the bar is evaluated, so each frame's texts show the offset from
// before its own drag. The press gives 64 * 7 / 68 = 6.6, cut to 6, where 68 is the bar's 98 less
// its slider's 30.
TEST(ListView, DraggingItsBarScrollsFromTheNextFrameOn)
{
    ListState s;
    List(Frame().mouse(193, 80).press(), s);  // (80 - 1 - 15) * 7 / 68
    EXPECT_EQ(6, s.scroll);
    EXPECT_EQ("i0i1i2", log().text());
    List(Frame().mouse(500, 500).down(), s);
    EXPECT_EQ(7, s.scroll);
    EXPECT_EQ("i6i7i8", log().text());
    List(Frame().mouse(500, 500).release(), s);
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ(-1, s.active);
}

// While another control owns the input, even the focus stays at its old value of 4, although the
// pointer is over item 4, row 1 of a list scrolled by 3. This holds for press and wheel alike.
TEST(ListView, IgnoresInputWhileAnotherControlDrags)
{
    GuiBeginExclusive(Rectangle{500, 500, 10, 10});
    ListState s;
    s.focus = 4;
    s.scroll = 3;
    List(Frame().mouse(50, 40).press().scroll(1), s);
    EXPECT_EQ(4, s.focus);
    EXPECT_EQ(-1, s.active);
    EXPECT_EQ(3, s.scroll);
    EXPECT_EQ(0, s.result);
}

// Three items fill the three rows exactly, so no bar is drawn and rows gain its 12 pixels: 183 +
// 12 = 195. In the last two checks the first 2 is the result for a change, the second the index of
// c.
TEST(ListView, TextListWithRoomForAllShowsThemInOrderWithoutBar)
{
    int scroll = 0, active = 1;
    EXPECT_EQ(0, run(Frame(), [&] { return GuiListView(kList, "a;b;c", &scroll, &active); }));
    EXPECT_EQ("abc", log().text());
    EXPECT_LT(log().glyph('a')->pos.y, log().glyph('b')->pos.y);
    EXPECT_LT(log().glyph('b')->pos.y, log().glyph('c')->pos.y);
    EXPECT_TRUE(Drew({2, 33, 195, 28}));  // the selected row, full width
    EXPECT_EQ(2, run(Frame().mouse(50, 70).press(), [&] { return GuiListView(kList, "a;b;c", &scroll, &active); }));
    EXPECT_EQ(2, active);
}

TEST(ListView, NullTextDrawsNoRows)
{
    int active = -1;
    EXPECT_EQ(0, run(Frame().mouse(50, 10).press(), [&] { return GuiListView(kList, nullptr, nullptr, &active); }));
    EXPECT_EQ(-1, active);
    EXPECT_EQ(5u, log().rects().size());  // the frame
}

// The count alone carries the list when there are no texts: focus, selection and bar work as
// usual, but neither row highlights nor glyphs are drawn.
TEST(ListView, NullItemsStillTrackFocusAndSelection)
{
    ListState s;
    List(Frame().mouse(50, 40).press(), s, nullptr, 10);
    EXPECT_EQ(1, s.active);
    EXPECT_EQ(1, s.focus);
    EXPECT_EQ(2, s.result);
    EXPECT_TRUE(log().glyphs().empty());
    EXPECT_TRUE(Drew({187, 1, 12, 98}));
    EXPECT_FALSE(Drew({2, 33, 183, 28}));
}

// Without a place to store a selection the press reports no change, and the row under the pointer
// keeps the focused colour instead of the pressed one.
TEST(ListView, NullActiveNeverHighlightsASelection)
{
    EXPECT_EQ(0, run(Frame().mouse(50, 40).press(), [] { return GuiListViewEx(kList, kItems, 10, nullptr, nullptr, nullptr); }));
    const auto row = DrawnAt({2, 33, 183, 28});
    ASSERT_TRUE(row);
    EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_BASE_COLOR_FOCUSED), row->color);
}

TEST(ListView, BorderedItemsGetAFrameEach)
{
    GuiSetStyle(GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_BORDERED, 1);
    ListState s;
    List(Frame(), s);
    const Color border = StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_BORDER_COLOR_NORMAL);
    // The tops of the three visible rows, at a pitch of 30.
    for (const float y : {3.0f, 33.0f, 63.0f}) {
        const auto top = DrawnAt({2, y, 183, 1});
        ASSERT_TRUE(top) << y;
        EXPECT_EQ(border, top->color);
    }
}

// The press over row 0 must not move the selection from 1. The focus passed in as 2 is not
// highlighted, unlike the selection, so a disabled list still shows what is chosen.
TEST(ListView, DisabledGreysTextsAndHighlightsOnlyTheSelection)
{
    gui.state = GUI_STATE_DISABLED;
    ListState s;
    s.active = 1;
    s.focus = 2;
    List(Frame().mouse(50, 10).press(), s);
    EXPECT_EQ(1, s.active);
    EXPECT_EQ(0, s.result);
    const auto row = DrawnAt({2, 33, 183, 28});
    ASSERT_TRUE(row);
    EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_BASE_COLOR_DISABLED), row->color);
    EXPECT_FALSE(Drew({2, 63, 183, 28}));
    for (const Draw &g : log().glyphs()) EXPECT_EQ(StyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_TEXT_COLOR_DISABLED), g.color);
}

// Height and spacing of 0 make a pitch of 0, and the number of visible rows is the list's height
// divided by the pitch; the list must show no rows instead of dividing by zero.
TEST(ListView, StyleWithoutRoomPerRowShowsNoRows)
{
    GuiSetStyle(GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_HEIGHT, 0);
    GuiSetStyle(GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_SPACING, 0);
    ListState s;
    List(Frame().mouse(50, 40).press(), s);
    EXPECT_TRUE(log().glyphs().empty());
}
