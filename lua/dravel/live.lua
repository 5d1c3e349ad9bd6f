-- dravel.live: edit a running script's modules and see the change in its window.
--
--   local api  = require "dravel.api"
--   local live = require "dravel.live"   -- the one line: modules required after it reload when edited
--   local game = require "game"          -- game.lua returns a table of functions
--   ...
--   while not api.WindowShouldClose() do
--     api.BeginDrawing()
--     game.draw(state)                    -- state lives in the main script and survives reloads
--     api.EndDrawing()                    -- looks at the files, shows an error over the frame
--   end
--
-- Every module read from a file (on `package.path`, or of a game folder run as `dravel <folder>`)
-- and required after this one is watched. About four times a
-- second `api.EndDrawing` reads the watched files; one whose text changed is run again and its new
-- fields replace the old ones in the table every caller already holds, so `game.draw` is the new
-- function at once (a reference kept in a local, `local draw = game.draw`, follows too). What a
-- module keeps in its own fields and locals starts again with it; what the main script keeps does
-- not. A module's functions are called under a guard: an error in one, or in the edited file
-- itself (syntax or while it runs), is shown over the window with its traceback (Ctrl+C copies
-- it, and it goes to standard error once) and the script runs on with the last good version,
-- until the file is fixed. The main script itself is not reloaded, and neither are dravel's own
-- modules. A self-contained game never reloads: there this module does nothing.
-- A script that calls `ffi.C.EndDrawing` directly calls `live.frame()` before it, once a frame.
local api = require "dravel.api"
local C = api.C

local M = {}

M.interval = 0.25            -- seconds between two looks at the watched files

-- A self-contained game is its own program: `arg` has no entry before the script.
M.enabled = not (arg and arg[0] ~= nil and arg[-1] == nil)

local watched = {}           -- module name -> { path, text, current }
local sources = {}           -- module name -> the file its loader read, as the chunk names it
local order = {}             -- the watched names, in the order they were first required
local failure                -- { text } while an edited file does not load
local fault                  -- { text } an error raised by a module's function this frame
local told                   -- the last error text written to standard error
local shown                  -- the error text over the last frame
local last_look = -math.huge

local read = require("dravel.files").read   -- a file's text, or nil

local function tell(text)
  if text ~= told then
    io.stderr:write("[ERROR] dravel.live: ", text, "\n")
    io.stderr:flush()
    told = text
  end
end

-- The message and the stack down to the guard; the guard's own two frames are left out.
local function traceback(message)
  local text = debug.traceback(tostring(message), 2)
  return (text:gsub("\n\t%[C%]: in function 'xpcall'\n\t[^\n]*dravel[/\\]live%.lua:%d+: in [^\n]*", ""))
end

-- The call of a watched module's function: the newest version of the field, under a guard.
local function guarded(entry, key)
  local function finish(ok, ...)
    if ok then return ... end
    fault = { text = (...) }
    tell((...))
  end
  return function(...)
    local f = entry.current[key]
    if type(f) ~= "function" then
      fault = { text = "dravel.live: " .. entry.name .. "." .. tostring(key) .. " is no longer a function" }
      tell(fault.text)
      return
    end
    return finish(xpcall(f, traceback, ...))
  end
end

-- The table callers hold gets the new version's fields: functions as guarded calls of the
-- newest version, other values as they are; fields the new version dropped go.
local function adopt(entry, fresh)
  local held = entry.held
  entry.current = fresh
  for k in pairs(held) do
    if fresh[k] == nil then held[k] = nil end
  end
  for k, v in pairs(fresh) do
    if type(v) == "function" then
      if not entry.wrapped[k] then entry.wrapped[k] = guarded(entry, k) end
      held[k] = entry.wrapped[k]
    else
      held[k] = v
    end
  end
end

