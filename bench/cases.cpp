// cases.cpp: the measured GUI calls. The pointer rests over the control being
// measured (it is focused, as under a user's hand), no button is held, and
// the texts are plain ASCII in raylib's default font.
#include "cases.h"

#include "internal.h"
#include "standin.h"

#include <cstdio>
#include <string>

namespace {

constexpr Rectangle kBounds{100, 100, 200, 30};
constexpr const char *kTen = "Open files";                 // 10 glyphs
constexpr const char *kTwenty = "Open filesOpen files";    // the same 10, twice

void Hover(Rectangle r)
{
    GuiLoadStyleDefault();
    standinInput() = StandinInput{};
    standinInput().pointer = Vector2{r.x + 5, r.y + 5};
}

bool checked = false;
float sliderValue = 40;
int groupActive = 2;
int listScroll = 0, listActive = 7;

// "Item 000;Item 001;...;Item 099"
const std::string &ListText()
{
    static const std::string text = [] {
        std::string s;
        for (int i = 0; i < 100; i++) {
            char item[16];
            std::snprintf(item, sizeof item, "%sItem %03d", i > 0 ? ";" : "", i);
            s += item;
        }
        return s;
    }();
    return text;
}

// 40 glyphs being edited.
char editText[64] = "The quick brown fox jumps over a lazy do";

// 500 glyphs of words, wrapped by word into a 300-pixel column.
const std::string &Paragraph()
{
    static const std::string text = [] {
        const std::string words = "Immediate mode controls are drawn again in every frame, so the text layout "
                                  "they share decides how much of a frame the interface costs. ";
        std::string s;
        while (s.size() < 500) s += words;
        s.resize(500);
        return s;
    }();
    return text;
}

volatile int sink;  // keeps the measured results alive

const BenchCase kCases[] = {
    {"GuiButton, 10-glyph label", [] { Hover(kBounds); }, [] { sink = GuiButton(kBounds, kTen); }},
    {"GuiLabel, 10 glyphs", [] { Hover(kBounds); }, [] { sink = GuiLabel(kBounds, kTen); }},
    {"GuiLabel, 20 glyphs", [] { Hover(kBounds); }, [] { sink = GuiLabel(kBounds, kTwenty); }},
    {"GuiCheckBox, 10-glyph label", [] { Hover({100, 100, 20, 20}); },
     [] { sink = GuiCheckBox({100, 100, 20, 20}, kTen, &checked); }},
    {"GuiSlider, texts both sides", [] { Hover(kBounds); },
     [] { sink = GuiSlider(kBounds, "Volume", "40%", &sliderValue, 0, 100); }},
    {"GuiToggleGroup, 5 items", [] { Hover({100, 100, 60, 24}); },
     [] { sink = GuiToggleGroup({100, 100, 60, 24}, "One;Two;Three;Four;Five", &groupActive); }},
    {"GuiListView, 100 items", [] { Hover({100, 100, 200, 300}); },
     [] { sink = GuiListView({100, 100, 200, 300}, ListText().c_str(), &listScroll, &listActive); }},
    {"GuiTextBox, editing 40 glyphs", [] { Hover({100, 100, 320, 30}); },
     [] { sink = GuiTextBox({100, 100, 320, 30}, editText, sizeof editText, true); }},
    {"GuiDrawText, 500 glyphs, word wrap",
     [] {
         Hover({100, 100, 300, 400});
         GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, GUI_TEXT_WRAP_WORD);
     },
     [] { GuiDrawText(Paragraph().c_str(), {100, 100, 300, 400}, GUI_TEXT_ALIGN_LEFT, BLACK); }},
    {"GuiGetTextWidth, 20 glyphs", [] { Hover(kBounds); }, [] { sink = GuiGetTextWidth(kTwenty); }},
};

}  // namespace

std::span<const BenchCase> BenchCases() { return kCases; }
