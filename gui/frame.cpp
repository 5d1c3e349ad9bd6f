// frame.cpp: what every control shares beyond the style table: the input
// rule (state, click on release, lock, exclusive input of drags, gamepad 0
// mirrored on the mouse), the wheel mixed with the triggers, the bordered
// rectangle, the tooltip; then the static controls that frame and decorate.
// Text layout is text.cpp's; the dragging controls live in their own files.
#include "internal.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kPadButton = GAMEPAD_BUTTON_RIGHT_FACE_DOWN;  // 7: mirrors the left mouse button
constexpr int kPadCloseButton = GAMEPAD_BUTTON_RIGHT_FACE_UP;  // 5: mirrors the middle button

constexpr int kTooltipPadding = 16;   // added to the text width
constexpr int kTooltipGap = 4;        // below the control
constexpr int kTooltipLineHeight = 8; // per line of the label's text area

constexpr float kLineLeadLength = 8;  // the line's segment before its title
constexpr float kLineTextStart = 12;  // the title's distance from the left end
constexpr float kLineTextGap = 4;     // after the title

constexpr float kGridMajorAlpha = 0.6f;  // lines on whole spacings
constexpr float kGridMinorAlpha = 0.15f; // lines between them

// Lines, panels' borders and group boxes: the line colour, or the disabled
// border colour while the GUI is disabled.
Color LineColor()
{
    return GuiStyleColor(GUI_CTRL_DEFAULT,
                         gui.state == GUI_STATE_DISABLED ? GUI_PROP_BORDER_COLOR_DISABLED : GUI_PROP_LINE_COLOR);
}

// The last line index of a grid side: the whole part of length / step, 0
// for a length that is negative or not a number, and never beyond int.
int GridLineCount(float length, float step)
{
    const float lines = std::floor(length / step);
    if (!(lines >= 0)) return 0;
    return lines < static_cast<float>(std::numeric_limits<int>::max() - 1) ? static_cast<int>(lines)
                                                                            : std::numeric_limits<int>::max() - 1;
}

float GridLineAlpha(int line, int subdivisions) { return line % subdivisions == 0 ? kGridMajorAlpha : kGridMinorAlpha; }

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
    const Rectangle &r = gui.exclusiveBounds;
    return gui.exclusive && GuiPixel(bounds.x) == GuiPixel(r.x) && GuiPixel(bounds.y) == GuiPixel(r.y) &&
           GuiPixel(bounds.width) == GuiPixel(r.width) && GuiPixel(bounds.height) == GuiPixel(r.height);
}

void GuiBeginExclusive(Rectangle bounds)
{
    gui.exclusive = true;
    gui.exclusiveBounds = bounds;
}

void GuiEndExclusive()
{
    gui.exclusive = false;
    gui.exclusiveBounds = Rectangle{0, 0, 0, 0};
}

DragPhase GuiDrag(const ControlInput &in, Rectangle bounds, bool start, bool endOwn)
{
    if (!in.live) return DragPhase::None;
    if (in.exclusive) {
        if (!in.down || (in.owner && endOwn)) {
            GuiEndExclusive();
            return DragPhase::None;
        }
        return in.owner ? DragPhase::Continued : DragPhase::None;
    }
    if (!start) return DragPhase::None;
    GuiBeginExclusive(bounds);
    return DragPhase::Begun;
}

