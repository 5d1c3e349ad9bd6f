-- gallery.lua: every control of the GUI in one window, live, grouped in tabs,
-- with a style switcher (the default style and the files in examples/styles/)
-- and a status bar that shows the last result a control returned (also
-- printed on standard output). Header switches disable, lock and fade the
-- controls of the tab and turn tooltips on and off.
-- Usage: dravel examples/gallery.lua [frames] [screenshot.png]
--   frames: run that many frames, then exit; screenshot: save the last frame there
local here = arg[0]:match("^(.*)[/\\]") or "."
local api = require "dravel.api"
local ffi = api.ffi
local R = api.Rectangle

local frames = tonumber(arg[1])            -- nil: until the window is closed
local screenshot = arg[2]
local W, H = 1000, 600

-- ------------------------------------------------------------------ helpers

local function int(v) return ffi.new("int[1]", v) end
local function bool(v) return ffi.new("bool[1]", v) end
local function float(v) return ffi.new("float[1]", v) end
local function icon(id, text) return ffi.string(api.GuiIconText(id, text)) end

-- Draws with one style property changed, then puts the old value back.
local function withStyle(slot, property, value, draw)
  local saved = api.GuiGetStyle(slot, property)
  api.GuiSetStyle(slot, property, value)
  local result = draw()
  api.GuiSetStyle(slot, property, saved)
  return result
end

-- The status bar: what the last control that had something to say returned.
-- Called as report(name, api.GuiX(...), detail): the detail is built after the
-- control's call (arguments go left to right), so it shows the new value.
local status = "Use any control: what it returns shows here."
local function report(name, result, detail)
  if result ~= 0 then
    status = string.format("%s returned %d%s", name, result, detail and (": " .. detail) or "")
  end
  return result
end

local function styleColor(slot, property) return api.GetColor(api.GuiGetStyle(slot, property)) end

-- ------------------------------------------------------------------ styles

-- "Default" and every style file beside this script; a style only sets what
-- it names, so each switch starts from the default.
local styles = { { name = "Default" } }
do
  local files = api.LoadDirectoryFilesEx(here .. "/styles", ".style", false)
  local found = {}
  for i = 0, files.count - 1 do found[#found + 1] = ffi.string(files.paths[i]) end
  api.UnloadDirectoryFiles(files)
  table.sort(found)
  for _, path in ipairs(found) do
    styles[#styles + 1] = { name = path:match("([^/\\]+)%.style$"), path = path }
  end
end
local styleNames = {}
for i, style in ipairs(styles) do styleNames[i] = style.name end
styleNames = table.concat(styleNames, ";")

local style, styleEdit = int(0), false
local function useStyle(index)
  api.GuiLoadStyleDefault()
  if styles[index + 1].path then api.GuiLoadStyle(styles[index + 1].path) end
end

-- ------------------------------------------------------------------ tab 1: static controls and icons

local gridCell = ffi.new("Vector2[1]")
local iconScale = int(0)

local function staticTab()
  api.GuiGroupBox(R(20, 84, 310, 230), "GuiLabel")
  api.GuiLabel(R(32, 96, 286, 20), "Left-aligned, the label's default")
  withStyle(api.GUI_CTRL_LABEL, api.GUI_PROP_TEXT_ALIGNMENT, api.GUI_TEXT_ALIGN_CENTER,
    function() api.GuiLabel(R(32, 116, 286, 20), "Centred") end)
  withStyle(api.GUI_CTRL_LABEL, api.GUI_PROP_TEXT_ALIGNMENT, api.GUI_TEXT_ALIGN_RIGHT,
    function() api.GuiLabel(R(32, 136, 286, 20), "Right-aligned") end)
  api.GuiLabel(R(32, 158, 286, 20), icon(api.GUI_ICON_INFO, "With an icon code in front"))
  api.GuiLabel(R(32, 182, 286, 44), "Two lines,\nseparated by a newline")
  withStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_TEXT_WRAP_MODE, api.GUI_TEXT_WRAP_WORD, function()
    withStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_TEXT_ALIGNMENT_VERTICAL, api.GUI_TEXT_ALIGN_V_TOP, function()
      api.GuiLabel(R(32, 234, 286, 70), "Word wrapping: a long text breaks before the word that would cross "
        .. "the right edge of its rectangle.")
    end)
  end)

  api.GuiGroupBox(R(340, 84, 310, 230), "GuiLine, GuiPanel")
  api.GuiLine(R(352, 94, 286, 12), nil)
  api.GuiLine(R(352, 110, 286, 16), "GuiLine with a text")
  report("GuiPanel", api.GuiPanel(R(352, 134, 286, 96), "GuiPanel: click this title bar"), "title bar clicked")
  api.GuiLabel(R(362, 166, 266, 56), "The body of a panel: a framed area\nin the background colour.")
  api.GuiPanel(R(352, 240, 286, 62), nil)
  api.GuiLabel(R(362, 250, 266, 42), "GuiPanel without a title")

  api.GuiGroupBox(R(660, 84, 320, 230), "GuiDummyRec, GuiStatusBar, GuiGroupBox")
  report("GuiDummyRec", api.GuiDummyRec(R(672, 98, 296, 84), "GuiDummyRec: a placeholder, click it"), "clicked")
  report("GuiStatusBar", api.GuiStatusBar(R(672, 192, 296, 24), "GuiStatusBar: click it too"), "clicked")
  api.GuiGroupBox(R(672, 236, 296, 66), "GuiGroupBox")
  api.GuiLabel(R(684, 248, 272, 44), "A frame with a title, around\nother controls.")

  api.GuiGroupBox(R(20, 326, 310, 224), "GuiGrid")
  local before = gridCell[0].x .. "," .. gridCell[0].y
  if api.GuiGrid(R(32, 338, 286, 200), nil, 40, 4, gridCell) == 1 and gridCell[0].x .. "," .. gridCell[0].y ~= before then
    report("GuiGrid", 1, string.format("pointer over cell (%d, %d)", gridCell[0].x, gridCell[0].y))
  end

  api.GuiGroupBox(R(340, 326, 640, 224), "Icons: GuiDrawIcon, GuiIconText, GuiSetIconScale")
  local ink = styleColor(api.GUI_CTRL_LABEL, api.GUI_PROP_TEXT_COLOR_NORMAL)
  local mouse, hovered = api.GetMousePosition(), nil
  for id = 1, 256 do
    local x, y = 356 + ((id - 1) % 32) * 19, 340 + math.floor((id - 1) / 32) * 19
    api.GuiDrawIcon(id, x, y, 1, ink)
    if mouse.x >= x and mouse.x < x + 19 and mouse.y >= y and mouse.y < y + 19 then hovered = id end
  end
  api.GuiLabel(R(356, 496, 300, 20), hovered and string.format("icon %d: GUI_ICON_%s", hovered, api.ICON_NAMES[hovered])
    or "point at an icon for its name")
  api.GuiLabel(R(356, 520, 80, 20), "Icon scale")
  report("GuiToggleGroup", api.GuiToggleGroup(R(366 + api.GuiGetTextWidth("Icon scale"), 518, 40, 24), "1;2;3", iconScale),
    "icon scale " .. iconScale[0] + 1)
  api.GuiSetIconScale(iconScale[0] + 1)
  api.GuiLabel(R(700, 490, 270, 56), icon(api.GUI_ICON_STAR, "An icon in a label"))
  api.GuiSetIconScale(1)
