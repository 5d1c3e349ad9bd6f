-- icon_editor.lua: edits a set of 16x16 icons. The sheet of icons 1 .. 256,
-- a pixel editor for the selected icon with its name, icon files opened and
-- saved with their names, and the set exported as the text-art picture
-- source the built-in icons are compiled from.
--
-- Usage: dravel tools/icon_editor.lua [icons.rgi] [--pictures OUT.inc] [--ack]
--   Without a file the editor starts from the built-in icons (saved to icons.rgi).
--   --pictures names the export (default icon_pictures.inc).
--   --select ID starts with icon ID selected.
--   --shot OUT.png draws a few frames in a hidden window, saves them and ends.
--   --ack (for tests, with tests/e2e on LUA_PATH) prints a line for everything
--   that happens, where its parts are, and the input each frame sees.
local here = arg[0]:match("^(.*)[/\\]") or "."
local api = require "dravel.api"
local ui = require "dravel.ui"
local icons = require "dravel.icon_file"
local files = require "dravel.files"
local session = dofile(here .. "/editor_session.lua")
local C = api

local options = session.parse(arg, { ["--pictures"] = "pictures", ["--select"] = "select" },
  "usage: dravel tools/icon_editor.lua [icons.rgi] [--pictures OUT.inc] [--select ID] [--shot OUT.png] [--ack]")
local ack, tell_where = session.ack, session.tell

-- The editor's whole state.
local E = {
  set = nil, path = options.path or "icons.rgi", pictures = options.pictures or "icon_pictures.inc",
  groups = nil, preamble = nil,   -- headings and comment of the project's picture source
  selected = options.select or 1, name = "", message = "",
  painting = nil,                 -- while the button is held: draw (true) or clear (false)
}

-- Icons of the sheet to repaint before it is drawn next; `all` for every one.
local sheet_stale = {}   -- ids to repaint; `all` for every icon

local function repaint(id) sheet_stale[id] = true end
local function repaint_all() sheet_stale.all = true end

local function digest(id)
  local words = icons.icon_words(E.set, id)
  for i = 1, #words do words[i] = string.format("%08x", words[i]) end
  return table.concat(words, " ")
end

local function select_icon(id)
  E.selected = id
  E.name = E.set.names[id] or ""
  ack("selected %d %s %s", id, E.name ~= "" and E.name or "-", digest(id))
end

local function builtin_set()
  E.set = icons.from_table(api.GuiGetIcons(), icons.MAX_ICONS, api.ICON_NAMES)
  -- The project's picture source, when the editor runs from the source tree,
  -- gives the export its group headings.
  local source = files.read(here .. "/../gui/icon_pictures.inc")
  if source then
    local _, groups, preamble = icons.import_pictures(source)
    if groups then E.groups, E.preamble = groups, preamble end
  end
end

local function open(path)
  local set, err = icons.load(path)
  if not set then
    E.message = "Cannot open " .. path .. ": " .. tostring(err)
    ack("refused %s", path)
    return
  end
  E.set, E.path = set, path
  repaint_all()
  E.message = string.format("Opened %s: %d icons", path, set.count)
  ack("opened %s %d", path, set.count)
  select_icon(E.selected)
end

local function save()
  local ok, err = icons.save(E.path, E.set)
  E.message = ok and ("Saved " .. E.path) or ("Cannot save " .. E.path .. ": " .. tostring(err))
  if ok then ack("saved %s", E.path) end
end

