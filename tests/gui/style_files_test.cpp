// Style files: the DEFLATE expander, binary style images built here (property
// entries, font blocks of every version, plain and compressed atlases and
// glyph tables, damaged and short data), and text style files on disk.
#include "harness.h"
#include "pages.h"
#include "test_font.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Selects what HeapInUse asks further down: with this defined the sanitizer's allocator is
// included and queried, otherwise a Linux build uses glibc's.
#define UNDER_ASAN 1
#endif
#endif
#if defined(UNDER_ASAN)
#include <sanitizer/allocator_interface.h>
#elif defined(__linux__)
#include <malloc.h>
#endif

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

// ------------------------------------------------------------------ building images

// Little-endian fields, appended in order.
struct Writer {
    Bytes bytes;
    // Keeps the low 16 bits, low byte first: 400 is 0x190 and becomes 90 01, and -1 becomes ff ff.
    // Higher bits are dropped without a check.
    Writer &i16(int v) { return raw(Bytes{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)}); }
    // Goes through an unsigned value so that the shifts are plain bit moves for negative numbers
    // too: -7 becomes f9 ff ff ff.
    Writer &i32(int v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        return raw(Bytes{static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                         static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)});
    }
    // Stores the float's bit pattern, not its rounded value: 1.0f is 0x3f800000 and becomes 00 00
    // 80 3f.
    Writer &f32(float v) { return i32(std::bit_cast<std::int32_t>(v)); }
    // Each field ends up here. Returning the writer lets a whole record be chained in the order it
    // has in the file.
    Writer &raw(const Bytes &b)
    {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
};

// Bits of a DEFLATE stream: fields least significant bit first, prefix codes
// most significant bit first.
struct BitWriter {
    Bytes bytes;
    // Bits written so far over all calls; used % 8 is the next free bit of the last byte, so
    // fields may straddle bytes.
    int used = 0;
    // Example: bits(1, 1).bits(1, 2) sets bit 0, then bit 1, and leaves bit 2 clear, giving the
    // byte 0x03. That is the header of a final block with fixed codes.
    BitWriter &bits(unsigned value, int count)
    {
        for (int i = 0; i < count; i++, used++) {
            // A new byte starts as zero, so one bits are ORed in and zero bits need only the count
            // to advance.
            if (used % 8 == 0) bytes.push_back(0);
            if ((value >> i) & 1u) bytes.back() |= static_cast<unsigned char>(1u << (used % 8));
        }
        return *this;
    }
    // Sends the top bit first, one bit at a time, because bits() alone would reverse the code:
    // code(1, 7) writes six zeros and then a one.
    BitWriter &code(unsigned value, int length)
    {
        for (int i = length - 1; i >= 0; i--) bits((value >> i) & 1u, 1);
        return *this;
    }
};

// The graphics library's own compressor.
Bytes Compress(const Bytes &plain)
{
    int size = 0;
    unsigned char *packed = CompressData(plain.data(), static_cast<int>(plain.size()), &size);
    Bytes out(packed, packed + size);
    // The packed block belongs to the graphics library's allocator, so it is copied into a vector
    // and given back with the library's own MemFree.
    MemFree(packed);
    return out;
}

// The four numbers a glyph has in the file, in file order, 16 bytes in all. Glyph images are not
// part of a style image.
struct Glyph { int value, offsetX, offsetY, advanceX; };

// A font block and how to store it; the optional fields replace what the
// writer would put there, to build damaged images.
struct FontBlock {
    int baseSize = 12;
    std::vector<Rectangle> recs{{0, 0, 4, 8}, {4, 0, 4, 8}, {8, 0, 5, 8}};
    std::vector<Glyph> glyphs{{'A', 0, 1, 5}, {'B', 1, 0, 6}, {'C', 0, 0, 7}};
    Rectangle white{1, 2, 3, 4};
    // These three fix how many pixel bytes the image needs: 16 x 8 at one byte per grayscale pixel
    // is 128, the size of the default atlas below. A test that changes one side alone creates a
    // mismatch.
    int width = 16, height = 8, format = PIXELFORMAT_UNCOMPRESSED_GRAYSCALE;
    Bytes atlas = Pattern(16 * 8);
    bool compressAtlas = false;
    bool compressTables = false;  // version 400 and later only
    // These replace the number written in the header and leave the data as it is, so a count or
    // size can disagree with what follows it.
    std::optional<int> glyphCount, atlasSizeField;
    // The atlas block leaves the announced expanded size at that of `atlas`, so a stream of
    // another length contradicts its header. The two table blocks have an effect from version 400
    // on, where tables have a size field.
    std::optional<Bytes> atlasBlock, recsBlock, glyphsBlock;  // stored as given, compressed size = its size

    // Runs of three equal bytes, stepping by 37 modulo 251: 0 0 0 37 37 37 74 and so on. The
    // sequence repeats after 753 bytes, so longer patterns give a compressor something to refer
    // back to, while neighbouring runs differ and a shifted copy shows.
    static Bytes Pattern(size_t n)
    {
        Bytes b(n);
        for (size_t i = 0; i < n; i++) b[i] = static_cast<unsigned char>((i / 3) * 37 % 251);
        return b;
    }
};

// Four floats, 16 bytes, for each rectangle: the three default ones make a 48-byte table. The
// short-data tests cut at offsets in this layout.
Bytes RecBytes(const FontBlock &f)
{
    Writer w;
    for (const Rectangle &r : f.recs) w.f32(r.x).f32(r.y).f32(r.width).f32(r.height);
    return w.bytes;
}

// Four 32-bit integers, 16 bytes, for each glyph, so the default table is 48 bytes as well.
Bytes GlyphBytes(const FontBlock &f)
{
    Writer w;
    for (const Glyph &g : f.glyphs) w.i32(g.value).i32(g.offsetX).i32(g.offsetY).i32(g.advanceX);
    return w.bytes;
}

// A glyph table: plain without a size field before version 400; with one
// from 400 on, compressed when asked.
void WriteTable(Writer &w, int version, const Bytes &plain, bool compress, const std::optional<Bytes> &block)
{
    // Version comes first: below 400 there is no place for a size, so both the compress flag and a
    // replacement block are ignored.
    if (version < 400) {
        w.raw(plain);
    } else if (block) {
        w.i32(static_cast<int>(block->size())).raw(*block);
    } else if (compress) {
        const Bytes packed = Compress(plain);
        w.i32(static_cast<int>(packed.size())).raw(packed);
    } else {
        // A size of 0 marks the table as plain; a reader must then work out its length from the
        // glyph count.
        w.i32(0).raw(plain);
    }
}

// Takes 8 bytes in the image: control and property as 16 bits each, then the value as 32.
struct Entry { int control, property, value; };

