// The control frame seen through real controls: the input rule (lock,
// disabled, drags, gamepad mirroring, presses begun elsewhere), a button's
// tooltip at the screen edges, and the decorating controls: line, group box,
// dummy rectangle and grid. The mechanism itself is frame_test.cpp's.
#include "harness.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace {

// Default style colours.
const Color kBorderNormal = Hex(0x838383ff), kBaseNormal = Hex(0xc9c9c9ff), kTextNormal = Hex(0x686868ff);
// The four border colours differ from one another, so the border alone tells which state a control
// was drawn in.
const Color kBorderFocused = Hex(0x5bb2d9ff);
const Color kBorderPressed = Hex(0x0492c7ff);
const Color kBorderDisabled = Hex(0xb5c1c2ff), kBaseDisabled = Hex(0xe6e9e9ff), kTextDisabled = Hex(0xaeb7b8ff);
const Color kLine = Hex(0x90abb5ff), kBackground = Hex(0xf5f5f5ff);

constexpr Rectangle kButton{100, 100, 80, 30};
constexpr float kInX = 120, kInY = 110;  // inside kButton

int Button() { return GuiButton(kButton, "OK"); }

// The border colour the button was drawn with (its top band).
Color ButtonBorder() { return log().fillAt(kButton.x, kButton.y).value_or(Color{1, 2, 3, 4}); }

// Every rectangle and glyph drawn since the frame began.
std::vector<Draw> Drawn()
{
    // Rectangles come first and glyphs after them, whatever order they were drawn in, so the
    // result suits checks on colour but not on layering.
    std::vector<Draw> out = log().rects();
    for (const Draw &g : log().glyphs()) out.push_back(g);
    return out;
}

}  // namespace

// ------------------------------------------------------------------ the input rule

TEST(InputRule, ButtonStateAndClickAcrossLockDisabledDragsAndGamepad)
{
    struct Case {
        const char *what;
        std::function<void()> setup;
        Frame frame;
        Color border;
        int result;
    };
    // Contains neither the button nor the pointer, so the drag held there blocks a release over
    // the button.
    const Rectangle elsewhere{500, 500, 50, 20};
    // A release over the button returns 1 yet shows focused, not pressed, because the button is no
    // longer down. Gamepad button 7 acts as the left button does; 6 and the middle button do
    // nothing. In the last two rows a global focused state shows without the pointer, while a
    // global pressed state gives way to focused once the pointer is over the button.
    const Case cases[] = {
        {"pointer outside", [] {}, Frame(), kBorderNormal, 0},
        {"pointer over it", [] {}, Frame().mouse(kInX, kInY), kBorderFocused, 0},
        {"left button held over it", [] {}, Frame().mouse(kInX, kInY).down(), kBorderPressed, 0},
        {"left button released over it", [] {}, Frame().mouse(kInX, kInY).release(), kBorderFocused, 1},
        {"left button released outside", [] {}, Frame().mouse(10, 10).release(), kBorderNormal, 0},
        {"gamepad button 7 held", [] {}, Frame().mouse(kInX, kInY).padButton(7), kBorderPressed, 0},
        {"gamepad button 7 released", [] {}, Frame().mouse(kInX, kInY).padRelease(7), kBorderFocused, 1},
        {"another gamepad button released", [] {}, Frame().mouse(kInX, kInY).padRelease(6), kBorderFocused, 0},
        {"middle button released", [] {}, Frame().mouse(kInX, kInY).release(MOUSE_BUTTON_MIDDLE), kBorderFocused, 0},
        {"locked, held over it", [] { GuiLock(); }, Frame().mouse(kInX, kInY).down(), kBorderNormal, 0},
        {"locked, released over it", [] { GuiLock(); }, Frame().mouse(kInX, kInY).release(), kBorderNormal, 0},
        {"disabled, released over it", [] { GuiDisable(); }, Frame().mouse(kInX, kInY).release(), kBorderDisabled, 0},
        {"drag held elsewhere", [&] { GuiBeginExclusive(elsewhere); }, Frame().mouse(kInX, kInY).release(),
         kBorderNormal, 0},
        {"global state focused", [] { GuiSetState(GUI_STATE_FOCUSED); }, Frame(), kBorderFocused, 0},
        {"global state pressed, pointer over it", [] { GuiSetState(GUI_STATE_PRESSED); }, Frame().mouse(kInX, kInY),
         kBorderFocused, 0},
    };
    for (const Case &c : cases) {
        // The lock, the disabled state, a drag and the global state outlive a frame, so without
        // the reset they would carry over into the next row.
        ResetGui();
        c.setup();
        EXPECT_EQ(c.result, run(c.frame, Button)) << c.what;
        // Reads the frame just run. If nothing was drawn at the corner, ButtonBorder() gives {1,
        // 2, 3, 4}, which matches no expected colour, so a missing border fails here too.
        EXPECT_EQ(c.border, ButtonBorder()) << c.what;
    }
}

