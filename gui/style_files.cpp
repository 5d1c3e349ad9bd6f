// style_files.cpp: style files, text and binary, from disk or memory: their
// property entries, their fonts (a font file named by a text style, or an
// atlas with glyph tables carried by a binary one), and the bounded raw
// DEFLATE expansion of the compressed parts (over zlib). The table's defaults
// and accessors are style.cpp's; fonts are loaded and textures made by the
// graphics library.
//
// Sections: raw DEFLATE; binary style images (bounded reading, parsing,
// installing); text style files; the exported loaders.
#include "file_source.h"
#include "font_check.h"
#include "internal.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <zlib.h>

// ================================================================== raw DEFLATE
// zlib's raw inflate (no header, no checksum), fed the whole stream and
// given room in steps up to the limit, so that a stream claiming far more
// than it holds costs no more memory than it really expands to.

std::vector<unsigned char> InflateRaw(std::span<const unsigned char> stream, std::size_t limit)
{
    std::vector<unsigned char> out;
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return out;
    constexpr std::size_t kFirstStep = 64 * 1024;
    constexpr std::size_t kMostAtOnce = UINT_MAX;  // zlib counts in unsigned int
    std::size_t read = 0, written = 0;
    for (;;) {
        if (written == out.size()) {
            if (written >= limit) break;
            out.resize(written + std::min(limit - written, std::max(written, kFirstStep)));
        }
        if (z.avail_in == 0) {
            z.next_in = const_cast<unsigned char *>(stream.data() + read);  // zlib only reads it
            z.avail_in = static_cast<uInt>(std::min(stream.size() - read, kMostAtOnce));
        }
        z.next_out = out.data() + written;
        z.avail_out = static_cast<uInt>(std::min(out.size() - written, kMostAtOnce));
        const uInt inBefore = z.avail_in, outBefore = z.avail_out;
        // Z_OK while it moves; the end of the last block, a fault of the
        // stream, or a stream that ends early (no progress) stop it, keeping
        // what came before.
        const int status = inflate(&z, Z_NO_FLUSH);
        read += inBefore - z.avail_in;
        written += outBefore - z.avail_out;
        if (status != Z_OK) break;
    }
    inflateEnd(&z);
    out.resize(written);
    return out;
}

namespace {

// ================================================================== binary style images

constexpr unsigned char kSignature[4] = {'r', 'G', 'S', ' '};
constexpr int kFontNameBytes = 32;        // in font blocks of version 600 and later
constexpr int kFontNameVersion = 600;
constexpr int kSizedTablesVersion = 400;  // glyph tables with size fields, maybe compressed
constexpr int kGlyphTableEntry = 16;      // bytes per rectangle and per glyph record
// More glyphs than there are codepoints is no font; such a count is refused.
constexpr int kMaxGlyphs = 0x110000;
// The most an expansion may produce, as the graphics library allows it.
constexpr std::size_t kMaxExpansion = 64u * 1024u * 1024u;

constexpr const char *kAtlasWarning = "WARNING: Uncompressed font atlas image data could be corrupted";
constexpr const char *kRecsWarning = "WARNING: Uncompressed font recs data could be corrupted";
constexpr const char *kGlyphsWarning = "WARNING: Uncompressed font glyphs data could be corrupted";

void Warn(const char *message)
{
    std::fputs(message, stdout);
    std::fflush(stdout);
}

// Little-endian fields read in order from the image. A read past the end
// marks the reader short and gives zeros; callers check `short_` before
// they use what they read.
struct ByteReader {
    std::span<const unsigned char> data;
    std::size_t pos = 0;
    bool short_ = false;

    std::size_t left() const { return data.size() - pos; }

    std::span<const unsigned char> bytes(std::size_t n)
    {
        if (short_ || n > left()) {
            short_ = true;
            return {};
        }
        const auto out = data.subspan(pos, n);
        pos += n;
        return out;
    }

