"""The runner seen from outside: usage, arg, exit status and the one error line."""
import os
import signal
import subprocess
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
# The program's own path as it sees it (under Wine, the Windows form of the path).
ARGV0 = os.environ.get("DRAVEL_ARGV0", DRAVEL)
WINDOWS = os.environ.get("DRAVEL_TARGET") == "windows"
SANITIZED = bool(os.environ.get("DRAVEL_SANITIZED"))


def run(source=None, args=(), env=None, path=None):
    """Runs dravel on a script holding `source` (or on `path`); returns (status, stdout, stderr)."""
    with tempfile.TemporaryDirectory() as tmp:
        if path is None:
            path = os.path.join(tmp, "script.lua")
            with open(path, "w") as f:
                f.write(source)
        full_env = dict(os.environ, **(env or {}))
        p = subprocess.run([DRAVEL, path, *args], capture_output=True, text=True,
                           env=full_env, timeout=60)
        return p.returncode, p.stdout, p.stderr, path


class Usage(unittest.TestCase):
    def test_no_script_prints_usage_with_program_path(self):
        p = subprocess.run([DRAVEL], capture_output=True, text=True)
        self.assertEqual(p.returncode, 1)
        self.assertEqual(p.stderr, f"Usage: {ARGV0} <file-path> [args...]\n")
        self.assertEqual(p.stdout, "")


class Loading(unittest.TestCase):
    def test_missing_file_is_one_line_without_traceback(self):
        status, out, err, _ = run(path="/nonexistent/nothing.lua")
        self.assertEqual(status, 1)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertTrue(err.startswith("[ERROR] dravel: cannot open /nonexistent/nothing.lua"), err)

    def test_syntax_error_names_file_and_line(self):
        status, out, err, path = run("local x = 1\nlocal = 2\n")
        self.assertEqual(status, 1)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertTrue(err.startswith(f"[ERROR] dravel: {path}:2:"), err)
        self.assertNotIn("stack traceback", err)


class Arguments(unittest.TestCase):
    def test_arg_holds_program_script_and_arguments(self):
        src = """
local keys = 0
for k in pairs(arg) do keys = keys + 1 end
io.write(arg[-1], "|", arg[0], "|", arg[1], "|", arg[2], "|", #arg, "|", keys, "|", select("#", ...))
"""
        status, out, err, path = run(src, args=["a", "b c"])
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, f"{ARGV0}|{path}|a|b c|2|4|0")

    def test_no_arguments_gives_empty_arg_length(self):
        status, out, _, _ = run("io.write(#arg, arg[1] == nil and ' none' or ' some')")
        self.assertEqual((status, out), (0, "0 none"))

    def test_returned_values_still_exit_zero(self):
        for src in ("return false", "return 1, 2, 3", "return nil", "return error"):
            with self.subTest(src=src):
                status, out, err, _ = run(src)
                self.assertEqual((status, out, err), (0, "", ""))


class RuntimeErrors(unittest.TestCase):
    CASES = [
        # (script, expected message after the prefix, traceback expected)
        ('error("boom")', "{path}:1: boom", True),
        ("error(42, 0)", "42", True),
        ("error(4.5, 0)", "4.5", True),
        ("error(42)", "{path}:1: 42", True),
        ("error({})", "(error object is not a string)", False),
        ("error(nil)", "(error object is not a string)", False),
        ("error(true)", "(error object is not a string)", False),
        ('error(setmetatable({}, {__tostring = function() return "custom" end}))', "custom", True),
        ("error(setmetatable({}, {__tostring = function() return 7 end}))", "7", True),
        ("error(setmetatable({}, {__tostring = function() return {} end}))",
         "(error object is not a string)", False),
        ("local t = nil; return t.field", "{path}:1: attempt to index local 't' (a nil value)", True),
    ]

    def test_error_objects_are_reported_as_one_line_and_status_one(self):
        for src, message, traced in self.CASES:
            with self.subTest(src=src):
                status, out, err, path = run(src)
                self.assertEqual(status, 1)
                first, _, rest = err.partition("\n")
                self.assertEqual(first, "[ERROR] dravel: " + message.format(path=path))
                if traced:
                    self.assertTrue(rest.startswith("stack traceback:"), err)
                else:
                    self.assertEqual(rest, "")

    def test_traceback_names_the_failing_function(self):
        status, _, err, _ = run("local function inner() error('deep') end\nlocal function outer() inner() end\nouter()\n")
        self.assertEqual(status, 1)
        self.assertIn("in function 'inner'", err)
        self.assertIn("in function 'outer'", err)

    def test_state_is_closed_on_return_and_error_and_on_request_at_exit(self):
        # A finaliser runs only when the state is closed; os.exit closes it only when asked to.
        gc = 'local p = newproxy(true); getmetatable(p).__gc = function() io.write("finalised") end\nio.write("run ")\n'
        for tail, want_status, want_out in (("", 0, "run finalised"), ("error('x')", 1, "run finalised"),
                                            ("os.exit(3)", 3, "run "), ("os.exit(false)", 1, "run "),
                                            ("os.exit(true, true)", 0, "run finalised")):
            with self.subTest(tail=tail):
                status, out, _, _ = run(gc + tail)
                self.assertEqual((status, out), (want_status, want_out))


