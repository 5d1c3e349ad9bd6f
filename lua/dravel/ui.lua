-- dravel.ui: layout and plain Lua values on top of the GUI functions.
-- Owns the layout stack, the per-control state the raw calls leave to the
-- caller (text buffers, edit flags, open dropdowns, list scroll positions) and
-- the scratch records handed to the C functions. Drawing, input and style stay
-- in the GUI itself; this module only places controls and converts values.
--
-- A FRAME
--   ui.begin([x, y, w, h])   after BeginDrawing; a column over the rectangle
--                            (default: the whole screen), inset by ui.padding.
--   ... controls and containers ...
--   ui.finish()              before EndDrawing; draws an open dropdown on top.
--
-- PLACEMENT: the last argument `at` of every control (and of every container)
--   nil           the layout decides (see SIZES)
--   number/string the size along the current container's direction (SIZES)
--   Rectangle     that rectangle, exactly as the raw call would use it; a
--   {x, y, w, h}  table works too. The layout does not move.
-- SIZES along a row (widths) or a column (heights):
--   n >= 1        n pixels (so 1 is one pixel: the whole is "fill")
--   0 < n < 1     that share of the container: shares summing to 1 fill it
--                 exactly, spacing included
--   "fill" or 0   what is left of the container; -n: what is left minus n
--   "fit"         the width of the control's text plus its padding
--   nil           in a column: ui.height tall; in a row: "fit" for controls
--                 that carry text (label, button, toggle, check box, label
--                 button), "fill" for the rest
-- Across the direction a control takes the container's whole width (column)
-- or the row's height.
--
-- CONTAINERS (close each with ui.done())
--   ui.row([height], [w1, w2, ...])  children side by side, taking the
--                  widths w1, w2, ... (SIZES) in turn; a single table of
--                  widths works too (keep it outside the frame loop: a table
--                  literal in the loop is a new table every frame).
--                  height nil: ui.height, grown to the tallest child column;
--                  an explicit rectangle instead of the height places the row.
--   ui.column([width, at])         children stacked; nil width: the rest
--                  of a row (or the whole width in a column).
--   ui.grid(columns, [cellh, at])  children fill equal cells left to right,
--                  then the next line; cellh nil: ui.height.
--   ui.group(title, [size, at])    a group box with a padded column inside
--   ui.panel(title, [size, at])    a panel (title bar when title ~= nil)
--   closed = ui.window(title, [size, at])  a window box; true when its close
--                  button was clicked
--   view = ui.scroll(title, content_w, content_h, [size, at])  a scroll panel;
--                  the children are laid out on the content, scrolled and
--                  clipped to the view; the scroll position is kept. view is
--                  the visible Rectangle, reused by the next call.
--   ui.space([size])               an empty slot of SIZE, as a control would
--                  take it (nil: the row's next width, else a gap of ui.spacing)
--   x, y, w, h = ui.rect([at])     takes the next slot without drawing, for
--                  custom drawing in the layout.
--   x, y, w, h = ui.last()         the rectangle of the last control placed
--                  (or taken by ui.rect); for a check box, its box.
--   ui.editing()                   true while a text or value box edits
--                  (for scripts that read keys themselves).
--
-- RESULTS, the same for every control:
--   actions                return `clicked` (true on the frame it happened)
--   value controls         take the value, return `value, changed`; a value
--                          is never changed behind the caller's back, so the
--                          idiom is  x, changed = ui.slider(x, 0, 1)
--   edited controls        (text box, value boxes, spinner) also return a
--                          third result `done`: true on the frame the user
--                          stopped editing (Enter or a click elsewhere). Only
--                          one of them edits at a time; the layer keeps the flag.
--   Indices into item lists are 1-based (Lua style); "no selection" is nil.
--   Item lists are Lua tables of strings; they may change between frames.
--   The GUI splits the lists of toggle groups, toggle sliders, combo and
--   dropdown boxes at ";", so their items must not contain one.
--   Colours are Color records (changed in place and returned) or 0xRRGGBBAA
--   integers as GuiGetStyle returns them (signed 32-bit, ready for GuiSetStyle).
--
-- CONTROLS
--   ui.label(text, [at])                      ui.line([text, at])
--   clicked = ui.button(text, [at])           clicked = ui.labelbutton(text, [at])
--   clicked = ui.statusbar(text, [at])        clicked = ui.dummy(text, [at])
--   on, changed = ui.toggle(text, on, [at])
--   on, changed = ui.checkbox(text, on, [at])   the box is square, text beside it;
--                          an explicit rectangle is the box itself
--   i, changed  = ui.togglegroup(items, i, [at])  the items share the slot
--   i, changed  = ui.toggleslider(items, i, [at])
--   i, changed  = ui.combobox(items, i, [at])
--   i, changed  = ui.dropdown(items, i, [at])    opens over the controls below,
--                          which take no input meanwhile; the choice comes back
--                          on the frame after the list closes
--   i, changed, closing = ui.tabs(items, i, [at])  closing: true when the user
--                          asked to close tab i (middle click or close button)
--   i, changed  = ui.listview(items, i, [at])    i may be nil (no selection)
--   v, changed  = ui.slider(v, min, max, [at])   also ui.sliderbar
--   v, changed  = ui.progressbar(v, min, max, [at])
--   s, changed, done = ui.textbox(s, [at, capacity])  capacity in bytes
--                          (default 256); longer strings are cut
--   n, changed, done = ui.valuebox(n, min, max, [at])  integers
--   n, changed, done = ui.spinner(n, min, max, [at])
--   x, changed, done = ui.floatbox(x, [at])            any float, typed freely
--   c, changed  = ui.colorpicker(c, [at])   also ui.colorpanel(c, [at])
--   h, changed  = ui.huebar(h, [at])   a, changed = ui.alphabar(a, [at])
--   hovered, cx, cy = ui.gridlines(spacing, subdivisions, [at])  the cell
--                          under the pointer (-1 when outside)
--   button = ui.messagebox(title, message, buttons, [at])  nil until answered,
--                          then the 1-based button, 0 for the close button
--   button, text = ui.textinputbox(title, message, buttons, text, [at])
--                          Dialogs are modal: while one is open, the controls
--                          drawn before and after it take no input; in the
--                          frame it first shows it takes none itself
--   text = ui.icon(id, text)   text with the icon in front, for any control
--
-- IDENTITY: controls that keep state (text and value boxes, dropdowns, list
-- views, scroll panels, dialogs) are keyed by their order among such controls
-- in the frame. A form whose stateful controls come and go should name them:
-- ui.id(key) gives the next control the key `key` (any Lua value); a key used
-- twice in one frame is an error.
--
-- SETTINGS (read every frame; nil means derived from the style's text size t):
--   ui.height (t * 2 + 4), ui.spacing (floor(t * 0.6)), ui.padding (t)
--
-- The module allocates nothing per control per frame once every text, list
-- and key has been seen: scratch records are reused, item lists are joined
-- once per change, and the per-control state lives in tables kept across
-- frames.
local api = require "dravel.api"
local ffi = api.ffi
local C = ffi.C

local floor, max, min, type, select = math.floor, math.max, math.min, type, select

local M = {}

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
  joined = setmetatable({}, { __mode = "k" }),   -- item list -> { text, copy }
  arrays = setmetatable({}, { __mode = "k" }),   -- item list -> { ptrs, copy }
  icons = {},         -- icon id -> text -> coded text
}

-- ---------------------------------------------------------------- misuse

-- Errors name the line of the script that made the wrong call: the first
-- function on the stack outside this file. Only a failing call pays for this;
-- the checks themselves are type tests the compiled traces already make.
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

function M.begin(x, y, w, h)
  if x ~= nil or y ~= nil or w ~= nil or h ~= nil then
    numarg(x, "x", true); numarg(y, "y", true); numarg(w, "the width", true); numarg(h, "the height", true)
  end
  local t = (M.height and M.spacing and M.padding) and 0 or C.GuiGetStyle(api.GUI_CTRL_DEFAULT, TEXT_SIZE)
  height = M.height or t * 2 + 4
  spacing = M.spacing or floor(t * 0.6)
  padding = M.padding or t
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

function M.finish()
  if depth == 0 then fail("ui.finish() without ui.begin()") end
  if depth ~= 1 then fail("ui.finish() with " .. (depth - 1) .. " container(s) still open") end
  depth, top = 0, nil
  if S.open and not S.deferred then S.open = nil end   -- its control was not drawn this frame
  if S.locked then C.GuiUnlock(); S.locked = false end
  if S.open and not S.justopened then open_dropdown() end
end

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
    c.sizes, c.nsizes = first, #first
  else                                        -- kept in the container's own list
    local own = c.own
    if not own then own = {}; c.own = own end
    -- no loop for the usual few widths: a short loop here would split the
    -- caller's compiled trace at every row
    if n <= 4 then
      own[1], own[2], own[3], own[4] = first, second, third, fourth
    else
      for i = 1, n do own[i] = (select(i, ...)) end
    end
    c.sizes, c.nsizes = own, n
  end
end

function M.column(width, at)
  local x, y, w, h, grow = container(width, at)
  push("column", x, y, w, h, false, grow)
end

function M.grid(columns, cellh, at)
  numarg(columns, "the number of columns", true); numarg(cellh, "the cell height", true)
  local x, y, w, h, grow = container(nil, at)
  local c = push("grid", x, y, w, h, false, grow)
  c.columns, c.cellh = max(1, columns or 1), cellh or height
end

function M.space(size)
  if size == nil and top.index >= top.nsizes then
    top.used = top.used + spacing
  else
    place(size)
  end
end

function M.rect(at)
  local r = rect(at)
  return r.x, r.y, r.width, r.height
end

function M.editing()
  return S.editing ~= nil
end

function M.last()
  return lastr.x, lastr.y, lastr.width, lastr.height
end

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

function M.panel(title, size, at)
  if title ~= nil and type(title) ~= "string" then textarg(title, "the title") end
  local x, y, w, h = container(size or "fill", at)
  RECT.x, RECT.y, RECT.width, RECT.height = x, y, w, h
  GuiPanel(RECT, title)
  local bar, p = title and TITLE_BAR or 0, padding
  push("panel", x + p, y + bar + p, w - 2 * p, h - bar - 2 * p, false, false, 2 * p + bar)
end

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

function M.label(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  GuiLabel(rect(at, text, FIT_LABEL), text)
end

function M.line(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  GuiLine(rect(at), text)
end

function M.button(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  return GuiButton(rect(at, text, FIT_BUTTON), text) == 1
end

function M.labelbutton(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  return GuiLabelButton(rect(at, text, FIT_LABEL), text) == 1
end

function M.statusbar(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  return GuiStatusBar(rect(at), text) == 1
end

function M.dummy(text, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  return GuiDummyRec(rect(at), text) == 1
end

function M.toggle(text, on, at)
  if text ~= nil and type(text) ~= "string" then textarg(text, "the text") end
  local was = on and true or false
  BOOL[0] = was
  GuiToggle(rect(at, text, FIT_TOGGLE), text, BOOL)
  local now = BOOL[0]
  return now, now ~= was
end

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

function M.toggleslider(items, i, at) return choice(GuiToggleSlider, items, i, at) end
function M.combobox(items, i, at) return choice(GuiComboBox, items, i, at) end

local function new_dropdown(r) r.value, r.items, r.rect = 1, nil, ffi.new("Rectangle"); return r end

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

function M.tabs(items, i, at)
  local ptrs, n = array(items)
  INT[0] = cindex(i, n)
  local r = GuiTabBarEx(rect(at), ptrs, n, 0, INT, 0)
  local now = INT[0] + 1
  return now, now ~= i, r == 4
end

local function new_list(r) r.scrollindex = ffi.new("int[1]"); r.focus = ffi.new("int[1]", -1); return r end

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

function M.slider(v, lo, hi, at) return ranged(GuiSlider, v, lo, hi, at) end
function M.sliderbar(v, lo, hi, at) return ranged(GuiSliderBar, v, lo, hi, at) end
function M.progressbar(v, lo, hi, at) return ranged(GuiProgressBar, v, lo, hi, at) end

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

function M.valuebox(n, lo, hi, at) return intbox(GuiValueBox, n, lo, hi, at) end
function M.spinner(n, lo, hi, at) return intbox(GuiSpinner, n, lo, hi, at) end

local function new_float(r) r.buf, r.value = ffi.new("char[64]"), nil; return r end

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

function M.colorpanel(c, at) return coloured(GuiColorPanel, c, rect(at)) end

-- The picker draws its hue bar right of bounds: a laid-out picker leaves room for it.
function M.colorpicker(c, at)
  local t = type(at)
  if t == "cdata" or t == "table" then return coloured(GuiColorPicker, c, rect(at)) end
  local x, y, w, h = place(at)
  local bar = C.GuiGetStyle(CTRL.COLORPICKER, api.GUI_PROP_HUEBAR_WIDTH)
    + C.GuiGetStyle(CTRL.COLORPICKER, api.GUI_PROP_HUEBAR_PADDING)
  return coloured(GuiColorPicker, c, out(x, y, max(0, w - bar), h))
end

local function bar(f, v, at)
  if type(v) ~= "number" then numarg(v, "the value") end
  FLOAT[0] = v
  f(rect(at), nil, FLOAT)
  local now = FLOAT[0]
  return now, now ~= v
end

function M.huebar(h, at) return bar(GuiColorBarHue, h, at) end
function M.alphabar(a, at) return bar(GuiColorBarAlpha, a, at) end

-- ---------------------------------------------------------------- grid, dialogs, icons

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

function M.messagebox(title, message, buttons, at)
  textarg(title, "the title"); textarg(message, "the message"); textarg(buttons, "the buttons")
  INT[0] = -1
  local answered = GuiMessageBox(before_dialog(rect(at)), title, message, buttons, INT) == 1
  after_dialog(answered)
  if answered then return INT[0] end
  return nil
end

local function new_input(r) r.buf, r.size, r.text = nil, 0, nil; return r end

function M.textinputbox(title, message, buttons, text, at, capacity)
  textarg(title, "the title"); textarg(message, "the message"); textarg(buttons, "the buttons")
  textarg(text, "the text"); numarg(capacity, "the capacity", true)
  local rec = state(new_input)
  capacity = capacity or 256
  if rec.size ~= capacity then rec.buf, rec.size, rec.text = ffi.new("char[?]", capacity), capacity, nil end
  if text ~= rec.text then settext(rec, text) end
  INT[0] = -1
  local r = GuiTextInputBox(before_dialog(rect(at)), title, message, rec.buf, capacity, buttons, INT, nil)
  after_dialog(r == 1)
  rec.text = ffi.string(rec.buf)
  if r == 1 then return INT[0], rec.text end
  return nil, rec.text
end

function M.icon(id, text)
  local byid = S.icons[id]
  if not byid then byid = {}; S.icons[id] = byid end
  text = text or ""
  local s = byid[text]
  if not s then s = string.format("#%03d#%s", id, text); byid[text] = s end
  return s
end

return M