TEST(InputRule, PressBegunElsewhereClicksTheControlItIsReleasedOver)
{
    const Rectangle other{300, 100, 80, 30};
    auto both = [&] { return std::pair{GuiButton(other, "A"), Button()}; };
    // The pointer goes from A (x 300 to 380) through the gap at 200 to OK (100 to 180), with the
    // button down until the last frame.
    const auto results = runFrames({Frame().mouse(320, 110).press(), Frame().mouse(200, 110).down(),
                                    Frame().mouse(kInX, kInY).down(), Frame().mouse(kInX, kInY).release()},
                                   both);
    EXPECT_EQ(std::pair(0, 0), results[0]);
    EXPECT_EQ(std::pair(0, 0), results[1]);
    EXPECT_EQ(std::pair(0, 0), results[2]);
    // The click depends on where the release happens; nothing ties it to the control on which the
    // press began.
    EXPECT_EQ(std::pair(0, 1), results[3]);

    // Entering with the button already held shows pressed.
    run(Frame().mouse(kInX, kInY).down(), Button);
    EXPECT_EQ(kBorderPressed, ButtonBorder());
}

TEST(InputRule, StatusBarAndDummyRecClickWithoutChangingTheirLook)
{
    const Rectangle bar{0, 0, 200, 24};
    // In this frame a button would show the pressed border; the bar returns 0 in the same way but
    // keeps the normal one.
    EXPECT_EQ(0, run(Frame().mouse(10, 10).down(), [&] { return GuiStatusBar(bar, "Bar"); }));
    EXPECT_EQ(kBorderNormal, log().fillAt(0, 0));
    EXPECT_EQ(1, run(Frame().mouse(10, 10).release(), [&] { return GuiStatusBar(bar, "Bar"); }));
    EXPECT_EQ(kBorderNormal, log().fillAt(0, 0));
    EXPECT_EQ(kBaseNormal, log().fillAt(100, 12));
    EXPECT_EQ(1, run(Frame().mouse(10, 10).padRelease(7), [&] { return GuiStatusBar(bar, "Bar"); }));

    EXPECT_EQ(0, run(Frame().mouse(10, 10).down(), [&] { return GuiDummyRec(bar, "Dummy"); }));
    EXPECT_EQ(kBaseNormal, log().fillAt(10, 10));
    EXPECT_EQ(1, run(Frame().mouse(10, 10).release(), [&] { return GuiDummyRec(bar, "Dummy"); }));
    EXPECT_EQ(kBaseNormal, log().fillAt(10, 10));
    EXPECT_EQ(1, run(Frame().mouse(10, 10).padRelease(7), [&] { return GuiDummyRec(bar, "Dummy"); }));

    GuiLock();
    EXPECT_EQ(0, run(Frame().mouse(10, 10).release(), [&] { return GuiStatusBar(bar, "Bar"); }));
    EXPECT_EQ(0, run(Frame().mouse(10, 10).release(), [&] { return GuiDummyRec(bar, "Dummy"); }));
    // The lock is lifted before the drag starts, so that the last two refusals come from the drag
    // alone.
    GuiUnlock();
    GuiBeginExclusive(Rectangle{500, 500, 10, 10});
    EXPECT_EQ(0, run(Frame().mouse(10, 10).release(), [&] { return GuiStatusBar(bar, "Bar"); }));
    EXPECT_EQ(0, run(Frame().mouse(10, 10).release(), [&] { return GuiDummyRec(bar, "Dummy"); }));
}

