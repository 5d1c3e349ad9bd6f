// Selection controls: the combo box (clamping, stepping, wrap, selector),
// the dropdown box (open-area rules, open-up geometry, arrow, lock) and the
// tab bar (clamping, scrolling, close requests, the line).
#include "harness.h"

#include <functional>
#include <string>

namespace {

// Checks the combo box, the dropdown box and the tab bar by playing simulated frames and comparing
// the returned code, the caller's index and the logged drawing with fixed values. The colours are
// literal, so a change to the default style shows up here as a failure. Every run replaces the
// log, and IconPixels makes a run of its own to get a reference icon, so pixels of a control must
// be saved before it is called. Whether a dropdown is open is the caller's to remember: it is
// passed in, and the result says when to flip it.
const Color kBorderNormal = Hex(0x838383ff), kBaseNormal = Hex(0xc9c9c9ff), kTextNormal = Hex(0x686868ff);
const Color kBorderFocused = Hex(0x5bb2d9ff), kBaseFocused = Hex(0xc9effeff), kTextFocused = Hex(0x6c9bbcff);
const Color kBorderPressed = Hex(0x0492c7ff), kBasePressed = Hex(0x97e8ffff), kTextPressed = Hex(0x368bafff);
const Color kBorderDisabled = Hex(0xb5c1c2ff), kBaseDisabled = Hex(0xe6e9e9ff);
const Color kBackground = Hex(0xf5f5f5ff);

// The top band of a bordered rectangle at `r`.
std::optional<Color> BorderOf(Rectangle r) { return log().fillOf(Rectangle{r.x, r.y, r.width, 1}); }

Frame PressAt(float x, float y) { return Frame().mouse(x, y).press(); }
Frame ReleaseAt(float x, float y) { return Frame().mouse(x, y).release(); }

// The 1x1 pixels of an icon drawn at (x, y) in `color`, as GuiDrawIcon draws them.
std::vector<Rectangle> IconPixels(int icon, int x, int y, Color color)
{
    // The icon is alone in this frame, so the whole log can be taken as its pixels without
    // filtering.
    run(Frame(), [&] { GuiDrawIcon(icon, x, y, 1, color); return 0; });
    std::vector<Rectangle> out;
    for (const Draw &d : log().rects()) out.push_back(d.rect);
    return out;
}

std::vector<Rectangle> PixelsIn(Rectangle area)
{
    std::vector<Rectangle> out;
    // Fills and borders are larger than one pixel in at least one direction, so the size test
    // leaves just the icon. Drawing order is kept, which lets the list be compared directly with
    // IconPixels.
    for (const Draw &d : log().rectsIn(area))
        if (d.rect.width == 1 && d.rect.height == 1) out.push_back(d.rect);
    return out;
}

}  // namespace

// ------------------------------------------------------------------ combo box

namespace {

const Rectangle kCombo{10, 10, 200, 20};
// The selector is 32 wide with a gap of 2: 200 - 32 - 2 = 166, and the selector starts at 10 + 166
// + 2 = 178.
const Rectangle kComboBox{10, 10, 166, 20};     // bounds less selector and gap
const Rectangle kSelector{178, 10, 32, 20};
constexpr const char *kThree = "One;Two;Three";

}  // namespace

// The log text joins the box's entry and the selector's position, which counts from 1: index 1
// gives Two and 2/3. The selector is drawn with a button border of 1, so the button style must
// read 2 again afterwards for other buttons.
TEST(ComboBox, BoxShowsTheEntryAndTheSelectorItsPositionWithAThinBorder)
{
    int active = 1;
    EXPECT_EQ(0, run(Frame(), [&] { return GuiComboBox(kCombo, kThree, &active); }));
    EXPECT_EQ(kBaseNormal, log().fillOf(kComboBox));
    EXPECT_EQ(kBaseNormal, log().fillOf(kSelector));
    EXPECT_EQ(kBorderNormal, log().fillOf(Rectangle{178, 10, 32, 1}));  // 1-pixel button border
    EXPECT_EQ("Two2/3", log().text());
    EXPECT_EQ(2, GuiGetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH));
    EXPECT_EQ(GUI_TEXT_ALIGN_CENTER, GuiGetStyle(GUI_CTRL_BUTTON, GUI_PROP_TEXT_ALIGNMENT));
}

