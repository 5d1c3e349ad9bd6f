// draw.cpp: the drawing sink. Every rectangle, icon pixel and glyph the GUI
// draws ends here and goes as quads straight into raylib's render batch, with
// the same vertices, texture coordinates and colours (with the same float
// arithmetic) as raylib's DrawRectangle and DrawTextCodepoint put there, and
// with the batch flushed between the same two quads, so every picture stays
// byte for byte what those functions would draw, under whatever camera,
// scissor or render target a script has set.
// What differs is what is not repeated: the glyph is found by the index the
// text layout keeps instead of a search of the font's table; the calls that
// only set again a state already set (texture, mode, normal, colour) are made
// once per run of quads; and the quads of a run are written straight into
// the batch's arrays, room for them reserved with rlReserveQuads (a function
// the bootstrap adds to rlgl, scripts/raylib.patch), which opens the run as
// rlSetTexture, rlBegin and rlNormal3f would, flushes where rlVertex3f would
// and writes the depth and normal of each quad; rlEndQuads, the other one,
// leaves rlgl's state as the run's last quad would. Where the reservation
// declines (a matrix pushed with rlPushMatrix transforms each vertex, or the
// current draw is not whole quads) the run goes through rlgl's per-vertex
// calls as before.
#include "internal.h"

#define RLGL_RESERVE_QUADS  // rlReserveQuads, for the sink alone
#include "rlgl.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

struct TexCoords {
    float u0, v0, u1, v1;
};

// One quad, corners in raylib's order (top-left, bottom-left, bottom-right,
// top-right), closed with rlEnd as every one of raylib's primitives is (it
// steps the depth). `right` and `bottom` are x + width and y + height, the
// sums raylib makes.
inline void Quad(float x, float y, float right, float bottom, const TexCoords &t)
{
    rlTexCoord2f(t.u0, t.v0);
    rlVertex2f(x, y);
    rlTexCoord2f(t.u0, t.v1);
    rlVertex2f(x, bottom);
    rlTexCoord2f(t.u1, t.v1);
    rlVertex2f(right, bottom);
    rlTexCoord2f(t.u1, t.v0);
    rlVertex2f(right, y);
    rlEnd();
}

// A run of quads on one texture is drawn as raylib draws each of them
// (rlSetTexture(texture), rlBegin(RL_QUADS), rlNormal3f, rlColor4ub, the
// corners, rlEnd, rlSetTexture(0)) but states nothing twice. What the calls
// left out would do, the run does otherwise:
// - the texture, mode and normal are set at the start of the run, and nothing
//   in the run changes them;
// - raylib flushes a full batch in the rlSetTexture(0) after a quad; between
//   two quads of a run, rlCheckRenderBatchLimit(0) flushes on the same
//   condition, and keeps the run's draw on its texture and mode through the
//   flush, which is what the next quad's rlSetTexture and rlBegin would set;
// - the run ends with rlSetTexture(0), as its last quad would.
// rlReserveQuads opens the run so (and again, changing nothing, for the rest
// of it after a flush); where it declines, the per-vertex calls go on from
// there.
inline void BetweenQuads() { rlCheckRenderBatchLimit(0); }
inline void EndRun() { rlSetTexture(0); }

