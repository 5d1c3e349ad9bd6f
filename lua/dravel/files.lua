-- dravel.files: whole files read and written as Lua strings, with the
-- message of a failure instead of an error, and the folder a game keeps its
-- saves in.
local M = {}

-- The file's bytes, or nil and a message.
function M.read(path)
  local f, err = io.open(path, "rb")
  if not f then return nil, err end
  local data = f:read("*a")
  f:close()
  return data
end

-- Writes the bytes; true, or nil and a message.
function M.write(path, data)
  local f, err = io.open(path, "wb")
  if not f then return nil, err end
  local ok, werr = f:write(data)
  local closed, cerr = f:close()
  if not ok then return nil, werr end
  if not closed then return nil, cerr end
  return true
end

-- Letters a folder name cannot hold on one of the two systems.
local forbidden = '[/\\:*?"<>|%c]'

-- The folder where the game called `game` keeps its saves and settings,
-- created (with the folders above it) on first use: on Linux
-- $XDG_DATA_HOME/<game> (~/.local/share/<game> without an absolute
-- XDG_DATA_HOME), on Windows %APPDATA%\<game>. The path is UTF-8 (on Windows
-- through the program's UTF-8 code page). Returns the path, or nil and a
-- message for a name that is not a plain folder name or a folder that cannot
-- be made.
function M.save_folder(game)
  if type(game) ~= "string" or game == "" or game == "." or game == ".." or game:find(forbidden)
     or game:find("[ .]$") then
    return nil, "not a plain folder name for a game: " .. tostring(game)
  end
  local base, separator
  if package.config:sub(1, 1) == "\\" then
    base, separator = os.getenv("APPDATA"), "\\"
    if not base or base == "" then return nil, "APPDATA is not set" end
  else
    base, separator = os.getenv("XDG_DATA_HOME"), "/"
    if not base or base:sub(1, 1) ~= "/" then
      local home = os.getenv("HOME")
      if not home or home:sub(1, 1) ~= "/" then return nil, "neither XDG_DATA_HOME nor HOME names a folder" end
      base = home .. "/.local/share"
    end
  end
  local folder = base:gsub("[/\\]+$", "") .. separator .. game
  local api = require "dravel.api"
  if not api.DirectoryExists(folder) and (api.MakeDirectory(folder) ~= 0 or not api.DirectoryExists(folder)) then
    return nil, "cannot make the save folder " .. folder
  end
  return folder
end

return M
