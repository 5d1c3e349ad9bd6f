-- dravel.exe's own resources, as Windows reads them from the running program:
-- its manifest makes UTF-8 the ANSI code page and the program aware of each
-- monitor's DPI from its start (before any window), and its version resource
-- carries the project's version (DRAVEL_VERSION, from CMake).
local ffi = require "ffi"
ffi.cdef [[
unsigned int GetACP(void);
void *GetThreadDpiAwarenessContext(void);
int GetAwarenessFromDpiAwarenessContext(void *context);
int AreDpiAwarenessContextsEqual(void *a, void *b);
int IsValidDpiAwarenessContext(void *context);
uint32_t GetModuleFileNameW(void *module, uint16_t *name, uint32_t size);
uint32_t GetFileVersionInfoSizeW(const uint16_t *name, uint32_t *handle);
int GetFileVersionInfoW(const uint16_t *name, uint32_t handle, uint32_t size, void *data);
int VerQueryValueW(const void *block, const uint16_t *path, void **value, uint32_t *length);
typedef struct {
  uint32_t signature, structVersion, fileVersionMS, fileVersionLS, productVersionMS, productVersionLS;
  uint32_t flagsMask, flags, os, type, subtype, dateMS, dateLS;
} FixedFileInfo;
]]
local C = ffi.C

local function check(got, want, what)
  if got ~= want then error(("%s: got %s, want %s"):format(what, tostring(got), tostring(want)), 2) end
end

local function wide(ascii)
  local w = ffi.new("uint16_t[?]", #ascii + 1)
  for i = 1, #ascii do w[i - 1] = ascii:byte(i) end
  return w
end

local function narrow(w, length)
  local chars = {}
  for i = 0, length - 1 do
    if w[i] == 0 then break end
    chars[#chars + 1] = string.char(w[i])
  end
  return table.concat(chars)
end

check(C.GetACP(), 65001, "the ANSI code page")
-- The second version of per-monitor awareness where the system has it (Wine 8
-- has not), else the first: the manifest names both, in that order.
local PER_MONITOR = 2
local V1, V2 = ffi.cast("void *", -3), ffi.cast("void *", -4)
local context = C.GetThreadDpiAwarenessContext()
check(C.GetAwarenessFromDpiAwarenessContext(context), PER_MONITOR, "DPI awareness before any window")
local expected = C.IsValidDpiAwarenessContext(V2) ~= 0 and V2 or V1
check(C.AreDpiAwarenessContextsEqual(context, expected) ~= 0, true, "the context, " .. tostring(expected))

local version = assert(os.getenv("DRAVEL_VERSION"), "DRAVEL_VERSION names the project's version")
local major, minor, patch = version:match("^(%d+)%.(%d+)%.(%d+)$")
assert(major, "a version of three numbers: " .. version)
local self = ffi.new("uint16_t[32768]")
assert(C.GetModuleFileNameW(nil, self, 32768) > 0)
local versions = ffi.load("version")
local size = versions.GetFileVersionInfoSizeW(self, nil)
assert(size > 0, "the program has a version resource")
local block = ffi.new("uint8_t[?]", size)
assert(versions.GetFileVersionInfoW(self, 0, size, block) ~= 0)
local value, length = ffi.new("void *[1]"), ffi.new("uint32_t[1]")
assert(versions.VerQueryValueW(block, wide("\\"), value, length) ~= 0)
local fixed = ffi.cast("FixedFileInfo *", value[0])
check(fixed.signature, 0xFEEF04BD, "the fixed version's signature")
check(fixed.fileVersionMS, tonumber(major) * 65536 + tonumber(minor), "file version, major and minor")
check(fixed.fileVersionLS, tonumber(patch) * 65536, "file version, patch")
check(fixed.productVersionMS, fixed.fileVersionMS, "product version, major and minor")
for _, name in ipairs({ "ProductVersion", "FileVersion" }) do
  assert(versions.VerQueryValueW(block, wide("\\StringFileInfo\\040904B0\\" .. name), value, length) ~= 0, name)
  check(narrow(ffi.cast("uint16_t *", value[0]), length[0]), version, name)
end
assert(versions.VerQueryValueW(block, wide("\\StringFileInfo\\040904B0\\ProductName"), value, length) ~= 0)
check(narrow(ffi.cast("uint16_t *", value[0]), length[0]), "dravel", "ProductName")
print("resources ok: code page 65001, per-monitor DPI awareness, version " .. version)