class ClosedStandardDescriptors(unittest.TestCase):
    # A window opens first, then every standard stream is used: a closed
    # descriptor left for the X connection would take these bytes.
    SCRIPT = """
local t = require "support"
t.open(64, 64, "descriptors")
local input, err = io.read("*l")
io.stdout:write("out\\n"); io.stdout:flush()
io.stderr:write("err\\n")
for _ = 1, 10 do
  t.C.BeginDrawing(); t.C.ClearBackground(t.color(0, 0, 0)); t.C.EndDrawing()
end
t.C.CloseWindow()
io.stdout:write(input == nil and err == nil and "eof\\n" or ("not the end of input: " .. tostring(err) .. "\\n"))
"""

    def test_windowed_script_finishes_with_each_standard_descriptor_closed(self):
        expected = {1: "out\neof\n", 2: "err\n"}
        for closed in (0, 1, 2):
            with self.subTest(closed=closed), tempfile.TemporaryDirectory() as tmp:
                if closed == 0 and WINDOWS:
                    self.skipTest("Wine's own start-up takes a closed descriptor 0 for a file of its own, "
                                  "which the program is then handed as its standard input")
                path = os.path.join(tmp, "script.lua")
                with open(path, "w") as f:
                    f.write(self.SCRIPT)
                files = {fd: open(os.path.join(tmp, str(fd)), "w+") for fd in (1, 2)}
                streams = {fd: (None if fd == closed else files[fd]) for fd in (1, 2)}
                p = subprocess.Popen([DRAVEL, path], stdin=subprocess.DEVNULL, stdout=streams[1],
                                     stderr=streams[2], preexec_fn=lambda: os.close(closed))
                try:
                    status = p.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
                    self.fail(f"the script hung with descriptor {closed} closed")
                written = {}
                for fd, f in files.items():
                    f.seek(0)
                    written[fd] = f.read()
                    f.close()
                self.assertEqual(status, 0, written[2])
                for fd in (1, 2):
                    self.assertEqual(written[fd], "" if fd == closed else expected[fd], f"descriptor {fd}")


class Libraries(unittest.TestCase):
    def test_ffi_is_required_without_any_search_path(self):
        src = 'package.path = ""; package.cpath = ""\nlocal ffi = require "ffi"\nio.write(type(ffi.C), " ", jit.version ~= nil and "jit" or "")'
        status, out, err, _ = run(src, env={"LUA_PATH": "", "LUA_CPATH": ""})
        self.assertEqual((status, out, err), (0, "userdata jit", ""))

    def test_dravel_modules_are_found_from_any_folder_after_the_default_path(self):
        # No search path from the tests, the current folder unrelated: the build tree has the
        # shape of an install, and the program looks for its modules relative to itself.
        src = """local api = require "dravel.api"
local ui = require "dravel.ui"
io.write(api.GUI_STATE_PRESSED, " ", type(ui.button), "\\n", package.searchpath("dravel.ui", package.path), "\\n",
         package.path)"""
        env = {k: v for k, v in os.environ.items() if k not in ("LUA_PATH", "LUA_CPATH")}
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "script.lua")
            with open(path, "w") as f:
                f.write(src)
            p = subprocess.run([DRAVEL, "script.lua"], capture_output=True, text=True, env=env, cwd=tmp, timeout=60)
        self.assertEqual((p.returncode, p.stderr), (0, ""))
        loaded, found, search = p.stdout.split("\n")
        self.assertEqual(loaded, "2 function")
        if not WINDOWS:                     # there LuaJIT's own default looks in lua\\ beside the program
            build = os.path.dirname(os.path.dirname(os.path.realpath(DRAVEL)))
            folder = os.path.join(build, "share", "lua", "5.1")
            self.assertEqual(found, os.path.join(folder, "dravel", "ui.lua"))
            entries = search.split(";")
            self.assertEqual(entries[0], "./?.lua", "LuaJIT's default path comes first")
            self.assertEqual(entries[-2:], [f"{folder}/?.lua", f"{folder}/?/init.lua"])

    def test_standard_libraries_are_globals(self):
        names = ["string", "table", "math", "io", "os", "debug", "bit", "jit", "package", "coroutine"]
        src = "for _, n in ipairs({%s}) do assert(type(_G[n]) == 'table', n) end" % ",".join(repr(n) for n in names)
        status, _, err, _ = run(src)
        self.assertEqual((status, err), (0, ""))

    def test_raylib_version_is_what_the_linked_library_carries(self):
        src = 'local ffi = require "ffi"\nffi.cdef "extern const char *raylib_version;"\nio.write(ffi.string(ffi.C.raylib_version))'
        status, out, err, _ = run(src)
        self.assertEqual((status, out, err), (0, "6.0", ""))