// Lays out a 12-byte header (signature, version, a zero, entry count), 8 bytes an entry, and a
// 4-byte font marker. One entry without a font therefore makes 12 + 8 + 4 = 24 bytes. With a font,
// its header, atlas, rectangles and glyphs follow in that order.
Bytes StyleImage(int version, const std::vector<Entry> &entries, const FontBlock *font = nullptr)
{
    Writer w;
    w.raw(Bytes{'r', 'G', 'S', ' '}).i16(version).i16(0).i32(static_cast<int>(entries.size()));
    for (const Entry &e : entries) w.i16(e.control).i16(e.property).i32(e.value);
    w.i32(font ? 1 : 0);
    if (!font) return w.bytes;

    const FontBlock &f = *font;
    // From version 600 on, 32 more bytes stand before the font's numbers. A reader that did not
    // step over them would take four of these letters for the base size.
    if (version >= 600) w.raw(Bytes(32, 'n'));
    w.i32(f.baseSize).i32(f.glyphCount.value_or(static_cast<int>(f.glyphs.size()))).i32(0);
    w.f32(f.white.x).f32(f.white.y).f32(f.white.width).f32(f.white.height);
    // The announced size is that of the expanded atlas, even when the stored bytes are compressed
    // or replaced.
    const int atlasSize = f.atlasSizeField.value_or(static_cast<int>(f.atlas.size()));
    // A replacement block wins over compression, and compression over the plain atlas.
    Bytes stored = f.atlasBlock ? *f.atlasBlock : f.compressAtlas ? Compress(f.atlas) : f.atlas;
    const bool packed = f.atlasBlock || f.compressAtlas;
    // The second number is the compressed size, and 0 there says the atlas is stored plain. A
    // replacement block always carries its own size, so a loader treats it as a stream.
    w.i32(atlasSize).i32(packed ? static_cast<int>(stored.size()) : 0).i32(f.width).i32(f.height).i32(f.format);
    w.raw(stored);
    WriteTable(w, version, RecBytes(f), f.compressTables, f.recsBlock);
    WriteTable(w, version, GlyphBytes(f), f.compressTables, f.glyphsBlock);
    return w.bytes;
}

// Loads an image from a buffer of exactly its size, capturing what is printed.
std::string Load(const Bytes &image)
{
    const Bytes exact(image);  // a heap block that ends where the image ends
    // GoogleTest holds one capture of standard output at a time, so Load must not be called while
    // another capture is open.
    testing::internal::CaptureStdout();
    GuiLoadStyleFromMemory(exact.data(), static_cast<int>(exact.size()));
    return testing::internal::GetCapturedStdout();
}

// Nothing at all changed since the program started.
bool Untouched()
{
    // Depends on the default style writing values other than zero: one nonzero entry means that
    // some style was installed.
    for (int v : gui.style)
        if (v != 0) return false;
    // Looking at the log as well catches an atlas that was uploaded and then dropped, which would
    // leave no trace in the font.
    return !gui.styleLoaded && gui.font.texture.id == 0 && log().calls("LoadTextureFromImage").empty();
}

// A property as the table holds it, read without installing the default style.
int Stored(int control, int property) { return gui.style[control * kStyleProps + property]; }

// ------------------------------------------------------------------ files

// A fresh folder under the system's temporary folder, removed at the end.
struct TempDir {
    fs::path path;
    TempDir() : path(FreshTempPath("dravel-style")) { fs::create_directory(path); }
    // Removes recursively, since tests make subfolders such as fonts and sub.
    ~TempDir() { fs::remove_all(path); }
    // The file's path, with '/' between the folder and `name` on every system.
    std::string write(const std::string &name, const std::string &content) const
    {
        // Joined by hand instead of with fs::path, whose separator differs on Windows: tests
        // compare the names the loader builds with folder + "/" + name.
        const std::string file = path.string() + "/" + name;
        // A name may hold folders of its own, as fonts/s.style does; those already there are left
        // alone.
        fs::create_directories(fs::path(file).parent_path());
        // Binary mode keeps CR LF and image bytes as given. The unnamed stream closes at the end
        // of this statement, so the content is on disk before the path is returned. Writing a name
        // again replaces its content.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    std::string write(const std::string &name, const Bytes &content) const
    {
        // Built from a range and not from a C string, so zero bytes inside an image are kept.
        return write(name, std::string(content.begin(), content.end()));
    }
};

std::vector<Draw> FontLoads() { return log().calls("LoadFontEx"); }

}  // namespace

// ------------------------------------------------------------------ expander

TEST(Inflate, ExpandsWhatTheGraphicsLibraryCompresses)
{
    Bytes random(100000);
    unsigned int seed = 12345;
    // A fixed seed gives the same bytes on each run, and unsigned arithmetic wraps by rule. The
    // top byte is used because the low bits of such a generator repeat after short periods.
    for (auto &b : random) b = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 24);
    const std::string text = "the quick brown fox jumps over the lazy dog; the quick brown fox again";
    // A single byte, text with a repeated phrase, a long run, a short pattern and noise. The run
    // and the noise are both longer than DEFLATE's 32 KiB window and the 65535 bytes one stored
    // block can hold.
    const Bytes cases[] = {Bytes{'x'}, Bytes(text.begin(), text.end()), Bytes(70000, 0), FontBlock::Pattern(5000), random};
    for (const Bytes &plain : cases) {
        const Bytes packed = Compress(plain);
        // The limit is one byte more than expected, so a stream that expands too far makes the
        // result differ instead of being clipped to the right length.
        EXPECT_EQ(plain, InflateRaw(packed, plain.size() + 1)) << plain.size() << " bytes";
    }
}

// In the stored block, 0x01 is the final bit with type 0, and the rest of that byte is padding.
// The length 3 is 03 00, and its check is the complement, fc ff.
TEST(Inflate, StoredAndFixedBlocksWrittenByHand)
{
    // Stored: final, type 0, then LEN 3, NLEN, the bytes.
    EXPECT_EQ((Bytes{'a', 'b', 'c'}), InflateRaw(Bytes{0x01, 0x03, 0x00, 0xfc, 0xff, 'a', 'b', 'c'}, 100));
    // Fixed: 'a', then a copy of length 3 from distance 1 (overlapping itself), end of block.
    const Bytes fixed = BitWriter().bits(1, 1).bits(1, 2).code(0x30 + 'a', 8).code(1, 7).code(0, 5).code(0, 7).bytes;
    // In the fixed code a literal below 144 is 0x30 plus its value in 8 bits, so 'a' is 0x91. Code
    // 1 in 7 bits is length 3, distance code 0 is distance 1, and seven zeros end the block. One
    // literal and three copied bytes make four.
    EXPECT_EQ((Bytes{'a', 'a', 'a', 'a'}), InflateRaw(fixed, 100));
    // The limit falls inside the copy: after the literal there is room for one of its three bytes.
    EXPECT_EQ((Bytes{'a', 'a'}), InflateRaw(fixed, 2));
}

