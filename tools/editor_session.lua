-- editor_session.lua: what both editors share around their frame loop: the command
-- line, the window, and the two ways the editors are run without a person:
-- --ack (tests drive them with real input and read what they print: every
-- action, where each part is, and each frame's input as the tests' driven
-- scripts report it, which needs tests/e2e on the module path) and --shot
-- (a few frames in a hidden window saved to a PNG for the docs).
local api = require "dravel.api"
local ui = require "dravel.ui"
local C = api

local M = { options = nil, told = {} }

-- The options of arg: a positional file, --ack, --shot OUT.png, and the
-- editor's own ones, { ["--name"] = "key" } taking one value each (numbers
-- stay numbers). Unknown options end the run with a usage line.
function M.parse(arg, own, usage)
  local options = { ack = false }
  local i = 1
  while arg[i] do
    local a = arg[i]
    if a == "--ack" then options.ack = true
    elseif a == "--shot" or own[a] then
      i = i + 1
      local value = assert(arg[i], usage)
      options[own[a] or "shot"] = tonumber(value) or value
    elseif a:sub(1, 2) == "--" then error(usage, 0)
    else options.path = a end
    i = i + 1
  end
  M.options = options
  return options
end

-- Prints one line for a test (only with --ack).
function M.ack(fmt, ...)
  if M.options.ack then print(string.format(fmt, ...)) end
end

-- Tells, once, where the last control placed by the layer is, as `name`.
function M.tell(name)
  if M.options.ack and not M.told[name] then
    M.told[name] = true
    M.ack("where %s %d %d %d %d", name, ui.last())
  end
end

-- Places told under names starting with `prefix` are told again when next drawn.
function M.forget(prefix)
  for name in pairs(M.told) do
    if name:sub(1, #prefix) == prefix then M.told[name] = nil end
  end
end

function M.open_window(width, height, title)
  C.SetTraceLogLevel(api.LOG_WARNING)
  C.SetConfigFlags(M.options.shot and api.FLAG_WINDOW_HIDDEN or api.FLAG_WINDOW_RESIZABLE)
  C.InitWindow(width, height, title)
  if M.options.ack then
    io.stdout:setvbuf("line")
    local found, driven = pcall(require, "driven")
    if not found then error("--ack reports input as tests/e2e/driven.lua does: put tests/e2e on LUA_PATH", 0) end
    M.driven = driven
  end
  C.SetTargetFPS(60)
end

-- After BeginDrawing of frame `frame` (from 0): with --ack, the input this
-- frame sees ("ack ..." lines, and "ready <x> <y>" once) before the controls act on it.
function M.before_controls(frame)
  if M.driven then M.driven.echo_input(frame) end
end

-- After EndDrawing of frame `frame` (from 1): the picture of --shot. True
-- when the run should end.
function M.after_frame(frame)
  if frame ~= 3 or not M.options.shot then return false end
  local image = C.LoadImageFromScreen()
  local ok = C.ExportImage(image, M.options.shot)
  C.UnloadImage(image)
  assert(ok, "could not write " .. M.options.shot)
  return true
end

return M
