"""The test harness's watch over a run (stalls.py): a run that stalls fails with a record of what
the program was doing, its last output among it; a program whose output another process keeps open
after it ended fails at once, naming that process; a run that ends in time gives its output as
subprocess.run does, Wine's debug lines apart."""
import os
import tempfile
import unittest

import stalls

DRAVEL = os.environ["DRAVEL"]
ENV = {k: v for k, v in os.environ.items() if k != "LUA_PATH"}

# Says so, then sleeps far longer than any test waits.
STALLING = """
local ffi = require "ffi"
io.write("partial\\n")
io.flush()
if ffi.os == "Windows" then
  ffi.cdef "void Sleep(unsigned long milliseconds);"
  ffi.C.Sleep(600000)
else
  ffi.cdef "unsigned int sleep(unsigned int seconds);"
  ffi.C.sleep(600)
end
"""


class Watch(unittest.TestCase):
    def script(self, text):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        path = os.path.join(tmp.name, "script.lua")
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_a_stalled_run_fails_with_what_the_program_was_doing(self):
        with self.assertRaises(stalls.Stalled) as caught:
            stalls.run([DRAVEL, self.script(STALLING)], timeout=6, watch=3, env=ENV)
        record = str(caught.exception)
        self.assertIn("the run did not end within 6 s", record)
        self.assertIn("still running after 3 s", record)
        self.assertIn("--- the program's last output:\npartial", record)
        self.assertRegex(record, r"Thread 1 \(Thread .*\n#0 ", "gdb's backtrace of the main thread")
        self.assertRegex(record, r"\n  \d+ \(parent \d+, state S\): .*script\.lua")
        if stalls.WINE:
            self.assertRegex(record, r"Backtracing for thread \w+ in process \w+ \(.*dravel\.exe\)")
            self.assertIn("--- Wine starts a new program: yes", record)
            self.assertRegex(record, r"trace:loaddll:.*dravel\.exe")

    def test_output_held_after_the_program_ended_fails_at_once_naming_the_holder(self):
        with self.assertRaises(stalls.Stalled) as caught:
            stalls.run(["sh", "-c", "sleep 100 & echo started"], timeout=90, wine=False)
        record = str(caught.exception)
        self.assertRegex(record, r"^the program ended with status 0, but processes the run started still held "
                                 r"its output open 5 s later: \d+ \(sleep 100\)")
        self.assertIn("--- the program's last output:\nstarted", record)

    def test_a_program_killed_by_wine_as_it_ends_is_told_from_one_killed_midway(self):
        unloaded = 'echo "0030:0034:trace:loaddll:free_modref Unloaded module L\\"C:\\\\x.dll\\" : builtin" >&2; '
        cases = [
            # (what the stand-in does, Wine's fault, else the status the test gets)
            (unloaded + "echo done; kill -9 $$", True, None),
            ("echo midway; kill -9 $$", False, -9),
            (unloaded + "echo done; exit 0", False, 0),
        ]
        for command, wines, status in cases:
            with self.subTest(command=command):
                if wines:
                    with self.assertRaises(stalls.KilledByWine) as caught:
                        stalls.run(["sh", "-c", command], timeout=60, wine=True)
                    self.assertIn("after it had begun to end", str(caught.exception))
                    self.assertIn("--- the program's last output:\ndone", str(caught.exception))
                else:
                    p = stalls.run(["sh", "-c", command], timeout=60, wine=True)
                    self.assertEqual(p.returncode, status)
                    self.assertEqual(p.stderr, "")

    def test_a_run_in_time_gives_its_output_and_status(self):
        p = stalls.run([DRAVEL, self.script('io.write("out\\n") io.stderr:write("err\\n") os.exit(3)')],
                       timeout=120, env=ENV)
        self.assertEqual((p.returncode, p.stdout), (3, "out\n"))
        self.assertTrue(p.stderr.endswith("err\n"), p.stderr)
        self.assertIsNone(p.record)
        self.assertNotRegex(p.stderr, stalls.WINE_LINE)
        if stalls.WINE:
            self.assertRegex(p.wine_log, r"trace:loaddll:.*dravel\.exe")


if __name__ == "__main__":
    unittest.main()
