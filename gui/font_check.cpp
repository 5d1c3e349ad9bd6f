// font_check.cpp: whether a TrueType file is safe for the graphics
// library's font loader. That loader's TrueType reader trusts every offset,
// count and length in the file, so a damaged or hostile font makes it read
// past the file, write past its own outline buffers, recurse without end or
// allocate without limit. This check walks the same path the loader takes
// for the requested codepoints, read for read, through bounded views of the
// file's tables: a read outside a view refuses the font. It also works out
// what the loader will allocate and how much flattening and filling it will
// do, and refuses a font beyond fixed limits.
//
// Sections: bounded views; the font's tables; the character map; outlines;
// flattening; metrics, glyph images and the atlas; the check.
#include "font_check.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace {

// Limits of the loader's work for one font. Real fonts stay far below them:
// composite glyphs nest two or three deep with a handful of parts, and a
// glyph flattens to a few thousand points at the largest size.
constexpr int kMaxCompositeDepth = 8;          // nesting of composite glyphs
constexpr int kMaxCompositeParts = 256;        // glyphs visited for one glyph
constexpr std::size_t kMaxVertices = 1 << 16;  // outline vertices of one glyph
constexpr std::int64_t kMaxPoints = 1 << 15;   // flattened points of one glyph
constexpr std::int64_t kMaxFontPoints = 1 << 24;  // outline points decoded, all glyphs
constexpr double kMaxFillWork = 1 << 28;       // edge pixels crossed, all glyphs
constexpr int kMaxSearchSteps = 16;            // binary search steps in a format 4 map
constexpr int kAtlasPadding = 4;               // the loader's padding around each glyph
constexpr int kAsciiFirst = 32, kAsciiCount = 95;

struct Refused {};
[[noreturn]] void Refuse() { throw Refused{}; }

// ================================================================== bounded views

// Big-endian fields of part of the file; a read outside it refuses the font.
struct View {
    std::span<const unsigned char> bytes;

    std::uint64_t size() const { return bytes.size(); }
    bool holds(std::uint64_t at, std::uint64_t n) const { return at <= size() && n <= size() - at; }
    View sub(std::uint64_t at, std::uint64_t n) const
    {
        if (!holds(at, n)) Refuse();
        return View{bytes.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(n))};
    }
    std::uint8_t u8(std::uint64_t at) const
    {
        if (!holds(at, 1)) Refuse();
        return bytes[static_cast<std::size_t>(at)];
    }
    std::uint16_t u16(std::uint64_t at) const
    {
        if (!holds(at, 2)) Refuse();
        const auto *p = bytes.data() + at;
        return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
    }
    std::int16_t i16(std::uint64_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::uint64_t at) const
    {
        if (!holds(at, 4)) Refuse();
        const auto *p = bytes.data() + at;
        return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
               static_cast<std::uint32_t>(p[2]) << 8 | p[3];
    }
};

// ================================================================== the font's tables

struct Tables {
    View head, hhea, hmtx, loca, glyf, cmap;
    std::uint64_t indexMap = 0;  // the character map subtable, from the start of cmap
    int numGlyphs = 0;
    int locFormat = 0;
    int numLongMetrics = 0;
    float scale = 0;
};

// The first directory entry with this tag, as the reader finds it; an
// offset of 0 means the table is absent, as it does for the reader.
std::optional<View> FindTable(const View &file, const char *tag)
{
    const int count = file.u16(4);
    const View dir = file.sub(12, 16ull * static_cast<unsigned>(count));
    for (int i = 0; i < count; i++) {
        const std::uint64_t at = 16ull * static_cast<unsigned>(i);
        bool same = true;
        for (int k = 0; k < 4; k++) same = same && dir.u8(at + k) == static_cast<unsigned char>(tag[k]);
        if (!same) continue;
        const std::uint32_t offset = dir.u32(at + 8);
        if (offset == 0) return std::nullopt;
        return file.sub(offset, dir.u32(at + 12));
    }
    return std::nullopt;
}

View Required(const View &file, const char *tag)
{
    const auto table = FindTable(file, tag);
    if (!table) Refuse();
    return *table;
}

