-- dravel.style_file: a style written in either encoding and loaded back by
-- the GUI's own loader gives the same style table, whatever the table held
-- before; a style carrying a font gives back the same atlas pixels, glyph
-- rectangles and glyph records in every binary layout; a text style names
-- its font file and takes it along when saved elsewhere.
local api = require "dravel.api"
local styles = require "dravel.style_file"
local files = require "dravel.files"
local t = require "support"
local ffi, C = t.ffi, t.C

t.open(320, 200, "style files round trip")
C.GuiLoadStyleDefault()
local defaults = styles.capture_values()

-- Every property the module names is the header's constant of that name.
for slot = 0, styles.SLOTS - 1 do
  for _, p in ipairs(styles.properties(slot)) do
    t.eq(api["GUI_PROP_" .. styles.property_name(slot, p)], p, styles.SLOT_NAMES[slot] .. " property " .. p)
  end
  t.eq(api["GUI_CTRL_" .. styles.SLOT_NAMES[slot]], slot, "slot " .. slot)
end

local function s32(v) v = v % 0x100000000; return v >= 0x80000000 and v - 0x100000000 or v end

-- A table with every entry different, high bits included.
local function distinct_values(seed)
  local values = {}
  for i = 0, styles.SLOTS * styles.PROPERTIES - 1 do values[i] = s32(0x9e3779b9 * (i + seed)) end
  return values
end

local function same(got, want, path)
  if type(want) ~= "table" then
    if got ~= want then error(string.format("%s: got %s, want %s", path, tostring(got), tostring(want)), 0) end
    return
  end
  assert(type(got) == "table", path .. ": missing")
  for k, v in pairs(want) do same(got[k], v, path .. "." .. tostring(k)) end
  for k in pairs(got) do assert(want[k] ~= nil, path .. "." .. tostring(k) .. ": not expected") end
end

local dir = t.tmpname()
os.remove(dir)
assert(t.make_dir(dir .. "/a") and t.make_dir(dir .. "/b"))

-- Both encodings, saved and loaded from disk over a table that differs in
-- every entry.
for _, format in ipairs({ "text", "binary" }) do
  local style = { values = distinct_values(1) }
  local path = dir .. "/values-" .. format .. ".style"
  assert(styles.save(path, style, format))
  styles.apply_values(distinct_values(7))
  C.GuiLoadStyle(path)
  same(styles.capture_values(), style.values, format)
  local loaded = assert(styles.load(path, defaults))
  same(loaded.values, style.values, format .. " through load")
  t.eq(loaded.font, nil, format .. ": no font")
end

-- A font of our own: an atlas of 64x32 grey-alpha pixels, compressible
-- (stripes) or not (noise), and three glyphs.
local W, H, FORMAT = 64, 32, C.PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA
local function atlas_bytes(kind)
  local bytes, seed = {}, 12345
  for i = 1, W * H * 2 do
    if kind == "stripes" then
      bytes[i] = (math.floor((i - 1) / 8) % 3 == 0) and 255 or 0
    else
      seed = (seed * 1103515245 + 12345) % 0x80000000
      bytes[i] = math.floor(seed / 65536) % 256
    end
  end
  return string.char(unpack(bytes))
end

local RECS = { { 1, 1, 6, 9 }, { 8, 1, 5, 9 }, { 14.5, 2.25, 7, 10 } }
local GLYPHS = { { 65, 0, 1, 7 }, { 66, -1, 0, 6 }, { 0x20ac, 2, 3, 9 } }

