// The global state and the style table: lazy default loading, slot-0
// propagation, the default values, the default font, and the state setters.
#include "harness.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace {

// The default style as documented, built independently of style.cpp: base
// defaults in every slot, then slot 0's settings and each slot's own values.
std::array<int, kStyleSlots * kStyleProps> ExpectedDefaults()
{
    // Value-initialised to zero, so property 15 and the other entries that neither table below
    // names are expected to read 0.
    std::array<int, kStyleSlots * kStyleProps> t{};
    // Properties 0 to 14, repeated in every slot. The array is unsigned because colours such as
    // 0x838383ff don't fit a positive int; the cast below turns them into the negative ints the
    // style table holds.
    const unsigned int base[15] = {0x838383ff, 0xc9c9c9ff, 0x686868ff, 0x5bb2d9ff, 0xc9effeff,
                                   0x6c9bbcff, 0x0492c7ff, 0x97e8ffff, 0x368bafff, 0xb5c1c2ff,
                                   0xe6e9e9ff, 0xaeb7b8ff, 1,          0,          1};
    for (int s = 0; s < kStyleSlots; s++)
        for (int p = 0; p < 15; p++) t[s * kStyleProps + p] = static_cast<int>(base[p]);
    struct E { int s, p; unsigned int v; };
    // Each entry is slot, property, value. An id from 16 up means something different in each
    // slot: property 16 is 10 in slot 0 but 160 in slot 11.
    const E extra[] = {
        {0, 16, 10}, {0, 17, 1}, {0, 18, 0x90abb5ff}, {0, 19, 0xf5f5f5ff}, {0, 20, 12}, {0, 21, 1},
        {1, 14, 0}, {2, 12, 2}, {3, 16, 2}, {4, 13, 4}, {4, 16, 16}, {4, 17, 1}, {5, 13, 4}, {5, 16, 1},
        {6, 13, 4}, {6, 14, 2}, {6, 16, 1}, {7, 16, 32}, {7, 17, 2}, {8, 16, 16}, {8, 17, 2},
        {9, 13, 4}, {9, 14, 0}, {10, 14, 0}, {10, 16, 24}, {10, 17, 2}, {11, 16, 160},
        {12, 16, 28}, {12, 17, 2}, {12, 18, 12}, {12, 19, 1}, {12, 21, 1},
        {13, 16, 8}, {13, 17, 16}, {13, 18, 8}, {13, 19, 8}, {13, 20, 2},
        {14, 12, 0}, {14, 16, 6}, {14, 17, 0}, {14, 18, 0}, {14, 19, 16}, {14, 20, 0}, {14, 21, 12},
        {15, 13, 8}, {15, 14, 0},
    };
    // Must run after the base fill, because some entries replace a base value: {2, 12, 2}
    // overwrites the 1 that base[12] put in slot 2.
    for (const E &e : extra) t[e.s * kStyleProps + e.p] = static_cast<int>(e.v);
    return t;
}

}  // namespace

TEST(Style, EveryEntryHasItsDefaultValue)
{
    // Nothing is loaded explicitly here; the first GuiGetStyle in the loop brings the defaults in.
    const auto expected = ExpectedDefaults();
    for (int s = 0; s < kStyleSlots; s++)
        for (int p = 0; p < kStyleProps; p++)
            EXPECT_EQ(expected[s * kStyleProps + p], GuiGetStyle(s, p)) << "slot " << s << " property " << p;
}

TEST(Style, FirstAccessOfAnyKindLoadsTheDefaultStyle)
{
    struct Case { const char *what; std::function<void()> access; };
    const Case cases[] = {
        {"GuiGetStyle", [] { GuiGetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH); }},
        {"GuiSetStyle", [] { GuiSetStyle(GUI_CTRL_LABEL, GUI_PROP_TEXT_PADDING, 3); }},
        {"GuiSetFont", [] { GuiSetFont(MakeFont(42)); }},
        {"GuiGetTextWidth", [] { GuiGetTextWidth("abc"); }},
        {"GetTextBounds", [] { GetTextBounds(GUI_CTRL_BUTTON, Rectangle{0, 0, 50, 20}); }},
        {"GuiDrawText", [] { GuiDrawText("abc", Rectangle{0, 0, 50, 20}, GUI_TEXT_ALIGN_LEFT, BLACK); }},
        {"a control", [] { GuiLabel(Rectangle{0, 0, 50, 20}, "abc"); }},
    };
    for (const Case &c : cases) {
        // Without a reset for each case, the first access would leave the style loaded and the
        // later cases would pass without proving anything.
        ResetGui();
        c.access();
        // The fields are read directly from gui. Going through GuiGetStyle would itself load the
        // style and hide an access that failed to.
        EXPECT_TRUE(gui.styleLoaded) << c.what;
        EXPECT_EQ(2, gui.style[GUI_CTRL_BUTTON * kStyleProps + GUI_PROP_BORDER_WIDTH]) << c.what;
        EXPECT_EQ(10, gui.style[GUI_CTRL_DEFAULT * kStyleProps + GUI_PROP_TEXT_SIZE]) << c.what;
    }
}