inline void SetColor(Color c) { rlColor4ub(c.r, c.g, c.b, c.a); }
inline bool SameColor(Color a, Color b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The texture coordinates of a quad's four corners, in the order Quad() sets them.
struct CornerTexCoords {
    float c[8];
};
inline CornerTexCoords InCornerOrder(const TexCoords &t) { return CornerTexCoords{{t.u0, t.v0, t.u0, t.v1, t.u1, t.v1, t.u1, t.v0}}; }

// Quad `q` of a reserved span, written as Quad() would have the per-vertex
// calls write it (rlReserveQuads has written its depths and normals).
inline void WriteQuad(const rlQuadSpan &span, int q, float x, float y, float right, float bottom,
                      const float (&texcoords)[8], std::uint32_t color)
{
    float *v = span.vertices + 12 * q;
    v[0] = x;
    v[1] = y;
    v[3] = x;
    v[4] = bottom;
    v[6] = right;
    v[7] = bottom;
    v[9] = right;
    v[10] = y;
    std::memcpy(span.texcoords + 8 * q, texcoords, sizeof texcoords);
    // Stored as whole words (the bytes r, g, b, a in memory order, as Color
    // holds them), so that the stores are not taken for ones that may
    // change any of the caller's data.
    auto *k = reinterpret_cast<std::uint32_t *>(span.colors + 16 * q);
    k[0] = color;
    k[1] = color;
    k[2] = color;
    k[3] = color;
}

// What the per-vertex calls of a run's last quad leave as rlgl's current
// texture coordinate and colour, which a script's next vertex takes unless it
// sets its own, then rlSetTexture(0): a run written straight into the batch
// leaves the same.
// `last` is the last quad's corner texture coordinates.
inline void EndDirectRun(const float *last, Color color)
{
    rlEndQuads(last[6], last[7], color.r, color.g, color.b, color.a);
}

// The font's figures every glyph of a call shares.
struct GlyphFrame {
    const Font *font;
    float scale, padding, twicePadding, width, height;
    bool negativeScale;  // scale < 0
};

// The frame of the GUI font at a text size. Cheap enough to compute again
// after a call into rlgl rather than keep its floats across it (the calling
// convention keeps no float register through a call).
inline GlyphFrame Frame(float size)
{
    const Font &font = gui.font;
    const float scale = size / static_cast<float>(font.baseSize);
    const float padding = static_cast<float>(font.glyphPadding);
    return GlyphFrame{&font, scale, padding, 2.0f * padding, static_cast<float>(font.texture.width),
                      static_cast<float>(font.texture.height), scale < 0};
}

// Whether a glyph's atlas or screen rectangle has a negative size (only a
// damaged font has one): DrawTexturePro draws it, mirrored. A screen size is
// the atlas size times the scale, negative only when the scale is and the
// atlas size is not.
inline bool Mirrored(const GlyphFrame &f, int index)
{
    const Rectangle &atlas = f.font->recs[index];
    const float sourceWidth = atlas.width + f.twicePadding, sourceHeight = atlas.height + f.twicePadding;
    if (sourceWidth < 0 || sourceHeight < 0) return true;
    return f.negativeScale && (sourceWidth * f.scale < 0 || sourceHeight * f.scale < 0);
}

// A glyph's figures before its position is added, and its screen corners
// and texture coordinates, as DrawTextCodepoint and DrawTexturePro compute
// them (x is the position plus the offset times the scale, less the padding
// times the scale; the right edge x plus the padded width times the scale).
struct GlyphCorners {
    float x, y, right, bottom;
    TexCoords t;
};
inline GlyphQuadFigures Figures(const GlyphFrame &f, int index)
{
    const Rectangle &atlas = f.font->recs[index];
    const GlyphInfo &glyph = f.font->glyphs[index];
    const float sourceX = atlas.x - f.padding, sourceY = atlas.y - f.padding;
    const float sourceWidth = atlas.width + f.twicePadding, sourceHeight = atlas.height + f.twicePadding;
    const float u0 = sourceX / f.width, v0 = sourceY / f.height;
    const float u1 = (sourceX + sourceWidth) / f.width, v1 = (sourceY + sourceHeight) / f.height;
    return GlyphQuadFigures{static_cast<float>(glyph.offsetX) * f.scale,
                            static_cast<float>(glyph.offsetY) * f.scale,
                            sourceWidth * f.scale,
                            sourceHeight * f.scale,
                            {u0, v0, u0, v1, u1, v1, u1, v0}};
}
inline GlyphCorners Place(const GlyphQuadFigures &e, Vector2 position, float paddingScaled)
{
    const float x = position.x + e.dx - paddingScaled;
    const float y = position.y + e.dy - paddingScaled;
    const float *t = e.texcoords;
    return GlyphCorners{x, y, x + e.width, y + e.height, TexCoords{t[0], t[1], t[4], t[3]}};
}
inline GlyphCorners Corners(const GlyphFrame &f, const GlyphQuad &g)
{
    return Place(Figures(f, g.index), g.position, f.padding * f.scale);
}

// The sink's glyph cache for the GUI font at a text size, started over (a new
// stamp) when the font or size is another than the one it holds.
inline unsigned GlyphQuadStamp(float size)
{
    GlyphQuadCache &c = gui.glyphQuads;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(size);
    if (c.stamp != 0 && c.version == gui.fontVersion && c.glyphs == gui.font.glyphs && c.recs == gui.font.recs &&
        c.size == bits) [[likely]]
        return c.stamp;
    c.version = gui.fontVersion;
    c.glyphs = gui.font.glyphs;
    c.recs = gui.font.recs;
    c.size = bits;
    if (++c.stamp == 0) {  // every stamp given out: none may hold
        c.stamps.fill(0);
        c.stamp = 1;
    }
    return c.stamp;
}

// A run of glyphs none of which is mirrored, on the font's texture, at a
// text size. The frame is computed after the calls that open the run and
// reserve its room, and held in registers through the stores into the batch;
// a glyph's figures come from the cache where it holds them.
[[gnu::always_inline]] inline void GlyphRunQuads(const GlyphQuad *glyphs, int count, float size, Color color)
{
    const unsigned texture = gui.font.texture.id;
    const unsigned stamp = GlyphQuadStamp(size);
    int done = 0;
    rlQuadSpan span;
    const float *last = nullptr;  // the last quad's corner texture coordinates, in the batch
    while (done < count) {
        const int quads = rlReserveQuads(texture, count - done, &span);
        if (quads == 0) break;
        const GlyphFrame f = Frame(size);
        const float paddingScaled = f.padding * f.scale;
        GlyphQuadCache &cache = gui.glyphQuads;
        const std::uint32_t packed = std::bit_cast<std::uint32_t>(color);
        for (int q = 0; q < quads; q++) {
            const GlyphQuad &g = glyphs[done + q];
            const auto index = static_cast<unsigned>(g.index);
            GlyphQuadFigures missed;
            const GlyphQuadFigures *e = &missed;
            if (index < cache.figures.size() && cache.stamps[index] == stamp) [[likely]] {
                e = &cache.figures[index];
            } else {
                missed = Figures(f, g.index);
                if (index < cache.figures.size()) {
                    cache.figures[index] = missed;
                    cache.stamps[index] = stamp;
                }
            }
            const float x = g.position.x + e->dx - paddingScaled;
            const float y = g.position.y + e->dy - paddingScaled;
            WriteQuad(span, q, x, y, x + e->width, y + e->height, e->texcoords, packed);
        }
        last = span.texcoords + 8 * (quads - 1);
        done += quads;
    }
    if (done == count) {
        EndDirectRun(last, color);
        return;
    }

    // Through the per-vertex calls, from the first quad the batch did not take.
    SetColor(color);
    for (int i = done; i < count; i++) {
        if (i > 0) BetweenQuads();
        // Computed after the call above, so that nothing of it has to outlive a call.
        const GlyphCorners c = Corners(Frame(size), glyphs[i]);
        Quad(c.x, c.y, c.right, c.bottom, c.t);
    }
    EndRun();
}

}  // namespace