TEST(InputRule, StateOutsideTheFourStatesDrawsTransparentAndReadsNothingBeyondTheTable)
{
    // The values lie just past the four states, further past them, below zero and far out, each a
    // bad index if used unchecked.
    for (int state : {4, 7, 200, -1, 1 << 30}) {
        ResetGui();
        GuiSetState(state);
        run(Frame(), [] {
            Button();
            GuiLabel(Rectangle{0, 0, 100, 20}, "Label");
            GuiStatusBar(Rectangle{0, 30, 100, 20}, "Bar");
            GuiCheckBox(Rectangle{0, 60, 20, 20}, "Check", nullptr);
            GuiLabelButton(Rectangle{0, 90, 100, 20}, "Label button");
            bool on = true;
            GuiToggle(Rectangle{0, 120, 100, 20}, "Toggle", &on);
            int first = 0;  // away from entry 0 the slider at rest shows pressed, a state of its own
            GuiToggleSlider(Rectangle{0, 150, 100, 20}, "A;B", &first);
            int index = 1;
            GuiComboBox(Rectangle{0, 180, 100, 20}, "A;B", &index);
            GuiDropdownBox(Rectangle{0, 210, 100, 20}, "A;B", &index, false);
            return 0;
        });
        // With nothing drawn, the loop below would have nothing to check and would pass.
        ASSERT_FALSE(Drawn().empty()) << state;
        // The toggle slider's frame is filled with a fixed colour; everything else follows the state.
        const Rectangle sliderFill{0, 150, 100, 20};
        for (const Draw &d : Drawn()) {
            if (d.rect == sliderFill) continue;
            EXPECT_EQ(0, d.color.a) << "state " << state << ": " << d;
        }
        // Under the pointer the control still shows focus.
        run(Frame().mouse(kInX, kInY), Button);
        // The pointer's state replaces the stored one, as it does for a global pressed state, so
        // the invalid value matters only while the control is at rest.
        EXPECT_EQ(kBorderFocused, ButtonBorder()) << state;
    }
}

TEST(InputRule, OpenListIgnoresTheLockButNotADragOrTheDisabledState)
{
    const Rectangle list{10, 10, 100, 100};
    const Frame f = Frame().mouse(20, 20).release();
    GuiLock();
    // Under the same lock and with the same frame, an open list gets its click and the ordinary
    // control of the next check does not.
    EXPECT_TRUE(run(f, [&] { return GuiControlInput(list, InputKind::OpenList); }).clicked);
    EXPECT_FALSE(run(f, [&] { return GuiControlInput(list); }).clicked);
    GuiUnlock();
    GuiBeginExclusive(Rectangle{0, 300, 10, 10});
    EXPECT_FALSE(run(f, [&] { return GuiControlInput(list, InputKind::OpenList); }).live);
    GuiEndExclusive();
    GuiDisable();
    const ControlInput in = run(f, [&] { return GuiControlInput(list, InputKind::OpenList); });
    EXPECT_FALSE(in.live);
    EXPECT_EQ(GUI_STATE_DISABLED, in.state);
}

// ------------------------------------------------------------------ tooltips

TEST(Tooltip, OpensBelowAFocusedButtonAndFlipsAtTheScreenEdges)
{
    // "Tip": 21 pixels wide, one line: a 37 x 22 panel, the label 37 x 18.
    struct Case {
        const char *where;
        Rectangle button;
        Rectangle panel;
    };
    // Below, the panel starts 4 pixels under the button: 100 + 20 + 4 = 124. Above, it touches the
    // button: 570 - 22 = 548. At the right edge it is moved left to end with the button: 770 + 20
    // - 37 = 753. The last two rows show that each axis is decided on its own.
    const Case cases[] = {
        {"room below and right", {100, 100, 60, 20}, {100, 124, 37, 22}},
        {"bottom right corner", {770, 570, 20, 20}, {753, 548, 37, 22}},
        {"right edge only", {770, 100, 20, 20}, {753, 124, 37, 22}},
        {"bottom edge only", {100, 580, 60, 20}, {100, 558, 37, 22}},
    };
    for (const Case &c : cases) {
        ResetGui();
        GuiEnableTooltip();
        GuiSetTooltip("Tip");
        run(Frame().mouse(c.button.x + 5, c.button.y + 5), [&] { return GuiButton(c.button, "B"); });
        EXPECT_EQ(kBackground, log().fillOf(c.panel)) << c.where;
        // From the panel's corner the text starts 1 + (35 - 21) / 2 = 8 across and, being 10 tall,
        // 1 + (16 - 10) / 2 = 4 down.
        const auto tip = log().glyph('T');
        ASSERT_TRUE(tip.has_value()) << c.where;
        // Centred in the label's text area (x + 1, y + 1, 35, 16).
        EXPECT_EQ((Vector2{c.panel.x + 8, c.panel.y + 4}), tip->pos) << c.where;
    }
}