// Disabled: no input, disabled look. Locked (except for an open list), or a
// drag held by another control: no input, the global state's look.
// Otherwise the pointer decides: inside, pressed while a button is held, else
// focused; a release inside is a click, wherever the press began.
ControlInput GuiControlInput(Rectangle bounds, InputKind kind)
{
    ControlInput in{};
    in.state = gui.state;
    if (gui.state == GUI_STATE_DISABLED || (gui.locked && kind != InputKind::OpenList)) return in;
    if (gui.exclusive) {
        if (kind != InputKind::Drag) return in;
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

namespace {
// Both colours at the global alpha: out of line, as it is rarely below 1.
[[gnu::noinline]] void FadeBoth(Color &fill, Color &border)
{
    fill = ScaleAlpha(fill, gui.alpha);
    border = ScaleAlpha(border, gui.alpha);
}
}  // namespace

// The border lies inside the rectangle, over the fill: top, left, right, bottom.
void GuiDrawRectangle(Rectangle rec, int borderWidth, Color border, Color fill)
{
    const int x = GuiPixel(rec.x), y = GuiPixel(rec.y);
    const int w = GuiPixel(rec.width), h = GuiPixel(rec.height);
    const bool filled = fill.a != 0;
    if (gui.alpha != 1.0f) [[unlikely]] FadeBoth(fill, border);
    PixelRect rects[5];
    int count = 0;
    if (filled) rects[count++] = PixelRect{x, y, w, h, fill};
    if (borderWidth > 0) {
        const int bw = GuiPixelCount(borderWidth), inner = h - 2 * bw;
        PixelRect *r = rects + count;
        r[0] = PixelRect{x, y, w, bw, border};
        r[1] = PixelRect{x, y + bw, bw, inner, border};
        r[2] = PixelRect{x + w - bw, y + bw, bw, inner, border};
        r[3] = PixelRect{x, y + h - bw, w, bw, border};
        count += 4;
    }
    GuiSinkRectangles(rects, count);
}

namespace {

// Below the control, or above it where the screen ends; right edges aligned
// where the screen ends on the right.
[[gnu::noinline]] void DrawTooltip(Rectangle controlRec)
{
    const Vector2 text = GuiMeasureText(gui.tooltipText);
    int lineCount = 0;
    GetTextLines(gui.tooltipText, &lineCount);
    const float width = text.x + kTooltipPadding;
    // The product in float: the same value as the int one wherever that exists.
    const float lineSpacing = static_cast<float>(GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_LINE_SPACING));
    const float height = text.y + lineSpacing * static_cast<float>(lineCount);

    float x = controlRec.x;
    if (controlRec.x + width > static_cast<float>(GetScreenWidth())) x = controlRec.x - (width - controlRec.width);
    float y = controlRec.y + controlRec.height + kTooltipGap;
    if (y + height > static_cast<float>(GetScreenHeight())) y = controlRec.y - height;

    GuiPanel(Rectangle{x, y, width, height}, nullptr);
    const StyleOverride padding(GUI_CTRL_LABEL, GUI_PROP_TEXT_PADDING, 0);
    const StyleOverride alignment(GUI_CTRL_LABEL, GUI_PROP_TEXT_ALIGNMENT, GUI_TEXT_ALIGN_CENTER);
    GuiLabel(Rectangle{x, y, width, text.y + static_cast<float>(kTooltipLineHeight * lineCount)}, gui.tooltipText);
}

}  // namespace

// Every focused button asks; mostly there is no tooltip to draw.
void GuiTooltip(Rectangle controlRec)
{
    if (gui.locked || !gui.tooltip || gui.tooltipText == nullptr || gui.exclusive) return;
    DrawTooltip(controlRec);
}

// ------------------------------------------------------------------ static controls
// GuiLabel, GuiStatusBar and GuiPanel (the tooltip is made of them), then
// GuiLine, GuiGroupBox, GuiDummyRec and GuiGrid.

extern "C" {

// Always 0: a label takes no input and shows the global state.
GUIAPI int GuiLabel(Rectangle bounds, const char *text)
{
    if (!GuiCanDraw()) return 0;
    GuiDrawText(text, GetTextBounds(GUI_CTRL_LABEL, bounds), GuiGetStyle(GUI_CTRL_LABEL, GUI_PROP_TEXT_ALIGNMENT),
                GuiStateColor(GUI_CTRL_LABEL, kText, gui.state));
    return 0;
}

// 1 when clicked; the bar's look never follows the pointer.
GUIAPI int GuiStatusBar(Rectangle bounds, const char *text)
{
    if (!GuiCanDraw()) return 0;
    const int result = GuiControlInput(bounds).clicked ? 1 : 0;
    GuiDrawRectangle(bounds, GuiGetStyle(GUI_CTRL_STATUSBAR, GUI_PROP_BORDER_WIDTH),
                     GuiStateColor(GUI_CTRL_STATUSBAR, kBorder, gui.state),
                     GuiStateColor(GUI_CTRL_STATUSBAR, kBase, gui.state));
    GuiDrawText(text, GetTextBounds(GUI_CTRL_STATUSBAR, bounds),
                GuiGetStyle(GUI_CTRL_STATUSBAR, GUI_PROP_TEXT_ALIGNMENT),
                GuiStateColor(GUI_CTRL_STATUSBAR, kText, gui.state));
    return result;
}

// 1 when the title bar was clicked. The body overlaps the title bar's last row.
GUIAPI int GuiPanel(Rectangle bounds, const char *text)
{
    if (!GuiCanDraw()) return 0;
    int result = 0;
    if (text != nullptr) {
        if (bounds.height < kTitledMinHeight) bounds.height = kTitledMinHeight;
        result = GuiStatusBar(Rectangle{bounds.x, bounds.y, bounds.width, kTitleBarHeight}, text);
        bounds.y += kTitleBarHeight - 1;
        bounds.height -= kTitleBarHeight - 1;
    }
    const bool disabled = gui.state == GUI_STATE_DISABLED;
    GuiDrawRectangle(bounds, 1, LineColor(),
                     GuiStyleColor(GUI_CTRL_DEFAULT, disabled ? GUI_PROP_BASE_COLOR_DISABLED : GUI_PROP_BACKGROUND_COLOR));
    return result;
}

// Always 0: a line across the middle of bounds, broken for a title near its
// left end.
GUIAPI int GuiLine(Rectangle bounds, const char *text)
{
    if (!GuiCanDraw()) return 0;
    const Color color = LineColor();
    const float middle = bounds.y + bounds.height / 2;
    if (text == nullptr) {
        GuiDrawRectangle(Rectangle{bounds.x, middle, bounds.width, 1}, 0, kNoColor, color);
        return 0;
    }
    const float textWidth = static_cast<float>(GuiGetTextWidth(text) + 2);
    GuiDrawRectangle(Rectangle{bounds.x, middle, kLineLeadLength, 1}, 0, kNoColor, color);
    GuiDrawText(text, Rectangle{bounds.x + kLineTextStart, bounds.y, textWidth, bounds.height}, GUI_TEXT_ALIGN_LEFT,
                color);
    GuiDrawRectangle(Rectangle{bounds.x + kLineTextStart + textWidth + kLineTextGap, middle,
                               bounds.width - textWidth - kLineTextStart - kLineTextGap, 1},
                     0, kNoColor, color);
    return 0;
}

// Always 0: left, bottom and right edges, then the top edge as a line that
// carries the title.
GUIAPI int GuiGroupBox(Rectangle bounds, const char *text)
{
    if (!GuiCanDraw()) return 0;
    const Color color = LineColor();
    GuiDrawRectangle(Rectangle{bounds.x, bounds.y, 1, bounds.height}, 0, kNoColor, color);
    GuiDrawRectangle(Rectangle{bounds.x, bounds.y + bounds.height - 1, bounds.width, 1}, 0, kNoColor, color);
    GuiDrawRectangle(Rectangle{bounds.x + bounds.width - 1, bounds.y, 1, bounds.height}, 0, kNoColor, color);
    const int textSize = GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE);
    const float titleHeight = static_cast<float>(textSize);
    GuiLine(Rectangle{bounds.x, bounds.y - static_cast<float>(textSize / 2), bounds.width, titleHeight}, text);
    return 0;
}

// 1 when clicked; a placeholder whose look never follows the pointer.
GUIAPI int GuiDummyRec(Rectangle bounds, const char *text)
{
    if (!GuiCanDraw()) return 0;
    const int result = GuiControlInput(bounds).clicked ? 1 : 0;
    const bool disabled = gui.state == GUI_STATE_DISABLED;
    const int fill = disabled ? GUI_PROP_BASE_COLOR_DISABLED : GUI_PROP_BASE_COLOR_NORMAL;
    const int ink = disabled ? GUI_PROP_TEXT_COLOR_DISABLED : GUI_PROP_TEXT_COLOR_NORMAL;
    GuiDrawRectangle(bounds, 0, kNoColor, GuiStyleColor(GUI_CTRL_DEFAULT, fill));
    GuiDrawText(text, GetTextBounds(GUI_CTRL_DEFAULT, bounds), GUI_TEXT_ALIGN_CENTER,
                GuiStyleColor(GUI_CTRL_BUTTON, ink));
    return result;
}

// 1 while the pointer is over the grid; *mouseCell gets the cell under it,
// (-1, -1) elsewhere. Lines every spacing / subdivisions pixels, stronger on
// whole spacings.
GUIAPI int GuiGrid(Rectangle bounds, const char *, float spacing, int subdivisions, Vector2 *mouseCell)
{
    if (!GuiCanDraw()) return 0;
    const ControlInput in = GuiControlInput(bounds);
    int result = 0;
    Vector2 cell{-1, -1};
    if (in.inside) {
        result = 1;
        // Without a positive spacing there are no cells to name.
        if (spacing > 0) {
            cell.x = std::floor((in.pointer.x - bounds.x) / spacing);
            cell.y = std::floor((in.pointer.y - bounds.y) / spacing);
        }
    }

    const float parts = static_cast<float>(subdivisions);
    const float step = subdivisions > 0 ? spacing / parts : 0;
    if (step > 0) {
        const Color color = LineColor();
        const int columns = GridLineCount(bounds.width, step);
        for (int i = 0; i <= columns; i++) {
            const Rectangle line{bounds.x + static_cast<float>(i) * spacing / parts, bounds.y, 1, bounds.height + 1};
            GuiDrawRectangle(line, 0, kNoColor, ScaleAlpha(color, GridLineAlpha(i, subdivisions)));
        }
        const int rows = GridLineCount(bounds.height, step);
        for (int i = 0; i <= rows; i++) {
            const Rectangle line{bounds.x, bounds.y + static_cast<float>(i) * spacing / parts, bounds.width + 1, 1};
            GuiDrawRectangle(line, 0, kNoColor, ScaleAlpha(color, GridLineAlpha(i, subdivisions)));
        }
    }

    if (mouseCell != nullptr) *mouseCell = cell;
    return result;
}

}  // extern "C"
