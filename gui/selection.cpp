// selection.cpp: the controls that choose one entry out of a list of texts:
// the combo box, the dropdown box with its open list, and the tab bar (tabs
// given as an array or as one text). Entries come from the item splitter of
// text.cpp, input from the one input rule of frame.cpp; the selector and
// close buttons and the tabs themselves are buttons.cpp's buttons and toggles.
#include "internal.h"

#include <algorithm>

namespace {

constexpr float kArrowSize = 10;     // the arrow's text rectangle, square
constexpr float kArrowRaise = 6;     // the arrow's top above the box's middle

constexpr float kTabGap = 4;         // between neighbouring tabs
constexpr float kTabTextPadding = 8; // a tab's text from its left edge
constexpr float kCloseSize = 14;     // a tab's close button, square
constexpr float kCloseInset = 5;     // its distance from the tab's top and right edges

// The box that shows the chosen entry: a bordered rectangle in the look's
// colours and the entry's text. An index outside the entries shows no text.
void DrawEntryBox(int control, Rectangle box, int look, const char **items, int count, int index)
{
    GuiDrawRectangle(box, Style(control, GUI_PROP_BORDER_WIDTH), GuiStateColor(control, kBorder, look),
                     GuiStateColor(control, kBase, look));
    if (index >= 0 && index < count)
        GuiDrawText(items[index], GetTextBounds(control, box), Style(control, GUI_PROP_TEXT_ALIGNMENT),
                    GuiStateColor(control, kText, look));
}

}  // namespace

