-- Shared by the end-to-end scripts: opening a test window, reading pixels
-- back, and small check helpers.
-- The declarations are the generated ones every script can use.
local api = require "dravel.api"
local ffi = api.ffi

local M = { C = ffi.C, ffi = ffi, api = api }

M.FLAG_WINDOW_HIDDEN = 0x80
M.LOG_WARNING = 4

-- Opens a window for a test; hidden unless the test needs real pointer events.
function M.open(width, height, title, visible)
  ffi.C.SetTraceLogLevel(M.LOG_WARNING)
  if not visible then ffi.C.SetConfigFlags(M.FLAG_WINDOW_HIDDEN) end
  ffi.C.InitWindow(width, height, title or "dravel test")
  assert(ffi.C.IsWindowReady(), "window did not open")
end

function M.color(r, g, b, a) return ffi.new("Color", r, g, b, a or 255) end
function M.rect(x, y, w, h) return ffi.new("Rectangle", x, y, w, h) end

-- Draws one frame with `draw` and returns the screen as an image (unload it).
function M.pixels_after(draw)
  ffi.C.BeginDrawing()
  draw()
  ffi.C.EndDrawing()
  local img = ffi.C.LoadImageFromScreen()
  return img
end

function M.pixel(img, x, y)
  local c = ffi.C.GetImageColor(img, x, y)
  return c.r, c.g, c.b, c.a
end

-- The few things a test asks of the system shell and file system, on Linux and Windows.
M.windows = package.config:sub(1, 1) == "\\"

-- A fresh path for a temporary file (Windows' own temporary names sit in the
-- drive's root, where a user may not write).
function M.tmpname()
  local name = os.tmpname()
  if M.windows then name = (os.getenv("TEMP") or ".") .. "\\" .. name:gsub("^[\\/]+", "") end
  return name
end

-- Runs a program with arguments, its standard output discarded; true when it exits with 0.
function M.run_quietly(program, ...)
  local words = { program, ... }
  for i, w in ipairs(words) do
    words[i] = M.windows and ('"' .. w .. '"') or ("'" .. w:gsub("'", "'\\''") .. "'")
  end
  local line = table.concat(words, " ")
  if M.windows then
    line = '"' .. line .. ' >NUL"'                       -- the shell strips the outer quotes
  else
    line = line .. " >/dev/null"
  end
  return os.execute(line) == 0
end

-- Scratch folders are made, filled and removed by the test itself (raylib's
-- calls and the C library's), never by a shell's tools.
if M.windows then
  ffi.cdef "int _rmdir(const char *path);"
else
  ffi.cdef "int rmdir(const char *path);"
end
local function remove_folder(path)
  if M.windows then return ffi.C._rmdir(path) == 0 end
  return ffi.C.rmdir(path) == 0
end

-- Makes a folder with the folders above it; true when it is there.
function M.make_dir(path)
  return ffi.C.MakeDirectory(path) == 0
end

-- Copies one file's bytes; true when done.
function M.copy_file(from, to)
  local f = io.open(from, "rb")
  if not f then return false end
  local data = f:read("*a")
  f:close()
  local out = io.open(to, "wb")
  if not out then return false end
  local ok = out:write(data)
  return out:close() and ok ~= nil
end

-- Removes a folder and everything under it.
function M.remove_tree(path)
  local list = ffi.C.LoadDirectoryFilesEx(path, "*.*", true)
  -- Each folder comes before what it holds: removed from the end, folders are empty by then.
  for i = list.count - 1, 0, -1 do
    local entry = ffi.string(list.paths[i])
    if ffi.C.IsPathFile(entry) then os.remove(entry) else remove_folder(entry) end
  end
  ffi.C.UnloadDirectoryFiles(list)
  return remove_folder(path)
end

function M.eq(got, want, what)
  if got ~= want then
    error(string.format("%s: got %s, want %s", what or "value", tostring(got), tostring(want)), 2)
  end
end

return M
