// icons.cpp: the icon set. The built-in table, packed at compile time from the
// pictures in icon_pictures.inc; the active-table pointer's loaders; icon code
// texts; drawing one icon. Recognising icon codes inside text is text.cpp's.
#include "internal.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// One picture of icon_pictures.inc: '#' a drawn pixel, '.' a clear one.
struct IconPicture {
    int id;
    std::string_view name;
    std::array<std::string_view, kIconSize> rows;
};

constexpr IconPicture kPictures[] = {
#include "icon_pictures.inc"
};

// Called only when a picture is malformed; being non-constexpr, a call stops
// the compilation, and the diagnostic names the fault.
void IconPictureIdOutside1To256() {}
void IconPictureIdGivenTwice() {}
void IconPictureRowNot16Characters() {}
void IconPictureRowCharacterNotHashOrDot() {}

// Row r of an icon lives in word r / 2, low half for even rows; column c is
// bit c of that half, so the leftmost pixel is the least significant bit.
consteval std::array<unsigned int, kIconTableWords> PackIcons()
{
    std::array<unsigned int, kIconTableWords> table{};
    std::array<bool, kIconCount> seen{};
    for (const IconPicture &picture : kPictures) {
        if (picture.id < 1 || picture.id > 256) IconPictureIdOutside1To256();
        if (seen[picture.id]) IconPictureIdGivenTwice();
        seen[picture.id] = true;
        for (int r = 0; r < kIconSize; r++) {
            std::string_view row = picture.rows[r];
            if (row.size() != kIconSize) IconPictureRowNot16Characters();
            for (int c = 0; c < kIconSize; c++) {
                if (row[c] != '#' && row[c] != '.') IconPictureRowCharacterNotHashOrDot();
                if (row[c] == '#') table[picture.id * kIconWords + r / 2] |= 1u << ((r % 2) * 16 + c);
            }
        }
    }
    return table;
}

constexpr char kIconSignature[4] = {'r', 'G', 'I', ' '};
constexpr int kIconHeaderSize = 12;

std::int16_t ReadInt16(const unsigned char *p)
{
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

}  // namespace

// The built-in table, packed by the compiler; the module's writable copy is gui.icons.
constexpr std::array<unsigned int, kIconTableWords> kBuiltinIcons = PackIcons();

extern "C" {

GUIAPI const char *GuiIconText(int iconId, const char *text)
{
    if (text == nullptr) {
        std::snprintf(gui.iconCode, sizeof gui.iconCode, "#%03i#", iconId);
        return gui.iconCode;
    }
    std::memset(gui.iconText, 0, sizeof gui.iconText);
    std::snprintf(gui.iconText, sizeof gui.iconText, "#%03i#", iconId);
    // The text goes after the five characters of a code, always leaving a terminator.
    for (int i = 5; i < static_cast<int>(sizeof gui.iconText) - 1; i++) {
        gui.iconText[i] = text[i - 5];
        if (text[i - 5] == '\0') break;
    }
    return gui.iconText;
}

GUIAPI unsigned int *GuiGetIcons(void) { return GuiActiveIcons(); }

// Reads an icon file image; nothing changes unless the whole image is sound.
GUIAPI char **GuiLoadIconsFromMemory(const unsigned char *fileData, int dataSize, bool loadIconsName)
{
    if (fileData == nullptr || dataSize < kIconHeaderSize) return nullptr;
    if (std::memcmp(fileData, kIconSignature, sizeof kIconSignature) != 0) return nullptr;

    const int count = ReadInt16(fileData + 8);
    const int size = ReadInt16(fileData + 10);
    const long long wordsPerIcon = size > 0 ? static_cast<long long>(size) * size / 32 : 0;
    if (count <= 0 || wordsPerIcon <= 0) return nullptr;
    if (loadIconsName && count > kIconCount) return nullptr;

    const long long namesSize = static_cast<long long>(count) * kIconNameSize;
    const long long tableSize = count * wordsPerIcon * 4;
    if (kIconHeaderSize + namesSize + tableSize > dataSize) return nullptr;

    const unsigned char *cursor = fileData + kIconHeaderSize;
    char **names = nullptr;
    if (loadIconsName) {
        names = static_cast<char **>(std::calloc(kIconCount, sizeof(char *)));
        if (names == nullptr) return nullptr;
        for (int i = 0; i < count; i++) {
            // One spare byte terminates a name that fills all 32.
            names[i] = static_cast<char *>(std::calloc(kIconNameSize + 1, 1));
            if (names[i] != nullptr) std::memcpy(names[i], cursor + i * kIconNameSize, kIconNameSize);
        }
    }
    cursor += namesSize;

    auto *table = static_cast<unsigned int *>(std::calloc(static_cast<size_t>(tableSize), 1));
    if (table == nullptr) {
        if (names != nullptr) {
            for (int i = 0; i < kIconCount; i++) std::free(names[i]);
            std::free(names);
        }
        return nullptr;
    }
    std::memcpy(table, cursor, static_cast<size_t>(tableSize));
    // Tables loaded before stay allocated: pointers from GuiGetIcons remain valid.
    gui.loadedIcons = table;
    gui.iconCount = static_cast<int>(tableSize / 4 / kIconWords);
    return names;
}

GUIAPI char **GuiLoadIcons(const char *fileName, bool loadIconsName)
{
    if (fileName == nullptr) return nullptr;
    try {
        const auto data = GuiReadWholeFile(fileName);
        if (!data || data->empty()) return nullptr;
        return GuiLoadIconsFromMemory(data->data(), static_cast<int>(data->size()), loadIconsName);
    } catch (...) {
        return nullptr;                                 // out of memory while reading
    }
}

// One pixelSize square per set bit, in word order and from bit 0 upwards.
GUIAPI void GuiDrawIcon(int iconId, int posX, int posY, int pixelSize, Color color)
{
    if (!GuiCanDraw()) return;
    if (iconId < 0 || iconId >= gui.iconCount || color.a == 0) return;
    const Color faded = GuiFade(color);
    const unsigned int *icon = GuiActiveIcons() + iconId * kIconWords;
    PixelRect squares[kIconSize * kIconSize];
    int count = 0;
    for (int i = 0; i < kIconWords; i++) {
        for (int k = 0; k < 32; k++) {
            if ((icon[i] >> k) & 1u) {
                const int row = 2 * i + k / 16;
                squares[count++] =
                    PixelRect{posX + (k % 16) * pixelSize, posY + row * pixelSize, pixelSize, pixelSize, faded};
            }
        }
    }
    GuiSinkRectangles(squares, count);
}

}  // extern "C"