TEST(Inflate, StopsAtTheLimitAndAtTheEndOfAShortStream)
{
    const Bytes plain = FontBlock::Pattern(3000);
    const Bytes packed = Compress(plain);
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 100), InflateRaw(packed, 100));
    // Starts with an empty stream and stops one byte short of the whole. A cut may still give all
    // the data if just the end of the block is lost, so the length is checked as at most the
    // original's.
    for (size_t n = 0; n < packed.size(); n++) {
        const Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(n));
        const Bytes out = InflateRaw(cut, plain.size() + 1);
        // Must come before the comparison, which reads as many bytes of `plain` as came out.
        ASSERT_LE(out.size(), plain.size()) << n;
        ASSERT_TRUE(std::equal(out.begin(), out.end(), plain.begin())) << "a prefix of the data, cut at " << n;
    }
}

TEST(Inflate, TakesMemoryForWhatTheStreamHoldsNotForTheLimit)
{
    // A loader passes the size a file announces; room for it is not taken up front.
    const Bytes plain = FontBlock::Pattern(3000);
    // With a limit of SIZE_MAX, room taken for the limit up front could not be allocated, so
    // passing shows that the output grows with the data.
    EXPECT_EQ(plain, InflateRaw(Compress(plain), SIZE_MAX));
}

TEST(Inflate, DamagedStreamsEndEarlyWithoutLeavingTheirBuffers)
{
    // A dynamic block whose code-length code repeats zeros past the 318
    // lengths it announced (the graphics library's own expander writes
    // beyond its table on this one).
    BitWriter overrun;
    // A final block of type 2. The counts are stored less their minimum: 29 + 257 literal codes
    // and 31 + 32 - 31 - 31 + 31 is not needed here, as 31 + 1 distance codes bring the total to
    // 318. 15 + 4 gives all 19 code-length codes.
    overrun.bits(1, 1).bits(2, 2).bits(29, 5).bits(31, 5).bits(15, 4);
    // Code lengths are sent in the order 16, 17, 18, 0 and so on, so positions 2 and 3 are symbols
    // 18 and 0.
    for (int i = 0; i < 19; i++) overrun.bits(i == 2 || i == 3 ? 1 : 0, 3);  // symbols 18 and 0: one bit each
    // With one bit each, the lower symbol 0 gets code 0 and symbol 18 gets code 1. Symbol 18
    // repeats zero 11 + 127 = 138 times: two repeats reach 276, and the third would reach 414,
    // past 318.
    for (int i = 0; i < 10; i++) overrun.code(1, 1).bits(127, 7);            // 138 zeros, ten times
    // Sixty-four more bits, so that the stream has not simply run out when the overrun is met.
    overrun.bits(0, 32).bits(0, 32);
    EXPECT_TRUE(InflateRaw(overrun.bytes, 1 << 20).empty());

    // A back reference before the first byte; a reserved block type; a stored
    // block whose length check fails.
    EXPECT_TRUE(InflateRaw(BitWriter().bits(1, 1).bits(1, 2).code(1, 7).code(0, 5).bytes, 100).empty());
    // 0x07 has the final bit set and both type bits set; type 3 is reserved.
    EXPECT_TRUE(InflateRaw(Bytes{0x07, 0x00}, 100).empty());
    // The check bytes are fc fe where the complement of 3 is fc ff, so none of the three bytes
    // that follow may come out.
    EXPECT_TRUE(InflateRaw(Bytes{0x01, 0x03, 0x00, 0xfc, 0xfe, 'a', 'b', 'c'}, 100).empty());

    // Every single-byte change of a valid stream: whatever comes out fits the limit.
    const Bytes plain = FontBlock::Pattern(2000);
    const Bytes packed = Compress(plain);
    for (size_t i = 0; i < packed.size(); i++) {
        for (unsigned char flip : {0x01, 0x10, 0x80, 0xff}) {
            Bytes damaged = packed;
            damaged[i] ^= flip;
            // A changed stream may well expand to more than the original, so neither its content
            // nor the original size is a yardstick here; the limit passed in is.
            ASSERT_LE(InflateRaw(damaged, plain.size() + 1).size(), plain.size() + 1) << i;
        }
    }
}

// ------------------------------------------------------------------ binary images: entries

TEST(BinaryStyle, EntryForSlotZeroBasePropertyReachesEverySlot)
{
    EXPECT_EQ("", Load(StyleImage(400, {{0, GUI_PROP_BORDER_WIDTH, 3}})));
    // The one entry names slot 0, yet each slot's own copy of the property has to change.
    for (int slot = 0; slot < kStyleSlots; slot++) EXPECT_EQ(3, Stored(slot, GUI_PROP_BORDER_WIDTH)) << slot;
    EXPECT_TRUE(log().calls("LoadTextureFromImage").empty()) << "marker 0: no font";
    EXPECT_EQ(kFontTexture, gui.font.texture.id) << "the default style came first";
}

TEST(BinaryStyle, EntriesApplyInOrderAndIdsOutsideTheTableAreIgnored)
{
    // The order carries the test: the button's value comes before slot 0's and is overwritten, the
    // label's comes after and stays. The next three entries have a control or property outside the
    // table, and a valid one after them shows that reading goes on.
    Load(StyleImage(300, {{GUI_CTRL_BUTTON, 0, 0x11223344},
                          {0, 0, static_cast<int>(0xaabbccddu)},
                          {GUI_CTRL_LABEL, 0, 0x55667788},
                          {16, 0, 9},
                          {0, 24, 9},
                          {-1, 3, 9},
                          {GUI_CTRL_COLORPICKER, GUI_PROP_HUEBAR_WIDTH, 40}}));
    EXPECT_EQ(static_cast<int>(0xaabbccddu), Stored(GUI_CTRL_BUTTON, 0));
    EXPECT_EQ(0x55667788, Stored(GUI_CTRL_LABEL, 0));
    EXPECT_EQ(static_cast<int>(0xaabbccddu), Stored(GUI_CTRL_STATUSBAR, 0));
    EXPECT_EQ(40, Stored(GUI_CTRL_COLORPICKER, GUI_PROP_HUEBAR_WIDTH));
    // No valid entry sets this property, so it must still hold what the default style gave it.
    EXPECT_EQ(static_cast<int>(0x5bb2d9ff), Stored(0, 3));
}

