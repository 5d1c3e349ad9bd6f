-- The icon file writer of the examples saves the built-in set so that
-- GuiLoadIcons reads back every word and every name exactly.
local api = require "dravel.api"
local t = require "support"
local ffi = api.ffi
ffi.cdef "void free(void *ptr);"

local ICONS, WORDS = 512, 8
local builtin = api.GuiGetIcons()
local before = {}
for i = 0, ICONS * WORDS - 1 do before[i] = builtin[i] end

local path = t.tmpname()
local writer = os.getenv("DRAVEL_SOURCE_DIR") .. "/examples/save_icons.lua"
t.eq(t.run_quietly(arg[-1], writer, path), true, "writer succeeded")

local names = api.GuiLoadIcons(path, true)
os.remove(path)
assert(names ~= nil, "the written file was refused")
local loaded = api.GuiGetIcons()
assert(loaded ~= builtin, "a successful load installs a new table")
for i = 0, ICONS * WORDS - 1 do
  if loaded[i] ~= before[i] then error(string.format("word %d: got %08x, want %08x", i, loaded[i], before[i])) end
end
for id = 0, ICONS - 1 do
  local want = api.ICON_NAMES[id] or ""
  local got = names[id] ~= nil and ffi.string(names[id]) or nil
  t.eq(got, want, "name of icon " .. id)
  ffi.C.free(names[id])
end
ffi.C.free(names)
t.eq(api.ICON_NAMES[128], "CROSS_SMALL", "a named control icon")