extern "C" {

// As DrawRectangle -> DrawRectanglePro (no origin, no rotation) with the
// shapes texture and its source rectangle as raylib holds them now. The
// colour is set again only where it changes (a border's four sides share one).
void GuiSinkRectangles(const PixelRect *rects, int count)
{
    if (count <= 0) return;
    const Texture2D shapes = GetShapesTexture();
    const Rectangle s = GetShapesTextureRectangle();
    const float w = static_cast<float>(shapes.width), h = static_cast<float>(shapes.height);
    const TexCoords t{s.x / w, s.y / h, (s.x + s.width) / w, (s.y + s.height) / h};
    const CornerTexCoords corners = InCornerOrder(t);

    int done = 0;
    rlQuadSpan span;
    while (done < count) {
        const int quads = rlReserveQuads(shapes.id, count - done, &span);
        if (quads == 0) break;
        for (int q = 0; q < quads; q++) {
            const PixelRect &r = rects[done + q];
            const float x = static_cast<float>(r.x), y = static_cast<float>(r.y);
            WriteQuad(span, q, x, y, x + static_cast<float>(r.width), y + static_cast<float>(r.height), corners.c,
                      std::bit_cast<std::uint32_t>(r.color));
        }
        done += quads;
    }
    if (done == count) {
        EndDirectRun(corners.c, rects[count - 1].color);
        return;
    }

    // Through the per-vertex calls, from the first quad the batch did not take.
    Color current = rects[done].color;
    SetColor(current);
    for (int i = done; i < count; i++) {
        const PixelRect &r = rects[i];
        if (i > 0) {
            BetweenQuads();
            if (!SameColor(r.color, current)) {
                current = r.color;
                SetColor(current);
            }
        }
        const float x = static_cast<float>(r.x), y = static_cast<float>(r.y);
        Quad(x, y, x + static_cast<float>(r.width), y + static_cast<float>(r.height), t);
    }
    EndRun();
}

// As DrawTextCodepoint -> DrawTexturePro (no origin, no rotation) with the
// GUI font. A glyph whose atlas or screen rectangle has a negative size
// (only a damaged font has one) is left to DrawTexturePro itself, which
// mirrors it; the run ends before it and starts again after it.
void GuiSinkGlyphs(const GlyphQuad *glyphs, int count, float size, Color color)
{
    const Font &font = gui.font;
    if (count <= 0 || font.texture.id == 0) return;
    // The text layout keeps, with its glyph widths, whether any glyph of the
    // font is mirrored at a scale that is not negative: most often none is,
    // and the glyphs go as one run without a look at each.
    const GlyphWidthCache &c = gui.glyphWidths;
    if (c.version == gui.fontVersion && c.recs == font.recs && c.glyphs == font.glyphs &&
        c.glyphCount == font.glyphCount && !c.mirrored && !(size / static_cast<float>(font.baseSize) < 0)) {
        GlyphRunQuads(glyphs, count, size, color);
        return;
    }

    int i = 0;
    while (i < count) {
        const GlyphFrame f = Frame(size);
        int end = i;
        while (end < count && !Mirrored(f, glyphs[end].index)) end++;
        if (end > i) GlyphRunQuads(glyphs + i, end - i, size, color);
        if (end == count) break;
        const float scale = f.scale, padding = f.padding;
        const GlyphQuad &g = glyphs[end];
        const Rectangle &atlas = font.recs[g.index];
        const GlyphInfo &glyph = font.glyphs[g.index];
        const float sourceWidth = atlas.width + f.twicePadding, sourceHeight = atlas.height + f.twicePadding;
        const Rectangle dest{g.position.x + static_cast<float>(glyph.offsetX) * scale - padding * scale,
                             g.position.y + static_cast<float>(glyph.offsetY) * scale - padding * scale,
                             sourceWidth * scale, sourceHeight * scale};
        const Rectangle source{atlas.x - padding, atlas.y - padding, sourceWidth, sourceHeight};
        DrawTexturePro(font.texture, source, dest, Vector2{0, 0}, 0.0f, color);
        i = end + 1;
    }
}

}  // extern "C"
