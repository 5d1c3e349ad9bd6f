// Sliders, slider bars and progress bars: the value mapping, clamping, drags
// under exclusive input, the handle and bar rectangles, the side texts and
// the progress bar's frame pieces and fill.
#include "harness.h"

namespace {

// With a 1-pixel border and a 16-pixel handle, the handle is drawn along 200 - 16 - 2 = 182
// pixels, while the pointer is mapped back to a value along 200 - 16 = 184. The expected numbers
// below rest on these two lengths.
const Rectangle kSlider{100, 100, 200, 20};

// GuiGetStyle returns a signed int, so a colour with its top bit set, such as 0xaabbccdd, comes
// back negative. The cast restores the same 32 bits before GetColor splits them into channels.
Color StyleColor(int control, int property) { return GetColor(static_cast<unsigned int>(GuiGetStyle(control, property))); }

// The slider draws its frame as 1 fill + 4 border bands; the handle or bar comes next.
Draw Knob() { return log().rects().at(5); }

// A slider over 0..100 on kSlider, on the caller's value.
auto Slider(float &value) { return [&value] { return GuiSlider(kSlider, nullptr, nullptr, &value, 0, 100); }; }

}  // namespace

// ------------------------------------------------------------------ slider

TEST(Slider, HandleSitsWhereTheValueMapsBetweenTheInnerEdges)
{
    struct Case { float value, x; };
    // The expected x is 100 + value * 182 / 100 with the fraction cut off: 25 gives 145.5, so 145,
    // and 100 gives 282. Value 0 would land on the border at 100 and is held at 101.
    const Case cases[] = {{0, 101}, {100, 282}, {50, 191}, {25, 145}};
    for (const Case &c : cases) {
        float v = c.value;
        EXPECT_EQ(0, run(Frame(), Slider(v))) << c.value;
        // The top is 100 plus one pixel of border and one of padding, and the same two pixels at
        // the bottom leave 16 of the 20 in height.
        EXPECT_EQ((Rectangle{c.x, 102, 16, 16}), Knob().rect) << c.value;
        EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_BASE_COLOR_PRESSED), Knob().color);
    }
}

TEST(Slider, PressMapsThePointerToTheValue)
{
    struct Case { float min, max, pointerX, expected; };
    // The pointer stands for the middle of the handle, hence the 8 taken off. In the range 10..20
    // a press at 246 gives (246 - 108) / 184 = 0.75, so 17.5.
    const Case cases[] = {
        {0, 100, 150, 4200.0f / 184},  // (150 - 100 - 8) / 184 * 100
        {0, 100, 108, 0},              // handle centre on the left end
        {0, 100, 292, 100},            // handle centre on the right end
        {0, 100, 200, 50},             // the middle
        {-50, 50, 200, 0},
        {10, 20, 246, 17.5f},
        {0, 100, 101, 0},              // left of the handle's reach: clamped
        {0, 100, 299, 100},            // right of it: clamped
    };
    for (const Case &c : cases) {
        // A press leaves the drag open at the end of the frame, so without a reset the next case
        // would start in the middle of the previous one.
        ResetGui();
        float v = c.min;
        const int result = run(Frame().mouse(c.pointerX, 110).press(),
                               [&] { return GuiSlider(kSlider, nullptr, nullptr, &v, c.min, c.max); });
        EXPECT_FLOAT_EQ(c.expected, v) << c.pointerX;
        // The result is 2 only when the value moved. A press at 108 maps to the minimum the value
        // already has, so it returns 0 although the drag has begun.
        EXPECT_EQ(v != c.min ? 2 : 0, result) << c.pointerX;
        EXPECT_TRUE(gui.exclusive);
    }
}

TEST(Slider, HandleIsDrawnFromTheNewValueAndPressedColour)
{
    float v = 0;
    // The value is 0 when the frame starts and 50 after the press. The handle at 191 instead of
    // 101 shows that input is handled before drawing, with no frame of delay.
    EXPECT_EQ(2, run(Frame().mouse(200, 110).press(), Slider(v)));
    EXPECT_EQ((Rectangle{191, 102, 16, 16}), Knob().rect);
    EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_TEXT_COLOR_PRESSED), Knob().color);
    EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_BORDER_COLOR_PRESSED), log().rects().at(1).color);
}