// Result 2 means the index changed, whether by a press or by clamping alone: 7 becomes 2 and -1
// becomes 0 without any input. Null text has one entry, so index 3 is clamped to 0 and the press
// has nothing to step to. x 177 falls in the gap between 176 and 178.
TEST(ComboBox, PressesStepAndWrapClampsReport)
{
    struct Case {
        const char *what;
        const char *text;
        int before;
        Frame frame;
        int after;
        int result;
    };
    const Case cases[] = {
        {"press on the box", kThree, 0, PressAt(20, 15), 1, 2},
        {"press on the selector", kThree, 0, PressAt(190, 15), 1, 2},
        {"gamepad press on the box", kThree, 0, Frame().mouse(20, 15).padPress(7), 1, 2},
        {"press on the last entry wraps", kThree, 2, PressAt(20, 15), 0, 2},
        {"release does not step", kThree, 0, ReleaseAt(20, 15), 0, 0},
        {"press in the gap", kThree, 0, PressAt(177, 15), 0, 0},
        {"press outside", kThree, 0, PressAt(5, 5), 0, 0},
        {"index past the end clamps", kThree, 7, Frame(), 2, 2},
        {"negative index clamps", kThree, -1, Frame(), 0, 2},
        {"one entry ignores presses", "Only", 0, PressAt(20, 15), 0, 0},
        {"null text is one empty entry", nullptr, 3, PressAt(20, 15), 0, 2},
    };
    for (const Case &c : cases) {
        int active = c.before;
        EXPECT_EQ(c.result, run(c.frame, [&] { return GuiComboBox(kCombo, c.text, &active); })) << c.what;
        EXPECT_EQ(c.after, active) << c.what;
    }
}

// A null index pointer is accepted and stands for entry 0. With a single entry the press does not
// even give the box its pressed look.
TEST(ComboBox, OneEntryShowsOneOfOne)
{
    run(PressAt(20, 15), [] { return GuiComboBox(kCombo, "Only", nullptr); });
    EXPECT_EQ("Only1/1", log().text());
    EXPECT_EQ(kBorderNormal, BorderOf(kComboBox));
}

// The pointer at x 190 is over the selector, yet the box changes its look too, since both parts
// trigger the same step.
TEST(ComboBox, HeldOverBoxOrSelectorTheBoxLooksPressed)
{
    int active = 0;
    for (float x : {20.0f, 190.0f}) {
        run(Frame().mouse(x, 15).down(), [&] { return GuiComboBox(kCombo, kThree, &active); });
        EXPECT_EQ(kBasePressed, log().fillOf(kComboBox)) << x;
        EXPECT_EQ(kBorderPressed, BorderOf(kComboBox)) << x;
    }
    run(Frame().mouse(20, 15), [&] { return GuiComboBox(kCombo, kThree, &active); });
    EXPECT_EQ(kBaseFocused, log().fillOf(kComboBox));
}

TEST(ComboBox, NoStepWhileLockedDisabledOrDragging)
{
    for (auto off : std::initializer_list<std::function<void()>>{
             [] { GuiLock(); }, [] { GuiDisable(); }, [] { GuiBeginExclusive(Rectangle{0, 300, 10, 10}); }}) {
        // Each way of blocking input is tested alone; without the reset the lock would still hold
        // in the disabled pass.
        ResetGui();
        off();
        int active = 0;
        EXPECT_EQ(0, run(PressAt(20, 15), [&] { return GuiComboBox(kCombo, kThree, &active); }));
        EXPECT_EQ(0, active);
    }
    // This reads the last pass, the one with a drag in progress: the box under the pointer then
    // looks normal, not focused.
    EXPECT_EQ(kBorderNormal, BorderOf(kComboBox));
    GuiDisable();
    run(Frame(), [] { return GuiComboBox(kCombo, kThree, nullptr); });
    EXPECT_EQ(kBaseDisabled, log().fillOf(kComboBox));
}

