// buttons.cpp: the clickable controls with an on/off or one-of-n value: the
// push button, the frameless label button, the toggle, the toggle group, the
// toggle slider and the check box. Input comes from the one input rule of
// frame.cpp; text layout and the rectangle drawer are text.cpp's and
// frame.cpp's. Tabs, combo boxes and dialogs reuse these from their own files.
#include "internal.h"

#include <cstring>

extern "C" {

// 1 when the button is released over the control, wherever the press began.
GUIAPI int GuiButton(Rectangle bounds, const char *text)
{
    if (!GuiCanDraw()) return 0;
    const ControlInput in = GuiControlInput(bounds);

    GuiDrawRectangle(bounds, Style(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH),
                     GuiStateColor(GUI_CTRL_BUTTON, kBorder, in.state), GuiStateColor(GUI_CTRL_BUTTON, kBase, in.state));
    GuiDrawText(text, GetTextBounds(GUI_CTRL_BUTTON, bounds), Style(GUI_CTRL_BUTTON, GUI_PROP_TEXT_ALIGNMENT),
                GuiStateColor(GUI_CTRL_BUTTON, kText, in.state));
    if (in.state == GUI_STATE_FOCUSED) GuiTooltip(bounds);
    return in.clicked ? 1 : 0;
}

// 1 when clicked. The bounds grow to the text's width when it does not fit;
// no frame, no fill, no tooltip.
GUIAPI int GuiLabelButton(Rectangle bounds, const char *text)
{
    if (!GuiCanDraw()) return 0;
    const float border = static_cast<float>(Style(GUI_CTRL_LABEL, GUI_PROP_BORDER_WIDTH));
    const float padding = static_cast<float>(Style(GUI_CTRL_LABEL, GUI_PROP_TEXT_PADDING));
    const float textWidth = static_cast<float>(GuiGetTextWidth(text));
    if (textWidth > bounds.width - 2 * border - 2 * padding) bounds.width = textWidth + 2 * border + 2 * padding + 2;

    const ControlInput in = GuiControlInput(bounds);

    GuiDrawText(text, GetTextBounds(GUI_CTRL_LABEL, bounds), Style(GUI_CTRL_LABEL, GUI_PROP_TEXT_ALIGNMENT),
                GuiStateColor(GUI_CTRL_LABEL, kText, in.state));
    return in.clicked ? 1 : 0;
}

// 2 when flipped. At rest the toggle shows its value: the pressed colours
// while on; focused and pressed looks follow the pointer whatever the value.
GUIAPI int GuiToggle(Rectangle bounds, const char *text, bool *active)
{
    if (!GuiCanDraw()) return 0;
    bool local = false;
    bool &value = active != nullptr ? *active : local;

    ControlInput in = GuiControlInput(bounds);
    int result = 0;
    if (in.clicked && !in.down) {
        value = !value;
        result = 2;
        in.state = GUI_STATE_NORMAL;
    }

    const int look = (in.state == GUI_STATE_NORMAL && value) ? GUI_STATE_PRESSED : in.state;
    GuiDrawRectangle(bounds, Style(GUI_CTRL_TOGGLE, GUI_PROP_BORDER_WIDTH),
                     GuiStateColor(GUI_CTRL_TOGGLE, kBorder, look), GuiStateColor(GUI_CTRL_TOGGLE, kBase, look));
    GuiDrawText(text, GetTextBounds(GUI_CTRL_TOGGLE, bounds), Style(GUI_CTRL_TOGGLE, GUI_PROP_TEXT_ALIGNMENT),
                GuiStateColor(GUI_CTRL_TOGGLE, kText, look));
    if (in.state == GUI_STATE_FOCUSED) GuiTooltip(bounds);
    return result;
}

// 2 when *active changed. Items are separated by ';' (next column) and '\n'
// (next row); each is a toggle that is on when it is the chosen one.
GUIAPI int GuiToggleGroup(Rectangle bounds, const char *text, int *active)
{
    if (!GuiCanDraw()) return 0;
    int local = 0;
    int &chosen = active != nullptr ? *active : local;
    if (text == nullptr) return 0;
    const int entry = chosen;

    const float gap = static_cast<float>(Style(GUI_CTRL_TOGGLE, GUI_PROP_GROUP_PADDING));
    float itemWidth = bounds.width;
    if (Style(GUI_CTRL_TOGGLE, GUI_PROP_GROUP_SPLIT_WIDTH) != 0 && text[0] != '\0') {
        int columns = 1;
        for (const char *c = text; *c != '\0'; c++)
            if (*c == ';') columns++;
        itemWidth = bounds.width / static_cast<float>(columns);
    }

    // Each item goes to GuiToggle through this buffer; an item of more bytes
    // than fit is cut, always leaving the terminator.
    constexpr int kItemSize = 256;
    char itemText[kItemSize];
    std::memset(itemText, 0, kItemSize);
    int item = 0, column = 0, row = 0, length = 0;
    for (const char *c = text;; c++) {
        if (*c != ';' && *c != '\n' && *c != '\0') {
            if (length < kItemSize - 1) itemText[length++] = *c;
            continue;
        }
        const Rectangle rec{bounds.x + static_cast<float>(column) * (itemWidth + gap),
                            bounds.y + static_cast<float>(row) * (bounds.height + gap), itemWidth, bounds.height};
        bool on = item == chosen;
        GuiToggle(rec, itemText, &on);
        if (on) chosen = item;

        std::memset(itemText, 0, kItemSize);
        length = 0;
        item++;
        if (*c == '\0') break;
        if (*c == ';') {
            column++;
        } else {
            row++;
            column = 0;
        }
    }
    return chosen != entry ? 2 : 0;
}

// 1 when a click stepped the value and the wrap brought it back to where it
// was, 2 when the value changed (a step, or the wrap of an index past the
// last entry). The knob marks the chosen entry and carries its text.
GUIAPI int GuiToggleSlider(Rectangle bounds, const char *text, int *active)
{
    if (!GuiCanDraw()) return 0;
    int local = 0;
    int &chosen = active != nullptr ? *active : local;
    const int entry = chosen;

    int count = 0;
    const char **items = nullptr;
    if (text != nullptr) items = GuiTextSplit(text, &count);

    const float border = static_cast<float>(Style(GUI_CTRL_SLIDER, GUI_PROP_BORDER_WIDTH));
    const float padding = static_cast<float>(Style(GUI_CTRL_SLIDER, GUI_PROP_SLIDER_PADDING));
    const float entries = static_cast<float>(count);
    const float knobWidth = count > 0 ? (bounds.width - 2 * border - (entries + 1) * padding) / entries : 0;

    ControlInput in = GuiControlInput(bounds);
    int result = 0;
    if (in.clicked && !in.down) {
        in.state = GUI_STATE_PRESSED;
        chosen = chosen < count ? chosen + 1 : count;  // past the last entry either way: wraps below
        result = 1;
    } else if (in.live && !in.inside && chosen != 0 && gui.state != GUI_STATE_FOCUSED) {
        in.state = GUI_STATE_PRESSED;
    }
    if (chosen >= count) chosen = 0;
    if (chosen != entry) result = 2;

    // A negative index chooses no entry: no knob, no text.
    const bool shown = chosen >= 0 && chosen < count;
    const float position = static_cast<float>(chosen);
    const Rectangle knob{bounds.x + border + (position + 1) * padding + position * knobWidth,
                         bounds.y + border + padding, knobWidth, bounds.height - 2 * border - 2 * padding};

    GuiDrawRectangle(bounds, Style(GUI_CTRL_SLIDER, GUI_PROP_BORDER_WIDTH),
                     GuiStateColor(GUI_CTRL_TOGGLE, kBorder, in.state),
                     GuiStyleColor(GUI_CTRL_TOGGLE, GUI_PROP_BASE_COLOR_NORMAL));
    // No knob while disabled, nor in a state outside the four, which has no colours.
    const bool knownState = in.state >= GUI_STATE_NORMAL && in.state <= GUI_STATE_DISABLED;
    if (shown && knownState && in.state != GUI_STATE_DISABLED) {
        const int knobColor = in.state == GUI_STATE_FOCUSED ? GUI_PROP_BASE_COLOR_FOCUSED : GUI_PROP_BASE_COLOR_PRESSED;
        GuiDrawRectangle(knob, 0, kNoColor, GuiStyleColor(GUI_CTRL_SLIDER, knobColor));
    }

    // The text rectangle is as wide as the whole text, centred on the knob.
    // The text colour's alpha is replaced by the global alpha, and the text
    // drawer fades it once more.
    if (shown) {
        const int textSize = Style(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE);
        const float textWidth = static_cast<float>(GuiGetTextWidth(text));
        const Rectangle textBounds{knob.x + knobWidth * 0.5f - textWidth * 0.5f,
                                   bounds.y + bounds.height * 0.5f - static_cast<float>(textSize / 2), textWidth,
                                   static_cast<float>(textSize)};
        const Color color = GuiStateColor(GUI_CTRL_TOGGLE, kText, in.state);
        GuiDrawText(items[chosen], textBounds, Style(GUI_CTRL_TOGGLE, GUI_PROP_TEXT_ALIGNMENT),
                    knownState ? AtGuiAlpha(color) : color);
    }
    return result;
}

// 2 when flipped. The label beside the box, on the side the slot's alignment
// names, is part of the clickable area together with the gap before it.
GUIAPI int GuiCheckBox(Rectangle bounds, const char *text, bool *checked)
{
    if (!GuiCanDraw()) return 0;
    bool local = false;
    bool &value = checked != nullptr ? *checked : local;

    const int textSize = Style(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE);
    const float padding = static_cast<float>(Style(GUI_CTRL_CHECKBOX, GUI_PROP_TEXT_PADDING));
    const bool labelLeft = Style(GUI_CTRL_CHECKBOX, GUI_PROP_TEXT_ALIGNMENT) == GUI_TEXT_ALIGN_LEFT;
    const float labelWidth = text != nullptr ? static_cast<float>(GuiGetTextWidth(text) + 2) : 0;
    const Rectangle label{labelLeft ? bounds.x - labelWidth - padding : bounds.x + bounds.width + padding,
                          bounds.y + bounds.height * 0.5f - static_cast<float>(textSize / 2), labelWidth,
                          static_cast<float>(textSize)};
    const Rectangle area{labelLeft ? label.x : bounds.x, bounds.y, bounds.width + labelWidth + padding, bounds.height};

    const ControlInput in = GuiControlInput(area);
    int result = 0;
    if (in.clicked) {
        value = !value;
        result = 2;
    }

    const int border = Style(GUI_CTRL_CHECKBOX, GUI_PROP_BORDER_WIDTH);
    GuiDrawRectangle(bounds, border, GuiStateColor(GUI_CTRL_CHECKBOX, kBorder, in.state), kNoColor);
    if (value) {
        const float inset = static_cast<float>(border + Style(GUI_CTRL_CHECKBOX, GUI_PROP_CHECK_PADDING));
        const Rectangle mark{bounds.x + inset, bounds.y + inset, bounds.width - 2 * inset, bounds.height - 2 * inset};
        GuiDrawRectangle(mark, 0, kNoColor, GuiStateColor(GUI_CTRL_CHECKBOX, kText, in.state));
    }
    const bool labelRightAligned = Style(GUI_CTRL_CHECKBOX, GUI_PROP_TEXT_ALIGNMENT) == GUI_TEXT_ALIGN_RIGHT;
    const int labelAlignment = labelRightAligned ? GUI_TEXT_ALIGN_LEFT : GUI_TEXT_ALIGN_RIGHT;
    GuiDrawText(text, label, labelAlignment, GuiStateColor(GUI_CTRL_LABEL, kText, in.state));
    return result;
}

}  // extern "C"
