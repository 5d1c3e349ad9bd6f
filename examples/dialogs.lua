-- dialogs.lua: a message box that asks before deleting and a text input box
-- that renames. A dialog is drawn for as long as the script calls it and
-- returns 1 in the frame it is answered; the controls behind it are locked.
-- Usage: dravel examples/dialogs.lua [frames]   (runs until closed, or for `frames` frames)
local api = require "dravel.api"
local ffi = api.ffi
local R = api.Rectangle

local frames = tonumber(arg[1])            -- nil: until the window is closed

local files = { "notes.txt", "budget.ods", "photo.png" }
local chosen = ffi.new("int[1]", 0)
local open = nil                           -- "delete", "rename" or nil
local pressed = ffi.new("int[1]")          -- which button answered: 0 the close button, else 1, 2, ...
local newName = ffi.new("char[64]")
local log = "Pick a file, then Delete or Rename."

api.SetTraceLogLevel(api.LOG_WARNING)
api.InitWindow(480, 320, "dravel: dialogs")
api.SetTargetFPS(60)

local frame = 0
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  api.BeginDrawing()
  api.ClearBackground(api.GetColor(api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))

  if open then api.GuiLock() end
  local file = files[chosen[0] + 1]
  api.GuiListView(R(20, 20, 200, 240), table.concat(files, ";"), nil, chosen)
  if file and api.GuiButton(R(240, 20, 220, 30), api.GuiIconText(api.GUI_ICON_DELETE, "Delete...")) == 1 then
    open = "delete"
  end
  if file and api.GuiButton(R(240, 60, 220, 30), api.GuiIconText(api.GUI_ICON_RENAME, "Rename...")) == 1 then
    open = "rename"
    ffi.copy(newName, file)
  end
  api.GuiStatusBar(R(0, 292, 480, 28), log)
  api.GuiUnlock()

  local box = R(80, 80, 320, 160)
  if open == "delete" and api.GuiMessageBox(box, api.GuiIconText(api.GUI_ICON_WARNING, "Delete"),
      "Delete " .. file .. "?\nThis cannot be undone.", "Delete;Keep", pressed) == 1 then
    if pressed[0] == 1 then
      table.remove(files, chosen[0] + 1)
      chosen[0] = math.min(chosen[0], #files - 1)
      log = "Deleted " .. file
    else
      log = "Kept " .. file .. (pressed[0] == 0 and " (dialog closed)" or "")
    end
    open = nil
  elseif open == "rename" and api.GuiTextInputBox(box, api.GuiIconText(api.GUI_ICON_RENAME, "Rename"),
      "New name of " .. file .. ":", newName, 64, "Rename;Cancel", pressed, nil) == 1 then
    if pressed[0] == 1 and ffi.string(newName) ~= "" then
      files[chosen[0] + 1] = ffi.string(newName)
      log = "Renamed " .. file .. " to " .. ffi.string(newName)
    else
      log = "Not renamed"
    end
    open = nil
  end
  api.EndDrawing()
  frame = frame + 1
end

if log ~= "" then print(log) end
api.CloseWindow()