TEST(Tooltip, ShownOnlyForAFocusedControlWithTooltipsOnAndTheGuiUnlocked)
{
    const Rectangle b{100, 100, 60, 20};
    const Rectangle panel{100, 124, 37, 22};
    // Tells whether the panel was drawn at its place below the button; a tooltip drawn anywhere
    // else would count as not shown.
    auto shown = [&](const Frame &f) {
        run(f, [&] { return GuiButton(b, "B"); });
        return log().fillOf(panel).has_value();
    };
    GuiSetTooltip("Tip");
    EXPECT_FALSE(shown(Frame().mouse(110, 110))) << "tooltips off";
    GuiEnableTooltip();
    EXPECT_TRUE(shown(Frame().mouse(110, 110)));
    EXPECT_FALSE(shown(Frame().mouse(110, 110).down())) << "pressed";
    EXPECT_FALSE(shown(Frame())) << "pointer outside";
    GuiSetState(GUI_STATE_FOCUSED);
    EXPECT_TRUE(shown(Frame())) << "global state focused";
    // Back to normal before the lock, and unlocked again before the null text, so that each
    // refusal has a single cause.
    GuiSetState(GUI_STATE_NORMAL);
    GuiLock();
    EXPECT_FALSE(shown(Frame().mouse(110, 110))) << "locked";
    GuiUnlock();
    GuiSetTooltip(nullptr);
    EXPECT_FALSE(shown(Frame().mouse(110, 110))) << "no text";
}

// ------------------------------------------------------------------ null texts

TEST(Label, NullTextsDrawNothing)
{
    // The four calls can share a rectangle because only glyphs are checked: a line without text,
    // for one, still draws its band.
    run(Frame(), [] {
        GuiLabel(Rectangle{0, 0, 100, 20}, nullptr);
        GuiLine(Rectangle{0, 0, 100, 20}, nullptr);
        GuiDummyRec(Rectangle{0, 0, 100, 20}, nullptr);
        GuiStatusBar(Rectangle{0, 0, 100, 20}, nullptr);
        return 0;
    });
    EXPECT_TRUE(log().glyphs().empty());
}

// ------------------------------------------------------------------ line, group box, dummy

TEST(Line, WithoutTextOneBandAcrossTheMiddle)
{
    // An odd height shows the rounding: the middle is at 10 + 5.5 = 15.5 and the band is drawn at
    // 15.
    EXPECT_EQ(0, run(Frame(), [] { return GuiLine(Rectangle{10, 10, 100, 11}, nullptr); }));
    ASSERT_EQ(1u, log().rects().size());
    EXPECT_EQ((Rectangle{10, 15, 100, 1}), log().rects()[0].rect);
    EXPECT_EQ(kLine, log().rects()[0].color);
}

TEST(Line, TitleBreaksTheLineAndTheRightPartEndsAtTheRightEdge)
{
    // "Box" measures 21: text rectangle 23 wide from x + 12.
    run(Frame(), [] { return GuiLine(Rectangle{10, 10, 100, 10}, "Box"); });
    const auto rects = log().rects();
    ASSERT_EQ(2u, rects.size());
    // From the left: 8 pixels of line, 4 of gap, the 23-wide text rectangle from 22 to 45, another
    // 4 of gap, then line from 49 to the right edge at 110, which makes 61.
    EXPECT_EQ((Rectangle{10, 15, 8, 1}), rects[0].rect);
    EXPECT_EQ((Rectangle{49, 15, 61, 1}), rects[1].rect);
    EXPECT_EQ((Vector2{22, 10}), log().glyph('B')->pos);
    EXPECT_EQ(kLine, log().glyph('B')->color);

    GuiDisable();
    run(Frame(), [] { return GuiLine(Rectangle{10, 10, 100, 10}, "Box"); });
    // The title is drawn in the line's colour in both states, not in a text colour of its own.
    for (const Draw &d : Drawn()) EXPECT_EQ(kBorderDisabled, d.color) << d;
}

