-- icons_and_styles.lua: loads an icon file (GuiLoadIcons, with the icons'
-- names) and style files (GuiLoadStyle for a text file, GuiLoadStyleFromMemory
-- for a binary one read with LoadFileData), and shows the controls in them.
-- examples/icons/bold.rgi comes from `dravel examples/save_icons.lua ... bold`;
-- the style files in examples/styles/ from scripts/make_styles.py.
-- Usage: dravel examples/icons_and_styles.lua [frames]   (with frames: every choice in turn, then exit)
local here = arg[0]:match("^(.*)[/\\]") or "."
local api = require "dravel.api"
local ffi = api.ffi
local R = api.Rectangle

local frames = tonumber(arg[1])            -- nil: until the window is closed
local ICON_BYTES = 512 * 8 * 4             -- 512 icons of 8 words

api.SetTraceLogLevel(api.LOG_WARNING)
api.InitWindow(720, 440, "dravel: icons and styles")
api.SetTargetFPS(60)

-- Icons. The built-in pictures are copied once, so that they can be put back
-- into whichever table is active (scripts may write through GuiGetIcons).
local builtin = ffi.new("unsigned int[?]", 512 * 8)
ffi.copy(builtin, api.GuiGetIcons(), ICON_BYTES)
local names = {}                           -- "id NAME" of every named icon in the file

local function useIcons(choice)
  if choice == 0 then
    ffi.copy(api.GuiGetIcons(), builtin, ICON_BYTES)
    return
  end
  local list = api.GuiLoadIcons(here .. "/icons/bold.rgi", true)
  assert(list ~= nil, "could not load examples/icons/bold.rgi")
  names = {}
  for id = 0, 511 do                       -- the list and its names are ours to free
    local name = ffi.string(list[id])
    if name ~= "" then names[#names + 1] = string.format("%3d %s", id, name) end
    api.MemFree(list[id])
  end
  api.MemFree(list)
end

-- Styles. Loading a style only changes what the file names, so every switch
-- starts from the default.
local function useStyle(choice)
  api.GuiLoadStyleDefault()
  if choice == 1 then
    api.GuiLoadStyle(here .. "/styles/dark-text.style")
  elseif choice == 2 then
    local size = ffi.new("int[1]")
    local data = api.LoadFileData(here .. "/styles/high-contrast-binary.style", size)
    assert(data ~= nil, "could not read examples/styles/high-contrast-binary.style")
    api.GuiLoadStyleFromMemory(data, size[0])
    api.UnloadFileData(data)
  end
end

local iconChoice, styleChoice = ffi.new("int[1]", 0), ffi.new("int[1]", 0)
local shownIcons, shownStyle = 0, 0
local scroll, active = ffi.new("int[1]", 0), ffi.new("int[1]", -1)
local checked = ffi.new("bool[1]", true)
local amount = ffi.new("float[1]", 40)

local frame = 0
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  if frames then iconChoice[0], styleChoice[0] = frame % 2, frame % 3 end
  if iconChoice[0] ~= shownIcons then useIcons(iconChoice[0]); shownIcons = iconChoice[0] end
  if styleChoice[0] ~= shownStyle then useStyle(styleChoice[0]); shownStyle = styleChoice[0] end

  api.BeginDrawing()
  api.ClearBackground(api.GetColor(api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))
  local ink = api.GetColor(api.GuiGetStyle(api.GUI_CTRL_LABEL, api.GUI_PROP_TEXT_COLOR_NORMAL))

  api.GuiGroupBox(R(10, 16, 410, 404), "Icons")
  api.GuiToggleGroup(R(20, 30, 120, 24), "Built-in;icons/bold.rgi", iconChoice)
  for i = 0, 55 do                         -- the first 56 pictures, twice their size
    api.GuiDrawIcon(1 + i, 20 + (i % 7) * 36, 66 + math.floor(i / 7) * 36, 2, ink)
  end
  api.GuiButton(R(20, 360, 140, 30), api.GuiIconText(api.GUI_ICON_SAVE, "Icon in a label"))
  if shownIcons == 1 then
    local items = ffi.new("const char *[?]", #names, names)
    api.GuiListViewEx(R(280, 66, 130, 330), items, #names, scroll, active, nil)
  else
    api.GuiLabel(R(280, 66, 130, 40), "Choose the file\nto see its names.")
  end

  api.GuiGroupBox(R(430, 16, 280, 404), "Styles")
  api.GuiToggleGroup(R(440, 30, 84, 24), "Default;Dark;Contrast", styleChoice)
  api.GuiLabel(R(440, 60, 260, 20), ({ "built in", "dark-text.style (text)",
    "high-contrast-binary.style (binary)" })[shownStyle + 1])
  api.GuiButton(R(440, 96, 120, 30), "Button")
  api.GuiCheckBox(R(580, 103, 16, 16), "Check box", checked)
  api.GuiSliderBar(R(440, 146, 200, 20), nil, string.format("%.0f", amount[0]), amount, 0, 100)
  api.GuiProgressBar(R(440, 180, 200, 20), nil, nil, amount, 0, 100)
  api.GuiPanel(R(440, 216, 260, 120), "Panel")
  api.GuiLabel(R(450, 246, 240, 84), "A style file sets colours,\nborders and text sizes.")
  api.GuiStatusBar(R(440, 360, 260, 30), "Status bar")
  api.EndDrawing()
  frame = frame + 1
end

api.CloseWindow()