Tables ReadTables(const View &file, int size)
{
    const std::uint32_t version = file.u32(0);
    if (version != 0x00010000u && version != 0x74727565u /* 'true' */) Refuse();
    Tables t;
    t.cmap = Required(file, "cmap");
    t.head = Required(file, "head");
    t.hhea = Required(file, "hhea");
    t.hmtx = Required(file, "hmtx");
    // Without glyf the reader takes the outlines as CFF: refused.
    t.glyf = Required(file, "glyf");
    t.loca = Required(file, "loca");
    const auto maxp = FindTable(file, "maxp");
    t.numGlyphs = maxp ? maxp->u16(4) : 0xffff;

    // The last encoding record the reader understands names the subtable.
    const int records = t.cmap.u16(2);
    bool found = false;
    for (int i = 0; i < records; i++) {
        const std::uint64_t at = 4 + 8ull * static_cast<unsigned>(i);
        const int platform = t.cmap.u16(at), encoding = t.cmap.u16(at + 2);
        if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) {
            t.indexMap = t.cmap.u32(at + 4);
            found = true;
        }
    }
    if (!found || t.indexMap == 0 || t.indexMap >= t.cmap.size()) Refuse();

    t.locFormat = t.head.u16(50);
    if (t.locFormat > 1) Refuse();
    t.numLongMetrics = t.hhea.u16(34);
    if (t.numLongMetrics == 0) Refuse();
    const int height = t.hhea.i16(4) - t.hhea.i16(6);
    if (height <= 0) Refuse();
    t.scale = static_cast<float>(size) / static_cast<float>(height);
    return t;
}

// ================================================================== the character map

// The glyph index of a codepoint, found as the reader finds it.
int FindGlyph(const Tables &t, int cp)
{
    const View &c = t.cmap;
    const std::uint64_t m = t.indexMap;
    const int format = c.u16(m);
    if (format == 0) {
        const int bytes = c.u16(m + 2);
        if (cp < bytes - 6) return c.u8(m + 6 + static_cast<unsigned>(cp));
        return 0;
    }
    if (format == 6) {
        const std::uint32_t first = c.u16(m + 6), count = c.u16(m + 8);
        const auto u = static_cast<std::uint32_t>(cp);
        if (u >= first && u < first + count) return c.u16(m + 10 + (u - first) * 2ull);
        return 0;
    }
    if (format == 4) {
        const std::uint16_t segCount = c.u16(m + 6) >> 1;
        std::uint16_t searchRange = c.u16(m + 8) >> 1;
        std::uint16_t entrySelector = c.u16(m + 10);
        const std::uint16_t rangeShift = c.u16(m + 12) >> 1;
        if (entrySelector > kMaxSearchSteps) Refuse();
        const std::uint64_t endCount = m + 14;
        std::uint64_t search = endCount;
        if (cp > 0xffff) return 0;
        if (cp >= c.u16(search + rangeShift * 2ull)) search += rangeShift * 2ull;
        search -= 2;
        while (entrySelector) {
            searchRange >>= 1;
            const int end = c.u16(search + searchRange * 2ull);
            if (cp > end) search += searchRange * 2ull;
            --entrySelector;
        }
        search += 2;
        const auto item = static_cast<std::uint16_t>((search - endCount) >> 1);
        const int start = c.u16(m + 14 + segCount * 2ull + 2 + 2ull * item);
        const int last = c.u16(endCount + 2ull * item);
        if (cp < start || cp > last) return 0;
        const std::uint64_t rangeAt = m + 14 + segCount * 6ull + 2 + 2ull * item;
        const std::uint16_t offset = c.u16(rangeAt);
        if (offset == 0) return static_cast<std::uint16_t>(cp + c.i16(m + 14 + segCount * 4ull + 2 + 2ull * item));
        return c.u16(offset + static_cast<std::uint64_t>(cp - start) * 2 + rangeAt);
    }
    if (format == 12 || format == 13) {
        const std::uint32_t groups = c.u32(m + 12);
        c.sub(m + 16, 12ull * groups);  // every group lies in the table
        std::int64_t low = 0, high = static_cast<std::int32_t>(groups);
        const auto u = static_cast<std::uint32_t>(cp);
        while (low < high) {
            const std::int64_t mid = low + ((high - low) >> 1);
            const std::uint64_t at = m + 16 + static_cast<std::uint64_t>(mid) * 12;
            const std::uint32_t startChar = c.u32(at), endChar = c.u32(at + 4);
            if (u < startChar) {
                high = mid;
            } else if (u > endChar) {
                low = mid + 1;
            } else {
                const std::uint32_t startGlyph = c.u32(at + 8);
                return static_cast<std::int32_t>(format == 12 ? startGlyph + u - startChar : startGlyph);
            }
        }
        return 0;
    }
    Refuse();  // format 2 and unknown formats stop the reader on an assertion
}

