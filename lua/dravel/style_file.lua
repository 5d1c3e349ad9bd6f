-- dravel.style_file: GUI styles as plain Lua data, and the writers of both
-- style file encodings (text "p <slot> <property> 0x<value>" lines; binary
-- "rGS " images, with a font's atlas and glyph tables when the style carries
-- a font). Reading files is the GUI's (GuiLoadStyle): a style is loaded
-- there and captured from the live table, so one loader serves every tool.
--
-- A style: { values = { [slot * 24 + property] = int }, font = nil | {
--   base_size, glyph_count, name, white = { x, y, width, height },
--   atlas = { width, height, format, data = string },
--   recs = { { x, y, width, height }, ... }, glyphs = { { value, offset_x, offset_y, advance_x }, ... } },
--   font_ref = nil | { size, file, codepoints } }  (the font file a text style names)
local api = require "dravel.api"
local ffi = api.ffi
local C = ffi.C

local files = require "dravel.files"

local M = {}

M.SLOTS, M.PROPERTIES = 16, 24
M.BASE = 16          -- properties below this are shared by every slot; slot 0 writes them to all
M.TEXT_VERSION = 600 -- "v" line of the text files written: the font file comes first in "f" lines
M.BINARY_VERSION = 600
M.FONT_NAME_BYTES = 32

M.SLOT_NAMES = { [0] = "DEFAULT", "LABEL", "BUTTON", "TOGGLE", "SLIDER", "PROGRESSBAR", "CHECKBOX",
  "COMBOBOX", "DROPDOWNBOX", "TEXTBOX", "VALUEBOX", "TABBAR", "LISTVIEW", "COLORPICKER", "SCROLLBAR", "STATUSBAR" }

local BASE_NAMES = { [0] = "BORDER_COLOR_NORMAL", "BASE_COLOR_NORMAL", "TEXT_COLOR_NORMAL",
  "BORDER_COLOR_FOCUSED", "BASE_COLOR_FOCUSED", "TEXT_COLOR_FOCUSED",
  "BORDER_COLOR_PRESSED", "BASE_COLOR_PRESSED", "TEXT_COLOR_PRESSED",
  "BORDER_COLOR_DISABLED", "BASE_COLOR_DISABLED", "TEXT_COLOR_DISABLED",
  "BORDER_WIDTH", "TEXT_PADDING", "TEXT_ALIGNMENT" }

-- Properties 16 .. 23 that mean something in a slot, by slot name.
local EXTENDED = {
  DEFAULT = { "TEXT_SIZE", "TEXT_SPACING", "LINE_COLOR", "BACKGROUND_COLOR", "TEXT_LINE_SPACING",
    "TEXT_ALIGNMENT_VERTICAL", "TEXT_WRAP_MODE" },
  TOGGLE = { "GROUP_PADDING", "GROUP_SPLIT_WIDTH" },
  SLIDER = { "SLIDER_WIDTH", "SLIDER_PADDING" },
  PROGRESSBAR = { "PROGRESS_PADDING", "PROGRESS_FROM_RIGHT" },
  CHECKBOX = { "CHECK_PADDING" },
  COMBOBOX = { "COMBO_BUTTON_WIDTH", "COMBO_BUTTON_SPACING" },
  DROPDOWNBOX = { "ARROW_PADDING", "DROPDOWN_ITEMS_SPACING", "DROPDOWN_HIDE_ARROW", "DROPDOWN_OPEN_UP" },
  TEXTBOX = { "TEXT_READONLY" },
  VALUEBOX = { "SPINNER_BUTTON_WIDTH", "SPINNER_BUTTON_SPACING" },
  TABBAR = { "TAB_WIDTH", "TAB_CLOSE_BUTTONS", "TAB_LINE_ON_TOP" },
  LISTVIEW = { "LIST_ITEMS_HEIGHT", "LIST_ITEMS_SPACING", "SCROLLBAR_WIDTH", "SCROLLBAR_SIDE",
    "LIST_ITEMS_BORDERED", "LIST_ITEMS_BORDER_WIDTH" },
  COLORPICKER = { "COLOR_SELECTOR_SIZE", "HUEBAR_WIDTH", "HUEBAR_PADDING", "HUEBAR_SELECTOR_HEIGHT",
    "HUEBAR_SELECTOR_OVERFLOW" },
  SCROLLBAR = { "ARROWS_SIZE", "ARROWS_VISIBLE", "SCROLL_SLIDER_PADDING", "SCROLL_SLIDER_SIZE",
    "SCROLL_PADDING", "SCROLL_SPEED" },
}