TEST(Style, GetFontBeforeAnyAccessIsEmptyAndLoadsNothing)
{
    // GuiGetFont is the exception to lazy loading: it hands back the stored font as it is, so a
    // caller that needs a usable font must trigger a load first.
    Font f = GuiGetFont();
    Font zero{};
    EXPECT_EQ(0, std::memcmp(&f, &zero, sizeof f));
    EXPECT_FALSE(gui.styleLoaded);
}

TEST(Style, SetStyleBeforeAnyAccessLandsOnTopOfTheDefaults)
{
    // The setter has to load the defaults before it stores. In the opposite order the load would
    // put the button's border width back to 2 and the 5 would be lost.
    GuiSetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH, 5);
    EXPECT_EQ(5, GuiGetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH));
    EXPECT_EQ(10, GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE));
}

TEST(Style, BasePropertyWrittenToSlotZeroReachesEverySlot)
{
    // Propagation also replaces values a slot had set for itself, such as the button's default of
    // 2.
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_BORDER_WIDTH, 3);
    for (int s = 0; s < kStyleSlots; s++) EXPECT_EQ(3, GuiGetStyle(s, GUI_PROP_BORDER_WIDTH)) << "slot " << s;
}

TEST(Style, ReservedBasePropertyFifteenPropagatesToo)
{
    // Property 15 has no default of its own, yet it counts as a base property: ids 0 to 15
    // propagate, 16 and above don't.
    GuiSetStyle(GUI_CTRL_DEFAULT, 15, 77);
    for (int s = 0; s < kStyleSlots; s++) EXPECT_EQ(77, GuiGetStyle(s, 15)) << "slot " << s;
}

TEST(Style, ExtendedPropertyWrittenToSlotZeroStaysInSlotZero)
{
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 20);
    EXPECT_EQ(20, GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE));
    const auto expected = ExpectedDefaults();
    // Text size is property 16, the first extended id. Copying it to other slots would corrupt
    // unrelated settings, for instance the 160 in slot 11.
    for (int s = 1; s < kStyleSlots; s++) EXPECT_EQ(expected[s * kStyleProps + 16], GuiGetStyle(s, 16)) << "slot " << s;
}

TEST(Style, WriteToOtherSlotChangesOnlyThatEntry)
{
    GuiSetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH, 7);
    const auto expected = ExpectedDefaults();
    for (int s = 0; s < kStyleSlots; s++)
        for (int p = 0; p < kStyleProps; p++) {
            // The whole table is compared, so a write that spills into a neighbouring property or
            // slot shows up as well.
            const int want = (s == GUI_CTRL_BUTTON && p == GUI_PROP_BORDER_WIDTH) ? 7 : expected[s * kStyleProps + p];
            EXPECT_EQ(want, GuiGetStyle(s, p)) << "slot " << s << " property " << p;
        }
}

TEST(Style, IdsOutsideTheTableAreIgnoredOnWriteAndReadAsZero)
{
    // Loading first keeps the snapshot valid; otherwise the first setter call would fill in the
    // defaults and the final comparison would differ.
    GuiLoadStyleDefault();
    int before[kStyleSlots * kStyleProps];
    std::memcpy(before, gui.style, sizeof before);
    // Slot and property need separate range checks. {0, 24} turned into a flat index would still
    // fall inside the array, in slot 1, so checking only the flat index would let it through.
    const int bad[][2] = {{-1, 0}, {16, 0}, {0, -1}, {0, 24}, {1, 24}, {15, 24}, {1000, 5}, {0, 1 << 20}};
    for (const auto &id : bad) {
        GuiSetStyle(id[0], id[1], 12345);
        EXPECT_EQ(0, GuiGetStyle(id[0], id[1])) << id[0] << "," << id[1];
    }
    EXPECT_EQ(0, std::memcmp(before, gui.style, sizeof before));
}

