// The icon set: code texts, drawing, the fixed pictures, and the loaders
// (memory and disk) with their refusal of bad or short data.
#include "harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Each call runs its own frame with the default input, which clears the draw log first, so the
// squares returned belong to this icon alone. They are a copy and stay valid after later draws.
std::vector<Draw> DrawIcon(int id, int x, int y, int size, Color c = BLACK)
{
    run(Frame(), [&] { GuiDrawIcon(id, x, y, size, c); });
    return log().rects();
}

// An icon file image: header, N names of 32 bytes, then the words.
std::vector<unsigned char> IconFile(int count, int size, const std::vector<std::string> &names,
                                    const std::vector<unsigned int> &words, const char *signature = "rGI ")
{
    // The 12-byte header starts zeroed, so bytes 5 to 7 stay 0. Count and size are stored low byte
    // first as 16-bit values: 513 becomes 01 02 and -2 becomes fe ff. Nothing here checks that
    // `names` and `words` agree with `count`, which lets tests build contradictory files.
    std::vector<unsigned char> data(12, 0);
    std::memcpy(data.data(), signature, 4);
    data[4] = 100;  // version, ignored
    data[8] = static_cast<unsigned char>(count & 0xff);
    data[9] = static_cast<unsigned char>((count >> 8) & 0xff);
    data[10] = static_cast<unsigned char>(size & 0xff);
    data[11] = static_cast<unsigned char>((size >> 8) & 0xff);
    for (const std::string &name : names) {
        unsigned char field[32] = {};
        // A shorter name is padded with zeros; one of 32 bytes or more fills the field and leaves
        // no terminator.
        std::memcpy(field, name.data(), std::min<size_t>(32, name.size()));
        data.insert(data.end(), field, field + 32);
    }
    // Shifting the bytes out writes each word low byte first whatever the host's byte order.
    for (unsigned int w : words)
        for (int b = 0; b < 4; b++) data.push_back(static_cast<unsigned char>(w >> (8 * b)));
    return data;
}

// Two 16x16 icons: icon 0 one pixel at the top left, icon 1 the full top row.
std::vector<unsigned char> TwoIcons()
{
    // A 16x16 icon takes 256 bits, or 8 words, so icon 1 starts at word 8. The whole image is 12 +
    // 2 * 32 + 16 * 4 = 140 bytes.
    std::vector<unsigned int> words(16, 0);
    words[0] = 1;
    words[8] = 0xffff;
    return IconFile(2, 16, {"FIRST", "SECOND_ICON"}, words);
}

// Walks all kIconCount entries, not just the file's count; unused entries are null, which free
// accepts.
void FreeNames(char **names)
{
    if (names == nullptr) return;
    for (int i = 0; i < kIconCount; i++) std::free(names[i]);
    std::free(names);
}

// Copies the words, so a later comparison also notices a table changed in place. The active table
// must hold at least `words` words.
std::vector<unsigned int> ActiveTable(int words = kIconTableWords)
{
    return std::vector<unsigned int>(GuiGetIcons(), GuiGetIcons() + words);
}

}  // namespace

TEST(IconText, CodesAreThreeDigitsBetweenHashes)
{
    struct Case { int id; const char *text; const char *want; };
    const Case cases[] = {
        {1, nullptr, "#001#"}, {128, nullptr, "#128#"}, {7, "Save", "#007#Save"}, {7, "", "#007#"}, {0, nullptr, "#000#"},
    };
    for (const Case &c : cases) EXPECT_STREQ(c.want, GuiIconText(c.id, c.text)) << c.id;
}

// Text with a code and a bare code each have their own buffer. A returned pointer therefore keeps
// its content only until the next call of the same kind: `first` reads "#008#Open" after the
// second call, and the bare codes leave it alone.
TEST(IconText, EachKindReusesItsOneBuffer)
{
    const char *first = GuiIconText(7, "Save");
    const char *second = GuiIconText(8, "Open");
    EXPECT_EQ(first, second);
    EXPECT_STREQ("#008#Open", first);
    const char *code = GuiIconText(9, nullptr);
    EXPECT_NE(code, first);
    EXPECT_STREQ("#008#Open", first);
    EXPECT_EQ(code, GuiIconText(10, nullptr));
}

