// scrolling.cpp: the scroll bar that the panel and the lists share (internal),
// the scroll panel and the list views. The input rule, the exclusive input of
// drags, the wheel mixed with the triggers and the rectangle drawer are
// frame.cpp's; the title bar is frame.cpp's status bar; text layout and the
// item splitter are text.cpp's; the arrow icons come from the icon set.
//
//   GuiScrollBar    value in a range on a track with a slider, optional arrows
//   GuiScrollPanel  frame, title, both bars, caller's offset and view
//   GuiListViewEx   rows with focus, selection and a scroll index
//   GuiListView     the same over a ';'-separated item text
#include "internal.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr float kMinBarLength = 40;    // a panel's scroll bars never get shorter
constexpr float kMinWheelStep = 20;    // pixels a panel scrolls per wheel notch, at least
constexpr float kCornerInset = 2;      // the square between a panel's two bars

// Truncation toward zero of a caller's float, safe for any value: NaN gives 0,
// values beyond the int range give its ends.
int Trunc(float v)
{
    if (std::isnan(v)) return 0;
    if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

bool Inside(Vector2 p, Rectangle r) { return CheckCollisionPointRec(p, r); }

}  // namespace

// ------------------------------------------------------------------ scroll bar

// The new value, always within minValue..maxValue (minValue when the range is
// reversed). The slider shows the value this call was entered with.
int GuiScrollBar(Rectangle bounds, int value, int minValue, int maxValue)
{
    const bool vertical = bounds.width <= bounds.height;
    value = ClampLowerWins(value, minValue, maxValue);
    const long long span = static_cast<long long>(maxValue) - minValue;
    const long long range = span > 0 ? span : 1;

    const float b = static_cast<float>(Style(GUI_CTRL_SCROLLBAR, GUI_PROP_BORDER_WIDTH));
    const float pad = static_cast<float>(Style(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_PADDING));
    const float sliderPad = static_cast<float>(Style(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SLIDER_PADDING));
    const int speed = Style(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SPEED);
    const bool arrows = Style(GUI_CTRL_SCROLLBAR, GUI_PROP_ARROWS_VISIBLE) != 0;
    const float thickness = vertical ? bounds.width : bounds.height;
    const float n = arrows ? static_cast<float>(Trunc(thickness)) - 2 * b : 0;

    // Arrows at both ends, the track between them, the slider on the track.
    const float x = bounds.x, y = bounds.y, w = bounds.width, h = bounds.height;
    const Rectangle first{x + b, y + b, n, n};
    const Rectangle second = vertical ? Rectangle{x + b, y + h - n - b, n, n} : Rectangle{x + w - n - b, y + b, n, n};
    const Rectangle track = vertical ? Rectangle{x + b + pad, y + b + n, w - 2 * (b + pad), h - 2 * n - 2 * b}
                                     : Rectangle{x + b + n, y + b + pad, w - 2 * n - 2 * b, h - 2 * (b + pad)};
    const float trackStart = vertical ? track.y : track.x;
    const float trackLength = vertical ? track.height : track.width;
    int size = Style(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SLIDER_SIZE);
    if (size <= 0) size = 1;
    if (static_cast<float>(size) >= trackLength) size = Trunc(trackLength) - 2;
    const float travel = trackLength - static_cast<float>(size);  // never 0: see above
    // Multiplied before dividing, so that a value that maps onto a whole pixel lands on it.
    const float offset = std::trunc(static_cast<double>(value - minValue) * travel / static_cast<double>(range));
    const Rectangle slider = vertical
        ? Rectangle{x + b + sliderPad, track.y + offset, w - 2 * (b + sliderPad), static_cast<float>(size)}
        : Rectangle{track.x + offset, y + b + sliderPad, static_cast<float>(size), h - 2 * (b + sliderPad)};

    // The slider's centre goes to the pointer.
    const auto dragged = [&](Vector2 p) {
        const double along = (vertical ? p.y : p.x) - trackStart - size * 0.5;
        return static_cast<long long>(along * static_cast<double>(range) / travel + minValue);
    };

    long long next = value;
    int look = gui.state;
    const ControlInput in = GuiControlInput(bounds, InputKind::Drag);
    if (in.live) {
        // An arrow under the held button ends only this bar's own drag, never
        // another control's.
        const bool onArrow = Inside(in.pointer, first) || Inside(in.pointer, second);
        const DragPhase drag = GuiDrag(in, bounds, in.inside && in.pressed, onArrow);
        if (drag == DragPhase::Continued) {
            look = GUI_STATE_PRESSED;
            next = dragged(in.pointer);
        } else if (!in.exclusive && in.inside) {
            look = GUI_STATE_FOCUSED;
            next += static_cast<long long>(GuiWheelMove());
            if (drag == DragPhase::Begun) {
                look = GUI_STATE_PRESSED;
                const long long step = speed != 0 ? range / speed : 0;
                if (Inside(in.pointer, first)) next -= step;
                else if (Inside(in.pointer, second)) next += step;
                else if (!Inside(in.pointer, slider)) next = dragged(in.pointer);
            }
        }
    }
    next = std::max<long long>(std::min<long long>(next, maxValue), minValue);

    GuiDrawRectangle(bounds, static_cast<int>(b), GuiStateColor(GUI_CTRL_LISTVIEW, kBorder, look),
                     GuiStyleColor(GUI_CTRL_DEFAULT, GUI_PROP_BORDER_COLOR_DISABLED));
    GuiDrawRectangle(track, 0, kNoColor, GuiStyleColor(GUI_CTRL_BUTTON, GUI_PROP_BASE_COLOR_NORMAL));
    GuiDrawRectangle(slider, 0, kNoColor, GuiStateColor(GUI_CTRL_SLIDER, kBorder, look));
    if (arrows) {
        const Color color = GuiStateColor(GUI_CTRL_SCROLLBAR, kText, look);
        GuiDrawText(GuiIconText(vertical ? GUI_ICON_ARROW_UP_FILL : GUI_ICON_ARROW_LEFT_FILL, nullptr),
                    Rectangle{first.x, first.y, thickness, thickness}, GUI_TEXT_ALIGN_CENTER, color);
        GuiDrawText(GuiIconText(vertical ? GUI_ICON_ARROW_DOWN_FILL : GUI_ICON_ARROW_RIGHT_FILL, nullptr),
                    Rectangle{second.x, second.y, thickness, thickness}, GUI_TEXT_ALIGN_CENTER, color);
    }
    return static_cast<int>(next);
}

