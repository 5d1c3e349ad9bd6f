-- style_editor.lua: edits a GUI style. Every slot and its properties by
-- name, colours through the colour picker (or typed as RRGGBBAA), sizes
-- through value boxes, a live preview of the control families in the four
-- states; text and binary style files opened and saved (a binary file
-- carries the style's font).
--
-- Usage: dravel tools/style_editor.lua [file.style] [--ack] [--shot OUT.png] [--slot N]
--   --slot N starts with slot N shown.
--   --shot OUT.png draws a few frames in a hidden window, saves them and ends.
--   --ack (for tests, with tests/e2e on LUA_PATH) prints a line for everything
--   that happens, where its parts are, and the input each frame sees.
--
-- The editor draws itself in the default style; the style being edited is
-- put in place only while the preview draws.
local here = arg[0]:match("^(.*)[/\\]") or "."
local api = require "dravel.api"
local ui = require "dravel.ui"
local styles = require "dravel.style_file"
local session = dofile(here .. "/editor_session.lua")
local bit = require "bit"
local C = api

local options = session.parse(arg, { ["--slot"] = "slot" },
  "usage: dravel tools/style_editor.lua [file.style] [--slot N] [--shot OUT.png] [--ack]")
local ack, tell = session.ack, session.tell

local P = styles.PROPERTIES

-- The editor's whole state.
local E = {
  path = options.path or "style.style",
  doc = nil,           -- the style being edited: { values, font, font_ref }
  doc_font = nil,      -- its font record while it has one of its own
  editor = nil,        -- the editor's own style values
  slot = options.slot or 0, property = 0,
  message = "",
  hex = "",            -- the selected colour, as typed
}

local function u32(v) return v % 0x100000000 end

-- A short fingerprint of every value, for comparing tables in tests.
local function digest(values)
  local h = 0
  for i = 0, styles.SLOTS * P - 1 do h = (h * 31 + u32(values[i])) % 4294967291 end
  return string.format("%08x", h)
end

local function select_property(p)
  E.property = p
  E.hex = string.format("%08x", u32(E.doc.values[E.slot * P + p]))
  ack("property %d %d", E.slot, p)
end

local function select_slot(slot)
  E.slot = slot
  session.forget("prop ")
  ack("slot %d", slot)
  select_property(styles.is_colour(slot, E.property) and E.property or 0)
end

-- A change of one entry, as the GUI makes it: a base property of slot 0 is
-- every slot's.
local function set(slot, p, value)
  value = bit.tobit(value)
  E.doc.values[slot * P + p] = value
  if slot == 0 and p < styles.BASE then
    for s = 1, styles.SLOTS - 1 do E.doc.values[s * P + p] = value end
  end
  ack("set %d %d 0x%08x", slot, p, u32(value))
end

local function release_doc_font()
  if not E.doc_font then return end
  -- Shapes drawn from its atlas go back to the library's own white texture.
  if C.GetShapesTexture().id == E.doc_font.texture.id then
    C.SetShapesTexture(api.ffi.new("Texture2D"), api.Rectangle(0, 0, 0, 0))
  end
  C.UnloadFont(E.doc_font)
  E.doc_font = nil
end

local function open(path)
  local style, err = styles.load(path, E.editor)
  if style then
    release_doc_font()
    local font = C.GuiGetFont()
    if style.font then E.doc_font = font end
    E.doc, E.path = style, path
    E.message = "Opened " .. path .. (style.font and string.format(" (font: %d glyphs, size %d)",
      style.font.glyph_count, style.font.base_size) or "")
    ack("opened %s %s", path, digest(style.values))
  else
    E.message = "Cannot open " .. path .. ": " .. tostring(err)
    ack("refused %s", path)
  end
  -- Back to the editor's own look.
  styles.apply_values(E.editor)
  C.GuiSetFont(C.GetFontDefault())
  select_slot(E.slot)
end

local function save(format)
  local ok, err = styles.save(E.path, E.doc, format)
  E.message = ok and string.format("Saved %s (%s)", E.path, format) or ("Cannot save " .. E.path .. ": " .. tostring(err))
  if ok then ack("saved %s %s %s", E.path, format, digest(E.doc.values)) end
end

-- ------------------------------------------------------------------ panels

local SLOT_LABELS = {}
for s = 0, styles.SLOTS - 1 do
  SLOT_LABELS[s] = styles.SLOT_NAMES[s]:sub(1, 1) .. styles.SLOT_NAMES[s]:sub(2):lower()
end
-- Value boxes are keyed by slot and property: an edit never moves to another slot.
local KEYS = {}
for i = 0, styles.SLOTS * P - 1 do KEYS[i] = "value " .. i end

local function slots()
  for s = 0, styles.SLOTS - 1 do
    if ui.toggle(SLOT_LABELS[s], s == E.slot, 28) ~= (s == E.slot) and s ~= E.slot then select_slot(s) end
    tell("slot " .. s)
  end
end

local ROW = 30

local function properties()
  local list = styles.properties(E.slot)
  ui.id("properties")
  ui.scroll(nil, nil, #list * ROW + 20)
  for _, p in ipairs(list) do
    local idx = E.slot * P + p
    ui.row(nil, 190, "fill")
    ui.label(styles.label(E.slot, p))
    if styles.is_colour(E.slot, p) then
      ui.row(nil, 24, "fill")
      local x, y, w, h = ui.rect()
      C.DrawRectangle(x, y, w, h, C.GetColor(E.doc.values[idx]))
      C.DrawRectangleLines(x, y, w, h, C.GetColor(C.GuiGetStyle(0, api.GUI_PROP_BORDER_COLOR_NORMAL)))
      local on = ui.toggle(string.format("%08x", u32(E.doc.values[idx])), E.property == p)
      if on and E.property ~= p then select_property(p) end
      tell("prop " .. p)
      ui.done()
    else
      ui.id(KEYS[idx])
      local v, changed = ui.valuebox(E.doc.values[idx], -9999, 99999)
      tell("prop " .. p)
      if changed then set(E.slot, p, v) end
    end
    ui.done()
  end
  ui.done()
end

local function colour_editor()
  local p = E.property
  if not styles.is_colour(E.slot, p) then
    ui.label("Select a colour to edit it")
    return
  end
  local idx = E.slot * P + p
  ui.label(SLOT_LABELS[E.slot] .. ": " .. styles.label(E.slot, p))
  ui.row(130, 220, "fill")
  local v, changed = ui.colorpicker(E.doc.values[idx])
  tell("picker")
  if changed then
    set(E.slot, p, v)
    E.hex = string.format("%08x", u32(v))
  end
  ui.column()
  ui.label("RRGGBBAA")
  ui.id("hex")
  local hex, _, done = ui.textbox(E.hex, nil, 9)
  tell("hex")
  E.hex = hex
  if done then
    local typed = tonumber(hex, 16)
    if typed and #hex == 8 then set(E.slot, p, typed) else E.hex = string.format("%08x", u32(E.doc.values[idx])) end
  end
  ui.done()
  ui.done()
end

-- ------------------------------------------------------------------ preview

local STATE_NAMES = { "Normal", "Focused", "Pressed", "Disabled" }
local ITEMS = { "One", "Two", "Three" }
local preview = { text = "Text", number = 42, slider = 0.6, check = true, toggle = false, group = 2 }

-- Each family of controls in the four states, in the edited style, the GUI
-- locked so that the pointer changes nothing.
local H = 20   -- row height in the preview
local FAMILIES = {
  function() ui.label("Label", H) end,
  function() ui.button("Button", H) end,
  function() ui.toggle("Toggle", preview.toggle, H) end,
  function() ui.togglegroup(ITEMS, preview.group, H) end,
  function() ui.checkbox("Check", preview.check, H) end,
  function() ui.combobox(ITEMS, 1, H) end,
  function() ui.dropdown(ITEMS, 1, H) end,
  function() ui.slider(preview.slider, 0, 1, H) end,
  function() ui.sliderbar(preview.slider, 0, 1, H) end,
  function() ui.progressbar(preview.slider, 0, 1, H) end,
  function() ui.textbox(preview.text, H) end,
  function() ui.spinner(preview.number, 0, 100, H) end,
  function() ui.valuebox(preview.number, 0, 100, H) end,
  function() ui.listview(ITEMS, 2, 52) end,
  function() ui.alphabar(0.7, H) end,
  function() ui.statusbar("Status", H) end,
}

local function draw_preview()
  styles.apply_values(E.doc.values)
  if E.doc_font then C.GuiSetFont(E.doc_font) end
  ui.panel("Preview")
  C.GuiLock()
  ui.grid(4, H)
  for s = 1, 4 do ui.label(STATE_NAMES[s]) end
  ui.done()
  ui.row(nil, 0.25, 0.25, 0.25, 0.25)
  for state = 0, 3 do
    ui.column()
    C.GuiSetState(state)
    for _, family in ipairs(FAMILIES) do family() end
    C.GuiSetState(api.GUI_STATE_NORMAL)
    ui.done()
  end
  ui.done()
  C.GuiUnlock()
  ui.done()
  styles.apply_values(E.editor)
  C.GuiSetFont(C.GetFontDefault())
end

-- ------------------------------------------------------------------ main

session.open_window(1200, 800, "dravel style editor")
C.GuiLoadStyleDefault()
E.editor = styles.capture_values()
E.doc = { values = styles.capture_values() }
if options.path and io.open(options.path, "rb") then open(options.path) else select_slot(E.slot) end

local frame = 0
while not C.WindowShouldClose() do
  C.BeginDrawing()
  C.ClearBackground(C.GetColor(C.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR)))
  session.before_controls(frame)
  ui.begin()

  ui.row(nil, 60, 360, 70, 90, 100)
  ui.label("Style file")
  ui.id("path")
  E.path, E.path_changed = ui.textbox(E.path, nil, 512)
  if E.path_changed then ack("path %s", E.path) end
  tell("path")
  if ui.button(ui.icon(api.GUI_ICON_FOLDER_OPEN, "Open")) then open(E.path) end
  tell("open")
  if ui.button(ui.icon(api.GUI_ICON_FILE_TEXT, "Save text")) then save("text") end
  tell("save text")
  if ui.button(ui.icon(api.GUI_ICON_SAVE, "Save binary")) then save("binary") end
  tell("save binary")
  ui.done()

  ui.row(-40, 130, 420, "fill")
  ui.column(); slots(); ui.done()
  ui.column(); properties(); ui.done()
  ui.column()
  colour_editor()
  draw_preview()
  ui.done()
  ui.done()

  ui.statusbar(E.message ~= "" and E.message or "Default style")
  ui.finish()
  C.EndDrawing()
  frame = frame + 1
  if session.after_frame(frame) then break end
end
release_doc_font()
C.CloseWindow()