// The result holds at most 1023 characters plus the terminator. The code takes 5 of them, which
// leaves 1018 of the 3000 x's.
TEST(IconText, LongTextIsCutAndStaysTerminated)
{
    const std::string text(3000, 'x');
    const char *out = GuiIconText(5, text.c_str());
    EXPECT_EQ(1023u, std::strlen(out));
    EXPECT_EQ(std::string("#005#") + std::string(1018, 'x'), out);
}

// Icon 300 is within the built-in table but blank, so this covers empty pictures and not the range
// check.
TEST(DrawIcon, EmptyIconDrawsNothing)
{
    EXPECT_TRUE(DrawIcon(0, 10, 10, 1).empty());
    EXPECT_TRUE(DrawIcon(300, 10, 10, 1).empty());
}

// The cross has two set pixels in each of rows 5 to 10, hence 12 squares. Row 5 is the high half
// of word 2, 0x0420, with bits 5 and 10 set; at size 3 its first square lies at (115, 65).
TEST(DrawIcon, CrossDrawsTwelveSquaresOfThePixelSize)
{
    for (int size : {1, 2, 3}) {
        const auto squares = DrawIcon(128, 100, 50, size);
        ASSERT_EQ(12u, squares.size()) << size;
        for (const Draw &d : squares) {
            EXPECT_EQ(size, d.rect.width);
            EXPECT_EQ(size, d.rect.height);
            EXPECT_GE(d.rect.x, 100);
            EXPECT_LE(d.rect.x + d.rect.width, 100 + 16 * size);
            EXPECT_GE(d.rect.y, 50);
            EXPECT_LE(d.rect.y + d.rect.height, 50 + 16 * size);
        }
        // First set bit: row 5, column 5.
        EXPECT_EQ((Rectangle{100.0f + 5 * size, 50.0f + 5 * size, (float)size, (float)size}), squares[0].rect);
    }
}

// The GUI's alpha scales the colour's own: 255 * 0.5 = 127.5, cut to 127.
TEST(DrawIcon, ColourIsFadedAndTransparentColourDrawsNothing)
{
    EXPECT_TRUE(DrawIcon(128, 0, 0, 1, Color{1, 2, 3, 0}).empty());
    GuiSetAlpha(0.5f);
    const auto squares = DrawIcon(128, 0, 0, 1, Color{1, 2, 3, 255});
    ASSERT_FALSE(squares.empty());
    for (const Draw &d : squares) EXPECT_EQ((Color{1, 2, 3, 127}), d.color);
}

TEST(DrawIcon, IdsOutsideTheActiveTableDrawNothing)
{
    EXPECT_TRUE(DrawIcon(-1, 0, 0, 1).empty());
    EXPECT_TRUE(DrawIcon(512, 0, 0, 1).empty());
    // Icon 511 is blank at start, so its first word, 4088, gets one pixel to show that the last id
    // is still accepted.
    GuiGetIcons()[511 * 8] = 1;
    EXPECT_EQ(1u, DrawIcon(511, 0, 0, 1).size());
}

// GuiGetIcons hands out the live table, so a write through it needs no further call to take
// effect.
TEST(DrawIcon, PatchThroughGetIconsShowsAtNextDraw)
{
    GuiGetIcons()[0] = 1;
    const auto squares = DrawIcon(0, 30, 40, 4);
    ASSERT_EQ(1u, squares.size());
    EXPECT_EQ((Rectangle{30, 40, 4, 4}), squares[0].rect);
}

