// style.cpp: the style table's contents: the default style as one table, its
// lazy installation with the default font, and the property accessors with
// slot-0 propagation. The table itself lives in state.cpp; style files that
// overwrite it are style_files.cpp's.
#include "internal.h"

#include <cstdint>

namespace {

struct StyleEntry {
    int control;
    int property;
    std::uint32_t value;
};

// Base properties 0-14, written to every slot (15 is never written).
constexpr std::uint32_t kBaseDefaults[GUI_PROP_TEXT_ALIGNMENT + 1] = {
    0x838383ff,  // GUI_PROP_BORDER_COLOR_NORMAL
    0xc9c9c9ff,  // GUI_PROP_BASE_COLOR_NORMAL
    0x686868ff,  // GUI_PROP_TEXT_COLOR_NORMAL
    0x5bb2d9ff,  // GUI_PROP_BORDER_COLOR_FOCUSED
    0xc9effeff,  // GUI_PROP_BASE_COLOR_FOCUSED
    0x6c9bbcff,  // GUI_PROP_TEXT_COLOR_FOCUSED
    0x0492c7ff,  // GUI_PROP_BORDER_COLOR_PRESSED
    0x97e8ffff,  // GUI_PROP_BASE_COLOR_PRESSED
    0x368bafff,  // GUI_PROP_TEXT_COLOR_PRESSED
    0xb5c1c2ff,  // GUI_PROP_BORDER_COLOR_DISABLED
    0xe6e9e9ff,  // GUI_PROP_BASE_COLOR_DISABLED
    0xaeb7b8ff,  // GUI_PROP_TEXT_COLOR_DISABLED
    1,           // GUI_PROP_BORDER_WIDTH
    0,           // GUI_PROP_TEXT_PADDING
    GUI_TEXT_ALIGN_CENTER,  // GUI_PROP_TEXT_ALIGNMENT
};

// Then, in slot order: slot 0's module-wide settings, each slot's overrides of
// base properties and its extended properties. Entries not listed keep their value.
constexpr StyleEntry kSlotDefaults[] = {
    {GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 10},
    {GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SPACING, 1},
    {GUI_CTRL_DEFAULT, GUI_PROP_LINE_COLOR, 0x90abb5ff},
    {GUI_CTRL_DEFAULT, GUI_PROP_BACKGROUND_COLOR, 0xf5f5f5ff},
    {GUI_CTRL_DEFAULT, GUI_PROP_TEXT_LINE_SPACING, 12},
    {GUI_CTRL_DEFAULT, GUI_PROP_TEXT_ALIGNMENT_VERTICAL, GUI_TEXT_ALIGN_V_MIDDLE},
    {GUI_CTRL_LABEL, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_LEFT},
    {GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH, 2},
    {GUI_CTRL_TOGGLE, GUI_PROP_GROUP_PADDING, 2},
    {GUI_CTRL_SLIDER, GUI_PROP_TEXT_PADDING, 4},
    {GUI_CTRL_SLIDER, GUI_PROP_SLIDER_WIDTH, 16},
    {GUI_CTRL_SLIDER, GUI_PROP_SLIDER_PADDING, 1},
    {GUI_CTRL_PROGRESSBAR, GUI_PROP_TEXT_PADDING, 4},
    {GUI_CTRL_PROGRESSBAR, GUI_PROP_PROGRESS_PADDING, 1},
    {GUI_CTRL_CHECKBOX, GUI_PROP_TEXT_PADDING, 4},
    {GUI_CTRL_CHECKBOX, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_RIGHT},
    {GUI_CTRL_CHECKBOX, GUI_PROP_CHECK_PADDING, 1},
    {GUI_CTRL_COMBOBOX, GUI_PROP_COMBO_BUTTON_WIDTH, 32},
    {GUI_CTRL_COMBOBOX, GUI_PROP_COMBO_BUTTON_SPACING, 2},
    {GUI_CTRL_DROPDOWNBOX, GUI_PROP_ARROW_PADDING, 16},
    {GUI_CTRL_DROPDOWNBOX, GUI_PROP_DROPDOWN_ITEMS_SPACING, 2},
    {GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_PADDING, 4},
    {GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_LEFT},
    {GUI_CTRL_VALUEBOX, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_LEFT},
    {GUI_CTRL_VALUEBOX, GUI_PROP_SPINNER_BUTTON_WIDTH, 24},
    {GUI_CTRL_VALUEBOX, GUI_PROP_SPINNER_BUTTON_SPACING, 2},
    {GUI_CTRL_TABBAR, GUI_PROP_TAB_WIDTH, 160},
    {GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_HEIGHT, 28},
    {GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_SPACING, 2},
    {GUI_CTRL_LISTVIEW, GUI_PROP_SCROLLBAR_WIDTH, 12},
    {GUI_CTRL_LISTVIEW, GUI_PROP_SCROLLBAR_SIDE, 1},
    {GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_BORDER_WIDTH, 1},
    {GUI_CTRL_COLORPICKER, GUI_PROP_COLOR_SELECTOR_SIZE, 8},
    {GUI_CTRL_COLORPICKER, GUI_PROP_HUEBAR_WIDTH, 16},
    {GUI_CTRL_COLORPICKER, GUI_PROP_HUEBAR_PADDING, 8},
    {GUI_CTRL_COLORPICKER, GUI_PROP_HUEBAR_SELECTOR_HEIGHT, 8},
    {GUI_CTRL_COLORPICKER, GUI_PROP_HUEBAR_SELECTOR_OVERFLOW, 2},
    {GUI_CTRL_SCROLLBAR, GUI_PROP_BORDER_WIDTH, 0},
    {GUI_CTRL_SCROLLBAR, GUI_PROP_ARROWS_SIZE, 6},
    {GUI_CTRL_SCROLLBAR, GUI_PROP_ARROWS_VISIBLE, 0},
    {GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SLIDER_PADDING, 0},
    {GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SLIDER_SIZE, 16},
    {GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_PADDING, 0},
    {GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SPEED, 12},
    {GUI_CTRL_STATUSBAR, GUI_PROP_TEXT_PADDING, 8},
    {GUI_CTRL_STATUSBAR, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_LEFT},
};

bool InTable(int control, int property)
{
    return control >= 0 && control < kStyleSlots && property >= 0 && property < kStyleProps;
}

// Glyph 95 of the default font is a solid block; its inside is what the
// graphics library's shapes are drawn with.
constexpr int kSolidGlyph = 95;

// What the GUI font holds: its texture, its glyph table with each glyph's
// image, its rectangles. Shapes drawn from its atlas (a binary style's white
// rectangle) go back to the graphics library's own white pixel.
void ReleaseFont(Font &font)
{
    if (font.texture.id != 0 && GetShapesTexture().id == font.texture.id) SetShapesTexture(Texture2D{}, Rectangle{});
    if (font.texture.id != 0) UnloadTexture(font.texture);
    UnloadFontData(font.glyphs, font.glyphCount);
    MemFree(font.recs);
    font.recs = nullptr;
    font.glyphs = nullptr;
}

// The GUI font becomes the graphics library's default font; the font the GUI
// had (installed by GuiSetFont or a style file) is released.
void InstallDefaultFont()
{
    Font font = GetFontDefault();
    gui.fontFromFile = false;
    if (gui.font.texture.id == font.texture.id) return;

    ReleaseFont(gui.font);
    gui.font = font;
    gui.fontVersion++;
    if (gui.font.recs != nullptr && gui.font.glyphCount > kSolidGlyph) {
        Rectangle solid = gui.font.recs[kSolidGlyph];
        SetShapesTexture(gui.font.texture,
                         Rectangle{solid.x + 1, solid.y + 1, solid.width - 2, solid.height - 2});
    }
}

}  // namespace

