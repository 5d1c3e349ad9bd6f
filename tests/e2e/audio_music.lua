-- Waves to files and music streams from them (run by audio_test.py on a null device,
-- with a scratch folder as its argument): a wave exported as WAV loads back identical,
-- as QOA close to the original; streams from both files play on the audio clock, seek
-- and loop.
local api = require "dravel.api"
local probe_lib = require "audio_probe"
local ffi = api.ffi
local near = probe_lib.near

local dir = assert(arg[1], "usage: audio_music.lua SCRATCH_FOLDER")
local probe = probe_lib.open(2)
local HZ, SECONDS, RATE = 330, 2.0, 22050
local wave, keep = probe_lib.sine(HZ, SECONDS, 0.5, RATE)
-- A QOA file seeks to the start of one of its frames (5120 samples): the positions the
-- test seeks to are frame starts, so both files land exactly there.
local SEEK, NEAR_END = 5 * 5120 / RATE, 7 * 5120 / RATE

-- Export and load back.
local wav, qoa = dir .. "/tone.wav", dir .. "/tone.qoa"
assert(api.ExportWave(wave, wav), "ExportWave to WAV failed")
assert(api.ExportWave(wave, qoa), "ExportWave to QOA failed")
local function loaded(path, exact)
  local back = api.LoadWave(path)
  assert(api.IsWaveValid(back), path .. " does not load back")
  local what = function(x) return path .. ": " .. x end
  near(back.frameCount, wave.frameCount, 0, what("frames"))
  near(back.sampleRate, RATE, 0, what("rate"))
  near(back.sampleSize, 16, 0, what("sample size"))
  near(back.channels, 1, 0, what("channels"))
  local got = ffi.cast("short *", back.data)
  local worst = 0
  for i = 0, wave.frameCount - 1 do worst = math.max(worst, math.abs(got[i] - keep[i])) end
  -- QOA is lossy: a clean sine comes back within a few per cent of full scale.
  near(worst, 0, exact and 0 or 0.03 * 32767, what("largest sample difference"))
  api.UnloadWave(back)
end
loaded(wav, true)
loaded(qoa, false)

-- Larger stream buffers than the default (a thirtieth of a second) keep the checks below
-- free of underruns when the machine is busy; the frame loop still refills them.
api.SetAudioStreamBufferSizeDefault(4096)
local device_rate = probe.rate

-- Plays `music` from its start in the frame loop, calling UpdateMusicStream every frame,
-- until `seconds` of the audio clock have passed since it was first fed; returns the
-- longest stretch of the audio clock between two frames, in seconds.
local function play_for(music, seconds, from)
  local clock0 = probe:clock()
  local longest, last = 0, clock0
  probe:wait(function() return probe:clock() >= clock0 + seconds * device_rate end, "the music clock", function()
    api.UpdateMusicStream(music)
    local now = probe:clock()
    longest, last = math.max(longest, now - last), now
  end)
  return longest / device_rate
end

for _, path in ipairs { wav, qoa } do
  local what = function(x) return path .. ": " .. x end
  local music = api.LoadMusicStream(path)
  assert(api.IsMusicValid(music), path .. " does not open as a music stream")
  near(api.GetMusicTimeLength(music), SECONDS, 0.01, what("length"))

  -- Played time follows the audio clock, and what the mixer heard is the tone.
  probe:start_take()
  api.PlayMusicStream(music)
  assert(api.IsMusicStreamPlaying(music), what("not playing after PlayMusicStream"))
  api.UpdateMusicStream(music)
  local clock0 = probe:clock()
  play_for(music, 1.0)
  local elapsed = (probe:clock() - clock0) / device_rate
  near(api.GetMusicTimePlayed(music), elapsed, 0.05 + 0.03 * elapsed, what("time played after a second of audio"))
  local a, b = probe:span(0, 0.01)
  assert(a, what("nothing was heard"))
  near(probe:crossings(0, a, b) / ((b - a) / device_rate), HZ, 0.02 * HZ, what("frequency heard"))
  near((b - a) / device_rate, api.GetMusicTimePlayed(music), 0.05, what("frames heard against time played"))

  -- Seeking moves the played time, which goes on from there.
  api.SeekMusicStream(music, SEEK)
  api.UpdateMusicStream(music)
  near(api.GetMusicTimePlayed(music), SEEK, 0.05, what("time played right after seeking"))
  clock0 = probe:clock()
  play_for(music, 0.3)
  near(api.GetMusicTimePlayed(music), SEEK + (probe:clock() - clock0) / device_rate, 0.06,
    what("time played 0.3 s after seeking"))

  -- Looping (the default for music streams): past the end, the time played starts over
  -- and the stream keeps playing.
  assert(music.looping, what("music streams loop by default"))
  local stall = play_for(music, 0.8)
  local wrapped = SEEK + (probe:clock() - clock0) / device_rate - SECONDS
  assert(api.IsMusicStreamPlaying(music), what("a looping stream stopped at its end"))
  near(api.GetMusicTimePlayed(music), wrapped, 0.08, what("time played after looping"))
  assert(stall < 0.5, what(string.format("the frame loop stalled for %.2f s of audio", stall)))

  -- Without looping, the stream stops at its end.
  music.looping = false
  api.SeekMusicStream(music, NEAR_END)
  clock0 = probe:clock()
  probe:wait(function() api.UpdateMusicStream(music); return not api.IsMusicStreamPlaying(music) end,
    what("a stream without looping never stopped"))
  -- It stops once the last buffer has been played: not before the rest of the file was
  -- heard, and at most two buffers (and a frame of the loop) after it.
  local took, rest = (probe:clock() - clock0) / device_rate, SECONDS - NEAR_END
  local buffers = 2 * 4096 / RATE
  assert(took >= rest - 0.05 and took <= rest + buffers + 0.1, what(string.format(
    "stopped %.3f s of audio after seeking %.3f s before the end (buffers of %.3f s)", took, rest, buffers / 2)))

  api.UnloadMusicStream(music)
end

probe:close()
print("music: ok")