TEST(DrawIcon, WordBitsMapToRowsAndColumns)
{
    // Word 4 holds rows 8 (low half) and 9 (high half); bit c of a half is column c.
    unsigned int *icons = GuiGetIcons();
    // Row r, column c is bit (r % 2) * 16 + c of word r / 2, so row 9, column 12 is bit 28 of word
    // 4. Squares come out row by row from the top, which fixes the order checked below.
    icons[300 * 8 + 4] = (1u << 3) | (1u << (16 + 12));
    const auto squares = DrawIcon(300, 0, 0, 1);
    ASSERT_EQ(2u, squares.size());
    EXPECT_EQ((Rectangle{3, 8, 1, 1}), squares[0].rect);
    EXPECT_EQ((Rectangle{12, 9, 1, 1}), squares[1].rect);
}

TEST(BuiltinIcons, ControlIconsMatchTheirWords)
{
    struct Case { int id; unsigned int words[8]; };
    const Case cases[] = {
        {44, {0x00000000, 0x00000000, 0x1c7007c0, 0x638e3398, 0x1c703398, 0x000007c0, 0x00000000, 0x00000000}},
        {45, {0x00000000, 0x10002000, 0x04700fc0, 0x610e3218, 0x1c703098, 0x001007a0, 0x00000008, 0x00000000}},
        {118, {0x00000000, 0x02000000, 0x03800300, 0x03e003c0, 0x03e003f0, 0x038003c0, 0x02000300, 0x00000000}},
        {119, {0x00000000, 0x00400000, 0x01c000c0, 0x07c003c0, 0x07c00fc0, 0x01c003c0, 0x004000c0, 0x00000000}},
        {120, {0x00000000, 0x00000000, 0x00000000, 0x0ff81ffc, 0x03e007f0, 0x008001c0, 0x00000000, 0x00000000}},
        {121, {0x00000000, 0x00000000, 0x01c00080, 0x07f003e0, 0x1ffc0ff8, 0x00000000, 0x00000000, 0x00000000}},
        {128, {0x00000000, 0x00000000, 0x04200000, 0x01800240, 0x02400180, 0x00000420, 0x00000000, 0x00000000}},
    };
    const unsigned int *icons = GuiGetIcons();
    for (const Case &c : cases)
        for (int w = 0; w < 8; w++) EXPECT_EQ(c.words[w], icons[c.id * 8 + w]) << "icon " << c.id << " word " << w;
}

TEST(BuiltinIcons, IconZeroAndTheFreeSlotsAreEmpty)
{
    const unsigned int *icons = GuiGetIcons();
    for (int w = 0; w < 8; w++) EXPECT_EQ(0u, icons[w]);
    // ASSERT stops at the first non-zero word, where EXPECT could report some two thousand of
    // them.
    for (int w = 257 * 8; w < kIconTableWords; w++) ASSERT_EQ(0u, icons[w]) << "word " << w;
}

TEST(BuiltinIcons, EveryIdFromOneTo256HoldsADistinctPicture)
{
    const unsigned int *icons = GuiGetIcons();
    std::set<std::vector<unsigned int>> seen;
    for (int id = 1; id <= 256; id++) {
        std::vector<unsigned int> words(icons + id * 8, icons + id * 8 + 8);
        EXPECT_NE(std::vector<unsigned int>(8, 0u), words) << "icon " << id << " is empty";
        // insert reports false in `second` when an equal picture is already in the set.
        EXPECT_TRUE(seen.insert(words).second) << "icon " << id << " repeats an earlier picture";
    }
}

TEST(BuiltinIcons, PicturesKeepTheOuterPixelRingClearExceptTheControlIcons)
{
    // The set is drawn inside a one-pixel margin; the icons the controls draw
    // themselves keep their given pixels.
    const std::set<int> fixed = {44, 45, 118, 119, 120, 121, 128};
    const unsigned int *icons = GuiGetIcons();
    for (int id = 1; id <= 256; id++) {
        if (fixed.count(id)) continue;
        const unsigned int *w = icons + id * 8;
        const unsigned int edgeColumns = 0x80018001u;     // columns 0 and 15 of both rows
        // Row 0 is the low half of word 0 and row 15 the high half of word 7; the loop below
        // covers the two side columns.
        bool clear = (w[0] & 0xffffu) == 0 && (w[7] >> 16) == 0;
        for (int i = 0; i < 8; i++) clear = clear && (w[i] & edgeColumns) == 0;
        EXPECT_TRUE(clear) << "icon " << id << " touches the cell's edge";
    }
}

