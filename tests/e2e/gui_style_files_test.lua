-- Style files in the real program: the example styles load the same from
-- their text and binary files; a binary style carrying the default font's
-- atlas and glyph tables, compressed by the graphics library, draws text
-- pixel for pixel as the default font does; a text style naming a missing
-- font falls back to the default font.
local t = require "support"
local ffi, C = t.ffi, t.C

ffi.cdef [[
int GuiGetStyle(int control, int property);
void GuiSetStyle(int control, int property, int value);
void GuiLoadStyleDefault(void);
void GuiLoadStyle(const char *fileName);
void GuiLoadStyleFromMemory(const unsigned char *fileData, int dataSize);
Font GuiGetFont(void);
int GuiLabel(Rectangle bounds, const char *text);
int GuiButton(Rectangle bounds, const char *text);
Font GetFontDefault(void);
Image LoadImageFromTexture(Texture2D texture);
int GetPixelDataSize(int width, int height, int format);
unsigned char *CompressData(const unsigned char *data, int dataSize, int *compDataSize);
void MemFree(void *ptr);
]]

local source = os.getenv("DRAVEL_SOURCE_DIR")
local styles = source .. "/examples/styles/"

-- The whole style table as one string.
local function table_now()
  local parts = {}
  for slot = 0, 15 do
    for prop = 0, 23 do parts[#parts + 1] = bit.tohex(C.GuiGetStyle(slot, prop)) end
  end
  return table.concat(parts, " ")
end

local function load(file)
  C.GuiLoadStyleDefault()
  C.GuiLoadStyle(file)
  return table_now()
end

-- Example styles: both encodings give one table, and it is not the default.
C.GuiLoadStyleDefault()
local default = table_now()
for _, name in ipairs { "dark", "high-contrast" } do
  local text = load(styles .. name .. "-text.style")
  local binary = load(styles .. name .. "-binary.style")
  t.eq(text, binary, name .. ": text and binary tables")
  t.eq(text ~= default, true, name .. " differs from the default")
end
load(styles .. "dark-text.style")
t.eq(bit.tohex(C.GuiGetStyle(0, 19)), "1e2228ff", "dark background")
t.eq(bit.tohex(C.GuiGetStyle(7, 1)), "2b3038ff", "dark fill reaches the combo box slot")
load(styles .. "high-contrast-binary.style")
t.eq(C.GuiGetStyle(0, 16), 16, "high contrast text size")
t.eq(C.GuiGetStyle(2, 12), 2, "high contrast border width in the button slot")

-- Binary images built here, in little-endian fields.
local function i32(v) return ffi.string(ffi.new("int32_t[1]", v), 4) end
local function i16(v) return ffi.string(ffi.new("int16_t[1]", v), 2) end
local function f32(v) return ffi.string(ffi.new("float[1]", v), 4) end

local function compress(ptr, size)
  local n = ffi.new("int[1]")
  local packed = C.CompressData(ffi.cast("const unsigned char *", ptr), size, n)
  local s = ffi.string(packed, n[0])
  C.MemFree(packed)
  return s
end

local function load_image(bytes)
  local buf = ffi.new("unsigned char[?]", #bytes)
  ffi.copy(buf, bytes, #bytes)
  C.GuiLoadStyleFromMemory(buf, #bytes)
end

t.open(320, 120, "style files")
C.GuiLoadStyleDefault()
local font = C.GetFontDefault()
local text = "Style files 0123"

-- The pixels of rows y0..y1, columns x0..x1 after `draw` on white; `channel`
-- picks what a pixel shows (all of it when nil).
local function pixels_of(draw, x0, y0, x1, y1, channel)
  local img = t.pixels_after(function()
    C.ClearBackground(t.color(255, 255, 255))
    draw()
  end)
  local rows = {}
  for y = y0, y1 do
    local row = {}
    for x = x0, x1 do
      row[#row + 1] = channel and select(channel, t.pixel(img, x, y)) or table.concat({ t.pixel(img, x, y) }, ":")
    end
    rows[#rows + 1] = table.concat(row, ",")
  end
  C.UnloadImage(img)
  return table.concat(rows, "\n")
end

local function label_pixels()
  return pixels_of(function() C.GuiLabel(t.rect(10, 10, 300, 40), text) end, 10, 10, 200, 50, 1)
end
local want = label_pixels()

-- A button: its rectangles are drawn with the shapes texture.
local function button_pixels()
  return pixels_of(function() C.GuiButton(t.rect(10, 60, 200, 40), text) end, 10, 60, 210, 100)
end
local want_button = button_pixels()

-- The default font as a version 400 image with every part compressed.
local atlas = C.LoadImageFromTexture(font.texture)
local atlasSize = C.GetPixelDataSize(atlas.width, atlas.height, atlas.format)
local packedAtlas = compress(atlas.data, atlasSize)
local recs, glyphs = {}, {}
for i = 0, font.glyphCount - 1 do
  local r, g = font.recs[i], font.glyphs[i]
  recs[#recs + 1] = f32(r.x) .. f32(r.y) .. f32(r.width) .. f32(r.height)
  glyphs[#glyphs + 1] = i32(g.value) .. i32(g.offsetX) .. i32(g.offsetY) .. i32(g.advanceX)
end
recs, glyphs = table.concat(recs), table.concat(glyphs)
local packedRecs = compress(ffi.cast("const char *", recs), #recs)
local packedGlyphs = compress(ffi.cast("const char *", glyphs), #glyphs)
local solid = font.recs[95]

-- `white`: whether the image names the atlas' solid block for the shapes.
local function font_image(white)
  local w = white and { solid.x + 1, solid.y + 1, solid.width - 2, solid.height - 2 } or { 0, 0, 0, 0 }
  return table.concat {
    "rGS ", i16(400), i16(0), i32(1), i16(0), i16(17), i32(1), i32(1),
    i32(font.baseSize), i32(font.glyphCount), i32(0),
    f32(w[1]), f32(w[2]), f32(w[3]), f32(w[4]),
    i32(atlasSize), i32(#packedAtlas), i32(atlas.width), i32(atlas.height), i32(atlas.format),
    packedAtlas, i32(#packedRecs), packedRecs, i32(#packedGlyphs), packedGlyphs,
  }
end
local image = font_image(true)
C.UnloadImage(atlas)
t.eq(#packedAtlas < atlasSize, true, "the atlas compresses")

load_image(image)
local installed = C.GuiGetFont()
t.eq(installed.texture.id ~= font.texture.id and installed.texture.id ~= 0, true, "a texture of its own")
t.eq(installed.glyphCount, font.glyphCount, "glyph count")
t.eq(installed.baseSize, font.baseSize, "base size")
t.eq(installed.glyphs[33].value, font.glyphs[33].value, "glyph 33")
t.eq(installed.recs[60].x, font.recs[60].x, "rectangle 60")
t.eq(label_pixels(), want, "text drawn with the loaded font")
t.eq(button_pixels(), want_button, "rectangles drawn with the loaded font's solid block")

-- A second font over the first releases the first, whose atlas the shapes
-- were drawn with: they are drawn with a white pixel of their own again.
load_image(font_image(false))
t.eq(C.GuiGetFont().texture.id ~= installed.texture.id, true, "the second font is installed")
t.eq(button_pixels(), want_button, "rectangles after the shapes' atlas was released")
t.eq(label_pixels(), want, "text drawn with the second font")
load_image(image)
installed = C.GuiGetFont()

-- Cut short, the same image changes nothing.
C.GuiSetStyle(0, 17, 5)
load_image(image:sub(1, #image - 1))
t.eq(C.GuiGetFont().texture.id, installed.texture.id, "font after a cut image")
t.eq(C.GuiGetStyle(0, 17), 5, "spacing after a cut image")

-- A text style whose font file is missing: the default font, size 10, spacing 1.
local dir = t.tmpname()
os.remove(dir)
assert(t.make_dir(dir))
local f = assert(io.open(dir .. "/missing.style", "w"))
f:write("# a font that is not there\nv 600\np 00 16 0x00000018\nf 24 gone.ttf 0\n")
f:close()
C.GuiLoadStyle(dir .. "/missing.style")
assert(t.remove_tree(dir))
t.eq(C.GuiGetFont().texture.id, font.texture.id, "default font after a missing font file")
t.eq(C.GuiGetStyle(0, 16), 10, "text size back to 10")
t.eq(C.GuiGetStyle(0, 17), 1, "spacing back to 1")

-- The conversions and the expander stay inside the GUI.
for _, name in ipairs { "ConvertRGBtoHSV", "ConvertHSVtoRGB", "InflateRaw" } do
  ffi.cdef("void " .. name .. "(void);")
  t.eq(pcall(function() return C[name] end), false, name .. " reachable")
end

C.GuiLoadStyleDefault()
C.CloseWindow()
