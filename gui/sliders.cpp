// sliders.cpp: the slider (handle form), the slider bar (the same control in
// its bar form) and the progress bar, with their texts on both sides. The
// input rule and the exclusive input that carries a drag between frames are
// frame.cpp's; text measuring and drawing are text.cpp's.
#include "internal.h"

#include <cmath>

namespace {

// The texts beside a control of slot `control`: the left one right-aligned,
// ending a padding before the control, the right one left-aligned, starting a
// padding after it; both one text size high and centred on the control.
void DrawSideTexts(Rectangle bounds, const char *textLeft, const char *textRight, int control, int state)
{
    const int size = Style(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE);
    const float top = bounds.y + bounds.height * 0.5f - static_cast<float>(size / 2);
    const float padding = static_cast<float>(Style(control, GUI_PROP_TEXT_PADDING));
    const Color color = GuiStateColor(GUI_CTRL_LABEL, kText, state);
    if (textLeft != nullptr) {
        const float width = static_cast<float>(GuiGetTextWidth(textLeft));
        GuiDrawText(textLeft, Rectangle{bounds.x - width - padding, top, width, static_cast<float>(size)}, GUI_TEXT_ALIGN_RIGHT, color);
    }
    if (textRight != nullptr) {
        const float width = static_cast<float>(GuiGetTextWidth(textRight));
        GuiDrawText(textRight, Rectangle{bounds.x + bounds.width + padding, top, width, static_cast<float>(size)}, GUI_TEXT_ALIGN_LEFT, color);
    }
}

// 2 when the value differs from the entry value; a NaN always differs.
int Changed(float value, float entry) { return value != entry ? 2 : 0; }

}  // namespace

