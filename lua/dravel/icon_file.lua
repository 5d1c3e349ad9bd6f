-- dravel.icon_file: icon sets as plain Lua data, their files and their
-- picture source. Reads and writes icon files ("rGI ", what GuiLoadIcons
-- loads) and the 16x16 text-art pictures the built-in icons are compiled
-- from (gui/icon_pictures.inc). Drawing and the active table are the GUI's.
--
-- A set: { count = N, names = { [id] = "NAME" }, words = { [id * 8 + i] = w } }
-- with ids 0 .. N-1, eight 32-bit words per icon: word i holds rows 2i (bits
-- 0-15) and 2i+1 (bits 16-31), bit 0 of a row being its leftmost pixel.
local bit = require "bit"

local files = require "dravel.files"

local M = {}

M.SIZE = 16          -- pixels per side
M.WORDS = 8          -- 32-bit words per icon
M.NAME_BYTES = 32    -- name field per icon in a file
M.MAX_ICONS = 512    -- the GUI's table; files with more names are refused
M.SIGNATURE = "rGI "
M.VERSION = 100
M.FIRST_PICTURE, M.LAST_PICTURE = 1, 256  -- ids the picture source holds

local function u32(w) return w % 0x100000000 end

-- An empty set of `count` icons.
function M.new(count)
  count = count or M.MAX_ICONS
  local set = { count = count, names = {}, words = {} }
  for i = 0, count * M.WORDS - 1 do set.words[i] = 0 end
  return set
end

-- A copy of `count` icons of a GUI icon table (a pointer from GuiGetIcons),
-- with names from `names` (a table indexed by id) when given.
function M.from_table(ptr, count, names)
  local set = M.new(count)
  for i = 0, count * M.WORDS - 1 do set.words[i] = tonumber(ptr[i]) end
  for id = 0, count - 1 do set.names[id] = names and names[id] or nil end
  return set
end

-- Grows the set so that it holds icon `id`.
function M.ensure(set, id)
  while set.count <= id do
    for i = 0, M.WORDS - 1 do set.words[set.count * M.WORDS + i] = 0 end
    set.count = set.count + 1
  end
end

local function bit_of(x, y) return y % 2 * 16 + x end

-- Whether pixel (x, y) of icon `id` is drawn.
function M.get(set, id, x, y)
  local w = set.words[id * M.WORDS + math.floor(y / 2)] or 0
  return bit.band(w, bit.lshift(1, bit_of(x, y))) ~= 0
end

-- Draws (on = true) or clears pixel (x, y) of icon `id`.
function M.put(set, id, x, y, on)
  M.ensure(set, id)
  local at = id * M.WORDS + math.floor(y / 2)
  local mask = bit.lshift(1, bit_of(x, y))
  set.words[at] = u32(on and bit.bor(set.words[at], mask) or bit.band(set.words[at], bit.bnot(mask)))
end

-- Whether icon `id` draws nothing.
function M.empty(set, id)
  for i = 0, M.WORDS - 1 do
    if (set.words[id * M.WORDS + i] or 0) ~= 0 then return false end
  end
  return true
end

-- The eight words of icon `id`, as a list (1-based).
function M.icon_words(set, id)
  local out = {}
  for i = 0, M.WORDS - 1 do out[i + 1] = set.words[id * M.WORDS + i] or 0 end
  return out
end

-- ------------------------------------------------------------------ icon files

local function le16(n) n = n % 0x10000; return string.char(n % 256, math.floor(n / 256)) end
local function le32(n)
  n = u32(n)
  return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, math.floor(n / 16777216))
end