TEST(Slider, HoverFocusesWithoutChangingTheValue)
{
    float v = 30;
    EXPECT_EQ(0, run(Frame().mouse(200, 110), Slider(v)));
    EXPECT_EQ(30, v);
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_TEXT_COLOR_FOCUSED), Knob().color);
}

TEST(Slider, DragFollowsThePointerOutsideAndBackUntilRelease)
{
    float v = 0;
    // Only the pointer's x counts once the drag has begun. The frames give about 22.8, then 100
    // and 0 by clamping, then 50; the last frame repeats the position, so the value stays and the
    // result is 0.
    const auto results = runFrames({Frame().mouse(150, 110).press(),
                                    Frame().mouse(500, 400).down(),   // far right, below
                                    Frame().mouse(-50, 20).down(),    // far left, above
                                    Frame().mouse(200, 300).down(),   // below the middle
                                    Frame().mouse(200, 300).down()},
                                   Slider(v));
    EXPECT_EQ((std::vector<int>{2, 2, 2, 2, 0}), results);
    EXPECT_EQ(50, v);
    EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_TEXT_COLOR_PRESSED), Knob().color);  // still pressed outside
    EXPECT_TRUE(gui.exclusive);
    EXPECT_EQ(kSlider, gui.exclusiveBounds);

    // Released far away: the drag ends and the value stays where it was.
    EXPECT_EQ(0, run(Frame().mouse(260, 300).release(), Slider(v)));
    EXPECT_EQ(50, v);
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ(Rectangle{}, gui.exclusiveBounds);
    EXPECT_EQ(0, run(Frame().mouse(260, 300), Slider(v)));
    EXPECT_EQ(50, v);
}

TEST(Slider, DraggingBeyondTheRightEndGivesExactlyTheMaximum)
{
    float v = 0;
    runFrames({Frame().mouse(150, 110).press(), Frame().mouse(1000, 110).down()},
              [&] { return GuiSlider(kSlider, nullptr, nullptr, &v, 0.1f, 0.7f); });
    // The comparison is exact on purpose: computing 0.1f + 1 * (0.7f - 0.1f) in floats may miss
    // 0.7f by a rounding step, and a caller testing for the maximum would then never see it.
    EXPECT_EQ(0.7f, v);
}

TEST(Slider, GamepadButtonDragsLikeTheLeftButton)
{
    float v = 0;
    // The second frame moves the pointer well below the slider, so reaching 50 there needs a real
    // drag and not just a button held over the control.
    runFrames({Frame().mouse(150, 110).padButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN),
               Frame().mouse(200, 500).padButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN)},
              Slider(v));
    EXPECT_EQ(50, v);
    run(Frame().mouse(200, 500).padRelease(GAMEPAD_BUTTON_RIGHT_FACE_DOWN), Slider(v));
    EXPECT_FALSE(gui.exclusive);
}

TEST(Slider, ButtonHeldFromElsewhereStartsADragWhenThePointerArrives)
{
    float v = 0;
    // Holding the button outside must not claim exclusive input. The next frame has the button
    // down without a new press, so a drag starts from the held state and not from the moment of
    // pressing.
    run(Frame().mouse(50, 50).down(), Slider(v));
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ(2, run(Frame().mouse(200, 110).down(), Slider(v)));
    EXPECT_EQ(50, v);
    EXPECT_TRUE(gui.exclusive);
}