// ------------------------------------------------------------------ dropdown box

namespace {

const Rectangle kDrop{10, 10, 100, 20};
constexpr const char *kABC = "A;B;C";
// Open below: items every 22 pixels from y 32; the open area (10, 10, 100, 88).
Rectangle DropItem(int i) { return Rectangle{10, 10 + 22.0f * (i + 1), 100, 20}; }

}  // namespace

// Result 1 asks the caller to open the list; the call itself changes neither the index nor any
// open state. The test keeps passing false, so y 45, where item 0 would be, stays without effect.
TEST(DropdownBox, ClosedBoxOpensOnAPressOverIt)
{
    int active = 0;
    auto closed = [&](const Frame &f) { return run(f, [&] { return GuiDropdownBox(kDrop, kABC, &active, false); }); };
    EXPECT_EQ(0, closed(Frame().mouse(20, 15)));
    EXPECT_EQ(kBorderFocused, BorderOf(kDrop));
    EXPECT_EQ(1, closed(PressAt(20, 15)));
    EXPECT_EQ(kBorderPressed, BorderOf(kDrop));
    EXPECT_EQ(0, closed(Frame().mouse(20, 15).down()));  // held after the press: focused look
    EXPECT_EQ(kBorderFocused, BorderOf(kDrop));
    EXPECT_EQ(0, closed(PressAt(20, 45)));                // below the box: nothing
    EXPECT_EQ(0, closed(ReleaseAt(20, 15)));
    EXPECT_EQ(0, active);
    EXPECT_EQ("A", log().text());
    EXPECT_FALSE(log().fillOf(DropItem(0)));  // no list while closed
}

// With one entry there is nothing to choose, so the press is not reported.
TEST(DropdownBox, ClosedBoxWithOneEntryOrLockedDoesNotOpen)
{
    EXPECT_EQ(0, run(PressAt(20, 15), [] { return GuiDropdownBox(kDrop, "Only", nullptr, false); }));
    GuiLock();
    EXPECT_EQ(0, run(PressAt(20, 15), [] { return GuiDropdownBox(kDrop, kABC, nullptr, false); }));
    EXPECT_EQ(kBorderNormal, BorderOf(kDrop));
}

// Result 1 asks the caller to close and 2 means that another item was picked. Picking happens on
// release, but the list opens on press, so the release that follows arrives on the box with the
// list already open; it must do nothing, or a single click would open and close it.
TEST(DropdownBox, OpenListAnswersByWhereThePointerIs)
{
    struct Case {
        const char *what;
        Frame frame;
        int result;
        int after;
    };
    const Case cases[] = {
        {"press on the box closes", PressAt(20, 15), 1, 1},
        {"release on the box does nothing", ReleaseAt(20, 15), 0, 1},
        {"release over the chosen item", ReleaseAt(20, 60), 1, 1},
        {"release over another item picks it", ReleaseAt(20, 80), 2, 2},
        {"gamepad release over another item", Frame().mouse(20, 35).padRelease(7), 2, 0},
        {"press over an item does nothing yet", PressAt(20, 80), 0, 1},
        {"press outside the open area closes", PressAt(200, 200), 1, 1},
        {"release outside the open area closes", ReleaseAt(200, 200), 1, 1},
        {"release just below the last item closes", ReleaseAt(20, 98), 1, 1},
        {"release in the gap between items does nothing", ReleaseAt(20, 75), 0, 1},
        {"hovering does nothing", Frame().mouse(20, 80), 0, 1},
    };
    for (const Case &c : cases) {
        // Starts at item 1 in every case, so that picking the chosen item and picking another can
        // be told apart.
        int active = 1;
        EXPECT_EQ(c.result, run(c.frame, [&] { return GuiDropdownBox(kDrop, kABC, &active, true); })) << c.what;
        EXPECT_EQ(c.after, active) << c.what;
    }
}

