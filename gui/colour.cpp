// colour.cpp: the colour controls: the saturation/value panel (for an HSV
// triple and for a Color), the hue and alpha bars, the two pickers made of a
// panel and a hue bar, and the RGB/HSV conversions they share. Input goes
// through the input rule and exclusive-input helpers of frame.cpp; frames,
// selectors and checker cells through GuiDrawRectangle.
#include "internal.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHueMax = 359.0f;          // a hue drag ends here
constexpr float kHueCircle = 360.0f;       // degrees of the hue bar's full height
constexpr float kZeroDelta = 0.00001f;     // channels closer than this count as grey
constexpr int kCheckerCell = 10;           // pixels per side of an alpha bar checker cell
constexpr float kCheckerFade = 0.4f;       // alpha of the checker cells
constexpr float kDisabledAlphaFade = 0.1f; // transparent end of a disabled alpha bar
constexpr Color kPickerDefault{200, 0, 0, 255};  // what a picker shows without a colour
constexpr Color kClearWhite{255, 255, 255, 0};

// The six bands of the hue bar run between these fully saturated colours.
constexpr Color kHueStops[7] = {
    {255, 0, 0, 255}, {255, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 255, 255},
    {0, 0, 255, 255}, {255, 0, 255, 255}, {255, 0, 0, 255},
};

int PickerStyle(int property) { return GuiGetStyle(GUI_CTRL_COLORPICKER, property); }
Color PickerColor(int property) { return GuiStyleColor(GUI_CTRL_COLORPICKER, property); }
Color BorderOf(int state) { return GuiStateColor(GUI_CTRL_COLORPICKER, kBorder, state); }

// A channel 0..1 as a byte: times 255, truncated, or rounded half away from
// zero. A hue outside 0..360 can give channels outside 0..1: they are held
// to the byte's range (NaN gives 0).
unsigned char ChannelByte(float channel, bool round)
{
    float v = channel * 255.0f;
    if (round) v = std::round(v);
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<unsigned char>(v);
}

Vector3 ColorToRGB(Color c)
{
    return Vector3{static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f};
}

// Writes red, green and blue into `color`; its alpha stays.
void StoreRGB(Color &color, Vector3 rgb, bool round)
{
    color.r = ChannelByte(rgb.x, round);
    color.g = ChannelByte(rgb.y, round);
    color.b = ChannelByte(rgb.z, round);
}

// Compared for inequality, so that a NaN always counts as a change.
bool Changed(Vector3 a, Vector3 b) { return a.x != b.x || a.y != b.y || a.z != b.z; }

// What the input rule and the exclusive input give one dragging colour
// control in this frame.
struct DragInput {
    int state;        // to draw in
    bool drag;        // the pointer drives the value
    bool continued;   // a drag begun in an earlier frame
    Vector2 pointer;
};

// A drag it owns continues while a button is held; a drag (anyone's) ends
// when both are up; a press over the bounds or over `grip` starts one.
DragInput ColorDragInput(Rectangle bounds, Rectangle grip)
{
    const ControlInput in = GuiControlInput(bounds, InputKind::Drag);
    DragInput result{in.state, false, false, in.pointer};
    if (!in.live) return result;
    const bool over = in.inside || CheckCollisionPointRec(in.pointer, grip);
    const DragPhase drag = GuiDrag(in, bounds, over && in.down);
    if (!in.exclusive && over) result.state = in.down ? GUI_STATE_PRESSED : GUI_STATE_FOCUSED;
    result.drag = drag != DragPhase::None;
    result.continued = drag == DragPhase::Continued;
    return result;
}

// A bar's frame in the state's border colour, then its selector filled with it.
void DrawBarFrame(Rectangle bounds, Rectangle selector, int state)
{
    const Color border = BorderOf(state);
    GuiDrawRectangle(bounds, PickerStyle(GUI_PROP_BORDER_WIDTH), border, kNoColor);
    GuiDrawRectangle(selector, 0, kNoColor, border);
}

