// draw.cpp: the drawing sink. Every rectangle, icon pixel and glyph the GUI
// draws ends here and goes as quads straight into raylib's render batch
// through its GL layer, with the same vertices, texture coordinates and
// colours (with the same float arithmetic) as raylib's DrawRectangle and
// DrawTextCodepoint put there, and with the batch flushed between the same
// two quads, so every picture stays byte for byte what those functions would
// draw, under whatever camera, scissor or render target a script has set.
// What differs is what is not repeated: the glyph is found by the index the
// text layout keeps instead of a search of the font's table, and the calls
// that only set again a state already set (texture, mode, normal, colour) are
// made once per run of quads.
#include "internal.h"

#include "rlgl.h"

#include <bit>
#include <cstdint>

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
inline void BeginRun(unsigned texture)
{
    rlSetTexture(texture);
    rlBegin(RL_QUADS);
    rlNormal3f(0.0f, 0.0f, 1.0f);
}
inline void BetweenQuads() { rlCheckRenderBatchLimit(0); }
inline void EndRun() { rlSetTexture(0); }

inline void SetColor(Color c) { rlColor4ub(c.r, c.g, c.b, c.a); }
inline bool SameColor(Color a, Color b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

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

    BeginRun(shapes.id);
    Color current = rects[0].color;
    SetColor(current);
    for (int i = 0; i < count; i++) {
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
    const unsigned texture = font.texture.id;
    const float scale = size / static_cast<float>(font.baseSize);
    const float padding = static_cast<float>(font.glyphPadding);
    const float width = static_cast<float>(font.texture.width), height = static_cast<float>(font.texture.height);

    const float twicePadding = 2.0f * padding;

    bool begun = false;
    for (int i = 0; i < count; i++) {
        const int index = glyphs[i].index;
        const Rectangle &atlas = font.recs[index];
        const float sourceWidth = atlas.width + twicePadding, sourceHeight = atlas.height + twicePadding;
        if (sourceWidth < 0 || sourceHeight < 0 || sourceWidth * scale < 0 || sourceHeight * scale < 0) [[unlikely]] {
            if (begun) EndRun();
            const GlyphInfo &glyph = font.glyphs[index];
            const Vector2 at = glyphs[i].position;
            const Rectangle dest{at.x + static_cast<float>(glyph.offsetX) * scale - padding * scale,
                                 at.y + static_cast<float>(glyph.offsetY) * scale - padding * scale,
                                 sourceWidth * scale, sourceHeight * scale};
            const Rectangle source{atlas.x - padding, atlas.y - padding, sourceWidth, sourceHeight};
            DrawTexturePro(font.texture, source, dest, Vector2{0, 0}, 0.0f, color);
            begun = false;  // it set the colour and normal its own way
            continue;
        }
        if (!begun) {
            BeginRun(texture);
            SetColor(color);
            begun = true;
        } else {
            BetweenQuads();
        }
        // Computed after the call above, so that nothing of it has to outlive a call.
        const GlyphInfo &glyph = font.glyphs[index];
        const Vector2 at = glyphs[i].position;
        const float x = at.x + static_cast<float>(glyph.offsetX) * scale - padding * scale;
        const float y = at.y + static_cast<float>(glyph.offsetY) * scale - padding * scale;
        const float sourceX = atlas.x - padding, sourceY = atlas.y - padding;
        const TexCoords t{sourceX / width, sourceY / height, (sourceX + (atlas.width + twicePadding)) / width,
                          (sourceY + (atlas.height + twicePadding)) / height};
        Quad(x, y, x + (atlas.width + twicePadding) * scale, y + (atlas.height + twicePadding) * scale, t);
    }
    if (begun) EndRun();
}

}  // extern "C"