TEST(Slider, DragBlocksEveryOtherControlUntilRelease)
{
    const Rectangle other{100, 200, 200, 20};
    const Rectangle bar{100, 300, 200, 24};
    const char *items[] = {"one", "two", "three"};
    float dragged = 0, second = 40;
    // The indices start at -1, so that even touching row 0 of the list would show as a change.
    int scroll = 0, active = -1, focus = -1;
    int clicks = 0, secondResult = 0, listResult = 0;
    // The order of the calls matters: the dragged slider comes first, so in the release frame it
    // gives up exclusive input before the list looks at the pointer.
    const auto frame = [&] {
        GuiSlider(kSlider, nullptr, nullptr, &dragged, 0, 100);
        secondResult += GuiSlider(other, nullptr, nullptr, &second, 0, 100);
        clicks += GuiStatusBar(bar, "bar");
        listResult += GuiListViewEx(Rectangle{100, 400, 200, 100}, items, 3, &scroll, &active, &focus);
        return 0;
    };
    runFrames({Frame().mouse(150, 110).press(),
               Frame().mouse(200, 210).down(),     // over the second slider
               Frame().mouse(200, 310).down(),     // over the status bar
               Frame().mouse(150, 420).down()},    // over the list's first row
              frame);
    EXPECT_EQ(0, secondResult);
    EXPECT_EQ(40, second);
    EXPECT_EQ(-1, focus);
    EXPECT_EQ(-1, active);
    EXPECT_EQ(0, listResult);
    EXPECT_FLOAT_EQ(100.0f * 42 / 184, dragged);  // x back at 150
    EXPECT_TRUE(gui.exclusive);

    // The release frame ends the drag in the first slider; the list, drawn
    // after it in the same frame, takes input again.
    run(Frame().mouse(150, 420).release(), frame);
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ(0, focus);
    // A press on the second slider now works, which shows that the earlier zeros came from the
    // drag and not from a control that takes no input.
    run(Frame().mouse(200, 210).press(), frame);
    EXPECT_EQ(50, second);
    EXPECT_EQ(0, clicks);
}

TEST(Slider, AnotherDraggingControlReleasesADragWhoseOwnerIsGone)
{
    float v = 0, other = 10;
    // The press stores exclusive input in the shared gui state, where it outlasts the control that
    // claimed it.
    run(Frame().mouse(150, 110).press(), Slider(v));
    ASSERT_TRUE(gui.exclusive);
    // The owner is no longer drawn; the other slider, far from the pointer,
    // still sees the buttons up and ends the drag.
    run(Frame().mouse(150, 110), [&] { return GuiSlider(Rectangle{0, 500, 100, 20}, nullptr, nullptr, &other, 0, 100); });
    EXPECT_FALSE(gui.exclusive);
    // Ending someone else's drag must not count as input for the slider that does it, so its own
    // value stays.
    EXPECT_EQ(10, other);
}

TEST(Slider, OutOfRangeValueIsClampedOnlyWhenTakingInput)
{
    // Without input the value is left alone and only the drawing is limited: 150 would put the
    // handle at 100 + 273 = 373, so it is held at 300 - 16 - 1 = 283. That is one pixel right of
    // the 282 drawn for a true maximum.
    struct Case { const char *what; int state; bool locked; float expected; int result; float knobX; };
    const Case cases[] = {
        {"normal", GUI_STATE_NORMAL, false, 100, 2, 282},
        {"locked", GUI_STATE_NORMAL, true, 150, 0, 283},    // held at its right limit
        {"disabled", GUI_STATE_DISABLED, false, 150, 0, 283},
    };
    for (const Case &c : cases) {
        ResetGui();
        gui.state = c.state;
        gui.locked = c.locked;
        float v = 150;
        EXPECT_EQ(c.result, run(Frame(), Slider(v))) << c.what;
        EXPECT_EQ(c.expected, v) << c.what;
        EXPECT_EQ(c.knobX, Knob().rect.x) << c.what;
    }
    ResetGui();
    // Clamping from below also reports a change, with no pointer or button involved.
    float low = -20;
    EXPECT_EQ(2, run(Frame(), Slider(low)));
    EXPECT_EQ(0, low);
}

