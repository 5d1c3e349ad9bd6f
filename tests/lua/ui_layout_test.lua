-- The layout arithmetic of dravel.ui, without a window: every slot is taken
-- with ui.rect, and the settings are fixed so that no style is read.
local ui = require "dravel.ui"

local failures = 0
local function check(what, got, want)
  if got ~= want then
    failures = failures + 1
    io.stderr:write(string.format("FAIL %s: got %s, want %s\n", what, tostring(got), tostring(want)))
  end
end
local function slot(what, want, ...)
  local x, y, w, h = ...
  check(what, string.format("%g,%g %gx%g", x, y, w, h), want)
end

ui.height, ui.spacing, ui.padding = 20, 4, 10
local function frame(body)
  ui.begin(0, 0, 420, 300)    -- content: 10,10 400x280
  body()
  ui.finish()
end

-- Sizes along a row: pixels, shares, the rest, the rest minus n, fitted text.
local cases = {
  { "pixels then the rest", { 100, "fill" }, { "10,10 100x20", "114,10 296x20" } },
  { "zero means the rest", { 50, 0 }, { "10,10 50x20", "64,10 346x20" } },
  { "negative: the rest minus n", { -100, 60 }, { "10,10 300x20", "314,10 60x20" } },
  -- shares of 404 (the width plus one spacing) minus a spacing each; they end exactly at 410
  { "halves", { 0.5, 0.5 }, { "10,10 198x20", "212,10 198x20" } },
  { "thirds round once", { 1 / 3, 1 / 3, 1 / 3 }, { "10,10 131x20", "145,10 130x20", "279,10 131x20" } },
  { "quarter, quarter, half", { 0.25, 0.25, 0.5 }, { "10,10 97x20", "111,10 97x20", "212,10 198x20" } },
}
for _, case in ipairs(cases) do
  local name, widths, want = case[1], case[2], case[3]
  frame(function()
    ui.row(nil, widths)
    for i = 1, #want do slot(name .. " #" .. i, want[i], ui.rect()) end
    ui.done()
  end)
end

-- The same sizes given per control instead of by the row.
frame(function()
  ui.row()
  slot("per-control pixels", "10,10 100x20", ui.rect(100))
  slot("per-control rest minus 10", "114,10 286x20", ui.rect(-10))
  ui.done()
  slot("a column below the row", "10,34 400x20", ui.rect())
  slot("a column slot of 50", "10,58 400x50", ui.rect(50))
  slot("a column share", "10,112 400x" .. (math.floor(0.5 * 284 + 0.5) - 4), ui.rect(0.5))
end)

-- A fixed-height row: controls take its height; the column moves past it.
frame(function()
  ui.row(40, 0.5, "fill")
  slot("fixed row first", "10,10 198x40", ui.rect())
  slot("fixed row rest", "212,10 198x40", ui.rect())
  ui.done()
  slot("after the fixed row", "10,54 400x20", ui.rect())
end)

-- A row that follows its children: two columns of different heights; the
-- parent moves past the taller one.
frame(function()
  ui.row(nil, { 0.5, "fill" })   -- a table of widths works as well
    ui.column()
      slot("left column 1", "10,10 198x20", ui.rect())
      slot("left column 2", "10,34 198x20", ui.rect())
      slot("left column 3", "10,58 198x20", ui.rect())
    ui.done()
    ui.column()
      slot("right column 1", "212,10 198x20", ui.rect())
    ui.done()
  ui.done()
  slot("below the taller column", "10,82 400x20", ui.rect())
end)

-- Nesting: a row inside a column inside a row.
frame(function()
  ui.row(nil, 100, "fill")
    slot("side", "10,10 100x20", ui.rect())
    ui.column()
      ui.row(nil, 0.5, 0.5)
        slot("nested half 1", "114,10 146x20", ui.rect())
        slot("nested half 2", "264,10 146x20", ui.rect())
      ui.done()
      slot("nested column below", "114,34 296x20", ui.rect())
    ui.done()
  ui.done()
  slot("after nesting", "10,58 400x20", ui.rect())
end)

-- A grid: cells left to right, then the next line, on whole pixels as the
-- thirds above; the parent moves past it.
frame(function()
  ui.grid(3, 30)
  local want = { "10,10 131x30", "145,10 130x30", "279,10 131x30", "10,44 131x30" }
  for i = 1, 4 do slot("grid cell " .. i, want[i], ui.rect()) end
  ui.done()
  slot("after the grid", "10,78 400x20", ui.rect())
end)

-- Explicit rectangles are used as given and leave the layout where it was.
frame(function()
  slot("explicit table", "300,200 50x25", ui.rect({ 300, 200, 50, 25 }))
  slot("explicit named table", "1,2 3x4", ui.rect({ x = 1, y = 2, width = 3, height = 4 }))
  slot("explicit record", "5,6 7x8", ui.rect(require("dravel.api").Rectangle(5, 6, 7, 8)))
  slot("layout unmoved", "10,10 400x20", ui.rect())
  ui.row({ 200, 100, 150, 30 })
    slot("row at an explicit place", "200,100 20x30", ui.rect(20))
  ui.done()
  slot("layout unmoved by the placed row", "10,34 400x20", ui.rect())
  check("ui.last gives the last slot", select(2, ui.last()), 34)
end)

-- ui.space takes a slot like a control that draws nothing; without a size,
-- the row's next width or a gap of one spacing.
frame(function()
  ui.space(16)
  slot("after an empty slot of 16", "10,30 400x20", ui.rect())
  ui.space()
  slot("after a gap of one spacing", "10,58 400x20", ui.rect())
  ui.row(nil, 0.25, "fill")
  ui.space()
  slot("after the row's first width left empty", "111,82 299x20", ui.rect())
  ui.done()
end)

-- Misuse is reported where it happens.
local function fails(what, pattern, f)
  local ok, err = pcall(f)
  check(what .. " fails", ok, false)
  if not ok and not tostring(err):find(pattern, 1, true) then check(what .. " message", tostring(err), pattern) end
end
fails("a control outside a frame", "outside ui.begin", function() ui.rect() end)
fails("ui.done without a container", "without an open container", function()
  ui.begin(0, 0, 100, 100); ui.done()
end)
fails("ui.finish with a container open", "still open", function()
  ui.begin(0, 0, 100, 100); ui.row(); ui.finish()
end)

if failures > 0 then error(failures .. " layout check(s) failed") end
print("ui layout: all checks passed")
