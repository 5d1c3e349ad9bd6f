// icons_fuzz.cpp: GuiLoadIconsFromMemory on arbitrary bytes, with and without
// names. A load either changes nothing or installs a table that every drawable
// id can be drawn from; names are 32 readable bytes each, the rest null.
#include "fuzz_support.h"

#include <cstdlib>

namespace {

// One load, checked, then undone: the GUI keeps replaced tables by design,
// the fuzzer frees each one so that the leak checker sees real leaks only.
void LoadAndCheck(const std::uint8_t *data, std::size_t size, bool names)
{
    unsigned int *before = gui.loadedIcons;
    const int countBefore = gui.iconCount;
    char **list = GuiLoadIconsFromMemory(data, static_cast<int>(size), names);

    if (gui.loadedIcons == before) {
        FUZZ_CHECK(list == nullptr);
        FUZZ_CHECK(gui.iconCount == countBefore);
        return;
    }
    FUZZ_CHECK(gui.iconCount >= 0);  // icons smaller than 16 x 16 may make no whole one
    FUZZ_CHECK(names == (list != nullptr));
    // Every id the drawer accepts reads 8 words inside the new table.
    for (int id = 0; id < gui.iconCount; id++) GuiDrawIcon(id, 0, 0, 1, Color{1, 2, 3, 255});
    GuiDrawIcon(gui.iconCount, 0, 0, 1, Color{1, 2, 3, 255});
    if (list != nullptr) {
        const int count = static_cast<std::int16_t>(data[8] | data[9] << 8);
        for (int i = 0; i < kIconCount; i++) {
            if (i < count) {
                FUZZ_CHECK(list[i] != nullptr);
                volatile char last = list[i][kIconNameSize - 1];  // 32 bytes readable
                (void)last;
            } else {
                FUZZ_CHECK(list[i] == nullptr);
            }
            std::free(list[i]);
        }
        std::free(list);
    }
    std::free(gui.loadedIcons);
    gui.loadedIcons = before;
    gui.iconCount = countBefore;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzBeginInput();
    LoadAndCheck(data, size, false);
    LoadAndCheck(data, size, true);
    return 0;
}
