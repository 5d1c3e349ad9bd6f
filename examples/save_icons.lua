-- save_icons.lua: writes the active icon table, with the icons' names, to an
-- icon file that GuiLoadIcons reads back. With `bold`, every picture is
-- thickened by one pixel to the right first (examples/icons/bold.rgi is made so).
-- Usage: dravel examples/save_icons.lua out.rgi [bold]
--
-- The file's format is dravel.icon_file's: this script only takes the table
-- from the GUI and changes its pictures.
local api = require "dravel.api"
local icon_file = require "dravel.icon_file"
local bit = require "bit"

-- Each 16-bit row ORed with itself moved one pixel right; a row's last pixel
-- does not spill into the next row.
local function thicken(word)
  return bit.bor(word, bit.band(bit.lshift(word, 1), 0xfffefffe)) % 0x100000000
end

local function save(path, bold)
  local set = icon_file.from_table(api.GuiGetIcons(), icon_file.MAX_ICONS, api.ICON_NAMES)
  if bold then
    for i = 0, set.count * icon_file.WORDS - 1 do set.words[i] = thicken(set.words[i]) end
  end
  assert(icon_file.save(path, set))
  return set.count
end

local out = assert(arg[1], "usage: dravel examples/save_icons.lua out.rgi [bold]")
print(string.format("wrote %d icons to %s", save(out, arg[2] == "bold"), out))
