-- dravel.ui: layout and plain Lua values on top of the GUI functions.
-- Owns the layout stack, the per-control state the raw calls leave to the
-- caller (text buffers, edit flags, open dropdowns, list scroll positions) and
-- the scratch records handed to the C functions. Drawing, input and style stay
-- in the GUI itself; this module only places controls and converts values.
--
-- The comments that begin with three dashes are the module's reference:
-- scripts/gen_ui_docs.py makes docs/ui.md and the editor definition file
-- lua/dravel/meta/dravel.ui.lua from them (the tests check both are current).
local api = require "dravel.api"
local ffi = api.ffi
local C = ffi.C

local floor, max, min, type, select = math.floor, math.max, math.min, type, select

---`dravel.ui` places GUI controls in rows and columns and passes plain Lua values: strings,
---numbers, booleans, tables of items, 1-based indices. Drawing, input and style are the GUI's
---own (see [reference.md](reference.md)); the layer keeps what the raw calls leave to the
---caller: text buffers, edit flags, open dropdowns, scroll positions.
---
---```lua
---local api = require "dravel.api"
---local ui = require "dravel.ui"
---api.InitWindow(400, 200, "Hello")
---local name, sound = "", true
---while not api.WindowShouldClose() do
---  api.BeginDrawing()
---  api.ClearBackground(api.RAYWHITE)
---  ui.begin()
---  ui.row(nil, 0.3, "fill"); ui.label("Name"); name = ui.textbox(name); ui.done()
---  sound = ui.checkbox("Sound", sound)
---  if ui.button("Start") then print("start", name, sound) end
---  ui.finish()
---  api.EndDrawing()
---end
---api.CloseWindow()
---```
---
---## A frame
---
---Every frame of controls starts with `ui.begin()` (after `BeginDrawing`) and ends with
---`ui.finish()` (before `EndDrawing`). In between, the screen is a column: each control takes the
---next slot. A control called outside `ui.begin` ... `ui.finish` raises an error.
---
---## Placement
---
---The last argument `at` of every control and container says where it goes:
---
---- `nil`: the layout decides (see Sizes);
---- a number or `"fill"`/`"fit"`: the size along the current container's direction (Sizes);
---- a `Rectangle`, or a table `{x, y, w, h}` or `{x = , y = , width = , height = }`: exactly that
---  rectangle, as the raw call would use it. The layout does not move.
---
---## Sizes
---
---Along a row (widths) or a column (heights):
---
---- `n >= 1`: `n` pixels (so 1 is one pixel: the whole is `"fill"`);
---- `0 < n < 1`: that share of the container; shares summing to 1 fill it exactly, spacing included;
---- `"fill"` or `0`: what is left of the container; `-n`: what is left minus `n`;
---- `"fit"`: the width of the control's text plus its padding;
---- `nil`: in a column, `ui.height` tall; in a row, `"fit"` for controls that carry text (label,
---  button, toggle, check box, label button), `"fill"` for the rest.
---
---Across the direction a control takes the container's whole width (column) or the row's height.
---Each function below says what its slot holds ("Size").
---
---## Results
---
---- Actions return `clicked`: true on the frame it happened.
---- Value controls take the value and return `value, changed`; a value is never changed behind the
---  caller's back, so the idiom is `x, changed = ui.slider(x, 0, 1)`.
---- Edited controls (text box, value boxes, spinner) also return a third result `done`: true on
---  the frame the user stopped editing (Enter or a click elsewhere). Only one of them edits at a
---  time; the layer keeps the flag.
---- Indices into item lists are 1-based; "no selection" is `nil`. Item lists are Lua tables of
---  strings; they may change between frames. The GUI splits the lists of toggle groups, toggle
---  sliders, combo and dropdown boxes at `;`, so their items must not contain one.
---- Colours are `Color` records (changed in place and returned) or `0xRRGGBBAA` integers as
---  `GuiGetStyle` returns them (signed 32-bit, ready for `GuiSetStyle`).
---
---## Wrong arguments
---
---A string where a table of items or a number is expected, a value of the wrong type, an unknown
---size word or a control outside a frame raise an error that names the script's file and line.
---
---## Identity
---
---Controls that keep state (text and value boxes, dropdowns, list views, scroll panels, text input
---boxes) are keyed by their order among such controls in the frame. A form whose stateful
---controls come and go should name them: `ui.id(key)` gives the next control the key.
---
---## Dialogs are modal
---
---While `ui.messagebox` or `ui.textinputbox` is open, every other control of the frame takes no
---input: a click on the dialog reaches nothing behind it. The layer learns that a dialog is open
---when it is drawn, so it locks the GUI from the next frame's `ui.begin` and unlocks it for the
---dialog's own call; in the frame it first shows, the dialog takes no input itself (the click that
---asked for it is no answer) and the controls after it take none either. An open dropdown closes
---under a dialog. A script that draws its own controls with raw calls while a dialog of the layer
---is open finds the GUI locked between `ui.begin` and `ui.finish`; the GUI reference says how raw
---dialogs get the same.
---
---## Cost
---
---The module allocates nothing per control per frame once every text, list and key has been
---seen: scratch records are reused, item lists are joined once per change, and the per-control
---state lives in tables kept across frames.
---
---@class dravel.ui
---@field height number? the height of a slot in a column; nil: twice the style's text size plus 4 (read every frame)
---@field spacing number? the gap between slots; nil: 0.6 of the text size, rounded down (read every frame)
---@field padding number? the inset of the frame and of framed containers; nil: the text size (read every frame)
local M = {}

---Where a control or container goes (see Placement).
---@alias dravel.ui.At
---| nil                 # the layout decides
---| number              # a size along the container: pixels, a share below 1, 0 or -n for the rest
---| "fill"              # what is left of the container
---| "fit"               # the width of the control's text plus its padding
---| Rectangle           # exactly this rectangle
---| number[]            # {x, y, w, h}
---| {x: number, y: number, width: number, height: number} # the same with names

---A size along a row or a column (see Sizes).
---@alias dravel.ui.Size
---| number              # pixels, a share below 1, 0 or -n for the rest
---| "fill"              # what is left of the container
---| "fit"               # the width of the control's text plus its padding

---A colour: a Color record (changed in place) or a 0xRRGGBBAA integer.
---@alias dravel.ui.Colour Color|integer

-- Scratch records handed to the C functions, reused by every call.
local RECT = ffi.new("Rectangle")
local SLOT = ffi.new("Rectangle")   -- the rectangle of the last control placed by the layout
local VIEW = ffi.new("Rectangle")
local CONTENT = ffi.new("Rectangle")
local INT = ffi.new("int[1]")
local FLOAT = ffi.new("float[1]")
local BOOL = ffi.new("bool[1]")
local VEC2 = ffi.new("Vector2[1]")
local COLOR = ffi.new("Color[1]")

local CTRL = {
  TOGGLE = api.GUI_CTRL_TOGGLE, CHECKBOX = api.GUI_CTRL_CHECKBOX, BUTTON = api.GUI_CTRL_BUTTON,
  LABEL = api.GUI_CTRL_LABEL, LISTVIEW = api.GUI_CTRL_LISTVIEW, COLORPICKER = api.GUI_CTRL_COLORPICKER,
}
local TEXT_PADDING, BORDER_WIDTH, TEXT_SIZE = api.GUI_PROP_TEXT_PADDING, api.GUI_PROP_BORDER_WIDTH, api.GUI_PROP_TEXT_SIZE
local TITLE_BAR = 24   -- height of the title bar of window boxes, panels and scroll panels

-- ---------------------------------------------------------------- calls the JIT compiles

-- LuaJIT does not compile a call that passes a record by value, and every
-- control takes its Rectangle so: each declared call would end the trace it
-- is in and leave the layer's bookkeeping around it to the interpreter. On
-- x86-64 outside Windows a Rectangle travels in two SSE registers (x and y in
-- the first, width and height in the second), exactly where two doubles
-- holding the same bits travel: there the layer calls the controls through
-- pointers typed so, and those calls compile. Elsewhere, and for a rectangle
-- whose bits read as a NaN double (a Lua number cannot carry one unchanged),
-- it makes the declared call.
local BYREGS = jit.arch == "x64" and jit.os ~= "Windows"
local PACK = ffi.new("union { struct { float x, y, width, height; }; struct { double xy, wh; }; }")