TEST(Style, DefaultLoadKeepsEntriesItDoesNotWrite)
{
    // The first two properties are not written by the default load and survive it, while the
    // border width is written and returns from 9 to 2. Reloading defaults is therefore not a full
    // reset.
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, GUI_TEXT_WRAP_WORD);
    GuiSetStyle(GUI_CTRL_DROPDOWNBOX, GUI_PROP_DROPDOWN_OPEN_UP, 1);
    GuiSetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH, 9);
    GuiLoadStyleDefault();
    EXPECT_EQ(GUI_TEXT_WRAP_WORD, GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE));
    EXPECT_EQ(1, GuiGetStyle(GUI_CTRL_DROPDOWNBOX, GUI_PROP_DROPDOWN_OPEN_UP));
    EXPECT_EQ(2, GuiGetStyle(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH));
}

TEST(StyleFont, DefaultLoadInstallsDefaultFontAndShapesTexture)
{
    GuiLoadStyleDefault();
    EXPECT_EQ(kFontTexture, GuiGetFont().texture.id);
    EXPECT_EQ(10, GuiGetFont().baseSize);
    const auto shapes = log().calls("SetShapesTexture");
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ(kFontTexture, shapes[0].texture);
    EXPECT_EQ((Rectangle{101, 201, 8, 10}), shapes[0].rect);
    EXPECT_TRUE(log().calls("UnloadTexture").empty());
}

TEST(StyleFont, SecondDefaultLoadLeavesFontAndShapesTextureAlone)
{
    GuiLoadStyleDefault();
    // Drops the calls of the first load so that only the second one is judged.
    log().clear();
    GuiLoadStyleDefault();
    // The default font is already installed, so the load must not unload its texture, which is
    // still in use.
    EXPECT_TRUE(log().calls("SetShapesTexture").empty());
    EXPECT_TRUE(log().calls("UnloadTexture").empty());
    EXPECT_EQ(kFontTexture, GuiGetFont().texture.id);
}

TEST(StyleFont, DefaultLoadReleasesAFontTheGuiWasGiven)
{
    // The gui takes ownership of a font it is given: the next default load unloads texture 42, so
    // the caller must not go on using it.
    GuiSetFont(MakeFont(42));
    EXPECT_EQ(42u, GuiGetFont().texture.id);
    log().clear();
    GuiLoadStyleDefault();
    const auto unloads = log().calls("UnloadTexture");
    ASSERT_EQ(1u, unloads.size());
    EXPECT_EQ(42u, unloads[0].texture);
    EXPECT_EQ(kFontTexture, GuiGetFont().texture.id);
}

TEST(StyleFont, SetFontWithoutTextureChangesNothing)
{
    // A font with texture id 0 is refused before the lazy load, which is why styleLoaded stays
    // false.
    GuiSetFont(Font{});
    EXPECT_FALSE(gui.styleLoaded);
    GuiLoadStyleDefault();
    Font f = MakeFont(0);
    GuiSetFont(f);
    EXPECT_EQ(kFontTexture, GuiGetFont().texture.id);
    // The refused font was never taken over, so its arrays still belong to the test.
    MemFree(f.recs);
    MemFree(f.glyphs);
}

TEST(StyleFont, WithoutDefaultFontTheStyleLoadsAndTheFontWaits)
{
    // A missing default font doesn't block the style values. Text measures 0 wide until a later
    // load finds the font.
    setFontAvailable(false);
    EXPECT_EQ(10, GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE));
    EXPECT_EQ(0u, GuiGetFont().texture.id);
    EXPECT_TRUE(log().calls("SetShapesTexture").empty());
    EXPECT_EQ(0, GuiGetTextWidth("abc"));

    setFontAvailable(true);
    // The style already counts as loaded, so the load is requested explicitly to pick up the font.
    GuiLoadStyleDefault();
    EXPECT_EQ(kFontTexture, GuiGetFont().texture.id);
    EXPECT_EQ(21, GuiGetTextWidth("abc"));
}

TEST(State, EnableAndDisableOnlyMoveBetweenNormalAndDisabled)
{
    struct Case { int from; void (*op)(); int to; };
    // Focused and pressed are left alone in both directions, so a state forced by GuiSetState
    // survives enable and disable calls.
    const Case cases[] = {
        {GUI_STATE_NORMAL, GuiDisable, GUI_STATE_DISABLED},  {GUI_STATE_FOCUSED, GuiDisable, GUI_STATE_FOCUSED},
        {GUI_STATE_PRESSED, GuiDisable, GUI_STATE_PRESSED},  {GUI_STATE_DISABLED, GuiDisable, GUI_STATE_DISABLED},
        {GUI_STATE_DISABLED, GuiEnable, GUI_STATE_NORMAL},   {GUI_STATE_PRESSED, GuiEnable, GUI_STATE_PRESSED},
        {GUI_STATE_FOCUSED, GuiEnable, GUI_STATE_FOCUSED},   {GUI_STATE_NORMAL, GuiEnable, GUI_STATE_NORMAL},
    };
    for (const Case &c : cases) {
        GuiSetState(c.from);
        c.op();
        EXPECT_EQ(c.to, GuiGetState()) << "from " << c.from;
    }
}

