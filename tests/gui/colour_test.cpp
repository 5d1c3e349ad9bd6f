// The colour controls: the RGB/HSV conversions, the saturation/value panel,
// the hue and alpha bars, the two pickers, and their drags under exclusive
// input.
#include "harness.h"

#include <cmath>
#include <sstream>

namespace {

// The sizes keep the arithmetic easy to trace. On the panel one pixel is 0.01 of saturation and
// 0.02 of value, and on the hue bar one pixel is 3.6 degrees. The alpha bar's 95 pixels hold nine
// whole 10-pixel checker cells and leave 5 over, which is what the checkerboard tests need.
const Rectangle kPanel{10, 20, 100, 50};
const Rectangle kHue{200, 100, 20, 100};
const Rectangle kAlpha{300, 100, 95, 20};

// Colour picker slot colours of the default style.
const Color kBorderNormal = Hex(0x838383ff);
const Color kBorderFocused = Hex(0x5bb2d9ff);
const Color kBorderPressed = Hex(0x0492c7ff);
const Color kBorderDisabled = Hex(0xb5c1c2ff);
const Color kBaseDisabled = Hex(0xe6e9e9ff);
const Color kWhite = WHITE, kBlack = BLACK;

// One byte step of a channel is 1 / 255, about 0.0039, so this tolerance absorbs float rounding
// but still tells neighbouring byte colours apart.
constexpr float kTolerance = 1e-5f;

void ExpectNear(Vector3 want, Vector3 got, const std::string &what)
{
    EXPECT_NEAR(want.x, got.x, kTolerance) << what;
    EXPECT_NEAR(want.y, got.y, kTolerance) << what;
    EXPECT_NEAR(want.z, got.z, kTolerance) << what;
}

// The gradients come in drawing order, and the tests index them by it. The log covers the latest
// frame only: after four frames of a picker it still holds one picker's 8 gradients.
std::vector<Draw> Gradients() { return log().of(DrawKind::Gradient); }

// The colour of the frame: the top band of the control's border.
std::optional<Color> FrameColor(Rectangle bounds) { return log().fillAt(bounds.x + bounds.width / 2, bounds.y); }

// These three helpers run one control for one frame and pass the caller's variable through, so a
// test can carry a value from frame to frame. The drag itself lives in the global gui state
// between the calls.
int Panel(const Frame &f, Vector3 &hsv) { return run(f, [&] { return GuiColorPanelHSV(kPanel, nullptr, &hsv); }); }
int HueBar(const Frame &f, float &hue) { return run(f, [&] { return GuiColorBarHue(kHue, nullptr, &hue); }); }
int AlphaBar(const Frame &f, float &alpha) { return run(f, [&] { return GuiColorBarAlpha(kAlpha, nullptr, &alpha); }); }

}  // namespace

// ------------------------------------------------------------------ conversions

TEST(ColourConversion, RgbToHsvOfPureHuesGreysBlackAndWhite)
{
    struct Case { Vector3 rgb, hsv; };
    // The orange case shows the hue arithmetic: for (1, 0.5, 0) the spread is 1 and the hue is 60
    // * (0.5 - 0) / 1 = 30. For (0.5, 0.25, 0.25) the saturation is 0.25 / 0.5 = 0.5. Greys and
    // black have no hue to compute, and black would also divide by zero for the saturation, so
    // they are pinned to 0.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 1}},      {{1, 1, 0}, {60, 1, 1}},    {{0, 1, 0}, {120, 1, 1}},
        {{0, 1, 1}, {180, 1, 1}},    {{0, 0, 1}, {240, 1, 1}},   {{1, 0, 1}, {300, 1, 1}},
        {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}}, {{0, 0, 0}, {0, 0, 0}}, {{1, 1, 1}, {0, 0, 1}},
        {{1, 0.5f, 0}, {30, 1, 1}},  {{0.5f, 0.25f, 0.25f}, {0, 0.5f, 0.5f}},
        {{0.2f, 0.2f, 0.2000001f}, {0, 0, 0.2000001f}},  // closer than the grey threshold
    };
    for (const Case &c : cases) {
        std::ostringstream what;
        what << "rgb " << c.rgb.x << " " << c.rgb.y << " " << c.rgb.z;
        ExpectNear(c.hsv, ConvertRGBtoHSV(c.rgb), what.str());
    }
}