TEST(GroupBox, EdgesAndATitledTopLineCentredOnTheTopEdge)
{
    run(Frame(), [] { return GuiGroupBox(Rectangle{20, 40, 100, 60}, "Box"); });
    const auto rects = log().rects();
    // Three edges and the two halves of the titled top line make five; an unbroken top edge would
    // change the count.
    ASSERT_EQ(5u, rects.size());
    EXPECT_EQ((Rectangle{20, 40, 1, 60}), rects[0].rect);
    // The edges lie inside the box: the bottom one at 40 + 60 - 1 = 99, the right one at 20 + 100
    // - 1 = 119.
    EXPECT_EQ((Rectangle{20, 99, 100, 1}), rects[1].rect);
    EXPECT_EQ((Rectangle{119, 40, 1, 60}), rects[2].rect);
    EXPECT_EQ((Rectangle{20, 40, 8, 1}), rects[3].rect);
    EXPECT_EQ((Rectangle{59, 40, 61, 1}), rects[4].rect);
    // The title is 10 pixels tall and centred on the top edge at 40, so it starts at 35, above the
    // box.
    EXPECT_EQ((Vector2{32, 35}), log().glyph('B')->pos);
    for (const Draw &d : Drawn()) EXPECT_EQ(kLine, d.color) << d;
}

TEST(DummyRec, FillAndCentredTextInTheButtonTextColour)
{
    run(Frame(), [] { return GuiDummyRec(Rectangle{0, 0, 100, 20}, "Dummy"); });
    ASSERT_EQ(1u, log().rects().size());
    EXPECT_EQ(kBaseNormal, log().rects()[0].color);
    EXPECT_EQ(kTextNormal, log().glyph('D')->color);
    EXPECT_EQ((Vector2{33, 5}), log().glyph('D')->pos);  // 35 wide, centred in (1, 1, 98, 18)

    GuiDisable();
    run(Frame(), [] { return GuiDummyRec(Rectangle{0, 0, 100, 20}, "Dummy"); });
    EXPECT_EQ(kBaseDisabled, log().rects()[0].color);
    EXPECT_EQ(kTextDisabled, log().glyph('D')->color);
}

// ------------------------------------------------------------------ grid

namespace {

struct GridLines {
    std::vector<Draw> vertical, horizontal;
};

GridLines Lines()
{
    GridLines g;
    // Only the vertical lines are 1 wide, as the horizontal ones span the grid. The split holds
    // for a frame in which nothing but a grid wider than a pixel was drawn.
    for (const Draw &d : log().rects()) (d.rect.width == 1 ? g.vertical : g.horizontal).push_back(d);
    return g;
}

}  // namespace

TEST(Grid, LineCountsStrongerLinesOnWholeSpacingsAndTheCellUnderThePointer)
{
    const Rectangle b{10, 10, 200, 100};
    Vector2 cell{};
    // The pointer is 45 across and 10 down from the grid's corner, so with cells of 40 it is in
    // column 45 / 40 = 1 and row 10 / 40 = 0.
    EXPECT_EQ(1, run(Frame().mouse(55, 20), [&] { return GuiGrid(b, nullptr, 40, 4, &cell); }));
    EXPECT_EQ((Vector2{1, 0}), cell);

    const GridLines g = Lines();
    // Lines are 40 / 4 = 10 apart, with one more to close the grid: 200 / 10 + 1 = 21 and 100 / 10
    // + 1 = 11.
    ASSERT_EQ(21u, g.vertical.size());
    ASSERT_EQ(11u, g.horizontal.size());
    for (size_t i = 0; i < g.vertical.size(); i++) {
        EXPECT_EQ((Rectangle{10.0f + 10 * i, 10, 1, 101}), g.vertical[i].rect) << i;
        EXPECT_EQ(WithAlpha(kLine, i % 4 == 0 ? 153 : 38), g.vertical[i].color) << i;
    }
    for (size_t i = 0; i < g.horizontal.size(); i++) {
        EXPECT_EQ((Rectangle{10, 10.0f + 10 * i, 201, 1}), g.horizontal[i].rect) << i;
        EXPECT_EQ(WithAlpha(kLine, i % 4 == 0 ? 153 : 38), g.horizontal[i].color) << i;
    }
}

