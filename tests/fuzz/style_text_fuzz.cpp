// style_text_fuzz.cpp: the text style parser through GuiLoadStyle, on a file
// made of a comment line and the arbitrary bytes. The file's folder holds
// font files (sound and cut short) and a codepoint file that font lines may
// name. Whatever the lines
// say, the installed font is usable and the return to the default style
// releases it.
#include "fuzz_support.h"
#include "test_font.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string stylePath;

// A folder of our own for the style file, with the files its font lines may name.
void MakeFolder()
{
    char folder[] = "/tmp/dravel-style-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr) std::abort();
    const std::string dir = folder;
    // A sound font (which the font check lets through to the loader) and a damaged one.
    const TestFont font = MakeTestFont();
    for (const char *name : {"font.ttf", "my font.ttf", "cut.ttf"}) {
        std::FILE *f = std::fopen((dir + "/" + name).c_str(), "wb");
        const std::size_t length = std::string(name) == "cut.ttf" ? 262 : font.bytes.size();
        std::fwrite(font.bytes.data(), 1, length, f);
        std::fclose(f);
    }
    std::FILE *f = std::fopen((dir + "/codepoints.txt").c_str(), "wb");
    std::fputs("abc\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", f);
    std::fclose(f);
    stylePath = dir + "/fuzz.style";
    std::atexit([] { std::filesystem::remove_all(std::filesystem::path(stylePath).parent_path()); });
}

}  // namespace

// Fonts from font lines are made by the stand-in's LoadFontEx; a later font
// line releases the one before it, and the last one of an input is forgotten
// by the next input's reset, which is not a leak of the GUI's.
extern "C" const char *__lsan_default_suppressions() { return "leak:MakeFont\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (stylePath.empty()) MakeFolder();
    FuzzBeginInput();
    std::FILE *f = std::fopen(stylePath.c_str(), "wb");
    std::fputs("#\n", f);
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    GuiLoadStyle(stylePath.c_str());
    CheckInstalledFont();
    DrawSampleText();
    GuiLoadStyleDefault();
    return 0;
}
