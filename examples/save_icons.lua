-- save_icons.lua: writes the active icon table, with the icons' names, to an
-- icon file that GuiLoadIcons reads back. With `bold`, every picture is
-- thickened by one pixel to the right first (examples/icons/bold.rgi is made so).
-- Usage: dravel examples/save_icons.lua out.rgi [bold]
--
-- Icon file: "rGI ", version, reserved, icon count N and icon size 16 (all
-- 16-bit little-endian), then N names of 32 bytes, then N bitmaps of 8
-- little-endian 32-bit words (two 16-pixel rows per word, bit 0 leftmost).
local api = require "dravel.api"
local bit = require "bit"

local ICONS, WORDS, NAME_SIZE = 512, 8, 32

local function u16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local function u32(n)
  return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, math.floor(n / 16777216) % 256)
end

-- Each 16-bit row ORed with itself moved one pixel right; a row's last pixel
-- does not spill into the next row.
local function thicken(word)
  return bit.bor(word, bit.band(bit.lshift(word, 1), 0xfffefffe)) % 0x100000000
end

local function save(path, bold)
  local table_ = api.GuiGetIcons()
  local parts = { "rGI ", u16(100), u16(0), u16(ICONS), u16(16) }
  for id = 0, ICONS - 1 do
    local name = (api.ICON_NAMES[id] or ""):sub(1, NAME_SIZE)
    parts[#parts + 1] = name .. string.rep("\0", NAME_SIZE - #name)
  end
  for i = 0, ICONS * WORDS - 1 do
    local word = tonumber(table_[i])
    if bold then word = thicken(word) end
    parts[#parts + 1] = u32(word)
  end
  local f = assert(io.open(path, "wb"))
  f:write(table.concat(parts))
  f:close()
end

local out = assert(arg[1], "usage: dravel examples/save_icons.lua out.rgi [bold]")
save(out, arg[2] == "bold")
print(string.format("wrote %d icons to %s", ICONS, out))