TEST(Grid, CellIsMinusOneOutsideAndWhileInputIsOff)
{
    const Rectangle b{10, 10, 200, 100};
    // A start value other than (-1, -1) shows that the control writes the cell even when it
    // reports nothing.
    Vector2 cell{5, 5};
    EXPECT_EQ(0, run(Frame().mouse(5, 5), [&] { return GuiGrid(b, nullptr, 40, 4, &cell); }));
    EXPECT_EQ((Vector2{-1, -1}), cell);

    for (auto off : std::initializer_list<std::function<void()>>{[] { GuiLock(); }, [] { GuiDisable(); },
                                                                   [] { GuiBeginExclusive(Rectangle{0, 0, 1, 1}); }}) {
        ResetGui();
        off();
        // Set again because the pass before left (-1, -1), which would satisfy the check even if
        // nothing were written.
        cell = Vector2{5, 5};
        EXPECT_EQ(0, run(Frame().mouse(55, 20), [&] { return GuiGrid(b, nullptr, 40, 4, &cell); }));
        EXPECT_EQ((Vector2{-1, -1}), cell);
    }
    // Disabled lines take the disabled border colour.
    EXPECT_EQ(WithAlpha(kLine, 153), Lines().vertical[0].color);
    // Up to here the last frame was the one with a drag elsewhere, whose lines keep the normal
    // colour; the disabled look needs a frame of its own.
    ResetGui();
    GuiDisable();
    // A null cell pointer is accepted: the lines are drawn and no cell is stored.
    run(Frame(), [&] { return GuiGrid(b, nullptr, 40, 4, nullptr); });
    EXPECT_EQ(WithAlpha(kBorderDisabled, 153), Lines().vertical[0].color);
}

TEST(Grid, NoSubdivisionsOrNoSpacingDrawNoLinesButStillReport)
{
    const Rectangle b{10, 10, 200, 100};
    Vector2 cell{};
    // The cell comes from the spacing of 40 alone, so 0 subdivisions remove the lines but not the
    // cell or the result.
    EXPECT_EQ(1, run(Frame().mouse(55, 20), [&] { return GuiGrid(b, nullptr, 40, 0, &cell); }));
    EXPECT_TRUE(log().empty());
    EXPECT_EQ((Vector2{1, 0}), cell);
    EXPECT_EQ(1, run(Frame().mouse(55, 20), [&] { return GuiGrid(b, nullptr, 40, -3, &cell); }));
    EXPECT_TRUE(log().empty());

    // A spacing of 0 has no cells: the pointer is reported, the cell stays (-1, -1).
    EXPECT_EQ(1, run(Frame().mouse(55, 20), [&] { return GuiGrid(b, nullptr, 0, 4, &cell); }));
    EXPECT_TRUE(log().empty());
    EXPECT_EQ((Vector2{-1, -1}), cell);
}

TEST(Grid, GlobalAlphaFadesTheLinesOnceMore)
{
    GuiSetAlpha(0.5f);
    run(Frame(), [] { return GuiGrid(Rectangle{0, 0, 40, 40}, nullptr, 40, 4, nullptr); });
    // The product is 76.5, and the fraction is dropped.
    EXPECT_EQ(WithAlpha(kLine, 76), Lines().vertical[0].color);  // 153 * 0.5
    EXPECT_EQ(WithAlpha(kLine, 19), Lines().vertical[1].color);  // 38 * 0.5
}

// ------------------------------------------------------------------ no window