-- The icon file image of a set, names included.
function M.encode(set)
  local parts = { M.SIGNATURE, le16(M.VERSION), le16(0), le16(set.count), le16(M.SIZE) }
  for id = 0, set.count - 1 do
    local name = (set.names[id] or ""):sub(1, M.NAME_BYTES)
    parts[#parts + 1] = name .. string.rep("\0", M.NAME_BYTES - #name)
  end
  for i = 0, set.count * M.WORDS - 1 do parts[#parts + 1] = le32(set.words[i] or 0) end
  return table.concat(parts)
end

local function read16(s, at)
  local a, b = s:byte(at, at + 1)
  local n = a + b * 256
  return n >= 0x8000 and n - 0x10000 or n
end

local function read32(s, at)
  local a, b, c, d = s:byte(at, at + 3)
  return a + b * 256 + c * 65536 + d * 16777216
end

-- A set from an icon file image, or nil and the reason it is refused: the
-- signature, a count outside 1 .. 512, icons not 16x16, or data shorter than
-- the names and pictures it announces.
function M.decode(data)
  if type(data) ~= "string" or #data < 12 then return nil, "not an icon file (too short)" end
  if data:sub(1, 4) ~= M.SIGNATURE then return nil, "not an icon file (signature)" end
  local count, size = read16(data, 9), read16(data, 11)
  if count < 1 or count > M.MAX_ICONS then return nil, "icon count " .. count .. " outside 1 .. " .. M.MAX_ICONS end
  if size ~= M.SIZE then return nil, "icons of " .. size .. " pixels, not " .. M.SIZE end
  local names_at = 13
  local words_at = names_at + count * M.NAME_BYTES
  if #data < words_at - 1 + count * M.WORDS * 4 then return nil, "file shorter than its " .. count .. " icons" end
  local set = M.new(count)
  for id = 0, count - 1 do
    local field = data:sub(names_at + id * M.NAME_BYTES, names_at + (id + 1) * M.NAME_BYTES - 1)
    local name = field:match("^[^%z]*")
    set.names[id] = name ~= "" and name or nil
  end
  for i = 0, count * M.WORDS - 1 do set.words[i] = read32(data, words_at + i * 4) end
  return set
end

local read_file, write_file = files.read, files.write


-- The set in an icon file, or nil and a message.
function M.load(path)
  local data, err = read_file(path)
  if not data then return nil, err end
  return M.decode(data)
end

-- Writes the set to an icon file; true, or nil and a message.
function M.save(path, set) return write_file(path, M.encode(set)) end

-- ------------------------------------------------------------------ picture source

local DEFAULT_PREAMBLE = [[
// The built-in icon pictures, one entry per icon id: 16 rows of 16 columns,
// '#' a drawn pixel, '.' a clear one, leftmost column first. They are packed
// into the icon table's words at compile time (icons.cpp).

]]

-- The 16 rows of icon `id` as text art.
function M.rows(set, id)
  local rows = {}
  for y = 0, M.SIZE - 1 do
    local row = {}
    for x = 0, M.SIZE - 1 do row[x + 1] = M.get(set, id, x, y) and "#" or "." end
    rows[y + 1] = table.concat(row)
  end
  return rows
end

-- Whether icon `id` draws in its outer ring of pixels, which the built-in
-- pictures leave clear.
local function touches_margin(set, id)
  for i = 0, M.SIZE - 1 do
    if M.get(set, id, i, 0) or M.get(set, id, i, M.SIZE - 1) or M.get(set, id, 0, i) or M.get(set, id, M.SIZE - 1, i) then
      return true
    end
  end
  return false
end

-- What keeps the set from being a picture source the build accepts: icons
-- without a name or with a name that is not UPPER_SNAKE_CASE, names used
-- twice, empty pictures, pictures in the margin or drawn twice. A list of
-- messages, empty when there is nothing. (The build also keeps the icons
-- the controls draw themselves as they are.)
function M.picture_problems(set)
  local problems, seen, pictures = {}, {}, {}
  for id = M.FIRST_PICTURE, M.LAST_PICTURE do
    local name = set.names[id]
    if not name or name == "" then
      problems[#problems + 1] = "icon " .. id .. " has no name"
    elseif not (name:match("^[A-Z][A-Z0-9]*$") or name:match("^[A-Z][A-Z0-9]*_[A-Z0-9_]*[A-Z0-9]$"))
        or name:find("__", 1, true) then
      problems[#problems + 1] = "icon " .. id .. ": name " .. name .. " is not UPPER_SNAKE_CASE"
    elseif seen[name] then
      problems[#problems + 1] = "icon " .. id .. ": name " .. name .. " already used by icon " .. seen[name]
    end
    if name then seen[name] = seen[name] or id end
    if id >= set.count or M.empty(set, id) then
      problems[#problems + 1] = "icon " .. id .. " is empty"
    else
      if touches_margin(set, id) then problems[#problems + 1] = "icon " .. id .. " draws in the 1-pixel margin" end
      local picture = table.concat(M.icon_words(set, id), " ")
      if pictures[picture] then problems[#problems + 1] = "icon " .. id .. ": same picture as icon " .. pictures[picture] end
      pictures[picture] = pictures[picture] or id
    end
  end
  return problems
end

-- The picture source of icons 1 .. 256: the preamble (a comment; a default
-- one when nil), then one entry per icon, each group heading from `groups`
-- ({ [first id] = "heading" }) just before its first icon.
function M.export_pictures(set, groups, preamble)
  local out = { preamble or DEFAULT_PREAMBLE }
  for id = M.FIRST_PICTURE, M.LAST_PICTURE do
    if groups and groups[id] then out[#out + 1] = "    // ===== " .. groups[id] .. " =====\n" end
    out[#out + 1] = string.format('    { %d, "%s", {\n', id, set.names[id] or "")
    for _, row in ipairs(M.rows(set, id)) do out[#out + 1] = '        "' .. row .. '",\n' end
    out[#out + 1] = "    }},\n"
  end
  return table.concat(out)
end

-- A set of 512 icons from a picture source, with its group headings and its
-- preamble (the text before the first entry or heading); or nil and a
-- message naming the first entry that is not well formed.
function M.import_pictures(text)
  local set, groups = M.new(M.MAX_ICONS), {}
  local first = text:find("\n[ \t]*// =====", 1) or text:find("\n[ \t]*{", 1)
  local preamble = first and text:sub(1, first) or text
  local pending
  local pos = #preamble + 1
  local line_no = select(2, preamble:gsub("\n", "")) + 1
  local entry
  for line in text:sub(pos):gmatch("([^\n]*)\n?") do
    local heading = line:match("^%s*// =====%s*(.-)%s*=====%s*$")
    local id, name = line:match('^%s*{%s*(%d+)%s*,%s*"([^"]*)"%s*,%s*{%s*$')
    local row = line:match('^%s*"([#.]*)",?%s*$')
    if heading then
      pending = heading
    elseif id then
      if entry then return nil, "line " .. line_no .. ": entry for icon " .. entry.id .. " not closed" end
      id = tonumber(id)
      if id < 0 or id >= M.MAX_ICONS then return nil, "line " .. line_no .. ": icon id " .. id .. " out of range" end
      entry = { id = id, rows = {} }
      set.names[id] = name
      if pending then groups[id], pending = pending, nil end
    elseif row and entry then
      if #row ~= M.SIZE or #entry.rows >= M.SIZE then
        return nil, "line " .. line_no .. ": icon " .. entry.id .. " needs 16 rows of 16 '#' or '.'"
      end
      local y = #entry.rows
      entry.rows[y + 1] = row
      for x = 0, M.SIZE - 1 do
        if row:sub(x + 1, x + 1) == "#" then M.put(set, entry.id, x, y, true) end
      end
    elseif line:match("^%s*}},%s*$") and entry then
      if #entry.rows ~= M.SIZE then return nil, "line " .. line_no .. ": icon " .. entry.id .. " has " .. #entry.rows .. " rows" end
      entry = nil
    elseif not line:match("^%s*$") and not line:match("^%s*//") then
      return nil, "line " .. line_no .. ": not part of an icon entry: " .. line:sub(1, 40)
    end
    line_no = line_no + 1
  end
  if entry then return nil, "icon " .. entry.id .. " not closed at the end" end
  return set, groups, preamble
end

return M