TEST(BinaryStyle, WrongSignatureOrNoDataChangesNothing)
{
    const Bytes good = StyleImage(400, {{0, GUI_PROP_BORDER_WIDTH, 3}});
    for (size_t i = 0; i < 4; i++) {
        ResetGui();
        Bytes bad = good;
        // Changes one byte of the signature at a time; for a letter this flips its case, 'r' to
        // 'R', so the comparison has to be exact.
        bad[i] ^= 0x20;
        Load(bad);
        EXPECT_TRUE(Untouched()) << "byte " << i;
    }
    // A null pointer with a positive size, then good data with sizes of zero and below: each must
    // return before the data is read.
    GuiLoadStyleFromMemory(nullptr, 100);
    GuiLoadStyleFromMemory(good.data(), 0);
    GuiLoadStyleFromMemory(good.data(), -5);
    EXPECT_TRUE(Untouched());
}

TEST(BinaryStyle, CountsBelowOneMeanNoEntries)
{
    Writer w;
    // The marker follows the count directly, with no entries between, so a loader that took -7 for
    // anything but none would misread the rest.
    w.raw(Bytes{'r', 'G', 'S', ' '}).i16(400).i16(0).i32(-7).i32(0);
    Load(w.bytes);
    EXPECT_TRUE(gui.styleLoaded);
    // The image itself is accepted, so the default style is installed and its border width of 1
    // stays.
    EXPECT_EQ(1, Stored(0, GUI_PROP_BORDER_WIDTH));
}

TEST(BinaryStyle, CountsAndSizesReachingPastTheDataAreRefused)
{
    FontBlock negativeGlyphs;
    negativeGlyphs.glyphCount = -1;
    FontBlock hugeGlyphs;
    hugeGlyphs.glyphCount = 0x7fffffff;
    // Compressed tables state their own stored size, so the length of the data alone does not
    // contradict the glyph count. At 16 bytes a glyph, this count would also overflow a 32-bit
    // size.
    hugeGlyphs.compressTables = true;
    FontBlock negativeAtlas;
    negativeAtlas.atlasSizeField = -16;
    FontBlock longAtlas;
    longAtlas.atlasSizeField = 1 << 30;
    FontBlock longTable;
    longTable.recsBlock = Bytes(10, 0);

    Writer hugeCount;
    // One genuine entry follows the huge count. A loader that applied entries while reading would
    // set a border width before noticing the end, and Untouched would show it.
    hugeCount.raw(Bytes{'r', 'G', 'S', ' '}).i16(400).i16(0).i32(0x7fffffff).i16(0).i16(12).i32(3).i32(0);

    struct Case { const char *what; Bytes image; };
    Case cases[] = {
        {"entry count past the end", hugeCount.bytes},
        {"negative glyph count", StyleImage(400, {{0, 12, 3}}, &negativeGlyphs)},
        {"glyph count beyond all codepoints", StyleImage(400, {{0, 12, 3}}, &hugeGlyphs)},
        {"negative atlas size", StyleImage(400, {{0, 12, 3}}, &negativeAtlas)},
        {"atlas size past the end", StyleImage(400, {{0, 12, 3}}, &longAtlas)},
        {"compressed table past the end", [&] {
             Bytes b = StyleImage(400, {{0, 12, 3}}, &longTable);
             // The image ends with the 10-byte block, the glyph table's 4-byte size and its 48
             // bytes. Taking off 48 + 4 + 6 leaves 4 of the 10 bytes the rectangle table
             // announces.
             b.resize(b.size() - GlyphBytes(longTable).size() - 4 - 6);
             return b;
         }()},
    };
    for (const Case &c : cases) {
        ResetGui();
        EXPECT_EQ("", Load(c.image)) << c.what;
        // Refusing means before any effect: not even the default style may have been installed,
        // although each image holds a valid entry.
        EXPECT_TRUE(Untouched()) << c.what;
    }
}

TEST(BinaryStyle, DataCutAtAnyOffsetChangesNothing)
{
    FontBlock packed;
    packed.compressAtlas = packed.compressTables = true;
    const FontBlock plain;
    // Between them these cover tables without size fields, compressed blocks with them, and the
    // longer font header of version 600.
    const Bytes images[] = {StyleImage(300, {{0, 12, 3}, {2, 16, 4}}, &plain),
                            StyleImage(400, {{0, 12, 3}, {2, 16, 4}}, &packed),
                            StyleImage(600, {{0, 12, 3}}, &plain)};
    for (const Bytes &image : images) {
        // Runs from one byte to one short of the whole, so cuts fall inside each field as well as
        // between fields.
        for (size_t n = 1; n < image.size(); n++) {
            ResetGui();
            const std::string printed = Load(Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n)));
            ASSERT_TRUE(Untouched()) << "cut at " << n << " of " << image.size();
            ASSERT_EQ("", printed);
        }
        ResetGui();
        // The whole image must load; otherwise the loop above would pass for a loader that refuses
        // everything.
        Load(image);
        EXPECT_EQ(3, Stored(5, GUI_PROP_BORDER_WIDTH));
        EXPECT_EQ(12, gui.font.baseSize);
    }
}

TEST(BinaryStyle, DamagedBytesAreRefusedOrLoadedWithinTheirBuffers)
{
    FontBlock block;
    block.compressAtlas = block.compressTables = true;
    const Bytes image = StyleImage(400, {{0, 12, 3}}, &block);
    for (size_t i = 0; i < image.size(); i++) {
        for (unsigned char flip : {0x01, 0x80, 0xff}) {
            ResetGui();
            Bytes damaged = image;
            damaged[i] ^= flip;
            Load(damaged);
            // A refused image must leave no trace at all, so there is nothing further to check.
            if (Untouched()) continue;
            // Accepted: a font from the image has every glyph it claims (read
            // them all, so that a short array shows), and its atlas was whole.
            if (gui.font.texture.id < 100) continue;
            // Texture ids from 100 on come from uploads in these tests, so from here on the font
            // is the image's own and not the default one.
            ASSERT_GE(gui.font.glyphCount, 0) << i;
            long long sum = 0;
            for (int g = 0; g < gui.font.glyphCount; g++) sum += gui.font.glyphs[g].value + static_cast<long long>(gui.font.recs[g].x);
            (void)sum;
            const Texture2D &t = gui.font.texture;
            // The pixels handed over must be exactly what the texture's size and format need,
            // whichever header byte was changed.
            ASSERT_EQ(static_cast<size_t>(GetPixelDataSize(t.width, t.height, t.format)), lastTexturePixels().size()) << i;
            // Releases the arrays of the font just installed, which the next reset would otherwise
            // lose sight of.
            GuiLoadStyleDefault();
        }
    }
}

// ------------------------------------------------------------------ binary images: fonts

