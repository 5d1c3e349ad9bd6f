-- Text styles naming damaged fonts, in the real program with the graphics
-- library's real font loader: a font file cut short (after 262 bytes, inside
-- its table directory, or halfway) is refused and the style loads
-- without it, on the default font; a sound font loads; a size beyond 512 px
-- leaves the font line unused. The program runs on and ends normally.
local t = require "support"
local ffi, C = t.ffi, t.C

ffi.cdef [[
int GuiGetStyle(int control, int property);
void GuiLoadStyleDefault(void);
void GuiLoadStyle(const char *fileName);
Font GuiGetFont(void);
int GuiLabel(Rectangle bounds, const char *text);
Font GetFontDefault(void);
]]

local function read(path)
  local f = io.open(path, "rb")
  if not f then return nil end
  local bytes = f:read("*a")
  f:close()
  return bytes
end

-- The small test font of the fuzz seeds (after its two bytes of size and
-- codepoint set), and the system's own font when there is one.
local source = os.getenv("DRAVEL_SOURCE_DIR")
local fonts = { small = read(source .. "/tests/fuzz/seeds/font/format4"):sub(3) }
fonts.system = read("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

t.open(200, 100, "damaged fonts")
local default = C.GetFontDefault()
local dir = t.tmpname()
os.remove(dir)
assert(t.make_dir(dir))
local written = {}
local function write(name, bytes)
  local f = assert(io.open(dir .. "/" .. name, "wb"))
  f:write(bytes)
  f:close()
  written[#written + 1] = dir .. "/" .. name
end
local function load_style(line)
  write("s.style", "#\nv 600\np 00 16 0x00000014\n" .. line .. "\n")
  C.GuiLoadStyleDefault()
  C.GuiLoadStyle(dir .. "/s.style")
  return C.GuiGetFont()
end

for which, bytes in pairs(fonts) do
  write(which .. ".ttf", bytes)
  for _, length in ipairs { 262, 100, math.floor(#bytes / 2) } do
    local name = which .. "-cut-" .. length .. ".ttf"
    write(name, bytes:sub(1, length))
    local font = load_style("f 24 " .. name .. " 0")
    t.eq(font.texture.id, default.texture.id, which .. " font cut after " .. length .. " bytes: default font")
    t.eq(C.GuiGetStyle(0, 16), 10, which .. " font cut after " .. length .. " bytes: text size 10")
  end
  local font = load_style("f 24 " .. which .. ".ttf 0")
  t.eq(font.texture.id ~= default.texture.id and font.baseSize == 24, true, which .. " font loads whole")
  font = load_style("f 65535 " .. which .. ".ttf 0")
  t.eq(font.texture.id, default.texture.id, which .. " font at 65535 px: line unused")
  t.eq(C.GuiGetStyle(0, 16), 20, which .. " font at 65535 px: the style's text size stays")
end

-- The program runs on: a frame drawn with the style loaded last.
C.BeginDrawing()
C.ClearBackground(t.color(255, 255, 255))
C.GuiLabel(t.rect(10, 10, 180, 20), "still running")
C.EndDrawing()

for _, path in ipairs(written) do os.remove(path) end
os.remove(dir)
C.GuiLoadStyleDefault()
C.CloseWindow()
print("damaged fonts: ran on")
