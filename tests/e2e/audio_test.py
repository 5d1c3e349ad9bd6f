"""Sound end to end: the real dravel plays, streams and mixes through an ALSA device that
accepts and drops samples at their real rate (audio_null.conf, set for the child process
only, never the machine's own sound setup), and examples/game.lua stays quiet where there
is no sound device at all. The Windows program under Wine runs the same checks: Wine's
sound driver opens the same ALSA devices.

examples/game.lua opens a visible window in the middle of the screen, so this driver holds
the x_pointer lock of the real-input drivers (tests/CMakeLists.txt): they never share it."""
import os
import subprocess
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
HERE = os.path.dirname(os.path.abspath(__file__))
PACER = os.path.join(HERE, "audio_pacer.py")
# The Windows program runs under Wine, whose sound driver opens the same ALSA devices.
WINDOWS = os.environ.get("DRAVEL_TARGET") == "windows"


def alsa_env(config_path):
    """The environment of a child that sees only the ALSA setup in `config_path`."""
    env = dict(os.environ, ALSA_CONFIG_PATH=config_path)
    # A running sound server would be picked before ALSA: point its clients nowhere.
    env["PULSE_SERVER"] = "unix:/nonexistent/dravel-audio-test"
    return env


class NullDevice:
    """The null device's configuration written with the pacer's absolute path."""

    def __enter__(self):
        self.dir = tempfile.TemporaryDirectory()
        with open(os.path.join(HERE, "audio_null.conf")) as f:
            text = f.read()
        self.path = os.path.join(self.dir.name, "asound.conf")
        with open(self.path, "w") as f:
            f.write(text.replace("tests/e2e/audio_pacer.py", PACER))
        return self

    def __exit__(self, *exc):
        self.dir.cleanup()


def run(script, args, env, cwd=None, timeout=120):
    return subprocess.run([DRAVEL, script, *args], capture_output=True, text=True, env=env, cwd=cwd,
                          timeout=timeout)


class ThroughTheNullDevice(unittest.TestCase):
    """Each script checks itself against the audio clock and fails with a message."""

    def test_scripts(self):
        with NullDevice() as device:
            for name in ("audio_sounds.lua", "audio_music.lua", "audio_streams.lua"):
                with self.subTest(script=name), tempfile.TemporaryDirectory() as tmp:
                    p = run(os.path.join(HERE, name), [tmp], alsa_env(device.path))
                    self.assertEqual(p.returncode, 0, p.stdout[-2000:] + p.stderr[-3000:])
                    self.assertEqual(p.stderr, "", "nothing on standard error")
                    print(p.stdout, end="")


class Game(unittest.TestCase):
    GAME = os.path.join(SOURCE, "examples", "game.lua")

    def test_game_plays_its_sounds_through_the_null_device_quietly(self):
        with NullDevice() as device:
            p = run(os.path.join(HERE, "audio_game.lua"), [self.GAME, "240"], alsa_env(device.path))
        self.assertEqual(p.returncode, 0, p.stdout[-2000:] + p.stderr[-3000:])
        self.assertEqual(p.stderr, "")
        self.assertIn("sounds played", p.stdout)

    def test_game_is_quiet_without_any_sound_device(self):
        if has_sound_card():
            self.skipTest("this machine has a sound card: a failed open there is reported, as it should be")
        configs = {
            "no device at all": "# nothing: no PCM is defined\n",
            "a card that is not there": 'pcm.!default { type hw card "dravel_no_such_card" }\n',
        }
        for name, text in configs.items():
            with self.subTest(config=name), tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, "asound.conf")
                with open(path, "w") as f:
                    f.write(text)
                p = run(self.GAME, ["5"], alsa_env(path))
                self.assertEqual(p.returncode, 0, p.stderr[-3000:])
                if WINDOWS:
                    # Under Wine, Wine's own sound driver reports the failed open through the
                    # host's ALSA, outside the program's reach; the program adds raylib's one
                    # warning, as it would on a Windows machine without a sound device.
                    self.assertEqual([line for line in p.stderr.splitlines() if not line.startswith("ALSA lib ")], [])
                    self.assertIn(p.stdout, ("", "WARNING: AUDIO: Failed to initialize playback device\n"))
                else:
                    # The sound library's failed probes stay off the terminal; raylib's own warning
                    # says that the game has no sound.
                    self.assertEqual(p.stderr, "")
                    self.assertEqual(p.stdout, "WARNING: AUDIO: Failed to initialize playback device\n")


# Opens the device with raylib's log at the level given, then says whether it is ready.
OPEN_DEVICE = """local ffi = require "ffi"
ffi.cdef "void SetTraceLogLevel(int); void InitAudioDevice(void); bool IsAudioDeviceReady(void);"
ffi.C.SetTraceLogLevel(tonumber(arg[1]))
ffi.C.InitAudioDevice()
print(ffi.C.IsAudioDeviceReady() and "ready" or "no device")
"""
NO_DEVICE = {
    "no device at all": "# nothing: no PCM is defined\n",
    "a card that is not there": 'pcm.!default { type hw card "dravel_no_such_card" }\n',
}


@unittest.skipIf(WINDOWS, "Wine's sound driver reports through the host's sound library, out of the program's reach")
class NoSoundCard(unittest.TestCase):
    """Any script that opens the device where no card exists: the sound library's messages go to
    raylib's log at debug level, never to standard error."""

    def test_sound_library_messages_go_to_the_debug_log(self):
        if has_sound_card():
            self.skipTest("this machine has a sound card: there the sound library reports as it always did")
        for name, text in NO_DEVICE.items():
            for level, shown in ((3, False), (1, True)):           # LOG_INFO, LOG_TRACE
                with self.subTest(config=name, level=level), tempfile.TemporaryDirectory() as tmp:
                    config = os.path.join(tmp, "asound.conf")
                    script = os.path.join(tmp, "open.lua")
                    with open(config, "w") as f:
                        f.write(text)
                    with open(script, "w") as f:
                        f.write(OPEN_DEVICE)
                    p = run(script, [str(level)], alsa_env(config))
                    self.assertEqual((p.returncode, p.stderr), (0, ""))
                    lines = p.stdout.splitlines()
                    self.assertEqual(lines[-1], "no device")
                    self.assertIn("WARNING: AUDIO: Failed to initialize playback device", lines)
                    routed = [line for line in lines if line.startswith("DEBUG: ALSA: ")]
                    if shown:
                        self.assertTrue(any("Unknown PCM" in line or "card" in line for line in routed), p.stdout)
                    else:
                        self.assertEqual(routed, [])


def has_sound_card():
    try:
        with open("/proc/asound/cards") as f:
            return any(line[:4].strip().isdigit() for line in f)
    except OSError:
        return False


if __name__ == "__main__":
    unittest.main()