TEST(BinaryStyle, FontBlockOfEveryVersionInstallsAtlasGlyphsAndRectangles)
{
    struct Case { int version; bool compressAtlas, compressTables; };
    // Version 300 appears without packed tables because it cannot store them; its atlas can be
    // packed all the same.
    const Case cases[] = {{300, false, false}, {300, true, false}, {400, false, false},
                          {400, true, true},   {600, false, true}, {600, true, false}};
    for (const Case &c : cases) {
        ResetGui();
        FontBlock block;
        block.compressAtlas = c.compressAtlas;
        block.compressTables = c.compressTables;
        const std::string what = "version " + std::to_string(c.version) + (c.compressAtlas ? ", packed atlas" : "") +
                                 (c.compressTables ? ", packed tables" : "");
        EXPECT_EQ("", Load(StyleImage(c.version, {}, &block))) << what;

        EXPECT_EQ(12, gui.font.baseSize) << what;
        ASSERT_EQ(3, gui.font.glyphCount) << what;
        EXPECT_EQ(0, gui.font.glyphPadding) << what;
        EXPECT_EQ(100u, gui.font.texture.id) << what;
        EXPECT_EQ(16, gui.font.texture.width) << what;
        // Packed or plain, the upload must hold the same pixels, so the storage form may not show
        // in the result.
        EXPECT_EQ(block.atlas, lastTexturePixels()) << what;
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(block.recs[i], gui.font.recs[i]) << what << " glyph " << i;
            EXPECT_EQ(block.glyphs[i].value, gui.font.glyphs[i].value) << what;
            EXPECT_EQ(block.glyphs[i].offsetX, gui.font.glyphs[i].offsetX) << what;
            EXPECT_EQ(block.glyphs[i].offsetY, gui.font.glyphs[i].offsetY) << what;
            EXPECT_EQ(block.glyphs[i].advanceX, gui.font.glyphs[i].advanceX) << what;
            // The image stores no glyph pictures, so the pointer must be null and not left unset:
            // whatever releases the font looks at it.
            EXPECT_EQ(nullptr, gui.font.glyphs[i].image.data) << what;
        }
        GuiLoadStyleDefault();  // releases the installed font's arrays
    }
}

TEST(BinaryStyle, Version400NeedsTheSizeFieldsThatVersion300Lacks)
{
    const FontBlock block;
    Bytes image = StyleImage(300, {}, &block);
    // The version follows the 4-byte signature, low byte first: 400 is 0x190, so 90 01.
    image[4] = 400 & 0xff;  // the same bytes, read as version 400
    image[5] = 400 >> 8;
    // Read as 400, the first rectangle's x of 0 passes for a size field saying plain. The 48 bytes
    // after it end 4 bytes into the glyph table, the first glyph's offsetX of 0 passes for the
    // next size, and then 40 bytes remain where 48 are needed.
    Load(image);
    EXPECT_TRUE(Untouched());
}

TEST(BinaryStyle, PositiveWhiteRectangleBecomesTheShapesTexture)
{
    // The default style sets a shapes texture of its own, so it is installed first and its calls
    // are cleared from the log.
    GuiLoadStyleDefault();
    log().clear();
    FontBlock block;
    Load(StyleImage(400, {}, &block));
    auto shapes = log().calls("SetShapesTexture");
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ(100u, shapes[0].texture);
    EXPECT_EQ((Rectangle{1, 2, 3, 4}), shapes[0].rect);

    log().clear();
    // The size is positive but x and y are 0, which is enough for the rectangle not to be used.
    block.white = Rectangle{0, 0, 8, 8};
    Load(StyleImage(400, {}, &block));
    EXPECT_TRUE(log().calls("SetShapesTexture").empty());
    EXPECT_EQ(101u, gui.font.texture.id) << "installed all the same";
    const auto released = log().calls("UnloadTexture");
    ASSERT_EQ(1u, released.size()) << "the font the first image brought is released";
    EXPECT_EQ(100u, released[0].texture);
}

TEST(BinaryStyle, AtlasThatMakesNoImageFallsBackToTheDefaultFont)
{
    struct Case { const char *what; std::function<void(FontBlock &)> change; };
    const Case cases[] = {
        {"no width", [](FontBlock &f) { f.width = 0; }},
        {"negative height", [](FontBlock &f) { f.height = -8; }},
        {"unknown pixel format", [](FontBlock &f) { f.format = 999; }},
        {"fewer pixels declared than the image needs", [](FontBlock &f) { f.atlas.resize(100); }},
        {"a huge image from a small block", [](FontBlock &f) {
             // At 16 bytes a pixel this asks for 8000 x 8000 x 16 = 1,024,000,000 bytes, while the
             // stream holds 128. It must end in the default font without an upload.
             f.width = f.height = 8000;
             f.format = PIXELFORMAT_UNCOMPRESSED_R32G32B32A32;
             f.compressAtlas = true;
         }},
        {"more pixels than an int counts", [](FontBlock &f) { f.width = f.height = 40000; }},
    };
    for (const Case &c : cases) {
        ResetGui();
        GuiSetStyle(0, GUI_PROP_TEXT_SIZE, 20);
        // A font and a text size that differ from the defaults, so that replacing the one and
        // keeping the other can both be seen.
        GuiSetFont(MakeFont(55));
        FontBlock block;
        c.change(block);
        Load(StyleImage(400, {{0, 12, 3}}, &block));
        EXPECT_EQ(kFontTexture, gui.font.texture.id) << c.what;
        EXPECT_EQ(20, Stored(0, GUI_PROP_TEXT_SIZE)) << c.what << ": text size left as it is";
        // Unlike a refused image, this one counts as loaded: its entries apply and just the font
        // is replaced.
        EXPECT_EQ(3, Stored(4, 12)) << c.what;
        EXPECT_TRUE(log().calls("LoadTextureFromImage").empty()) << c.what;
        EXPECT_EQ(1u, log().calls("SetShapesTexture").size()) << c.what << ": only the default style's";
    }

    ResetGui();
    setFontAvailable(false);
    GuiSetFont(MakeFont(55));
    FontBlock block;
    block.width = 0;
    Load(StyleImage(400, {}, &block));
    EXPECT_EQ(55u, gui.font.texture.id) << "without a default font nothing is installed";
    // Font 55 is still in place and was made by this test, so the test frees its arrays.
    MemFree(gui.font.recs);
    MemFree(gui.font.glyphs);
}

// The size a compressed atlas announces may be wrong either way: the stream
// is expanded as far as the image needs all the same, the loader warns and
// the font is installed with the whole image.
TEST(BinaryStyle, CompressedAtlasAnnouncingAWrongSizeWarnsAndStillInstalls)
{
    struct Case { const char *what; int announced; };
    // The image really needs 16 x 8 = 128 bytes, so 64 and 1 are below it and 1000 is above.
    const Case cases[] = {{"announced too small", 64}, {"announced too large", 1000}, {"announced as 1 byte", 1}};
    for (const Case &c : cases) {
        ResetGui();
        FontBlock block;
        block.compressAtlas = true;
        block.atlasSizeField = c.announced;
        EXPECT_EQ("WARNING: Uncompressed font atlas image data could be corrupted",
                  Load(StyleImage(400, {{0, 12, 3}}, &block))) << c.what;
        EXPECT_EQ(100u, gui.font.texture.id) << c.what << ": installed";
        EXPECT_EQ(block.atlas, lastTexturePixels()) << c.what << ": the whole image, from the stream";
    }
}