TEST(Slider, NullValueStartsAtHalfTheRangeAndIsClamped)
{
    // Over 10..20 the local value starts at 5, below the range.
    EXPECT_EQ(2, run(Frame(), [] { return GuiSlider(kSlider, nullptr, nullptr, nullptr, 10, 20); }));
    // The local 5 is raised to 10, hence the result 2 and the handle at the left end. Over 0..20
    // the start is 10, already inside the range, so nothing changes and the handle sits in the
    // middle.
    EXPECT_EQ(101, Knob().rect.x);
    EXPECT_EQ(0, run(Frame(), [] { return GuiSlider(kSlider, nullptr, nullptr, nullptr, 0, 20); }));
    EXPECT_EQ(191, Knob().rect.x);
}

TEST(Slider, DisabledDrawsDisabledColoursAndIgnoresThePointer)
{
    gui.state = GUI_STATE_DISABLED;
    float v = 50;
    // The press lies inside the slider and would map to about 6.5 in the normal state, so an
    // unchanged 50 proves that the pointer was ignored.
    EXPECT_EQ(0, run(Frame().mouse(120, 110).press(), Slider(v)));
    EXPECT_EQ(50, v);
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_BASE_COLOR_DISABLED), log().rects().at(0).color);
    EXPECT_EQ(StyleColor(GUI_CTRL_SLIDER, GUI_PROP_TEXT_COLOR_DISABLED), Knob().color);
}

TEST(Slider, StateOutsideTheKnownOnesDrawsNoHandle)
{
    gui.state = 7;
    float v = 50;
    run(Frame(), Slider(v));
    // These five are the fill and the four border bands; an unknown state skips the handle. Knob()
    // would fail here, as there is no entry at index 5.
    EXPECT_EQ(5u, log().rects().size());
}

TEST(Slider, SideTextsSitOnePaddingOutsideCentredOnTheControl)
{
    float v = 0;
    // The padding is 4: the left text starts at 100 - 4 - 14 = 82 and the right one at 300 + 4 =
    // 304. Text 10 high in a control 20 high starts 5 below its top.
    run(Frame(), [&] { return GuiSlider(kSlider, "ab", "xyz", &v, 0, 100); });
    // "ab" is 14 wide: right-aligned in (82, 105, 14, 10); "xyz" starts at 304.
    const auto a = log().glyph('a'), x = log().glyph('x');
    ASSERT_TRUE(a && x);
    EXPECT_EQ((Vector2{82, 105}), a->pos);
    EXPECT_EQ((Vector2{304, 105}), x->pos);
    EXPECT_EQ(StyleColor(GUI_CTRL_LABEL, GUI_PROP_TEXT_COLOR_NORMAL), a->color);
    EXPECT_EQ("abxyz", log().text());  // left first

    // The side texts follow the slider's state, though their colours come from the label's style.
    run(Frame().mouse(200, 110), [&] { return GuiSlider(kSlider, "ab", nullptr, &v, 0, 100); });
    EXPECT_EQ(StyleColor(GUI_CTRL_LABEL, GUI_PROP_TEXT_COLOR_FOCUSED), log().glyph('a')->color);
}

// ------------------------------------------------------------------ slider bar

TEST(SliderBar, BarGrowsFromTheLeftInnerEdge)
{
    struct Case { float value, width; };
    // The width is value * 198 / 100 with the fraction cut off, 198 being the 200 pixels less both
    // borders. So 25 gives 49.5, drawn as 49.
    const Case cases[] = {{25, 49}, {0, 0}, {100, 198}, {50, 99}};
    for (const Case &c : cases) {
        float v = c.value;
        run(Frame(), [&] { return GuiSliderBar(kSlider, nullptr, nullptr, &v, 0, 100); });
        EXPECT_EQ((Rectangle{101, 102, c.width, 16}), Knob().rect) << c.value;
    }
    EXPECT_EQ(16, GuiGetStyle(GUI_CTRL_SLIDER, GUI_PROP_SLIDER_WIDTH));  // put back
}

