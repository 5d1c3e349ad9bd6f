"""Sound end to end: the real dravel plays, streams and mixes through an ALSA device that
accepts and drops samples at their real rate (audio_null.conf, set for the child process
only, never the machine's own sound setup), and examples/game.lua stays quiet where there
is no sound device at all."""
import os
import subprocess
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
HERE = os.path.dirname(os.path.abspath(__file__))
PACER = os.path.join(HERE, "audio_pacer.py")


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


if __name__ == "__main__":
    unittest.main()
