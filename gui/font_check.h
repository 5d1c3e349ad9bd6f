// font_check.h: the check that a TrueType file is safe to hand to the
// graphics library's font loader (font_check.cpp).
#pragma once

#include <cstdint>
#include <span>

// The largest font size, in pixels, that a style file may ask for. The
// printable ASCII set of a common font (DejaVu Sans) at 512 px fills an
// atlas of 4096 x 4096 pixels (32 MB once it holds grey and alpha); at
// 1024 px it needs 8192 x 8192 (128 MB), past the atlas limit below and
// the texture size many GPUs accept.
inline constexpr int kMaxFontSize = 512;

// The most pixels the loader's atlas, and the glyph images it renders before
// packing them, may take for one font: 8192 x 4096.
inline constexpr std::int64_t kMaxFontAtlasPixels = 8192 * 4096;

// Whether the graphics library's TrueType reader, loading `file` at `size`
// pixels for `codepoints` (the 95 printable ASCII characters when empty),
// reads only inside the file and stays within bounded memory and work.
// Every table and glyph the reader touches for these codepoints is checked:
// the table directory, head, hhea, maxp, hmtx, loca, the cmap subtable it
// picks (formats 0, 4, 6, 12 and 13), each glyph's outline (contours, flags,
// coordinates, composites to a limited depth and count), the rendered glyph
// sizes, the outline's flattening and the atlas the glyphs are packed into.
// Fonts with CFF outlines (no glyf table) are refused: the reader's CFF
// interpreter reads far more than it checks. A size outside 1..kMaxFontSize,
// or a font in which none of the codepoints has a glyph, is refused too.
bool GuiFontFileIsSafe(std::span<const unsigned char> file, int size, std::span<const int> codepoints);
