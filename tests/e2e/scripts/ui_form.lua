-- A form built with dravel.ui, driven by real input. Prints where its
-- controls are ("places ..."), every changed value ("name <text>", "age <n>",
-- ...), "done <field>" when editing ends, and "submit <count> ..." with all
-- values for each click on Submit. Submit lies under the dropdown's open list.
local d = require "driven"
local ui = require "dravel.ui"

local COUNTRIES = { "Iceland", "Norway", "Portugal", "Chile" }
local v = { name = "", email = "", age = 0, country = 2, terms = false }
local submits = 0

local function centre(name)
  local x, y, w, h = ui.last()
  return string.format(" %s=%d,%d", name, x + w / 2, y + h / 2)
end

local function report(field, value, changed, done)
  if changed then print(field .. " " .. tostring(value)) end
  if done then print("done " .. field) end
  return value
end

d.run(400, 260, function(frame)
  local places = frame == 0 and {} or nil
  ui.begin()
  ui.row(nil, 0.3, "fill"); ui.label("Name")
  v.name = report("name", ui.textbox(v.name))
  if places then places[#places + 1] = centre("name") end
  ui.done()
  ui.row(nil, 0.3, "fill"); ui.label("E-mail")
  v.email = report("email", ui.textbox(v.email))
  if places then places[#places + 1] = centre("email") end
  ui.done()
  ui.row(nil, 0.3, 100); ui.label("Age")
  v.age = report("age", ui.valuebox(v.age, 0, 130))
  if places then places[#places + 1] = centre("age") end
  ui.done()
  ui.row(nil, 0.3, "fill"); ui.label("Country")
  local country, changed = ui.dropdown(COUNTRIES, v.country)
  if changed then print("country " .. COUNTRIES[country]) end
  v.country = country
  if places then
    local x, y, w, h = ui.last()
    places[#places + 1] = centre("country") .. string.format(" itemstep=%d", h + 2)
  end
  ui.done()
  ui.row(nil, 0.3, "fill"); ui.space()
  if ui.button("Submit") then
    submits = submits + 1
    print(string.format("submit %d name=%s email=%s age=%d country=%s terms=%s", submits, v.name, v.email,
      v.age, COUNTRIES[v.country], tostring(v.terms)))
  end
  if places then places[#places + 1] = centre("submit") end
  ui.done()
  v.terms = report("terms", ui.checkbox("I accept the terms", v.terms))
  if places then places[#places + 1] = centre("terms") end
  ui.finish()
  if places then print("places" .. table.concat(places)) end
end)