// Where a picker's hue bar goes: right of the panel, as high as it.
Rectangle HueBarBounds(Rectangle panel)
{
    return Rectangle{panel.x + panel.width + static_cast<float>(PickerStyle(GUI_PROP_HUEBAR_PADDING)), panel.y,
                     static_cast<float>(PickerStyle(GUI_PROP_HUEBAR_WIDTH)), panel.height};
}

}  // namespace

// ------------------------------------------------------------------ conversions

Vector3 ConvertRGBtoHSV(Vector3 rgb)
{
    const float max = std::max({rgb.x, rgb.y, rgb.z});
    const float min = std::min({rgb.x, rgb.y, rgb.z});
    const float delta = max - min;
    Vector3 hsv{0.0f, 0.0f, max};
    if (delta < kZeroDelta || !(max > 0.0f)) return hsv;

    hsv.y = delta / max;
    float sixths;
    if (rgb.x >= max) sixths = (rgb.y - rgb.z) / delta;
    else if (rgb.y >= max) sixths = 2.0f + (rgb.z - rgb.x) / delta;
    else sixths = 4.0f + (rgb.x - rgb.y) / delta;
    hsv.x = sixths * 60.0f;
    if (hsv.x < 0.0f) hsv.x += 360.0f;
    return hsv;
}

Vector3 ConvertHSVtoRGB(Vector3 hsv)
{
    const float h = hsv.x, s = hsv.y, v = hsv.z;
    if (s <= 0.0f) return Vector3{v, v, v};
    const float p = v * (1.0f - s);
    if (h >= 360.0f) return Vector3{v, p, p};

    const float sixths = h / 60.0f;
    const float whole = std::trunc(sixths);
    const float f = sixths - whole;
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Sixths below 0 (or NaN) fall to the last case, as the sixth one does.
    const int sector = whole >= 0.0f && whole <= 5.0f ? static_cast<int>(whole) : -1;
    switch (sector) {
    case 0: return Vector3{v, t, p};
    case 1: return Vector3{q, v, p};
    case 2: return Vector3{p, v, t};
    case 3: return Vector3{p, q, v};
    case 4: return Vector3{t, p, v};
    default: return Vector3{v, p, q};
    }
}

// ------------------------------------------------------------------ controls