-- The header's name of a property in a slot (without GUI_PROP_), or nil for
-- an entry that means nothing there (it is still stored and written).
function M.property_name(slot, property)
  if property < 15 then return BASE_NAMES[property] end
  if property < M.BASE then return nil end
  local names = EXTENDED[M.SLOT_NAMES[slot]]
  return names and names[property - M.BASE + 1]
end

-- The properties that mean something in a slot, in id order. The base ones
-- of slots other than 0 override what slot 0 gives every slot.
function M.properties(slot)
  local out = {}
  for p = 0, M.PROPERTIES - 1 do
    if M.property_name(slot, p) then out[#out + 1] = p end
  end
  return out
end

-- Whether a property holds a colour (0xRRGGBBAA).
function M.is_colour(slot, property)
  if property < 12 then return true end
  return slot == 0 and (property == 18 or property == 19)
end

-- A name a person reads: "Border color (focused)", "Text size".
function M.label(slot, property)
  local name = M.property_name(slot, property)
  if not name then return "Property " .. property end
  local state = name:match("_(%u+)$")
  if property < 12 and state then
    name = name:sub(1, -#state - 2) .. " (" .. state:lower() .. ")"
  end
  name = name:gsub("_", " "):lower()
  return name:sub(1, 1):upper() .. name:sub(2)
end

local function u32(v) return v % 0x100000000 end
local function s32(v) v = u32(v); return v >= 0x80000000 and v - 0x100000000 or v end

-- ------------------------------------------------------------------ the live style

-- Every entry of the GUI's style table.
function M.capture_values()
  local values = {}
  for slot = 0, M.SLOTS - 1 do
    for p = 0, M.PROPERTIES - 1 do values[slot * M.PROPERTIES + p] = C.GuiGetStyle(slot, p) end
  end
  return values
end

-- Sets every entry of the GUI's style table: slot 0 first, whose base
-- properties reach every slot, then the other slots' own values.
function M.apply_values(values)
  for slot = 0, M.SLOTS - 1 do
    for p = 0, M.PROPERTIES - 1 do C.GuiSetStyle(slot, p, s32(values[slot * M.PROPERTIES + p] or 0)) end
  end
end

-- A font record's data (GuiGetFont's, say), with its atlas read back from
-- the texture; nil for no font or the graphics library's default font,
-- which a style does not carry. Needs a window (the texture lives there).
function M.capture_font(font)
  if font.texture.id == 0 or font.texture.id == C.GetFontDefault().texture.id then return nil end
  if font.glyphCount > 0 and (font.recs == nil or font.glyphs == nil) then return nil end
  local image = C.LoadImageFromTexture(font.texture)
  if image.data == nil then return nil end
  local bytes = C.GetPixelDataSize(image.width, image.height, image.format)
  local out = {
    base_size = font.baseSize, glyph_count = font.glyphCount,
    atlas = { width = image.width, height = image.height, format = image.format, data = ffi.string(image.data, bytes) },
    recs = {}, glyphs = {}, white = { x = 0, y = 0, width = 0, height = 0 },
  }
  C.UnloadImage(image)
  for i = 0, font.glyphCount - 1 do
    local r, g = font.recs[i], font.glyphs[i]
    out.recs[i + 1] = { x = r.x, y = r.y, width = r.width, height = r.height }
    out.glyphs[i + 1] = { value = g.value, offset_x = g.offsetX, offset_y = g.offsetY, advance_x = g.advanceX }
  end
  -- The solid area for shapes goes with the font when the shapes draw from its atlas.
  if C.GetShapesTexture().id == font.texture.id then
    local w = C.GetShapesTextureRectangle()
    out.white = { x = w.x, y = w.y, width = w.width, height = w.height }
  end
  return out
end

-- The GUI's whole style: every entry and its font.
function M.capture()
  return { values = M.capture_values(), font = M.capture_font(C.GuiGetFont()) }
end

-- ------------------------------------------------------------------ text files

-- Names in a text style's font line are read as one word of at most 31 bytes.
local FONT_LINE_NAME = 31

-- The text style file of a style. `font_names` ({ file, codepoints }, names
-- relative to the file's folder) adds a font line; a text file cannot carry
-- a font otherwise, and says so.
function M.encode_text(style, font_names)
  local lines = { "# dravel style, one line per entry: p <slot> <property> 0x<value> <name>",
    "v " .. M.TEXT_VERSION }
  for slot = 0, M.SLOTS - 1 do
    for p = 0, M.PROPERTIES - 1 do
      local name = M.property_name(slot, p)
      lines[#lines + 1] = string.format("p %02d %02d 0x%08x    %s_%s", slot, p,
        u32(style.values[slot * M.PROPERTIES + p] or 0), M.SLOT_NAMES[slot], name or ("PROPERTY_" .. p))
    end
  end
  if font_names then
    assert(#font_names.file <= FONT_LINE_NAME and not font_names.file:find("%s"), "font file name unfit for a font line")
    lines[#lines + 1] = string.format("f %d %s %s", style.font_ref.size, font_names.file, font_names.codepoints or "0")
  elseif style.font then
    lines[#lines + 1] = "# the font of this style is carried by its binary file only"
  end
  return table.concat(lines, "\n") .. "\n"
end

local function folder_of(path) return path:match("^(.*)[/\\][^/\\]*$") or "." end
local function base_name(path) return path:match("[^/\\]*$") end

-- The font line of a text style file as a reference to its files (paths
-- joined to the style's folder), or nil. Mirrors the loader: "v" lines set
-- the order of the two names, the last font line counts.
function M.read_font_ref(text, path)
  local folder, version, ref = folder_of(path), 0, nil
  for line in text:gmatch("[^\r\n]+") do
    local v = line:match("^v%s*(%d+)")
    if v then version = tonumber(v) end
    local size, first, second = line:match("^f%s*(%d+)%s+(%S+)%s*([^\r\n]*)")
    if size then
      local font, codepoints = second, first
      if version >= 600 then font, codepoints = first, second end
      ref = { size = tonumber(size), file = font ~= "" and folder .. "/" .. font or nil,
        codepoints = codepoints ~= "" and codepoints:sub(1, 1) ~= "0" and folder .. "/" .. codepoints or nil }
    end
  end
  return ref and ref.file and ref or nil
end

-- ------------------------------------------------------------------ binary files

assert(ffi.abi("le"), "style images are little-endian")
local scratch = ffi.new("union { int32_t i; float f; int16_t h; }")
local function i16(n) scratch.h = n; return ffi.string(scratch, 2) end
local function i32(n) scratch.i = s32(n); return ffi.string(scratch, 4) end
local function f32(n) scratch.f = n; return ffi.string(scratch, 4) end

-- A block of bytes compressed as the loader expands it (raw DEFLATE), or
-- nil when compressing does not make it smaller.
local function compress(data)
  local size = ffi.new("int[1]")
  local packed = C.CompressData(ffi.cast("const unsigned char *", data), #data, size)
  if packed == nil then return nil end
  local out = size[0] > 0 and size[0] < #data and ffi.string(packed, size[0]) or nil
  C.MemFree(packed)
  return out
end

-- A glyph table from version 400 on: its size field, then plain or compressed bytes.
local function sized_table(plain)
  local packed = compress(plain)
  if packed then return i32(#packed) .. packed end
  return i32(#plain) .. plain
end

-- The binary style image of a style; `version` (default 600) chooses the
-- font block's layout: from 400 the glyph tables carry sizes and may be
-- compressed, from 600 a 32-byte font name leads the block.
function M.encode_binary(style, version)
  version = version or M.BINARY_VERSION
  local parts = { "rGS ", i16(version), i16(0), i32(M.SLOTS * M.PROPERTIES) }
  for slot = 0, M.SLOTS - 1 do
    for p = 0, M.PROPERTIES - 1 do
      parts[#parts + 1] = i16(slot) .. i16(p) .. i32(style.values[slot * M.PROPERTIES + p] or 0)
    end
  end
  local font = style.font
  if not font then
    parts[#parts + 1] = i32(0)
    return table.concat(parts)
  end
  parts[#parts + 1] = i32(1)
  if version >= 600 then
    local name = (font.name or ""):sub(1, M.FONT_NAME_BYTES)
    parts[#parts + 1] = name .. string.rep("\0", M.FONT_NAME_BYTES - #name)
  end
  local atlas, w = font.atlas, font.white
  local packed = compress(atlas.data)
  parts[#parts + 1] = i32(font.base_size) .. i32(font.glyph_count) .. i32(0)
      .. f32(w.x) .. f32(w.y) .. f32(w.width) .. f32(w.height)
      .. i32(#atlas.data) .. i32(packed and #packed or 0)
      .. i32(atlas.width) .. i32(atlas.height) .. i32(atlas.format)
  parts[#parts + 1] = packed or atlas.data
  local recs, glyphs = {}, {}
  for i = 1, font.glyph_count do
    local r, g = font.recs[i], font.glyphs[i]
    recs[i] = f32(r.x) .. f32(r.y) .. f32(r.width) .. f32(r.height)
    glyphs[i] = i32(g.value) .. i32(g.offset_x) .. i32(g.offset_y) .. i32(g.advance_x)
  end
  recs, glyphs = table.concat(recs), table.concat(glyphs)
  if version >= 400 then
    parts[#parts + 1] = sized_table(recs) .. sized_table(glyphs)
  else
    parts[#parts + 1] = recs .. glyphs
  end
  return table.concat(parts)
end

-- ------------------------------------------------------------------ files

local read_file, write_file = files.read, files.write

-- A file name that a font line can hold: no spaces, at most 31 bytes, the
-- extension kept.
local function font_line_name(name)
  name = name:gsub("%s", "_")
  if #name <= FONT_LINE_NAME then return name end
  local ext = name:match("%.[^.]*$") or ""
  return name:sub(1, FONT_LINE_NAME - #ext) .. ext
end

-- The font files a text style at `path` names, copied into its folder
-- unless already there; { file, codepoints } as the font line names them.
local function place_font_files(ref, path)
  local folder = folder_of(path)
  local names = {}
  for _, key in ipairs({ "file", "codepoints" }) do
    if ref[key] then
      local name = font_line_name(base_name(ref[key]))
      local target = folder .. "/" .. name
      local data, err = read_file(ref[key])
      if not data then return nil, err end
      if read_file(target) ~= data then
        local ok, werr = write_file(target, data)
        if not ok then return nil, werr end
      end
      names[key] = name
    end
  end
  return names
end

-- Writes the style to `path` as "text" or "binary"; true, or nil and a
-- message. A text style whose font came from a font file names that file,
-- copied beside it.
function M.save(path, style, format)
  if format == "binary" then return write_file(path, M.encode_binary(style)) end
  local names
  if style.font_ref then
    local err
    names, err = place_font_files(style.font_ref, path)
    if not names then return nil, err end
  end
  return write_file(path, M.encode_text(style, names))
end

-- "text" or "binary", as the GUI's loader tells them apart (a first byte '#').
function M.format_of(data) return data:sub(1, 1) == "#" and "text" or "binary" end

-- Loads a style file with the GUI's loader over `base` (a values table: the
-- state a file's missing entries keep) and the default font, and captures
-- it; the GUI keeps the loaded style. Nil and a message for a file that
-- cannot be read.
function M.load(path, base)
  local data, err = read_file(path)
  if not data then return nil, err end
  if #data == 0 then return nil, path .. ": empty file" end
  if M.format_of(data) == "binary" and data:sub(1, 4) ~= "rGS " then return nil, path .. ": not a style file" end
  M.apply_values(base)
  C.GuiSetFont(C.GetFontDefault())
  C.GuiLoadStyle(path)
  local style = M.capture()
  if M.format_of(data) == "text" and style.font then style.font_ref = M.read_font_ref(data, path) end
  if style.font and style.font_ref then style.font.name = base_name(style.font_ref.file) end
  return style
end


return M
