-- Wrong arguments to dravel.ui raise an error that names the line of the
-- wrong call (in this file, not in the module) and says what was expected;
-- without a window: each call fails before anything is drawn.
local ui = require "dravel.ui"

local failures = 0
local function fail(what, message)
  failures = failures + 1
  io.stderr:write(string.format("FAIL %s: %s\n", what, message))
end

ui.height, ui.spacing, ui.padding = 20, 4, 10
local ITEMS = { "Easy", "Normal", "Hard" }
local BOX = { 10, 10, 100, 20 }

-- what, the words the message must hold, the wrong call (each on one line:
-- the error must name that line), and whether it is made inside a frame
local CASES = {
  { "a string for the items of a dropdown", "items must be a table", function() ui.dropdown("Easy;Normal;Hard", 1) end },
  { "a string for the items of a list view", "items must be a table", function() ui.listview("a;b", nil) end },
  { "a string for the items of a toggle group", "items must be a table", function() ui.togglegroup("a;b", 1) end },
  { "no items for tabs", "not nil", function() ui.tabs(nil, 1) end },
  { "a table for an item", "item 2 must be a string", function() ui.combobox({ "a", {} }, 1) end },
  { "a string for an index", "index must be a number", function() ui.combobox(ITEMS, "2") end },
  { "a string for a list view's selection", "index must be a number", function() ui.listview(ITEMS, "1") end },
  { "a string for a slider's value", "value must be a number", function() ui.slider("0.5", 0, 1) end },
  { "a string for a slider's maximum", "maximum must be a number", function() ui.slider(0.5, 0, "1") end },
  { "a string for a value box's minimum", "minimum must be a number", function() ui.valuebox(5, "0", 10) end },
  { "a string for a float box's value", "value must be a number", function() ui.floatbox("1.5") end },
  { "nil for a hue bar's value", "value must be a number", function() ui.huebar(nil) end },
  { "a string for a colour", "colour must be a Color", function() ui.colorpanel("red", BOX) end },
  { "a number for a text box's text", "text must be a string", function() ui.textbox(42) end },
  { "a number for a label", "text must be a string", function() ui.label(42) end },
  { "a word that is no size", "size must be a number", function() ui.button("OK", "full") end },
  { "a rectangle table without numbers", "four numbers", function() ui.button("OK", { x = 1, y = 2 }) end },
  { "a string for a scroll panel's height", "content height", function() ui.scroll("S", nil, "300"); ui.done() end },
  { "a control outside a frame", "outside ui.begin", function() ui.button("OK") end, "outside" },
  { "a control at a rectangle outside a frame", "outside ui.begin", function() ui.label("Hi", BOX) end, "outside" },
  { "a gap outside a frame", "outside ui.begin", function() ui.space() end, "outside" },
  { "a dialog outside a frame", "outside ui.begin", function() ui.messagebox("T", "M", "OK", BOX) end, "outside" },
  { "ui.finish without ui.begin", "without ui.begin", function() ui.finish() end, "outside" },
  -- a row's widths are checked by ui.row, not by the controls that take them later
  { "a misspelt width in a row", 'ui.row: width 2 must be a number, "fill", "fit" or nil, not a string ("fil")',
    function() ui.row(nil, 0.5, "fil")
      ui.button("OK"); ui.button("Cancel"); ui.done() end },
  { "a misspelt width in a row's list", 'ui.row: width 3 must be', function() ui.row(nil, { 100, "fit", "ful" })
      ui.button("A"); ui.button("B"); ui.button("C"); ui.done() end },
  { "a table among many widths", "ui.row: width 5 must be", function() ui.row(nil, 10, 10, 10, 10, {}, 10)
      for _ = 1, 6 do ui.button("A") end; ui.done() end },
}

-- Each error names the public function that was called wrongly.
local NAMED = {
  { "a slider's value", "ui.slider: the value must be a number", function() ui.slider("0.5", 0, 1) end },
  { "a slider bar's maximum", "ui.sliderbar: the maximum", function() ui.sliderbar(0.5, 0, "1") end },
  { "a progress bar's value", "ui.progressbar: the value", function() ui.progressbar(nil, 0, 1) end },
  { "a combo box's index", "ui.combobox: the index", function() ui.combobox(ITEMS, "2") end },
  { "a toggle slider's items", "ui.toggleslider: the items", function() ui.toggleslider("a;b", 1) end },
  { "a value box's minimum", "ui.valuebox: the minimum", function() ui.valuebox(5, "0", 10) end },
  { "a spinner's value", "ui.spinner: the value", function() ui.spinner("5", 0, 10) end },
  { "a colour panel's colour", "ui.colorpanel: the colour", function() ui.colorpanel("red", BOX) end },
  { "a colour picker's colour", "ui.colorpicker: the colour", function() ui.colorpicker("red") end },
  { "a hue bar's value", "ui.huebar: the value", function() ui.huebar(nil) end },
  { "an alpha bar's value", "ui.alphabar: the value", function() ui.alphabar("1") end },
}
for _, case in ipairs(NAMED) do CASES[#CASES + 1] = case end

local here = debug.getinfo(1, "S").short_src
for _, case in ipairs(CASES) do
  local what, words, call, where = case[1], case[2], case[3], case[4]
  local line = debug.getinfo(call, "S").linedefined
  if where ~= "outside" then ui.begin(0, 0, 420, 300) end
  local ok, err = pcall(call)
  if where ~= "outside" then pcall(ui.finish) end
  err = tostring(err)
  local at = here .. ":" .. line .. ":"
  if ok then
    fail(what, "no error")
  elseif err:sub(1, #at) ~= at then
    fail(what, "the error does not begin with " .. at .. ": " .. err)
  elseif not err:find(words, 1, true) then
    fail(what, "the error does not say " .. words .. ": " .. err)
  end
end

-- The same wrong call fails where it is made also once the JIT has compiled
-- the right one there (the controls draw nothing without a window).
local function frame(v, items)
  ui.begin(0, 0, 420, 300)
  local ok, err = pcall(function()
    ui.slider(v, 0, 1); ui.combobox(items, 1) end); local line = debug.getinfo(1, "l").currentline
  ui.finish()
  return ok, err, line
end
for i = 1, 500 do
  local ok, err = frame(0.5, ITEMS)
  if not ok then fail("a right call, frame " .. i, tostring(err)); break end
end
for _, case in ipairs({ { "the value", "0.5", ITEMS }, { "the items", 0.5, "Easy;Hard" } }) do
  local ok, err, line = frame(case[2], case[3])
  local at = here .. ":" .. line .. ":"
  if ok or tostring(err):sub(1, #at) ~= at then
    fail("a wrong call (" .. case[1] .. ") after compiled frames", "want an error at " .. at .. ", got " .. tostring(err))
  end
end

if failures > 0 then error(failures .. " argument check(s) failed") end
print("ui arguments: all checks passed")