extern "C" {

// 2 when saturation or value changed. Saturation runs left to right, value
// bottom to top, tinted by the hue, which the panel never changes.
GUIAPI int GuiColorPanelHSV(Rectangle bounds, const char *text, Vector3 *colorHsv)
{
    if (!GuiCanDraw()) return 0;
    (void)text;
    Vector3 local{};
    if (colorHsv == nullptr) colorHsv = &local;
    const Vector3 entry = *colorHsv;
    Vector2 point{bounds.x + entry.y * bounds.width, bounds.y + (1.0f - entry.z) * bounds.height};

    DragInput in = ColorDragInput(bounds, Rectangle{});
    if (in.continued) in.state = gui.state;  // the panel keeps the global look while dragged
    if (in.drag) {
        point.x = ClampUpperWins(in.pointer.x, bounds.x, bounds.x + bounds.width);
        point.y = ClampUpperWins(in.pointer.y, bounds.y, bounds.y + bounds.height);
        colorHsv->y = (point.x - bounds.x) / bounds.width;
        colorHsv->z = 1.0f - (point.y - bounds.y) / bounds.height;
    }

    if (in.state == GUI_STATE_DISABLED) {
        DrawRectangleGradientEx(bounds, AtGuiAlpha(PickerColor(GUI_PROP_BASE_COLOR_DISABLED)), AtGuiAlpha(BLACK),
                                AtGuiAlpha(BLACK), AtGuiAlpha(PickerColor(GUI_PROP_BORDER_COLOR_DISABLED)));
    } else {
        Color hue{0, 0, 0, 255};
        StoreRGB(hue, ConvertHSVtoRGB(Vector3{entry.x, 1.0f, 1.0f}), false);
        DrawRectangleGradientEx(bounds, AtGuiAlpha(WHITE), AtGuiAlpha(WHITE), AtGuiAlpha(hue), AtGuiAlpha(hue));
        DrawRectangleGradientEx(bounds, kNoColor, AtGuiAlpha(BLACK), AtGuiAlpha(BLACK), kNoColor);
        const int size = PickerStyle(GUI_PROP_COLOR_SELECTOR_SIZE);
        const float half = static_cast<float>(size / 2);
        GuiDrawRectangle(Rectangle{point.x - half, point.y - half, static_cast<float>(size), static_cast<float>(size)},
                         0, kNoColor, WHITE);
    }
    GuiDrawRectangle(bounds, PickerStyle(GUI_PROP_BORDER_WIDTH), BorderOf(in.state), kNoColor);

    return Changed(entry, *colorHsv) ? 2 : 0;
}

// 2 when the colour's saturation or value changed; its alpha stays.
GUIAPI int GuiColorPanel(Rectangle bounds, const char *text, Color *color)
{
    if (!GuiCanDraw()) return 0;
    Color local = kPickerDefault;
    if (color == nullptr) color = &local;
    Vector3 hsv = ConvertRGBtoHSV(ColorToRGB(*color));
    const Vector3 before = hsv;
    const int result = GuiColorPanelHSV(bounds, text, &hsv);
    if (Changed(before, hsv)) StoreRGB(*color, ConvertHSVtoRGB(hsv), false);
    return result;
}

// 2 when the hue changed: 0 at the top of the bar, 359 at the bottom.
GUIAPI int GuiColorBarHue(Rectangle bounds, const char *text, float *value)
{
    if (!GuiCanDraw()) return 0;
    (void)text;
    float local = 0.0f;
    if (value == nullptr) value = &local;
    const float entry = *value;
    const int overflow = PickerStyle(GUI_PROP_HUEBAR_SELECTOR_OVERFLOW);
    const int thickness = PickerStyle(GUI_PROP_HUEBAR_SELECTOR_HEIGHT);
    const Rectangle selector{bounds.x - static_cast<float>(overflow),
                             bounds.y + entry / kHueCircle * bounds.height - static_cast<float>(thickness / 2),
                             bounds.width + static_cast<float>(2 * overflow), static_cast<float>(thickness)};

    const DragInput in = ColorDragInput(bounds, selector);
    if (in.drag) {
        float hue = (in.pointer.y - bounds.y) * kHueCircle / bounds.height;
        if (hue <= 0.0f) hue = 0.0f;
        if (hue >= kHueMax) hue = kHueMax;
        *value = hue;
    }

    if (in.state == GUI_STATE_DISABLED) {
        const Color top = AtGuiAlpha(PickerColor(GUI_PROP_BASE_COLOR_DISABLED));
        const Color bottom = AtGuiAlpha(PickerColor(GUI_PROP_BORDER_COLOR_DISABLED));
        DrawRectangleGradientEx(bounds, top, bottom, bottom, top);
    } else {
        const float band = bounds.height / 6.0f;
        for (int k = 0; k < 6; k++) {
            const Color top = AtGuiAlpha(kHueStops[k]), bottom = AtGuiAlpha(kHueStops[k + 1]);
            DrawRectangleGradientEx(Rectangle{bounds.x, bounds.y + static_cast<float>(k) * bounds.height / 6.0f,
                                              bounds.width, band},
                                    top, bottom, bottom, top);
        }
    }
    DrawBarFrame(bounds, selector, in.state);

    return *value != entry ? 2 : 0;
}

// 2 when the alpha changed: 0 at the left end of the bar, 1 at the right.
GUIAPI int GuiColorBarAlpha(Rectangle bounds, const char *text, float *alpha)
{
    if (!GuiCanDraw()) return 0;
    (void)text;
    float local = 0.0f;
    if (alpha == nullptr) alpha = &local;
    const float entry = *alpha;
    const int overflow = PickerStyle(GUI_PROP_HUEBAR_SELECTOR_OVERFLOW);
    const int thickness = PickerStyle(GUI_PROP_HUEBAR_SELECTOR_HEIGHT);
    const Rectangle selector{bounds.x + entry * bounds.width - static_cast<float>(thickness / 2),
                             bounds.y - static_cast<float>(overflow), static_cast<float>(thickness),
                             bounds.height + static_cast<float>(2 * overflow)};

    const DragInput in = ColorDragInput(bounds, selector);
    if (in.drag) {
        float a = (in.pointer.x - bounds.x) / bounds.width;
        if (a <= 0.0f) a = 0.0f;
        if (a >= 1.0f) a = 1.0f;
        *alpha = a;
    }

    if (in.state == GUI_STATE_DISABLED) {
        const Color clear = ReplaceAlpha(PickerColor(GUI_PROP_BASE_COLOR_DISABLED), kDisabledAlphaFade);
        const Color solid = AtGuiAlpha(PickerColor(GUI_PROP_BORDER_COLOR_DISABLED));
        DrawRectangleGradientEx(bounds, clear, clear, solid, solid);
    } else {
        const int columns = static_cast<int>(bounds.width) / kCheckerCell;
        const int rows = static_cast<int>(bounds.height) / kCheckerCell;
        const Color odd = ReplaceAlpha(PickerColor(GUI_PROP_BORDER_COLOR_DISABLED), kCheckerFade);
        const Color even = ReplaceAlpha(PickerColor(GUI_PROP_BASE_COLOR_DISABLED), kCheckerFade);
        for (int x = 0; x < columns; x++) {
            for (int y = 0; y < rows; y++) {
                const Rectangle cell{bounds.x + static_cast<float>(x * kCheckerCell),
                                     bounds.y + static_cast<float>(y * kCheckerCell), kCheckerCell, kCheckerCell};
                GuiDrawRectangle(cell, 0, kNoColor, (x + y) % 2 != 0 ? odd : even);
            }
        }
        DrawRectangleGradientEx(bounds, kClearWhite, kClearWhite, AtGuiAlpha(BLACK), AtGuiAlpha(BLACK));
    }
    DrawBarFrame(bounds, selector, in.state);

    return *alpha != entry ? 2 : 0;
}

// The panel's result when it has one, else the hue bar's. The hue comes from
// the colour on every call, so it falls back to 0 for greys.
GUIAPI int GuiColorPicker(Rectangle bounds, const char *text, Color *color)
{
    if (!GuiCanDraw()) return 0;
    (void)text;
    Color local = kPickerDefault;
    if (color == nullptr) color = &local;

    const int panelResult = GuiColorPanel(bounds, nullptr, color);
    Vector3 hsv = ConvertRGBtoHSV(ColorToRGB(*color));
    const int hueResult = GuiColorBarHue(HueBarBounds(bounds), nullptr, &hsv.x);
    StoreRGB(*color, ConvertHSVtoRGB(hsv), true);

    return panelResult != 0 ? panelResult : hueResult;
}

// The same for an HSV triple the caller keeps, so that its hue survives
// greys, black and white.
GUIAPI int GuiColorPickerHSV(Rectangle bounds, const char *text, Vector3 *colorHsv)
{
    if (!GuiCanDraw()) return 0;
    (void)text;
    Vector3 local = ConvertRGBtoHSV(ColorToRGB(kPickerDefault));
    if (colorHsv == nullptr) colorHsv = &local;

    const int panelResult = GuiColorPanelHSV(bounds, nullptr, colorHsv);
    const int hueResult = GuiColorBarHue(HueBarBounds(bounds), nullptr, &colorHsv->x);

    return panelResult != 0 ? panelResult : hueResult;
}

}  // extern "C"