// Before the window exists the graphics library cannot draw: every control
// draws nothing, returns 0 and leaves the caller's values alone, even when
// clicked; the style and state functions keep working.
TEST(NoWindow, ControlsDrawNothingAndReturnZero)
{
    const Rectangle b{100, 100, 200, 120};
    // The point lies inside b, which spans 100 to 300 across and 100 to 220 down, so the release
    // falls on the control.
    const Frame click = Frame().mouse(150, 150).release();
    bool flag = false;
    int index = 0, scroll = 0, focus = -1;
    float value = 5.0f, hue = 0.0f;
    char text[32] = "abc";
    char number[32] = "1";
    bool secret = false;
    Color color = RED;
    Vector3 hsv{0, 1, 1};
    Vector2 offset{0, 0};
    Vector2 cell{0, 0};
    Rectangle view{};
    const char *tabs[] = {"a", "b"};
    // The lambdas capture by reference, so the passes with a window may change the shared values;
    // the checks in the loop look only at the result and the drawing. The icon call has no result
    // of its own: its 0 comes from the lambda, and only the empty log says something about it.
    const std::pair<const char *, std::function<int()>> controls[] = {
        {"label", [&] { return GuiLabel(b, "x"); }},
        {"status bar", [&] { return GuiStatusBar(b, "x"); }},
        {"panel", [&] { return GuiPanel(b, "x"); }},
        {"line", [&] { return GuiLine(b, "x"); }},
        {"group box", [&] { return GuiGroupBox(b, "x"); }},
        {"dummy", [&] { return GuiDummyRec(b, "x"); }},
        {"grid", [&] { return GuiGrid(b, nullptr, 20, 2, &cell); }},
        {"button", [&] { return GuiButton(b, "x"); }},
        {"label button", [&] { return GuiLabelButton(b, "x"); }},
        {"toggle", [&] { return GuiToggle(b, "x", &flag); }},
        {"toggle group", [&] { return GuiToggleGroup(b, "x;y", &index); }},
        {"toggle slider", [&] { return GuiToggleSlider(b, "x;y", &index); }},
        {"check box", [&] { return GuiCheckBox(b, "x", &flag); }},
        {"combo box", [&] { return GuiComboBox(b, "x;y", &index); }},
        {"dropdown", [&] { return GuiDropdownBox(b, "x;y", &index, false); }},
        {"tab bar", [&] { return GuiTabBarEx(b, tabs, 2, 0, &index, 0); }},
        {"tab bar text", [&] { return GuiTabBar(b, "x;y", 0, &index); }},
        {"scroll panel", [&] { return GuiScrollPanel(b, "x", Rectangle{0, 0, 400, 400}, &offset, &view); }},
        {"list view ex", [&] { return GuiListViewEx(b, tabs, 2, &scroll, &index, &focus); }},
        {"list view", [&] { return GuiListView(b, "x;y", &scroll, &index); }},
        {"slider", [&] { return GuiSlider(b, "l", "r", &value, 0, 1); }},
        {"slider bar", [&] { return GuiSliderBar(b, "l", "r", &value, 0, 1); }},
        {"progress bar", [&] { return GuiProgressBar(b, "l", "r", &value, 0, 1); }},
        {"text box", [&] { return GuiTextBox(b, text, sizeof text, false); }},
        {"value box", [&] { return GuiValueBox(b, "x", &index, 0, 10, false); }},
        {"float box", [&] { return GuiValueBoxFloat(b, "x", number, &value, false); }},
        {"spinner", [&] { return GuiSpinner(b, "x", &index, 3, 10, false); }},
        {"window box", [&] { return GuiWindowBox(b, "x"); }},
        {"input box", [&] { return GuiTextInputBox(b, "t", "m", text, sizeof text, "OK", &index, &secret); }},
        {"message box", [&] { return GuiMessageBox(b, "t", "m", "OK", &index); }},
        {"panel hsv", [&] { return GuiColorPanelHSV(b, nullptr, &hsv); }},
        {"colour panel", [&] { return GuiColorPanel(b, nullptr, &color); }},
        {"hue bar", [&] { return GuiColorBarHue(b, nullptr, &hue); }},
        {"alpha bar", [&] { return GuiColorBarAlpha(b, nullptr, &hue); }},
        {"picker", [&] { return GuiColorPicker(b, nullptr, &color); }},
        {"picker hsv", [&] { return GuiColorPickerHSV(b, nullptr, &hsv); }},
        {"icon", [&] { GuiDrawIcon(GUI_ICON_CROSS_SMALL, 100, 100, 2, BLACK); return 0; }},
    };
    for (const auto &[name, control] : controls) {
        // The pass with a window comes first to show that the control draws with these arguments
        // at all; otherwise an empty log would prove nothing. The window has to be switched on
        // again for each row, since the row before ends without one.
        setWindowReady(true);
        run(click, control);
        EXPECT_FALSE(log().empty()) << name << " draws with a window";
        setWindowReady(false);
        EXPECT_EQ(0, run(click, control)) << name;
        EXPECT_TRUE(log().empty()) << name;
    }

    // Values a control would correct are left as they are.
    float over = 5.0f;
    // Both variables start outside their control's range: 5 against 0 to 1 and 99 against 0 to 10.
    // The window is still off from the loop's last pass, so neither is clamped.
    int outside = 99;
    EXPECT_EQ(0, run(click, [&] { return GuiProgressBar(b, nullptr, nullptr, &over, 0, 1); }));
    EXPECT_EQ(0, run(click, [&] { return GuiSpinner(b, nullptr, &outside, 0, 10, false); }));
    EXPECT_EQ(5.0f, over);
    EXPECT_EQ(99, outside);

    GuiSetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH, 3);
    EXPECT_EQ(3, GuiGetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH));
    GuiDisable();
    EXPECT_EQ(GUI_STATE_DISABLED, GuiGetState());
}