    std::uint32_t u32()
    {
        const auto b = bytes(4);
        if (b.empty()) return 0;
        return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    int i32() { return static_cast<std::int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    int i16()
    {
        const auto b = bytes(2);
        if (b.empty()) return 0;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
    }
};

std::uint32_t U32At(std::span<const unsigned char> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Glyph arrays go to the GUI font, which releases them with MemFree.
struct MemFreeDeleter {
    void operator()(void *p) const { MemFree(p); }
};
template <class T>
using RayArray = std::unique_ptr<T[], MemFreeDeleter>;

template <class T>
RayArray<T> AllocateArray(int count)
{
    if (count <= 0) return nullptr;
    return RayArray<T>(static_cast<T *>(MemAlloc(static_cast<unsigned int>(sizeof(T) * static_cast<std::size_t>(count)))));
}

struct StyleEntry {
    int control, property, value;
};

struct FontBlock {
    int baseSize = 0;
    int glyphCount = 0;
    Rectangle white{};
    int width = 0, height = 0, format = 0;
    bool atlasUsable = false;            // the block declares the pixels of an image
    std::vector<unsigned char> atlas;    // at least the image's pixel data
    RayArray<Rectangle> recs;
    RayArray<GlyphInfo> glyphs;
};

struct StyleImage {
    std::vector<StyleEntry> entries;
    std::optional<FontBlock> font;
};

// Bytes of pixel data the graphics library reads for an image of these
// dimensions and format; 0 when they make no image it could read.
std::size_t AtlasBytes(int width, int height, int format)
{
    // The largest format takes 16 bytes a pixel; the size must fit an int.
    if (width <= 0 || height <= 0) return 0;
    if (static_cast<long long>(width) * height > INT_MAX / 16) return 0;
    const int bytes = GetPixelDataSize(width, height, format);
    return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

// A glyph table of `bytes` bytes: plain, or compressed with a size field
// before it (version 400 and later). A short expansion warns and is filled
// with zeros; a table that does not fit in the image is refused.
bool ReadGlyphTable(ByteReader &r, int version, std::size_t bytes, const char *warning, std::vector<unsigned char> &out)
{
    int packed = 0;
    if (version >= kSizedTablesVersion) {
        packed = r.i32();
        if (r.short_) return false;
    }
    if (packed <= 0 || static_cast<std::size_t>(packed) == bytes) {
        const auto plain = r.bytes(bytes);
        if (r.short_) return false;
        out.assign(plain.begin(), plain.end());
        return true;
    }
    const auto stream = r.bytes(static_cast<std::size_t>(packed));
    if (r.short_) return false;
    out = InflateRaw(stream, bytes + 1);
    if (out.size() != bytes) Warn(warning);
    out.resize(bytes);
    return true;
}

// The font block after a positive marker; false refuses the image.
bool ParseFontBlock(ByteReader &r, int version, FontBlock &font)
{
    if (version >= kFontNameVersion) r.bytes(kFontNameBytes);
    font.baseSize = r.i32();
    font.glyphCount = r.i32();
    r.i32();  // font type: not used
    font.white.x = r.f32();
    font.white.y = r.f32();
    font.white.width = r.f32();
    font.white.height = r.f32();
    const int atlasSize = r.i32();
    const int atlasPacked = r.i32();
    font.width = r.i32();
    font.height = r.i32();
    font.format = r.i32();
    if (r.short_ || font.glyphCount < 0 || font.glyphCount > kMaxGlyphs) return false;

    // Atlas pixels: stored, or compressed when the two sizes differ. A
    // stored atlas makes an image only when it holds the pixels the image
    // needs. A compressed one is expanded up to what the image needs (at
    // most what an expansion may give) whatever size it announced, and an
    // expansion of another size than announced warns; what it lacks is then
    // filled with zeros.
    const bool compressed = atlasPacked > 0 && atlasPacked != atlasSize;
    const int stored = compressed ? atlasPacked : atlasSize;
    if (stored < 0) return false;
    const auto atlasData = r.bytes(static_cast<std::size_t>(stored));
    if (r.short_) return false;
    const std::size_t needed = AtlasBytes(font.width, font.height, font.format);
    const std::size_t promised = static_cast<std::size_t>(std::max(atlasSize, 0));
    if (compressed) {
        font.atlasUsable = needed > 0 && needed <= kMaxExpansion;
        font.atlas = InflateRaw(atlasData, std::min(std::max(promised, needed), kMaxExpansion) + 1);
        if (atlasSize < 0 || font.atlas.size() != promised) Warn(kAtlasWarning);
    } else {
        font.atlasUsable = needed > 0 && needed <= promised;
        font.atlas.assign(atlasData.begin(), atlasData.end());
    }
    if (font.atlasUsable && font.atlas.size() < needed) font.atlas.resize(needed);

    const std::size_t tableBytes = static_cast<std::size_t>(font.glyphCount) * kGlyphTableEntry;
    std::vector<unsigned char> recs, glyphs;
    if (!ReadGlyphTable(r, version, tableBytes, kRecsWarning, recs) ||
        !ReadGlyphTable(r, version, tableBytes, kGlyphsWarning, glyphs))
        return false;

    font.recs = AllocateArray<Rectangle>(font.glyphCount);
    font.glyphs = AllocateArray<GlyphInfo>(font.glyphCount);
    if (font.glyphCount > 0 && (font.recs == nullptr || font.glyphs == nullptr)) return false;
    for (int i = 0; i < font.glyphCount; i++) {
        const std::size_t at = static_cast<std::size_t>(i) * kGlyphTableEntry;
        font.recs[i] = Rectangle{std::bit_cast<float>(U32At(recs, at)), std::bit_cast<float>(U32At(recs, at + 4)),
                                 std::bit_cast<float>(U32At(recs, at + 8)), std::bit_cast<float>(U32At(recs, at + 12))};
        font.glyphs[i] = GlyphInfo{static_cast<std::int32_t>(U32At(glyphs, at)),
                                   static_cast<std::int32_t>(U32At(glyphs, at + 4)),
                                   static_cast<std::int32_t>(U32At(glyphs, at + 8)),
                                   static_cast<std::int32_t>(U32At(glyphs, at + 12)), Image{}};
    }
    return true;
}

// The whole image, checked against its size before anything is applied:
// a wrong signature, a count or size that reaches past the end, or a glyph
// count below 0 or beyond all codepoints gives nothing.
std::optional<StyleImage> ParseStyleImage(std::span<const unsigned char> data)
{
    ByteReader r{data};
    const auto signature = r.bytes(sizeof kSignature);
    if (r.short_ || !std::equal(signature.begin(), signature.end(), kSignature)) return std::nullopt;
    const int version = r.i16();
    r.bytes(2);  // reserved
    const int count = r.i32();
    if (r.short_) return std::nullopt;

    StyleImage image;
    if (count > 0) {
        if (static_cast<std::size_t>(count) > r.left() / 8) return std::nullopt;
        image.entries.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; i++) {
            const int control = r.i16();
            const int property = r.i16();
            image.entries.push_back(StyleEntry{control, property, r.i32()});
        }
    }
    const int marker = r.i32();
    if (r.short_) return std::nullopt;
    if (marker > 0) {
        FontBlock font;
        if (!ParseFontBlock(r, version, font)) return std::nullopt;
        image.font = std::move(font);
    }
    return image;
}

// The atlas becomes a texture and the font the GUI font. Without a texture
// the graphics library's default font is installed instead, if it exists.
void InstallFontBlock(FontBlock &block)
{
    Texture2D texture{};
    if (block.atlasUsable)
        texture = LoadTextureFromImage(Image{block.atlas.data(), block.width, block.height, 1, block.format});
    if (texture.id == 0) {
        const Font fallback = GetFontDefault();
        if (fallback.texture.id != 0) GuiInstallStyleFont(fallback);
        return;
    }
    const Rectangle &white = block.white;
    if (white.x > 0 && white.y > 0 && white.width > 0 && white.height > 0) SetShapesTexture(texture, white);
    GuiInstallStyleFont(Font{block.baseSize, block.glyphCount, 0, texture, block.recs.release(), block.glyphs.release()});
}

void ApplyStyleImage(StyleImage &image)
{
    GuiCheckStyle();
    for (const StyleEntry &e : image.entries) GuiSetStyle(e.control, e.property, e.value);
    if (image.font) InstallFontBlock(*image.font);
}

// ================================================================== text style files


// The folder of a style file as the graphics library's GetDirectoryPath
// names it ("./dir" for "dir/name", "./" for a bare name, "/" for a file in
// the root), without its limit on the path's length.
std::string FolderOf(std::string_view path)
{
    const bool rooted = path.size() > 1 && path[1] == ':';
    const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    const std::string prefix = rooted || absolute ? "" : "./";
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos) return prefix;
    if (slash == 0) return std::string(path.substr(0, 1));
    return prefix + std::string(path.substr(0, slash));
}

// Files named by a style file live relative to its folder.
std::string InFolder(const std::string &folder, const std::string &name) { return folder + "/" + name; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads the fields of one line in order, scanf-like: whitespace before a
// number is skipped; a field that is missing or does not fit fails.
struct LineScanner {
    std::string_view rest;

    void skipSpace()
    {
        while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    }
    bool literal(std::string_view word)
    {
        skipSpace();
        if (!rest.starts_with(word)) return false;
        rest.remove_prefix(word.size());
        return true;
    }
    template <class T>
    bool number(T &out, int base)
    {
        skipSpace();
        std::string_view digits = rest;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out, base);
        if (error != std::errc{}) return false;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        return true;
    }
    // A run of non-space characters.
    std::string word()
    {
        skipSpace();
        std::size_t n = 0;
        while (n < rest.size() && !IsSpace(rest[n])) n++;
        std::string out(rest.substr(0, n));
        rest.remove_prefix(n);
        return out;
    }
    // The rest of the line up to a line break, spaces included.
    std::string tail()
    {
        skipSpace();
        return std::string(rest.substr(0, rest.find_first_of("\r\n")));
    }
};

// "v <version>"; a line without a readable number leaves the version.
void ReadVersionLine(std::string_view line, unsigned &version)
{
    LineScanner s{line.substr(1)};
    unsigned value = 0;
    if (s.number(value, 10)) version = value;
}

// "p <control> <property> 0x<value>", then anything (a name); a line without
// all three numbers is skipped.
void ApplyPropertyLine(std::string_view line)
{
    LineScanner s{line.substr(1)};
    int control = 0, property = 0;
    std::uint32_t value = 0;
    if (!s.number(control, 10) || !s.number(property, 10) || !s.literal("0x") || !s.number(value, 16)) return;
    GuiSetStyle(control, property, static_cast<int>(value));
}

// Names the graphics library's loader reads as TrueType: those ending in
// .ttf or .otf, in any case, after the path's last dot.
bool IsTrueTypeName(std::string_view path)
{
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    std::string ext(path.substr(dot));
    for (char &c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".otf";
}

// The font file is checked before the loader reads it; one that cannot be
// read is not handed to the loader either.
bool TrueTypeFileIsSafe(const std::string &path, int size, std::span<const int> codepoints)
{
    const auto bytes = GuiReadWholeFile(path);
    return bytes && GuiFontFileIsSafe(*bytes, size, codepoints);
}

// "f <size> <name> <rest of line>": before version 600 the codepoint file
// comes first and the font file is the rest of the line; from 600 on the
// font file comes first. A codepoint name starting with '0' means none.
void LoadFontLine(std::string_view line, unsigned version, const std::string &folder)
{
    LineScanner s{line.substr(1)};
    int size = 0;
    std::string first, second;
    if (s.number(size, 10)) {
        first = s.word();
        if (!first.empty()) second = s.tail();
    }
    const std::string &fontName = version >= kFontNameVersion ? first : second;
    const std::string &codepointName = version >= kFontNameVersion ? second : first;
    // A font at a size the loader cannot make an atlas of leaves the line unused.
    if (!fontName.empty() && (size < 1 || size > kMaxFontSize)) return;

    int codepointCount = 0;
    int *codepoints = nullptr;
    if (!codepointName.empty() && codepointName[0] != '0') {
        auto text = GuiReadWholeFile(InFolder(folder, codepointName));
        if (text && !text->empty()) {
            text->push_back('\0');
            codepoints = LoadCodepoints(reinterpret_cast<const char *>(text->data()), &codepointCount);
        }
    }

    Font font{};
    if (!fontName.empty() && !GuiIsIrregularFile(InFolder(folder, fontName).c_str())) {
        const bool some = codepoints != nullptr && codepointCount > 0;
        const std::string path = InFolder(folder, fontName);
        if (IsTrueTypeName(path) &&
            !TrueTypeFileIsSafe(path, size, std::span(codepoints, some ? static_cast<std::size_t>(codepointCount) : 0)))
            TraceLog(LOG_WARNING, "FONT: [%s] Unreadable or damaged font refused", path.c_str());
        else
            font = LoadFontEx(path.c_str(), size, some ? codepoints : nullptr, some ? codepointCount : 0);
    }
    if (fontName.empty() || font.texture.id == 0) {
        font = GetFontDefault();
        GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 10);
        GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SPACING, 1);
    }
    UnloadCodepoints(codepoints);
    if (font.texture.id != 0 && font.glyphCount > 0) GuiInstallStyleFont(font);
}

// Every line after the first (a comment), the last one with or without a
// line break. Lines are read whole, however long; text after a NUL byte in
// a line is ignored as a C string would end there.
void LoadTextStyle(std::string_view text, const std::string &folder)
{
    unsigned version = 0;
    std::size_t start = text.find('\n');
    while (start != std::string_view::npos) {
        start++;
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        line = line.substr(0, line.find('\0'));
        start = end;
        if (line.empty()) continue;
        switch (line.front()) {
        case 'v': ReadVersionLine(line, version); break;
        case 'p': ApplyPropertyLine(line); break;
        case 'f': LoadFontLine(line, version, folder); break;
        default: break;
        }
    }
}

}  // namespace

// ================================================================== exported loaders

extern "C" {

// None. A file whose first line starts with '#' is a text style file; any
// other is read whole as a binary style image.
GUIAPI void GuiLoadStyle(const char *fileName)
{
    try {
        GuiCheckStyle();
        if (fileName == nullptr) return;
        const auto data = GuiReadWholeFile(fileName);
        if (!data || data->empty()) return;
        if (data->front() == '#') {
            const std::string_view text(reinterpret_cast<const char *>(data->data()), data->size());
            LoadTextStyle(text, FolderOf(fileName));
        } else {
            GuiLoadStyleFromMemory(data->data(), static_cast<int>(data->size()));
        }
    } catch (...) {
        // Out of memory while reading: the style stays as it was.
    }
}

// None. The image is checked whole before anything changes; an image that
// is refused changes nothing.
GUIAPI void GuiLoadStyleFromMemory(const unsigned char *fileData, int dataSize)
{
    if (fileData == nullptr || dataSize <= 0) return;
    try {
        auto image = ParseStyleImage(std::span(fileData, static_cast<std::size_t>(dataSize)));
        if (image) ApplyStyleImage(*image);
    } catch (...) {
        // Out of memory while parsing: the style stays as it was.
    }
}

}  // extern "C"
