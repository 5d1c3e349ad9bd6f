-- form.lua: a form with text boxes, value boxes, check boxes and a dropdown
-- box; "Submit" prints what was entered. One field edits at a time: a control
-- returns 1 to start or stop editing, and the script keeps the flag.
-- Usage: dravel examples/form.lua [frames]   (with frames: runs them, then prints the form once)
local api = require "dravel.api"
local ffi = api.ffi
local R = api.Rectangle

local frames = tonumber(arg[1])            -- nil: until the window is closed
local COUNTRIES = { "Iceland", "Norway", "Portugal", "Chile", "Japan" }

-- The values the controls edit, in memory the GUI can write to.
local name = ffi.new("char[64]", "Ada")
local email = ffi.new("char[64]", "")
local age = ffi.new("int[1]", 36)
local heightText, height = ffi.new("char[33]", "1.68"), ffi.new("float[1]", 1.68)
local country = ffi.new("int[1]", 0)
local newsletter, terms = ffi.new("bool[1]", true), ffi.new("bool[1]", false)
local editing = nil                        -- the field being edited, or nil
local countryOpen = false

local function edit(field, result)         -- result 1: this field starts or stops editing
  if result == 1 then editing = (editing ~= field) and field or nil end
end

local function submit()
  print(string.format("name=%q email=%q age=%d height=%.2f country=%s newsletter=%s terms=%s",
    ffi.string(name), ffi.string(email), age[0], height[0], COUNTRIES[country[0] + 1],
    tostring(newsletter[0]), tostring(terms[0])))
end

api.SetTraceLogLevel(api.LOG_WARNING)
api.InitWindow(460, 400, "dravel: form")
api.SetTargetFPS(60)

local frame = 0
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  api.BeginDrawing()
  api.ClearBackground(api.GetColor(api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))
  if countryOpen then api.GuiLock() end    -- the open list covers the fields below it

  local function label(y, text) api.GuiLabel(R(20, y, 110, 30), text) end
  label(20, "Name");    edit("name", api.GuiTextBox(R(130, 20, 300, 30), name, 64, editing == "name"))
  label(60, "E-mail");  edit("email", api.GuiTextBox(R(130, 60, 300, 30), email, 64, editing == "email"))
  label(100, "Age");    edit("age", api.GuiValueBox(R(130, 100, 100, 30), nil, age, 0, 130, editing == "age"))
  label(140, "Height"); edit("height", api.GuiValueBoxFloat(R(130, 140, 100, 30), nil, heightText, height, editing == "height"))
  api.GuiLabel(R(240, 140, 40, 30), "m")
  api.GuiCheckBox(R(130, 230, 20, 20), "Send me the newsletter", newsletter)
  api.GuiCheckBox(R(130, 260, 20, 20), "I accept the terms", terms)

  if not terms[0] then api.GuiDisable() end
  if api.GuiButton(R(130, 310, 140, 34), api.GuiIconText(api.GUI_ICON_OK, "Submit")) == 1 then submit() end
  api.GuiEnable()
  if api.GuiButton(R(290, 310, 140, 34), "Clear") == 1 then
    ffi.fill(name, 64); ffi.fill(email, 64)
    age[0], height[0] = 0, 0
    ffi.copy(heightText, "0")
    editing = nil
  end

  -- The dropdown last, so that its open list lies over the controls above.
  api.GuiUnlock()
  label(180, "Country")
  if api.GuiDropdownBox(R(130, 180, 200, 30), table.concat(COUNTRIES, ";"), country, countryOpen) ~= 0 then
    countryOpen = not countryOpen
  end
  api.EndDrawing()
  frame = frame + 1
end

if frames then submit() end
api.CloseWindow()