-- r as the two doubles of its registers, or nil.
local function packed(r)
  local p = PACK
  p.x, p.y, p.width, p.height = r.x, r.y, r.width, r.height
  local a, b = p.xy, p.wh
  if a ~= a or b ~= b then return nil end
  return a, b
end

-- Callers of the declared function f and of the same function p taking the
-- rectangle as two doubles, by number of parameters after the rectangle.
local callers = {
  function(f, p) return function(r, a)
    local x, y = packed(r); if x then return p(x, y, a) end; return f(r, a) end end,
  function(f, p) return function(r, a, b)
    local x, y = packed(r); if x then return p(x, y, a, b) end; return f(r, a, b) end end,
  function(f, p) return function(r, a, b, c)
    local x, y = packed(r); if x then return p(x, y, a, b, c) end; return f(r, a, b, c) end end,
  function(f, p) return function(r, a, b, c, d)
    local x, y = packed(r); if x then return p(x, y, a, b, c, d) end; return f(r, a, b, c, d) end end,
  function(f, p) return function(r, a, b, c, d, e)
    local x, y = packed(r); if x then return p(x, y, a, b, c, d, e) end; return f(r, a, b, c, d, e) end end,
  [7] = function(f, p) return function(r, a, b, c, d, e, g, h)
    local x, y = packed(r); if x then return p(x, y, a, b, c, d, e, g, h) end; return f(r, a, b, c, d, e, g, h) end end,
}

-- The control `name`, called as declared: name(rectangle, ...). `params` are
-- the C types of the parameters after the rectangle (every one returns int).
local function bind(name, params)
  local f = C[name]
  if not BYREGS then return f end
  local n = select(2, params:gsub(",", "")) + 1
  return callers[n](f, ffi.cast("int (*)(double, double, " .. params .. ")", f))
end

local GuiLabel = bind("GuiLabel", "const char *")
local GuiLine = bind("GuiLine", "const char *")
local GuiButton = bind("GuiButton", "const char *")
local GuiLabelButton = bind("GuiLabelButton", "const char *")
local GuiStatusBar = bind("GuiStatusBar", "const char *")
local GuiDummyRec = bind("GuiDummyRec", "const char *")
local GuiGroupBox = bind("GuiGroupBox", "const char *")
local GuiPanel = bind("GuiPanel", "const char *")
local GuiWindowBox = bind("GuiWindowBox", "const char *")
local GuiToggle = bind("GuiToggle", "const char *, bool *")
local GuiCheckBox = bind("GuiCheckBox", "const char *, bool *")
local GuiToggleGroup = bind("GuiToggleGroup", "const char *, int *")
local GuiToggleSlider = bind("GuiToggleSlider", "const char *, int *")
local GuiComboBox = bind("GuiComboBox", "const char *, int *")
local GuiColorPanel = bind("GuiColorPanel", "const char *, Color *")
local GuiColorPicker = bind("GuiColorPicker", "const char *, Color *")
local GuiColorBarHue = bind("GuiColorBarHue", "const char *, float *")
local GuiColorBarAlpha = bind("GuiColorBarAlpha", "const char *, float *")
local GuiDropdownBox = bind("GuiDropdownBox", "const char *, int *, bool")
local GuiTextBox = bind("GuiTextBox", "char *, int, bool")
local GuiValueBoxFloat = bind("GuiValueBoxFloat", "const char *, char *, float *, bool")
local GuiGrid = bind("GuiGrid", "const char *, float, int, Vector2 *")
local GuiMessageBox = bind("GuiMessageBox", "const char *, const char *, const char *, int *")
local GuiSlider = bind("GuiSlider", "const char *, const char *, float *, float, float")
local GuiSliderBar = bind("GuiSliderBar", "const char *, const char *, float *, float, float")
local GuiProgressBar = bind("GuiProgressBar", "const char *, const char *, float *, float, float")
local GuiValueBox = bind("GuiValueBox", "const char *, int *, int, int, bool")
local GuiSpinner = bind("GuiSpinner", "const char *, int *, int, int, bool")
local GuiListViewEx = bind("GuiListViewEx", "const char **, int, int *, int *, int *")
local GuiTabBarEx = bind("GuiTabBarEx", "const char **, int, int, int *, int")
local GuiTextInputBox = bind("GuiTextInputBox", "const char *, const char *, char *, int, const char *, int *, bool *")

-- Module state. What every control reads lives in the locals of this block
-- (cheaper than table fields, in the interpreter and in compiled traces);
-- the rest in S.
local top = nil                 -- the innermost open container
local depth = 0                 -- containers open; stack[1] is the frame's root
local stack = {}                -- container records, reused
local height, spacing, padding = 24, 6, 10   -- this frame's settings
local frame = 0                 -- frames begun
local modal = false             -- a dialog drawn in the last frame is still open: this frame is locked
local auto = 0                  -- stateful controls seen this frame (positional keys)
local lastr = RECT              -- the rectangle of the last control (ui.last)
local S = {
  nextid = nil,       -- key given by ui.id for the next control
  keyed = {},         -- state records by position
  named = {},         -- state records by ui.id key
  seen = {},          -- ui.id key -> frame it was last used
  editing = nil,      -- the state record of the control being edited
  open = nil,         -- the state record of the open dropdown
  deferred = false,   -- the open dropdown was placed this frame
  justopened = false, -- ... and opened in this frame: its list shows from the next
  locked = false,     -- the layer locked the GUI for an open dropdown or dialog
  dialog = -1,        -- the frame in which a dialog was last drawn and not answered
  warned = false,     -- a frame without ui.finish was reported
  joined = setmetatable({}, { __mode = "k" }),   -- item list -> { text, copy }
  arrays = setmetatable({}, { __mode = "k" }),   -- item list -> { ptrs, copy }
  icons = {},         -- icon id -> text -> coded text
}

-- ---------------------------------------------------------------- misuse

-- Errors name the line of the script that made the wrong call: the first
-- function on the stack outside this file. Only a failing call pays for this;
-- the checks themselves are type tests the compiled traces already make. A
-- public function never ends in a tail call to a helper that checks: its own
-- frame would be gone, and with it its name in the message.
local HERE = debug.getinfo(1, "S").source
local names = nil   -- public function -> "ui.name", made on the first error

local function fail(message)
  if not names then
    names = {}
    for k, v in pairs(M) do if type(v) == "function" then names[v] = "ui." .. k end end
  end
  local level, name = 2, nil
  while true do
    local info = debug.getinfo(level, "Sf")
    if not info or info.source ~= HERE then break end
    name = names[info.func] or name
    level = level + 1
  end
  error("dravel.ui: " .. (name and name .. ": " or "") .. message, level)
end

