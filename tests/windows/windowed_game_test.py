"""Windows games without a console: dravel-fuse --windowed writes the game with the GUI subsystem in
its PE header (the default stays the console one). Under Wine, such a game whose script fails shows
its error line in a message box, read back from the box by a Windows program beside it, and exits
with status 1 once the box is closed; one that runs normally shows none and exits with 0."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from fused_game_test import write  # noqa: E402

EXE = os.environ["DRAVEL_EXE"]
EMULATOR = os.environ["DRAVEL_EMULATOR"].split()
FUSE = os.path.join(SOURCE, "fuse", "dravel-fuse.lua")
LINUX_DRAVEL = os.path.join(os.environ.get("DRAVEL_BUILD_DIR", os.path.join(SOURCE, "build")), "host", "dravel")
ENV = {k: v for k, v in os.environ.items() if k != "LUA_PATH"}
GUI, CONSOLE = 2, 3

# Waits for the message box titled arg[1], prints the text of its message, and presses its OK button.
WATCHER = r'''
local ffi = require "ffi"
ffi.cdef [[
void *FindWindowW(const uint16_t *class, const uint16_t *title);
int GetDlgItemTextW(void *dialog, int id, uint16_t *text, int size);
int PostMessageW(void *window, unsigned int message, uintptr_t w, intptr_t l);
void Sleep(uint32_t milliseconds);
int MultiByteToWideChar(unsigned int page, uint32_t flags, const char *text, int length, uint16_t *out, int size);
int WideCharToMultiByte(unsigned int page, uint32_t flags, const uint16_t *text, int length, char *out, int size,
                        const char *default_char, int *used);
]]
local C = ffi.C
local UTF8, MESSAGE_TEXT, WM_COMMAND, IDOK = 65001, 0xFFFF, 0x0111, 1
local function wide(s)
  local out = ffi.new("uint16_t[?]", #s + 1)
  C.MultiByteToWideChar(UTF8, 0, s, -1, out, #s + 1)
  return out
end
local class, title = wide("#32770"), wide(arg[1])
local deadline = os.time() + 60
local box = C.FindWindowW(class, title)
while box == nil and os.time() < deadline do
  C.Sleep(20)
  box = C.FindWindowW(class, title)
end
assert(box ~= nil, "no message box appeared")
local text = ffi.new("uint16_t[8192]")
local length = C.GetDlgItemTextW(box, MESSAGE_TEXT, text, 8192)
local utf8 = ffi.new("char[32768]")
local bytes = C.WideCharToMultiByte(UTF8, 0, text, length, utf8, 32768, nil, nil)
io.write("box: ", ffi.string(utf8, bytes), "\n")
assert(C.PostMessageW(box, WM_COMMAND, IDOK, 0) ~= 0)
'''


# Starts arg[1] with no standard handles at all, as Explorer starts a program of the GUI subsystem,
# waits for it and prints its exit status.
LAUNCHER = r'''
local ffi = require "ffi"
ffi.cdef [[
typedef struct {
  uint32_t cb; void *reserved, *desktop, *title;
  uint32_t x, y, width, height, columns, rows, fill, flags;
  uint16_t show, reserved2; void *reserved3, *input, *output, *error;
} StartupInfo;
typedef struct { void *process, *thread; uint32_t processId, threadId; } ProcessInformation;
int CreateProcessW(const uint16_t *application, uint16_t *command, void *processAttributes, void *threadAttributes,
                   int inherit, uint32_t flags, void *environment, const uint16_t *folder, StartupInfo *startup,
                   ProcessInformation *information);
uint32_t WaitForSingleObject(void *handle, uint32_t milliseconds);
int GetExitCodeProcess(void *process, uint32_t *code);
int MultiByteToWideChar(unsigned int page, uint32_t flags, const char *text, int length, uint16_t *out, int size);
]]
local C = ffi.C
local function wide(s)
  local out = ffi.new("uint16_t[?]", #s + 1)
  C.MultiByteToWideChar(65001, 0, s, -1, out, #s + 1)
  return out
end
local USE_STANDARD_HANDLES, INFINITE = 0x100, 0xFFFFFFFF
local startup = ffi.new("StartupInfo")
startup.cb = ffi.sizeof(startup)
startup.flags = USE_STANDARD_HANDLES               -- and every one of them null
local started = ffi.new("ProcessInformation")
assert(C.CreateProcessW(nil, wide('"' .. arg[1] .. '"'), nil, nil, 0, 0, nil, nil, startup, started) ~= 0,
       "the game did not start")
C.WaitForSingleObject(started.process, INFINITE)
local code = ffi.new("uint32_t[1]")
C.GetExitCodeProcess(started.process, code)
print("status " .. code[0])
'''

# Writes to every standard stream and reads from one, none of which has a handle: each call returns
# (its failure is a value, never a raised error or a crash), and the game reaches its end.
QUIET_WRITER = r'''
print("printed")
io.write("written\n")
io.stderr:write("to standard error\n")
io.stdout:flush()
local line = io.read("*l")
os.exit(line == nil and 0 or 3)
'''


def subsystem(path):
    with open(path, "rb") as f:
        data = f.read(4096)
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    return struct.unpack_from("<H", data, pe + 24 + 68)[0]


@unittest.skipUnless(os.access(LINUX_DRAVEL, os.X_OK), f"the Linux program is not built ({LINUX_DRAVEL})")
class WindowedGame(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)

    def game(self, name, main, *options):
        folder = os.path.join(self.tmp, name)
        write(os.path.join(folder, "main.lua"), main)
        out = os.path.join(self.tmp, name + ".exe")
        p = subprocess.run([LINUX_DRAVEL, FUSE, folder, out, "--windows=" + EXE, *options], capture_output=True,
                           text=True, timeout=120, env=ENV)
        self.assertEqual(p.returncode, 0, p.stderr)
        return out

    def test_subsystem_field_of_the_written_game(self):
        self.assertEqual(subsystem(EXE), CONSOLE, "dravel.exe itself runs in a console")
        cases = [("console", (), CONSOLE), ("windowed", ("--windowed",), GUI)]
        for name, options, expected in cases:
            with self.subTest(case=name):
                out = self.game(name, "print(1)", *options)
                self.assertEqual(subsystem(out), expected)
                with open(out, "rb") as made, open(EXE, "rb") as program:
                    a, b = made.read(os.path.getsize(EXE)), program.read()
                differing = [i for i in range(len(b)) if a[i] != b[i]]
                self.assertEqual(len(differing), 0 if expected == CONSOLE else 1, "only the subsystem changes")

    def test_windowed_game_that_fails_shows_its_error_in_a_box(self):
        game = self.game("dragon", 'local function hunt() error("the dragon escaped") end\nhunt()\n', "--windowed")
        started = subprocess.Popen([*EMULATOR, game], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   cwd=self.tmp, env=ENV)
        try:
            watcher = os.path.join(self.tmp, "watcher.lua")
            write(watcher, WATCHER)
            seen = subprocess.run([*EMULATOR, EXE, watcher, "dragon"], capture_output=True, text=True, timeout=120,
                                  cwd=self.tmp, env=ENV)
            self.assertEqual(seen.returncode, 0, seen.stderr)
            out, err = started.communicate(timeout=60)
        finally:
            started.kill()
            started.wait()
        self.assertTrue(seen.stdout.startswith("box: [ERROR] dravel: main.lua:1: the dragon escaped\nstack traceback:"),
                        seen.stdout)
        self.assertIn("in function 'hunt'", seen.stdout)
        self.assertEqual(started.returncode, 1)
        self.assertTrue(err.startswith("[ERROR] dravel: main.lua:1: the dragon escaped"), err)

    def test_windowed_game_that_runs_normally_shows_no_box(self):
        # A box would hold the game until it is closed: the run would not end.
        game = self.game("calm", 'io.write("all is calm\\n")', "--windowed")
        p = subprocess.run([*EMULATOR, game], capture_output=True, text=True, timeout=60, cwd=self.tmp, env=ENV)
        self.assertEqual((p.returncode, p.stdout, p.stderr), (0, "all is calm\n", ""))

    def test_windowed_game_started_without_standard_handles_runs_to_its_end(self):
        game = self.game("quiet", QUIET_WRITER, "--windowed")
        launcher = os.path.join(self.tmp, "launcher.lua")
        write(launcher, LAUNCHER)
        p = subprocess.run([*EMULATOR, EXE, launcher, game], capture_output=True, text=True, timeout=120,
                           cwd=self.tmp, env=ENV)
        self.assertEqual((p.returncode, p.stdout), (0, "status 0\n"), p.stderr)

    def test_windowed_needs_a_windows_game(self):
        folder = os.path.join(self.tmp, "plain")
        write(os.path.join(folder, "main.lua"), "print(1)")
        p = subprocess.run([LINUX_DRAVEL, FUSE, folder, os.path.join(self.tmp, "plain.bin"), "--windowed"],
                           capture_output=True, text=True, timeout=120, env=ENV)
        self.assertEqual(p.returncode, 1)
        self.assertIn("--windowed makes a Windows game", p.stderr)


if __name__ == "__main__":
    unittest.main()
