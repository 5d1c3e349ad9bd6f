-- dravel.icon_file: the icon files it writes are read back by the GUI's own
-- loader word for word and name for name; its reader refuses what is not a
-- sound 16x16 icon file; its picture source reproduces the project's
-- pictures exactly and passes the build's check after an edit.
local api = require "dravel.api"
local icons = require "dravel.icon_file"
local files = require "dravel.files"
local t = require "support"
local ffi = api.ffi
ffi.cdef "void free(void *ptr);"

local SRC = os.getenv("DRAVEL_SOURCE_DIR")
local builtin = icons.from_table(api.GuiGetIcons(), icons.MAX_ICONS, api.ICON_NAMES)

-- Names are compared for ids first .. last (all by default).
local function same_sets(a, b, what, first, last)
  t.eq(a.count, b.count, what .. ": count")
  for i = 0, a.count * icons.WORDS - 1 do
    if a.words[i] ~= b.words[i] then
      error(string.format("%s: word %d: %08x, want %08x", what, i, a.words[i], b.words[i]), 2)
    end
  end
  for id = first or 0, last or a.count - 1 do t.eq(a.names[id], b.names[id], what .. ": name of icon " .. id) end
end

-- Pixels land where the GUI draws them: the widest rows of the upward
-- triangle (icon 121, word 4 = 0x1ffc0ff8) and single pixels at the corners
-- of a word's two rows.
do
  local rows = icons.rows(builtin, 121)
  t.eq(rows[9], "...#########....", "row 8 of icon 121")
  t.eq(rows[10], "..###########...", "row 9 of icon 121")
  local cases = {
    { x = 0, y = 0, word = 0, value = 0x00000001 },
    { x = 15, y = 0, word = 0, value = 0x00008000 },
    { x = 0, y = 1, word = 0, value = 0x00010000 },
    { x = 15, y = 15, word = 7, value = 0x80000000 },
    { x = 3, y = 8, word = 4, value = 0x00000008 },
  }
  for _, c in ipairs(cases) do
    local set = icons.new(2)
    icons.put(set, 1, c.x, c.y, true)
    t.eq(set.words[8 + c.word], c.value, string.format("word of pixel (%d, %d)", c.x, c.y))
    assert(icons.get(set, 1, c.x, c.y), "pixel reads back")
    icons.put(set, 1, c.x, c.y, false)
    assert(icons.empty(set, 1), "pixel clears")
  end
end