TEST(SliderBar, LockedValueAboveTheRangeDrawsAtMostTheInnerWidth)
{
    gui.locked = true;
    // Locked input leaves 150 unclamped, and 150 * 198 / 100 = 297 would run out of the frame, so
    // the width is cut to 198.
    float v = 150;
    run(Frame(), [&] { return GuiSliderBar(kSlider, nullptr, nullptr, &v, 0, 100); });
    EXPECT_EQ((Rectangle{101, 102, 198, 16}), Knob().rect);
}

TEST(SliderBar, PressMapsThePointerWithoutHandleWidth)
{
    float v = 0;
    // With no handle to centre, the whole width counts: (150 - 100) / 200 is a quarter of the
    // range.
    EXPECT_EQ(2, run(Frame().mouse(150, 110).press(),
                     [&] { return GuiSliderBar(kSlider, nullptr, nullptr, &v, 0, 100); }));
    EXPECT_FLOAT_EQ(25, v);
}

// ------------------------------------------------------------------ progress bar

namespace {

const Rectangle kProgress{0, 0, 100, 20};

struct Piece { Rectangle rect; Color color; };

std::vector<Piece> Pieces()
{
    std::vector<Piece> out;
    for (const Draw &d : log().rects()) out.push_back({d.rect, d.color});
    return out;
}

}  // namespace

TEST(ProgressBar, HalfwayFramePiecesAndFill)
{
    float v = 0.5f;
    EXPECT_EQ(0, run(Frame(), [&] { return GuiProgressBar(kProgress, nullptr, nullptr, &v, 0, 1); }));
    const Color reached = StyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BORDER_COLOR_FOCUSED);
    const Color rest = StyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BORDER_COLOR_NORMAL);
    const Color fill = StyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BASE_COLOR_PRESSED);
    const auto pieces = Pieces();
    ASSERT_EQ(7u, pieces.size());
    // The inner width is 98, so half is a fill of 49, and the frame changes colour at 50, where
    // the fill ends. The left band lies between the top and bottom ones and is 18 high; the right
    // band takes the full 20.
    const Piece expected[] = {
        {{0, 0, 50, 1}, reached}, {{0, 1, 1, 18}, reached}, {{0, 19, 50, 1}, reached},
        {{50, 0, 49, 1}, rest},   {{50, 19, 49, 1}, rest},  {{99, 0, 1, 20}, rest},
        {{1, 2, 49, 16}, fill},
    };
    for (size_t i = 0; i < pieces.size(); i++) {
        EXPECT_EQ(expected[i].rect, pieces[i].rect) << i;
        EXPECT_EQ(expected[i].color, pieces[i].color) << i;
    }
}

TEST(ProgressBar, FullFrameIsReachedAndEmptyFrameIsNot)
{
    const Color reached = StyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BORDER_COLOR_FOCUSED);
    const Color rest = StyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BORDER_COLOR_NORMAL);

    float full = 1;
    run(Frame(), [&] { return GuiProgressBar(kProgress, nullptr, nullptr, &full, 0, 1); });
    auto pieces = Pieces();
    ASSERT_EQ(5u, pieces.size());
    for (int i = 0; i < 4; i++) EXPECT_EQ(reached, pieces[i].color) << i;
    EXPECT_EQ((Rectangle{99, 0, 1, 20}), pieces[3].rect);
    // At either end of the range the frame needs four bands instead of six, which puts the fill at
    // index 4.
    EXPECT_EQ((Rectangle{1, 2, 98, 16}), pieces[4].rect);

    float empty = 0;
    run(Frame(), [&] { return GuiProgressBar(kProgress, nullptr, nullptr, &empty, 0, 1); });
    pieces = Pieces();
    ASSERT_EQ(5u, pieces.size());
    EXPECT_EQ((Rectangle{0, 0, 1, 20}), pieces[0].rect);
    for (int i = 0; i < 4; i++) EXPECT_EQ(rest, pieces[i].color) << i;
    // At exactly the minimum a fill of width 0 is still drawn. Below the minimum there is none, so
    // the number of pieces differs between the two.
    EXPECT_EQ(0, pieces[4].rect.width);
}

