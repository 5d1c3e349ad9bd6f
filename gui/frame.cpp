// frame.cpp: what every control shares beyond the style table: the input
// rule (state, click on release, lock, exclusive input of drags, gamepad 0
// mirrored on the mouse), the wheel mixed with the triggers, the bordered
// rectangle, the tooltip; then the static controls that frame and decorate.
// Text layout is text.cpp's; the dragging controls live in their own files.
#include "internal.h"

namespace {

constexpr int kPadButton = GAMEPAD_BUTTON_RIGHT_FACE_DOWN;  // 7: mirrors the left mouse button
constexpr int kPadCloseButton = GAMEPAD_BUTTON_RIGHT_FACE_UP;  // 5: mirrors the middle button

constexpr int kTooltipPadding = 16;   // added to the text width
constexpr int kTooltipGap = 4;        // below the control
constexpr int kTooltipLineHeight = 8; // per line of the label's text area

constexpr int kStatusBarHeight = 24;  // title bars of panels
constexpr int kPanelMinHeight = 48;   // a panel with a title

}  // namespace

// ------------------------------------------------------------------ input

bool GuiPointerDown()
{
    return IsMouseButtonDown(MOUSE_BUTTON_LEFT) || IsGamepadButtonDown(0, kPadButton);
}

bool GuiPointerPressed()
{
    return IsMouseButtonPressed(MOUSE_BUTTON_LEFT) || IsGamepadButtonPressed(0, kPadButton);
}

bool GuiPointerReleased()
{
    return IsMouseButtonReleased(MOUSE_BUTTON_LEFT) || IsGamepadButtonReleased(0, kPadButton);
}

bool GuiClosePressed()
{
    return IsMouseButtonPressed(MOUSE_BUTTON_MIDDLE) || IsGamepadButtonPressed(0, kPadCloseButton);
}

// Triggers rest at -1 (and read -1 without a gamepad), so each adds 0..2.
float GuiWheelMove()
{
    return GetMouseWheelMove() + (GetGamepadAxisMovement(0, GAMEPAD_AXIS_RIGHT_TRIGGER) + 1.0f) -
           (GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_TRIGGER) + 1.0f);
}

// A drag is owned by the control whose bounds, truncated to whole pixels,
// equal the stored ones.
bool GuiIsExclusiveOwner(Rectangle bounds)
{
    const Rectangle &r = guiControlExclusiveRec;
    return guiControlExclusiveMode && static_cast<int>(bounds.x) == static_cast<int>(r.x) &&
           static_cast<int>(bounds.y) == static_cast<int>(r.y) &&
           static_cast<int>(bounds.width) == static_cast<int>(r.width) &&
           static_cast<int>(bounds.height) == static_cast<int>(r.height);
}

void GuiBeginExclusive(Rectangle bounds)
{
    guiControlExclusiveMode = true;
    guiControlExclusiveRec = bounds;
}

void GuiEndExclusive()
{
    guiControlExclusiveMode = false;
    guiControlExclusiveRec = Rectangle{0, 0, 0, 0};
}

// Disabled: no input, disabled look. Locked, or a drag held by another
// control: no input, the global state's look. Otherwise the pointer decides:
// inside, pressed while a button is held, else focused; a release inside is
// a click, wherever the press began.
ControlInput GuiControlInput(Rectangle bounds, InputKind kind)
{
    ControlInput in{};
    in.state = guiState;
    if (guiState == GUI_STATE_DISABLED || guiLocked) return in;
    if (guiControlExclusiveMode) {
        if (kind == InputKind::Plain) return in;
        in.exclusive = true;
        in.owner = GuiIsExclusiveOwner(bounds);
    }

    in.live = true;
    in.pointer = GetMousePosition();
    in.inside = CheckCollisionPointRec(in.pointer, bounds);
    in.down = GuiPointerDown();
    in.pressed = GuiPointerPressed();
    in.released = GuiPointerReleased();

    if (in.exclusive) {
        if (in.owner && in.down) in.state = GUI_STATE_PRESSED;
    } else if (in.inside) {
        in.state = in.down ? GUI_STATE_PRESSED : GUI_STATE_FOCUSED;
    }
    in.clicked = in.inside && in.released && (!in.exclusive || in.owner);
    return in;
}

// ------------------------------------------------------------------ drawing