end

-- ------------------------------------------------------------------ tab 2: buttons and toggles

local clicks = 0
local toggle = bool(false)
local align, group = int(1), int(0)
local onOff, level = int(0), int(1)
local checks = { bool(true), bool(false), bool(false) }
local alignItems = icon(api.GUI_ICON_ALIGN_LEFT, "Left") .. ";" .. icon(api.GUI_ICON_ALIGN_CENTER, "Centre") .. ";"
  .. icon(api.GUI_ICON_ALIGN_RIGHT, "Right")

local function buttonsTab()
  api.GuiGroupBox(R(20, 84, 310, 220), "GuiButton, GuiLabelButton")
  if report("GuiButton", api.GuiButton(R(32, 98, 140, 30), "Click me"), "clicked") == 1 then clicks = clicks + 1 end
  api.GuiLabel(R(182, 98, 136, 30), string.format("clicked %d time%s", clicks, clicks == 1 and "" or "s"))
  report("GuiButton", api.GuiButton(R(32, 138, 140, 30), icon(api.GUI_ICON_SAVE, "Save")), "Save clicked")
  api.GuiSetTooltip("GuiSetTooltip: shown under a focused button")
  report("GuiButton", api.GuiButton(R(182, 138, 136, 30), "With a tooltip"), "tooltip button clicked")
  api.GuiSetTooltip(nil)
  withStyle(api.GUI_CTRL_BUTTON, api.GUI_PROP_TEXT_ALIGNMENT, api.GUI_TEXT_ALIGN_LEFT, function()
    withStyle(api.GUI_CTRL_BUTTON, api.GUI_PROP_TEXT_PADDING, 10, function()
      report("GuiButton", api.GuiButton(R(32, 178, 286, 30), icon(api.GUI_ICON_FOLDER_OPEN, "Left-aligned, padded")),
        "left-aligned button clicked")
    end)
  end)
  report("GuiLabelButton", api.GuiLabelButton(R(32, 222, 286, 20), "GuiLabelButton: a label that clicks"), "clicked")
  api.GuiLabel(R(32, 250, 286, 44), "Buttons return 1 in the frame in which\nthe button goes up over them.")

  api.GuiGroupBox(R(340, 84, 310, 220), "GuiToggle, GuiToggleGroup")
  report("GuiToggle", api.GuiToggle(R(352, 98, 286, 30),
    icon(toggle[0] and api.GUI_ICON_EYE_OPEN or api.GUI_ICON_EYE_CLOSED, toggle[0] and "Toggle: on" or "Toggle: off"), toggle),
    "now " .. (toggle[0] and "on" or "off"))
  report("GuiToggleGroup", api.GuiToggleGroup(R(352, 144, 93, 30), alignItems, align), "active " .. align[0])
  api.GuiLabel(R(352, 180, 286, 20), "Two rows: items split by ';' and newline")
  report("GuiToggleGroup", api.GuiToggleGroup(R(352, 202, 93, 26), "One;Two;Three\nFour;Five;Six", group),
    "active " .. group[0])

  api.GuiGroupBox(R(660, 84, 320, 220), "GuiToggleSlider, GuiCheckBox")
  report("GuiToggleSlider", api.GuiToggleSlider(R(672, 98, 140, 26), "Off;On", onOff), "active " .. onOff[0])
  report("GuiToggleSlider", api.GuiToggleSlider(R(672, 134, 296, 26), "Low;Medium;High", level), "active " .. level[0])
  local labels = { "A check box", "Another one", "A third" }
  for i, checked in ipairs(checks) do
    report("GuiCheckBox", api.GuiCheckBox(R(672, 150 + 26 * i, 18, 18), labels[i], checked),
      labels[i] .. " is " .. (checked[0] and "checked" or "clear"))
  end
  withStyle(api.GUI_CTRL_CHECKBOX, api.GUI_PROP_TEXT_ALIGNMENT, api.GUI_TEXT_ALIGN_LEFT, function()
    report("GuiCheckBox", api.GuiCheckBox(R(950, 176, 18, 18), "Label on the left", checks[1]),
      "A check box is " .. (checks[1][0] and "checked" or "clear"))
  end)

  api.GuiGroupBox(R(20, 318, 470, 232), "Disabled: GuiDisable() before, the old state after")
  local state = api.GuiGetState()            -- the header's switch may have disabled the tab
  api.GuiDisable()
  api.GuiButton(R(32, 334, 140, 30), "Button")
  api.GuiToggle(R(182, 334, 140, 30), "Toggle", toggle)
  api.GuiCheckBox(R(332, 340, 18, 18), "Check box", checks[1])
  api.GuiToggleGroup(R(32, 376, 93, 30), alignItems, align)
  api.GuiToggleSlider(R(32, 418, 290, 26), "Low;Medium;High", level)
  api.GuiLabelButton(R(32, 456, 290, 20), "Label button")
  api.GuiSetState(state)
  api.GuiLabel(R(32, 490, 446, 50), "Disabled controls draw in their disabled\ncolours and take no input.")

  api.GuiGroupBox(R(510, 318, 470, 232), "GuiSetStyle around one call")
  for i, width in ipairs({ 0, 1, 4 }) do
    withStyle(api.GUI_CTRL_BUTTON, api.GUI_PROP_BORDER_WIDTH, width, function()
      report("GuiButton", api.GuiButton(R(522 + (i - 1) * 150, 334, 140, 30), "Border width " .. width),
        "border width " .. width .. " clicked")
    end)
  end
  withStyle(api.GUI_CTRL_BUTTON, api.GUI_PROP_BASE_COLOR_NORMAL, 0xe8a0a0ff, function()
    withStyle(api.GUI_CTRL_BUTTON, api.GUI_PROP_BORDER_COLOR_NORMAL, 0xb04040ff, function()
      withStyle(api.GUI_CTRL_BUTTON, api.GUI_PROP_TEXT_COLOR_NORMAL, 0x802020ff, function()
        report("GuiButton", api.GuiButton(R(522, 376, 140, 30), icon(api.GUI_ICON_WARNING, "Own colours")),
          "red button clicked")
      end)
    end)
  end)
  withStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_TEXT_SIZE, 20, function()
    report("GuiToggle", api.GuiToggle(R(672, 376, 290, 30), "Text size 20", toggle), "now " .. (toggle[0] and "on" or "off"))
  end)
  withStyle(api.GUI_CTRL_TOGGLE, api.GUI_PROP_GROUP_PADDING, 10, function()
    report("GuiToggleGroup", api.GuiToggleGroup(R(522, 418, 80, 26), "Gap;of;10", group), "active " .. group[0])
  end)
  api.GuiLabel(R(522, 456, 446, 84), "The style table is global: a script changes a property,\n"
    .. "draws, and puts the old value back.")
