// dialogs.cpp: number entry and small dialogs: the integer and float value
// boxes, the spinner, the window box, and the message and text input dialogs
// drawn in it. Buttons and toggles are buttons.cpp's, labels, status bars and
// panels frame.cpp's, the input dialog's text field textbox.cpp's; the edit
// flag shared by all input dialogs lives in state.cpp.
#include "internal.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Number texts hold up to 32 characters and their terminator.
constexpr int kNumberChars = 32;
constexpr int kNumberCapacity = kNumberChars + 1;
constexpr int kFloatSignLimit = 30;  // the float box takes no sign once its text is longer

// Dialog layout, in pixels.
constexpr float kPadding = 12;          // around and between dialog buttons
constexpr float kButtonHeight = 24;
constexpr float kCloseButtonSize = 18;
constexpr float kCloseButtonInset = 3;  // from the top and right of the title bar
constexpr float kFieldHeight = 26;      // the input dialog's text box and eye toggle
constexpr float kEyeGap = 4;

// An optional sign and decimal digits, read as TextToInteger reads them, but
// held at the int's limits where the digits run beyond them.
int ParseInteger(const char *text)
{
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') text++;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; *text >= '0' && *text <= '9'; text++) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > limit) magnitude = limit;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// ------------------------------------------------------------------ value boxes

enum class NumberKind { Integer, Decimal };

// Edits a number text of at most 32 characters with this frame's minus key,
// typed character and backspace; true when the text changed.
bool EditNumberText(char *text, NumberKind kind, float boxWidth)
{
    int count = static_cast<int>(std::strlen(text));
    bool changed = false;

    if (IsKeyPressed(KEY_MINUS)) {
        if (text[0] == '-') {
            std::memmove(text, text + 1, static_cast<size_t>(count));
            count--;
            changed = true;
        } else if (kind == NumberKind::Decimal && count == 0) {
            std::memcpy(text, "-0", 3);
            count = 2;
            changed = true;
        } else if (kind == NumberKind::Integer ? count < kNumberChars : count <= kFloatSignLimit) {
            std::memmove(text + 1, text, static_cast<size_t>(count) + 1);
            text[0] = '-';
            count++;
            changed = true;
        }
    }

    if (count < kNumberChars && static_cast<float>(GuiGetTextWidth(text)) < boxWidth) {
        const int c = GetCharPressed();
        bool accepted = c >= '0' && c <= '9';
        if (kind == NumberKind::Decimal) accepted = accepted || c == '.' || (count == 0 && (c == '+' || c == '-'));
        if (accepted) {
            text[count++] = static_cast<char>(c);
            text[count] = '\0';
            changed = true;
        }
    }

    if (count > 0 && IsKeyPressed(KEY_BACKSPACE)) {
        text[--count] = '\0';
        changed = true;
    }
    return changed;
}

bool EnterPressed() { return IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER); }

// Where a value box's or spinner's label goes: right of `bounds`, or left of
// them when the value box slot aligns left.
Rectangle ValueLabelBounds(Rectangle bounds, const char *text)
{
    const int size = Style(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE);
    const float padding = static_cast<float>(Style(GUI_CTRL_VALUEBOX, GUI_PROP_TEXT_PADDING));
    Rectangle r{0, bounds.y + bounds.height / 2 - static_cast<float>(size / 2),
                static_cast<float>(GuiGetTextWidth(text) + 2), static_cast<float>(size)};
    r.x = Style(GUI_CTRL_VALUEBOX, GUI_PROP_TEXT_ALIGNMENT) == GUI_TEXT_ALIGN_LEFT ? bounds.x - r.width - padding
                                                                                  : bounds.x + bounds.width + padding;
    return r;
}

void DrawValueLabel(Rectangle labelBounds, const char *text, int state)
{
    if (text == nullptr) return;
    const int alignment = Style(GUI_CTRL_VALUEBOX, GUI_PROP_TEXT_ALIGNMENT) == GUI_TEXT_ALIGN_RIGHT
                              ? GUI_TEXT_ALIGN_LEFT
                              : GUI_TEXT_ALIGN_RIGHT;
    GuiDrawText(text, labelBounds, alignment, GuiStateColor(GUI_CTRL_LABEL, kText, state));
}

