// The check of TrueType files before the graphics library's loader reads
// them (gui/font_check.cpp), on a small font built here and damaged one
// field at a time, and on a real font when the system has one; then the
// text style's font line, which names fonts and sizes.
#include "font_check.h"
#include "harness.h"
#include "pages.h"
#include "test_font.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// An empty codepoint list is accepted: the undamaged rows below pass one and expect true, while a
// list whose codepoints have no glyph in the font is refused.
bool Safe(const TestFont &font, int size = 16, std::vector<int> codepoints = {})
{
    return GuiFontFileIsSafe(font.bytes, size, codepoints);
}

bool Safe(const std::vector<unsigned char> &bytes, int size = 16)
{
    return GuiFontFileIsSafe(bytes, size, {});
}

// The directory entry of a table.
std::size_t Entry(const TestFont &font, const std::string &tag)
{
    // A TrueType file opens with a 12-byte header and then 16-byte directory records, so the third
    // table's record is at 12 + 16 * 2 = 44. This holds as long as font.tables iterates in the
    // directory's order. Within a record the offset is at 8 and the length at 12.
    std::size_t i = 0;
    for (const auto &[name, place] : font.tables) {
        if (name == tag) return 12 + 16 * i;
        i++;
    }
    throw std::out_of_range(tag);
}

// The map's 4-byte header and a single 8-byte encoding record come to 12 bytes, and the subtable
// follows at once. The record's own offset field is the one at cmap + 8, which a row below points
// past the table.
std::size_t Cmap4(const TestFont &f) { return f.table("cmap") + 12; }

// The defaults describe the usual row, a damaged font to be refused at 16 px. Members are filled
// by position, so a row that names codepoints has to give safe and size too.
struct Damage {
    const char *what;
    std::function<void(TestFont &)> apply;
    bool safe = false;  // the damaged font is still safe to load
    int size = 16;
    std::vector<int> codepoints = {};
};

