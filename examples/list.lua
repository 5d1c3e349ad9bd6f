-- list.lua: a long list that scrolls (wheel, scroll bar or arrow keys), with
-- a selection, a hovered item and buttons that add and remove entries.
-- Usage: dravel examples/list.lua [frames]   (runs until closed, or for `frames` frames)
local api = require "dravel.api"
local ffi = api.ffi
local R = api.Rectangle

local frames = tonumber(arg[1])            -- nil: until the window is closed

-- The items live in Lua; the list view reads them through an array of C
-- strings, rebuilt whenever the Lua list changes.
local names, items = {}, nil
local function rebuild() items = ffi.new("const char *[?]", math.max(#names, 1), names) end
for i = 1, 60 do names[i] = string.format("Item %02d", i) end
rebuild()

local scroll = ffi.new("int[1]", 0)        -- first visible item
local active = ffi.new("int[1]", -1)       -- selected item, -1 for none
local focus = ffi.new("int[1]", -1)        -- item under the pointer, -1 for none
local added = #names
local LIST = R(20, 20, 240, 300)

api.SetTraceLogLevel(api.LOG_WARNING)
api.InitWindow(420, 400, "dravel: list")
api.SetTargetFPS(60)

local frame = 0
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  -- Arrow keys move the selection and keep it in view.
  local n = #names
  local pitch = api.GuiGetStyle(api.GUI_CTRL_LISTVIEW, api.GUI_PROP_LIST_ITEMS_HEIGHT)
    + api.GuiGetStyle(api.GUI_CTRL_LISTVIEW, api.GUI_PROP_LIST_ITEMS_SPACING)
  local visible = math.floor(LIST.height / pitch)
  if n > 0 and api.IsKeyPressed(api.KEY_DOWN) then active[0] = math.min(active[0] + 1, n - 1) end
  if n > 0 and api.IsKeyPressed(api.KEY_UP) then active[0] = math.max(active[0] - 1, 0) end
  if active[0] >= 0 then
    if active[0] < scroll[0] then scroll[0] = active[0] end
    if active[0] > scroll[0] + visible - 1 then scroll[0] = active[0] - visible + 1 end
  end
  scroll[0] = math.max(0, math.min(scroll[0], n - visible))  -- the list starts over beyond its end

  api.BeginDrawing()
  api.ClearBackground(api.GetColor(api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))

  if api.GuiListViewEx(LIST, items, n, scroll, active, focus) == 2 then
    print("selected " .. (active[0] >= 0 and names[active[0] + 1] or "nothing"))
  end

  if api.GuiButton(R(280, 20, 120, 30), api.GuiIconText(api.GUI_ICON_ADD, "Add")) == 1 then
    added = added + 1
    table.insert(names, active[0] + 2, string.format("New item %d", added))
    active[0] = active[0] + 1
    rebuild()
  end
  if api.GuiButton(R(280, 60, 120, 30), api.GuiIconText(api.GUI_ICON_REMOVE, "Remove")) == 1 and active[0] >= 0 then
    table.remove(names, active[0] + 1)
    active[0] = math.min(active[0], #names - 1)
    rebuild()
  end

  api.GuiLabel(R(20, 330, 380, 20), string.format("%d items, first visible %d", #names, scroll[0] + 1))
  api.GuiLabel(R(20, 350, 380, 20), "selected: " .. (active[0] >= 0 and names[active[0] + 1] or "none")
    .. "   under the pointer: " .. (focus[0] >= 0 and names[focus[0] + 1] or "none"))
  api.EndDrawing()
  frame = frame + 1
end

api.CloseWindow()
