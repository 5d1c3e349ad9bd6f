// style_memory_fuzz.cpp: GuiLoadStyleFromMemory on arbitrary bytes. A load
// changes nothing or applies its entries and installs a font whose arrays
// hold as many glyphs as it says; that font then measures and draws text, and
// the return to the default style releases it (the leak checker sees the rest).
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzBeginInput();
    GuiLoadStyleDefault();
    GuiLoadStyleFromMemory(data, static_cast<int>(size));
    CheckInstalledFont();
    DrawSampleText();
    GuiLoadStyleDefault();
    FUZZ_CHECK(gui.font.texture.id == kFontTexture);
    return 0;
}
