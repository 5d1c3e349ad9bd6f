-- Audio streams (run by audio_test.py on a null device): one fed from the frame loop with
-- UpdateAudioStream whenever a buffer is free, one fed by a Lua callback that runs on the
-- audio thread in its own Lua state (audio_thread.lua), and a Lua processor on a stream.
-- What the mixer hears is checked against the audio clock while the frame loop goes on.
local api = require "dravel.api"
local probe_lib = require "audio_probe"
local thread = require "audio_thread"
local ffi = api.ffi
local near = probe_lib.near

local probe = probe_lib.open(2)
local rate = probe.rate
local centre = 0.5 * 0.5 * (3 - 0.25)   -- the mixer's level of each channel at pan 0

-- Runs the frame loop (calling `each` every frame) for `seconds` of the audio clock and
-- returns the number of frames drawn and the longest audio time between two of them.
local function frames_for(seconds, each)
  local clock0 = probe:clock()
  local drawn, longest, last = 0, 0, clock0
  probe:wait(function() return probe:clock() >= clock0 + seconds * rate end, "the audio clock", function()
    if each then each() end
    drawn = drawn + 1
    longest, last = math.max(longest, probe:clock() - last), probe:clock()
  end)
  return drawn, longest / rate
end

-- Heard frames of the take, the frequency and the peaks of both channels.
local function heard(what)
  local a, b = probe:span(0, 0.01)
  assert(a, what .. ": nothing was heard")
  local gaps = 0
  for i = a, b - 1 do if probe:sample(i, 0) == 0 and probe:sample(i, 1) == 0 then gaps = gaps + 1 end end
  return { frames = b - a, gaps = gaps, hz = probe:crossings(0, a, b) / ((b - a) / rate),
           left = probe:peak(0, a, b), right = probe:peak(1, a, b) }
end

-- 1. Fed from the frame loop: a 600 Hz sine, one free buffer at a time.
api.SetAudioStreamBufferSizeDefault(4096)
local STREAM_RATE, CHUNK, HZ = 44100, 4096, 600
local stream = api.LoadAudioStream(STREAM_RATE, 16, 1)
assert(api.IsAudioStreamValid(stream), "LoadAudioStream gave an invalid stream")
local chunk = ffi.new("short[?]", CHUNK)
local phase, fed = 0, 0
local function feed()
  while api.IsAudioStreamProcessed(stream) do
    for i = 0, CHUNK - 1 do
      chunk[i] = math.floor(16383 * math.sin(phase) + 0.5)
      phase = phase + 2 * math.pi * HZ / STREAM_RATE
    end
    api.UpdateAudioStream(stream, chunk, CHUNK)
    fed = fed + CHUNK
  end
end
probe:start_take()
feed()
api.PlayAudioStream(stream)
assert(api.IsAudioStreamPlaying(stream), "the stream is not playing after PlayAudioStream")
local clock0 = probe:clock()
local drawn, stall = frames_for(1.0, feed)
local h = heard("the stream fed from the frame loop")
near(h.hz, HZ, 0.02 * HZ, "frequency of the stream fed from the frame loop")
near(h.left, 0.5 * centre, 0.01, "level of the stream fed from the frame loop")
-- Nothing missing: the mixer heard the stream the whole time (a buffer that ran dry
-- would show as silence inside the take).
assert(h.gaps < 0.02 * h.frames, string.format("%d silent frames in %d heard", h.gaps, h.frames))
near(h.frames, probe:clock() - clock0, 0.05 * rate, "frames heard against the audio clock")
assert(fed / STREAM_RATE >= 1.0, "the frame loop fed less than a second of sound")
assert(stall < 0.5, string.format("the frame loop stalled for %.2f s of audio", stall))
print(string.format("frame-loop stream: %d frames drawn in 1 s of audio, %d samples fed", drawn, fed))