extern "C" {

// 2 when the index differs from its value on entry: a click on the box or
// the selector steps it (wrapping to the first entry), and an index outside
// the entries is clamped.
GUIAPI int GuiComboBox(Rectangle bounds, const char *text, int *active)
{
    if (!GuiCanDraw()) return 0;
    int local = 0;
    int &index = active != nullptr ? *active : local;
    const int entry = index;

    const float buttonWidth = static_cast<float>(Style(GUI_CTRL_COMBOBOX, GUI_PROP_COMBO_BUTTON_WIDTH));
    const float spacing = static_cast<float>(Style(GUI_CTRL_COMBOBOX, GUI_PROP_COMBO_BUTTON_SPACING));
    const Rectangle box{bounds.x, bounds.y, bounds.width - buttonWidth - spacing, bounds.height};
    const Rectangle selector{box.x + box.width + spacing, bounds.y, buttonWidth, bounds.height};

    int count = 0;
    const char **items = GuiTextSplit(text, &count);
    index = std::clamp(index, 0, count - 1);

    // A single entry has nothing to step to: no input, as when locked.
    ControlInput in{};
    in.state = gui.state;
    if (count > 1) {
        in = GuiControlInput(box);
        if (!in.inside) in = GuiControlInput(selector);
    }
    if (in.inside && in.pressed) index = index + 1 < count ? index + 1 : 0;

    DrawEntryBox(GUI_CTRL_COMBOBOX, box, in.state, items, count, index);
    {
        const StyleOverride border(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH, 1);
        const StyleOverride alignment(GUI_CTRL_BUTTON, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_CENTER);
        GuiButton(selector, TextFormat("%i/%i", index + 1, count));
    }
    return index != entry ? 2 : 0;
}

// 1 asks the caller to flip editMode (open; close; or the chosen entry
// picked again), 2 the same after another entry was picked into *active.
// The open list lies below the box, or above it when the style says so.
GUIAPI int GuiDropdownBox(Rectangle bounds, const char *text, int *active, bool editMode)
{
    if (!GuiCanDraw()) return 0;
    int local = 0;
    int &index = active != nullptr ? *active : local;
    const int entry = index;
    int chosen = index;

    int count = 0;
    const char **items = GuiTextSplit(text, &count);
    const float spacing = static_cast<float>(Style(GUI_CTRL_DROPDOWNBOX, GUI_PROP_DROPDOWN_ITEMS_SPACING));
    const float pitch = bounds.height + spacing;
    const bool up = Style(GUI_CTRL_DROPDOWNBOX, GUI_PROP_DROPDOWN_OPEN_UP) == 1;
    Rectangle openArea{bounds.x, bounds.y, bounds.width, static_cast<float>(count + 1) * pitch};
    if (up) openArea.y = bounds.y - static_cast<float>(count) * pitch - spacing;
    const auto item = [&](int i) {
        const float offset = static_cast<float>(i + 1) * pitch;
        return Rectangle{bounds.x, up ? bounds.y - offset : bounds.y + offset, bounds.width, bounds.height};
    };

    int focused = -1;
    int result = 0;
    ControlInput in{};
    in.state = gui.state;
    if (!editMode) {
        if (count > 1) in = GuiControlInput(bounds);
        if (in.inside) {
            in.state = in.pressed ? GUI_STATE_PRESSED : GUI_STATE_FOCUSED;
            if (in.pressed) result = 1;
        }
    } else if (count > 1) {
        in = GuiControlInput(openArea, InputKind::OpenList);
        if (in.live) {
            in.state = GUI_STATE_PRESSED;
            if (!in.inside && (in.pressed || in.released)) result = 1;
            if (CheckCollisionPointRec(in.pointer, bounds) && in.pressed) result = 1;
            for (int i = 0; i < count; i++) {
                if (!CheckCollisionPointRec(in.pointer, item(i))) continue;
                focused = i;
                if (in.released) {
                    chosen = i;
                    result = 1;
                }
                break;
            }
        }
    }

    if (editMode) GuiPanel(openArea, nullptr);
    DrawEntryBox(GUI_CTRL_DROPDOWNBOX, bounds, in.state, items, count, chosen);
    if (editMode) {
        // The list's highlights keep their colours whatever the box's look.
        const int border = Style(GUI_CTRL_DROPDOWNBOX, GUI_PROP_BORDER_WIDTH);
        const int alignment = Style(GUI_CTRL_DROPDOWNBOX, GUI_PROP_TEXT_ALIGNMENT);
        for (int i = 0; i < count; i++) {
            const Rectangle rec = item(i);
            int look = GUI_STATE_NORMAL;
            if (i == chosen) look = GUI_STATE_PRESSED;
            else if (i == focused) look = GUI_STATE_FOCUSED;
            if (look != GUI_STATE_NORMAL)
                GuiDrawRectangle(rec, border, GuiStateColor(GUI_CTRL_DROPDOWNBOX, kBorder, look),
                                 GuiStateColor(GUI_CTRL_DROPDOWNBOX, kBase, look));
            GuiDrawText(items[i], GetTextBounds(GUI_CTRL_DROPDOWNBOX, rec), alignment,
                        GuiStateColor(GUI_CTRL_DROPDOWNBOX, kText, look));
        }
    }
    if (Style(GUI_CTRL_DROPDOWNBOX, GUI_PROP_DROPDOWN_HIDE_ARROW) == 0) {
        const float arrowPadding = static_cast<float>(Style(GUI_CTRL_DROPDOWNBOX, GUI_PROP_ARROW_PADDING));
        const Rectangle arrow{bounds.x + bounds.width - arrowPadding, bounds.y + bounds.height * 0.5f - kArrowRaise,
                              kArrowSize, kArrowSize};
        const int icon = up ? GUI_ICON_ARROW_UP_FILL : GUI_ICON_ARROW_DOWN_FILL;
        GuiDrawText(GuiIconText(icon, nullptr), arrow, GUI_TEXT_ALIGN_CENTER,
                    GuiStateColor(GUI_CTRL_DROPDOWNBOX, kText, in.state));
    }

    index = chosen;
    return chosen != entry ? 2 : result;
}

// 4 when a tab's close was requested (its close button, or a middle click or
// gamepad button 5 over it), else 2 when the active tab changed, else 0.
// The index is clamped to the tabs first; a clamp alone is no change.
GUIAPI int GuiTabBarEx(Rectangle bounds, const char **text, int count, int, int *active, int)
{
    if (!GuiCanDraw()) return 0;
    int local = 0;
    int &index = active != nullptr ? *active : local;
    if (text == nullptr || count < 0) count = 0;

    const float tabWidth = static_cast<float>(Style(GUI_CTRL_TABBAR, GUI_PROP_TAB_WIDTH));
    if (index < 0) index = 0;
    else if (index >= count) index = count - 1;
    const int clamped = index;

    // The row stays put while the active tab ends within the screen; when it
    // would cross the screen's right edge, the row scrolls left until the
    // active tab ends there.
    const float screenWidth = static_cast<float>(GetScreenWidth());
    const float activeRight = bounds.x + static_cast<float>(index) * (tabWidth + kTabGap) + tabWidth;
    const float offset = std::min(0.0f, screenWidth - activeRight);

    int result = 0;
    for (int i = 0; i < count; i++) {
        const Rectangle tab{bounds.x + static_cast<float>(i) * (tabWidth + kTabGap) + offset, bounds.y, tabWidth,
                            bounds.height};
        if (tab.x >= screenWidth) continue;
        {
            const StyleOverride alignment(GUI_CTRL_TOGGLE, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_LEFT);
            const StyleOverride padding(GUI_CTRL_TOGGLE, GUI_PROP_TEXT_PADDING, static_cast<int>(kTabTextPadding));
            bool on = i == index;
            const bool wasOn = on;
            GuiToggle(tab, text[i], &on);
            if (!wasOn && on) index = i;
            // A close request is heard whatever the state, lock or drag.
            if (CheckCollisionPointRec(GetMousePosition(), tab) && GuiClosePressed()) result = 4;
        }
        if (Style(GUI_CTRL_TABBAR, GUI_PROP_TAB_CLOSE_BUTTONS) != 0) {
            const StyleOverride border(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH, 1);
            const StyleOverride alignment(GUI_CTRL_BUTTON, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_CENTER);
            const Rectangle close{tab.x + tabWidth - kCloseSize - kCloseInset, bounds.y + kCloseInset, kCloseSize,
                                  kCloseSize};
            if (GuiButton(close, GuiIconText(GUI_ICON_CROSS_SMALL, nullptr)) != 0) result = 4;
        }
    }

    const bool onTop = Style(GUI_CTRL_TABBAR, GUI_PROP_TAB_LINE_ON_TOP) == 1;
    GuiDrawRectangle(Rectangle{bounds.x, onTop ? bounds.y : bounds.y + bounds.height - 1, bounds.width, 1}, 0, kNoColor,
                     GuiStyleColor(GUI_CTRL_TABBAR, GUI_PROP_BORDER_COLOR_NORMAL));

    if (result == 4) return 4;
    return index != clamped ? 2 : 0;
}

// The tab bar for tabs given as one text split at ';' and '\n'; a null text
// has no tabs at all.
GUIAPI int GuiTabBar(Rectangle bounds, const char *text, int unused, int *active)
{
    if (!GuiCanDraw()) return 0;
    int count = 0;
    const char **items = text != nullptr ? GuiTextSplit(text, &count) : nullptr;
    return GuiTabBarEx(bounds, items, count, unused, active, 0);
}

}  // extern "C"
