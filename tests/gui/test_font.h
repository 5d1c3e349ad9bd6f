// test_font.h: a small TrueType font built in memory for the tests, with
// where each table and glyph lies, so that a test can damage one field.
// Glyphs: 0 a box (for missing characters), 1 an empty space, 2 'A' of
// curves, 3 'B' of two contours, 4 an accent, 5 'A' with the accent (a
// composite), 6 a composite of 5 and 3 (composites nested). The character
// map (format 4) maps space, A, B, D (6), a, b, e-acute (5) and U+00C1 (5).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Assembles a complete font file as big-endian bytes and keeps an index of absolute offsets into
// it. MakeTestFont encodes the glyphs with SimpleGlyph and CompositeGlyph, builds the tables
// around them, then writes the directory and the padded tables into bytes while recording their
// places. A test then overwrites fields in place with put16 and put32, at offsets taken from table
// or glyphs, and passes on the result of str. The patches change neither the file size nor the
// recorded offsets and lengths.
struct TestFont {
    std::vector<unsigned char> bytes;
    std::map<std::string, std::pair<std::size_t, std::size_t>> tables;  // tag: offset, length
    std::vector<std::size_t> glyphs;                                     // offset of each glyph in the file

    std::size_t table(const std::string &tag) const { return tables.at(tag).first; }
    // Big-endian; a negative value is stored in two's complement, so -200 becomes FF 38. An offset
    // outside the file throws std::out_of_range instead of growing it.
    void put16(std::size_t at, int v)
    {
        bytes.at(at) = static_cast<unsigned char>(v >> 8);
        bytes.at(at + 1) = static_cast<unsigned char>(v);
    }
    void put32(std::size_t at, std::uint32_t v)
    {
        put16(at, static_cast<int>(v >> 16));
        put16(at + 2, static_cast<int>(v & 0xffff));
    }
    // The end of the last table's data: the file is whole up to there.
    std::size_t dataEnd() const
    {
        // Recorded lengths leave out padding: the last table, maxp, has 6 bytes, so this ends 2
        // bytes before the end of the file.
        std::size_t end = 0;
        for (const auto &[tag, place] : tables) end = std::max(end, place.first + place.second);
        return end;
    }
    std::string str() const { return std::string(bytes.begin(), bytes.end()); }
};