local function export()
  local problems = icons.picture_problems(E.set)
  local ok, err = files.write(E.pictures, icons.export_pictures(E.set, E.groups, E.preamble))
  if not ok then
    E.message = "Cannot write " .. E.pictures .. ": " .. tostring(err)
    return
  end
  E.message = "Exported " .. E.pictures .. (#problems > 0 and (": " .. problems[1] ..
    (#problems > 1 and string.format(" (and %d more)", #problems - 1) or "")) or "")
  ack("exported %s %d", E.pictures, #problems)
end

-- ------------------------------------------------------------------ drawing

local function colour(slot, property) return C.GetColor(C.GuiGetStyle(slot, property)) end

-- Icon `id` with its top-left at (x, y), each pixel a scale-sized square.
local function draw_icon(id, x, y, scale, col)
  for py = 0, icons.SIZE - 1 do
    for px = 0, icons.SIZE - 1 do
      if icons.get(E.set, id, px, py) then C.DrawRectangle(x + px * scale, y + py * scale, scale, scale, col) end
    end
  end
end

local SHEET_COLUMNS, CELL = 16, 26

-- The sheet's pictures live in an image and its texture, repainted one
-- icon at a time when it changes: drawing every pixel of 256 icons each
-- frame as a rectangle would slow the frame down.
local sheet_image, sheet_texture = api.ffi.new("Image[1]"), nil

local function refresh_sheet()
  if sheet_texture == nil then
    sheet_image[0] = C.GenImageColor(SHEET_COLUMNS * CELL, SHEET_COLUMNS * CELL, api.BLANK)
    sheet_texture = C.LoadTextureFromImage(sheet_image[0])
    sheet_stale.all = true
  end
  if next(sheet_stale) == nil then return end
  local ink = colour(api.GUI_CTRL_DEFAULT, api.GUI_PROP_TEXT_COLOR_NORMAL)
  for n = 0, 255 do
    local id = n + icons.FIRST_PICTURE
    if sheet_stale.all or sheet_stale[id] then
      local x, y = n % SHEET_COLUMNS * CELL + 5, math.floor(n / SHEET_COLUMNS) * CELL + 5
      C.ImageDrawRectangle(sheet_image, x, y, icons.SIZE, icons.SIZE, api.BLANK)
      for py = 0, icons.SIZE - 1 do
        for px = 0, icons.SIZE - 1 do
          if icons.get(E.set, id, px, py) then C.ImageDrawPixel(sheet_image, x + px, y + py, ink) end
        end
      end
    end
  end
  C.UpdateTexture(sheet_texture, sheet_image[0].data)
  for k in pairs(sheet_stale) do sheet_stale[k] = nil end
end

-- The sheet: a click selects an icon.
local function sheet(x, y)
  local line = colour(api.GUI_CTRL_DEFAULT, api.GUI_PROP_LINE_COLOR)
  local mouse = C.GetMousePosition()
  local n = math.floor((mouse.x - x) / CELL) + math.floor((mouse.y - y) / CELL) * SHEET_COLUMNS
  local inside = mouse.x >= x and mouse.x < x + SHEET_COLUMNS * CELL and mouse.y >= y and mouse.y < y + SHEET_COLUMNS * CELL
  local over = inside and n + icons.FIRST_PICTURE or nil
  for _, id in ipairs({ E.selected, over }) do
    local k = id - icons.FIRST_PICTURE
    C.DrawRectangle(x + k % SHEET_COLUMNS * CELL, y + math.floor(k / SHEET_COLUMNS) * CELL, CELL, CELL,
      colour(api.GUI_CTRL_DEFAULT, id == E.selected and api.GUI_PROP_BASE_COLOR_PRESSED or api.GUI_PROP_BASE_COLOR_FOCUSED))
  end
  for i = 0, SHEET_COLUMNS do
    C.DrawLine(x + i * CELL, y, x + i * CELL, y + SHEET_COLUMNS * CELL, line)
    C.DrawLine(x, y + i * CELL, x + SHEET_COLUMNS * CELL, y + i * CELL, line)
  end
  refresh_sheet()
  C.DrawTexture(sheet_texture, x, y, api.WHITE)
  if over and over ~= E.selected and C.IsMouseButtonPressed(api.MOUSE_BUTTON_LEFT) then select_icon(over) end
end

-- The pixel editor: a press draws or clears (the opposite of the pixel
-- pressed), a drag goes on doing the same.
local function pixels(x, y, size)
  local scale = math.floor(size / icons.SIZE)
  local ink = colour(api.GUI_CTRL_DEFAULT, api.GUI_PROP_TEXT_COLOR_NORMAL)
  local line = colour(api.GUI_CTRL_DEFAULT, api.GUI_PROP_LINE_COLOR)
  C.DrawRectangle(x, y, scale * icons.SIZE, scale * icons.SIZE, colour(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BASE_COLOR_NORMAL))
  draw_icon(E.selected, x, y, scale, ink)
  for i = 0, icons.SIZE do
    C.DrawLine(x + i * scale, y, x + i * scale, y + icons.SIZE * scale, line)
    C.DrawLine(x, y + i * scale, x + icons.SIZE * scale, y + i * scale, line)
  end
  local m = C.GetMousePosition()
  local px, py = math.floor((m.x - x) / scale), math.floor((m.y - y) / scale)
  local inside = px >= 0 and px < icons.SIZE and py >= 0 and py < icons.SIZE
  if not C.IsMouseButtonDown(api.MOUSE_BUTTON_LEFT) then E.painting = nil end
  if inside and C.IsMouseButtonPressed(api.MOUSE_BUTTON_LEFT) then
    E.painting = not icons.get(E.set, E.selected, px, py)
  end
  if inside and E.painting ~= nil and icons.get(E.set, E.selected, px, py) ~= E.painting then
    icons.put(E.set, E.selected, px, py, E.painting)
    repaint(E.selected)
    ack("pixel %d %d %d %s", E.selected, px, py, E.painting and "on" or "off")
  end
end

-- ------------------------------------------------------------------ main

session.open_window(900, 560, "dravel icon editor")
builtin_set()
if options.path and io.open(options.path, "rb") then open(options.path) else select_icon(E.selected) end

local frame = 0
while not C.WindowShouldClose() do
  C.BeginDrawing()
  C.ClearBackground(colour(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR))
  session.before_controls(frame)
  ui.begin()

  ui.row(nil, 60, 250, 70, 70, 100, 200, 90)
  ui.label("Icon file")
  E.path = ui.textbox(E.path, nil, 512); tell_where("path")
  if ui.button(ui.icon(api.GUI_ICON_FOLDER_OPEN, "Open")) then open(E.path) end
  tell_where("open")
  if ui.button(ui.icon(api.GUI_ICON_SAVE, "Save")) then save() end
  tell_where("save")
  ui.label("Picture source")
  E.pictures = ui.textbox(E.pictures, nil, 512); tell_where("pictures")
  if ui.button(ui.icon(api.GUI_ICON_FILE_EXPORT, "Export")) then export() end
  tell_where("export")
  ui.done()

  ui.row(SHEET_COLUMNS * CELL + 1, SHEET_COLUMNS * CELL + 1, "fill")
  local sx, sy = ui.rect()
  sheet(sx, sy)
  tell_where("sheet")
  ui.column()
  ui.row(nil, 50, 50, "fill")
  ui.label(string.format("#%03d", E.selected))
  ui.label("Name")
  local name, changed, done = ui.textbox(E.name, nil, icons.NAME_BYTES + 1)
  tell_where("name")
  if changed then
    E.name = name
    E.set.names[E.selected] = name ~= "" and name or nil
    ack("typed %s", name)
  end
  if done then ack("name %d %s", E.selected, E.name) end
  ui.done()
  ui.row(16 * 20 + 1, 16 * 20 + 1, "fill")
  local px, py = ui.rect()
  pixels(px, py, 16 * 20)
  tell_where("pixels")
  ui.column()
  for _, scale in ipairs({ 1, 2, 3 }) do
    local x, y = ui.rect(icons.SIZE * scale + 4)
    draw_icon(E.selected, x + 2, y + 2, scale, colour(api.GUI_CTRL_DEFAULT, api.GUI_PROP_TEXT_COLOR_NORMAL))
  end
  if ui.button("Clear") then
    for i = 0, icons.WORDS - 1 do E.set.words[E.selected * icons.WORDS + i] = 0 end
    repaint(E.selected)
    ack("cleared %d", E.selected)
  end
  ui.done()
  ui.done()
  ui.done()
  ui.done()

  ui.statusbar(E.message ~= "" and E.message or string.format("%d icons", E.set.count))
  ui.finish()
  C.EndDrawing()
  frame = frame + 1
  if session.after_frame(frame) then break end
end
C.CloseWindow()