TEST(ProgressBar, FillIsProportionalWithinAnOffsetRange)
{
    float v = 75;
    run(Frame(), [&] { return GuiProgressBar(kProgress, nullptr, nullptr, &v, 50, 100); });
    // (75 - 50) / (100 - 50) is one half, the same 49 of 98 pixels as in the 0..1 case.
    EXPECT_EQ((Rectangle{1, 2, 49, 16}), Pieces().back().rect);
}

TEST(ProgressBar, FillAnchoredAtTheRightKeepsTheFrameSplit)
{
    GuiSetStyle(GUI_CTRL_PROGRESSBAR, GUI_PROP_PROGRESS_FROM_RIGHT, 1);
    float v = 0.5f;
    run(Frame(), [&] { return GuiProgressBar(kProgress, nullptr, nullptr, &v, 0, 1); });
    const auto pieces = Pieces();
    // The fill ends at the right inner edge, 99 - 49 = 50, while the reached colour of the frame
    // still starts from the left.
    EXPECT_EQ((Rectangle{50, 2, 49, 16}), pieces.back().rect);
    EXPECT_EQ((Rectangle{0, 0, 50, 1}), pieces.front().rect);
}

TEST(ProgressBar, ClampsFromAboveOnlyInEveryState)
{
    struct Case { const char *what; int state; float value, expected; int result; };
    // Unlike the slider, the bar also corrects a value above the maximum, and reports it, when
    // disabled. A value below the minimum stays with the caller, so -1 comes back as -1.
    const Case cases[] = {
        {"above", GUI_STATE_NORMAL, 2, 1, 2},
        {"above, disabled", GUI_STATE_DISABLED, 2, 1, 2},
        {"below", GUI_STATE_NORMAL, -1, -1, 0},
        {"inside", GUI_STATE_NORMAL, 0.25f, 0.25f, 0},
    };
    for (const Case &c : cases) {
        ResetGui();
        gui.state = c.state;
        float v = c.value;
        EXPECT_EQ(c.result, run(Frame(), [&] { return GuiProgressBar(kProgress, nullptr, nullptr, &v, 0, 1); }))
            << c.what;
        EXPECT_EQ(c.expected, v) << c.what;
    }
}

TEST(ProgressBar, ValueBelowTheMinimumDrawsTheWholeFrameNormalAndNoFill)
{
    float v = -1;
    run(Frame(), [&] { return GuiProgressBar(kProgress, nullptr, nullptr, &v, 0, 1); });
    const auto pieces = Pieces();
    ASSERT_EQ(4u, pieces.size());
    for (const Piece &p : pieces) EXPECT_EQ(StyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BORDER_COLOR_NORMAL), p.color);
}

TEST(ProgressBar, DisabledDrawsOnlyTheDisabledFrameAndTexts)
{
    gui.state = GUI_STATE_DISABLED;
    float v = 0.5f;
    run(Frame(), [&] { return GuiProgressBar(kProgress, "L", nullptr, &v, 0, 1); });
    const auto pieces = Pieces();
    ASSERT_EQ(4u, pieces.size());  // the border bands, no fill
    for (const Piece &p : pieces) EXPECT_EQ(StyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BORDER_COLOR_DISABLED), p.color);
    EXPECT_EQ(StyleColor(GUI_CTRL_LABEL, GUI_PROP_TEXT_COLOR_DISABLED), log().glyph('L')->color);
}

TEST(ProgressBar, TakesNoInputAndIgnoresDrags)
{
    float v = 0.5f;
    EXPECT_EQ(0, run(Frame().mouse(80, 10).press(), [&] { return GuiProgressBar(kProgress, nullptr, "R", &v, 0, 1); }));
    EXPECT_EQ(0.5f, v);
    EXPECT_FALSE(gui.exclusive);
    // The text stands 4 pixels right of the bar's edge at 100, and (20 - 10) / 2 = 5 below its
    // top.
    EXPECT_EQ((Vector2{104, 5}), log().glyph('R')->pos);
}