namespace test_font {

using Bytes = std::vector<unsigned char>;
// A point with on false is a control point of a quadratic curve, not a point on the outline.
struct Point {
    int x, y;
    bool on;
};
using Contour = std::vector<Point>;

inline void Add16(Bytes &b, int v)
{
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
}
inline void Add32(Bytes &b, std::uint32_t v)
{
    Add16(b, static_cast<int>(v >> 16));
    Add16(b, static_cast<int>(v & 0xffff));
}

// Coordinates as 16-bit deltas; runs of equal flags packed with a repeat count.
inline Bytes SimpleGlyph(const std::vector<Contour> &contours)
{
    std::vector<Point> points;
    std::vector<int> ends;
    for (const Contour &c : contours) {
        points.insert(points.end(), c.begin(), c.end());
        // Each entry is the index of a contour's last point, counted over the whole glyph:
        // contours of 4 and 3 points give 3 and 6.
        ends.push_back(static_cast<int>(points.size()) - 1);
    }
    int x0 = 32767, y0 = 32767, x1 = -32768, y1 = -32768;
    for (const Point &p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Bytes g;
    Add16(g, static_cast<int>(contours.size()));
    for (int v : {x0, y0, x1, y1}) Add16(g, v);
    for (int e : ends) Add16(g, e);
    Add16(g, 0);  // no instructions
    for (std::size_t i = 0; i < points.size();) {
        std::size_t run = 1;
        while (i + run < points.size() && points[i + run].on == points[i].on && run < 255) run++;
        const unsigned char flag = points[i].on ? 1 : 0;
        if (run > 1) {
            // Bit 8 says a repeat count follows, which counts the further copies only: the box's
            // four on-curve points become 9, 3. The short-vector and same-coordinate bits stay
            // clear, so every delta takes two bytes.
            g.push_back(flag | 8);
            g.push_back(static_cast<unsigned char>(run - 1));
        } else {
            g.push_back(flag);
        }
        i += run;
    }
    int px = 0, py = 0;
    // All x deltas precede all y deltas, and the first is taken from 0. The box's x values 50,
    // 450, 450, 50 are stored as 50, 400, 0, -400.
    for (const Point &p : points) Add16(g, p.x - px), px = p.x;
    for (const Point &p : points) Add16(g, p.y - py), py = p.y;
    return g;
}

struct Part {
    int glyph, dx, dy;
};

// The box is not computed from the parts: its lower corner is 0, 0 and the caller supplies the
// upper one. Glyph 5 passes 950 because the accent reaches 900 and is raised by 50.
inline Bytes CompositeGlyph(const std::vector<Part> &parts, int x1, int y1)
{
    Bytes g;
    Add16(g, -1);
    for (int v : {0, 0, x1, y1}) Add16(g, v);
    for (std::size_t i = 0; i < parts.size(); i++) {
        Add16(g, 1 | 2 | (i + 1 < parts.size() ? 0x20 : 0));  // word arguments, x/y offsets, more
        Add16(g, parts[i].glyph);
        Add16(g, parts[i].dx);
        Add16(g, parts[i].dy);
    }
    return g;
}

// Gives each character a segment of its own. The segments must ascend, which the map's order
// ensures, with the required 0xffff segment last, so keys must stay below 0xffff.
inline Bytes Format4(const std::map<int, int> &map)
{
    std::vector<std::pair<int, int>> segs(map.begin(), map.end());
    segs.push_back({0xffff, 1});
    const int n = static_cast<int>(segs.size());
    // The largest power of two not above n, for the binary search fields: 9 segments give 8 and 3,
    // stored as 18, 16, 3, 2.
    int step = 1, log = 0;
    while (step * 2 <= n) step *= 2, log++;
    Bytes body;
    Add16(body, 2 * n);
    Add16(body, 2 * step);
    Add16(body, log);
    Add16(body, 2 * n - 2 * step);
    for (auto &s : segs) Add16(body, s.first);  // ends
    Add16(body, 0);
    for (auto &s : segs) Add16(body, s.first);  // starts
    // Deltas are added modulo 65536: 0xC1 to glyph 5 stores 0xFF44, and 0xC1 + 0xFF44 = 0x10005
    // wraps to 5. The zero range offsets below select this delta mapping.
    for (auto &s : segs) Add16(body, (s.second - s.first) & 0xffff);
    for (std::size_t i = 0; i < segs.size(); i++) Add16(body, 0);
    Bytes t;
    Add16(t, 4);
    Add16(t, static_cast<int>(6 + body.size()));
    Add16(t, 0);
    t.insert(t.end(), body.begin(), body.end());
    return t;
}

}  // namespace test_font

inline TestFont MakeTestFont()
{
    using namespace test_font;
    // Positions here are glyph numbers, used by the composites and the character map, so
    // reordering means changing those too.
    const std::vector<Bytes> glyphs = {
        SimpleGlyph({{{50, 0, true}, {450, 0, true}, {450, 700, true}, {50, 700, true}}}),
        {},
        SimpleGlyph({{{0, 0, true}, {250, 700, false}, {500, 0, true}, {250, 300, false}}}),
        SimpleGlyph({{{60, 0, true}, {400, 0, false}, {400, 700, false}, {60, 700, true}},
                     {{120, 200, true}, {120, 500, true}, {300, 350, false}}}),
        SimpleGlyph({{{200, 750, true}, {350, 900, true}, {300, 750, true}}}),
        CompositeGlyph({{2, 0, 0}, {4, 0, 50}}, 500, 950),
        CompositeGlyph({{5, 10, 0}, {3, 250, 0}}, 650, 950),
    };
    const int count = static_cast<int>(glyphs.size());
    Bytes glyf, loca;
    std::vector<std::size_t> at;
    for (const Bytes &g : glyphs) {
        at.push_back(glyf.size());
        // The short loca format stores half offsets, hence the even padding below. The empty glyph
        // 1 starts and ends at 32, so its entry in TestFont::glyphs equals that of glyph 2.
        Add16(loca, static_cast<int>(glyf.size() / 2));
        glyf.insert(glyf.end(), g.begin(), g.end());
        if (glyf.size() % 2) glyf.push_back(0);
    }
    // One extra entry marks the end of the last glyph.
    Add16(loca, static_cast<int>(glyf.size() / 2));

    std::map<std::string, Bytes> tables;
    // References into a std::map stay valid while further tables are inserted.
    Bytes &cmap = tables["cmap"];
    Add16(cmap, 0), Add16(cmap, 1), Add16(cmap, 3), Add16(cmap, 1), Add32(cmap, 12);
    const Bytes sub = Format4({{0x20, 1}, {0x41, 2}, {0x42, 3}, {0x44, 6}, {0x61, 2}, {0x62, 3}, {0xC1, 5}, {0xE9, 5}});
    cmap.insert(cmap.end(), sub.begin(), sub.end());
    tables["glyf"] = glyf;
    tables["loca"] = loca;
    Bytes &head = tables["head"];
    Add32(head, 0x10000), Add32(head, 0x10000), Add32(head, 0), Add32(head, 0x5F0F3CF5);
    Add16(head, 0), Add16(head, 1000);
    for (int i = 0; i < 16; i++) head.push_back(0);  // dates
    for (int v : {0, -200, 650, 950, 0, 8, 2, 0, 0}) Add16(head, v);  // box, style, ppem, hint, loca format, data format
    Bytes &hhea = tables["hhea"];
    Add32(hhea, 0x10000);
    // The last value is the number of hmtx pairs, so it must match the loop below.
    for (int v : {800, -200, 0, 650, 0, 0, 650, 1, 0, 0, 0, 0, 0, 0, 0, count}) Add16(hhea, v);
    Bytes &hmtx = tables["hmtx"];
    for (int i = 0; i < count; i++) Add16(hmtx, i == 1 ? 250 : 500), Add16(hmtx, 0);
    Bytes &maxp = tables["maxp"];
    Add32(maxp, 0x5000), Add16(maxp, count);

    TestFont font;
    Bytes &out = font.bytes;
    Add32(out, 0x10000);
    Add16(out, static_cast<int>(tables.size())), Add16(out, 64), Add16(out, 2), Add16(out, 0);
    std::size_t offset = 12 + 16 * tables.size();
    Bytes body;
    for (const auto &[tag, data] : tables) {
        out.insert(out.end(), tag.begin(), tag.end());
        Add32(out, 0);
        Add32(out, static_cast<std::uint32_t>(offset + body.size()));
        Add32(out, static_cast<std::uint32_t>(data.size()));
        font.tables[tag] = {offset + body.size(), data.size()};
        body.insert(body.end(), data.begin(), data.end());
        while (body.size() % 4) body.push_back(0);
    }
    out.insert(out.end(), body.begin(), body.end());
    // Glyph offsets were relative to glyf and become absolute only now that its place is recorded.
    for (std::size_t a : at) font.glyphs.push_back(font.table("glyf") + a);
    return font;
}