-- The built-in set and an edited, shorter set with a name of all 32 bytes:
-- the GUI's loader reads back every word and name; our reader does too.
do
  local small = icons.new(3)
  icons.put(small, 2, 7, 9, true)
  small.names[1] = string.rep("N", icons.NAME_BYTES)
  small.names[2] = "DOT"
  for _, case in ipairs({ { "built-in", builtin }, { "small", small } }) do
    local what, set = case[1], case[2]
    local image = icons.encode(set)
    same_sets(assert(icons.decode(image)), set, what .. " through our reader")
    local names = api.GuiLoadIconsFromMemory(ffi.cast("const unsigned char *", image), #image, true)
    assert(names ~= nil, what .. ": the GUI refused the file")
    local loaded = api.GuiGetIcons()
    for i = 0, set.count * icons.WORDS - 1 do
      if loaded[i] ~= set.words[i] then error(string.format("%s: GUI word %d: %08x, want %08x", what, i, loaded[i], set.words[i])) end
    end
    for id = 0, set.count - 1 do
      t.eq(ffi.string(names[id]), set.names[id] or "", what .. ": GUI name of icon " .. id)
      ffi.C.free(names[id])
    end
    -- (The list has an entry for each of the GUI's 512 icons.)
    if set.count < icons.MAX_ICONS then t.eq(names[set.count], nil, what .. ": no name past the count") end
    ffi.C.free(names)
  end
end

-- What the reader refuses.
do
  local good = icons.encode(icons.new(2))
  local function with(at, bytes) return good:sub(1, at - 1) .. bytes .. good:sub(at + #bytes) end
  local cases = {
    { "empty", "" },
    { "header only, cut", good:sub(1, 11) },
    { "signature", with(1, "rGI!") },
    { "count 0", with(9, "\0\0") },
    { "count -1", with(9, "\255\255") },
    { "count 513", with(9, "\1\2") },
    { "size 32", with(11, "\32\0") },
    { "one byte short", good:sub(1, -2) },
  }
  for _, c in ipairs(cases) do
    local set, err = icons.decode(c[2])
    t.eq(set, nil, c[1])
    assert(type(err) == "string" and err ~= "", c[1] .. ": a reason")
  end
  assert(icons.decode(good .. "extra"), "trailing bytes are ignored")
end

-- The project's picture source: read and written back byte for byte, with
-- the words the GUI was built with.
local function slurp(path) return assert(files.read(path)) end
local source = slurp(SRC .. "/gui/icon_pictures.inc")
local set, groups, preamble = icons.import_pictures(source)
assert(set, groups)
-- (The pictures name ids 1 .. 256; id 0 is the header's GUI_ICON_NONE.)
same_sets(set, builtin, "pictures against the built-in table", icons.FIRST_PICTURE, icons.LAST_PICTURE)
t.eq(icons.export_pictures(set, groups, preamble), source, "exported picture source")
t.eq(#icons.picture_problems(set), 0, "problems of the built-in set")

-- An edited set exported in place of the pictures passes the build's checks
-- and reads back as edited; a set with an empty icon does not, and says so.
-- The build's check is the host's Python script, which a Windows program has
-- no way to start: there the answer is nil, and only the Lua module's own
-- naming of the problems is checked.
local function check_in_place(pictures, with_ids)
  if t.windows then return nil end
  local dir = t.tmpname()
  os.remove(dir)
  assert(t.make_dir(dir .. "/scripts") and t.make_dir(dir .. "/gui"))
  assert(t.copy_file(SRC .. "/scripts/icon_set.py", dir .. "/scripts/icon_set.py"))
  assert(t.copy_file(SRC .. "/gui/dravel_gui.h", dir .. "/gui/dravel_gui.h"))
  assert(files.write(dir .. "/gui/icon_pictures.inc", pictures))
  local script = dir .. "/scripts/icon_set.py"
  local status = os.execute(string.format("python3 %q check >/dev/null 2>&1", script))
  if status == 0 and with_ids then
    status = os.execute(string.format("python3 %q ids --check >/dev/null 2>&1", script))
  end
  assert(t.remove_tree(dir))
  return status == 0
end

icons.put(set, 5, 7, 7, not icons.get(set, 5, 7, 7))
set.names[5] = "FILE_EDITED"
local edited = icons.export_pictures(set, groups, preamble)
local back = assert(icons.import_pictures(edited))
same_sets(back, set, "edited set through its picture source")
-- The header's ids follow the names: a renamed icon needs `ids` run again.
set.names[5] = builtin.names[5]
assert(check_in_place(icons.export_pictures(set, groups, preamble), true) ~= false, "edited pictures pass the build's checks")
-- Without headings the pictures pass; the header's grouped ids would change.
assert(check_in_place(icons.export_pictures(set)) ~= false, "without headings too")

for i = 0, icons.WORDS - 1 do set.words[9 * icons.WORDS + i] = 0 end
assert(check_in_place(icons.export_pictures(set, groups, preamble)) ~= true, "an empty icon fails the build's check")
t.eq(icons.picture_problems(set)[1], "icon 9 is empty", "problem named")

-- The other problems the build refuses, each named, each refused by its check.
local cases = {
  { "margin", function(s) icons.put(s, 7, 0, 5, true) end, "icon 7 draws in the 1-pixel margin" },
  { "twice", function(s) for i = 0, icons.WORDS - 1 do s.words[8 * icons.WORDS + i] = s.words[7 * icons.WORDS + i] end end,
    "icon 8: same picture as icon 7" },
  { "name", function(s) s.names[7] = "lower" end, "icon 7: name lower is not UPPER_SNAKE_CASE" },
  { "name twice", function(s) s.names[8] = s.names[7] end, "icon 8: name " .. builtin.names[7] .. " already used by icon 7" },
}
for _, c in ipairs(cases) do
  local s = assert(icons.import_pictures(source))
  c[2](s)
  t.eq(table.concat(icons.picture_problems(s), "; "), c[3], c[1])
  assert(check_in_place(icons.export_pictures(s)) ~= true, c[1] .. ": the build's check refuses it too")
end
if t.windows then print("not run on Windows: the build's own check of the pictures (the host's python3)") end
print("ok")