extern "C" {

// ------------------------------------------------------------------ slider

// 2 when *value changed (by a drag or a clamp). The value follows the
// pointer's x from the press anywhere on the slider until both buttons are up.
GUIAPI int GuiSlider(Rectangle bounds, const char *textLeft, const char *textRight, float *value, float minValue,
                     float maxValue)
{
    if (!GuiCanDraw()) return 0;
    float local = (maxValue - minValue) / 2;
    float &v = value != nullptr ? *value : local;
    const float entry = v;

    const int handleWidth = Style(GUI_CTRL_SLIDER, GUI_PROP_SLIDER_WIDTH);
    const float border = static_cast<float>(Style(GUI_CTRL_SLIDER, GUI_PROP_BORDER_WIDTH));
    const float padding = static_cast<float>(Style(GUI_CTRL_SLIDER, GUI_PROP_SLIDER_PADDING));
    const float range = maxValue - minValue;
    const float x = bounds.x, y = bounds.y, w = bounds.width, h = bounds.height;

    // The handle's centre follows the pointer.
    const auto dragged = [&](Vector2 p) {
        return (p.x - x - static_cast<float>(handleWidth / 2)) / (w - static_cast<float>(handleWidth)) * range + minValue;
    };

    const ControlInput in = GuiControlInput(bounds, InputKind::Drag);
    if (GuiDrag(in, bounds, in.inside && in.down) != DragPhase::None) v = dragged(in.pointer);
    if (in.live) {
        if (v > maxValue) v = maxValue;
        else if (v < minValue) v = minValue;
    }
    const int look = in.state;  // pressed while dragging, focused under the pointer

    // Handle or bar, from the value as it now stands.
    const float ratio = (v - minValue) / range;
    Rectangle knob{x, y + border + padding, 0, h - 2 * border - 2 * padding};
    if (handleWidth > 0) {
        const float hw = static_cast<float>(handleWidth);
        const float px = x + (w - hw - 2 * border) * ratio;
        knob.width = hw;
        if (px <= x + border) knob.x = x + border;
        else if (px + hw >= x + w) knob.x = x + w - hw - border;
        else knob.x = px;
    } else if (handleWidth == 0) {
        knob.x = x + border;
        knob.width = (w - 2 * border) * ratio;
        if (knob.width > w) knob.width = w - 2 * border;
    }

    const int result = Changed(v, entry);

    GuiDrawRectangle(bounds, static_cast<int>(border), GuiStateColor(GUI_CTRL_SLIDER, kBorder, look),
                     GuiStyleColor(GUI_CTRL_SLIDER, look == GUI_STATE_DISABLED ? GUI_PROP_BASE_COLOR_DISABLED
                                                                               : GUI_PROP_BASE_COLOR_NORMAL));
    // The handle's fill by look: the pressed base colour when idle, the text colour otherwise.
    constexpr int kHandleFill[4] = {GUI_PROP_BASE_COLOR_PRESSED, GUI_PROP_TEXT_COLOR_FOCUSED,
                                    GUI_PROP_TEXT_COLOR_PRESSED, GUI_PROP_TEXT_COLOR_DISABLED};
    if (look >= GUI_STATE_NORMAL && look <= GUI_STATE_DISABLED)
        GuiDrawRectangle(knob, 0, kNoColor, GuiStyleColor(GUI_CTRL_SLIDER, kHandleFill[look]));
    DrawSideTexts(bounds, textLeft, textRight, GUI_CTRL_SLIDER, look);
    return result;
}

// GuiSlider in its bar form: a bar grows from the left instead of a handle.
GUIAPI int GuiSliderBar(Rectangle bounds, const char *textLeft, const char *textRight, float *value, float minValue,
                        float maxValue)
{
    if (!GuiCanDraw()) return 0;
    const StyleOverride barForm(GUI_CTRL_SLIDER, GUI_PROP_SLIDER_WIDTH, 0);
    return GuiSlider(bounds, textLeft, textRight, value, minValue, maxValue);
}

// ------------------------------------------------------------------ progress bar

// 2 when *value was above maxValue and was set to it. Display only: the
// frame takes the focused border colour as far as the fill reaches.
GUIAPI int GuiProgressBar(Rectangle bounds, const char *textLeft, const char *textRight, float *value,
                          float minValue, float maxValue)
{
    if (!GuiCanDraw()) return 0;
    float local = (maxValue - minValue) / 2;
    float &v = value != nullptr ? *value : local;
    const float entry = v;
    if (v > maxValue) v = maxValue;
    const int result = Changed(v, entry);

    const float border = static_cast<float>(Style(GUI_CTRL_PROGRESSBAR, GUI_PROP_BORDER_WIDTH));
    const float x = bounds.x, y = bounds.y, w = bounds.width, h = bounds.height;

    if (gui.state == GUI_STATE_DISABLED) {
        GuiDrawRectangle(bounds, static_cast<int>(border), GuiStyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BORDER_COLOR_DISABLED),
                         kNoColor);
        DrawSideTexts(bounds, textLeft, textRight, GUI_CTRL_PROGRESSBAR, gui.state);
        return result;
    }

    const float padding = static_cast<float>(Style(GUI_CTRL_PROGRESSBAR, GUI_PROP_PROGRESS_PADDING));
    const float fill = (w - 2 * border) * (v - minValue) / (maxValue - minValue);
    const float reach = std::trunc(fill);
    const Color reached = GuiStyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BORDER_COLOR_FOCUSED);
    const Color rest = GuiStyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BORDER_COLOR_NORMAL);
    const auto piece = [](Rectangle r, Color c) { GuiDrawRectangle(r, 0, kNoColor, c); };

    // The frame in pieces, left to right: what the fill has reached, then the
    // rest (a value that is not a number draws neither).
    if (v > minValue) {
        piece(Rectangle{x, y, reach + border, border}, reached);
        piece(Rectangle{x, y + 1, border, h - 2}, reached);
        piece(Rectangle{x, y + h - 1, reach + border, border}, reached);
    } else if (v <= minValue) {
        piece(Rectangle{x, y, border, h + border - 1}, rest);
    }
    if (v >= maxValue) {
        piece(Rectangle{x + fill + border, y, border, h + border - 1}, reached);
    } else if (v < maxValue) {
        piece(Rectangle{x + reach + border, y, w - border - reach - 1, border}, rest);
        piece(Rectangle{x + reach + border, y + h - 1, w - border - reach - 1, border}, rest);
        piece(Rectangle{x + w - border, y, border, h + border - 1}, rest);
    }

    // Below minValue the fill would be negative: none is drawn.
    if (fill >= 0) {
        const bool fromRight = Style(GUI_CTRL_PROGRESSBAR, GUI_PROP_PROGRESS_FROM_RIGHT) != 0;
        piece(Rectangle{fromRight ? x + w - fill - border : x + border, y + border + padding, fill,
                        h - border - 2 * padding - 1},
              GuiStyleColor(GUI_CTRL_PROGRESSBAR, GUI_PROP_BASE_COLOR_PRESSED));
    }
    DrawSideTexts(bounds, textLeft, textRight, GUI_CTRL_PROGRESSBAR, gui.state);
    return result;
}

}  // extern "C"