// ================================================================== outlines

enum : std::uint8_t { kMove = 1, kLine = 2, kCurve = 3 };

struct Vertex {
    std::int16_t x, y, cx, cy;
    std::uint8_t type;
};

// The glyph's bytes, or none for an index out of range or an empty glyph.
std::optional<View> GlyphData(const Tables &t, int glyph)
{
    if (glyph >= t.numGlyphs) return std::nullopt;
    const auto at = static_cast<std::uint64_t>(glyph);
    std::uint64_t g1, g2;
    if (t.locFormat == 0) {
        g1 = t.loca.u16(at * 2) * 2ull;
        g2 = t.loca.u16(at * 2 + 2) * 2ull;
    } else {
        g1 = t.loca.u32(at * 4);
        g2 = t.loca.u32(at * 4 + 4);
    }
    if (g1 == g2) return std::nullopt;
    if (g2 < g1) Refuse();
    return t.glyf.sub(g1, g2 - g1);
}

// What decoding outlines costs: glyphs visited for one glyph, points
// decoded for the whole font (the loader decodes a glyph again for every
// codepoint that names it).
struct OutlineBudget {
    int parts = 0;
    std::int64_t *fontPoints = nullptr;
};

void Push(std::vector<Vertex> &v, std::uint8_t type, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy)
{
    v.push_back(Vertex{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(cx),
                       static_cast<std::int16_t>(cy), type});
}

void CloseShape(std::vector<Vertex> &v, bool wasOff, bool startOff, std::int32_t sx, std::int32_t sy,
                std::int32_t scx, std::int32_t scy, std::int32_t cx, std::int32_t cy)
{
    if (startOff) {
        if (wasOff) Push(v, kCurve, (cx + scx) >> 1, (cy + scy) >> 1, cx, cy);
        Push(v, kCurve, sx, sy, scx, scy);
    } else if (wasOff) {
        Push(v, kCurve, sx, sy, cx, cy);
    } else {
        Push(v, kLine, sx, sy, 0, 0);
    }
}