TEST(BinaryStyle, ExpansionsOfTheWrongSizeWarnAndAreZeroFilled)
{
    const FontBlock base;
    const Bytes recs = RecBytes(base), glyphs = GlyphBytes(base);
    // Each stream is valid in itself but has the wrong length: 50 and 200 bytes for an atlas of
    // 128, 20 for 48 bytes of rectangles, and 24 for 48 bytes of glyphs.
    const Bytes shortAtlas = Compress(Bytes(base.atlas.begin(), base.atlas.begin() + 50));
    const Bytes longAtlas = Compress(FontBlock::Pattern(200));
    const Bytes shortRecs = Compress(Bytes(recs.begin(), recs.begin() + 20));
    const Bytes shortGlyphs = Compress(Bytes(glyphs.begin(), glyphs.begin() + 24));

    struct Case { const char *what; std::function<void(FontBlock &)> damage; const char *warning; };
    const Case cases[] = {
        {"atlas short", [&](FontBlock &f) { f.atlasBlock = shortAtlas; },
         "WARNING: Uncompressed font atlas image data could be corrupted"},
        {"atlas long", [&](FontBlock &f) { f.atlasBlock = longAtlas; },
         "WARNING: Uncompressed font atlas image data could be corrupted"},
        {"atlas garbage", [&](FontBlock &f) { f.atlasBlock = Bytes{0xff, 0xff, 0xff}; },
         "WARNING: Uncompressed font atlas image data could be corrupted"},
        {"recs short", [&](FontBlock &f) { f.recsBlock = shortRecs; },
         "WARNING: Uncompressed font recs data could be corrupted"},
        {"glyphs short", [&](FontBlock &f) { f.glyphsBlock = shortGlyphs; },
         "WARNING: Uncompressed font glyphs data could be corrupted"},
    };
    for (const Case &c : cases) {
        ResetGui();
        FontBlock block;
        c.damage(block);
        EXPECT_EQ(c.warning, Load(StyleImage(400, {{0, 12, 3}}, &block))) << c.what;
        ASSERT_EQ(3, gui.font.glyphCount) << c.what << ": loading goes on";
        EXPECT_EQ(3, Stored(1, 12)) << c.what;
        // The upload keeps the image's size whatever the stream gave: a short one is filled up and
        // a long one is cut.
        EXPECT_EQ(128u, lastTexturePixels().size()) << c.what;
        GuiLoadStyleDefault();
    }

    // What the short expansions did not give is zero.
    ResetGui();
    FontBlock block;
    block.atlasBlock = shortAtlas;
    block.recsBlock = shortRecs;
    block.glyphsBlock = shortGlyphs;
    // One warning for each block, in the order the blocks have in the image, and loading goes on
    // after each.
    EXPECT_EQ(std::string("WARNING: Uncompressed font atlas image data could be corrupted") +
                  "WARNING: Uncompressed font recs data could be corrupted" +
                  "WARNING: Uncompressed font glyphs data could be corrupted",
              Load(StyleImage(400, {}, &block)));
    // Byte 49 is the last one the stream gave: 49 / 3 = 16, and 16 * 37 % 251 = 90. Byte 50 would
    // also be 90 in the full pattern, so the zero expected next can only come from the filling.
    EXPECT_EQ(base.atlas[49], lastTexturePixels()[49]);
    EXPECT_EQ(0, lastTexturePixels()[50]);
    EXPECT_EQ(base.recs[0], gui.font.recs[0]);
    EXPECT_EQ(4, gui.font.recs[1].x);  // bytes 16-19 of the 20 given
    EXPECT_EQ(0, gui.font.recs[1].y);
    EXPECT_EQ((Rectangle{0, 0, 0, 0}), gui.font.recs[2]);
    EXPECT_EQ('B', gui.font.glyphs[1].value);
    EXPECT_EQ(1, gui.font.glyphs[1].offsetX);  // bytes 16-23 of the 24 given
    // The original value is 6; the field lies beyond the 24 bytes given, as does the whole third
    // glyph.
    EXPECT_EQ(0, gui.font.glyphs[1].advanceX);
    EXPECT_EQ(0, gui.font.glyphs[2].value);
    GuiLoadStyleDefault();
}

// ------------------------------------------------------------------ text files

TEST(TextStyle, LinesApplyInOrderAndSlotZeroLinesReachEverySlot)
{
    const TempDir dir;
    // The string returned by write lives until the end of the statement, so its c_str() is valid
    // during the load.
    GuiLoadStyle(dir.write("a.style", "#\np 00 00 0x112233ff\np 02 00 0x445566ff\n").c_str());
    EXPECT_EQ(0x112233ff, Stored(GUI_CTRL_LABEL, 0));
    EXPECT_EQ(0x445566ff, Stored(GUI_CTRL_BUTTON, 0));

    ResetGui();
    GuiLoadStyle(dir.write("b.style", "# other order\np 02 00 0x445566ff\np 00 00 0x112233ff\n").c_str());
    // With slot 0's line last, its value overwrites the button's too; together with the first file
    // this shows that lines apply as they are read.
    for (int slot = 0; slot < kStyleSlots; slot++) EXPECT_EQ(0x112233ff, Stored(slot, 0)) << slot;
}

TEST(TextStyle, LastLineWithoutLineBreakAndCrLfLinesCount)
{
    const TempDir dir;
    // Control and property are decimal and the value is hexadecimal, so 0x14 is a text size of 20.
    // The last line has no line break, and the name and CR after a value are ignored.
    GuiLoadStyle(dir.write("a.style", "# style\r\np 04 17 0x00000005   SLIDER_PADDING\r\np 00 16 0x00000014").c_str());
    EXPECT_EQ(20, Stored(0, GUI_PROP_TEXT_SIZE));
    EXPECT_EQ(5, Stored(GUI_CTRL_SLIDER, GUI_PROP_SLIDER_PADDING));
    GuiLoadStyle(dir.write("b.style", "#\np 0 18 0xffffffff").c_str());
    // All 32 bits are kept: 0xffffffff does not fit a positive int and reads back as -1.
    EXPECT_EQ(-1, Stored(0, GUI_PROP_LINE_COLOR));
}

TEST(TextStyle, LinesOfAnyLengthAreWholeLines)
{
    const TempDir dir;
    // A comment long enough that a 255-byte reader would take its tail for a property line.
    const std::string comment = "#" + std::string(254, '-') + "p 00 16 0x00000063";
    const std::string named = "p 00 17 0x00000007 " + std::string(5000, 'N');
    GuiLoadStyle(dir.write("a.style", "#\n" + comment + "\n" + named + "\n").c_str());
    EXPECT_EQ(10, Stored(0, GUI_PROP_TEXT_SIZE));
    EXPECT_EQ(7, Stored(0, GUI_PROP_TEXT_SPACING));
}

