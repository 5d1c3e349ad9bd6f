"""The runner under hostile scripts: errors deep inside recursions, runaway C
recursion, huge messages, memory exhaustion and os.exit inside a frame loop.
Each run ends with the right status and, where a failure is reported, with
exactly one report line of the runner."""
import os
import resource
import subprocess
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
SANITIZED = os.environ.get("DRAVEL_SANITIZED") == "1"
WINDOWS = os.environ.get("DRAVEL_TARGET") == "windows"
PREFIX = "[ERROR] dravel: "
STACK_8MB = 8 * 1024 * 1024

# A frame loop in a hidden window; BODY runs once per frame with `frame` counting from 1.
FRAME_LOOP = """
local t = require "support"
local C = t.C
t.open(160, 120, "hostile")
local frame = 0
while true do
  frame = frame + 1
  C.BeginDrawing()
  C.ClearBackground(t.color(245, 245, 245))
  %s
  C.EndDrawing()
end
"""

FINALISER = 'local p = newproxy(true); getmetatable(p).__gc = function() io.stdout:write("finalised\\n") end\n'


def run(source, limits=()):
    """Runs dravel on a script holding `source` under the given (resource, soft) limits;
    returns (status, stdout, stderr, path)."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "script.lua")
        with open(path, "w") as f:
            f.write(source)

        def apply_limits():
            for which, soft in limits:
                resource.setrlimit(which, (soft, resource.getrlimit(which)[1]))

        p = subprocess.run([DRAVEL, path], capture_output=True, timeout=120, preexec_fn=apply_limits)
        return p.returncode, p.stdout.decode(errors="replace"), p.stderr.decode(errors="replace"), path


class Recursion(unittest.TestCase):
    def assertOneReport(self, err):
        self.assertEqual(err.count(PREFIX), 1, err[:2000])
        self.assertTrue(err.startswith(PREFIX), err[:2000])

    def test_error_deep_inside_a_recursion_is_reported_with_a_shortened_traceback(self):
        src = ("local function dive(n) if n == 0 then error('bottom reached') end return 1 + dive(n - 1) end\n"
               "dive(10000)\n")
        status, _, err, path = run(src)
        self.assertEqual(status, 1)
        self.assertOneReport(err)
        first, _, rest = err.partition("\n")
        self.assertEqual(first, f"{PREFIX}{path}:1: bottom reached")
        self.assertTrue(rest.startswith("stack traceback:"), err[:2000])
        self.assertIn("\n\t...\n", rest, "ten thousand levels are cut short")
        self.assertLess(len(err), 4096)

    def test_endless_lua_recursion_is_a_stack_overflow_error(self):
        status, _, err, path = run("local function forever(n) return 1 + forever(n + 1) end\nforever(1)\n")
        self.assertEqual(status, 1)
        self.assertOneReport(err)
        self.assertTrue(err.startswith(f"{PREFIX}{path}:1: stack overflow"), err[:2000])
        self.assertIn("stack traceback:", err)

    def test_endless_recursion_through_c_calls_fails_with_one_line(self):
        # The VM's own stack limit does not see these: the C stack runs out first.
        cases = {
            "library callback": "local function r(s) return (s:gsub('.', r)) end\nr('x')\n",
            "nested coroutines": "local function f() coroutine.wrap(f)() end\nf()\n",
        }
        for what, src in cases.items():
            with self.subTest(what):
                status, out, err, _ = run(src, limits=[(resource.RLIMIT_STACK, STACK_8MB)])
                self.assertEqual((status, err), (1, PREFIX + "C stack overflow\n"))

    def test_error_while_handling_the_error_is_reported(self):
        src = "error(setmetatable({}, {__tostring = function() error('again') end}))\n"
        status, _, err, _ = run(src)
        self.assertEqual((status, err), (1, PREFIX + "error in error handling\n"))


class HugeMessages(unittest.TestCase):
    SIZE = 4 * 1024 * 1024

    def test_huge_string_message_arrives_whole_with_its_traceback(self):
        status, _, err, path = run(f"error(string.rep('x', {self.SIZE}))\n")
        self.assertEqual(status, 1)
        self.assertEqual(err.count(PREFIX), 1)
        head = f"{PREFIX}{path}:1: "
        self.assertTrue(err.startswith(head))
        body, _, rest = err[len(head):].partition("\n")
        self.assertEqual(body, "x" * self.SIZE)
        self.assertTrue(rest.startswith("stack traceback:"), rest[:200])

    def test_huge_message_from_tostring_of_the_error_object(self):
        src = ("error(setmetatable({}, {__tostring = function() return string.rep('y', %d) end}))\n"
               % self.SIZE)
        status, _, err, _ = run(src)
        self.assertEqual(status, 1)
        first, _, rest = err.partition("\n")
        self.assertEqual(first, PREFIX + "y" * self.SIZE)
        self.assertTrue(rest.startswith("stack traceback:"), rest[:200])


class OutOfMemory(unittest.TestCase):
    def test_memory_error_is_one_line_without_traceback(self):
        # A buffer past the VM's limit fails as an allocation does: "not enough memory".
        status, _, err, _ = run("local s = string.rep('xy', 0x7fffff00)\n")
        self.assertEqual((status, err), (1, PREFIX + "not enough memory\n"))

    @unittest.skipIf(SANITIZED, "the sanitizers reserve more address space than any limit leaves")
    @unittest.skipIf(WINDOWS, "Wine cannot run a Windows program under an address-space limit: it hangs")
    def test_exhausting_memory_fails_and_still_closes_the_state(self):
        src = (FINALISER + 'io.stdout:write("start\\n")\n'
               "local keep = {}\nfor i = 1, 1e9 do keep[i] = {i, tostring(i)} end\n")
        status, out, err, _ = run(src, limits=[(resource.RLIMIT_AS, 128 * 1024 * 1024)])
        self.assertEqual((status, err), (1, PREFIX + "not enough memory\n"))
        self.assertEqual(out, "start\nfinalised\n")


class ExitInsideTheFrameLoop(unittest.TestCase):
    CASES = [
        # (what the loop does on frame 5, status, stdout)
        ('io.write("leaving\\n"); os.exit(3)', 3, "leaving\n"),
        ("os.exit(true)", 0, ""),
        ("os.exit(false)", 1, ""),
        ("os.exit(0, true)", 0, "finalised\n"),
    ]

    def test_os_exit_ends_with_its_status_and_no_report(self):
        for action, want_status, want_out in self.CASES:
            with self.subTest(action):
                body = "if frame == 5 then %s end" % action
                status, out, err, _ = run(FINALISER + FRAME_LOOP % body)
                self.assertEqual((status, out, err), (want_status, want_out, ""))

    def test_error_inside_the_frame_loop_with_the_window_open(self):
        status, out, err, path = run(FINALISER + FRAME_LOOP % "if frame == 5 then error('mid-frame') end")
        self.assertEqual(status, 1)
        self.assertEqual(err.count(PREFIX), 1, err)
        self.assertTrue(err.startswith(f"{PREFIX}{path}:"), err)
        self.assertIn("mid-frame\nstack traceback:", err)
        self.assertEqual(out, "finalised\n")


if __name__ == "__main__":
    unittest.main()
