-- Lua functions that raylib's mixer may call from its audio thread.
-- The mixer calls stream callbacks and processors on its own thread, holding its lock,
-- while the script goes on running on the main thread. A function of the script's own
-- Lua state must never be handed to it: one Lua state is never entered from two threads.
-- Here each callback gets a Lua state of its own, used by the audio thread alone once the
-- callback is installed. The two sides share only plain memory blocks (numbers, samples)
-- that the caller allocates from the C heap (calloc, declared here), so that they outlive
-- a script that fails before it detaches the callback; an error inside the callback is
-- caught there, stops further calls and is kept for `check`.
local ffi = require "ffi"
local C = ffi.C

if not pcall(ffi.typeof, "lua_State") then ffi.cdef "typedef struct lua_State lua_State;" end
ffi.cdef [[
lua_State *luaL_newstate(void);
void luaL_openlibs(lua_State *L);
int luaL_loadstring(lua_State *L, const char *s);
int lua_pcall(lua_State *L, int nargs, int nresults, int errfunc);
const char *lua_tolstring(lua_State *L, int idx, size_t *len);
void lua_close(lua_State *L);
void *calloc(size_t count, size_t size);
void free(void *block);
]]

local M = {}

-- Text that makes the address of a block usable inside another state's chunk.
local function address(ptr)
  return string.format("%.0f", tonumber(ffi.cast("uintptr_t", ffi.cast("const void *", ptr))))
end

-- The chunk run in the new state: declarations, the shared block, the user's source
-- (a chunk that returns function(buffer, frames)), and the guarded C entry point.
local PRELUDE = [[
local ffi = require "ffi"
ffi.cdef "typedef void (*AudioCallback)(void *bufferData, unsigned int frames);"
ffi.cdef [=[%s]=]
local shared = ffi.cast(%q, %s)
local errbuf = ffi.cast("char *", %s)
local body = assert(loadstring(%q, "=audio callback"))(shared)
local failed = false
local function guarded(buffer, frames)
  if failed then return end
  local ok, err = pcall(body, buffer, frames)
  if not ok then
    failed = true
    local text = tostring(err):sub(1, 255)
    ffi.copy(errbuf, text, #text)
  end
end
ENTRY = ffi.cast("AudioCallback", guarded)
return string.format("%%.0f", tonumber(ffi.cast("uintptr_t", ENTRY)))
]]

-- Builds a callback from `source` in a fresh Lua state. `cdef` declares the shared
-- block's type in that state, `ctype` names its pointer type and `shared` is the block
-- (allocated and kept alive by the caller). Returns a record with `fn` (an AudioCallback
-- for raylib), `check()` (raises the callback's error, if any) and `close()` (only after
-- raylib can no longer call `fn`: the stream is unloaded or the processor detached).
function M.callback(cdef, ctype, shared, source)
  local errbuf = ffi.cast("char *", C.calloc(256, 1))
  local L = C.luaL_newstate()
  assert(L ~= nil, "no memory for a Lua state")
  C.luaL_openlibs(L)
  local chunk = string.format(PRELUDE, cdef, ctype, address(shared), address(errbuf), source)
  if C.luaL_loadstring(L, chunk) ~= 0 or C.lua_pcall(L, 0, 1, 0) ~= 0 then
    local message = ffi.string(C.lua_tolstring(L, -1, nil))
    C.lua_close(L)
    C.free(errbuf)
    error("audio callback: " .. message, 2)
  end
  local entry = ffi.cast("AudioCallback", tonumber(ffi.string(C.lua_tolstring(L, -1, nil))))
  local cb = { fn = entry, errbuf = errbuf, shared = shared }
  function cb.check()
    if errbuf[0] ~= 0 then error("audio callback failed: " .. ffi.string(errbuf), 2) end
  end
  function cb.close()
    if L ~= nil then C.lua_close(L); C.free(errbuf); L = nil end
  end
  return cb
end

return M