TEST(DropdownBox, OpenListDrawsPanelChosenItemPressedAndHoveredItemFocused)
{
    int active = 1;
    run(Frame().mouse(20, 80), [&] { return GuiDropdownBox(kDrop, kABC, &active, true); });
    EXPECT_EQ(kBackground, log().fillOf(Rectangle{10, 10, 100, 88}));
    EXPECT_EQ(kBorderPressed, BorderOf(kDrop));  // the box looks pressed while open
    EXPECT_EQ(kBasePressed, log().fillOf(DropItem(1)));
    EXPECT_EQ(kBorderPressed, BorderOf(DropItem(1)));
    EXPECT_EQ(kBaseFocused, log().fillOf(DropItem(2)));
    EXPECT_EQ(kBorderFocused, BorderOf(DropItem(2)));
    EXPECT_FALSE(log().fillOf(DropItem(0)));  // only its text
    // Box text, then the items' texts in their own colours.
    const auto glyphs = log().glyphs();
    // One glyph for the box's text and one for each of the three items.
    ASSERT_EQ(4u, glyphs.size());
    EXPECT_EQ('B', glyphs[0].codepoint);
    EXPECT_EQ(kTextPressed, glyphs[0].color);
    EXPECT_EQ(kTextNormal, glyphs[1].color);   // A
    EXPECT_EQ(kTextPressed, glyphs[2].color);  // B, chosen
    EXPECT_EQ(kTextFocused, glyphs[3].color);  // C, under the pointer
    // The text area's centre is (60, 64); the glyph starts 3 to the left of it and 5 above.
    EXPECT_EQ((Vector2{57, 59}), glyphs[2].pos);  // centred in its item's text area (11, 55, 98, 18)
}

// An open list ignores the lock, so a caller can lock the gui to quiet the controls beneath it
// without freezing the list. A drag elsewhere and the disabled state do stop it. The index set to
// 2 by the first release is carried through the later steps.
TEST(DropdownBox, OpenListKeepsWorkingWhileLockedButNotWhileDraggingOrDisabled)
{
    int active = 1;
    GuiLock();
    EXPECT_EQ(2, run(ReleaseAt(20, 80), [&] { return GuiDropdownBox(kDrop, kABC, &active, true); }));
    EXPECT_EQ(2, active);
    EXPECT_EQ(1, run(PressAt(200, 200), [&] { return GuiDropdownBox(kDrop, kABC, &active, true); }));
    GuiUnlock();

    GuiBeginExclusive(Rectangle{0, 300, 10, 10});
    EXPECT_EQ(0, run(ReleaseAt(20, 80), [&] { return GuiDropdownBox(kDrop, kABC, &active, true); }));
    EXPECT_EQ(kBorderNormal, BorderOf(kDrop));
    GuiEndExclusive();

    GuiDisable();
    // y 58 is over item 1, which would be picked and highlighted if the box were enabled.
    EXPECT_EQ(0, run(ReleaseAt(20, 58), [&] { return GuiDropdownBox(kDrop, kABC, &active, true); }));
    EXPECT_EQ(2, active);
    EXPECT_EQ(kBorderDisabled, BorderOf(kDrop));
    EXPECT_EQ(kBasePressed, log().fillOf(DropItem(2)));  // the chosen item keeps its highlight
    EXPECT_FALSE(log().fillOf(DropItem(1)));             // no hover highlight
}