TEST(ColourConversion, HsvToRgbOfTheDocumentedCases)
{
    struct Case { Vector3 hsv, rgb; };
    // With saturation 0 the hue plays no part, so hue 200 still gives a plain grey. Hues of 360
    // and more come out as red: 500 gives (1, 0.5, 0.5), the tint of hue 0, and is not wrapped to
    // 140, which would be a green.
    const Case cases[] = {
        {{360, 1, 1}, {1, 0, 0}}, {{120, 1, 1}, {0, 1, 0}}, {{330, 1, 1}, {1, 0, 0.5f}},
        {{200, 0, 0.3f}, {0.3f, 0.3f, 0.3f}}, {{0, 1, 1}, {1, 0, 0}}, {{60, 1, 1}, {1, 1, 0}},
        {{180, 0.5f, 1}, {0.5f, 1, 1}}, {{270, 1, 0.5f}, {0.25f, 0, 0.5f}}, {{500, 0.5f, 1}, {1, 0.5f, 0.5f}},
    };
    for (const Case &c : cases) {
        std::ostringstream what;
        what << "hsv " << c.hsv.x << " " << c.hsv.y << " " << c.hsv.z;
        ExpectNear(c.rgb, ConvertHSVtoRGB(c.hsv), what.str());
    }
}

