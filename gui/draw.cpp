// draw.cpp: the drawing sink. Every rectangle, icon pixel and glyph the GUI
// draws ends here and goes as quads straight into raylib's render batch
// through its GL layer: the same calls in the same order, and the same
// vertices, texture coordinates and colours (with the same float arithmetic)
// as raylib's DrawRectangle and DrawTextCodepoint make, so every picture stays
// byte for byte what those functions would draw, under whatever camera,
// scissor or render target a script has set. What differs is what is not
// repeated: the glyph is found by the index the text layout keeps instead of
// a search of the font's table, and the calls that only set again a state
// already set (mode, normal, colour) are made once per run.
#include "internal.h"

#include "rlgl.h"

namespace {

struct TexCoords {
    float u0, v0, u1, v1;
};

// One quad, corners in raylib's order (top-left, bottom-left, bottom-right,
// top-right), closed with rlEnd as every one of raylib's primitives is (it
// steps the depth), and the texture set back to the default one, which
// flushes a full batch. The next quad of a run sets its texture again
// (Resume): the batch is flushed exactly where raylib flushes it.
inline void Quad(float x, float y, float width, float height, TexCoords t)
{
    rlTexCoord2f(t.u0, t.v0);
    rlVertex2f(x, y);
    rlTexCoord2f(t.u0, t.v1);
    rlVertex2f(x, y + height);
    rlTexCoord2f(t.u1, t.v1);
    rlVertex2f(x + width, y + height);
    rlTexCoord2f(t.u1, t.v0);
    rlVertex2f(x + width, y);
    rlEnd();
    rlSetTexture(0);
}

// The state every quad of a run shares, set once: the texture (for rlBegin,
// which files a new draw under it), quads, and the normal towards the viewer.
inline void BeginRun(unsigned texture)
{
    rlSetTexture(texture);
    rlBegin(RL_QUADS);
    rlNormal3f(0.0f, 0.0f, 1.0f);
}

// Before every quad of a run but its first.
inline void Resume(unsigned texture) { rlSetTexture(texture); }

}  // namespace

extern "C" {

// As DrawRectangle -> DrawRectanglePro (no origin, no rotation) with the
// shapes texture and its source rectangle as raylib holds them now.
void GuiSinkRectangles(const PixelRect *rects, int count)
{
    if (count <= 0) return;
    const Texture2D shapes = GetShapesTexture();
    const Rectangle s = GetShapesTextureRectangle();
    const float w = static_cast<float>(shapes.width), h = static_cast<float>(shapes.height);
    const TexCoords t{s.x / w, s.y / h, (s.x + s.width) / w, (s.y + s.height) / h};

    BeginRun(shapes.id);
    for (int i = 0; i < count; i++) {
        const PixelRect &r = rects[i];
        if (i > 0) Resume(shapes.id);
        rlColor4ub(r.color.r, r.color.g, r.color.b, r.color.a);
        Quad(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
             static_cast<float>(r.height), t);
    }
}

// As DrawTextCodepoint -> DrawTexturePro (no origin, no rotation) with the
// GUI font. A glyph whose atlas or screen rectangle has a negative size
// (only a damaged font has one) is left to DrawTexturePro itself, which
// mirrors it.
void GuiSinkGlyphs(const GlyphQuad *glyphs, int count, float size, Color color)
{
    const Font &font = gui.font;
    if (count <= 0 || font.texture.id == 0) return;
    const unsigned texture = font.texture.id;
    const float scale = size / static_cast<float>(font.baseSize);
    const float padding = static_cast<float>(font.glyphPadding);
    const float width = static_cast<float>(font.texture.width), height = static_cast<float>(font.texture.height);

    bool begun = false;
    for (int i = 0; i < count; i++) {
        const GlyphInfo &glyph = font.glyphs[glyphs[i].index];
        const Rectangle &atlas = font.recs[glyphs[i].index];
        const Vector2 at = glyphs[i].position;
        const Rectangle dest{at.x + static_cast<float>(glyph.offsetX) * scale - padding * scale,
                             at.y + static_cast<float>(glyph.offsetY) * scale - padding * scale,
                             (atlas.width + 2.0f * padding) * scale, (atlas.height + 2.0f * padding) * scale};
        const Rectangle source{atlas.x - padding, atlas.y - padding, atlas.width + 2.0f * padding,
                               atlas.height + 2.0f * padding};
        if (source.width < 0 || source.height < 0 || dest.width < 0 || dest.height < 0) [[unlikely]] {
            DrawTexturePro(font.texture, source, dest, Vector2{0, 0}, 0.0f, color);
            begun = false;  // it set the colour and normal its own way
            continue;
        }
        if (!begun) {
            BeginRun(texture);
            rlColor4ub(color.r, color.g, color.b, color.a);
            begun = true;
        } else {
            Resume(texture);
        }
        const TexCoords t{source.x / width, source.y / height, (source.x + source.width) / width,
                          (source.y + source.height) / height};
        Quad(dest.x, dest.y, dest.width, dest.height, t);
    }
}

}  // extern "C"
