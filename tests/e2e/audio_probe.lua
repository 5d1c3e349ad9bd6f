-- The audio tests' view of the mixer: a processor on raylib's mixed output, running
-- in a Lua state of its own on the audio thread (audio_thread.lua), counts every frame
-- the device takes (the audio clock) and records takes of what was heard.
-- A take starts at the first non-silent frame after it was asked for, so what a test
-- plays is recorded from its first sample, whatever the latency of the device.
-- The mixer hands over 32-bit float stereo frames.
local api = require "dravel.api"
local thread = require "audio_thread"
local ffi = api.ffi

local M = {}

local SHARED = [[
typedef struct audio_probe {
  double mixed;     // frames mixed since the probe was attached: the audio clock
  double request;   // the take the script asks for
  double take;      // the take being recorded
  double count;     // frames recorded in that take
  double capacity;  // frames the store holds
  float *store;     // interleaved left and right samples
} audio_probe;
]]
ffi.cdef(SHARED)

local RECORDER = [[
local shared = ...
local ffi = require "ffi"
local started = false
return function(buffer, frames)
  local s = ffi.cast("float *", buffer)
  if shared.take ~= shared.request then
    shared.count = 0
    started = false
    shared.take = shared.request
  end
  local n, cap, store = shared.count, shared.capacity, shared.store
  for i = 0, frames - 1 do
    local l, r = s[2 * i], s[2 * i + 1]
    if not started and (l ~= 0 or r ~= 0) then started = true end
    if started and n < cap then
      store[2 * n], store[2 * n + 1] = l, r
      n = n + 1
    end
  end
  shared.count = n
  shared.mixed = shared.mixed + frames
end
]]

-- Opens a hidden window (for the clock and the frame loop) and the audio device, and
-- attaches the probe; `seconds` of recording at 48 kHz fit in the store.
function M.open(seconds)
  api.SetTraceLogLevel(api.LOG_WARNING)
  api.SetConfigFlags(api.FLAG_WINDOW_HIDDEN)
  api.InitWindow(160, 90, "dravel audio test")
  api.SetTargetFPS(120)
  api.InitAudioDevice()
  assert(api.IsAudioDeviceReady(), "the audio device did not open (is ALSA_CONFIG_PATH set?)")
  -- The blocks the audio thread writes come from the C heap: if the script fails before
  -- `close`, the Lua state's collector must not free them under the running mixer.
  local capacity = math.floor(48000 * (seconds or 4))
  local store = ffi.cast("float *", ffi.C.calloc(2 * capacity, ffi.sizeof("float")))
  local shared = ffi.cast("audio_probe *", ffi.C.calloc(1, ffi.sizeof("audio_probe")))
  assert(store ~= nil and shared ~= nil, "no memory for the recorder")
  shared.capacity, shared.store = capacity, store
  local cb = thread.callback(SHARED, "audio_probe *", shared, RECORDER)
  api.AttachAudioMixedProcessor(cb.fn)
  local probe = { shared = shared, store = store, cb = cb }
  setmetatable(probe, { __index = M })
  probe:wait(function() return shared.mixed > 0 end, "the mixer never ran")
  probe.rate = probe:calibrate()
  return probe
end

-- The device's rate, from the frames that a tone of known length spans on the mixer.
function M:calibrate()
  local seconds = 0.3
  local wave, keep = M.sine(1000, seconds, 0.5)
  local sound = api.LoadSoundFromWave(wave)
  self:start_take()
  api.PlaySound(sound)
  self:wait(function() return not api.IsSoundPlaying(sound) end, "the calibration tone never ended")
  api.UnloadSound(sound)
  local first, last = self:span(0, 0.01)
  assert(first, "the calibration tone was not heard")
  return M.device_rate(last - first, seconds)
end

-- Runs frames of the frame loop (each calls `each`, if given) until `done()` holds.
-- A bound of 20 s of wall time turns a hang into a failure naming `what`.
function M:wait(done, what, each)
  local limit = api.GetTime() + 20
  while not done() do
    if each then each() end
    api.BeginDrawing()
    api.EndDrawing()
    self.cb.check()
    if api.GetTime() > limit then error("timed out: " .. what, 2) end
  end
end

-- The audio clock: frames the device has taken since the probe was attached.
function M:clock() return self.shared.mixed end

-- Starts a new take and returns once the recorder is on it (recording begins with the
-- first sound heard after that).
function M:start_take()
  local s = self.shared
  s.request = s.request + 1
  self:wait(function() return s.take == s.request end, "the recorder did not take the request")
end

-- The frames of the current take so far.
function M:count() return self.shared.count end

-- Sample of channel `ch` (0 left, 1 right) at frame `i` of the take.
function M:sample(i, ch) return self.store[2 * i + ch] end

-- First and one-past-last frame of the take, within [from, to), where channel `ch`
-- exceeds `level` in magnitude; nil when it never does.
function M:span(ch, level, from, to)
  from, to = from or 0, to or self:count()
  local first, last
  for i = from, to - 1 do
    if math.abs(self:sample(i, ch)) > level then
      first = first or i
      last = i
    end
  end
  if first then return first, last + 1 end
end

-- Largest magnitude of channel `ch` in frames [from, to).
function M:peak(ch, from, to)
  local p = 0
  for i = from, to - 1 do p = math.max(p, math.abs(self:sample(i, ch))) end
  return p
end

-- Number of rising zero crossings of channel `ch` in frames [from, to).
function M:crossings(ch, from, to)
  local n = 0
  for i = from + 1, to - 1 do
    if self:sample(i - 1, ch) < 0 and self:sample(i, ch) >= 0 then n = n + 1 end
  end
  return n
end

function M:close()
  api.DetachAudioMixedProcessor(self.cb.fn)
  self.cb.check()
  self.cb.close()
  ffi.C.free(self.store)
  ffi.C.free(self.shared)
  api.CloseAudioDevice()
  api.CloseWindow()
end

-- A mono 16-bit wave of a sine of `hz` at `amplitude` (0 .. 1), `seconds` long, at
-- `rate`; `samples` keeps its data alive as long as the wave is used.
function M.sine(hz, seconds, amplitude, rate)
  rate = rate or 44100
  local n = math.floor(rate * seconds + 0.5)
  local samples = ffi.new("short[?]", n)
  for i = 0, n - 1 do
    samples[i] = math.floor(32767 * amplitude * math.sin(2 * math.pi * hz * i / rate) + 0.5)
  end
  local wave = ffi.new("Wave", { frameCount = n, sampleRate = rate, sampleSize = 16, channels = 1, data = samples })
  return wave, samples
end

-- The device rate that a tone of `seconds` spanning `frames` of the mixer implies, if it
-- is one of the rates devices run at (within 2 %); raises otherwise.
function M.device_rate(frames, seconds)
  local measured = frames / seconds
  for _, rate in ipairs { 44100, 48000, 96000, 32000, 22050, 88200, 192000 } do
    if math.abs(measured - rate) <= 0.02 * rate then return rate end
  end
  error(string.format("a %.2f s tone spans %d mixed frames: %.0f Hz is no device rate", seconds, frames, measured), 2)
end

function M.near(got, want, tolerance, what)
  if math.abs(got - want) > tolerance then
    error(string.format("%s: got %.4g, want %.4g +- %.3g", what, got, want, tolerance), 2)
  end
end

return M