extern "C" {

// ------------------------------------------------------------------ scroll panel

// 1 when its title bar was clicked. The caller draws the content afterwards,
// moved by *scroll and clipped to *view.
GUIAPI int GuiScrollPanel(Rectangle bounds, const char *text, Rectangle content, Vector2 *scroll, Rectangle *view)
{
    if (!GuiCanDraw()) return 0;
    const float b = static_cast<float>(Style(GUI_CTRL_DEFAULT, GUI_PROP_BORDER_WIDTH));
    const float s = static_cast<float>(Style(GUI_CTRL_LISTVIEW, GUI_PROP_SCROLLBAR_WIDTH));
    const bool barLeft = Style(GUI_CTRL_LISTVIEW, GUI_PROP_SCROLLBAR_SIDE) == 0;
    Vector2 offset = scroll != nullptr ? *scroll : Vector2{0, 0};

    // The panel's top row is the title bar's bottom row.
    const Rectangle title{bounds.x, bounds.y, bounds.width, kTitleBarHeight};
    Rectangle panel = bounds;
    panel.height = std::max(panel.height, kTitledMinHeight);
    if (text != nullptr) {
        panel.y += kTitleBarHeight - 1;
        panel.height -= kTitleBarHeight - 1;
    }
    const float x = panel.x, y = panel.y, w = panel.width, h = panel.height;

    // A bar appears when the content overflows, or when the other bar takes the room it needed.
    bool hasH = content.width > w - 2 * b;
    bool hasV = content.height > h - 2 * b;
    if (!hasH) hasH = hasV && content.width > w - 2 * b - s;
    if (!hasV) hasV = hasH && content.height > h - 2 * b - s;
    const float hw = hasH ? s : 0, vw = hasV ? s : 0;
    const float leftGap = barLeft ? vw : 0;  // what a left vertical bar takes from the view

    const Rectangle hBar{x + b + leftGap, y + h - hw - b, std::max(w - vw - 2 * b, kMinBarLength), hw};
    const Rectangle vBar{barLeft ? x + b : x + w - vw - b, y + b, vw, std::max(h - hw - 2 * b, kMinBarLength)};
    const Rectangle visible{x + b + leftGap, y + b, std::min(w - 2 * b - vw, content.width),
                            std::min(h - 2 * b - hw, content.height)};
    if (view != nullptr) *view = visible;

    const float hMin = -b - leftGap;
    const float hMax = hasH ? content.width - w + vw + b - leftGap : -b;
    const float vMin = -b;
    const float vMax = hasV ? content.height - h + hw + b : -b;

    // The panel follows the pointer even while a drag is in progress, so
    // that it looks pressed while one of its own bars is dragged.
    const ControlInput in = GuiControlInput(panel, InputKind::Drag);
    int look = in.state;
    if (in.inside) {
        look = in.down ? GUI_STATE_PRESSED : GUI_STATE_FOCUSED;
        const float amount = GuiWheelMove();
        if (hasH && (IsKeyDown(KEY_LEFT_CONTROL) || IsKeyDown(KEY_LEFT_SHIFT)))
            offset.x += amount * std::max(kMinWheelStep, content.width / w);
        else
            offset.y += amount * std::max(kMinWheelStep, content.height / h);
    }
    offset.x = std::max(-hMax, std::min(offset.x, -hMin));
    offset.y = std::max(-vMax, std::min(offset.y, -vMin));

    const int result = text != nullptr ? GuiStatusBar(title, text) : 0;
    GuiDrawRectangle(panel, 0, kNoColor, GuiStyleColor(GUI_CTRL_DEFAULT, GUI_PROP_BACKGROUND_COLOR));

    // Each bar's slider is as long, relative to its track, as the view relative to the content.
    if (hasH) {
        const float viewWidth = w - 2 * b - vw;
        const int size = Trunc(viewWidth / static_cast<float>(Trunc(content.width)) *
                               (static_cast<float>(Trunc(w)) - 2 * b - vw));
        const StyleOverride sliderSize(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SLIDER_SIZE, size);
        offset.x = static_cast<float>(-GuiScrollBar(hBar, Trunc(-offset.x), Trunc(hMin), Trunc(hMax)));
    } else {
        offset.x = 0;
    }
    if (hasV) {
        const float viewHeight = h - 2 * b - hw;
        const int size = Trunc(viewHeight / static_cast<float>(Trunc(content.height)) *
                               (static_cast<float>(Trunc(h)) - 2 * b - hw));
        const StyleOverride sliderSize(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SLIDER_SIZE, size);
        offset.y = static_cast<float>(-GuiScrollBar(vBar, Trunc(-offset.y), Trunc(vMin), Trunc(vMax)));
    } else {
        offset.y = 0;
    }

    if (hasH && hasV) {
        const Rectangle corner{barLeft ? x + b + kCornerInset : hBar.x + hBar.width + kCornerInset,
                               vBar.y + vBar.height + kCornerInset, hw - 2 * kCornerInset, vw - 2 * kCornerInset};
        GuiDrawRectangle(corner, 0, kNoColor, GuiStateColor(GUI_CTRL_LISTVIEW, kText, look));
    }
    GuiDrawRectangle(panel, Style(GUI_CTRL_LISTVIEW, GUI_PROP_BORDER_WIDTH),
                     GuiStateColor(GUI_CTRL_LISTVIEW, kBorder, look), kNoColor);

    if (scroll != nullptr) *scroll = offset;
    return result;
}

// ------------------------------------------------------------------ list views

// 2 when the selection behind `active` changed in this call, else 0.
GUIAPI int GuiListViewEx(Rectangle bounds, const char **text, int count, int *scrollIndex, int *active, int *focus)
{
    if (!GuiCanDraw()) return 0;
    const int itemHeight = Style(GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_HEIGHT);
    const int spacing = Style(GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_SPACING);
    const int barWidth = Style(GUI_CTRL_LISTVIEW, GUI_PROP_SCROLLBAR_WIDTH);
    const int frame = Style(GUI_CTRL_LISTVIEW, GUI_PROP_BORDER_WIDTH);
    const int border = Style(GUI_CTRL_DEFAULT, GUI_PROP_BORDER_WIDTH);
    const int pitch = itemHeight + spacing;  // from one row to the next

    int focused = focus != nullptr ? *focus : -1;
    int selected = active != nullptr ? *active : -1;
    const int entrySelection = active != nullptr ? *active : 0;

    const bool useBar = static_cast<float>(pitch * count) > bounds.height;
    Rectangle row{bounds.x + spacing, bounds.y + spacing + border, bounds.width - 2.0f * spacing - border,
                  static_cast<float>(itemHeight)};
    if (useBar) row.width -= barWidth;
    const auto rowAt = [&](int i) { return Rectangle{row.x, row.y + static_cast<float>(i * pitch), row.width, row.height}; };

    // Rows that fit; a style without room per row shows none.
    const int visible = pitch > 0 ? std::min(Trunc(bounds.height) / pitch, count) : 0;
    int start = scrollIndex != nullptr ? *scrollIndex : 0;
    if (start < 0 || start > count - visible) start = 0;
    int end = start + visible;

    int look = gui.state;
    const ControlInput in = GuiControlInput(bounds);
    if (in.live) {
        if (!in.inside) {
            focused = -1;
        } else {
            look = GUI_STATE_FOCUSED;
            for (int i = 0; i < visible; i++) {
                if (!Inside(in.pointer, rowAt(i))) continue;
                focused = start + i;
                if (in.pressed) selected = selected == focused ? -1 : focused;
                break;
            }
            if (useBar) {
                start -= static_cast<int>(GuiWheelMove());
                start = ClampLowerWins(start, 0, count - visible);
                end = std::min(start + visible, count);
            }
        }
    }

    GuiDrawRectangle(bounds, frame, GuiStateColor(GUI_CTRL_LISTVIEW, kBorder, look),
                     GuiStyleColor(GUI_CTRL_DEFAULT, GUI_PROP_BACKGROUND_COLOR));
    if (text != nullptr) {
        const bool bordered = Style(GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_BORDERED) != 0;
        const int itemBorder = Style(GUI_CTRL_LISTVIEW, GUI_PROP_LIST_ITEMS_BORDER_WIDTH);
        const int alignment = Style(GUI_CTRL_LISTVIEW, GUI_PROP_TEXT_ALIGNMENT);
        for (int i = 0; start + i < end; i++) {
            const int item = start + i;
            const Rectangle r = rowAt(i);
            if (bordered) GuiDrawRectangle(r, itemBorder, GuiStyleColor(GUI_CTRL_LISTVIEW, GUI_PROP_BORDER_COLOR_NORMAL), kNoColor);

            // The item's own state: the selection wins over the focus; a
            // disabled list greys every text and highlights only the selection.
            int itemState = GUI_STATE_NORMAL;
            bool highlight = false;
            if (look == GUI_STATE_DISABLED) {
                itemState = GUI_STATE_DISABLED;
                highlight = item == selected;
            } else if (active != nullptr && item == selected) {
                itemState = GUI_STATE_PRESSED;
                highlight = true;
            } else if (item == focused) {
                itemState = GUI_STATE_FOCUSED;
                highlight = true;
            }
            if (highlight)
                GuiDrawRectangle(r, itemBorder, GuiStateColor(GUI_CTRL_LISTVIEW, kBorder, itemState),
                                 GuiStateColor(GUI_CTRL_LISTVIEW, kBase, itemState));
            GuiDrawText(text[item], GetTextBounds(GUI_CTRL_LISTVIEW, r), alignment,
                        GuiStateColor(GUI_CTRL_LISTVIEW, kText, itemState));
        }
    }

    // The bar scrolls by whole items; what it changes shows from the next frame on.
    if (useBar) {
        const Rectangle bar{bounds.x + bounds.width - frame - barWidth, bounds.y + frame,
                            static_cast<float>(barWidth), bounds.height - 2.0f * border};
        const int sliderSize = Trunc(static_cast<float>(end - start) / static_cast<float>(count) * bounds.height);
        const StyleOverride size(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SLIDER_SIZE, sliderSize);
        const StyleOverride speed(GUI_CTRL_SCROLLBAR, GUI_PROP_SCROLL_SPEED, count - visible);
        start = GuiScrollBar(bar, start, 0, count - visible);
    }

    if (active != nullptr) *active = selected;
    if (focus != nullptr) *focus = focused;
    if (scrollIndex != nullptr) *scrollIndex = start;
    return active != nullptr && *active != entrySelection ? 2 : 0;
}

// GuiListViewEx over the items of a ';'- or newline-separated text; no focus kept.
GUIAPI int GuiListView(Rectangle bounds, const char *text, int *scrollIndex, int *active)
{
    if (!GuiCanDraw()) return 0;
    int count = 0;
    const char **items = text != nullptr ? GuiTextSplit(text, &count) : nullptr;
    return GuiListViewEx(bounds, items, count, scrollIndex, active, nullptr);
}

}  // extern "C"