TEST(LoadIcons, ValidImageWithNamesBecomesTheActiveTable)
{
    // Taken before the load, because GuiGetIcons returns the loaded table afterwards and the last
    // check needs the built-in one.
    unsigned int *builtin = GuiGetIcons();
    const GuardedBytes file(TwoIcons());
    char **names = GuiLoadIconsFromMemory(file.data, file.size, true);
    ASSERT_NE(nullptr, names);
    EXPECT_STREQ("FIRST", names[0]);
    EXPECT_STREQ("SECOND_ICON", names[1]);
    for (int i = 2; i < kIconCount; i++) EXPECT_EQ(nullptr, names[i]) << i;
    FreeNames(names);

    EXPECT_NE(builtin, GuiGetIcons());
    EXPECT_EQ(1u, GuiGetIcons()[0]);
    EXPECT_EQ(0xffffu, GuiGetIcons()[8]);
    EXPECT_EQ(16u, DrawIcon(1, 0, 0, 1).size());
    // Built-in icon 2 has a picture, so drawing nothing here shows that ids are checked against
    // the loaded table's size.
    EXPECT_TRUE(DrawIcon(2, 0, 0, 1).empty());  // only two icons now
    EXPECT_EQ(0x04200000u, builtin[128 * 8 + 2]);  // the built-in table is kept
}

// Null is also the answer to a refused file, so without names only the active table tells whether
// the load succeeded.
TEST(LoadIcons, WithoutNamesTheResultIsNullButTheTableChanges)
{
    const GuardedBytes file(TwoIcons());
    EXPECT_EQ(nullptr, GuiLoadIconsFromMemory(file.data, file.size, false));
    EXPECT_EQ(0xffffu, GuiGetIcons()[8]);
}

TEST(LoadIcons, NameFillingAllThirtyTwoBytesIsStillTerminated)
{
    const std::string full(32, 'N');
    const GuardedBytes file(IconFile(1, 16, {full}, std::vector<unsigned int>(8, 0)));
    char **names = GuiLoadIconsFromMemory(file.data, file.size, true);
    ASSERT_NE(nullptr, names);
    EXPECT_EQ(0, std::memcmp(full.data(), names[0], 32));
    // Building the string from the bare pointer relies on a zero in byte 33, which the file's
    // field does not supply.
    EXPECT_EQ(full, std::string(names[0]));
    FreeNames(names);
}

TEST(LoadIcons, SignatureDifferingInOneByteIsRefused)
{
    const auto before = ActiveTable();
    for (int i = 0; i < 4; i++) {
        auto bytes = TwoIcons();
        bytes[i] ^= 0x20;
        const GuardedBytes file(bytes);
        EXPECT_EQ(nullptr, GuiLoadIconsFromMemory(file.data, file.size, true)) << "byte " << i;
        EXPECT_EQ(gui.icons.data(), GuiGetIcons());
    }
    EXPECT_EQ(before, ActiveTable());
}

// Tries each length from 0 to 139 with the cut end against the unreadable page, so reading past
// `length` crashes. With names off, null is returned on success too, so the check on the active
// table is what proves the refusal.
TEST(LoadIcons, TruncatedDataIsRefusedAtEveryLength)
{
    const auto bytes = TwoIcons();
    const auto before = ActiveTable();
    for (size_t length = 0; length < bytes.size(); length++) {
        for (bool names : {false, true}) {
            const GuardedBytes file(bytes, length);
            EXPECT_EQ(nullptr, GuiLoadIconsFromMemory(file.data, file.size, names)) << length;
            ASSERT_EQ(gui.icons.data(), GuiGetIcons()) << "accepted " << length << " bytes";
        }
    }
    EXPECT_EQ(before, ActiveTable());
    EXPECT_EQ(nullptr, GuiLoadIconsFromMemory(nullptr, 100, true));
}