// The border lies inside the rectangle, over the fill: top, left, right, bottom.
void GuiDrawRectangle(Rectangle rec, int borderWidth, Color border, Color fill)
{
    const int x = static_cast<int>(rec.x), y = static_cast<int>(rec.y);
    const int w = static_cast<int>(rec.width), h = static_cast<int>(rec.height);
    if (fill.a != 0) DrawRectangle(x, y, w, h, GuiFade(fill));
    if (borderWidth > 0) {
        const Color b = GuiFade(border);
        const int bw = borderWidth;
        DrawRectangle(x, y, w, bw, b);
        DrawRectangle(x, y + bw, bw, h - 2 * bw, b);
        DrawRectangle(x + w - bw, y + bw, bw, h - 2 * bw, b);
        DrawRectangle(x, y + h - bw, w, bw, b);
    }
}

// Below the control, or above it where the screen ends; right edges aligned
// where the screen ends on the right.
void GuiTooltip(Rectangle controlRec)
{
    if (guiLocked || !guiTooltip || guiTooltipPtr == nullptr || guiControlExclusiveMode) return;

    const Vector2 text = GuiMeasureText(guiTooltipPtr);
    int lineCount = 0;
    GetTextLines(guiTooltipPtr, &lineCount);
    const float width = text.x + kTooltipPadding;
    const float height = text.y + static_cast<float>(GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_LINE_SPACING) * lineCount);

    float x = controlRec.x;
    if (controlRec.x + width > static_cast<float>(GetScreenWidth())) x = controlRec.x - (width - controlRec.width);
    float y = controlRec.y + controlRec.height + kTooltipGap;
    if (y + height > static_cast<float>(GetScreenHeight())) y = controlRec.y - height;

    GuiPanel(Rectangle{x, y, width, height}, nullptr);
    const StyleOverride padding(GUI_CTRL_LABEL, GUI_PROP_TEXT_PADDING, 0);
    const StyleOverride alignment(GUI_CTRL_LABEL, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_CENTER);
    GuiLabel(Rectangle{x, y, width, text.y + static_cast<float>(kTooltipLineHeight * lineCount)}, guiTooltipPtr);
}

// ------------------------------------------------------------------ static controls
// GuiLabel, GuiStatusBar and GuiPanel first (the tooltip is made of them);
// the decorating controls GuiLine, GuiGroupBox, GuiDummyRec and GuiGrid go
// after GuiPanel.

extern "C" {

// Always 0: a label takes no input and shows the global state.
GUIAPI int GuiLabel(Rectangle bounds, const char *text)
{
    GuiDrawText(text, GetTextBounds(GUI_CTRL_LABEL, bounds), GuiGetStyle(GUI_CTRL_LABEL, GUI_PROP_TEXT_ALIGNMENT),
                GuiStateColor(GUI_CTRL_LABEL, kText, guiState));
    return 0;
}

// 1 when clicked; the bar's look never follows the pointer.
GUIAPI int GuiStatusBar(Rectangle bounds, const char *text)
{
    const int result = GuiControlInput(bounds).clicked ? 1 : 0;
    GuiDrawRectangle(bounds, GuiGetStyle(GUI_CTRL_STATUSBAR, GUI_PROP_BORDER_WIDTH),
                     GuiStateColor(GUI_CTRL_STATUSBAR, kBorder, guiState),
                     GuiStateColor(GUI_CTRL_STATUSBAR, kBase, guiState));
    GuiDrawText(text, GetTextBounds(GUI_CTRL_STATUSBAR, bounds),
                GuiGetStyle(GUI_CTRL_STATUSBAR, GUI_PROP_TEXT_ALIGNMENT),
                GuiStateColor(GUI_CTRL_STATUSBAR, kText, guiState));
    return result;
}

// 1 when the title bar was clicked. The body overlaps the title bar's last row.
GUIAPI int GuiPanel(Rectangle bounds, const char *text)
{
    int result = 0;
    if (text != nullptr) {
        if (bounds.height < kPanelMinHeight) bounds.height = kPanelMinHeight;
        result = GuiStatusBar(Rectangle{bounds.x, bounds.y, bounds.width, kStatusBarHeight}, text);
        bounds.y += kStatusBarHeight - 1;
        bounds.height -= kStatusBarHeight - 1;
    }
    const bool disabled = guiState == GUI_STATE_DISABLED;
    GuiDrawRectangle(bounds, 1,
                     GuiStyleColor(GUI_CTRL_DEFAULT, disabled ? GUI_PROP_BORDER_COLOR_DISABLED : GUI_PROP_LINE_COLOR),
                     GuiStyleColor(GUI_CTRL_DEFAULT, disabled ? GUI_PROP_BASE_COLOR_DISABLED : GUI_PROP_BACKGROUND_COLOR));
    return result;
}

}  // extern "C"
