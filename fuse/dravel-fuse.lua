#!/usr/bin/env dravel
-- dravel-fuse: makes one executable of a game folder. A copy of dravel is
-- written, and after it a zip archive (written by dravel itself, through its
-- module dravel.zipwriter) of the Lua modules that ship with dravel and of the
-- folder's files; the copy then runs the folder's main.lua when started.
-- Usage: dravel-fuse <game-folder> <output> [--windows[=<dravel.exe>]] [--windowed]
-- With --windows the copy is of the Windows program: the dravel.exe named, or
-- by default the one beside this tool (as the Windows zip holds them). Run by
-- dravel.exe on Windows, the copy is of the running program unless another
-- dravel.exe is named. --windowed makes a Windows game that starts without a
-- console (the GUI subsystem): it shows a run-time error in a message box.

local ffi = require "ffi"
local zipwriter = require "dravel.zipwriter"
local onWindows = package.config:sub(1, 1) == "\\"

ffi.cdef "long GetFileModTime(const char *fileName);"
if onWindows then
  ffi.cdef "uint32_t GetModuleFileNameA(void *module, char *name, uint32_t size);"
else
  ffi.cdef [[
char *realpath(const char *path, char *resolved);
void free(void *pointer);
int chmod(const char *path, unsigned int mode);
unsigned int umask(unsigned int mask);
]]
end
local C = ffi.C

local function fail(message)
  io.stderr:write("dravel-fuse: ", message, "\n")
  os.exit(1)
end

local function read_all(path)
  local f = io.open(path, "rb")
  if not f then return nil end
  local data = f:read("*a")
  f:close()
  return data
end

local function exists(path)
  local f = io.open(path, "rb")
  if f then f:close() end
  return f ~= nil
end

local usage = "Usage: dravel-fuse <game-folder> <output> [--windows[=<dravel.exe>]] [--windowed]"
local folder, output, windows, windowsProgram, windowed
for _, a in ipairs(arg) do
  if a == "--windows" then windows = true
  elseif a == "--windowed" then windowed = true
  elseif a:match("^%-%-windows=") then windows, windowsProgram = true, a:sub(#"--windows=" + 1)
  elseif not folder then folder = a
  elseif not output then output = a
  else fail("too many arguments\n" .. usage) end
end
if not (folder and output) then fail(usage) end
if onWindows then windows = true end
if windowed and not windows then fail("--windowed makes a Windows game: add --windows") end
local listed, listError = zipwriter.files(folder)
if not listed then fail(listError) end
if not exists(folder .. "/main.lua") then fail(folder .. " has no main.lua") end

-- The program with the subsystem of its PE optional header set to the GUI
-- one (2; the console one is 3); nil when the header is not one.
local function windowed_copy(program)
  local function u16(at) return program:byte(at + 1) + 256 * program:byte(at + 2) end
  if #program < 0x40 then return nil end
  local pe = u16(0x3C) + 65536 * u16(0x3E)
  local optional = pe + 24
  if program:sub(pe + 1, pe + 4) ~= "PE\0\0" or #program < optional + 70 or u16(optional) ~= 0x20B then return nil end
  local subsystem = optional + 68
  return program:sub(1, subsystem) .. "\2\0" .. program:sub(subsystem + 3)
end

-- The running program's own file, and where this tool lives (the source
-- tree's fuse/, an installation's bin/, or the unzipped Windows folder).
local self, here
if onWindows then
  local name = ffi.new("char[32768]")
  local length = C.GetModuleFileNameA(nil, name, 32768)
  if length == 0 or length >= 32768 then fail("cannot tell where this program is") end
  self = ffi.string(name, length)
  here = arg[0]:match("^(.*)[/\\]") or "."
else
  self = "/proc/self/exe"
  local resolved = C.realpath(arg[0], nil)
  local tool = resolved ~= nil and ffi.string(resolved) or arg[0]
  if resolved ~= nil then C.free(resolved) end
  here = tool:match("^(.*)/") or "."
end

-- The program the game runs on: this dravel, or for --windows the Windows
-- program named, or else the one beside this tool (on Windows: this one).
local runtime, program = self
if windows then
  if windowsProgram == "" then fail("--windows=: name the Windows program, e.g. --windows=dravel.exe") end
  runtime = windowsProgram or (onWindows and self or here .. "/dravel.exe")
  program = read_all(runtime)
  if not program then
    if windowsProgram then fail("--windows: cannot read " .. runtime) end
    fail("--windows: no dravel.exe beside dravel-fuse (in " .. here .. "); name the Windows program with "
         .. "--windows=<path of dravel.exe> (it comes in the Windows zip, or from `make windows`)")
  end
  if program:sub(1, 2) ~= "MZ" then fail("--windows: " .. runtime .. " is not a Windows program") end
  if windowed then program = windowed_copy(program) or fail("--windowed: " .. runtime .. " has no PE header") end
else
  program = read_all(runtime) or fail("cannot read " .. runtime)
end

-- The modules that ship with dravel: the folder that holds dravel/api.lua.
local modules
for _, candidate in ipairs({ here .. "/lua", here .. "/../lua", here .. "/../share/lua/5.1" }) do
  if exists(candidate .. "/dravel/api.lua") then modules = candidate break end
end
if not modules then
  local found = package.searchpath("dravel.api", package.path)
  modules = found and found:gsub("[/\\]dravel[/\\]api%.lua$", "")
end

local out = io.open(output, "wb") or fail("cannot write " .. output)
local wrote = out:write(program)
out:close()
if not wrote then os.remove(output) fail("cannot write " .. output) end

local function abandon(message)
  os.remove(output)
  fail(message)
end

-- The game's files (leaving out the output itself when it is written inside
-- the folder), and dravel's modules except those the game has its own of. The
-- editor definitions (dravel/meta/) are for writing scripts, never loaded: a
-- game goes without them.
local gameFiles, err = zipwriter.files(folder, output)
if not gameFiles then abandon(err) end
local shipped = {}
if modules then
  local names, merr = zipwriter.files(modules .. "/dravel")
  if not names then abandon(merr) end
  local own = {}
  for _, name in ipairs(gameFiles) do own[name] = true end
  for _, name in ipairs(names) do
    if not own["dravel/" .. name] and not name:match("^meta/") then shipped[#shipped + 1] = name end
  end
end

local zip, zerr = zipwriter.open(output, "append")
if not zip then abandon(zerr) end
local function pack(from, name)
  local data = read_all(from) or abandon("cannot read " .. from)
  local ok, aerr = zip:add(name, data, tonumber(C.GetFileModTime(from)))
  if not ok then abandon(aerr) end
end
for _, name in ipairs(shipped) do pack(modules .. "/dravel/" .. name, "dravel/" .. name) end
for _, name in ipairs(gameFiles) do pack(folder .. "/" .. name, name) end
local closed, cerr = zip:close()
if not closed then abandon(cerr) end
if not onWindows then
  local mask = C.umask(0)
  C.umask(mask)
  C.chmod(output, bit.band(bit.bnot(mask), 511))
end

local written = io.open(output, "rb")
local size = written:seek("end")
written:close()
print(("%s: %d bytes (dravel %d, game archive %d)"):format(output, size, #program, size - #program))