-- 2. A processor on the same stream, in its own Lua state: halves what the stream gives.
local gain = ffi.cast("double *", ffi.C.calloc(1, ffi.sizeof("double")))
gain[0] = 0.5
local half = thread.callback("", "double *", gain, [[
local gain = ...
local ffi = require "ffi"
return function(buffer, frames)
  local s = ffi.cast("float *", buffer)
  for i = 0, 2 * frames - 1 do s[i] = s[i] * gain[0] end
end
]])
api.AttachAudioStreamProcessor(stream, half.fn)
probe:start_take()
frames_for(0.3, feed)
near(heard("the processed stream").left, 0.25 * centre, 0.01, "level through the halving processor")
api.DetachAudioStreamProcessor(stream, half.fn)
half.check()
half.close()
ffi.C.free(gain)
api.UnloadAudioStream(stream)

-- 3. Fed by a Lua callback on the audio thread: float stereo at 48 kHz, a 750 Hz sine at
-- two levels (left 0.5, right 0.25), counting the frames it made.
ffi.cdef [[
typedef struct audio_feed { double frames; double hz; double rate; double fail_after; } audio_feed;
]]
local FEED = "typedef struct audio_feed { double frames; double hz; double rate; double fail_after; } audio_feed;"
local GENERATOR = [[
local feed = ...
local ffi = require "ffi"
local phase = 0
return function(buffer, frames)
  if feed.fail_after > 0 and feed.frames >= feed.fail_after then error("generator gave up on purpose") end
  local s = ffi.cast("float *", buffer)
  local step = 2 * math.pi * feed.hz / feed.rate
  for i = 0, frames - 1 do
    local v = math.sin(phase)
    s[2 * i], s[2 * i + 1] = 0.5 * v, 0.25 * v
    phase = phase + step
  end
  feed.frames = feed.frames + frames
end
]]
local function callback_stream(fail_after)
  local shared = ffi.cast("audio_feed *", ffi.C.calloc(1, ffi.sizeof("audio_feed")))
  shared.hz, shared.rate, shared.fail_after = 750, 48000, fail_after or 0
  local cb = thread.callback(FEED, "audio_feed *", shared, GENERATOR)
  local s = api.LoadAudioStream(48000, 32, 2)
  api.SetAudioStreamCallback(s, cb.fn)
  return s, cb, shared
end

local s, cb, shared = callback_stream()
probe:start_take()
api.PlayAudioStream(s)
clock0 = probe:clock()
drawn, stall = frames_for(1.0)
cb.check()
h = heard("the callback stream")
near(h.hz, 750, 0.02 * 750, "frequency of the callback stream")
near(h.left, 0.5 * centre, 0.01, "left level of the callback stream")
near(h.right, 0.25 * centre, 0.01, "right level of the callback stream")
assert(h.gaps < 0.02 * h.frames, string.format("%d silent frames in %d heard from the callback", h.gaps, h.frames))
-- The callback made what the mixer took, at the stream's rate.
near(shared.frames / 48000, (probe:clock() - clock0) / rate, 0.05, "seconds made by the callback against the audio clock")
assert(stall < 0.5, string.format("the frame loop stalled for %.2f s of audio beside the callback", stall))
print(string.format("callback stream: %d frames drawn in 1 s of audio, %d frames made", drawn, shared.frames))

-- Stopped, the stream asks for nothing more.
api.StopAudioStream(s)
local made = shared.frames
frames_for(0.2)
near(shared.frames, made, 0, "frames made after StopAudioStream")
api.UnloadAudioStream(s)
cb.check()
cb.close()
ffi.C.free(shared)

-- An error inside a callback stops that callback and is reported; the program and the
-- frame loop go on.
s, cb, shared = callback_stream(4800)
api.PlayAudioStream(s)
frames_for(0.3)
local ok, err = pcall(cb.check)
assert(not ok and tostring(err):find("generator gave up on purpose", 1, true), "the callback's error was not kept: " .. tostring(err))
near(shared.frames, 4800, 2048, "frames made before the callback failed")
api.UnloadAudioStream(s)
cb.close()
ffi.C.free(shared)

probe:close()
print("streams: ok")