// The frame and the centred number of a value box.
void DrawValueBox(Rectangle bounds, const char *number, int state)
{
    const bool filled = state == GUI_STATE_PRESSED || state == GUI_STATE_DISABLED;
    GuiDrawRectangle(bounds, Style(GUI_CTRL_VALUEBOX, GUI_PROP_BORDER_WIDTH),
                     GuiStateColor(GUI_CTRL_VALUEBOX, kBorder, state),
                     filled ? GuiStateColor(GUI_CTRL_VALUEBOX, kBase, state) : kNoColor);
    GuiDrawText(number, GetTextBounds(GUI_CTRL_VALUEBOX, bounds), GUI_TEXT_ALIGN_CENTER,
                GuiStateColor(GUI_CTRL_VALUEBOX, kText, state));
}

// The edit bar right after the centred number.
void DrawValueCursor(Rectangle bounds, const char *number, float y, float width, float height)
{
    const float x = bounds.x + bounds.width / 2 + static_cast<float>(GuiGetTextWidth(number) / 2) + 1;
    GuiDrawRectangle(Rectangle{x, y, width, height}, 0, kNoColor,
                     GuiStyleColor(GUI_CTRL_VALUEBOX, GUI_PROP_BORDER_COLOR_PRESSED));
}

// ------------------------------------------------------------------ dialogs

// The row of buttons along the bottom of a dialog: the 1-based number of the
// one clicked in this frame, or 0.
int DialogButtons(Rectangle bounds, const char *buttons)
{
    int count = 0;
    const char **items = GuiTextSplit(buttons, &count);
    const float width = (bounds.width - kPadding * static_cast<float>(count + 1)) / static_cast<float>(count);
    const StyleOverride centred(GUI_CTRL_BUTTON, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_CENTER);
    int clicked = 0;
    for (int k = 0; k < count; k++) {
        const Rectangle r{bounds.x + kPadding + static_cast<float>(k) * (width + kPadding),
                          bounds.y + bounds.height - kButtonHeight - kPadding, width, kButtonHeight};
        if (GuiButton(r, items[k]) == 1) clicked = k + 1;
    }
    return clicked;
}

void CentredLabel(Rectangle bounds, const char *text)
{
    const StyleOverride centred(GUI_CTRL_LABEL, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_CENTER);
    GuiLabel(bounds, text);
}

}  // namespace