// The items run upwards from the box: item 0 at 200 - 22 = 178, item 1 at 156, item 2 at 134. The
// area begins at 200 - 68 = 132 and still includes the box, so it is 88 high as in the downward
// case.
TEST(DropdownBox, OpenUpPutsTheListAboveTheBoxAndShowsTheUpArrow)
{
    GuiSetStyle(GUI_CTRL_DROPDOWNBOX, GUI_PROP_DROPDOWN_OPEN_UP, 1);
    const Rectangle box{10, 200, 100, 20};
    int active = 0;
    EXPECT_EQ(0, run(Frame().mouse(20, 160), [&] { return GuiDropdownBox(box, kABC, &active, true); }));
    EXPECT_EQ(kBackground, log().fillOf(Rectangle{10, 132, 100, 88}));  // ends at the box's bottom edge
    EXPECT_EQ(kBasePressed, log().fillOf(Rectangle{10, 178, 100, 20}));  // item 0, chosen, right above the box
    EXPECT_EQ(kBaseFocused, log().fillOf(Rectangle{10, 156, 100, 20}));  // item 1, under the pointer
    EXPECT_FALSE(log().fillOf(Rectangle{10, 134, 100, 20}));             // item 2
    EXPECT_EQ(2, run(ReleaseAt(20, 140), [&] { return GuiDropdownBox(box, kABC, &active, true); }));
    EXPECT_EQ(2, active);  // item 2 is the highest

    // Arrow: icon text centred in (94, 204, 10, 10): the icon at (91, 201).
    const Color arrowColour = kTextPressed;
    run(Frame().mouse(20, 185), [&] { return GuiDropdownBox(box, kABC, &active, true); });
    // Saved now, because the IconPixels calls below replace the log. The second comparison makes
    // sure that the two arrows can be told apart at all.
    const auto drawn = PixelsIn(Rectangle{91, 201, 16, 16});
    EXPECT_EQ(IconPixels(GUI_ICON_ARROW_UP_FILL, 91, 201, arrowColour), drawn);
    EXPECT_NE(IconPixels(GUI_ICON_ARROW_DOWN_FILL, 91, 201, arrowColour), drawn);
}

TEST(DropdownBox, ArrowPointsDownByDefaultAndCanBeHidden)
{
    run(Frame(), [] { return GuiDropdownBox(kDrop, kABC, nullptr, false); });
    const auto drawn = PixelsIn(Rectangle{91, 11, 16, 16});
    // Two empty lists would compare equal, so a missing arrow has to be caught before the
    // comparison.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(IconPixels(GUI_ICON_ARROW_DOWN_FILL, 91, 11, kTextNormal), drawn);

    GuiSetStyle(GUI_CTRL_DROPDOWNBOX, GUI_PROP_DROPDOWN_HIDE_ARROW, 1);
    run(Frame(), [] { return GuiDropdownBox(kDrop, kABC, nullptr, false); });
    EXPECT_TRUE(PixelsIn(Rectangle{0, 0, 800, 600}).empty());
    EXPECT_EQ(kBaseNormal, log().fillOf(kDrop));
    EXPECT_EQ("A", log().text());
}

// Unlike the combo box, the dropdown does not clamp. An outside index leaves the box empty, so the
// open list logs just ABC with no box text in front, and the caller's value stays until a release
// picks an item, here item 0.
TEST(DropdownBox, IndexOutsideTheEntriesShowsNoEntryAndIsLeftAlone)
{
    for (int index : {3, -1, 1000000}) {
        int active = index;
        EXPECT_EQ(0, run(Frame(), [&] { return GuiDropdownBox(kDrop, kABC, &active, false); })) << index;
        EXPECT_EQ(index, active);
        EXPECT_EQ("", log().text()) << index;
        EXPECT_EQ(0, run(Frame(), [&] { return GuiDropdownBox(kDrop, kABC, &active, true); })) << index;
        EXPECT_EQ("ABC", log().text()) << index;
        EXPECT_EQ(2, run(ReleaseAt(20, 40), [&] { return GuiDropdownBox(kDrop, kABC, &active, true); })) << index;
        EXPECT_EQ(0, active) << index;
    }
}