TEST(TextStyle, PropertyLinesMissingANumberAreSkipped)
{
    const TempDir dir;
    // Of these lines just the first is complete. The 12 without 0x counts as missing too: the
    // value expected is 2, neither 12 nor 0x12, which is 18.
    GuiLoadStyle(dir.write("a.style", "#\np 03 16 0x00000009\np 05 16\np 6\np 07 17 12\np 08 16 0xZZ\n").c_str());
    EXPECT_EQ(9, Stored(GUI_CTRL_TOGGLE, 16));
    EXPECT_EQ(1, Stored(GUI_CTRL_PROGRESSBAR, 16));
    EXPECT_EQ(2, Stored(GUI_CTRL_COMBOBOX, 17));
    EXPECT_EQ(16, Stored(GUI_CTRL_DROPDOWNBOX, 16));
}

TEST(TextStyle, FontLineOrderDependsOnTheVersion)
{
    const TempDir dir;
    dir.write("font.ttf", MakeTestFont().str());
    const std::string folder = dir.path.string();

    // From version 600 on the font's name comes before the codepoint file's, and 0 in the second
    // place means no such file.
    GuiLoadStyle(dir.write("new.style", "#\nv 600\nf 16 font.ttf 0\n").c_str());
    auto loads = FontLoads();
    ASSERT_EQ(1u, loads.size());
    EXPECT_EQ(folder + "/font.ttf", loads[0].text);
    EXPECT_EQ(16, loads[0].size);
    EXPECT_EQ(0, loads[0].codepoint) << "the default glyph set";
    EXPECT_EQ(100u, gui.font.texture.id);
    EXPECT_EQ(16, gui.font.baseSize);

    // In the older order font.ttf is the codepoint file.
    dir.write("font.ttf", "not really a font");
    // Without a version line the older order holds, as it does for 599, the last version before
    // the change.
    for (const char *style : {"#\nf 16 font.ttf 0\n", "#\nv 599\nf 16 font.ttf 0\n"}) {
        ResetGui();
        GuiLoadStyle(dir.write("old.style", style).c_str());
        loads = FontLoads();
        ASSERT_EQ(1u, loads.size()) << style;
        EXPECT_EQ(folder + "/0", loads[0].text) << "font.ttf names the codepoints: " << style;
        EXPECT_EQ(17, loads[0].codepoint) << "one per character of font.ttf";
    }
}

TEST(TextStyle, CodepointFileAndFontNameWithSpaces)
{
    const TempDir dir;
    dir.write("fonts/my font.ttf", MakeTestFont().str());
    // The last two bytes are one character in UTF-8, so five bytes make the four codepoints
    // expected below.
    dir.write("fonts/glyphs.txt", "abc\xc3\xa9");
    // In the older order the font's name is last and runs to the end of the line, which is how it
    // can hold a space. Both names are looked up in the style's own folder.
    GuiLoadStyle(dir.write("fonts/s.style", "#\nf 20 glyphs.txt my font.ttf\n").c_str());
    const auto loads = FontLoads();
    ASSERT_EQ(1u, loads.size());
    EXPECT_EQ(dir.path.string() + "/fonts/my font.ttf", loads[0].text);
    EXPECT_EQ(4, loads[0].codepoint);
    EXPECT_EQ(20, gui.font.baseSize);
}

TEST(TextStyle, MissingFontInstallsTheDefaultFontAndItsTextSize)
{
    const TempDir dir;
    GuiSetFont(MakeFont(55));
    // The property lines set a text size of 32 and a spacing of 4 before the font line fails; the
    // default font then brings back its own 10 and 1.
    GuiLoadStyle(dir.write("a.style", "#\np 00 16 0x00000020\np 00 17 0x00000004\nv 600\nf 32 gone.ttf 0\n").c_str());
    EXPECT_EQ(kFontTexture, gui.font.texture.id);
    EXPECT_EQ(10, Stored(0, GUI_PROP_TEXT_SIZE));
    EXPECT_EQ(1, Stored(0, GUI_PROP_TEXT_SPACING));
}

TEST(TextStyle, FolderOfARelativeStylePathPrefixesTheFontName)
{
    const TempDir dir;
    dir.write("sub/f.ttf", MakeTestFont().str());
    dir.write("sub/s.style", "#\nv 600\nf 10 f.ttf 0\n");
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path);
    GuiLoadStyle("sub/s.style");
    // The working folder belongs to the whole process, so it is put back before any check can
    // leave the test and before the temporary folder is removed.
    fs::current_path(previous);
    const auto loads = FontLoads();
    ASSERT_EQ(1u, loads.size());
    EXPECT_EQ("./sub/f.ttf", loads[0].text);
}

TEST(TextStyle, BinaryFileOnDiskLoadsLikeMemoryAndMissingFileLoadsOnlyTheDefault)
{
    const TempDir dir;
    const FontBlock block;
    GuiLoadStyle(dir.write("b.style", StyleImage(400, {{0, 12, 3}}, &block)).c_str());
    EXPECT_EQ(3, Stored(9, 12));
    EXPECT_EQ(100u, gui.font.texture.id);
    GuiLoadStyleDefault();

    ResetGui();
    // A missing file, an empty one, a folder and a null name: each must leave the default style in
    // place and load no font.
    GuiLoadStyle((dir.path / "nothing.style").string().c_str());
    GuiLoadStyle(dir.write("empty.style", "").c_str());
    GuiLoadStyle(dir.path.string().c_str());
    GuiLoadStyle(nullptr);
    EXPECT_TRUE(gui.styleLoaded);
    EXPECT_EQ(1, Stored(9, 12));
    EXPECT_TRUE(FontLoads().empty());
}

// ------------------------------------------------------------------ files that are not files

namespace {

#if !defined(_WIN32)
// Opens the FIFO's writing end once `done` has not come in time: a reader
// blocked in its open then goes on (and sees the end at once), so that a
// loader that waits on the FIFO fails the test instead of hanging it.
struct FifoWatch {
    std::string path;
    std::mutex m;
    std::condition_variable cv;
    // Both are guarded by `m`: the test sets done, and the watcher sets released.
    bool done = false, released = false;
    // Started in the constructor's body, when the members it uses exist. A thread still joinable
    // when destroyed ends the program, so finish() must be called once for each watch.
    std::thread watcher;

