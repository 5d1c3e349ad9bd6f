-- settings.lua: a settings form laid out by dravel.ui, with plain Lua values.
-- Usage: dravel examples/settings.lua [frames]   (with frames: runs them, then prints the values)
local api, ui = require "dravel.api", require "dravel.ui"

local frames, frame = tonumber(arg[1]), 0
local THEMES = { "Light", "Dark", "Contrast" }
local LANGUAGES = { "English", "Deutsch", "Français", "Español", "Italiano" }
local s = { name = "Ada", volume = 0.8, fps = 60, theme = 1, language = 1, vsync = true, fullscreen = false }
local function show() print(string.format("name=%q volume=%.2f fps=%d theme=%s language=%s vsync=%s fullscreen=%s",
  s.name, s.volume, s.fps, THEMES[s.theme], LANGUAGES[s.language], tostring(s.vsync), tostring(s.fullscreen))) end

api.SetTraceLogLevel(api.LOG_WARNING)
api.InitWindow(420, 390, "dravel: settings")
api.SetTargetFPS(60)
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  api.BeginDrawing()
  api.ClearBackground(api.GetColor(api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))
  ui.begin()
  ui.row(nil, 0.3, "fill"); ui.label("Name");   s.name = ui.textbox(s.name); ui.done()
  ui.row(nil, 0.3, "fill"); ui.label("Volume"); s.volume = ui.slider(s.volume, 0, 1); ui.done()
  ui.row(nil, 0.3, 100);    ui.label("FPS");    s.fps = ui.spinner(s.fps, 10, 240); ui.done()
  ui.row(84, 0.3, "fill"); ui.label("Language"); s.language = ui.listview(LANGUAGES, s.language); ui.done()
  ui.row(nil, 0.3, "fill"); ui.label("Theme");  s.theme = ui.dropdown(THEMES, s.theme); ui.done()
  s.vsync = ui.checkbox("Wait for vertical sync", s.vsync)
  s.fullscreen = ui.checkbox("Full screen", s.fullscreen)
  ui.row()
  if ui.button(ui.icon(api.GUI_ICON_OK, "Apply")) then show() end
  if ui.button("Reset") then s.name, s.volume, s.fps, s.theme, s.language = "Ada", 0.8, 60, 1, 1 end
  ui.done()
  ui.finish()
  api.EndDrawing()
  frame = frame + 1
end
if frames then show() end
api.CloseWindow()