extern "C" {

// 1 when the caller should flip editMode: a press on the idle box, or Enter,
// keypad Enter or a press outside while editing. The value is clamped to its
// range while idle and when editing ends.
GUIAPI int GuiValueBox(Rectangle bounds, const char *text, int *value, int minValue, int maxValue, bool editMode)
{
    if (!GuiCanDraw()) return 0;
    int local = 0;
    int &number = value != nullptr ? *value : local;
    char digits[kNumberCapacity] = {};
    std::snprintf(digits, sizeof digits, "%i", number);
    const Rectangle label = ValueLabelBounds(bounds, text);

    const ControlInput in = GuiControlInput(bounds);
    int state = in.state;
    int result = 0;
    if (in.live && !editMode) {
        number = ClampAboveFirst(number, minValue, maxValue);
        state = in.inside ? GUI_STATE_FOCUSED : gui.state;
        if (in.inside && in.pressed) result = 1;
    } else if (in.live) {
        state = GUI_STATE_PRESSED;
        if (EditNumberText(digits, NumberKind::Integer, bounds.width)) number = ParseInteger(digits);
        if (EnterPressed() || (!in.inside && in.pressed)) {
            number = ClampAboveFirst(number, minValue, maxValue);
            result = 1;
        }
    }

    DrawValueBox(bounds, digits, state);
    if (editMode) {
        const float border = static_cast<float>(Style(GUI_CTRL_TEXTBOX, GUI_PROP_BORDER_WIDTH));
        float height = bounds.height - 2 * border - 4;
        if (height > bounds.height) height = bounds.height - 2 * border;
        DrawValueCursor(bounds, digits, bounds.y + border + 2, 2, height);
    }
    DrawValueLabel(label, text, state);
    return result;
}

// 1 when the caller should flip editMode. Edits the caller's text (at least
// 33 bytes) and sets *value from it whenever it changed; never clamps.
GUIAPI int GuiValueBoxFloat(Rectangle bounds, const char *text, char *textValue, float *value, bool editMode)
{
    if (!GuiCanDraw()) return 0;
    const Rectangle label = ValueLabelBounds(bounds, text);

    const ControlInput in = GuiControlInput(bounds);
    int state = in.state;
    int result = 0;
    if (in.live && !editMode) {
        state = in.inside ? GUI_STATE_FOCUSED : gui.state;
        if (in.inside && in.pressed) result = 1;
    } else if (in.live) {
        state = GUI_STATE_PRESSED;
        if (textValue != nullptr) {
            // The box owns 33 bytes of the caller's buffer; a longer text is cut to them.
            if (strnlen(textValue, kNumberCapacity) == kNumberCapacity) textValue[kNumberChars] = '\0';
            if (EditNumberText(textValue, NumberKind::Decimal, bounds.width) && value != nullptr)
                *value = TextToFloat(textValue);
        }
        if (EnterPressed() || (!in.inside && in.pressed)) result = 1;
    }

    DrawValueBox(bounds, textValue, state);
    if (editMode) {
        const float border = static_cast<float>(Style(GUI_CTRL_VALUEBOX, GUI_PROP_BORDER_WIDTH));
        DrawValueCursor(bounds, textValue, bounds.y + 2 * border, 4, bounds.height - 4 * border);
    }
    DrawValueLabel(label, text, state);
    return result;
}

// The result of the inner value box. The arrow buttons step the value by one,
// without passing the int's limits; outside edit mode it is kept in range.
GUIAPI int GuiSpinner(Rectangle bounds, const char *text, int *value, int minValue, int maxValue, bool editMode)
{
    if (!GuiCanDraw()) return 0;
    int local = 0;
    int &number = value != nullptr ? *value : local;
    int temp = number;

    const float buttonWidth = static_cast<float>(Style(GUI_CTRL_VALUEBOX, GUI_PROP_SPINNER_BUTTON_WIDTH));
    const float spacing = static_cast<float>(Style(GUI_CTRL_VALUEBOX, GUI_PROP_SPINNER_BUTTON_SPACING));
    const Rectangle box{bounds.x + buttonWidth + spacing, bounds.y, bounds.width - 2 * (buttonWidth + spacing),
                        bounds.height};
    const Rectangle left{bounds.x, bounds.y, buttonWidth, bounds.height};
    const Rectangle right{bounds.x + bounds.width - buttonWidth, bounds.y, buttonWidth, bounds.height};
    const Rectangle label = ValueLabelBounds(bounds, text);
    const int labelState = GuiControlInput(bounds).state;

    if (GuiButton(left, GuiIconText(GUI_ICON_ARROW_LEFT_FILL, nullptr)) == 1 && number > INT_MIN) temp = number - 1;
    if (GuiButton(right, GuiIconText(GUI_ICON_ARROW_RIGHT_FILL, nullptr)) == 1 && temp < INT_MAX) temp = temp + 1;
    if (!editMode) {
        if (temp < minValue) temp = minValue;
        if (temp > maxValue) temp = maxValue;
    }

    const int result = GuiValueBox(box, nullptr, &temp, minValue, maxValue, editMode);
    DrawValueLabel(label, text, labelState);
    number = temp;
    return result;
}

// 1 when the close button was clicked in this frame.
GUIAPI int GuiWindowBox(Rectangle bounds, const char *title)
{
    if (!GuiCanDraw()) return 0;
    const float border = static_cast<float>(Style(GUI_CTRL_STATUSBAR, GUI_PROP_BORDER_WIDTH));
    if (bounds.height < kTitledMinHeight) bounds.height = kTitledMinHeight;
    const Rectangle titleBar{bounds.x, bounds.y, bounds.width, kTitleBarHeight};
    const Rectangle body{bounds.x, bounds.y + kTitleBarHeight - border, bounds.width,
                         bounds.height - kTitleBarHeight + border};
    const Rectangle close{bounds.x + bounds.width - border - kCloseButtonSize - kCloseButtonInset,
                          bounds.y + kCloseButtonInset, kCloseButtonSize, kCloseButtonSize};

    GuiPanel(body, nullptr);
    {
        const StyleOverride left(GUI_CTRL_STATUSBAR, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_LEFT);
        GuiStatusBar(titleBar, title);
    }
    const StyleOverride thin(GUI_CTRL_BUTTON, GUI_PROP_BORDER_WIDTH, 1);
    const StyleOverride centred(GUI_CTRL_BUTTON, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_CENTER);
    return GuiButton(close, GuiIconText(GUI_ICON_CROSS_SMALL, nullptr));
}

// 1 when answered in this frame: *pressedButton is 0 for the close button,
// else the 1-based number of the button.
GUIAPI int GuiMessageBox(Rectangle bounds, const char *title, const char *message, const char *buttons,
                         int *pressedButton)
{
    if (!GuiCanDraw()) return 0;
    int local = 0;
    int &pressed = pressedButton != nullptr ? *pressedButton : local;
    const Rectangle messageBounds{bounds.x + kPadding, bounds.y + kTitleBarHeight + kPadding,
                                  bounds.width - 2 * kPadding,
                                  bounds.height - kTitleBarHeight - 3 * kPadding - kButtonHeight};
    int result = 0;
    if (GuiWindowBox(bounds, title) == 1) {
        pressed = 0;
        result = 1;
    }
    CentredLabel(messageBounds, message);
    if (const int clicked = DialogButtons(bounds, buttons); clicked > 0) {
        pressed = clicked;
        result = 1;
    }
    return result;
}

// 1 when answered in this frame, as GuiMessageBox. The text box edits `text`
// (textMaxSize bytes); with secretViewActive the text is masked unless the
// caller's bool is set or the text is being edited.
GUIAPI int GuiTextInputBox(Rectangle bounds, const char *title, const char *message, char *text, int textMaxSize,
                           const char *buttons, int *pressedButton, bool *secretViewActive)
{
    if (!GuiCanDraw()) return 0;
    int local = 0;
    int &pressed = pressedButton != nullptr ? *pressedButton : local;
    const int border = Style(GUI_CTRL_STATUSBAR, GUI_PROP_BORDER_WIDTH);
    const int size = Style(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE);
    const int messageInputHeight = static_cast<int>(bounds.height) - static_cast<int>(kTitleBarHeight) - border -
                                   static_cast<int>(kButtonHeight) - 2 * static_cast<int>(kPadding);

    Rectangle messageBounds{};
    if (message != nullptr) {
        const int width = GuiGetTextWidth(message) + 2;
        messageBounds = {bounds.x + bounds.width / 2 - static_cast<float>(width / 2),
                         bounds.y + kTitleBarHeight + static_cast<float>(messageInputHeight / 4 - size / 2),
                         static_cast<float>(width), static_cast<float>(size)};
    }
    Rectangle field{bounds.x + kPadding, bounds.y + kTitleBarHeight + kPadding, bounds.width - 2 * kPadding,
                    kFieldHeight};
    // Below a message, the field is centred on the line three quarters down
    // the room between the title bar and the buttons.
    if (message != nullptr)
        field.y = bounds.y + kTitleBarHeight - kFieldHeight / 2 +
                  static_cast<float>(messageInputHeight / 2 + messageInputHeight / 4);

    int result = 0;
    if (GuiWindowBox(bounds, title) == 1) {
        pressed = 0;
        result = 1;
    }
    if (message != nullptr) CentredLabel(messageBounds, message);

    {
        const StyleOverride left(GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_LEFT);
        if (secretViewActive == nullptr) {
            if (GuiTextBox(field, text, textMaxSize, gui.textInputEditMode) == 1)
                gui.textInputEditMode = !gui.textInputEditMode;
        } else {
            // The mask is its own buffer, so the field can never write into anything else.
            char mask[] = "****************";
            const bool shown = *secretViewActive || gui.textInputEditMode;
            const Rectangle shortField{field.x, field.y, field.width - kEyeGap - kFieldHeight, kFieldHeight};
            if (GuiTextBox(shortField, shown ? text : mask, shown ? textMaxSize : static_cast<int>(sizeof mask),
                           gui.textInputEditMode) == 1)
                gui.textInputEditMode = !gui.textInputEditMode;
            const int eye = *secretViewActive ? GUI_ICON_EYE_OPEN : GUI_ICON_EYE_CLOSED;
            GuiToggle(Rectangle{field.x + field.width - kFieldHeight, field.y, kFieldHeight, kFieldHeight},
                      GuiIconText(eye, nullptr), secretViewActive);
        }
    }

    if (const int clicked = DialogButtons(bounds, buttons); clicked > 0) {
        pressed = clicked;
        result = 1;
    }
    if (result == 1) gui.textInputEditMode = false;
    return result;
}

}  // extern "C"