    explicit FifoWatch(std::string p) : path(std::move(p))
    {
        watcher = std::thread([this] {
            std::unique_lock lock(m);
            // Waking without a reason just goes round again; the loop ends when the test is done
            // or a reader was let go.
            while (!done && !released) {
                if (cv.wait_for(lock, std::chrono::seconds(10)) == std::cv_status::timeout) {
                    // Opening a FIFO for writing without blocking fails while nobody has it open
                    // for reading, so a valid descriptor proves that a loader was there. On
                    // failure the watcher waits another ten seconds.
                    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) {
                        released = true;
                        close(fd);
                    }
                }
            }
        });
    }
    // Whether a loader had to be released from the FIFO.
    bool finish()
    {
        {
            // The flag changes under the lock, so the watcher cannot miss it between its check and
            // its wait.
            const std::lock_guard lock(m);
            done = true;
        }
        cv.notify_one();
        watcher.join();
        // After the join the watcher is gone, so reading this needs no lock.
        return released;
    }
};
#endif

}  // namespace

// A name in a data file may be a FIFO (which blocks its opener until a writer
// comes), a device or a folder: every file the GUI reads is refused unless it
// is a regular file, without waiting on it. The style file itself, the
// codepoint and font files its font line names, and icon files.
TEST(FilesThatAreNotFiles, AreRefusedWithoutWaiting)
{
    const TempDir dir;
    struct Case {
        const char *what;
        std::string path;
    };
    std::vector<Case> cases;
    fs::create_directory(dir.path / "folder");
    cases.push_back({"a folder", (dir.path / "folder").string()});
#if !defined(_WIN32)
    const std::string fifo = (dir.path / "fifo").string();
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    cases.push_back({"a FIFO", fifo});
#endif
    const std::function<void(const std::string &)> loads[] = {
        [](const std::string &path) { EXPECT_FALSE(GuiReadWholeFile(path).has_value()); },
        [](const std::string &path) { GuiLoadStyle(path.c_str()); },
        [](const std::string &path) { EXPECT_EQ(nullptr, GuiLoadIcons(path.c_str(), true)); },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The bare name is enough for a font line, since the style file lies in the same folder.
        const std::string name = fs::path(c.path).filename().string();
        for (const auto &load : loads) {
#if !defined(_WIN32)
            // Each load gets a watch of its own. It watches the FIFO also when the case is a
            // folder; then no reader comes and finish() returns false at once.
            FifoWatch watch(fifo);
            load(c.path);
            EXPECT_FALSE(watch.finish()) << "the loader waited on the FIFO";
#else
            load(c.path);
#endif
        }
        // Named by a style's font line, as the codepoint file and as the font.
        for (const std::string &line : {"f 16 " + name + " font.ttf\n", "v 600\nf 16 " + name + " 0\n"}) {
            ResetGui();
            // A regular file, so that the font line that names the bad path as its codepoint file
            // still has a font to ask for, and the count passed with it can be checked.
            dir.write("font.ttf", "x");
#if !defined(_WIN32)
            FifoWatch watch(fifo);
#endif
            GuiLoadStyle(dir.write("s.style", "#\n" + line).c_str());
#if !defined(_WIN32)
            EXPECT_FALSE(watch.finish()) << "the loader waited on the FIFO: " << line;
#endif
            // There may be no font load at all; what counts is that none recorded names the bad
            // path or carries codepoints read from it.
            for (const Draw &load : FontLoads()) {
                EXPECT_NE(c.path, load.text) << line;
                EXPECT_EQ(0, load.codepoint) << "no codepoints from " << c.what;
            }
        }
    }
}

// ------------------------------------------------------------------ what the GUI frees

#if defined(__linux__)
namespace {

// Heap bytes in use now: the sanitizer's count in the sanitizer build,
// glibc's otherwise.
std::size_t HeapInUse()
{
#if defined(UNDER_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace
#endif

// A font a style file loaded is the GUI's alone: the default style or the
// next style's font releases all of it (texture, glyph table, each glyph's
// image, rectangles). Switching a thousand times each way keeps nothing; in
// the sanitizer build the leak checker looks at the end as well.
TEST(FontOwnership, SwitchingStylesAThousandTimesKeepsNoFont)
{
#if !defined(__linux__)
    GTEST_SKIP() << "the heap in use is read from glibc's allocator or the sanitizer's";
#else
    constexpr const char *kTrueType = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_EQ(0, access(kTrueType, R_OK))
        << kTrueType << " is missing (fonts-dejavu-core; scripts/bootstrap.sh installs it)";
    const TempDir dir;
    fs::copy_file(kTrueType, dir.path / "font.ttf");
    // Six different letters, hence the six glyphs expected below.
    dir.write("glyphs.txt", "dravel");
    const std::string text = dir.write("text.style", "#\nv 600\nf 16 font.ttf glyphs.txt\n");
    const FontBlock block;
    const std::string binary = dir.write("binary.style", StyleImage(400, {}, &block));
    // Has fonts really loaded, so that their glyph images and tables take heap memory that a
    // switch could keep.
    setRealFontLoading(true);
    GuiLoadStyle(text.c_str());
    ASSERT_EQ(6, GuiGetFont().glyphCount) << "the TrueType font with the glyphs of \"dravel\"";
    // Guards the measurement: without glyph images, failing to free them would go unnoticed.
    ASSERT_NE(nullptr, GuiGetFont().glyphs[0].image.data) << "glyph images, as the graphics library loads them";

    const struct {
        const char *what;
        std::function<void()> step;
    } cases[] = {
        {"a text style's font, then the default style", [&] { GuiLoadStyle(text.c_str()); GuiLoadStyleDefault(); }},
        {"a binary style's font, then the default style", [&] { GuiLoadStyle(binary.c_str()); GuiLoadStyleDefault(); }},
        {"a text style's font over another", [&] { GuiLoadStyle(text.c_str()); }},
        {"a binary style's font over another", [&] { GuiLoadStyle(binary.c_str()); }},
        {"text and binary styles' fonts over each other",
         [&] {
             GuiLoadStyle(text.c_str());
             GuiLoadStyle(binary.c_str());
         }},
    };
    for (const auto &c : cases) {
        // Each case starts from the default style, so it does not release a font the case before
        // it left behind.
        GuiLoadStyleDefault();
        c.step();  // the first time: whatever the libraries keep for good
        // The log's records take heap memory too, so it is emptied before measuring and after each
        // step; otherwise its growth would count as a leak.
        log().clear();
        const std::size_t before = HeapInUse();
        for (int i = 0; i < 1000; i++) {
            c.step();
            log().clear();
        }
        // Signed, because the heap may also have shrunk since the first reading.
        const long long grown = static_cast<long long>(HeapInUse()) - static_cast<long long>(before);
        // Allows about 16 bytes a switch for noise. Keeping just the 48 bytes of three rectangles
        // each time would add 48,000 bytes and fail.
        EXPECT_LT(grown, 16 * 1024) << c.what << ": " << grown / 1000 << " bytes a switch";
    }
    // Lets go of the last case's font, so that the leak checker finds nothing of it at the end.
    GuiLoadStyleDefault();
#endif
}