// Damages to a glyph count from its header: contour count at 0, box at 2, 4, 6 and 8, data from
// 10. In a composite, 10 holds the first part's flags, 12 its glyph index, and after two 16-bit
// placement values the second part's flags are at 18. Flag 1 means 16-bit values, 2 that they are
// distances rather than point numbers, and 0x20 that another part follows; so 1 | 0x20 asks for
// point matching.
const Damage kDamages[] = {
    {"nothing: the font as built", [](TestFont &) {}, true},
    {"nothing, at the smallest size", [](TestFont &) {}, true, 1},
    {"nothing, at the largest size", [](TestFont &) {}, true, kMaxFontSize},
    {"nothing, accented capitals only (composites)", [](TestFont &) {}, true, 16, {0xC1, 0xE9, 0x44}},
    {"the size is 0", [](TestFont &) {}, false, 0},
    {"the size is negative", [](TestFont &) {}, false, -16},
    {"the size is one beyond the largest", [](TestFont &) {}, false, kMaxFontSize + 1},
    {"the size is 65535", [](TestFont &) {}, false, 65535},
    {"the size is INT_MAX", [](TestFont &) {}, false, INT_MAX},
    {"no codepoint of the set has a glyph", [](TestFont &) {}, false, 16, {0x4E00, 0x1F600}},
    {"the version is a collection's", [](TestFont &f) { f.put32(0, 0x74746366); }},
    {"the directory counts more tables than the file holds", [](TestFont &f) { f.put16(4, 400); }},
    {"a table starts past the end",
     [](TestFont &f) { f.put32(Entry(f, "glyf") + 8, static_cast<std::uint32_t>(f.bytes.size() + 4)); }},
    {"a table runs past the end", [](TestFont &f) { f.put32(Entry(f, "glyf") + 12, 0x7fffffff); }},
    {"no glyf table (CFF outlines)", [](TestFont &f) { f.bytes[Entry(f, "glyf")] = 'X'; }},
    {"no maxp table: every glyph index is in range", [](TestFont &f) { f.bytes[Entry(f, "maxp")] = 'X'; }, true},
    {"an unknown glyph location format", [](TestFont &f) { f.put16(f.table("head") + 50, 2); }},
    {"the line height is 0", [](TestFont &f) { f.put16(f.table("hhea") + 4, -200); }},
    {"no horizontal metrics", [](TestFont &f) { f.put16(f.table("hhea") + 34, 0); }},
    {"the metrics table is shorter than the glyphs", [](TestFont &f) { f.put32(Entry(f, "hmtx") + 12, 8); }},
    {"the space's advance is negative", [](TestFont &f) { f.put16(f.table("hmtx") + 4, -250); }},
    {"glyph locations are fewer than the glyphs", [](TestFont &f) { f.put32(Entry(f, "loca") + 12, 6); }},
    {"a glyph location goes backwards", [](TestFont &f) { f.put16(f.table("loca") + 6, 0); }},
    {"the last glyph ends past glyf", [](TestFont &f) { f.put16(f.table("loca") + 14, 0xffff); }},
    {"a glyph index beyond the glyphs is left out", [](TestFont &f) { f.put16(Cmap4(f) + 54, 3000 - 0x41); }, true},
    {"the same index, with maxp counting more glyphs than there are locations",
     [](TestFont &f) {
         // Format 4 adds a segment's delta to the character code, so 'A' becomes 0x41 + 3000 -
         // 0x41 = 3000. With nine segments the deltas start at 14 + 18 + 2 + 18 = 52, and 54 is
         // the second one.
         f.put16(Cmap4(f) + 54, 3000 - 0x41);
         // With the count raised to 4000, index 3000 no longer falls outside the glyphs and has to
         // be looked up among locations the font does not have. In the row before, the original
         // count left it out.
         f.put16(f.table("maxp") + 4, 4000);
     }},
    {"a glyph claims 32767 contours", [](TestFont &f) { f.put16(f.glyphs[2], 0x7fff); }},
    {"contour ends that do not rise", [](TestFont &f) { f.put16(f.glyphs[3] + 12, 3); }},
    {"instructions longer than the glyph", [](TestFont &f) { f.put16(f.glyphs[2] + 12, 0xffff); }},
    {"more points than the glyph holds", [](TestFont &f) { f.put16(f.glyphs[2] + 10, 200); }},
    {"a glyph box with its right before its left", [](TestFont &f) { f.put16(f.glyphs[2] + 6, -100); }},
    {"a glyph box of the whole coordinate range, at 512 px",
     [](TestFont &f) {
         for (int at : {2, 4}) f.put16(f.glyphs[2] + at, -32768);
         for (int at : {6, 8}) f.put16(f.glyphs[2] + at, 32767);
     },
     false, 512},
    {"the same box at 8 px: taller than the atlas, whose copy of it would read past the atlas",
     [](TestFont &f) {
         for (int at : {2, 4}) f.put16(f.glyphs[2] + at, -32768);
         for (int at : {6, 8}) f.put16(f.glyphs[2] + at, 32767);
     },
     false, 8},
    {"a composite made of itself", [](TestFont &f) { f.put16(f.glyphs[5] + 12, 5); }, false, 16, {0xC1}},
    {"two composites made of each other", [](TestFont &f) { f.put16(f.glyphs[5] + 12, 6); }, false, 16, {0x44}},
    {"a composite placed by matching points", [](TestFont &f) { f.put16(f.glyphs[5] + 10, 1 | 0x20); }, false, 16,
     {0xC1}},
    {"a composite part beyond the glyph count is left out", [](TestFont &f) { f.put16(f.glyphs[5] + 12, 900); },
     true, 16, {0xC1, 0xE9, 0x44}},
    {"a single glyph taller than the size: the atlas is a row short", [](TestFont &) {}, false, 16, {0xC1}},
    {"a composite whose parts run past the glyph",
     [](TestFont &f) { f.put16(f.glyphs[5] + 18, 1 | 2 | 0x20); }, false, 16, {0xC1}},
    {"the character map's subtable lies past it", [](TestFont &f) { f.put32(f.table("cmap") + 8, 0x10000); }},
    {"a character map of format 2", [](TestFont &f) { f.put16(Cmap4(f), 2); }},
    {"an unknown character map format", [](TestFont &f) { f.put16(Cmap4(f), 99); }},
    {"a format 4 search of 65535 steps", [](TestFont &f) { f.put16(Cmap4(f) + 10, 0xffff); }},
    {"format 4 segments beyond the table", [](TestFont &f) { f.put16(Cmap4(f) + 6, 0xfffe); }},
    {"a format 4 range offset past the table", [](TestFont &f) {
         // 14 header bytes, three arrays of 2 * 9 bytes and a 2-byte pad put the range offsets 70
         // bytes into the subtable.
         const std::size_t segs = 9, rangeOffsets = Cmap4(f) + 14 + 2 * segs * 3 + 2;
         // A range offset counts bytes from its own position, so 0x7ff0 makes the lookup of 'A'
         // read 32752 bytes further on, past the table's end.
         f.put16(rangeOffsets + 2, 0x7ff0);  // the segment of 'A'
     }},
};

}  // namespace

TEST(FontCheck, DamagedFontsAreRefusedAndSoundOnesAccepted)
{
    for (const Damage &d : kDamages) {
        TestFont font = MakeTestFont();
        d.apply(font);
        EXPECT_EQ(d.safe, Safe(font, d.size, d.codepoints)) << d.what;
    }
}