TEST(State, SetStateStoresAnyValue)
{
    // The setter does no range check; drawing code has to cope with values that name no state.
    GuiSetState(42);
    EXPECT_EQ(42, GuiGetState());
}

TEST(State, LockIsReportedUntilUnlocked)
{
    EXPECT_FALSE(GuiIsLocked());
    GuiLock();
    EXPECT_TRUE(GuiIsLocked());
    GuiUnlock();
    EXPECT_FALSE(GuiIsLocked());
}

TEST(State, AlphaIsClampedAsSeenInDrawnColours)
{
    struct Case { float alpha; int drawn; };
    // Alpha is clamped to 0..1, then scaled and truncated, not rounded: 0.25 * 255 = 63.75 gives
    // 63, and 0.5 * 255 = 127.5 gives 127.
    const Case cases[] = {{-0.5f, 0}, {0.0f, 0}, {0.25f, 63}, {0.5f, 127}, {1.0f, 255}, {2.0f, 255}};
    for (const Case &c : cases) {
        GuiSetAlpha(c.alpha);
        run(Frame(), [] { GuiDrawRectangle(Rectangle{0, 0, 10, 10}, 0, BLANK, Color{10, 20, 30, 255}); });
        ASSERT_EQ(1u, log().rects().size());
        EXPECT_EQ((Color{10, 20, 30, static_cast<unsigned char>(c.drawn)}), log().rects()[0].color) << c.alpha;
    }
}

TEST(State, NanAlphaDrawsTransparent)
{
    // NaN compares false with everything, so a clamp made only of "below 0" and "above 1" tests
    // would let it through.
    GuiSetAlpha(std::nanf(""));
    EXPECT_EQ(0.0f, gui.alpha) << "stored as 0 where it enters";
    run(Frame(), [] { GuiDrawRectangle(Rectangle{0, 0, 10, 10}, 0, BLANK, Color{10, 20, 30, 255}); });
    ASSERT_EQ(1u, log().rects().size());
    EXPECT_EQ(0, log().rects()[0].color.a);
    // Gradient corners take the global alpha as their own.
    run(Frame(), [] { GuiColorBarHue(Rectangle{0, 0, 20, 120}, nullptr, nullptr); });
    // Guards against the loop below passing because no gradient was drawn.
    ASSERT_FALSE(log().of(DrawKind::Gradient).empty());
    for (const Draw &g : log().of(DrawKind::Gradient))
        for (const Color &corner : g.corners) EXPECT_EQ(0, corner.a);
}

TEST(State, StateOutsideZeroToThreeReadsNoColourBeyondTheSlot)
{
    // State 5 would name property 17 as the text colour, state 100 one beyond the slot.
    GuiSetStyle(GUI_CTRL_LABEL, 17, 0x11223344);
    // Text colours sit at 2 + 3 * state, so state 5 gives 17, the entry just filled with a visible
    // colour. An unchecked lookup would draw that colour. Both glyphs are still drawn, only fully
    // transparent.
    for (int state : {5, 100, -1}) {
        GuiSetState(state);
        run(Frame(), [] { return GuiLabel(Rectangle{0, 0, 100, 20}, "ab"); });
        ASSERT_EQ(2u, log().glyphs().size()) << state;
        EXPECT_EQ((Color{0, 0, 0, 0}), log().glyphs()[0].color) << state;
    }
}

TEST(State, IconScaleIgnoresValuesBelowOne)
{
    // Starting from 3 tells ignoring apart from clamping: a clamp would leave 1.
    GuiSetIconScale(3);
    GuiSetIconScale(0);
    GuiSetIconScale(-2);
    EXPECT_EQ(3, gui.iconScale);
}

TEST(State, TooltipSettersStoreFlagAndPointer)
{
    const char *tip = "tip";
    GuiEnableTooltip();
    GuiSetTooltip(tip);
    EXPECT_TRUE(gui.tooltip);
    // Compares addresses, not characters: the gui keeps the caller's pointer, so the text must
    // outlive its use as a tooltip.
    EXPECT_EQ(tip, gui.tooltipText);
    GuiDisableTooltip();
    GuiSetTooltip(nullptr);
    EXPECT_FALSE(gui.tooltip);
    EXPECT_EQ(nullptr, gui.tooltipText);
}