// ------------------------------------------------------------------ extreme style values

// Style values are whatever a script or a style file sets: a border width,
// padding, text size or spacing at either end of the int range must not
// overflow the drawing arithmetic (the sanitizer build stops on the first
// signed overflow), and every control still draws.
TEST(ExtremeStyle, ValuesAtTheIntLimitsDrawWithoutOverflow)
{
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const struct {
        int property;
        const char *name;
    } properties[] = {
        {GUI_PROP_BORDER_WIDTH, "border width"},
        {GUI_PROP_TEXT_PADDING, "text padding"},
        {GUI_PROP_TEXT_SIZE, "text size"},
        {GUI_PROP_TEXT_SPACING, "text spacing"},
        {GUI_PROP_TEXT_LINE_SPACING, "line spacing"},
    };
    // A line spacing near the int limit times 130 lines is far beyond an int, so this text reaches
    // sums that a short label would not.
    std::string manyLines;
    for (int i = 0; i < 130; i++) manyLines += "line\n";
    const std::function<void()> controls[] = {
        [&] { GuiLabel(Rectangle{140, 10, 120, 400}, manyLines.c_str()); },
        [] { GuiLabel(Rectangle{10, 10, 120, 40}, "#12#label\nsecond line"); },
        [] {
            // Tooltips are switched on here because the GUI is reset for each combination. The
            // pointer at (20, 70) is inside this button, which gives it the focus the tooltip
            // needs.
            GuiEnableTooltip();
            GuiSetTooltip("tip\nof two lines");
            GuiButton(Rectangle{10, 60, 120, 30}, "button");
        },
        [] { GuiStatusBar(Rectangle{10, 100, 120, 30}, "status"); },
        [] { GuiPanel(Rectangle{10, 140, 120, 80}, "panel"); },
        [] { GuiDummyRec(Rectangle{10, 230, 120, 30}, "dummy"); },
        [] { GuiGroupBox(Rectangle{10, 270, 120, 60}, "group"); },
        [] { GuiLine(Rectangle{10, 340, 120, 20}, "line"); },
    };
    // Five properties, two limits, three wrap modes and three vertical alignments give 90
    // combinations; with three alignments and eight controls that is 2160 frames.
    for (const auto &p : properties)
        for (int value : {kMax, kMin})
            for (int wrap : {GUI_TEXT_WRAP_NONE, GUI_TEXT_WRAP_CHAR, GUI_TEXT_WRAP_WORD})
                for (int vertical : {GUI_TEXT_ALIGN_V_TOP, GUI_TEXT_ALIGN_V_MIDDLE, GUI_TEXT_ALIGN_V_BOTTOM}) {
                    ResetGui();
                    GuiSetStyle(GUI_CTRL_DEFAULT, p.property, value);
                    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, wrap);
                    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_ALIGNMENT_VERTICAL, vertical);
                    for (int alignment : {GUI_TEXT_ALIGN_LEFT, GUI_TEXT_ALIGN_CENTER, GUI_TEXT_ALIGN_RIGHT}) {
                        GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_ALIGNMENT, alignment);
                        for (const auto &control : controls) run(Frame().mouse(20, 70), control);
                    }
                    SCOPED_TRACE(p.name);
                    // The value must come back unchanged, so any limiting has to happen where it
                    // is used, not where it is set.
                    EXPECT_EQ(value, GuiGetStyle(GUI_CTRL_DEFAULT, p.property)) << "the stored value is the script's";
                }
}