// The second run passes an open list, but with a single entry it is treated as closed, so the
// release neither picks nor asks to close.
TEST(DropdownBox, NullTextIsOneEmptyEntryThatNeverOpens)
{
    int active = 0;
    EXPECT_EQ(0, run(PressAt(20, 15), [&] { return GuiDropdownBox(kDrop, nullptr, &active, false); }));
    EXPECT_EQ(0, run(ReleaseAt(20, 40), [&] { return GuiDropdownBox(kDrop, nullptr, &active, true); }));
    EXPECT_TRUE(log().glyphs().empty());
    EXPECT_EQ(0, active);
}

// ------------------------------------------------------------------ tab bar

namespace {

const Rectangle kTabs{10, 10, 600, 24};
const char *kTabTexts[] = {"First", "Second", "Third"};
// Tabs are 160 wide with gaps of 4, so they start at 10, 174 and 338.
Rectangle Tab(int i) { return Rectangle{10 + 164.0f * i, 10, 160, 24}; }
// A 14-pixel square, 5 in from the right edge and centred in height: 160 - 14 - 5 = 141 and (24 -
// 14) / 2 = 5.
Rectangle CloseButton(int i) { return Rectangle{Tab(i).x + 141, 15, 14, 14}; }

int Bar(int *active) { return GuiTabBarEx(kTabs, kTabTexts, 3, 0, active, 0); }

}  // namespace

TEST(TabBar, TabsAreTogglesFourPixelsApartWithTheActiveOneOn)
{
    int active = 1;
    EXPECT_EQ(0, run(Frame(), [&] { return Bar(&active); }));
    EXPECT_EQ(kBaseNormal, log().fillOf(Tab(0)));
    EXPECT_EQ(kBasePressed, log().fillOf(Tab(1)));
    EXPECT_EQ(kBaseNormal, log().fillOf(Tab(2)));
    EXPECT_EQ((Vector2{19, 17}), log().glyph('F')->pos);  // left-aligned, 8 in from the border
    // The tabs are drawn as toggles with left-aligned, padded text; other toggles would inherit
    // both settings if they were not restored.
    EXPECT_EQ(GUI_TEXT_ALIGN_CENTER, GuiGetStyle(GUI_CTRL_TOGGLE, GUI_PROP_TEXT_ALIGNMENT));
    EXPECT_EQ(0, GuiGetStyle(GUI_CTRL_TOGGLE, GUI_PROP_TEXT_PADDING));
    EXPECT_FALSE(log().fillOf(CloseButton(0)));  // no close buttons by default
}

// Result 2 means that a click chose another tab. Clamping alone reports 0, in contrast to the
// combo box: index 5 becomes 2 silently. Clicks count on release, and x 172 lies in the gap
// between 170 and 174.
TEST(TabBar, ClicksChangeTheActiveTabAndIndicesAreClamped)
{
    struct Case {
        const char *what;
        int before;
        Frame frame;
        int after;
        int result;
    };
    const Case cases[] = {
        {"click another tab", 0, ReleaseAt(200, 20), 1, 2},
        {"gamepad release over another tab", 0, Frame().mouse(400, 20).padRelease(7), 2, 2},
        {"click the active tab", 1, ReleaseAt(200, 20), 1, 0},
        {"click in the gap", 0, ReleaseAt(172, 20), 0, 0},
        {"index past the end", 5, Frame(), 2, 0},
        {"negative index", -3, Frame(), 0, 0},
        {"index past the end, then a click", 5, ReleaseAt(20, 20), 0, 2},
    };
    for (const Case &c : cases) {
        int active = c.before;
        EXPECT_EQ(c.result, run(c.frame, [&] { return Bar(&active); })) << c.what;
        EXPECT_EQ(c.after, active) << c.what;
    }
}

