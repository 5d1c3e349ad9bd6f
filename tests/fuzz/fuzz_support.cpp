// fuzz_support.cpp: the fuzz targets' shared start-up, per-input reset and
// invariant failure; the stand-ins themselves are tests/gui/harness.cpp's.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

// Silences the library's trace log once at start-up, then gives the targets the steps they share.
// A GUI target resets with FuzzBeginInput before it loads or draws. After a style load
// CheckInstalledFont must come before DrawSampleText, so that broken glyph arrays fail there as a
// named condition and not somewhere inside the drawing. A failed FUZZ_CHECK ends in FuzzFail,
// which does not return.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SetTraceLogLevel(LOG_NONE);
    return 0;
}

void FuzzBeginInput() { ResetGui(); }

void CheckInstalledFont()
{
    const Font font = gui.font;
    FUZZ_CHECK(font.texture.id != 0);
    // The default font is recognised by its texture id alone; the array checks below are for
    // loaded fonts.
    if (font.texture.id == kFontTexture) return;
    FUZZ_CHECK(font.glyphCount >= 0);
    // With no glyphs the index of the last entry below would be -1.
    if (font.glyphCount == 0) return;
    FUZZ_CHECK(font.recs != nullptr && font.glyphs != nullptr);
    // The sanitizer checks that the last entries lie inside the arrays.
    volatile float width = font.recs[font.glyphCount - 1].width;
    // Volatile keeps the optimizer from dropping a read whose value is not used.
    volatile int value = font.glyphs[font.glyphCount - 1].value;
    (void)width;
    (void)value;
}

void DrawSampleText()
{
    struct Range {
        int property, lo, hi, fallback;
    };
    constexpr Range kRanges[] = {{GUI_PROP_TEXT_SIZE, -8, 120, 10},
                                 {GUI_PROP_TEXT_SPACING, -8, 40, 1},
                                 {GUI_PROP_TEXT_LINE_SPACING, -30, 60, 12}};
    for (const Range &r : kRanges) {
        const int v = GuiGetStyle(GUI_CTRL_DEFAULT, r.property);
        // The limits themselves are kept: a text size of 120 stays, 121 becomes 10.
        if (v < r.lo || v > r.hi) GuiSetStyle(GUI_CTRL_DEFAULT, r.property, r.fallback);
    }
    const char *sample = "Hello, w\xC3\xB6rld \xE2\x82\xAC!\n#128#icon line\nlonglonglonglongword";
    for (int wrap = GUI_TEXT_WRAP_NONE; wrap <= GUI_TEXT_WRAP_WORD; wrap++) {
        GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, wrap);
        for (int alignment = GUI_TEXT_ALIGN_LEFT; alignment <= GUI_TEXT_ALIGN_RIGHT; alignment++) {
            BeginFrame(Frame());
            GuiDrawText(sample, Rectangle{10, 10, 120, 60}, alignment, Color{0, 0, 0, 255});
        }
    }
    GuiGetTextWidth(sample);
}

void FuzzFail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

bool IsValidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = 0;
        std::uint32_t cp = 0, min = 0;
        if (b < 0x80) { i++; continue; }
        if ((b & 0xE0) == 0xC0) { n = 1; cp = b & 0x1F; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { n = 2; cp = b & 0x0F; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { n = 3; cp = b & 0x07; min = 0x10000; }
        else return false;
        if (i + n >= s.size()) return false;  // the sequence runs past the end
        for (int k = 1; k <= n; k++) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = cp << 6 | (c & 0x3F);
        }
        // Rejects overlong forms, such as C0 80, which gives 0 where two bytes need at least 0x80,
        // and surrogates, such as ED A0 80, which gives 0xD800.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}
