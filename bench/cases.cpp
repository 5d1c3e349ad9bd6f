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

// Text boxes holding `Size` bytes of words, edited at their end: in every
// frame a character is typed there and erased again with backspace, so that
// the text and the cursor are the same in every frame.
template <int Size>
struct LongEdit {
    static constexpr Rectangle kBox{100, 100, 320, 30};
    static inline char text[Size + 8] = {};

    static void Setup()
    {
        Hover(kBox);
        const std::string words = "The quick brown fox jumps over a lazy dog. ";
        for (int i = 0; i < Size; i++) text[i] = words[static_cast<std::size_t>(i) % words.size()];
        text[Size] = '\0';
        gui.textBoxCursor = Size;
    }
    static int Run()
    {
        StandinInput &in = standinInput();
        in.chars[0] = 'x';
        in.charCount = 1;
        in.charNext = 0;
        in.keysPressed.set(KEY_BACKSPACE);
        return GuiTextBox(kBox, text, sizeof text, true);
    }
};

// 10 KB without a space, wrapped by word into a 300-pixel column.
const std::string &Unbroken()
{
    static const std::string text(10'000, 'x');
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
    {"GuiDrawText, 10 KB without spaces, word wrap",
     [] {
         Hover({100, 100, 300, 400});
         GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, GUI_TEXT_WRAP_WORD);
     },
     [] { GuiDrawText(Unbroken().c_str(), {100, 100, 300, 400}, GUI_TEXT_ALIGN_LEFT, BLACK); }},
    {"GuiGetTextWidth, 20 glyphs", [] { Hover(kBounds); }, [] { sink = GuiGetTextWidth(kTwenty); }},
    {"GuiTextBox, typing at the end of 100 B", LongEdit<100>::Setup, [] { sink = LongEdit<100>::Run(); }},
    {"GuiTextBox, typing at the end of 10 KB", LongEdit<10'000>::Setup, [] { sink = LongEdit<10'000>::Run(); }},
    {"GuiTextBox, typing at the end of 100 KB", LongEdit<100'000>::Setup, [] { sink = LongEdit<100'000>::Run(); }},
};

}  // namespace

std::span<const BenchCase> BenchCases() { return kCases; }