// Result 4 asks the caller to close a tab. The pointer is over tab 1 but the active index stays 0,
// so this request does not select the tab. The left press that PressAt adds has no effect, since
// tabs answer to releases.
TEST(TabBar, MiddleClickOrGamepadButtonFiveRequestsCloseEvenWhileDisabledOrLocked)
{
    struct Case {
        const char *what;
        std::function<void()> setup;
    };
    const Case cases[] = {
        {"enabled", [] {}},
        {"disabled", [] { GuiDisable(); }},
        {"locked", [] { GuiLock(); }},
        {"dragging", [] { GuiBeginExclusive(Rectangle{0, 300, 10, 10}); }},
    };
    for (const Case &c : cases) {
        ResetGui();
        c.setup();
        int active = 0;
        EXPECT_EQ(4, run(PressAt(200, 20).press(MOUSE_BUTTON_MIDDLE), [&] { return Bar(&active); })) << c.what;
        EXPECT_EQ(4, run(Frame().mouse(200, 20).padPress(5), [&] { return Bar(&active); })) << c.what;
        EXPECT_EQ(0, run(Frame().mouse(172, 20).press(MOUSE_BUTTON_MIDDLE), [&] { return Bar(&active); })) << c.what;
        EXPECT_EQ(0, active) << c.what;
    }
}

// Unlike the middle button, a close button first makes its tab active, so the index tells the
// caller which tab to close. Its release also lies within the tab itself, yet the result is 4 and
// not 2.
TEST(TabBar, CloseButtonClickActivatesItsTabAndRequestsClose)
{
    GuiSetStyle(GUI_CTRL_TABBAR, GUI_PROP_TAB_CLOSE_BUTTONS, 1);
    int active = 0;
    EXPECT_EQ(0, run(Frame(), [&] { return Bar(&active); }));
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(kBaseNormal, log().fillOf(CloseButton(i))) << i;
        EXPECT_EQ(kBorderNormal, BorderOf(CloseButton(i))) << i;  // 1-pixel border
    }
    EXPECT_EQ(2, GuiGetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH));
    // The small cross, centred in the first button's text area (152, 16, 12, 12).
    const auto cross = PixelsIn(Rectangle{150, 14, 16, 16});
    ASSERT_FALSE(cross.empty());
    EXPECT_EQ(IconPixels(GUI_ICON_CROSS_SMALL, 150, 14, kTextNormal), cross);

    EXPECT_EQ(4, run(ReleaseAt(CloseButton(2).x + 5, 20), [&] { return Bar(&active); }));
    EXPECT_EQ(2, active);

    // While disabled the close buttons are inert; the middle button is not.
    GuiDisable();
    EXPECT_EQ(0, run(ReleaseAt(CloseButton(1).x + 5, 20), [&] { return Bar(&active); }));
    EXPECT_EQ(2, active);
    EXPECT_EQ(4, run(PressAt(CloseButton(1).x + 5, 20).press(MOUSE_BUTTON_MIDDLE), [&] { return Bar(&active); }));
}

// The line is the bottom pixel row, 10 + 24 - 1 = 33, and comes after the tabs, so they cannot
// cover it.
TEST(TabBar, LineAlongTheBottomRowOrTheTop)
{
    int active = 0;
    run(Frame(), [&] { return Bar(&active); });
    EXPECT_EQ(kBorderNormal, log().fillOf(Rectangle{10, 33, 600, 1}));
    EXPECT_EQ(kBorderNormal, log().rects().back().color);

    // Differs from the default border colour, which shows that the line takes its colour from the
    // tab bar's own style.
    GuiSetStyle(GUI_CTRL_TABBAR, GUI_PROP_BORDER_COLOR_NORMAL, 0x112233ff);
    GuiSetStyle(GUI_CTRL_TABBAR, GUI_PROP_TAB_LINE_ON_TOP, 1);
    run(Frame(), [&] { return Bar(&active); });
    EXPECT_EQ(Hex(0x112233ff), log().fillOf(Rectangle{10, 10, 600, 1}));
    EXPECT_FALSE(log().fillOf(Rectangle{10, 33, 600, 1}));
}