end

-- ------------------------------------------------------------------ tab 3: selection

local combo = int(1)
local dropdowns = { { active = int(0), edit = false }, { active = int(2), edit = false } }
local documents, nextDocument = { "Notes", "Sketch", "Budget", "Letter" }, 5
local document = int(0)
local bar = int(0)

local function selectionTab()
  -- An open dropdown list lies over the controls drawn before it: they are
  -- locked while a list is open, and the dropdown boxes are drawn last.
  local open = dropdowns[1].edit or dropdowns[2].edit
  local wasLocked = api.GuiIsLocked()
  if open then api.GuiLock() end

  api.GuiGroupBox(R(20, 84, 310, 150), "GuiComboBox")
  report("GuiComboBox", api.GuiComboBox(R(32, 100, 286, 30), "Apple;Banana;Cherry;Date;Elderberry", combo),
    "entry " .. combo[0])
  api.GuiLabel(R(32, 140, 286, 84), "Click the box or its button to step\nthrough the entries.")

  api.GuiGroupBox(R(20, 248, 310, 302), "GuiDropdownBox")
  api.GuiLabel(R(32, 262, 286, 20), "Opens below, and (opening up) above")

  api.GuiGroupBox(R(340, 84, 640, 466), "GuiTabBarEx with close buttons, GuiTabBar")
  local names = ffi.new("const char *[?]", math.max(#documents, 1), documents)
  local result = withStyle(api.GUI_CTRL_TABBAR, api.GUI_PROP_TAB_CLOSE_BUTTONS, 1, function()
    return withStyle(api.GUI_CTRL_TABBAR, api.GUI_PROP_TAB_WIDTH, 120, function()
      return api.GuiTabBarEx(R(352, 100, 616, 24), names, #documents, 0, document, 0)
    end)
  end)
  if result == 4 then
    report("GuiTabBarEx", 4, "close " .. documents[document[0] + 1])
    table.remove(documents, document[0] + 1)
    document[0] = math.max(0, math.min(document[0], #documents - 1))
  else
    report("GuiTabBarEx", result, "tab " .. document[0] .. " (" .. (documents[document[0] + 1] or "") .. ")")
  end
  api.GuiPanel(R(352, 124, 616, 200), nil)
  api.GuiLabel(R(368, 136, 580, 40), #documents > 0 and ("The page of \"" .. documents[document[0] + 1] .. "\"")
    or "Every tab is closed.")
  if report("GuiButton", api.GuiButton(R(368, 280, 160, 30), icon(api.GUI_ICON_ADD, "New tab")), "new tab") == 1 then
    documents[#documents + 1] = "Document " .. nextDocument
    nextDocument = nextDocument + 1
    document[0] = #documents - 1
  end
  api.GuiLabel(R(352, 340, 616, 20), "GuiTabBar: items from one text; this one's line runs on top")
  withStyle(api.GUI_CTRL_TABBAR, api.GUI_PROP_TAB_LINE_ON_TOP, 1, function()
    report("GuiTabBar", api.GuiTabBar(R(352, 364, 616, 24), "First;Second;Third", 0, bar),
      "tab " .. bar[0] .. " (" .. ({ "First", "Second", "Third" })[bar[0] + 1] .. ")")
  end)
  api.GuiLabel(R(368, 400, 580, 40), ({ "The first page", "The second page", "The third page" })[bar[0] + 1])

  if open and not wasLocked then api.GuiUnlock() end
  local boxes = { R(32, 290, 286, 30), R(32, 506, 286, 30) }
  for i = 2, 1, -1 do                   -- the upper list opens over the lower box
    local d = dropdowns[i]
    local covered = open and not d.edit  -- the other box's list is open
    if covered then api.GuiLock() end
    local r = withStyle(api.GUI_CTRL_DROPDOWNBOX, api.GUI_PROP_DROPDOWN_OPEN_UP, i == 2 and 1 or 0, function()
      return api.GuiDropdownBox(boxes[i], "Circle;Square;Triangle;Hexagon", d.active, d.edit)
    end)
    if covered and not wasLocked then api.GuiUnlock() end
    if r ~= 0 then d.edit = not d.edit end
    report("GuiDropdownBox", r, (d.edit and "open" or "closed") .. ", entry " .. d.active[0])
  end
end

-- ------------------------------------------------------------------ tab 4: lists and scrolling

local fruits = "Apples;Bananas;Cherries;Dates;Elderberries;Figs;Grapes;Honeydew;Kiwis;Lemons;Mangoes;Nectarines"
local fruitScroll, fruit = int(0), int(2)
local many = {}
for i = 1, 100 do many[i] = string.format("Item %03d", i) end
local manyItems = ffi.new("const char *[100]", many)
local manyScroll, manyActive, manyFocus = int(0), int(-1), int(-1)
local bordered = bool(false)
local scroll, view = ffi.new("Vector2[1]"), ffi.new("Rectangle[1]")
local leftBar, arrows = bool(false), bool(false)

local function listsTab()
  api.GuiGroupBox(R(20, 84, 230, 466), "GuiListView")
  report("GuiListView", api.GuiListView(R(32, 98, 206, 406), fruits, fruitScroll, fruit),
    "selected " .. fruit[0])
  api.GuiLabel(R(32, 512, 206, 30), "Items split from one text")

  api.GuiGroupBox(R(260, 84, 250, 466), "GuiListViewEx")
  api.GuiSetStyle(api.GUI_CTRL_LISTVIEW, api.GUI_PROP_LIST_ITEMS_BORDERED, bordered[0] and 1 or 0)
  report("GuiListViewEx", api.GuiListViewEx(R(272, 98, 226, 376), manyItems, 100, manyScroll, manyActive, manyFocus),
    "selected " .. manyActive[0])
  api.GuiSetStyle(api.GUI_CTRL_LISTVIEW, api.GUI_PROP_LIST_ITEMS_BORDERED, 0)
  report("GuiCheckBox", api.GuiCheckBox(R(272, 484, 18, 18), "Bordered items", bordered),
    "bordered " .. tostring(bordered[0]))
  api.GuiLabel(R(272, 508, 226, 30), string.format("first shown %d, pointer on %d", manyScroll[0], manyFocus[0]))

  api.GuiGroupBox(R(520, 84, 460, 466), "GuiScrollPanel")
  api.GuiSetStyle(api.GUI_CTRL_LISTVIEW, api.GUI_PROP_SCROLLBAR_SIDE, leftBar[0] and 0 or 1)
  api.GuiSetStyle(api.GUI_CTRL_SCROLLBAR, api.GUI_PROP_ARROWS_VISIBLE, arrows[0] and 1 or 0)
  report("GuiScrollPanel", api.GuiScrollPanel(R(532, 98, 436, 376), "A 900 x 700 canvas: wheel, drag, shift+wheel",
    R(0, 0, 900, 700), scroll, view), "title bar clicked")
  -- The content: drawn by the caller, offset by the scroll, clipped to the view.
  local v, s = view[0], scroll[0]
  api.BeginScissorMode(v.x, v.y, v.width, v.height)
  for row = 0, 13 do
    for col = 0, 17 do
      local x, y = v.x + s.x + col * 50, v.y + s.y + row * 50
      local c = api.ColorFromHSV(col * 20, 0.25 + row * 0.05, 0.95)
      api.DrawRectangle(x, y, 50, 50, c)
      api.DrawText(string.format("%d,%d", col, row), x + 10, y + 20, 10, api.DARKGRAY)
    end
  end
  api.EndScissorMode()
  api.GuiSetStyle(api.GUI_CTRL_LISTVIEW, api.GUI_PROP_SCROLLBAR_SIDE, 1)
  api.GuiSetStyle(api.GUI_CTRL_SCROLLBAR, api.GUI_PROP_ARROWS_VISIBLE, 0)
  report("GuiCheckBox", api.GuiCheckBox(R(532, 484, 18, 18), "Scroll bar on the left", leftBar),
    "left bar " .. tostring(leftBar[0]))
  report("GuiCheckBox", api.GuiCheckBox(R(712, 484, 18, 18), "Arrow buttons", arrows), "arrows " .. tostring(arrows[0]))
  api.GuiLabel(R(532, 508, 436, 30), string.format("scroll (%d, %d), view %d x %d", s.x, s.y, v.width, v.height))
end

-- ------------------------------------------------------------------ tab 5: sliders and progress bars

local values = { float(40), float(0.25), float(-0.5), float(7) }
local progress, fromRight, running = float(0), bool(false), bool(true)

local function slidersTab()
  api.GuiGroupBox(R(20, 84, 470, 220), "GuiSlider")
  report("GuiSlider", api.GuiSlider(R(90, 104, 300, 20), "0", "100", values[1], 0, 100),
    string.format("%.1f", values[1][0]))
  report("GuiSlider", api.GuiSlider(R(90, 138, 300, 20), "-1", "1", values[3], -1, 1),
    string.format("%.2f", values[3][0]))
  withStyle(api.GUI_CTRL_SLIDER, api.GUI_PROP_SLIDER_WIDTH, 40, function()
    report("GuiSlider", api.GuiSlider(R(90, 172, 300, 20), "wide", string.format("%.0f", values[4][0]), values[4], 0, 10),
      string.format("%.2f", values[4][0]))
  end)
  api.GuiLabel(R(32, 210, 446, 84), "A slider writes the caller's float while it is\ndragged or "
    .. "clicked, and returns 2 in those frames.")

  api.GuiGroupBox(R(510, 84, 470, 220), "GuiSliderBar")
  report("GuiSliderBar", api.GuiSliderBar(R(580, 104, 300, 20), "0", "100", values[1], 0, 100),
    string.format("%.1f", values[1][0]))
  report("GuiSliderBar", api.GuiSliderBar(R(580, 138, 300, 20), "0", "1", values[2], 0, 1),
    string.format("%.2f", values[2][0]))
  api.GuiLabel(R(522, 172, 446, 60), "The top bar and the top slider on the left\nshare one value.")

  api.GuiGroupBox(R(20, 318, 960, 232), "GuiProgressBar")
  if running[0] then progress[0] = (progress[0] + api.GetFrameTime() / 6) % 1 end
  api.GuiSetStyle(api.GUI_CTRL_PROGRESSBAR, api.GUI_PROP_PROGRESS_FROM_RIGHT, fromRight[0] and 1 or 0)
  api.GuiProgressBar(R(90, 338, 600, 20), "0%", string.format("%d%%", progress[0] * 100), progress, 0, 1)
  api.GuiProgressBar(R(90, 372, 600, 20), "0", "100", values[1], 0, 100)
  api.GuiSetStyle(api.GUI_CTRL_PROGRESSBAR, api.GUI_PROP_PROGRESS_FROM_RIGHT, 0)
  report("GuiCheckBox", api.GuiCheckBox(R(90, 410, 18, 18), "Filled from the right", fromRight),
    "from the right " .. tostring(fromRight[0]))
  report("GuiCheckBox", api.GuiCheckBox(R(290, 410, 18, 18), "Running", running), "running " .. tostring(running[0]))
  api.GuiLabel(R(90, 440, 800, 60), "The second bar shows the shared slider value. A progress bar only shows:\n"
    .. "it returns 2 when it had to clamp the value into its range.")
end

-- ------------------------------------------------------------------ tab 6: text entry and dialogs

local name = ffi.new("char[64]", "Edit me")
local nameEdit = false
local readOnly = ffi.new("char[64]", "Read-only text box")
local count, countEdit = int(42), false
local ratio, ratioText, ratioEdit = float(3.25), ffi.new("char[33]", "3.25"), false
local spin, spinEdit = int(5), false
local answer = ffi.new("char[128]", "")
local pressed, secret = int(-1), bool(false)
local dialog = nil                          -- "message", "input", "secret" or "window"

local function textTab()
  local wasLocked = api.GuiIsLocked()
  if dialog then api.GuiLock() end

  api.GuiGroupBox(R(20, 84, 470, 220), "GuiTextBox")
  if report("GuiTextBox", api.GuiTextBox(R(32, 100, 446, 30), name, 64, nameEdit), nameEdit and "stop editing" or "start editing") == 1 then
    nameEdit = not nameEdit
  end
  withStyle(api.GUI_CTRL_TEXTBOX, api.GUI_PROP_TEXT_READONLY, 1, function()
    api.GuiTextBox(R(32, 140, 446, 30), readOnly, 64, false)
  end)
  api.GuiLabel(R(32, 180, 446, 20), string.format("GuiGetTextWidth of the first box's text: %d pixels",
    api.GuiGetTextWidth(name)))
  api.GuiLabel(R(32, 204, 446, 90), "Click a box to edit (1 returned: the caller flips its\nedit flag); "
    .. "Enter or a click elsewhere ends editing.\nHome, End, arrows, Ctrl+arrows, Backspace, Delete, Ctrl+V.")

  api.GuiGroupBox(R(510, 84, 470, 220), "GuiValueBox, GuiValueBoxFloat, GuiSpinner")
  if report("GuiValueBox", api.GuiValueBox(R(640, 100, 120, 30), "Integer, 0 to 100 ", count, 0, 100, countEdit),
    "value " .. count[0]) == 1 then countEdit = not countEdit end
  if report("GuiValueBoxFloat", api.GuiValueBoxFloat(R(640, 140, 120, 30), "Decimal ", ratioText, ratio, ratioEdit),
    string.format("value %g", ratio[0])) == 1 then ratioEdit = not ratioEdit end
  if report("GuiSpinner", api.GuiSpinner(R(640, 180, 120, 30), "Spinner, 0 to 10 ", spin, 0, 10, spinEdit),
    "value " .. spin[0]) == 1 then spinEdit = not spinEdit end
  api.GuiLabel(R(522, 220, 446, 74), string.format("Caller's values: %d, %g, %d\nThe boxes take digits, minus and "
    .. "Backspace while editing.", count[0], ratio[0], spin[0]))

  api.GuiGroupBox(R(20, 318, 960, 232), "GuiMessageBox, GuiTextInputBox, GuiWindowBox")
  if api.GuiButton(R(32, 334, 180, 30), icon(api.GUI_ICON_INFO, "Message box")) == 1 then dialog = "message" end
  if api.GuiButton(R(222, 334, 180, 30), icon(api.GUI_ICON_EDIT, "Text input box")) == 1 then dialog = "input" end
  if api.GuiButton(R(412, 334, 180, 30), icon(api.GUI_ICON_KEY, "Secret input box")) == 1 then dialog = "secret" end
  if api.GuiButton(R(602, 334, 180, 30), icon(api.GUI_ICON_WINDOW, "Window box")) == 1 then dialog = "window" end
  api.GuiLabel(R(32, 376, 940, 20), "Last answer: " .. (pressed[0] < 0 and "none yet" or
    string.format("button %d%s, text \"%s\"", pressed[0], pressed[0] == 0 and " (the close button)" or "", ffi.string(answer))))
  api.GuiLabel(R(32, 400, 940, 40), "A dialog is drawn for as long as the caller calls it; the rest of this tab\n"
    .. "is locked (GuiLock) meanwhile.")

  if dialog and not wasLocked then api.GuiUnlock() end
  local box = R(W / 2 - 170, 200, 340, 170)
  if dialog == "message" then
    if report("GuiMessageBox", api.GuiMessageBox(box, icon(api.GUI_ICON_INFO, "GuiMessageBox"),
      "A message, centred in the box.\nPick an answer.", "Yes;No;Cancel", pressed), "button " .. pressed[0]) == 1 then
      dialog = nil
    end
  elseif dialog == "input" or dialog == "secret" then
    local title = dialog == "secret" and "GuiTextInputBox, masked" or "GuiTextInputBox"
    if report("GuiTextInputBox", api.GuiTextInputBox(box, icon(api.GUI_ICON_EDIT, title), "Type a text:", answer, 128,
      "Ok;Cancel", pressed, dialog == "secret" and secret or nil), "button " .. pressed[0]) == 1 then
      dialog = nil
    end
  elseif dialog == "window" then
    if report("GuiWindowBox", api.GuiWindowBox(box, "GuiWindowBox"), "close button") == 1 then dialog = nil end
    api.GuiLabel(R(box.x + 16, box.y + 40, box.width - 32, 60), "A framed window with a title bar;\n"
      .. "its close button returns 1.")
  end
end

-- ------------------------------------------------------------------ tab 7: colour

local picked = api.Color(40, 140, 200, 255)
local pickedHsv = ffi.new("Vector3[1]", { { 280, 0.6, 0.9 } })
local panelColor = ffi.new("Color[1]", { { 220, 120, 40, 255 } })
local panelHsv = ffi.new("Vector3[1]", { { 120, 0.5, 0.8 } })
local hue, alpha = float(200), float(0.7)
local pickedPtr = ffi.new("Color[1]", picked)

local function swatch(x, y, color)
  for i = 0, 5 do                          -- a checkerboard behind, to show the alpha
    for j = 0, 1 do
      api.DrawRectangle(x + i * 10, y + j * 10, 10, 10, (i + j) % 2 == 0 and api.LIGHTGRAY or api.RAYWHITE)
    end
  end
  api.DrawRectangle(x, y, 60, 20, color)
end

local function colourTab()
  api.GuiGroupBox(R(20, 84, 470, 240), "GuiColorPicker (RGB), GuiColorBarAlpha")
  report("GuiColorPicker", api.GuiColorPicker(R(32, 100, 300, 170), nil, pickedPtr),
    string.format("RGB %d, %d, %d", pickedPtr[0].r, pickedPtr[0].g, pickedPtr[0].b))
  report("GuiColorBarAlpha", api.GuiColorBarAlpha(R(32, 286, 324, 20), nil, alpha), string.format("alpha %.2f", alpha[0]))
  local c = pickedPtr[0]
  swatch(380, 100, api.Color(c.r, c.g, c.b, alpha[0] * 255))
  api.GuiLabel(R(380, 126, 100, 60), string.format("%d, %d, %d\nalpha %.2f", c.r, c.g, c.b, alpha[0]))

  api.GuiGroupBox(R(510, 84, 470, 240), "GuiColorPickerHSV")
  report("GuiColorPickerHSV", api.GuiColorPickerHSV(R(522, 100, 300, 170), nil, pickedHsv),
    string.format("HSV %.0f, %.2f, %.2f", pickedHsv[0].x, pickedHsv[0].y, pickedHsv[0].z))
  local v = pickedHsv[0]
  swatch(870, 100, api.ColorFromHSV(v.x, v.y, v.z))
  api.GuiLabel(R(870, 126, 100, 60), string.format("H %.0f\nS %.2f V %.2f", v.x, v.y, v.z))

  api.GuiGroupBox(R(20, 338, 960, 212), "GuiColorPanel, GuiColorPanelHSV, GuiColorBarHue")
  report("GuiColorPanel", api.GuiColorPanel(R(32, 354, 240, 150), nil, panelColor),
    string.format("RGB %d, %d, %d", panelColor[0].r, panelColor[0].g, panelColor[0].b))
  swatch(32, 514, panelColor[0])
  report("GuiColorPanelHSV", api.GuiColorPanelHSV(R(300, 354, 240, 150), nil, panelHsv),
    string.format("HSV %.0f, %.2f, %.2f", panelHsv[0].x, panelHsv[0].y, panelHsv[0].z))
  local p = panelHsv[0]
  swatch(300, 514, api.ColorFromHSV(p.x, p.y, p.z))
  report("GuiColorBarHue", api.GuiColorBarHue(R(570, 354, 20, 150), nil, hue), string.format("hue %.0f", hue[0]))
  swatch(610, 354, api.ColorFromHSV(hue[0], 0.8, 0.9))
  api.GuiLabel(R(610, 380, 360, 20), string.format("hue %.0f", hue[0]))
  api.GuiLabel(R(610, 410, 360, 90), "Each control follows a drag past its\nedges until the button goes up, "
    .. "and returns\n2 when the caller's colour changed.")
end

-- ------------------------------------------------------------------ the window

local tabs = {
  { "Static", staticTab }, { "Buttons & toggles", buttonsTab }, { "Selection", selectionTab },
  { "Lists & scrolling", listsTab }, { "Sliders", slidersTab }, { "Text & dialogs", textTab },
  { "Colour", colourTab },
}
local tabNames = {}
for i, t in ipairs(tabs) do tabNames[i] = t[1] end
tabNames = table.concat(tabNames, ";")

local tab = int(0)
local disabled, locked, tooltips = bool(false), bool(false), bool(true)
local fade = float(1)

api.SetTraceLogLevel(api.LOG_WARNING)
api.InitWindow(W, H, "dravel: gallery")
api.SetTargetFPS(60)
io.stdout:setvbuf("line")

local printed
local frame = 0
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  api.BeginDrawing()
  api.ClearBackground(styleColor(api.GUI_CTRL_DEFAULT, api.GUI_PROP_BACKGROUND_COLOR))
  if styleEdit then api.GuiLock() end      -- the open style list lies over everything

  -- Header: switches for the controls of the tab, placed by the width of
  -- their texts, which depends on the style.
  local gap, x = 24, 12
  local title = icon(api.GUI_ICON_TILES, "dravel gallery")
  api.GuiLabel(R(x, 8, api.GuiGetTextWidth(title) + 8, 24), title)
  x = x + api.GuiGetTextWidth(title) + 8 + gap
  for _, switch in ipairs({ { "Disabled", disabled }, { "Locked", locked }, { "Tooltips", tooltips } }) do
    api.GuiCheckBox(R(x, 12, 16, 16), switch[1], switch[2])
    x = x + 16 + api.GuiGetStyle(api.GUI_CTRL_CHECKBOX, api.GUI_PROP_TEXT_PADDING) + api.GuiGetTextWidth(switch[1]) + gap
  end
  x = x + api.GuiGetTextWidth("Alpha") + api.GuiGetStyle(api.GUI_CTRL_SLIDER, api.GUI_PROP_TEXT_PADDING)
  api.GuiSliderBar(R(x, 12, 100, 16), "Alpha", string.format("%.2f", fade[0]), fade, 0.1, 1)
  withStyle(api.GUI_CTRL_LABEL, api.GUI_PROP_TEXT_ALIGNMENT, api.GUI_TEXT_ALIGN_RIGHT,
    function() api.GuiLabel(R(690, 8, 92, 24), "Style") end)

  local r = withStyle(api.GUI_CTRL_TABBAR, api.GUI_PROP_TAB_WIDTH, 132, function()
    return api.GuiTabBar(R(12, 40, W - 24, 24), tabNames, 0, tab)
  end)
  report("GuiTabBar", r, "tab " .. tab[0] .. " (" .. tabs[tab[0] + 1][1] .. ")")

  -- The tab, under the header's switches.
  if tooltips[0] then api.GuiEnableTooltip() else api.GuiDisableTooltip() end
  if disabled[0] then api.GuiDisable() end
  if locked[0] then api.GuiLock() end
  api.GuiSetAlpha(fade[0])
  tabs[tab[0] + 1][2]()
  api.GuiSetAlpha(1)
  api.GuiEnable()
  if not styleEdit then api.GuiUnlock() end

  if api.GuiStatusBar(R(0, H - 28, W, 28), status) == 1 then status = "GuiStatusBar returned 1: clicked" end
  if status ~= printed then print(status); printed = status end

  -- The style switcher, last: its list opens over the tab.
  api.GuiUnlock()
  local s = api.GuiDropdownBox(R(788, 8, 200, 24), styleNames, style, styleEdit)
  if s ~= 0 then
    styleEdit = not styleEdit
    report("GuiDropdownBox", s, "style " .. styles[style[0] + 1].name)
    if s == 2 then useStyle(style[0]) end
  end
  api.EndDrawing()
  frame = frame + 1
end

if screenshot then
  local image = api.LoadImageFromScreen()
  api.ExportImage(image, screenshot)
  api.UnloadImage(image)
end
api.CloseWindow()
