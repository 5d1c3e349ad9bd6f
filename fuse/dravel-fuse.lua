#!/usr/bin/env dravel
-- dravel-fuse: makes one executable of a game folder. The folder's files go
-- into a zip archive (made by the zip program), together with the Lua modules
-- that ship with dravel, and the archive is appended to a copy of dravel; the
-- copy then runs the folder's main.lua when started.
-- Usage: dravel-fuse <game-folder> <output> [--windows[=<dravel.exe>]]
-- With --windows the copy is of the Windows program: the dravel.exe named, or
-- by default the one beside this tool (as the Windows zip holds them).

local function fail(message)
  io.stderr:write("dravel-fuse: ", message, "\n")
  os.exit(1)
end

local function quote(s) return "'" .. s:gsub("'", "'\\''") .. "'" end

local function run(command)
  local ok, how, code = os.execute(command)
  return ok == true or ok == 0 or (how == "exit" and code == 0)
end

local function capture(command)
  local p = io.popen(command)
  local out = p:read("*a")
  p:close()
  return (out:gsub("\n$", ""))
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

local usage = "Usage: dravel-fuse <game-folder> <output> [--windows[=<dravel.exe>]]"
local folder, output, windows, windowsProgram
for _, a in ipairs(arg) do
  if a == "--windows" then windows = true
  elseif a:match("^%-%-windows=") then windows, windowsProgram = true, a:sub(#"--windows=" + 1)
  elseif not folder then folder = a
  elseif not output then output = a
  else fail("too many arguments\n" .. usage) end
end
if not (folder and output) then fail(usage) end
-- The packing below uses the shell tools of Linux (zip, realpath, chmod).
if package.config:sub(1, 1) == "\\" then
  fail("runs on Linux: there, `dravel dravel-fuse.lua <game-folder> <output> --windows` makes a Windows game "
       .. "from the dravel.exe beside it")
end
if not run("test -d " .. quote(folder)) then fail(folder .. " is not a folder") end
if not exists(folder .. "/main.lua") then fail(folder .. " has no main.lua") end
if not run("command -v zip >/dev/null 2>&1") then fail("the zip program is not installed (Debian: apt install zip)") end

-- Where this tool lives: the source tree's fuse/ or an installation's bin/.
local here = capture("dirname " .. quote(capture("readlink -f " .. quote(arg[0]))))

-- The program the game runs on: this dravel, or for --windows the Windows
-- program named or found beside this tool.
local runtime, program = "/proc/self/exe"
if windows then
  if windowsProgram == "" then fail("--windows=: name the Windows program, e.g. --windows=dravel.exe") end
  runtime = windowsProgram or here .. "/dravel.exe"
  program = read_all(runtime)
  if not program then
    if windowsProgram then fail("--windows: cannot read " .. runtime) end
    fail("--windows: no dravel.exe beside dravel-fuse (in " .. here .. "); name the Windows program with "
         .. "--windows=<path of dravel.exe> (it comes in the Windows zip, or from `make windows`)")
  end
  if program:sub(1, 2) ~= "MZ" then fail("--windows: " .. runtime .. " is not a Windows program") end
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

local zipfile = os.tmpname()
os.remove(zipfile)
zipfile = zipfile .. ".zip"
local function cleanup() os.remove(zipfile) end

-- The game's own files last, so that a module of the same name is the game's. The editor
-- definitions (dravel/meta/) are for writing scripts, never loaded: a game goes without them.
if modules and not run("cd " .. quote(modules) .. " && zip -q -r -X " .. quote(zipfile) .. " dravel -x 'dravel/meta/*'") then
  cleanup()
  fail("zip failed on the modules in " .. modules)
end
local absFolder = capture("realpath " .. quote(folder))
local absOutput = capture("realpath -m " .. quote(output))
local exclude = ""
if absOutput:sub(1, #absFolder + 1) == absFolder .. "/" then
  exclude = " -x " .. quote(absOutput:sub(#absFolder + 2))
end
if not run("cd " .. quote(folder) .. " && zip -q -r -X " .. quote(zipfile) .. " ." .. exclude) then
  cleanup()
  fail("zip failed on " .. folder)
end

local archive = read_all(zipfile)
cleanup()
local out = io.open(output, "wb") or fail("cannot write " .. output)
out:write(program, archive)
out:close()
-- Offsets made absolute: the result is an ordinary zip to any zip tool too.
if not run("zip -q -A " .. quote(output)) then fail("zip -A failed on " .. output) end
run("chmod +x " .. quote(output))

local written = io.open(output, "rb")
local size = written:seek("end")
written:close()
print(("%s: %d bytes (dravel %d, game archive %d)"):format(output, size, #program, size - #program))