local function install_font(pixels)
  local image = ffi.new("Image", ffi.cast("void *", pixels), W, H, 1, FORMAT)
  local texture = C.LoadTextureFromImage(image)
  assert(texture.id ~= 0, "texture made")
  local recs = ffi.cast("Rectangle *", C.MemAlloc(ffi.sizeof("Rectangle") * #RECS))
  local glyphs = ffi.cast("GlyphInfo *", C.MemAlloc(ffi.sizeof("GlyphInfo") * #GLYPHS))
  for i, r in ipairs(RECS) do
    recs[i - 1] = ffi.new("Rectangle", r)
    local g = GLYPHS[i]
    glyphs[i - 1].value, glyphs[i - 1].offsetX, glyphs[i - 1].offsetY, glyphs[i - 1].advanceX = g[1], g[2], g[3], g[4]
  end
  C.GuiSetFont(ffi.new("Font", { 18, #RECS, 0, texture, recs, glyphs }))
  C.SetShapesTexture(texture, t.rect(1, 1, 2, 2))
end

for _, kind in ipairs({ "stripes", "noise" }) do
  local pixels = atlas_bytes(kind)
  for _, version in ipairs({ 300, 400, 600 }) do
    local what = kind .. ", version " .. version
    C.GuiLoadStyleDefault()
    install_font(pixels)
    styles.apply_values(distinct_values(3))
    local style = styles.capture()
    assert(style.font, what .. ": the font is captured")
    t.eq(style.font.atlas.data, pixels, what .. ": atlas read back from the texture")
    same(style.font.white, { x = 1, y = 1, width = 2, height = 2 }, what .. ": white")

    local image = styles.encode_binary(style, version)
    local stored_plain = image:find(pixels, 1, true) ~= nil
    if kind == "stripes" then
      assert(not stored_plain and #image < #pixels, what .. ": the atlas is stored compressed")
    else
      assert(stored_plain, what .. ": noise is stored as it is")
    end

    C.GuiLoadStyleDefault()  -- releases our font; the loaded one replaces it
    styles.apply_values(defaults)
    C.GuiLoadStyleFromMemory(ffi.cast("const unsigned char *", image), #image)
    local back = styles.capture()
    same(back, style, what)
    t.eq(back.font.glyphs[3].value, 0x20ac, what .. ": glyph value")
    t.eq(back.font.recs[3].x, 14.5, what .. ": fractional rectangle")
  end
end

-- The same through files and load, with a file saved from what was loaded.
do
  C.GuiLoadStyleDefault()
  install_font(atlas_bytes("stripes"))
  local style = styles.capture()
  assert(styles.save(dir .. "/font.style", style, "binary"))
  local loaded = assert(styles.load(dir .. "/font.style", defaults))
  same(loaded.font, style.font, "font through a file")
  assert(styles.save(dir .. "/again.style", loaded, "binary"))
  same(assert(styles.load(dir .. "/again.style", defaults)), loaded, "font saved from a loaded style")
end

-- What load refuses.
for _, bad in ipairs({ { "missing", nil }, { "empty", "" }, { "signature", "rGS!" .. string.rep("\0", 12) } }) do
  local path = dir .. "/bad-" .. bad[1]
  if bad[2] then assert(files.write(path, bad[2])) end
  local style, err = styles.load(path, defaults)
  t.eq(style, nil, "load of a " .. bad[1] .. " file")
  assert(err, "a reason")
end

-- A text style names a font file; saved in another folder it takes the font
-- (and its codepoint file) along. Needs a TrueType font of the system.
local TTF = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
if not io.open(TTF, "rb") then
  print("skipped: text styles with a font file (no " .. TTF .. ")")
else
  assert(t.copy_file(TTF, dir .. "/a/Sans Font.ttf"))
  assert(files.write(dir .. "/a/letters.txt", "AB\u{20ac}"))
  local style = { values = distinct_values(5),
    font_ref = { size = 20, file = dir .. "/a/Sans Font.ttf", codepoints = dir .. "/a/letters.txt" } }
  assert(styles.save(dir .. "/a/with-font.style", style, "text"))
  local text = assert(files.read(dir .. "/a/with-font.style"))
  assert(text:find("\nf 20 Sans_Font.ttf letters.txt\n", 1, true), "the font line names the copied file")
  local loaded = assert(styles.load(dir .. "/a/with-font.style", defaults))
  assert(loaded.font, "the font was loaded")
  t.eq(loaded.font.glyph_count, 3, "glyphs of the codepoint file")
  t.eq(loaded.font.base_size, 20, "font size")
  t.eq(loaded.font.glyphs[3].value, 0x20ac, "last codepoint")
  same(loaded.values, style.values, "values beside a font line")

  assert(styles.save(dir .. "/b/moved.style", loaded, "text"))
  local moved = assert(styles.load(dir .. "/b/moved.style", defaults))
  same(moved.font, loaded.font, "font of the moved style")
  t.eq(moved.font_ref.file, dir .. "/b/Sans_Font.ttf", "font file beside the moved style")

  -- The binary file carries the font itself.
  assert(styles.save(dir .. "/b/moved.bin", moved, "binary"))
  os.remove(dir .. "/b/Sans_Font.ttf")
  local packed = assert(styles.load(dir .. "/b/moved.bin", defaults))
  same(packed.font.atlas, moved.font.atlas, "atlas carried by the binary file")
end

assert(t.remove_tree(dir))
C.CloseWindow()
print("ok")