// On a screen 300 wide, tab 1 starts at 174 and is drawn although it runs on to 334; tab 2 would
// start at 338 and is left out. The release at x 345, where it would be, must therefore select
// nothing.
TEST(TabBar, TabsStartingPastTheScreenEdgeAreSkipped)
{
    int active = 0;
    EXPECT_EQ(0, run(ReleaseAt(345, 20).screen(300, 600), [&] { return Bar(&active); }));
    EXPECT_TRUE(log().fillOf(Tab(1)));
    EXPECT_FALSE(log().fillOf(Tab(2)));
    EXPECT_EQ(0, active);
}

// Tab i ends at 164 * i + 160. Tab 3 ends at 652, inside the 800-pixel screen, so the row stays
// put; tab 5 would end at 980, so the row shifts until the active tab covers 640 to 800.
TEST(TabBar, RowScrollsSoThatTheActiveTabEndsOnScreen)
{
    const char *texts[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const Rectangle b{0, 0, 1700, 24};
    int active = 3;  // ends at 652: no scrolling
    run(Frame(), [&] { return GuiTabBarEx(b, texts, 10, 0, &active, 0); });
    EXPECT_EQ(kBasePressed, log().fillOf(Rectangle{492, 0, 160, 24}));
    EXPECT_TRUE(log().fillOf(Rectangle{0, 0, 160, 24}));

    for (int index : {5, 9}) {
        active = index;
        run(Frame(), [&] { return GuiTabBarEx(b, texts, 10, 0, &active, 0); });
        EXPECT_EQ(kBasePressed, log().fillOf(Rectangle{640, 0, 160, 24})) << index;
    }
}

TEST(TabBar, TextFormWithNullTextDrawsOnlyTheLine)
{
    struct Case {
        int before, after;
    };
    // With no tabs the last index is -1. An index above it, such as 2 or 0, becomes -1; a negative
    // one becomes 0 and is not lowered again.
    for (Case c : {Case{2, -1}, Case{-4, 0}, Case{0, -1}}) {
        int active = c.before;
        EXPECT_EQ(0, run(ReleaseAt(20, 20), [&] { return GuiTabBar(kTabs, nullptr, 0, &active); })) << c.before;
        EXPECT_EQ(c.after, active) << c.before;
        ASSERT_EQ(1u, log().rects().size());
        EXPECT_EQ((Rectangle{10, 33, 600, 1}), log().rects()[0].rect);
    }
}

// Both the semicolon and the line break separate tabs; x 400 is over the third one, which begins
// at 338.
TEST(TabBar, TextFormSplitsItsTabs)
{
    int active = 0;
    EXPECT_EQ(2, run(ReleaseAt(400, 20), [&] { return GuiTabBar(kTabs, "One;Two\nThree", 0, &active); }));
    EXPECT_EQ(2, active);
    EXPECT_EQ("OneTwoThree", log().text());
}

// A null array counts as no tabs whatever the count says, so the index becomes -1 and the release
// hits nothing. With a null index the change is still reported, though it cannot be stored.
TEST(TabBar, NullArrayOrNullIndexIsHarmless)
{
    int active = 0;
    EXPECT_EQ(0, run(ReleaseAt(20, 20), [&] { return GuiTabBarEx(kTabs, nullptr, 3, 0, &active, 0); }));
    EXPECT_EQ(-1, active);
    EXPECT_EQ(2, run(ReleaseAt(200, 20), [] { return Bar(nullptr); }));
}
