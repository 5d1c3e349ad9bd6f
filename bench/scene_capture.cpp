// scene_capture.cpp: the scene of the real-path benchmark and the primitives it
// draws.
//
//   scene_capture SCENE PRIMITIVES
//
// writes SCENE, 1000 mixed controls in a 1200 x 780 window, one a line:
//   kind <TAB> x <TAB> y <TAB> width <TAB> height <TAB> value <TAB> text
// and PRIMITIVES, every rectangle and glyph the GUI draws for that scene in a
// frame (after the first, which installs the default style), one a line:
//   R x y width height r g b a            (DrawRectangle)
//   G codepoint x y size r g b a          (DrawTextCodepoint, default font)
// The GUI runs against the recording stand-in with raylib's default font and
// the pointer outside every control, as bench/realpath.lua arranges it in the
// real window; realpath.lua draws the scene through the GUI and the
// primitives straight through raylib, and compares the two.
#include "dravel_gui.h"
#include "standin.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Kind { Button, Label, CheckBox, Slider, Toggle, ProgressBar, StatusBar, TextBox, ComboBox };
constexpr const char *kKindNames[] = {"button", "label", "checkbox", "slider", "toggle",
                                      "progressbar", "statusbar", "textbox", "combobox"};

struct Control {
    Kind kind;
    Rectangle bounds;
    float value;       // check box, toggle: 0 or 1; slider, progress bar: 0..100; combo box: entry
    std::string text;  // label or text; the slider's left text; the combo box's entries
};

// Per 20 controls: 5 buttons, 5 labels, 2 check boxes, 2 sliders, 2 toggles,
// a progress bar, a status bar, a text box and a combo box.
constexpr Kind kMix[20] = {
    Kind::Button, Kind::Label, Kind::CheckBox, Kind::Button, Kind::Label, Kind::Slider, Kind::Toggle,
    Kind::Button, Kind::Label, Kind::ProgressBar, Kind::StatusBar, Kind::Button, Kind::Label, Kind::TextBox,
    Kind::CheckBox, Kind::Slider, Kind::Toggle, Kind::Button, Kind::Label, Kind::ComboBox,
};

constexpr const char *kWords[] = {"Open file", "Save all", "Settings", "Cancel", "Apply now",
                                  "Volume", "Brightness", "Show grid", "Snap to", "Export"};

std::vector<Control> Scene()
{
    std::vector<Control> scene;
    for (int i = 0; i < 1000; i++) {
        const int column = i % 10, row = (i / 10) % 42, layer = i / 420;
        const float x = static_cast<float>(8 + column * 119 + layer * 4);
        const float y = static_cast<float>(24 + row * 18 + layer * 3);
        const Kind kind = kMix[i % 20];
        const std::string word = std::string(kWords[i % 10]) + " " + std::to_string(i % 97);
        Control c{kind, Rectangle{x, y, 110, 16}, 0, word};
        switch (kind) {
        case Kind::CheckBox:
            c.bounds = Rectangle{x, y + 2, 12, 12};
            c.value = static_cast<float>(i % 2);
            break;
        case Kind::Slider:
            c.bounds = Rectangle{x + 24, y, 84, 16};
            c.value = static_cast<float>(i * 37 % 100);
            c.text = "Vol";
            break;
        case Kind::Toggle: c.value = static_cast<float>(i % 2); break;
        case Kind::ProgressBar:
            c.value = static_cast<float>(i * 53 % 100);
            c.text.clear();
            break;
        case Kind::ComboBox:
            c.value = static_cast<float>(i % 3);
            c.text = "One;Two;Three";
            break;
        default: break;
        }
        scene.push_back(c);
    }
    return scene;
}

// One frame of the scene, as realpath.lua calls it.
void DrawScene(std::vector<Control> &scene, std::vector<std::string> &buffers)
{
    for (size_t i = 0; i < scene.size(); i++) {
        Control &c = scene[i];
        bool flag = c.value != 0;
        int entry = static_cast<int>(c.value);
        switch (c.kind) {
        case Kind::Button: GuiButton(c.bounds, c.text.c_str()); break;
        case Kind::Label: GuiLabel(c.bounds, c.text.c_str()); break;
        case Kind::CheckBox: GuiCheckBox(c.bounds, c.text.c_str(), &flag); break;
        case Kind::Slider: GuiSlider(c.bounds, c.text.c_str(), nullptr, &c.value, 0, 100); break;
        case Kind::Toggle: GuiToggle(c.bounds, c.text.c_str(), &flag); break;
        case Kind::ProgressBar: GuiProgressBar(c.bounds, nullptr, nullptr, &c.value, 0, 100); break;
        case Kind::StatusBar: GuiStatusBar(c.bounds, c.text.c_str()); break;
        case Kind::TextBox:
            GuiTextBox(c.bounds, buffers[i].data(), static_cast<int>(buffers[i].size()), false);
            break;
        case Kind::ComboBox: GuiComboBox(c.bounds, c.text.c_str(), &entry); break;
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    SetTraceLogLevel(LOG_WARNING);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCENE PRIMITIVES\n", argv[0]);
        return 2;
    }
    std::vector<Control> scene = Scene();
    std::vector<std::string> buffers;  // the text boxes' buffers, 32 bytes each
    for (const Control &c : scene) {
        std::string buffer = c.text;
        buffer.resize(32, '\0');
        buffers.push_back(buffer);
    }

    FILE *out = std::fopen(argv[1], "w");
    if (out == nullptr) return 1;
    for (const Control &c : scene)
        std::fprintf(out, "%s\t%g\t%g\t%g\t%g\t%g\t%s\n", kKindNames[static_cast<int>(c.kind)], c.bounds.x, c.bounds.y,
                     c.bounds.width, c.bounds.height, c.value, c.text.c_str());
    std::fclose(out);

    standinInput().pointer = Vector2{4, 4};  // outside every control
    DrawScene(scene, buffers);
    standinRecorded().clear();
    DrawScene(scene, buffers);

    out = std::fopen(argv[2], "w");
    if (out == nullptr) return 1;
    long rectangles = 0, glyphs = 0;
    for (const StandinDraw &d : standinRecorded()) {
        const Color k = d.color;
        if (d.kind == StandinDraw::Rectangle) {
            std::fprintf(out, "R %.9g %.9g %.9g %.9g %d %d %d %d\n", d.rect.x, d.rect.y, d.rect.width, d.rect.height,
                         k.r, k.g, k.b, k.a);
            rectangles++;
        } else if (d.kind == StandinDraw::Glyph) {
            std::fprintf(out, "G %d %.9g %.9g %.9g %d %d %d %d\n", d.codepoint, d.rect.x, d.rect.y, d.size, k.r, k.g,
                         k.b, k.a);
            glyphs++;
        } else {
            std::fprintf(stderr, "%s: the scene drew something other than rectangles and glyphs\n", argv[0]);
            return 1;
        }
    }
    std::fclose(out);
    std::printf("%zu controls: %ld rectangles, %ld glyphs per frame\n", scene.size(), rectangles, glyphs);
    return 0;
}