void GuiInstallStyleFont(Font font)
{
    if (font.texture.id == 0) return;
    GuiCheckStyle();
    if (gui.fontFromFile && gui.font.texture.id != font.texture.id) ReleaseFont(gui.font);
    gui.font = font;
    gui.fontVersion++;
    gui.fontFromFile = font.texture.id != GetFontDefault().texture.id;
}

Color GuiStyleColor(int control, int property)
{
    return GetColor(static_cast<unsigned int>(GuiGetStyle(control, property)));
}

Color GuiStateColor(int control, ColorKind kind, int state)
{
    if (state < GUI_STATE_NORMAL || state > GUI_STATE_DISABLED) return kNoColor;
    return GuiStyleColor(control, 3 * state + kind);
}

Color ScaleAlpha(Color color, float factor)
{
    if (!(factor > 0.0f)) factor = 0.0f;  // NaN too
    else if (factor > 1.0f) factor = 1.0f;
    color.a = static_cast<unsigned char>(static_cast<float>(color.a) * factor);
    return color;
}

Color ReplaceAlpha(Color color, float factor)
{
    color.a = 255;
    return ScaleAlpha(color, factor);
}

extern "C" {

GUIAPI void GuiLoadStyleDefault(void)
{
    gui.styleLoaded = true;
    for (int property = 0; property <= GUI_PROP_TEXT_ALIGNMENT; property++)
        GuiSetStyle(GUI_CTRL_DEFAULT, property, static_cast<int>(kBaseDefaults[property]));
    for (const StyleEntry &entry : kSlotDefaults)
        GuiSetStyle(entry.control, entry.property, static_cast<int>(entry.value));
    InstallDefaultFont();
}

// A base property written to slot 0 is the default of every slot.
GUIAPI void GuiSetStyle(int control, int property, int value)
{
    GuiCheckStyle();
    if (!InTable(control, property)) return;
    gui.style[control * kStyleProps + property] = value;
    if (control == GUI_CTRL_DEFAULT && property < kBaseProps) {
        for (int slot = 1; slot < kStyleSlots; slot++) gui.style[slot * kStyleProps + property] = value;
    }
}

GUIAPI int GuiGetStyle(int control, int property)
{
    GuiCheckStyle();
    if (!InTable(control, property)) return 0;
    return gui.style[control * kStyleProps + property];
}

}  // extern "C"