// The 513-icon file is complete, so its count alone must cause the refusal. Size 5 gives 25 bits,
// less than one 32-bit word. Size -16 squares to a plausible 256, so the sign has to be checked
// before multiplying.
TEST(LoadIcons, AbsurdCountsAndSizesAreRefused)
{
    struct Case { const char *what; int count, size; bool names; size_t words; };
    const Case cases[] = {
        {"no icons", 0, 16, true, 0},
        {"negative count", -2, 16, false, 16},
        {"more names than the list holds", 513, 16, true, 513 * 8},
        {"zero size", 2, 0, false, 16},
        {"negative size", 2, -16, false, 16},
        {"size without a whole word", 2, 5, false, 16},
    };
    for (const Case &c : cases) {
        std::vector<std::string> names(c.count > 0 ? c.count : 0, "n");
        const GuardedBytes file(IconFile(c.count, c.size, names, std::vector<unsigned int>(c.words, 0)));
        EXPECT_EQ(nullptr, GuiLoadIconsFromMemory(file.data, file.size, c.names)) << c.what;
        EXPECT_EQ(gui.icons.data(), GuiGetIcons()) << c.what;
    }
}

TEST(LoadIcons, SmallerIconSizeDrawsOnlyWholeIcons)
{
    // Size 8: two words per icon, so eight icons fill the words of two drawable ones.
    std::vector<unsigned int> words(16, 0);
    // Word 8 begins the file's icon 4 (two words each) but is drawn as icon 1, since drawing steps
    // through the table 8 words at a time.
    words[8] = 1;
    const GuardedBytes file(IconFile(8, 8, std::vector<std::string>(8, "s"), words));
    EXPECT_EQ(nullptr, GuiLoadIconsFromMemory(file.data, file.size, false));
    EXPECT_EQ(1u, DrawIcon(1, 0, 0, 1).size());
    EXPECT_TRUE(DrawIcon(2, 0, 0, 1).empty());
}

TEST(LoadIcons, FromDiskWithNames)
{
    // mkstemp overwrites the X's with the name it chose, so the path must be a writable array.
    char path[] = "/tmp/dravel-icons-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const auto bytes = TwoIcons();
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(fd, bytes.data(), bytes.size()));
    close(fd);
    char **names = GuiLoadIcons(path, true);
    ASSERT_NE(nullptr, names);
    EXPECT_STREQ("SECOND_ICON", names[1]);
    EXPECT_EQ(0xffffu, GuiGetIcons()[8]);
    FreeNames(names);
    std::remove(path);
}

TEST(LoadIcons, MissingEmptyOrShortFilesAreRefused)
{
    EXPECT_EQ(nullptr, GuiLoadIcons("/nonexistent/icons.rgi", true));
    EXPECT_EQ(nullptr, GuiLoadIcons(nullptr, true));
    char path[] = "/tmp/dravel-icons-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // mkstemp has created the file but nothing is written yet, so this load sees zero bytes. The
    // write that follows stores 139 of the 140.
    EXPECT_EQ(nullptr, GuiLoadIcons(path, true));  // empty
    const auto bytes = TwoIcons();
    ASSERT_EQ(static_cast<ssize_t>(bytes.size() - 1), write(fd, bytes.data(), bytes.size() - 1));
    close(fd);
    EXPECT_EQ(nullptr, GuiLoadIcons(path, false));  // one byte short
    // The load just above asked for no names and returns null either way; the unchanged table
    // shows it was refused.
    EXPECT_EQ(gui.icons.data(), GuiGetIcons());
    std::remove(path);
}