class NativeCrash(unittest.TestCase):
    """A fault inside native code names itself and where the script stood, then ends the run as the
    fault would have (status 139 from a shell, signal 11 on Linux)."""
    CASES = [
        # (name, script, the lines of the traceback expected in order)
        ("CloseWindow then EndDrawing", """local api = require "dravel.api"
api.SetTraceLogLevel(api.LOG_NONE)
api.InitWindow(64, 64, "crash")
for frame = 1, 100 do
  api.BeginDrawing()
  api.ClearBackground(api.RAYWHITE)
  if frame == 90 then api.CloseWindow() end
  api.EndDrawing()
end
print("not reached")
""", ["\t[C]: in function 'EndDrawing'", "\t{path}:8: in main chunk"]),
        ("null pointer written through the FFI", """local ffi = require "ffi"
local function store(p) p[0] = 1 end
local function poke()
  store(ffi.cast("int *", 0))
end
poke()
""", ["\t{path}:2: in function 'store'", "\t{path}:4: in function 'poke'", "\t{path}:6: in main chunk"]),
    ]

    def test_crash_reports_the_fault_and_the_scripts_lines_and_keeps_the_signal(self):
        for name, src, expected in self.CASES:
            with self.subTest(case=name):
                status, out, err, path = run(src)
                lines = err.splitlines()
                self.assertTrue(lines, "nothing on standard error")
                if WINDOWS:
                    self.assertTrue(lines[0].startswith("[ERROR] dravel: invalid memory access (access violation)"),
                                    err)
                    self.assertEqual(status, 0xC0000005 & 0xFF, "the exception's code, as Wine ends the process")
                else:
                    self.assertTrue(lines[0].startswith("[ERROR] dravel: invalid memory access (SIGSEGV) at address"),
                                    err)
                    if not SANITIZED:       # the sanitizer reports the fault itself and exits with its status
                        self.assertEqual(status, -signal.SIGSEGV, err)
                self.assertEqual(lines[1], "stack traceback:", err)
                wanted = [line.format(path=path) for line in expected]
                found = [line for line in lines if line in wanted]
                self.assertEqual(found, wanted, err)
                self.assertEqual(out, "")

    def test_a_fault_signal_raised_by_a_call_is_reported_and_kept(self):
        if WINDOWS:
            self.skipTest("Windows has no signals sent between processes")
        src = 'local ffi = require "ffi"\nffi.cdef "int raise(int);"\nffi.C.raise(%d)\n'
        for sig, name in ((signal.SIGBUS, "SIGBUS"), (signal.SIGFPE, "SIGFPE"), (signal.SIGILL, "SIGILL")):
            with self.subTest(signal=name):
                status, _, err, path = run(src % sig)
                lines = err.splitlines()
                self.assertRegex(lines[0], rf"^\[ERROR\] dravel: [a-z ]+ \({name}\)", err)
                self.assertIn(f"\t{path}:3: in main chunk", lines)
                if not SANITIZED:
                    self.assertEqual(status, -sig, err)


@unittest.skipIf(WINDOWS, "Wine itself needs the display")
class NoWindow(unittest.TestCase):
    """InitWindow can fail (here: no display to open); a script that then goes on as every
    example does, its frame loop ended at once by WindowShouldClose and then CloseWindow,
    ends as it would have, with everything it wrote (stdout is a pipe: block-buffered)."""
    SCRIPT = """
local ffi = require "ffi"
ffi.cdef [[
void InitWindow(int width, int height, const char *title);
bool IsWindowReady(void);
bool WindowShouldClose(void);
void CloseWindow(void);
void SetTraceLogLevel(int level);
]]
local C = ffi.C
C.SetTraceLogLevel(5) -- errors only
io.write("before\\n")
C.InitWindow(320, 200, "nowhere")
io.write("ready=", tostring(C.IsWindowReady()), "\\n")
local frames = 0
while not C.WindowShouldClose() do frames = frames + 1 end
io.write("frames=", frames, "\\n")
C.CloseWindow()
C.CloseWindow()
io.write("after\\n")
"""

    def test_closing_a_window_that_never_opened_ends_the_script_as_written(self):
        env = {"DISPLAY": ":65535", "WAYLAND_DISPLAY": "", "XAUTHORITY": "/nonexistent"}
        status, out, err, _ = run(self.SCRIPT, env=env)
        self.assertEqual((status, out), (0, "before\nready=false\nframes=0\nafter\n"), err)
        self.assertEqual(err, "")

    def test_an_example_without_a_display_exits_cleanly(self):
        env = {"DISPLAY": ":65535", "WAYLAND_DISPLAY": "", "XAUTHORITY": "/nonexistent"}
        status, out, err, _ = run(path=os.path.join(os.environ["DRAVEL_SOURCE_DIR"], "examples", "hello.lua"),
                                  args=["3"], env=env)
        self.assertEqual(status, 0, out + err)
        self.assertIn("Failed to initialize platform", out)


if __name__ == "__main__":
    unittest.main()
