-- Runs examples/game.lua (path and frame count as arguments) with its clock sped up, so
-- that balls land within a few seconds, and checks that it played its sounds through an
-- open audio device: every PlaySound finds the device ready and the sound playing.
local api = require "dravel.api"

local game, frames = assert(arg[1], "usage: audio_game.lua GAME FRAMES"), assert(arg[2])
local plays = 0
local play, frame_time = api.PlaySound, api.GetFrameTime
api.GetFrameTime = function() return 4 * frame_time() end
api.PlaySound = function(sound)
  play(sound)
  assert(api.IsAudioDeviceReady(), "the game played a sound without an audio device")
  assert(api.IsSoundPlaying(sound), "a sound of the game is not playing")
  plays = plays + 1
end

arg = { [0] = game, frames }
dofile(game)
assert(plays > 0, "the game played no sound in " .. frames .. " frames")
print(string.format("game: %d sounds played", plays))