local function describe(v)
  if type(v) == "string" then return string.format("a string (%q)", #v > 40 and v:sub(1, 37) .. "..." or v) end
  return type(v) == "nil" and "nil" or "a " .. type(v)
end

-- A number argument (or nil where `optional`).
local function numarg(v, what, optional)
  if type(v) == "number" or (optional and v == nil) then return end
  fail(what .. " must be a number" .. (optional and " or nil" or "") .. ", not " .. describe(v))
end

-- A text argument: a string or nil.
local function textarg(v, what)
  if v == nil or type(v) == "string" then return end
  fail(what .. " must be a string, not " .. describe(v))
end

local function inframe()
  if not top then fail("called outside ui.begin() ... ui.finish()") end
end

-- ---------------------------------------------------------------- layout

-- Resolves a SIZE in container c along its direction (inner length len).
-- Shares are placed by their running sum, rounded once, so that shares
-- summing to 1 end exactly at the container's end whatever the rounding.
local function resolve(c, size, len, fit)
  if type(size) == "number" then
    if size >= 1 then return size end
    if size > 0 then
      local unit, from = len + spacing, c.share
      local to = from + size
      c.share = to
      return floor(to * unit + 0.5) - floor(from * unit + 0.5) - spacing
    end
    return max(0, len - c.used + size)        -- 0: the rest; -n: the rest minus n
  end
  if size == "fit" then return fit or 0 end
  if size ~= "fill" then fail("a size must be a number, \"fill\" or \"fit\", not " .. describe(size)) end
  return max(0, len - c.used)
end

local function push(kind, x, y, w, h, horizontal, grow, pad)
  local d = depth + 1
  depth = d
  local c = stack[d]
  if not c then c = {}; stack[d] = c end
  c.kind, c.x, c.y, c.w, c.h, c.horizontal, c.sizes, c.nsizes = kind, x, y, w, h, horizontal, nil, 0
  c.used, c.across, c.index, c.columns, c.cellh, c.share = 0, 0, 0, 0, 0, 0
  c.grow, c.pad, c.avail, c.title, c.fx, c.fy, c.fw = grow, pad or 0, h, nil, 0, 0, 0
  c.outer = h + (pad or 0)                    -- height across a row parent when sized
  top = c
  return c
end

-- What a fitted slot adds to its text's width, by kind of control; read
-- from the style once per frame, on the first fitted slot.
local FIT_LABEL, FIT_BUTTON, FIT_TOGGLE, FIT_CHECKBOX = 1, 2, 3, 4
local margins, margins_frame = { 0, 0, 0, 0 }, -1

local function padded(ctrl)
  return 2 * (C.GuiGetStyle(ctrl, TEXT_PADDING) + C.GuiGetStyle(ctrl, BORDER_WIDTH))
end

local function fitwidth(text, kind)
  if margins_frame ~= frame then
    margins_frame = frame
    margins[FIT_LABEL] = padded(CTRL.LABEL)
    margins[FIT_BUTTON] = padded(CTRL.BUTTON) + height
    margins[FIT_TOGGLE] = padded(CTRL.TOGGLE) + height
    -- the box, the gap, the label and the 2 pixels the check box adds to it
    margins[FIT_CHECKBOX] = min(height, 20) + C.GuiGetStyle(CTRL.CHECKBOX, TEXT_PADDING) + 2
  end
  return C.GuiGetTextWidth(text) + margins[kind]
end

-- The next slot of the top container as x, y, w, h. `at` is the caller's
-- placement; a control with text passes it and its kind of fitting, measured
-- only when the slot is to fit the text.
local function place(at, text, kind)
  local c = top
  if not c then inframe() end
  local t = type(at)
  if t == "cdata" then return at.x, at.y, at.width, at.height end
  if t == "table" then
    local x, y, w, h
    if at.x then x, y, w, h = at.x, at.y, at.width or at.w, at.height or at.h
    else x, y, w, h = at[1], at[2], at[3], at[4] end
    if type(x) ~= "number" or type(y) ~= "number" or type(w) ~= "number" or type(h) ~= "number" then
      fail("a rectangle table must hold four numbers: {x, y, w, h} or {x=, y=, width=, height=}")
    end
    return x, y, w, h
  end
  local i = c.index
  c.index = i + 1
  if c.columns > 0 then                       -- grid cell
    local n = c.columns
    local col, line = i % n, floor(i / n)
    local unit = (c.w + spacing) / n          -- cells on whole pixels, ending at the edge
    local x0, x1 = floor(col * unit + 0.5), floor((col + 1) * unit + 0.5)
    c.used = (line + 1) * (c.cellh + spacing)
    return c.x + x0, c.y + line * (c.cellh + spacing), x1 - x0 - spacing, c.cellh
  end
  local size = at
  if size == nil and i < c.nsizes then size = c.sizes[i + 1] end
  local used = c.used
  if c.horizontal then
    if size == nil then size = text and "fit" or "fill" end
    local w = resolve(c, size, c.w, size == "fit" and text and fitwidth(text, kind) or nil)
    local h = c.h
    c.used = used + w + spacing
    if c.across < h then c.across = h end
    return c.x + used, c.y, w, h
  end
  local h = size == nil and height or resolve(c, size, c.h, height)
  c.used = used + h + spacing
  return c.x, c.y + used, c.w, h
end

-- The Rectangle for x, y, w, h: one record written for every placed control
-- (compiled, four stores cost less than comparing with the last frame's).
local function out(x, y, w, h)
  local r = SLOT
  r.x, r.y, r.width, r.height = x, y, w, h
  lastr = r
  return r
end

-- The rectangle of the next control: the caller's record as it is, or a slot.
local function rect(at, text, kind)
  if type(at) == "cdata" then
    if not top then inframe() end
    lastr = at
    return at
  end
  return out(place(at, text, kind))
end

-- ---------------------------------------------------------------- the frame

-- The last frame never reached ui.finish (forgotten, or it ended in an error, as under live
-- reload): what it left is undone so that this frame starts as any other, and the script is
-- told once.
local function unfinished()
  for d = depth, 2, -1 do
    if stack[d].kind == "scroll" then C.EndScissorMode(); break end
  end
  depth, top = 0, nil
  S.open = nil
  if S.locked then C.GuiUnlock(); S.locked = false end
  if not S.warned then
    S.warned = true
    io.stderr:write("dravel.ui: warning: the last frame did not end with ui.finish(); the GUI is unlocked "
      .. "and the frame dropped (call ui.finish() at the end of every frame)\n")
  end
end

---Starts a frame of controls: call it after `BeginDrawing`. The frame is a column over the
---rectangle (default: the whole screen), inset by `ui.padding`; the settings `ui.height`,
---`ui.spacing` and `ui.padding` are read here. While a dialog of the last frame is still open, the
---GUI is locked from here on (see Dialogs are modal). When the last frame did not reach
---`ui.finish` (forgotten, or ended by an error under live reload), the layer unlocks the GUI,
---drops that frame's containers and writes a warning to stderr, once.
---```lua
---ui.begin()                      -- the whole window
---ui.begin(0, 40, 300)            -- a side bar below a 40-pixel tool bar
---```
---@param x number? left edge; nil: 0
---@param y number? top edge; nil: 0
---@param w number? width; nil: the rest of the screen's width
---@param h number? height; nil: the rest of the screen's height
function M.begin(x, y, w, h)
  if x ~= nil or y ~= nil or w ~= nil or h ~= nil then
    numarg(x, "x", true); numarg(y, "y", true); numarg(w, "the width", true); numarg(h, "the height", true)
  end
  local t = (M.height and M.spacing and M.padding) and 0 or C.GuiGetStyle(api.GUI_CTRL_DEFAULT, TEXT_SIZE)
  height = M.height or t * 2 + 4
  spacing = M.spacing or floor(t * 0.6)
  padding = M.padding or t
  if depth ~= 0 then unfinished() end
  -- a field that was not drawn in the last frame stops editing
  if S.editing and S.editing.seen ~= frame then S.editing = nil end
  frame = frame + 1
  modal = S.dialog == frame - 1
  auto, depth, top = 0, 0, nil
  S.nextid, S.deferred, S.justopened = nil, false, false
  if (S.open or modal) and not C.GuiIsLocked() then C.GuiLock(); S.locked = true end
  x, y = x or 0, y or 0
  w, h = w or C.GetScreenWidth() - x, h or C.GetScreenHeight() - y
  push("root", x + padding, y + padding, w - 2 * padding, h - 2 * padding, false)
end

-- Closes the top container; its parent moves past it.
---Closes the innermost open container (row, column, grid, group, panel, window or scroll panel);
---its parent moves past it.
---```lua
---ui.row(); ui.button("OK"); ui.button("Cancel"); ui.done()
---```
function M.done()
  if depth <= 1 then fail("ui.done() without an open container") end
  local c = top
  if c.kind == "scroll" then C.EndScissorMode() end
  -- the height the children took
  local usedh = c.horizontal and c.across or max(0, c.used - spacing)
  local h = c.grow and usedh + c.pad or c.outer
  if c.kind == "group" and c.grow then        -- its frame waited for the height
    RECT.x, RECT.y, RECT.width, RECT.height = c.fx, c.fy, c.fw, h
    GuiGroupBox(RECT, c.title)
  end
  depth = depth - 1
  local p = stack[depth]
  top = p
  if p.horizontal then
    if p.across < h then p.across = h end
  elseif c.grow and p.columns == 0 then
    p.used = p.used + h + spacing
  end
end

local open_dropdown

---Ends the frame: call it before `EndDrawing`. Draws an open dropdown's list over everything else
---and unlocks what the layer locked. Every container must be closed.
---```lua
---ui.begin(); ui.label("Hello"); ui.finish()
---```
function M.finish()
  if depth == 0 then fail("ui.finish() without ui.begin()") end
  if depth ~= 1 then fail("ui.finish() with " .. (depth - 1) .. " container(s) still open") end
  depth, top = 0, nil
  if S.open and not S.deferred then S.open = nil end   -- its control was not drawn this frame
  if S.locked then C.GuiUnlock(); S.locked = false end
  if S.open and not S.justopened then open_dropdown() end
end

-- ---------------------------------------------------------------- containers and slots

-- The rectangle of a container in the next slot of the current one, and
-- whether its height follows its children: size nil in a column, or any
-- container in a row that itself follows its children. Such a container
-- gets the rest of the parent's height to lay out in.
local function container(size, at)
  local c = top
  if not c then inframe() end
  local t = type(at)
  if t == "cdata" or t == "table" or c.columns > 0 then
    local x, y, w, h = place(at)
    return x, y, w, h, false
  end
  local i = c.index
  if size == nil and i < c.nsizes then size = c.sizes[i + 1] end
  c.index = i + 1
  if c.horizontal then
    local w = resolve(c, size or "fill", c.w)
    local x = c.x + c.used
    c.used = c.used + w + spacing
    if c.grow then return x, c.y, w, c.avail, true end
    return x, c.y, w, c.h, false
  end
  if size == nil then return c.x, c.y + c.used, c.w, max(0, c.h - c.used), true end
  local h = resolve(c, size, c.h, height)
  local y = c.y + c.used
  c.used = c.used + h + spacing
  return c.x, y, c.w, h, false
end

-- A width given to ui.row, checked there so that the error names that line and not the control's
-- that would have taken it.
local function sizeok(v) return v == nil or type(v) == "number" or v == "fill" or v == "fit" end
local function badwidth(i, v)
  fail("width " .. i .. " must be a number, \"fill\", \"fit\" or nil, not " .. describe(v))
end
local checkedwidths = setmetatable({}, { __mode = "k" })   -- width lists already checked

---Opens a row: the next controls go side by side, taking the widths `w1, w2, ...` in turn (then
---their own size). A single table of widths works too; keep it outside the frame loop (a table
---literal in the loop is a new table every frame). Close it with `ui.done()`.
---
---Size: the row's height is `h`, or with nil `ui.height`, grown to its tallest child column;
---an explicit rectangle instead of the height places the row.
---```lua
---ui.row(nil, 0.3, "fill"); ui.label("Name"); name = ui.textbox(name); ui.done()
---ui.row(40, 100, 100, "fill"); ui.button("A"); ui.button("B"); ui.label("the rest"); ui.done()
---```
---@param h number|dravel.ui.At? the row's height, or the rectangle it takes
---@param ... dravel.ui.Size|dravel.ui.Size[] the widths of the children in turn
function M.row(h, ...)
  local at, t = nil, type(h)
  if t == "cdata" or t == "table" then at, h = h, nil end
  local parent = top
  local x, y, w, hh, grow = container(h, at)
  local c = push("row", x, y, w, hh, true, grow)
  -- A row that follows its children: controls take ui.height (or the
  -- parent row's height), nested columns may use the rest of the parent.
  if grow then c.h = parent.horizontal and parent.h or height end
  local n = select("#", ...)
  if n == 0 then return end
  local first, second, third, fourth = ...
  if n == 1 and type(first) == "table" then
    if not checkedwidths[first] then      -- a list is checked once, not at every frame
      for i = 1, #first do if not sizeok(first[i]) then badwidth(i, first[i]) end end
      checkedwidths[first] = true
    end
    c.sizes, c.nsizes = first, #first
  else                                        -- kept in the container's own list
    local own = c.own
    if not own then own = {}; c.own = own end
    -- no loop for the usual few widths: a short loop here would split the
    -- caller's compiled trace at every row
    if n <= 4 then
      if not (sizeok(first) and sizeok(second) and sizeok(third) and sizeok(fourth)) then
        for i = 1, n do local v = (select(i, ...)); if not sizeok(v) then badwidth(i, v) end end
      end
      own[1], own[2], own[3], own[4] = first, second, third, fourth
    else
      for i = 1, n do
        local v = (select(i, ...))
        if not sizeok(v) then badwidth(i, v) end
        own[i] = v
      end
    end
    c.sizes, c.nsizes = own, n
  end
end

---Opens a column: the next controls are stacked. In a row it takes the row's next width; close it
---with `ui.done()`.
---
---Size: `width` along a row (nil: the row's next width, else the rest); the height follows its
---children.
---```lua
---ui.row(nil, 0.5, 0.5)
---ui.column(); ui.label("Left"); ui.button("One"); ui.done()
---ui.column(); ui.label("Right"); ui.button("Two"); ui.done()
---ui.done()
---```
---@param width dravel.ui.Size? its width in a row
---@param at dravel.ui.At? an explicit rectangle
function M.column(width, at)
  local x, y, w, h, grow = container(width, at)
  push("column", x, y, w, h, false, grow)
end

---Opens a grid: the children fill equal cells left to right, then the next line. Close it with
---`ui.done()`.
---
---Size: cells of the container's width divided by `columns` (on whole pixels), `cellh` tall.
---```lua
---ui.grid(3)
---for i = 1, 9 do if ui.button(tostring(i)) then print(i) end end
---ui.done()
---```
---@param columns integer? cells per line; nil: 1
---@param cellh number? height of a cell; nil: `ui.height`
---@param at dravel.ui.At? an explicit rectangle
function M.grid(columns, cellh, at)
  numarg(columns, "the number of columns", true); numarg(cellh, "the cell height", true)
  local x, y, w, h, grow = container(nil, at)
  local c = push("grid", x, y, w, h, false, grow)
  c.columns, c.cellh = max(1, columns or 1), cellh or height
end

---Leaves a slot empty, as a control would take it.
---
---Size: `size` along the container; nil: the row's next width if it has one, else a gap of
---`ui.spacing`.
---```lua
---ui.row(nil, 0.3, "fill"); ui.space(); ui.button("Only on the right"); ui.done()
---```
---@param size dravel.ui.Size? the size of the empty slot
function M.space(size)
  if not top then inframe() end
  if size == nil and top.index >= top.nsizes then
    top.used = top.used + spacing
  else
    place(size)
  end
end

---Takes the next slot without drawing in it, for drawing of your own in the layout.
---
---Size: as a control without text.
---```lua
---local x, y, w, h = ui.rect(100)
---api.DrawRectangle(x, y, w, h, api.SKYBLUE)
---```
---@param at dravel.ui.At? where the slot goes
---@return number x left edge
---@return number y top edge
---@return number w width
---@return number h height
function M.rect(at)
  local r = rect(at)
  return r.x, r.y, r.width, r.height
end

---Whether a text or value box is being edited, for scripts that read keys themselves.
---```lua
---if not ui.editing() and api.IsKeyPressed(api.KEY_DELETE) then remove(selected) end
---```
---@return boolean editing true while a text box, value box, float box or spinner edits
function M.editing()
  return S.editing ~= nil
end

---The rectangle of the last control placed (or taken by `ui.rect`); for a check box, its box.
---```lua
---ui.button("Help")
---local x, y, w, h = ui.last()
---```
---@return number x left edge
---@return number y top edge
---@return number w width
---@return number h height
function M.last()
  return lastr.x, lastr.y, lastr.width, lastr.height
end

---Gives the next stateful control (text and value boxes, dropdowns, list views, scroll panels,
---text input boxes) the key `key` instead of its position among them: it then keeps its state
---while other stateful controls come and go before it. A key used twice in one frame is an error.
---```lua
---for _, p in ipairs(people) do ui.id(p); p.name = ui.textbox(p.name) end
---```
---@param key any any Lua value but nil
function M.id(key)
  S.nextid = key
end

-- The state record of the next stateful control; `make` fills a new one.
local function state(make)
  local key = S.nextid
  local rec
  if key ~= nil then
    S.nextid = nil
    if S.seen[key] == frame then fail("the key " .. tostring(key) .. " is used twice in one frame") end
    S.seen[key] = frame
    rec = S.named[key]
    if not rec or rec.make ~= make then rec = make({}); rec.make = make; S.named[key] = rec end
  else
    local n = auto + 1
    auto = n
    rec = S.keyed[n]
    if not rec or rec.make ~= make then rec = make({}); rec.make = make; S.keyed[n] = rec end
  end
  rec.seen = frame
  return rec
end

-- Framed containers: a padded column inside a drawn frame.

---Opens a group box: a titled frame with a padded column inside. Close it with `ui.done()`.
---
---Size: `size` along the container; nil in a column: as tall as its children.
---```lua
---ui.group("Sound"); sound = ui.checkbox("On", sound); volume = ui.slider(volume, 0, 1); ui.done()
---```
---@param title string? the text on the frame
---@param size dravel.ui.Size? its size along the container
---@param at dravel.ui.At? an explicit rectangle
function M.group(title, size, at)
  if title ~= nil and type(title) ~= "string" then textarg(title, "the title") end
  local x, y, w, h, grow = container(size, at)
  local p = padding
  local c = push("group", x + p, y + p, w - 2 * p, h - 2 * p, false, grow, 2 * p)
  c.fx, c.fy, c.fw, c.title = x, y, w, title
  if not grow then                            -- sized: drawn now, else when closed
    RECT.x, RECT.y, RECT.width, RECT.height = x, y, w, h
    GuiGroupBox(RECT, title)
  end
end

---Opens a panel, with a title bar when `title` is given, and a padded column inside. Close it with
---`ui.done()`.
---
---Size: `size` along the container; nil: the rest of it.
---```lua
---ui.panel("Tools", 200); ui.button("Pen"); ui.button("Eraser"); ui.done()
---```
---@param title string? the title bar's text; nil: no title bar
---@param size dravel.ui.Size? its size along the container; nil: "fill"
---@param at dravel.ui.At? an explicit rectangle
function M.panel(title, size, at)
  if title ~= nil and type(title) ~= "string" then textarg(title, "the title") end
  local x, y, w, h = container(size or "fill", at)
  RECT.x, RECT.y, RECT.width, RECT.height = x, y, w, h
  GuiPanel(RECT, title)
  local bar, p = title and TITLE_BAR or 0, padding
  push("panel", x + p, y + bar + p, w - 2 * p, h - bar - 2 * p, false, false, 2 * p + bar)
end

---Opens a window box (title bar and close button) with a padded column inside. Close it with
---`ui.done()`.
---
---Size: `size` along the container; nil: the rest of it.
---```lua
---if show then
---  if ui.window("Settings", nil, { 100, 80, 300, 200 }) then show = false end
---  fast = ui.checkbox("Fast", fast)
---  ui.done()
---end
---```
---@param title string? the title bar's text
---@param size dravel.ui.Size? its size along the container; nil: "fill"
---@param at dravel.ui.At? an explicit rectangle
---@return boolean closed true when its close button was clicked
function M.window(title, size, at)
  if title ~= nil and type(title) ~= "string" then textarg(title, "the title") end
  local x, y, w, h = container(size or "fill", at)
  RECT.x, RECT.y, RECT.width, RECT.height = x, y, w, h
  local closed = GuiWindowBox(RECT, title) == 1
  local p = padding
  push("window", x + p, y + TITLE_BAR + p, w - 2 * p, h - TITLE_BAR - 2 * p, false, false, 2 * p + TITLE_BAR)
  return closed
end

local function new_scroll(r)
  r.scroll = ffi.new("Vector2[1]")
  return r
end

---Opens a scroll panel: the children are laid out on a content of `content_w` by `content_h`,
---scrolled and clipped to the view; the scroll position is kept. Close it with `ui.done()`.
---
---Size: `size` along the container; nil: the rest of it.
---```lua
---ui.scroll("Files", nil, #files * 30)
---for _, f in ipairs(files) do ui.label(f) end
---ui.done()
---```
---@param title string? the title bar's text; nil: no title bar
---@param content_w number? the content's width; nil: the view's width less the scroll bar
---@param content_h number the content's height
---@param size dravel.ui.Size? its size along the container; nil: "fill"
---@param at dravel.ui.At? an explicit rectangle
---@return Rectangle view the visible part, a record reused by the next call
function M.scroll(title, content_w, content_h, size, at)
  if title ~= nil and type(title) ~= "string" then textarg(title, "the title") end
  if type(content_h) ~= "number" or (content_w ~= nil and type(content_w) ~= "number") then
    numarg(content_w, "the content width", true); numarg(content_h, "the content height")
  end
  local rec = state(new_scroll)
  local x, y, w, h = container(size or "fill", at)
  RECT.x, RECT.y, RECT.width, RECT.height = x, y, w, h
  local bar = C.GuiGetStyle(CTRL.LISTVIEW, api.GUI_PROP_SCROLLBAR_WIDTH)
  content_w = content_w or w - bar - 2 * C.GuiGetStyle(CTRL.LISTVIEW, BORDER_WIDTH)
  CONTENT.x, CONTENT.y, CONTENT.width, CONTENT.height = 0, 0, content_w, content_h
  C.GuiScrollPanel(RECT, title, CONTENT, rec.scroll, VIEW)
  C.BeginScissorMode(VIEW.x, VIEW.y, VIEW.width, VIEW.height)
  local p = padding
  local sx, sy = rec.scroll[0].x, rec.scroll[0].y
  local c = push("scroll", VIEW.x + sx + p, VIEW.y + sy + p, content_w - 2 * p, content_h - 2 * p, false, false)
  c.outer = h
  return VIEW
end

-- ---------------------------------------------------------------- item lists

-- Whether the cached copy still holds the items of the list.
local function same(copy, items)
  local n = #items
  if copy.n ~= n then return false end
  if n <= 4 then                              -- without a loop, as in ui.row
    return copy[1] == items[1] and copy[2] == items[2] and copy[3] == items[3] and copy[4] == items[4]
  end
  for i = 1, n do
    if copy[i] ~= items[i] then return false end
  end
  return true
end

-- Only a list not seen before (or changed) gets here: the checks of its
-- kind and items cost nothing while it stays the same.
local function copyof(items)
  if type(items) ~= "table" then
    fail("the items must be a table of strings such as {\"One\", \"Two\"}, not " .. describe(items))
  end
  local copy = { n = #items }
  for i = 1, #items do
    local v = items[i]
    local t = type(v)
    if t ~= "string" and t ~= "number" then fail("item " .. i .. " must be a string, not " .. describe(v)) end
    copy[i] = v
  end
  return copy
end

-- The items joined with ";" as the GUI's one-string lists want them.
local function joined(items)
  local j = S.joined[items]
  if j and same(j.copy, items) then return j.text, j.copy.n end
  local copy = copyof(items)
  j = { copy = copy, text = table.concat(copy, ";") }
  S.joined[items] = j
  return j.text, copy.n
end

-- The items as an array of text pointers; the copy keeps the strings alive.
local function array(items)
  local a = S.arrays[items]
  if a and same(a.copy, items) then return a.ptrs, a.copy.n end
  local copy = copyof(items)
  local ptrs, texts = ffi.new("const char *[?]", max(1, copy.n)), {}
  for i = 1, copy.n do
    local v = tostring(copy[i])
    texts[i], ptrs[i - 1] = v, v
  end
  a = { copy = copy, ptrs = ptrs, texts = texts }
  S.arrays[items] = a
  return ptrs, copy.n
end

-- ---------------------------------------------------------------- static controls and buttons

---Draws a text.
---
---Size: in a row, the text's width; in a column, the whole width and `ui.height`.
---```lua
---ui.label("Score: " .. score)
---```
---@param text string? the text
---@param at dravel.ui.At? where it goes
function M.label(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  GuiLabel(rect(at, text, FIT_LABEL), text)
end

---Draws a horizontal line across the slot, with an optional text in it.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---ui.line("Advanced")
---```
---@param text string? a text in the line
---@param at dravel.ui.At? where it goes
function M.line(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  GuiLine(rect(at), text)
end

---Draws a button.
---
---Size: in a row, the text's width plus padding; in a column, the whole width and `ui.height`.
---```lua
---if ui.button("Save") then save() end
---```
---@param text string? its text
---@param at dravel.ui.At? where it goes
---@return boolean clicked true on the frame it was clicked
function M.button(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  return GuiButton(rect(at, text, FIT_BUTTON), text) == 1
end

---Draws a text that can be clicked like a button.
---
---Size: in a row, the text's width; in a column, the whole width and `ui.height`.
---```lua
---if ui.labelbutton("More...") then more = true end
---```
---@param text string? its text
---@param at dravel.ui.At? where it goes
---@return boolean clicked true on the frame it was clicked
function M.labelbutton(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  return GuiLabelButton(rect(at, text, FIT_LABEL), text) == 1
end

---Draws a status bar.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---ui.statusbar(string.format("%d items", #items))
---```
---@param text string? its text
---@param at dravel.ui.At? where it goes
---@return boolean clicked true on the frame it was clicked
function M.statusbar(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  return GuiStatusBar(rect(at), text) == 1
end

---Draws a placeholder rectangle with a text.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---ui.dummy("Preview", 120)
---```
---@param text string? its text
---@param at dravel.ui.At? where it goes
---@return boolean clicked true on the frame it was clicked
function M.dummy(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  return GuiDummyRec(rect(at), text) == 1
end

---Draws a toggle button.
---
---Size: in a row, the text's width plus padding; in a column, the whole width and `ui.height`.
---```lua
---bold = ui.toggle("Bold", bold)
---```
---@param text string? its text
---@param on boolean? whether it is down (nil: up)
---@param at dravel.ui.At? where it goes
---@return boolean on whether it is down now
---@return boolean changed true when the user flipped it
function M.toggle(text, on, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  local was = on and true or false
  BOOL[0] = was
  GuiToggle(rect(at, text, FIT_TOGGLE), text, BOOL)
  local now = BOOL[0]
  return now, now ~= was
end

---Draws a check box with its text beside it.
---
---Size: the box is square (`ui.height`, at most 20 pixels), centred in the slot's height; in a
---row the slot fits the box and the text. An explicit rectangle is the box itself.
---```lua
---sound = ui.checkbox("Sound", sound)
---```
---@param text string? the text beside the box
---@param on boolean? whether it is checked (nil: not)
---@param at dravel.ui.At? where it goes
---@return boolean on whether it is checked now
---@return boolean changed true when the user flipped it
function M.checkbox(text, on, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  local r
  if type(at) == "cdata" then
    if not top then inframe() end
    r = at; lastr = at
  else
    local x, y, w, h = place(at, text or "", FIT_CHECKBOX)
    if type(at) ~= "table" then               -- a square box, centred in the slot's height
      local side = min(height, 20, h, w)
      y, w, h = y + floor((h - side) / 2), side, side
    end
    r = out(x, y, w, h)                       -- ui.last: the box
  end
  local was = on and true or false
  BOOL[0] = was
  GuiCheckBox(r, text, BOOL)
  local now = BOOL[0]
  return now, now ~= was
end

-- ---------------------------------------------------------------- selection

-- Lua index (1-based) to a C index, within 0 .. n - 1.
local function cindex(i, n)
  if i ~= nil and type(i) ~= "number" then numarg(i, "the index", true) end
  i = (i or 1) - 1
  if i < 0 then return 0 end
  if i > n - 1 then return max(0, n - 1) end
  return i
end

local function choice(f, items, i, at)
  local text, n = joined(items)
  INT[0] = cindex(i, n)
  f(rect(at), text, INT)
  local now = INT[0] + 1
  return now, now ~= i
end

---Draws a row of toggles, one per item, of which one is down.
---
---Size: the items share the slot (the container's width, or the row's next width), `ui.height`.
---```lua
---local ALIGN = { "Left", "Centre", "Right" }   -- outside the frame loop
---align = ui.togglegroup(ALIGN, align)
---```
---@param items string[] the items' texts
---@param i integer? the 1-based index of the item down; nil: the first
---@param at dravel.ui.At? where it goes
---@return integer i the index of the item down now
---@return boolean changed true when the user chose another
function M.togglegroup(items, i, at)
  -- The GUI gives each item the width of bounds; the layer gives the group the slot.
  local text, n = joined(items)
  local r
  if type(at) == "cdata" or type(at) == "table" then
    r = rect(at)
  else
    local x, y, w, h = place(at)
    local gap = C.GuiGetStyle(CTRL.TOGGLE, api.GUI_PROP_GROUP_PADDING)
    if n > 0 then w = (w - gap * (n - 1)) / n end
    r = out(x, y, w, h)
  end
  INT[0] = cindex(i, n)
  GuiToggleGroup(r, text, INT)
  local now = INT[0] + 1
  return now, now ~= i
end

---Draws a slider switch that steps through the items on each click.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---local MODES = { "Off", "On" }
---mode = ui.toggleslider(MODES, mode)
---```
---@param items string[] the items' texts
---@param i integer? the 1-based index of the item shown; nil: the first
---@param at dravel.ui.At? where it goes
---@return integer i the index shown now
---@return boolean changed true when the user stepped it
function M.toggleslider(items, i, at)
  local a, b = choice(GuiToggleSlider, items, i, at)
  return a, b
end
---Draws a combo box: the item shown and a button that steps to the next.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---local SIZES = { "Small", "Medium", "Large" }
---size = ui.combobox(SIZES, size)
---```
---@param items string[] the items' texts
---@param i integer? the 1-based index of the item shown; nil: the first
---@param at dravel.ui.At? where it goes
---@return integer i the index shown now
---@return boolean changed true when the user stepped it
function M.combobox(items, i, at)
  local a, b = choice(GuiComboBox, items, i, at)
  return a, b
end

local function new_dropdown(r) r.value, r.items, r.rect = 1, nil, ffi.new("Rectangle"); return r end

---Draws a dropdown box. Clicked, its list opens over the controls below it, which take no input
---meanwhile; the choice comes back on the frame after the list closes.
---
---Size: the container's width (or the row's next width), `ui.height`; the open list below it.
---```lua
---local LEVELS = { "Easy", "Normal", "Hard" }
---level = ui.dropdown(LEVELS, level)
---```
---@param items string[] the items' texts
---@param i integer? the 1-based index of the item chosen; nil: the first
---@param at dravel.ui.At? where it goes
---@return integer i the index chosen now
---@return boolean changed true on the frame a new choice comes back
function M.dropdown(items, i, at)
  local rec = state(new_dropdown)
  local r = rect(at)
  if S.open == rec then
    -- Drawn by ui.finish over everything else; a choice shows up here next frame.
    rec.rect.x, rec.rect.y, rec.rect.width, rec.rect.height = r.x, r.y, r.width, r.height
    rec.items, rec.value, S.deferred = items, i, true
    return i, false
  end
  local changed = false
  if rec.picked then                          -- chosen in the last frame's open list
    i, changed, rec.picked = rec.picked, true, nil
  end
  local text, n = joined(items)
  INT[0] = cindex(i, n)
  if GuiDropdownBox(r, text, INT, false) ~= 0 then
    S.open, rec.value, rec.items = rec, i, items
    rec.rect.x, rec.rect.y, rec.rect.width, rec.rect.height = r.x, r.y, r.width, r.height
    S.deferred, S.justopened = true, true     -- the list shows from the next frame
  end
  return i, changed
end

open_dropdown = function()
  local rec = S.open
  local text, n = joined(rec.items)
  INT[0] = cindex(rec.value, n)
  if GuiDropdownBox(rec.rect, text, INT, true) ~= 0 then
    S.open = nil
    local v = INT[0] + 1
    if v ~= rec.value then rec.picked = v end
  end
end

---Draws a tab bar.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---local TABS = { "General", "Sound", "Keys" }
---local closing
---tab, _, closing = ui.tabs(TABS, tab)
---```
---@param items string[] the tabs' texts
---@param i integer? the 1-based index of the active tab; nil: the first
---@param at dravel.ui.At? where it goes
---@return integer i the active tab now
---@return boolean changed true when the user chose another tab
---@return boolean closing true when the user asked to close tab i (middle click or close button)
function M.tabs(items, i, at)
  local ptrs, n = array(items)
  INT[0] = cindex(i, n)
  local r = GuiTabBarEx(rect(at), ptrs, n, 0, INT, 0)
  local now = INT[0] + 1
  return now, now ~= i, r == 4
end

local function new_list(r) r.scrollindex = ffi.new("int[1]"); r.focus = ffi.new("int[1]", -1); return r end

---Draws a list view with a scroll bar when the items do not fit; the scroll position is kept.
---A click on the selected item clears the selection.
---
---Size: the container's width (or the row's next width), `ui.height` unless given: give a list a
---size (`ui.listview(items, i, 200)`).
---```lua
---selected = ui.listview(tasks, selected, "fill")
---```
---@param items string[] the items' texts
---@param i integer? the 1-based index of the selected item; nil: none
---@param at dravel.ui.At? where it goes
---@return integer? i the selected item now, or nil
---@return boolean changed true when the user changed the selection
function M.listview(items, i, at)
  local rec = state(new_list)
  local ptrs, n = array(items)
  if i ~= nil and type(i) ~= "number" then numarg(i, "the index", true) end
  INT[0] = i and i - 1 or -1
  GuiListViewEx(rect(at), ptrs, n, rec.scrollindex, INT, rec.focus)
  local now = INT[0] >= 0 and INT[0] + 1 or nil
  return now, now ~= i
end

-- ---------------------------------------------------------------- sliders

local function ranged(f, v, lo, hi, at)
  if type(v) ~= "number" or type(lo) ~= "number" or type(hi) ~= "number" then
    numarg(v, "the value"); numarg(lo, "the minimum"); numarg(hi, "the maximum")
  end
  FLOAT[0] = v
  f(rect(at), nil, nil, FLOAT, lo, hi)
  local now = FLOAT[0]
  return now, now ~= v
end

---Draws a slider.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---volume = ui.slider(volume, 0, 1)
---```
---@param v number the value
---@param min number the value at the left end
---@param max number the value at the right end
---@param at dravel.ui.At? where it goes
---@return number v the value now
---@return boolean changed true when the user moved it
function M.slider(v, min, max, at)
  local a, b = ranged(GuiSlider, v, min, max, at)
  return a, b
end
---Draws a slider bar (filled from the left up to the value).
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---speed = ui.sliderbar(speed, 0, 10)
---```
---@param v number the value
---@param min number the value at the left end
---@param max number the value at the right end
---@param at dravel.ui.At? where it goes
---@return number v the value now
---@return boolean changed true when the user moved it
function M.sliderbar(v, min, max, at)
  local a, b = ranged(GuiSliderBar, v, min, max, at)
  return a, b
end
---Draws a progress bar.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---ui.progressbar(loaded, 0, total)
---```
---@param v number the progress
---@param min number the value of an empty bar
---@param max number the value of a full bar
---@param at dravel.ui.At? where it goes
---@return number v the value, clamped to the range
---@return boolean changed true when it was clamped
function M.progressbar(v, min, max, at)
  local a, b = ranged(GuiProgressBar, v, min, max, at)
  return a, b
end

-- ---------------------------------------------------------------- edited controls

-- Starts or stops editing rec after a control returned r; true when it
-- stopped, also when another field took the editing over since its last call.
local function editflip(rec, r)
  if rec.ended then rec.ended = nil; return true end
  if r ~= 1 then return false end
  if S.editing == rec then S.editing = nil; return true end
  if S.editing then S.editing.ended = true end
  S.editing = rec
  return false
end

local function new_text(r) r.text, r.size, r.buf = nil, 0, nil; return r end

-- Copies s into rec's buffer (cut to its capacity); returns the text kept.
local function settext(rec, s)
  s = s or ""
  local n = min(#s, rec.size - 1)
  ffi.copy(rec.buf, s, n)
  rec.buf[n] = 0
  rec.text = n == #s and s or ffi.string(rec.buf)
end

---Draws a text box. A click starts editing; Enter or a click elsewhere ends it; only one field
---edits at a time. The layer keeps the buffer; longer strings are cut to the capacity.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---local done
---name, _, done = ui.textbox(name)
---if done then print("name: " .. name) end
---```
---@param s string? the text; nil: empty
---@param at dravel.ui.At? where it goes
---@param capacity integer? the buffer's size in bytes, terminating zero included; nil: 256
---@return string s the text now
---@return boolean changed true when the text changed in this frame
---@return boolean done true on the frame editing ended
function M.textbox(s, at, capacity)
  if s ~= nil and type(s) ~= "string" then textarg(s, "the text") end
  if capacity ~= nil and type(capacity) ~= "number" then numarg(capacity, "the capacity", true) end
  local rec = state(new_text)
  capacity = capacity or 256
  if rec.size ~= capacity then rec.buf, rec.size, rec.text = ffi.new("char[?]", capacity), capacity, nil end
  local editing = S.editing == rec
  if not editing and s ~= rec.text then settext(rec, s) end
  local r = GuiTextBox(rect(at), rec.buf, capacity, editing)
  if editing then rec.text = ffi.string(rec.buf) end
  local now = rec.text
  return now, now ~= s, editflip(rec, r)
end

local function new_value(r) return r end

local function intbox(f, n, lo, hi, at)
  if type(n) ~= "number" or type(lo) ~= "number" or type(hi) ~= "number" then
    numarg(n, "the value"); numarg(lo, "the minimum"); numarg(hi, "the maximum")
  end
  local rec = state(new_value)
  INT[0] = n
  local r = f(rect(at), nil, INT, lo, hi, S.editing == rec)
  local now = INT[0]
  return now, now ~= n, editflip(rec, r)
end

---Draws a box for an integer, typed in when clicked.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---age = ui.valuebox(age, 0, 130, 80)
---```
---@param n integer the value
---@param min integer the smallest value
---@param max integer the largest value
---@param at dravel.ui.At? where it goes
---@return integer n the value now
---@return boolean changed true when the value changed
---@return boolean done true on the frame editing ended
function M.valuebox(n, min, max, at)
  local a, b, c = intbox(GuiValueBox, n, min, max, at)
  return a, b, c
end
---Draws an integer box with buttons that step it down and up.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---count = ui.spinner(count, 1, 99)
---```
---@param n integer the value
---@param min integer the smallest value
---@param max integer the largest value
---@param at dravel.ui.At? where it goes
---@return integer n the value now
---@return boolean changed true when the value changed
---@return boolean done true on the frame editing ended
function M.spinner(n, min, max, at)
  local a, b, c = intbox(GuiSpinner, n, min, max, at)
  return a, b, c
end

local function new_float(r) r.buf, r.value = ffi.new("char[64]"), nil; return r end

---Draws a box for any float, typed in freely when clicked.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---scale = ui.floatbox(scale)
---```
---@param x number the value
---@param at dravel.ui.At? where it goes
---@return number x the value now
---@return boolean changed true when the value changed
---@return boolean done true on the frame editing ended
function M.floatbox(x, at)
  if type(x) ~= "number" then numarg(x, "the value") end
  local rec = state(new_float)
  local editing = S.editing == rec
  if not editing and x ~= rec.value then
    ffi.copy(rec.buf, string.format("%.6g", x))
    rec.value = x
  end
  FLOAT[0] = x
  local r = GuiValueBoxFloat(rect(at), nil, rec.buf, FLOAT, editing)
  local now = FLOAT[0]
  if editing then rec.value = now end
  return now, now ~= x, editflip(rec, r)
end

-- ---------------------------------------------------------------- colour

local band, bor, lshift, rshift, tobit = bit.band, bit.bor, bit.lshift, bit.rshift, bit.tobit

local function coloured(f, c, r)
  local col = COLOR[0]
  local isnum = type(c) == "number"
  if not isnum and type(c) ~= "cdata" and type(c) ~= "table" then
    fail("the colour must be a Color or a 0xRRGGBBAA number, not " .. describe(c))
  end
  if isnum then
    col.r, col.g, col.b, col.a = band(rshift(c, 24), 255), band(rshift(c, 16), 255), band(rshift(c, 8), 255), band(c, 255)
  else
    col.r, col.g, col.b, col.a = c.r, c.g, c.b, c.a
  end
  f(r, nil, COLOR)
  if isnum then
    local now = tobit(bor(lshift(col.r, 24), lshift(col.g, 16), lshift(col.b, 8), col.a))
    return now, now ~= tobit(c)
  end
  local changed = col.r ~= c.r or col.g ~= c.g or col.b ~= c.b or col.a ~= c.a
  c.r, c.g, c.b, c.a = col.r, col.g, col.b, col.a
  return c, changed
end

---Draws a colour panel: saturation across, value down, at the colour's hue.
---
---Size: the container's width (or the row's next width), `ui.height` unless given.
---```lua
---tint = ui.colorpanel(tint, 120)
---```
---@param c dravel.ui.Colour the colour
---@param at dravel.ui.At? where it goes
---@return dravel.ui.Colour c the colour now (the same record, changed in place)
---@return boolean changed true when the user changed it
function M.colorpanel(c, at)
  local a, b = coloured(GuiColorPanel, c, rect(at))
  return a, b
end

-- The picker draws its hue bar right of bounds: a laid-out picker leaves room for it.
---Draws a colour picker: a colour panel with a hue bar right of it.
---
---Size: the slot less room for the hue bar on the right; an explicit rectangle is the panel
---itself, the bar drawn right of it.
---```lua
---local BACKGROUND = api.Color(40, 40, 60, 255)
---ui.colorpicker(BACKGROUND, 150)
---```
---@param c dravel.ui.Colour the colour
---@param at dravel.ui.At? where it goes
---@return dravel.ui.Colour c the colour now (the same record, changed in place)
---@return boolean changed true when the user changed it
function M.colorpicker(c, at)
  local t = type(at)
  if t == "cdata" or t == "table" then
    local now, changed = coloured(GuiColorPicker, c, rect(at))
    return now, changed
  end
  local x, y, w, h = place(at)
  local bar = C.GuiGetStyle(CTRL.COLORPICKER, api.GUI_PROP_HUEBAR_WIDTH)
    + C.GuiGetStyle(CTRL.COLORPICKER, api.GUI_PROP_HUEBAR_PADDING)
  local now, changed = coloured(GuiColorPicker, c, out(x, y, max(0, w - bar), h))
  return now, changed
end

local function bar(f, v, at)
  if type(v) ~= "number" then numarg(v, "the value") end
  FLOAT[0] = v
  f(rect(at), nil, FLOAT)
  local now = FLOAT[0]
  return now, now ~= v
end

---Draws a vertical hue bar.
---
---Size: the container's width (or the row's next width), `ui.height` unless given.
---```lua
---hue = ui.huebar(hue, { 10, 10, 20, 200 })
---```
---@param h number the hue in degrees, 0 to 360
---@param at dravel.ui.At? where it goes
---@return number h the hue now
---@return boolean changed true when the user changed it
function M.huebar(h, at)
  local a, b = bar(GuiColorBarHue, h, at)
  return a, b
end
---Draws a horizontal alpha bar.
---
---Size: the container's width (or the row's next width), `ui.height`.
---```lua
---alpha = ui.alphabar(alpha)
---```
---@param a number the alpha, 0 to 1
---@param at dravel.ui.At? where it goes
---@return number a the alpha now
---@return boolean changed true when the user changed it
function M.alphabar(a, at)
  local a, b = bar(GuiColorBarAlpha, a, at)
  return a, b
end

-- ---------------------------------------------------------------- grid, dialogs, icons

---Draws a grid of lines and tells which cell is under the pointer.
---
---Size: the container's width (or the row's next width), `ui.height` unless given.
---```lua
---local over, cx, cy = ui.gridlines(16, 2, "fill")
---if over and api.IsMouseButtonPressed(0) then paint(cx, cy) end
---```
---@param step number the size of a cell in pixels
---@param subdivisions integer finer lines per cell
---@param at dravel.ui.At? where it goes
---@return boolean hovered true while the pointer is over it
---@return number cx the column of the cell under the pointer (-1 when outside)
---@return number cy the row of the cell under the pointer (-1 when outside)
function M.gridlines(step, subdivisions, at)
  if type(step) ~= "number" or type(subdivisions) ~= "number" then
    numarg(step, "the spacing"); numarg(subdivisions, "the subdivisions")
  end
  local v = VEC2[0]
  local hovered = GuiGrid(rect(at), nil, step, subdivisions, VEC2) == 1
  return hovered, v.x, v.y
end

-- Dialogs are modal. The layer cannot know, while it draws the controls
-- before a dialog, that one follows; so a dialog drawn in a frame locks the
-- GUI from the next frame's ui.begin, and is unlocked only for its own call.
-- In the frame it first shows, it takes no input itself (the click that
-- asked for it is no answer) and locks what follows it. An open dropdown
-- closes under it.
local function before_dialog(r)
  S.open = nil
  S.dialog = frame
  if not modal then
    if not C.GuiIsLocked() then C.GuiLock(); S.locked = true end
  elseif S.locked then
    C.GuiUnlock()
  end
  return r
end

-- After a dialog's call: what follows it stays locked; an answered dialog
-- unlocks the next frame.
local function after_dialog(answered)
  if S.locked then C.GuiLock() end
  if answered then S.dialog = -1 end
end

---Draws a message box: a window with a message and a row of buttons. It is modal: while it is
---open, the other controls of the frame take no input, and the click that asked for it does not
---answer it (see Dialogs are modal).
---
---Size: give it a rectangle; laid out, it takes a slot like any control.
---```lua
---if asking then
---  local b = ui.messagebox("Delete task", "Delete " .. tasks[sel] .. "?", "Delete;Keep", { 60, 60, 280, 140 })
---  if b then asking = false; if b == 1 then table.remove(tasks, sel) end end
---end
---```
---@param title string? the title bar's text
---@param message string? the message
---@param buttons string? the buttons' texts separated by ";"
---@param at dravel.ui.At? where it goes
---@return integer? button nil until answered, then the 1-based button, 0 for the close button
function M.messagebox(title, message, buttons, at)
  textarg(title, "the title"); textarg(message, "the message"); textarg(buttons, "the buttons")
  INT[0] = -1
  local answered = GuiMessageBox(before_dialog(rect(at)), title, message, buttons, INT) == 1
  after_dialog(answered)
  if answered then return INT[0] end
  return nil
end

local function new_input(r) r.buf, r.size, r.text, r.given = nil, 0, nil, false; return r end

---Draws a text input box: a window with a message, a text field and a row of buttons. It is
---modal, as `ui.messagebox`; the layer keeps the text's buffer. The field takes `text` each time
---the dialog shows and whenever the caller passes a different string; passing the same one every
---frame keeps what the user typed.
---
---Size: give it a rectangle; laid out, it takes a slot like any control.
---```lua
---if renaming then
---  local b, text = ui.textinputbox("Rename", "New name:", "OK;Cancel", name, { 60, 60, 280, 160 })
---  if b then renaming = false; if b == 1 then name = text end end
---end
---```
---@param title string? the title bar's text
---@param message string? the message above the field
---@param buttons string? the buttons' texts separated by ";"
---@param text string? the text the field starts with
---@param at dravel.ui.At? where it goes
---@param capacity integer? the buffer's size in bytes, terminating zero included; nil: 256
---@return integer? button nil until answered, then the 1-based button, 0 for the close button
---@return string text the field's text now
function M.textinputbox(title, message, buttons, text, at, capacity)
  textarg(title, "the title"); textarg(message, "the message"); textarg(buttons, "the buttons")
  textarg(text, "the text"); numarg(capacity, "the capacity", true)
  local rec = state(new_input)
  capacity = capacity or 256
  if rec.size ~= capacity then rec.buf, rec.size, rec.given = ffi.new("char[?]", capacity), capacity, false end
  -- The caller's text replaces the field's when the dialog shows anew or the caller passes
  -- another string than last time; otherwise the buffer holds what the user typed since.
  if rec.shown ~= frame - 1 then rec.given = false end
  rec.shown = frame
  if text ~= rec.given then settext(rec, text); rec.given = text end
  INT[0] = -1
  local r = GuiTextInputBox(before_dialog(rect(at)), title, message, rec.buf, capacity, buttons, INT, nil)
  after_dialog(r == 1)
  rec.text = ffi.string(rec.buf)
  if r == 1 then return INT[0], rec.text end
  return nil, rec.text
end

---The text with an icon in front, for any control's text; the same string for the same icon and
---text (kept, so it costs nothing per frame).
---```lua
---if ui.button(ui.icon(api.GUI_ICON_SAVE, "Save")) then save() end
---```
---@param id integer the icon's id (`GUI_ICON_...`)
---@param text string? the text after it
---@return string text the coded text
function M.icon(id, text)
  local byid = S.icons[id]
  if not byid then byid = {}; S.icons[id] = byid end
  text = text or ""
  local s = byid[text]
  if not s then s = string.format("#%03d#%s", id, text); byid[text] = s end
  return s
end

return M