TEST(ColourConversion, EveryByteColourSurvivesTheRoundTrip)
{
    // Pairs such as 0 and 1, 127 and 128 or 254 and 255 make near-greys whose channels differ by
    // one byte step. That is the smallest difference between byte colours, and it must not be
    // mistaken for grey.
    const int levels[] = {0, 1, 17, 64, 127, 128, 200, 254, 255};
    for (int r : levels)
        for (int g : levels)
            for (int b : levels) {
                const Vector3 rgb{r / 255.0f, g / 255.0f, b / 255.0f};
                const Vector3 hsv = ConvertRGBtoHSV(rgb);
                EXPECT_GE(hsv.x, 0.0f);
                // The hue range is half open. A red with a little more blue than green lies just
                // under the top: (255, 0, 1) is 360 - 60 / 255, about 359.76, and not a negative
                // angle.
                EXPECT_LT(hsv.x, 360.0f);
                ExpectNear(rgb, ConvertHSVtoRGB(hsv),
                           "rgb " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
            }
}

// ------------------------------------------------------------------ panel

TEST(ColorPanel, PressMapsSaturationLeftToRightAndValueBottomToTop)
{
    struct Case { float x, y, saturation, value; };
    // Worked for (35, 60): saturation is (35 - 10) / 100 = 0.25 and value is 1 - (60 - 20) / 50 =
    // 0.2. The last case presses the last whole pixel inside the panel, so it stops at 0.99 and
    // 0.02, short of the full 1 and 0.
    const Case cases[] = {
        {10, 20, 0, 1}, {60, 45, 0.5f, 0.5f}, {35, 60, 0.25f, 0.2f}, {109, 69, 0.99f, 0.02f},
    };
    for (const Case &c : cases) {
        // The press of the case before leaves the panel holding exclusive input. Without the reset
        // the next case would continue that drag and no longer test a fresh press.
        ResetGui();
        // The starting 0.7 differs from the saturation and value of each case, so each press is a
        // real change and has to return 2.
        Vector3 hsv{123, 0.7f, 0.7f};
        EXPECT_EQ(2, Panel(Frame().mouse(c.x, c.y).press(), hsv)) << c.x << "," << c.y;
        EXPECT_NEAR(c.saturation, hsv.y, kTolerance);
        EXPECT_NEAR(c.value, hsv.z, kTolerance);
        EXPECT_EQ(123, hsv.x) << "the panel never changes the hue";
        EXPECT_TRUE(gui.exclusive);
        EXPECT_EQ(kPanel, gui.exclusiveBounds);
    }
}

TEST(ColorPanel, DragOutsideIsClampedToTheEdges)
{
    Vector3 hsv{0, 0.5f, 0.5f};
    // The drag must start inside the panel. The frames after it lie outside and are followed only
    // because the panel already owns the input.
    Panel(Frame().mouse(50, 40).press(), hsv);
    EXPECT_EQ(2, Panel(Frame().mouse(-50, 400).down(), hsv));  // beyond the bottom-left corner
    EXPECT_EQ(0, hsv.y);
    EXPECT_EQ(0, hsv.z);
    Panel(Frame().mouse(500, 30).down(), hsv);  // beyond the right edge
    EXPECT_EQ(1, hsv.y);
    // y = 30 is still within the panel's height, so the value is computed as 1 - 10 / 50 and
    // compared with float tolerance. The clamped results are exactly 0 or 1 and can be compared
    // directly.
    EXPECT_FLOAT_EQ(0.8f, hsv.z);
    Panel(Frame().mouse(0, -100).down(), hsv);  // beyond the top-left corner
    EXPECT_EQ(0, hsv.y);
    EXPECT_EQ(1, hsv.z);
}

TEST(ColorPanel, ReleaseEndsTheDragAndLaterMovesChangeNothing)
{
    Vector3 hsv{0, 0.5f, 0.5f};
    // A button that is merely held over the panel, with no press in the same frame, also starts a
    // drag.
    Panel(Frame().mouse(50, 40).down(), hsv);
    EXPECT_EQ(0, Panel(Frame().mouse(500, 500).release(), hsv));
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ((Rectangle{0, 0, 0, 0}), gui.exclusiveBounds);
    EXPECT_EQ(0, Panel(Frame().mouse(20, 30).down().release(), hsv));
    // 0.4 is (50 - 10) / 100 from the first frame. Had the later positions been read, the
    // saturation would be 1 from x = 500 or 0.1 from x = 20.
    EXPECT_EQ(0.4f, hsv.y);
}

TEST(ColorPanel, GamepadButtonSevenDragsToo)
{
    Vector3 hsv{0, 0, 0};
    EXPECT_EQ(2, Panel(Frame().mouse(60, 45).padButton(7), hsv));
    EXPECT_EQ(0.5f, hsv.y);
    // x = 110 lies exactly on the right edge, where (110 - 10) / 100 reaches 1. The drag begun in
    // the frame before carries the pointer there.
    EXPECT_EQ(2, Panel(Frame().mouse(110, 45).padButton(7), hsv));
    EXPECT_EQ(1, hsv.y);
}

TEST(ColorPanel, DrawsHueGradientDarkeningAndSelectorInsideFrame)
{
    Vector3 hsv{120, 0.25f, 0.6f};
    EXPECT_EQ(0, Panel(Frame(), hsv));
    const auto g = Gradients();
    ASSERT_EQ(2u, g.size());
    EXPECT_EQ(kPanel, g[0].rect);
    // Corners run top left, bottom left, bottom right, top right. The first gradient therefore
    // goes from white on the left to the pure hue on the right, and the second from transparent at
    // the top to black at the bottom. Together they show saturation across and value upwards.
    EXPECT_EQ(kWhite, g[0].corners[0]);
    EXPECT_EQ(kWhite, g[0].corners[1]);
    EXPECT_EQ(Hex(0x00ff00ff), g[0].corners[2]);
    EXPECT_EQ(Hex(0x00ff00ff), g[0].corners[3]);
    EXPECT_EQ(Hex(0x00000000), g[1].corners[0]);
    EXPECT_EQ(kBlack, g[1].corners[1]);
    EXPECT_EQ(kBlack, g[1].corners[2]);
    EXPECT_EQ(Hex(0x00000000), g[1].corners[3]);

    // Selector: a white 8 x 8 square centred on (x + s * w, y + (1 - v) * h).
    const auto rects = log().rects();
    ASSERT_EQ(5u, rects.size());  // selector, then the frame's four bands
    // The centre is (10 + 0.25 * 100, 20 + 0.4 * 50) = (35, 40), and half of 8 taken off each way
    // gives (31, 36).
    EXPECT_EQ((Rectangle{31, 36, 8, 8}), rects[0].rect);
    EXPECT_EQ(kWhite, rects[0].color);
    EXPECT_EQ((Rectangle{10, 20, 100, 1}), rects[1].rect);
    EXPECT_EQ(kBorderNormal, rects[1].color);
}

TEST(ColorPanel, FrameShowsFocusPressAndGlobalLookDuringDrag)
{
    // The order of the frames matters: the press in the second one starts the drag that the third
    // one continues. The pointer stays still, so the look changes through the input alone.
    Vector3 hsv{0, 0.5f, 0.5f};
    Panel(Frame().mouse(50, 40), hsv);
    EXPECT_EQ(kBorderFocused, FrameColor(kPanel));
    Panel(Frame().mouse(50, 40).press(), hsv);
    EXPECT_EQ(kBorderPressed, FrameColor(kPanel));
    Panel(Frame().mouse(50, 40).down(), hsv);  // the drag continues: the global state's look
    EXPECT_EQ(kBorderNormal, FrameColor(kPanel));
}

TEST(ColorPanel, DisabledReadsNothingAndDrawsGreyGradientWithoutSelector)
{
    GuiDisable();
    Vector3 hsv{0, 0.5f, 0.5f};
    EXPECT_EQ(0, Panel(Frame().mouse(20, 30).press(), hsv));
    EXPECT_EQ(0.5f, hsv.y);
    EXPECT_FALSE(gui.exclusive);
    const auto g = Gradients();
    ASSERT_EQ(1u, g.size());
    // One gradient replaces the two of the enabled panel, and the hue is left out: disabled base
    // colour at the top left, disabled border colour at the top right, black along the bottom.
    EXPECT_EQ(kBaseDisabled, g[0].corners[0]);
    EXPECT_EQ(kBlack, g[0].corners[1]);
    EXPECT_EQ(kBlack, g[0].corners[2]);
    EXPECT_EQ(kBorderDisabled, g[0].corners[3]);
    EXPECT_EQ(4u, log().rects().size());  // the frame only
    EXPECT_EQ(kBorderDisabled, FrameColor(kPanel));
}

TEST(ColorPanel, LockedReadsNothingAndShowsGlobalState)
{
    GuiLock();
    // The focused state is set by hand so that the source of the look can be told apart. A panel
    // reading the mouse here would show the pressed border.
    GuiSetState(GUI_STATE_FOCUSED);
    Vector3 hsv{0, 0.5f, 0.5f};
    EXPECT_EQ(0, Panel(Frame().mouse(20, 30).press(), hsv));
    EXPECT_EQ(0.5f, hsv.y);
    EXPECT_EQ(kBorderFocused, FrameColor(kPanel));
}

TEST(ColorPanel, GuiAlphaFadesGradientsAndSelector)
{
    GuiSetAlpha(0.5f);
    Vector3 hsv{0, 1, 1};
    Panel(Frame(), hsv);
    const auto g = Gradients();
    ASSERT_EQ(2u, g.size());
    // 255 * 0.5 is 127.5 and the fraction is dropped. The fade multiplies the alpha a colour
    // already has, so the transparent corner of the darkening gradient stays at 0.
    EXPECT_EQ(127, g[0].corners[0].a);
    EXPECT_EQ(127, g[0].corners[2].a);
    EXPECT_EQ(0, g[1].corners[0].a);
    EXPECT_EQ(127, g[1].corners[1].a);
    EXPECT_EQ(127, log().rects()[0].color.a);
}

TEST(ColorPanel, HueOutsideTheCircleStillTintsWithValidBytes)
{
    Vector3 hsv{-30, 1, 1};  // the conversion gives a green channel below 0
    Panel(Frame(), hsv);
    // Pure red appears only if the negative green is held at 0 first. Converting a negative float
    // straight to an unsigned byte is undefined in C++.
    EXPECT_EQ(Hex(0xff0000ff), Gradients()[0].corners[2]);
}

TEST(ColorPanel, NaNInTheCallersValueReportsAChange)
{
    // NaN is unequal even to itself, so comparing the old value with the new one finds a
    // difference in a frame without any input.
    Vector3 hsv{0, NAN, 0.5f};
    EXPECT_EQ(2, Panel(Frame(), hsv));
}

TEST(ColorPanel, RgbPanelWritesBackOnlyWhenTheColourMoved)
{
    Color color{10, 200, 30, 77};
    EXPECT_EQ(0, run(Frame(), [&] { return GuiColorPanel(kPanel, nullptr, &color); }));
    EXPECT_EQ((Color{10, 200, 30, 77}), color);

    // Full saturation and value at the top-right corner: the pure hue, alpha kept.
    color = Color{0, 128, 0, 77};
    // The saturation is (109.9 - 10) / 100 = 0.999, which leaves red and blue at 0.001 * 255 =
    // 0.255. That becomes byte 0, so the result is the exact pure green.
    EXPECT_EQ(2, run(Frame().mouse(109.9f, 20).press(), [&] { return GuiColorPanel(kPanel, nullptr, &color); }));
    EXPECT_EQ((Color{0, 255, 0, 77}), color);
}

// ------------------------------------------------------------------ hue bar

TEST(ColorBarHue, PressAndDragMapHeightToDegrees)
{
    float hue = 0;
    EXPECT_EQ(2, HueBar(Frame().mouse(210, 150).press(), hue));
    EXPECT_EQ(180, hue);
    EXPECT_TRUE(gui.exclusive);
    EXPECT_EQ(2, HueBar(Frame().mouse(500, 10).down(), hue));  // above the bar
    EXPECT_EQ(0, hue);
    EXPECT_EQ(2, HueBar(Frame().mouse(500, 900).down(), hue));  // below it
    // The bottom end stops at 359, not 360, because 360 is the same red as 0. The selector can
    // then rest at the bottom without the value leaving the range below 360.
    EXPECT_EQ(359, hue);
    EXPECT_EQ(0, HueBar(Frame().mouse(500, 900).down(), hue));
    EXPECT_EQ(0, HueBar(Frame().mouse(500, 900), hue));
    EXPECT_FALSE(gui.exclusive);
}

TEST(ColorBarHue, PressOnTheSelectorsOverflowStartsADrag)
{
    float hue = 90;  // selector at y = 100 + 25 - 4, 8 high, from x = 198 to 222
    EXPECT_EQ(2, HueBar(Frame().mouse(199, 126).press(), hue));
    // (126 - 100) * 3.6 = 93.6. Only the vertical position counts, so the press left of the bar
    // still maps as if it were on it.
    EXPECT_EQ(93.6f, hue);
    // The drag is owned under the bar's own rectangle, not the selector's. The selector moves with
    // the value and could not identify the owner in later frames.
    EXPECT_EQ(kHue, gui.exclusiveBounds);

    ResetGui();
    hue = 90;
    EXPECT_EQ(0, HueBar(Frame().mouse(197, 126).press(), hue));  // beyond the overflow
    EXPECT_FALSE(gui.exclusive);
}

TEST(ColorBarHue, DrawsSixBandsFrameAndSelectorFromTheEntryValue)
{
    // The pointer at y = 190 would put the hue at 324, yet the selector below is expected at 100 +
    // 50 - 4 = 146, the place of the 180 the frame started with.
    float hue = 180;
    HueBar(Frame().mouse(210, 190).down(), hue);  // changes the value; the selector follows next frame
    const auto g = Gradients();
    ASSERT_EQ(6u, g.size());
    const unsigned int stops[7] = {0xff0000ff, 0xffff00ff, 0x00ff00ff, 0x00ffffff, 0x0000ffff, 0xff00ffff, 0xff0000ff};
    // Each band covers 60 degrees and starts with the colour the one above ends with, so the bar
    // has no visible seams. The first and last stops are both red and close the circle.
    for (int k = 0; k < 6; k++) {
        EXPECT_FLOAT_EQ(100 + k * 100 / 6.0f, g[k].rect.y) << k;
        EXPECT_FLOAT_EQ(100 / 6.0f, g[k].rect.height) << k;
        EXPECT_EQ(Hex(stops[k]), g[k].corners[0]) << k;
        EXPECT_EQ(Hex(stops[k + 1]), g[k].corners[1]) << k;
        EXPECT_EQ(Hex(stops[k + 1]), g[k].corners[2]) << k;
        EXPECT_EQ(Hex(stops[k]), g[k].corners[3]) << k;
    }
    const auto rects = log().rects();
    ASSERT_EQ(5u, rects.size());  // four frame bands, then the selector
    EXPECT_EQ(kBorderPressed, rects[0].color);
    EXPECT_EQ((Rectangle{198, 146, 24, 8}), rects[4].rect);
    EXPECT_EQ(kBorderPressed, rects[4].color);
}

TEST(ColorBarHue, DisabledDrawsGreyGradientAndIgnoresInput)
{
    GuiDisable();
    float hue = 10;
    EXPECT_EQ(0, HueBar(Frame().mouse(210, 150).press(), hue));
    EXPECT_EQ(10, hue);
    const auto g = Gradients();
    ASSERT_EQ(1u, g.size());
    EXPECT_EQ(kBaseDisabled, g[0].corners[0]);
    EXPECT_EQ(kBorderDisabled, g[0].corners[1]);
    EXPECT_EQ(kBorderDisabled, g[0].corners[2]);
    EXPECT_EQ(kBaseDisabled, g[0].corners[3]);
    EXPECT_EQ(kBorderDisabled, log().rects().back().color);
}

TEST(ColorBarHue, NaNValueReportsAChangeUntilADragWritesIt)
{
    // The first frame only reports a change and leaves the NaN in place. The press at the top edge
    // writes 0, and from then on old and new compare equal, so the last frame returns 0.
    float hue = NAN;
    EXPECT_EQ(2, HueBar(Frame(), hue));
    EXPECT_TRUE(std::isnan(hue));
    EXPECT_EQ(2, HueBar(Frame().mouse(210, 100).press(), hue));
    EXPECT_EQ(0, hue);
    EXPECT_EQ(0, HueBar(Frame().mouse(210, 100).down(), hue));
}

// ------------------------------------------------------------------ alpha bar

TEST(ColorBarAlpha, DragMapsWidthToAlphaHeldAtBothEnds)
{
    float alpha = 0.5f;
    EXPECT_EQ(2, AlphaBar(Frame().mouse(300, 110).press(), alpha));
    EXPECT_EQ(0, alpha);
    // (357 - 300) / 95 = 0.6. The pointer is far below the bar, which does not matter during a
    // drag.
    EXPECT_EQ(2, AlphaBar(Frame().mouse(357, 500).down(), alpha));
    EXPECT_NEAR(0.6f, alpha, kTolerance);
    EXPECT_EQ(2, AlphaBar(Frame().mouse(900, 110).down(), alpha));
    EXPECT_EQ(1, alpha);
    EXPECT_EQ(2, AlphaBar(Frame().mouse(-900, 110).down(), alpha));
    EXPECT_EQ(0, alpha);
}

TEST(ColorBarAlpha, CheckerboardCellsFitTheBar)
{
    // Only whole 10 x 10 cells are drawn, so the count is the product of whole columns and whole
    // rows: 95 x 20 gives 9 * 2 = 18, while a bar only 9 high or 9 wide has none.
    struct Case { float width, height; size_t cells; };
    const Case cases[] = {{95, 9, 0}, {95, 20, 18}, {9, 40, 0}, {100, 10, 10}};
    for (const Case &c : cases) {
        const Rectangle bar{300, 100, c.width, c.height};
        float alpha = 0;
        run(Frame(), [&] { return GuiColorBarAlpha(bar, nullptr, &alpha); });
        // Counting by size is enough here: the frame's bands are 1 pixel thick and the selector is
        // 8 wide, so neither can pass for a cell.
        size_t cells = 0;
        for (const Draw &d : log().rects())
            if (d.rect.width == 10 && d.rect.height == 10) cells++;
        EXPECT_EQ(c.cells, cells) << c.width << " x " << c.height;
    }
}

TEST(ColorBarAlpha, CheckerCellsAlternateFadedThenTheGradientCoversThem)
{
    GuiSetAlpha(0.5f);
    float alpha = 1;
    AlphaBar(Frame(), alpha);
    const auto rects = log().rects();
    ASSERT_GE(rects.size(), 18u);
    EXPECT_EQ((Rectangle{300, 100, 10, 10}), rects[0].rect);  // cell (0, 0), even
    // 255 * 0.4 = 102, and the GUI alpha halves that to 51. The second rectangle is the cell below
    // the first, so the cells are drawn column by column.
    EXPECT_EQ(WithAlpha(kBaseDisabled, 51), rects[0].color);  // 0.4, then the GUI alpha
    EXPECT_EQ((Rectangle{300, 110, 10, 10}), rects[1].rect);  // cell (0, 1), odd
    EXPECT_EQ(WithAlpha(kBorderDisabled, 51), rects[1].color);
    const auto g = Gradients();
    ASSERT_EQ(1u, g.size());
    EXPECT_EQ(Hex(0xffffff00), g[0].corners[0]);
    EXPECT_EQ(Hex(0xffffff00), g[0].corners[1]);
    EXPECT_EQ(WithAlpha(kBlack, 127), g[0].corners[2]);
    EXPECT_EQ(WithAlpha(kBlack, 127), g[0].corners[3]);
    // The selector stands across the bar at alpha * width, reaching 2 past each edge.
    EXPECT_EQ((Rectangle{391, 98, 8, 24}), rects.back().rect);
}

TEST(ColorBarAlpha, DisabledGradientRunsFromFaintToSolidGrey)
{
    GuiDisable();
    float alpha = 0.3f;
    EXPECT_EQ(0, AlphaBar(Frame().mouse(320, 110).press(), alpha));
    const auto g = Gradients();
    ASSERT_EQ(1u, g.size());
    // The faint end has a tenth of full alpha: 255 * 0.1 = 25.5, cut to 25.
    EXPECT_EQ(WithAlpha(kBaseDisabled, 25), g[0].corners[0]);
    EXPECT_EQ(kBorderDisabled, g[0].corners[2]);
    // The four bands of the frame are allowed for. A checkerboard would add 18 cells to them.
    EXPECT_TRUE(log().rectsIn(Rectangle{300, 100, 95, 20}).size() <= 4u) << "no checkerboard";
}

// ------------------------------------------------------------------ exclusive input

TEST(ColourDrag, OnlyTheOwnerFollowsThePointerUntilBothButtonsAreUp)
{
    Vector3 hsv{0, 0.5f, 0.5f};
    float hue = 0, alpha = 0;
    // The press on the panel's centre matches the value already stored, but it still takes
    // exclusive input, and the rest of the test depends on that.
    Panel(Frame().mouse(60, 45).press(), hsv);

    // Button held over the bars: they stay as they are, the panel follows.
    const Frame overBars = Frame().mouse(210, 150).down();
    EXPECT_EQ(0, HueBar(overBars, hue));
    EXPECT_EQ(0, hue);
    // The pointer is over the hue bar with the button held, yet the bar shows neither focus nor
    // press while the panel owns the input.
    EXPECT_EQ(kBorderNormal, FrameColor(kHue));
    EXPECT_EQ(0, AlphaBar(Frame().mouse(320, 110).down(), alpha));
    EXPECT_EQ(2, Panel(overBars, hsv));
    EXPECT_EQ(1, hsv.y);

    // Any colour control that sees both buttons up ends the drag.
    EXPECT_EQ(0, HueBar(Frame().mouse(210, 150), hue));
    EXPECT_FALSE(gui.exclusive);
    EXPECT_EQ(2, HueBar(Frame().mouse(210, 150).press(), hue));
    EXPECT_EQ(180, hue);
}

TEST(ColourDrag, ADragBlocksPlainControlsElsewhere)
{
    float hue = 0;
    // The hue bar is not called again, so its drag is still in force when the status bar runs
    // under the pointer.
    HueBar(Frame().mouse(210, 150).press(), hue);
    EXPECT_EQ(0, run(Frame().mouse(20, 20).release(), [] { return GuiStatusBar(Rectangle{0, 0, 100, 30}, "x"); }));
}

// ------------------------------------------------------------------ pickers

TEST(ColorPicker, WithoutInputWritesTheSameColourBackAndReportsNothing)
{
    // The picker works in HSV, so each colour goes there and back. Greys and black have no hue of
    // their own, and alpha takes no part in the conversion, so it has to come through unchanged
    // even at 0.
    const Color colors[] = {{255, 0, 0, 128}, {12, 34, 56, 78}, {128, 128, 128, 255}, {0, 0, 0, 0}, {255, 255, 255, 9}};
    for (Color c : colors) {
        Color color = c;
        EXPECT_EQ(0, run(Frame(), [&] { return GuiColorPicker(kPanel, nullptr, &color); })) << c;
        EXPECT_EQ(c, color);
    }
}

TEST(ColorPicker, HueBarStandsRightOfThePanelAndDragsTheHue)
{
    Color color{255, 0, 0, 128};
    // Hue bar: x = 10 + 100 + 8, 16 wide, as high as the panel.
    EXPECT_EQ(2, run(Frame().mouse(120, 45).press(), [&] { return GuiColorPicker(kPanel, nullptr, &color); }));
    // (45 - 20) / 50 * 360 = 180, which turns the full red into full cyan.
    EXPECT_EQ((Color{0, 255, 255, 128}), color);  // hue 180
    EXPECT_EQ((Rectangle{118, 20, 16, 50}), gui.exclusiveBounds);
    const auto g = Gradients();
    ASSERT_EQ(8u, g.size());  // panel 2, hue bar 6
    EXPECT_EQ(118, g[2].rect.x);
    EXPECT_EQ(16, g[2].rect.width);
}

TEST(ColorPicker, PanelDragKeepsTheHueAndRoundsTheColour)
{
    Color color{0, 0, 255, 255};
    EXPECT_EQ(2, run(Frame().mouse(60, 45).press(), [&] { return GuiColorPicker(kPanel, nullptr, &color); }));
    // Value 0.5 gives 127.5 and the other two channels are 0.25 * 255 = 63.75; both lose their
    // fraction.
    EXPECT_EQ((Color{63, 63, 127, 255}), color);  // s 0.5, v 0.5 of blue
}

TEST(ColorPicker, NullColourDrawsTheDefaultColour)
{
    // 200 / 255 is about 0.784, so the selector's top is 20 + 0.216 * 50 - 4, about 26.8, and is
    // drawn at the whole pixel 26.
    EXPECT_EQ(0, run(Frame(), [] { return GuiColorPicker(kPanel, nullptr, nullptr); }));
    EXPECT_EQ(Hex(0xff0000ff), Gradients()[0].corners[2]);
    // Selector of (200, 0, 0): full saturation, value 200 / 255.
    EXPECT_EQ((Rectangle{106, 26, 8, 8}), log().rects()[0].rect);
}

TEST(ColorPickerHSV, KeepsTheHueOfAGreyAndDrawsItsSelector)
{
    // A grey stored as RGB has no hue, so a trip through RGB would turn the 180 into 0. Keeping
    // the caller's triple lets the hue bar's selector stay where it was put.
    Vector3 hsv{180, 0, 0.5f};
    EXPECT_EQ(0, run(Frame(), [&] { return GuiColorPickerHSV(kPanel, nullptr, &hsv); }));
    EXPECT_EQ(180, hsv.x);
    EXPECT_EQ((Rectangle{116, 41, 20, 8}), log().rects().back().rect);  // hue selector half way down
}

TEST(ColorPickerHSV, PanelDragDrawsTheHueBarAndReportsEachChange)
{
    Vector3 hsv{240, 1, 1};
    auto picker = [&] { return GuiColorPickerHSV(kPanel, nullptr, &hsv); };
    const auto results = runFrames({Frame().mouse(60, 45).press(), Frame().mouse(35, 45).down(),
                                    Frame().mouse(35, 45).down(), Frame().mouse(35, 45)},
                                   picker);
    // The first two frames change the saturation to 0.5 and then 0.25. The third holds the same
    // position and the fourth releases the button, so neither reports anything.
    EXPECT_EQ((std::vector<int>{2, 2, 0, 0}), results);
    EXPECT_EQ(8u, Gradients().size());
    EXPECT_EQ(240, hsv.x);
    EXPECT_EQ(0.25f, hsv.y);
    EXPECT_FALSE(gui.exclusive);
}

TEST(ColorPickerHSV, NullTripleWorksOnTheDefaultColour)
{
    // The change is reported although there is nowhere to store it, and the panel is tinted with
    // the red hue of the default colour.
    EXPECT_EQ(2, run(Frame().mouse(60, 45).press(), [] { return GuiColorPickerHSV(kPanel, nullptr, nullptr); }));
    EXPECT_EQ(Hex(0xff0000ff), Gradients()[0].corners[2]);
}
