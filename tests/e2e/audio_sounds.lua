-- Sounds through the real mixer (run by audio_test.py on a null device): a wave built
-- in memory plays for its length on the audio clock, volume, pitch and pan change what
-- is heard, and aliases of one sound play at the same time.
local api = require "dravel.api"
local probe_lib = require "audio_probe"
local ffi = api.ffi

local probe = probe_lib.open(4)
local near = probe_lib.near

local HZ, SECONDS, AMPLITUDE = 440, 0.5, 0.5
local wave, keep = probe_lib.sine(HZ, SECONDS, AMPLITUDE)
assert(api.IsWaveValid(wave))
local sound = api.LoadSoundFromWave(wave)
assert(api.IsSoundValid(sound), "LoadSoundFromWave gave an invalid sound")

-- The level of a channel for pan p at volume v (the mixer's sine pan law, centre 0).
local function level(v, p, ch)
  local side = ch == 1 and (p + 1) / 2 or 1 - (p + 1) / 2
  return v * 0.5 * side * (3 - side * side)
end

-- Plays `sounds` together on a fresh take and follows them on the audio clock until all
-- have stopped. Returns, per sound, the take's length when it was last seen playing and
-- when it was first seen stopped.
local function play_take(sounds)
  probe:start_take()
  for _, s in ipairs(sounds) do api.PlaySound(s) end
  local seen = {}
  for i, s in ipairs(sounds) do
    assert(api.IsSoundPlaying(s), "IsSoundPlaying is false right after PlaySound")
    seen[i] = { playing = 0 }
  end
  probe:wait(function()
    local all = true
    for i, s in ipairs(sounds) do
      local count = probe:count()
      if api.IsSoundPlaying(s) then
        seen[i].playing, all = count, false
      elseif not seen[i].stopped then
        seen[i].stopped = probe:count()
      end
    end
    return all
  end, "a sound never stopped")
  return seen
end

-- The tone spans its length on the mixer's clock.
local seen = play_take { sound }
local first, last = probe:span(0, 0.01)
assert(first, "nothing was heard")
local rate = probe.rate
local length = last - first
near(length, SECONDS * rate, 0.01 * SECONDS * rate + 64, "frames of the tone heard")
-- It was still reported playing only while its frames were being mixed, and stopped once
-- they all were (one mixing period of slack: the clock moves a period at a time).
assert(seen[1].playing <= last + 2048,
  string.format("still playing at frame %d of the take, the tone ended at %d", seen[1].playing, last))
assert(seen[1].stopped >= last,
  string.format("reported stopped at frame %d of the take, the tone lasts until %d", seen[1].stopped, last))
print(string.format("device rate %d Hz, tone of %.2f s spans %d frames", rate, SECONDS, length))

-- Volume, pitch and pan: what each channel carries, for how long, at what frequency.
local cases = {
  { name = "plain",          volume = 1,    pitch = 1,   pan = 0 },
  { name = "quarter volume", volume = 0.25, pitch = 1,   pan = 0 },
  { name = "hard left",      volume = 1,    pitch = 1,   pan = -1 },
  { name = "hard right",     volume = 1,    pitch = 1,   pan = 1 },
  { name = "half right",     volume = 0.8,  pitch = 1,   pan = 0.5 },
  { name = "octave up",      volume = 1,    pitch = 2,   pan = 0 },
  { name = "octave down",    volume = 1,    pitch = 0.5, pan = 0 },
}
for _, case in ipairs(cases) do
  api.SetSoundVolume(sound, case.volume)
  api.SetSoundPitch(sound, case.pitch)
  api.SetSoundPan(sound, case.pan)
  play_take { sound }
  local loud = level(1, case.pan, 1) > level(1, case.pan, 0) and 1 or 0
  local a, b = probe:span(loud, 0.01)
  assert(a, case.name .. ": nothing was heard")
  local what = function(x) return case.name .. ": " .. x end
  near(b - a, length / case.pitch, 0.01 * length / case.pitch + 64, what("frames heard"))
  near(probe:crossings(loud, a, b) / ((b - a) / rate), HZ * case.pitch, 0.02 * HZ * case.pitch, what("frequency"))
  for ch = 0, 1 do
    local want = AMPLITUDE * level(case.volume, case.pan, ch)
    near(probe:peak(ch, a, b), want, 0.02 * AMPLITUDE + 0.002, what(ch == 0 and "left peak" or "right peak"))
  end
end
api.SetSoundVolume(sound, 1)
api.SetSoundPitch(sound, 1)
api.SetSoundPan(sound, -1)

-- An alias shares the sound's samples and plays beside it: the source on the left, the
-- alias an octave up on the right, both heard at once. The two PlaySound calls are two
-- calls: the mixer may run one period between them, never more, and never the alias first.
local alias = api.LoadSoundAlias(sound)
assert(api.IsSoundValid(alias), "LoadSoundAlias gave an invalid sound")
api.SetSoundPan(alias, 1)
api.SetSoundPitch(alias, 2)
seen = play_take { sound, alias }
local la, lb = probe:span(0, 0.01)
local ra, rb = probe:span(1, 0.01)
assert(la and ra, "one of the two sounds was not heard")
assert(ra >= la - 64 and ra - la <= 2048 + 64,
  string.format("the alias starts with its source: source at frame %d, alias at %d", la, ra))
near(lb - la, length, 0.01 * length + 64, "the source's frames heard beside its alias")
near(rb - ra, length / 2, 0.01 * length + 64, "the alias's frames heard an octave up")
near(probe:crossings(1, ra, rb) / ((rb - ra) / rate), 2 * HZ, 0.04 * HZ, "the alias's frequency")
assert(seen[2].stopped < seen[1].stopped, "the shorter alias stopped after its source")

-- Dropping the alias leaves the source whole.
api.UnloadSoundAlias(alias)
play_take { sound }
local a, b = probe:span(0, 0.01)
assert(a, "the source was not heard after its alias was unloaded")
near(b - a, length, 0.01 * length + 64, "the source after its alias was unloaded")
near(probe:peak(0, a, b), AMPLITUDE, 0.02, "the source's level after its alias was unloaded")

-- Stopping cuts a sound short, and pausing holds it on the audio clock.
api.SetSoundPan(sound, 0)
probe:start_take()
api.PlaySound(sound)
probe:wait(function() return probe:count() > length / 4 end, "the sound did not start")
api.PauseSound(sound)
assert(not api.IsSoundPlaying(sound), "a paused sound reports playing")
local paused_at, clock = probe:count(), probe:clock()
probe:wait(function() return probe:clock() > clock + length end, "the clock stopped while paused")
assert(not probe:span(0, 0, paused_at, probe:count()), "frames were heard while the sound was paused")
api.ResumeSound(sound)
assert(api.IsSoundPlaying(sound), "a resumed sound does not report playing")
probe:wait(function() return not api.IsSoundPlaying(sound) end, "the resumed sound never ended")
local pa, pb = probe:span(0, 0.01)
-- The pause shows as silence inside the take; the frames heard add up to the tone.
local heard = 0
for i = pa, pb - 1 do if probe:sample(i, 0) ~= 0 then heard = heard + 1 end end
near(heard, length, 0.01 * length + 64, "frames heard around a pause")
assert(pb - pa > length + length / 2, "the pause did not hold the sound")

api.UnloadSound(sound)
probe:close()
print("sounds: ok")
