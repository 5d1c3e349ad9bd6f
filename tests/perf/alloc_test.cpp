// alloc_test.cpp: the GUI draws its frames without the heap. Every control is
// called in a grid, frame after frame, while the pointer hovers, presses, drags
// and releases over each one and keys and characters arrive for the edit
// boxes; after the first frame (which installs the default style and font) no
// frame may call malloc, calloc, realloc, free or operator new/delete. The
// allocation functions of this binary are replaced by counting ones; the
// graphics library is the silent stand-in of standin.cpp.
#include "dravel_gui.h"
#include "standin.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

// ------------------------------------------------------------------ counting allocator

namespace {

bool counting = false;
long allocations = 0;  // calls that take or give back heap memory while counting

void Count()
{
    if (counting) allocations++;
}

}  // namespace

extern "C" {

// glibc's own allocator, under the names it exports for replacements like this one.
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *ptr, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *ptr);

void *malloc(size_t size)
{
    Count();
    return __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
    Count();
    return __libc_calloc(count, size);
}

void *realloc(void *ptr, size_t size)
{
    Count();
    return __libc_realloc(ptr, size);
}

void free(void *ptr)
{
    if (ptr != nullptr) Count();
    __libc_free(ptr);
}

void *aligned_alloc(size_t alignment, size_t size)
{
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void **out, size_t alignment, size_t size)
{
    Count();
    void *p = __libc_memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"

// operator new and delete count once of their own, then go through the counted
// malloc and free, so a new is seen even if a library routes it elsewhere.
namespace {

void *NewBlock(size_t size)
{
    Count();
    const bool was = counting;
    counting = false;
    void *p = std::malloc(size != 0 ? size : 1);
    counting = was;
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void DeleteBlock(void *p) noexcept
{
    if (p == nullptr) return;
    Count();
    const bool was = counting;
    counting = false;
    std::free(p);
    counting = was;
}

}  // namespace

void *operator new(size_t size) { return NewBlock(size); }
void *operator new[](size_t size) { return NewBlock(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept
{
    try {
        return NewBlock(size);
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](size_t size, const std::nothrow_t &tag) noexcept { return operator new(size, tag); }
void operator delete(void *p) noexcept { DeleteBlock(p); }
void operator delete[](void *p) noexcept { DeleteBlock(p); }
void operator delete(void *p, size_t) noexcept { DeleteBlock(p); }
void operator delete[](void *p, size_t) noexcept { DeleteBlock(p); }

namespace {

// ------------------------------------------------------------------ the grid of controls

constexpr float kCellWidth = 180, kCellHeight = 150;
constexpr int kColumns = 7;

// The caller-owned values of every control, kept between frames as a script keeps them.
struct Values {
    bool toggle = false, check = false, secret = false;
    int group = 0, slide = 0, combo = 0, dropClosed = 0, dropOpen = 1, tab = 0, tabEx = 0;
    int listScroll = 0, listActive = -1, exScroll = 0, exActive = -1, exFocus = -1;
    int value = 5, spin = 5, pressed = -1, answered = -1;
    float slider = 30, sliderBar = 60, progress = 40, hue = 120, alpha = 0.5f, valueFloat = 1.5f;
    Vector2 gridCell{}, scroll{};
    Rectangle view{};
    Vector3 hsv{200, 0.5f, 0.8f}, hsvPicker{20, 0.9f, 0.6f};
    Color colour{200, 40, 90, 255}, picked{10, 120, 200, 255};
    char text[64] = "Edit me, then more";
    char textIdle[64] = "Idle text box";
    char floatText[32] = "1.5";
    char dialogText[64] = "Answer";
};

const char *const kListItems[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta"};
const char *const kTabs[] = {"First", "Second", "Third"};

struct Control {
    const char *name;
    std::function<void(Rectangle, Values &)> draw;
};

// Inner rectangle of cell i, with room around it for side texts and labels.
Rectangle Cell(int i)
{
    const float x = static_cast<float>(i % kColumns) * kCellWidth, y = static_cast<float>(i / kColumns) * kCellHeight;
    return Rectangle{x + 40, y + 20, kCellWidth - 80, kCellHeight - 40};
}

std::vector<Control> Controls()
{
    using V = Values;
    return {
        {"GuiLabel", [](Rectangle b, V &) { GuiLabel(b, "A label that is long enough to be cut off"); }},
        {"GuiStatusBar", [](Rectangle b, V &) { GuiStatusBar(b, "Status"); }},
        {"GuiPanel", [](Rectangle b, V &) { GuiPanel(b, "Panel"); }},
        {"GuiLine", [](Rectangle b, V &) { GuiLine(b, "Line"); }},
        {"GuiGroupBox", [](Rectangle b, V &) { GuiGroupBox(b, "Group"); }},
        {"GuiDummyRec", [](Rectangle b, V &) { GuiDummyRec(b, "Dummy"); }},
        {"GuiGrid", [](Rectangle b, V &v) { GuiGrid(b, nullptr, 20, 2, &v.gridCell); }},
        {"GuiButton", [](Rectangle b, V &) { GuiButton(b, "#05#Button\nsecond line"); }},
        {"GuiLabelButton", [](Rectangle b, V &) { GuiLabelButton(b, "Label button"); }},
        {"GuiToggle", [](Rectangle b, V &v) { GuiToggle(b, "Toggle", &v.toggle); }},
        {"GuiToggleGroup", [](Rectangle b, V &v) { GuiToggleGroup({b.x, b.y, 30, 20}, "A;B;C\nD;E", &v.group); }},
        {"GuiToggleSlider", [](Rectangle b, V &v) { GuiToggleSlider(b, "Off;On;Auto", &v.slide); }},
        {"GuiCheckBox", [](Rectangle b, V &v) { GuiCheckBox({b.x, b.y, 20, 20}, "Check", &v.check); }},
        {"GuiComboBox", [](Rectangle b, V &v) { GuiComboBox(b, "One;Two;Three", &v.combo); }},
        {"GuiDropdownBox closed", [](Rectangle b, V &v) { GuiDropdownBox(b, "One;Two;Three", &v.dropClosed, false); }},
        {"GuiDropdownBox open", [](Rectangle b, V &v) { GuiDropdownBox({b.x, b.y, b.width, 24}, "One;Two;Three", &v.dropOpen, true); }},
        {"GuiTabBar", [](Rectangle b, V &v) { GuiTabBar({b.x, b.y, b.width, 24}, "One;Two;Three", 0, &v.tab); }},
        {"GuiTabBarEx", [](Rectangle b, V &v) { GuiTabBarEx({b.x, b.y, b.width, 24}, const_cast<const char **>(kTabs), 3, 0, &v.tabEx, 0); }},
        {"GuiScrollPanel", [](Rectangle b, V &v) { GuiScrollPanel(b, "Scroll", {0, 0, 300, 400}, &v.scroll, &v.view); }},
        {"GuiListView", [](Rectangle b, V &v) { GuiListView(b, "a;b;c;d;e;f;g;h;i;j", &v.listScroll, &v.listActive); }},
        {"GuiListViewEx", [](Rectangle b, V &v) { GuiListViewEx(b, const_cast<const char **>(kListItems), 8, &v.exScroll, &v.exActive, &v.exFocus); }},
        {"GuiSlider", [](Rectangle b, V &v) { GuiSlider(b, "Min", "Max", &v.slider, 0, 100); }},
        {"GuiSliderBar", [](Rectangle b, V &v) { GuiSliderBar(b, "0", "100", &v.sliderBar, 0, 100); }},
        {"GuiProgressBar", [](Rectangle b, V &v) { GuiProgressBar(b, "Load", "40%", &v.progress, 0, 100); }},
        {"GuiTextBox editing", [](Rectangle b, V &v) { GuiTextBox({b.x, b.y, b.width, 30}, v.text, sizeof v.text, true); }},
        {"GuiTextBox idle", [](Rectangle b, V &v) { GuiTextBox({b.x, b.y, b.width, 30}, v.textIdle, sizeof v.textIdle, false); }},
        {"GuiValueBox", [](Rectangle b, V &v) { GuiValueBox({b.x, b.y, b.width, 30}, "Value", &v.value, 0, 100, true); }},
        {"GuiValueBoxFloat", [](Rectangle b, V &v) { GuiValueBoxFloat({b.x, b.y, b.width, 30}, "Float", v.floatText, &v.valueFloat, true); }},
        {"GuiSpinner", [](Rectangle b, V &v) { GuiSpinner({b.x, b.y, b.width, 30}, "Spin", &v.spin, 0, 100, false); }},
        {"GuiWindowBox", [](Rectangle b, V &) { GuiWindowBox(b, "Window"); }},
        {"GuiTextInputBox", [](Rectangle b, V &v) { GuiTextInputBox(b, "Title", "Message", v.dialogText, sizeof v.dialogText, "Ok;Cancel", &v.pressed, &v.secret); }},
        {"GuiMessageBox", [](Rectangle b, V &v) { GuiMessageBox(b, "Title", "Message", "Yes;No", &v.answered); }},
        {"GuiColorPanelHSV", [](Rectangle b, V &v) { GuiColorPanelHSV(b, nullptr, &v.hsv); }},
        {"GuiColorPanel", [](Rectangle b, V &v) { GuiColorPanel(b, nullptr, &v.colour); }},
        {"GuiColorBarHue", [](Rectangle b, V &v) { GuiColorBarHue({b.x, b.y, 20, b.height}, nullptr, &v.hue); }},
        {"GuiColorBarAlpha", [](Rectangle b, V &v) { GuiColorBarAlpha({b.x, b.y, b.width, 20}, nullptr, &v.alpha); }},
        {"GuiColorPicker", [](Rectangle b, V &v) { GuiColorPicker({b.x, b.y, b.width - 30, b.height}, nullptr, &v.picked); }},
        {"GuiColorPickerHSV", [](Rectangle b, V &v) { GuiColorPickerHSV({b.x, b.y, b.width - 30, b.height}, nullptr, &v.hsvPicker); }},
    };
}

// One frame of every control.
void DrawAll(const std::vector<Control> &controls, Values &values)
{
    for (size_t i = 0; i < controls.size(); i++)
        controls[i].draw(Cell(static_cast<int>(i)), values);
}

// The input of every frame after the first: for each control, the pointer
// hovers at its centre, presses, drags 30 pixels right and down while held
// (past the edge of small controls), and releases; the edit boxes get a
// character, a backspace and held arrows along the way.
std::vector<StandinInput> Script(size_t controls)
{
    std::vector<StandinInput> frames;
    for (size_t i = 0; i < controls; i++) {
        const Rectangle b = Cell(static_cast<int>(i));
        const Vector2 centre{b.x + 10, b.y + 10};
        StandinInput hover;
        hover.pointer = centre;
        StandinInput press = hover;
        press.pressed = press.down = true;
        press.chars[0] = 'x';
        press.charCount = 1;
        StandinInput hold = hover;
        hold.down = true;
        hold.pointer = Vector2{centre.x + 30, centre.y + 30};
        hold.keysDown.set(KEY_LEFT);
        hold.keysPressed.set(i % 2 == 0 ? KEY_BACKSPACE : KEY_RIGHT);
        hold.keysDown.set(KEY_BACKSPACE);
        StandinInput release = hold;
        release.down = false;
        release.released = true;
        release.keysPressed.reset();
        release.keysDown.reset();
        frames.insert(frames.end(), {hover, press, hold, release});
    }
    return frames;
}

// ------------------------------------------------------------------ tests

TEST(Allocations, CounterSeesMallocNewAndFree)
{
    counting = true;
    allocations = 0;
    void *block = std::malloc(32);
    auto *object = new std::string(100, 'x');
    delete object;
    std::free(block);
    counting = false;
    EXPECT_GE(allocations, 4);
}

TEST(Allocations, EveryControlDrawsItsFramesWithoutTheHeap)
{
    const std::vector<Control> controls = Controls();
    Values values;
    GuiEnableTooltip();
    GuiSetTooltip("A tooltip\nover two lines");

    standinInput() = StandinInput{};
    DrawAll(controls, values);  // first frame: the default style and font install themselves

    const std::vector<StandinInput> script = Script(controls.size());
    for (size_t f = 0; f < script.size(); f++) {
        standinInput() = script[f];
        allocations = 0;
        counting = true;
        DrawAll(controls, values);
        counting = false;
        ASSERT_EQ(0, allocations) << "frame " << f << ": pointer over " << controls[f / 4].name;
    }
    GuiSetTooltip(nullptr);
    GuiDisableTooltip();

    // The input reached the controls: the frames above edited, dragged and clicked.
    EXPECT_STRNE("Edit me, then more", values.text);
    EXPECT_NE(30.0f, values.slider);
    EXPECT_NE(0, values.group);
    EXPECT_NE(-1, values.listActive);
}

}  // namespace
