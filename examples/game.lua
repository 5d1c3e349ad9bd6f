-- game.lua: a small game beside the GUI. raylib draws the playfield and plays
-- tones made from samples; GUI controls pause, tune and restart it.
-- Move the paddle with the mouse or the arrow keys and catch the falling balls.
-- Usage: dravel examples/game.lua [frames]   (runs until closed, or for `frames` frames)
local api = require "dravel.api"
local ffi = api.ffi
local R = api.Rectangle

local frames = tonumber(arg[1])            -- nil: until the window is closed
local here = arg[0]:match("^(.*)[/\\]") or "."   -- the folder the game is in
local W, H, FIELD = 640, 400, 460          -- window size; the playfield is the left FIELD pixels

api.SetTraceLogLevel(api.LOG_WARNING)
api.InitWindow(W, H, "dravel: game")
-- The window's icon: icon.png beside the game (inside the archive of a fused game).
local icon = api.LoadImage(here .. "/icon.png")
if icon.data ~= nil then api.SetWindowIcon(icon) api.UnloadImage(icon) end
api.SetTargetFPS(60)

-- Audio is optional: without a sound device the game runs silently.
api.InitAudioDevice()
local audio = api.IsAudioDeviceReady()

-- A short tone as a Wave: 16-bit mono samples of a sine with a falling envelope.
-- LoadSoundFromWave copies the samples, so the buffer is only needed for the call.
local function tone(hz, seconds)
  local rate = 44100
  local n = math.floor(rate * seconds)
  local samples = ffi.new("short[?]", n)
  for i = 0, n - 1 do
    local envelope = 1 - i / n
    samples[i] = math.floor(12000 * envelope * envelope * math.sin(2 * math.pi * hz * i / rate))
  end
  local wave = ffi.new("Wave", { frameCount = n, sampleRate = rate, sampleSize = 16, channels = 1, data = samples })
  return api.LoadSoundFromWave(wave)
end
local catchSound = audio and tone(880, 0.12)
local missSound = audio and tone(196, 0.30)
local function play(sound, volume)
  if sound then api.SetSoundVolume(sound, volume); api.PlaySound(sound) end
end

-- Game state, and the values the GUI edits.
local paused = ffi.new("bool[1]", false)
local muted = ffi.new("bool[1]", not audio)
local speed = ffi.new("float[1]", 1.0)
local volume = ffi.new("float[1]", 0.6)
local level = ffi.new("float[1]", 0)
local paddle, balls, score, missed, spawn

local function restart()
  paddle, balls, score, missed, spawn = FIELD / 2, {}, 0, 0, 0
end
restart()

local function update(dt)
  -- The paddle follows the pointer over the playfield, or the arrow keys.
  local mouse = api.GetMousePosition()
  if mouse.x < FIELD and (api.GetMouseDelta().x ~= 0) then paddle = mouse.x end
  if api.IsKeyDown(api.KEY_LEFT) then paddle = paddle - 300 * dt end
  if api.IsKeyDown(api.KEY_RIGHT) then paddle = paddle + 300 * dt end
  paddle = math.max(40, math.min(FIELD - 40, paddle))

  spawn = spawn - dt * speed[0]
  if spawn <= 0 then
    balls[#balls + 1] = { x = math.random(20, FIELD - 20), y = -10, v = math.random(120, 200) }
    spawn = 0.8
  end
  for i = #balls, 1, -1 do
    local b = balls[i]
    b.y = b.y + b.v * speed[0] * dt
    if b.y > H - 40 and b.y < H - 24 and math.abs(b.x - paddle) < 46 then
      table.remove(balls, i)
      score = score + 1
      play(catchSound, muted[0] and 0 or volume[0])
    elseif b.y > H + 10 then
      table.remove(balls, i)
      missed = missed + 1
      play(missSound, muted[0] and 0 or volume[0])
    end
  end
  level[0] = (score % 10) / 10
end

local frame = 0
while not api.WindowShouldClose() and (frames == nil or frame < frames) do
  if api.IsKeyPressed(api.KEY_P) then paused[0] = not paused[0] end
  if not paused[0] then update(api.GetFrameTime()) end

  api.BeginDrawing()
  api.ClearBackground(api.Color(24, 28, 40, 255))

  -- The playfield: plain raylib drawing.
  for i = 0, 11 do api.DrawCircle((i * 97) % FIELD, (i * 53) % (H - 60), 1.5, api.Color(200, 200, 255, 120)) end
  for _, b in ipairs(balls) do api.DrawCircleV(api.Vector2(b.x, b.y), 10, api.GOLD) end
  api.DrawRectangleRounded(R(paddle - 40, H - 30, 80, 12), 0.5, 6, api.SKYBLUE)
  api.DrawText(tostring(score), 16, 12, 40, api.RAYWHITE)
  if paused[0] then api.DrawText("PAUSED", FIELD / 2 - 70, H / 2 - 20, 40, api.LIGHTGRAY) end

  -- The side panel: GUI controls over the same frame.
  api.GuiPanel(R(FIELD, 0, W - FIELD, H), "Controls")
  api.GuiToggle(R(FIELD + 10, 34, 160, 28), api.GuiIconText(paused[0] and api.GUI_ICON_MEDIA_PLAY or api.GUI_ICON_MEDIA_PAUSE,
    paused[0] and "Resume (P)" or "Pause (P)"), paused)
  if api.GuiButton(R(FIELD + 10, 70, 160, 28), api.GuiIconText(api.GUI_ICON_REFRESH, "Restart")) == 1 then restart() end
  api.GuiLabel(R(FIELD + 10, 110, 160, 16), "Speed")
  api.GuiSlider(R(FIELD + 10, 128, 120, 16), nil, string.format("%.1fx", speed[0]), speed, 0.5, 3)
  if not audio then api.GuiDisable() end
  api.GuiLabel(R(FIELD + 10, 156, 160, 16), audio and "Volume" or "Volume (no audio device)")
  api.GuiSliderBar(R(FIELD + 10, 174, 120, 16), nil, string.format("%d%%", volume[0] * 100), volume, 0, 1)
  api.GuiCheckBox(R(FIELD + 10, 200, 16, 16), "Mute", muted)
  api.GuiEnable()
  api.GuiLabel(R(FIELD + 10, 240, 160, 16), "Next level")
  api.GuiProgressBar(R(FIELD + 10, 258, 160, 16), nil, nil, level, 0, 1)
  api.GuiLabel(R(FIELD + 10, 290, 160, 16), string.format("Caught %d, missed %d", score, missed))
  api.GuiLabel(R(FIELD + 10, 308, 160, 16), audio and "Sound: on" or "Sound: no device, silent")
  api.EndDrawing()
  frame = frame + 1
end

if audio then
  api.UnloadSound(catchSound)
  api.UnloadSound(missSound)
  api.CloseAudioDevice()
end
api.CloseWindow()