local function watch(name, value)
  if watched[name] or type(name) ~= "string" or name:match("^dravel%.") then return value end
  local path = sources[name]
  local text = path and read(path)
  if not text then return value end
  local entry = { name = name, path = path, text = text, wrapped = {} }
  watched[name] = entry
  order[#order + 1] = name
  if type(value) == "table" then
    -- the caller keeps the table require gave; its functions become guarded calls
    entry.held = value
    local fresh = {}
    for k, v in pairs(value) do fresh[k] = v end
    adopt(entry, fresh)
  end
  return value
end

local function reload(entry)
  local chunk, err = loadstring(entry.text, "@" .. entry.path)
  if not chunk then
    failure = { text = err }
    tell(err)
    return
  end
  local ok, value = xpcall(chunk, traceback, entry.name)
  if not ok then
    failure = { text = value }
    tell(value)
    return
  end
  failure, told = nil, nil
  if value == entry.held then                        -- a module that fills the table it had
    local fresh = {}
    for k, v in pairs(value) do fresh[k] = v end
    value = fresh
  end
  if entry.held and type(value) == "table" then
    adopt(entry, value)
  else
    package.loaded[entry.name] = value == nil and true or value
  end
  io.stderr:write("[INFO] dravel.live: reloaded ", entry.path, "\n")
  io.stderr:flush()
end

-- Reads every watched file, at most once per `M.interval`, and runs again those that changed.
local function look()
  local now = C.GetTime()
  if now - last_look < M.interval then return end
  last_look = now
  for _, name in ipairs(order) do
    local entry = watched[name]
    local text = read(entry.path)
    if text and text ~= entry.text then
      entry.text = text
      reload(entry)
    end
  end
end

local KEY_C, KEY_LEFT_CONTROL, KEY_RIGHT_CONTROL = 67, 341, 345
local SIZE, MARGIN = 20, 12

-- Text from (MARGIN, y) down, each line cut to the window's width; returns the y below it.
local function lines(text, y, colour)
  local width, bottom = C.GetScreenWidth() - 2 * MARGIN, C.GetScreenHeight()
  for line in (text .. "\n"):gmatch("(.-)\r?\n") do
    line = line:gsub("\t", "    ")
    repeat
      local cut = #line
      while cut > 1 and C.MeasureText(line:sub(1, cut), SIZE) > width do cut = cut - 1 end
      if cut < #line then cut = line:sub(1, cut):match("^.*() ") or cut end   -- at a space if one fits
      C.DrawText(line:sub(1, cut), MARGIN, y, SIZE, colour)
      line = line:sub(cut + 1):gsub("^ +", "")
      y = y + SIZE + 4
    until #line == 0 or y > bottom
    if y > bottom then break end
  end
  return y
end

-- The error over the whole frame: a dark sheet, what to do, the message and its traceback.
local function show(text, title)
  C.EndScissorMode()
  C.DrawRectangle(0, 0, C.GetScreenWidth(), C.GetScreenHeight(), api.Fade(api.BLACK, 0.9))
  lines(text, lines(title, MARGIN, api.ORANGE) + SIZE / 2, api.RAYWHITE)
  if (C.IsKeyDown(KEY_LEFT_CONTROL) or C.IsKeyDown(KEY_RIGHT_CONTROL)) and C.IsKeyPressed(KEY_C) then
    C.SetClipboardText(text)
  end
end

-- Once a frame, before the frame ends: looks at the files and shows the error of the moment.
function M.frame()
  if not M.enabled then return end
  look()
  local now = failure or fault
  shown = now and now.text
  if now then
    show(now.text, (failure and "The edited file does not load." or "Error in a watched module.")
                   .. " Fix it and save; Ctrl+C copies this.")
  end
  fault = nil
end

-- The error text shown over the last frame, or nil.
function M.error()
  return shown
end

if M.enabled then
  -- Each searcher's chunk names the file it came from: on the search path, or in a game folder.
  for i, searcher in ipairs(package.loaders) do
    package.loaders[i] = function(name)
      local found, extra = searcher(name)
      if type(found) == "function" then
        local source = debug.getinfo(found, "S").source
        if source:sub(1, 1) == "@" then sources[name] = source:sub(2) end
      end
      return found, extra
    end
  end
  local plain_require = require
  function require(name)                                   -- luacheck: ignore (the global is the point)
    local known = package.loaded[name] ~= nil
    local value = plain_require(name)
    if known then return value end
    return watch(name, value)
  end
  api.EndDrawing = function()
    M.frame()
    C.EndDrawing()
  end
end

return M