TEST(FontCheck, EveryTruncationOfTheFontIsRefused)
{
    const TestFont font = MakeTestFont();
    // Without this check, a font refused for some other reason would make the loop below pass for
    // nothing.
    ASSERT_TRUE(Safe(font));
    for (std::size_t length = 0; length < font.dataEnd(); length++) {
        const std::vector<unsigned char> cut(font.bytes.begin(), font.bytes.begin() + static_cast<long>(length));
        EXPECT_FALSE(Safe(cut)) << "cut after " << length << " of " << font.bytes.size() << " bytes";
    }
}

// A font the system carries (Debian's fonts-dejavu-core), whole and cut.
TEST(FontCheck, RealFontWholeAndCut)
{
    const fs::path path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::ifstream in(path, std::ios::binary);
    if (!in) GTEST_SKIP() << path << " is not installed";
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    for (int size : {1, 10, 32, 100, kMaxFontSize}) EXPECT_TRUE(Safe(bytes, size)) << size;
    const std::vector<int> latin = {0xC0, 0xC1, 0xE9, 0x20AC, 0x2026, 0x3000, 0x41};
    EXPECT_TRUE(GuiFontFileIsSafe(bytes, 48, latin));
    for (std::size_t length : {0u, 12u, 100u, 262u, 300u, 4096u, 65536u, 300000u}) {
        const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        EXPECT_FALSE(Safe(cut)) << "cut after " << length;
    }
}

// ------------------------------------------------------------------ font lines

namespace {

// The directory lives as long as the object, and a failed assertion still removes it because
// leaving the test runs the destructor.
struct Folder {
    fs::path path = FreshTempPath("dravel-font-line");
    Folder() { fs::create_directory(path); }
    ~Folder() { fs::remove_all(path); }
    std::string write(const std::string &name, const std::string &content) const
    {
        const std::string file = path.string() + "/" + name;
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the path is returned. Binary mode and the string's own length keep the font's
        // zero bytes.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
};

}  // namespace

// The loader is reached for a sound font at a size it can make an atlas of;
// any other size leaves the line unused (the font and text size stay), and a
// damaged font is refused as a missing one is (the default font returns). A
// line naming no font installs the default font whatever its size.
TEST(FontLine, SizesAndDamagedFonts)
{
    struct Case {
        const char *line;
        bool loads;
        unsigned int font;  // the GUI font's texture after the line
    };
    // Differs from 100, the texture of a font just loaded, and from kFontTexture, so the id alone
    // tells whether a line was ignored, loaded a font or fell back to the default.
    const unsigned int kPrevious = 55;
    const Case cases[] = {
        {"f 16 good.ttf 0", true, 100},
        {"f 1 good.ttf 0", true, 100},
        {"f 512 good.ttf 0", true, 100},
        {"f 513 good.ttf 0", false, kPrevious},
        {"f 65535 good.ttf 0", false, kPrevious},
        {"f 2147483647 good.ttf 0", false, kPrevious},
        {"f 0 good.ttf 0", false, kPrevious},
        {"f -16 good.ttf 0", false, kPrevious},
        {"f 16 cut.ttf 0", false, kFontTexture},
        {"f 16 CUT.TTF 0", false, kFontTexture},
        {"f 16 gone.ttf 0", false, kFontTexture},
        {"f 16 glyphs.txt good.ttf", true, 100},
        {"f 65535", false, kFontTexture},  // no font named: the default font, as ever
    };
    const Folder dir;
    const TestFont font = MakeTestFont();
    dir.write("good.ttf", font.str());
    dir.write("cut.ttf", font.str().substr(0, 262));
    dir.write("CUT.TTF", font.str().substr(0, 262));
    // The last two bytes are UTF-8 for U+00C1. Alone at 16 px that glyph is refused in the table
    // above; beside A and B the font loads.
    dir.write("glyphs.txt", "AB\xC3\x81");
    for (const Case &c : cases) {
        ResetGui();
        GuiSetFont(MakeFont(kPrevious));
        GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 20);
        // The row with a glyph file names it before the font, the reverse of the other rows, and
        // goes without the version line that they get.
        const std::string version = std::string(c.line).find("glyphs") == std::string::npos ? "v 600\n" : "";
        GuiLoadStyle(dir.write("s.style", "#\n" + version + c.line + "\n").c_str());
        EXPECT_EQ(c.loads ? 1u : 0u, log().calls("LoadFontEx").size()) << c.line;
        EXPECT_EQ(c.font, gui.font.texture.id) << c.line;
        // Loading a font leaves the text size at 20, even for "f 512"; only the default font
        // brings it back to 10.
        EXPECT_EQ(c.font == kFontTexture ? 10 : 20, GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE)) << c.line;
    }
}