// A glyph of contours: its points decoded and joined into vertices as the
// reader does it, with every byte it reads inside the glyph.
std::vector<Vertex> SimpleOutline(const View &g, int contours, OutlineBudget &budget)
{
    const std::uint64_t endPts = 10;
    int previous = -1;
    for (int k = 0; k < contours; k++) {
        const int end = g.u16(endPts + 2ull * static_cast<unsigned>(k));
        if (end <= previous) Refuse();  // the reader counts on rising contour ends
        previous = end;
    }
    const int n = previous + 1;
    if ((*budget.fontPoints += n) > kMaxFontPoints) Refuse();
    const std::uint64_t instructions = g.u16(endPts + 2ull * static_cast<unsigned>(contours));
    std::uint64_t p = endPts + 2ull * static_cast<unsigned>(contours) + 2 + instructions;

    std::vector<std::uint8_t> flags(static_cast<std::size_t>(n));
    std::vector<std::int16_t> xs(flags.size()), ys(flags.size());
    std::uint8_t flag = 0, repeat = 0;
    for (auto &f : flags) {
        if (repeat == 0) {
            flag = g.u8(p++);
            if (flag & 8) repeat = g.u8(p++);
        } else {
            --repeat;
        }
        f = flag;
    }
    std::int32_t x = 0;
    for (int i = 0; i < n; i++) {
        const std::uint8_t f = flags[static_cast<std::size_t>(i)];
        if (f & 2) {
            const std::int16_t dx = g.u8(p++);
            x += (f & 16) ? dx : -dx;
        } else if (!(f & 16)) {
            x += g.i16(p);
            p += 2;
        }
        xs[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(x);
    }
    std::int32_t y = 0;
    for (int i = 0; i < n; i++) {
        const std::uint8_t f = flags[static_cast<std::size_t>(i)];
        if (f & 4) {
            const std::int16_t dy = g.u8(p++);
            y += (f & 32) ? dy : -dy;
        } else if (!(f & 32)) {
            y += g.i16(p);
            p += 2;
        }
        ys[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(y);
    }

    std::vector<Vertex> v;
    const std::size_t capacity = static_cast<std::size_t>(n) + 2 * static_cast<std::size_t>(contours);
    v.reserve(capacity);
    std::int32_t sx = 0, sy = 0, cx = 0, cy = 0, scx = 0, scy = 0;
    int nextMove = 0, j = 0;
    bool wasOff = false, startOff = false;
    for (int i = 0; i < n; i++) {
        auto at = static_cast<std::size_t>(i);
        const std::uint8_t f = flags[at];
        const std::int32_t px = xs[at], py = ys[at];
        if (nextMove == i) {
            if (i != 0) CloseShape(v, wasOff, startOff, sx, sy, scx, scy, cx, cy);
            startOff = !(f & 1);
            if (startOff) {
                scx = px;
                scy = py;
                // The reader looks at the next point, which must exist.
                if (i + 1 >= n) Refuse();
                if (!(flags[at + 1] & 1)) {
                    sx = (px + xs[at + 1]) >> 1;
                    sy = (py + ys[at + 1]) >> 1;
                } else {
                    sx = xs[at + 1];
                    sy = ys[at + 1];
                    ++i;
                }
            } else {
                sx = px;
                sy = py;
            }
            Push(v, kMove, sx, sy, 0, 0);
            wasOff = false;
            nextMove = 1 + g.u16(endPts + 2ull * static_cast<unsigned>(j));
            ++j;
        } else if (!(f & 1)) {
            if (wasOff) Push(v, kCurve, (cx + px) >> 1, (cy + py) >> 1, cx, cy);
            cx = px;
            cy = py;
            wasOff = true;
        } else {
            if (wasOff)
                Push(v, kCurve, px, py, cx, cy);
            else
                Push(v, kLine, px, py, 0, 0);
            wasOff = false;
        }
    }
    CloseShape(v, wasOff, startOff, sx, sy, scx, scy, cx, cy);
    if (v.size() > capacity) Refuse();  // the reader's buffer holds no more
    return v;
}

// A transformed coordinate, kept only while the reader's conversion to a
// 16-bit coordinate is exact.
std::int16_t ToCoordinate(float f)
{
    if (!(f > -32769.0f && f < 32768.0f)) Refuse();
    return static_cast<std::int16_t>(static_cast<std::int32_t>(f));
}

std::vector<Vertex> Outline(const Tables &t, int glyph, int depth, OutlineBudget &budget);

// A composite glyph: its parts' outlines, each moved and scaled as the reader does.
std::vector<Vertex> CompositeOutline(const Tables &t, const View &g, int depth, OutlineBudget &budget)
{
    if (depth >= kMaxCompositeDepth) Refuse();
    std::vector<Vertex> out;
    std::uint64_t p = 10;
    bool more = true;
    while (more) {
        const std::uint16_t flags = g.u16(p);
        const std::uint16_t part = g.u16(p + 2);
        p += 4;
        float mtx[6] = {1, 0, 0, 1, 0, 0};
        if (!(flags & 2)) Refuse();  // parts placed by matching points stop the reader
        if (flags & 1) {
            mtx[4] = g.i16(p);
            mtx[5] = g.i16(p + 2);
            p += 4;
        } else {
            mtx[4] = static_cast<std::int8_t>(g.u8(p));
            mtx[5] = static_cast<std::int8_t>(g.u8(p + 1));
            p += 2;
        }
        if (flags & (1 << 3)) {
            mtx[0] = mtx[3] = g.i16(p) / 16384.0f;
            mtx[1] = mtx[2] = 0;
            p += 2;
        } else if (flags & (1 << 6)) {
            mtx[0] = g.i16(p) / 16384.0f;
            mtx[1] = mtx[2] = 0;
            mtx[3] = g.i16(p + 2) / 16384.0f;
            p += 4;
        } else if (flags & (1 << 7)) {
            mtx[0] = g.i16(p) / 16384.0f;
            mtx[1] = g.i16(p + 2) / 16384.0f;
            mtx[2] = g.i16(p + 4) / 16384.0f;
            mtx[3] = g.i16(p + 6) / 16384.0f;
            p += 8;
        }
        // In double, as the reader takes the square root.
        const auto m = static_cast<float>(std::sqrt(static_cast<double>(mtx[0] * mtx[0] + mtx[1] * mtx[1])));
        const auto n = static_cast<float>(std::sqrt(static_cast<double>(mtx[2] * mtx[2] + mtx[3] * mtx[3])));

        std::vector<Vertex> piece = Outline(t, part, depth + 1, budget);
        for (Vertex &v : piece) {
            float x = v.x, y = v.y;
            v.x = ToCoordinate(mtx[0] * x + mtx[2] * y + mtx[4] * m);
            v.y = ToCoordinate(mtx[1] * x + mtx[3] * y + mtx[5] * n);
            x = v.cx;
            y = v.cy;
            v.cx = ToCoordinate(mtx[0] * x + mtx[2] * y + mtx[4] * m);
            v.cy = ToCoordinate(mtx[1] * x + mtx[3] * y + mtx[5] * n);
        }
        out.insert(out.end(), piece.begin(), piece.end());
        if (out.size() > kMaxVertices) Refuse();
        more = flags & (1 << 5);
    }
    return out;
}

// The outline of a glyph as the reader builds it; an empty glyph has none.
std::vector<Vertex> Outline(const Tables &t, int glyph, int depth, OutlineBudget &budget)
{
    if (++budget.parts > kMaxCompositeParts) Refuse();
    const auto g = GlyphData(t, glyph);
    if (!g) return {};
    const int contours = g->i16(0);
    std::vector<Vertex> v;
    if (contours > 0) v = SimpleOutline(*g, contours, budget);
    else if (contours < 0) v = CompositeOutline(t, *g, depth, budget);
    if (v.size() > kMaxVertices) Refuse();
    return v;
}

// ================================================================== flattening

// The points the rasteriser makes of an outline (curves cut until they are
// flat enough, as it cuts them) and the pixels its edges cross, which is
// what filling them costs.
struct Flattening {
    float flatness2;
    float scale;
    std::int64_t points = 0;
    double work = 0;
    float lastX = 0, lastY = 0, firstX = 0, firstY = 0;

    void point(float x, float y, bool first)
    {
        if (++points > kMaxPoints) Refuse();
        if (first) {
            edge(firstX, firstY);  // the contour before closes
            firstX = x;
            firstY = y;
        } else {
            edge(x, y);
        }
        lastX = x;
        lastY = y;
    }
    void edge(float x, float y)
    {
        if (points <= 1) return;
        work += (std::fabs(x - lastX) + std::fabs(y - lastY)) * scale + 1;
    }
    void curve(float x0, float y0, float x1, float y1, float x2, float y2, int n)
    {
        const float mx = (x0 + 2 * x1 + x2) / 4;
        const float my = (y0 + 2 * y1 + y2) / 4;
        const float dx = (x0 + x2) / 2 - mx;
        const float dy = (y0 + y2) / 2 - my;
        if (n > 16) return;
        if (dx * dx + dy * dy > flatness2) {
            curve(x0, y0, (x0 + x1) / 2.0f, (y0 + y1) / 2.0f, mx, my, n + 1);
            curve(mx, my, (x1 + x2) / 2.0f, (y1 + y2) / 2.0f, x2, y2, n + 1);
        } else {
            point(x2, y2, false);
        }
    }
};

double FlattenCost(const std::vector<Vertex> &outline, float scale)
{
    const float flatness = 0.35f / scale;
    Flattening f{flatness * flatness, scale};
    float x = 0, y = 0;
    for (const Vertex &v : outline) {
        switch (v.type) {
        case kMove: f.point(v.x, v.y, true); break;
        case kLine: f.point(v.x, v.y, false); break;
        case kCurve: f.curve(x, y, v.cx, v.cy, v.x, v.y, 0); break;
        default: break;
        }
        x = v.x;
        y = v.y;
    }
    f.edge(f.firstX, f.firstY);
    return f.work;
}

// ================================================================== metrics, glyph images and the atlas

int Advance(const Tables &t, int glyph)
{
    if (glyph < t.numLongMetrics) return t.hmtx.i16(4ull * static_cast<unsigned>(glyph));
    return t.hmtx.i16(4ull * static_cast<unsigned>(t.numLongMetrics - 1));
}

struct GlyphImage {
    std::int64_t width = 0, height = 0;
};

// The atlas the loader packs the glyph images into, sized and filled as it
// does it (an estimate, doubled in height while the rows do not fit). False
// when it would exceed the limit, or when a glyph's place would make the
// loader's copy of it out of the atlas read past the atlas's pixels (a
// glyph taller than the size, in the last row).
bool AtlasFits(const std::vector<GlyphImage> &glyphs, int size)
{
    const int p = kAtlasPadding;
    std::int64_t total = 0;
    for (const GlyphImage &g : glyphs) total += g.width + 2 * p;
    const std::int64_t padded = size + 2 * p;
    if (total * padded > kMaxFontAtlasPixels) return false;
    const float area = static_cast<float>(static_cast<int>(total * padded)) * 1.2f;
    const float minSize = std::sqrt(area);
    const auto side = static_cast<std::int64_t>(std::pow(2.0f, std::ceil(std::log(minSize) / std::log(2.0f))));
    if (side < 1 || side > 65536) return false;
    const std::int64_t width = side;
    std::int64_t height = area < static_cast<float>(side * side / 2) ? side / 2 : side;
    if (width * height > kMaxFontAtlasPixels) return false;
    struct Place {
        std::int64_t x, y;
    };
    std::vector<Place> places;
    std::int64_t x = p, y = p;
    for (const GlyphImage &g : glyphs) {
        if (x >= width - g.width - 2 * p) {
            x = p;
            y += size + 2 * p;
            if (y > height - size - p) {
                height *= 2;
                if (width * height > kMaxFontAtlasPixels) return false;
            }
        }
        places.push_back(Place{x, y});
        x += g.width + 2 * p;
    }
    for (std::size_t i = 0; i < glyphs.size(); i++) {
        const GlyphImage &g = glyphs[i];
        if (g.width <= 0 || g.height <= 0) continue;
        const std::int64_t lastByte = (places[i].y + g.height - 1) * width + places[i].x + g.width;
        if (lastByte > width * height) return false;
    }
    return true;
}

bool Check(const View &file, int size, std::span<const int> codepoints)
{
    const Tables t = ReadTables(file, size);
    std::vector<int> ascii;
    if (codepoints.empty()) {
        for (int i = 0; i < kAsciiCount; i++) ascii.push_back(kAsciiFirst + i);
        codepoints = ascii;
    }

    std::vector<GlyphImage> images;  // in atlas order
    std::int64_t pixels = 0, points = 0;
    double work = 0;
    for (const int cp : codepoints) {
        if (cp < 0) Refuse();
        const int glyph = FindGlyph(t, cp);
        if (glyph <= 0) continue;

        OutlineBudget budget{0, &points};
        const std::vector<Vertex> outline = Outline(t, glyph, 0, budget);
        std::int64_t w = 0, h = 0;
        if (const auto g = GlyphData(t, glyph)) {
            const float s = t.scale;
            const auto x0 = static_cast<std::int64_t>(std::floor(g->i16(2) * s));
            const auto y0 = static_cast<std::int64_t>(std::floor(-g->i16(8) * s));
            const auto x1 = static_cast<std::int64_t>(std::ceil(g->i16(6) * s));
            const auto y1 = static_cast<std::int64_t>(std::ceil(-g->i16(4) * s));
            w = x1 - x0;
            h = y1 - y0;
        }
        if (w < 0 || h < 0) Refuse();
        GlyphImage image;
        if (w > 0 && h > 0) {
            pixels += w * h;
            if (pixels > kMaxFontAtlasPixels) Refuse();
            work += FlattenCost(outline, t.scale);
            if (work > kMaxFillWork) Refuse();
            Advance(t, glyph);
            image = GlyphImage{w, h};
        }
        if (cp == 0x20 || cp == 0x3000) {
            const auto advance = static_cast<std::int64_t>(static_cast<float>(Advance(t, glyph)) * t.scale);
            if (advance < 0) Refuse();
            pixels += advance * size;
            if (pixels > kMaxFontAtlasPixels) Refuse();
            image = GlyphImage{advance, size};
        }
        images.push_back(image);
    }
    // With no glyph at all the loader packs glyphs that it never made.
    return !images.empty() && AtlasFits(images, size);
}

}  // namespace

bool GuiFontFileIsSafe(std::span<const unsigned char> file, int size, std::span<const int> codepoints)
{
    if (size < 1 || size > kMaxFontSize) return false;
    try {
        return Check(View{file}, size, codepoints);
    } catch (const Refused &) {
        return false;
    }
}
