"""The folder a game keeps its saves in (dravel.files.save_folder): under XDG_DATA_HOME, or
~/.local/share without an absolute one, on Linux; under %APPDATA% on Windows; made with the folders
above it on first use, found again on the next; UTF-8 names; names that are not one plain folder
name are refused and make nothing."""
import os
import shutil
import subprocess
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
WINDOWS = os.environ.get("DRAVEL_TARGET") == "windows"
GAME = "Zo\u00eb's \u674e game"

SCRIPT = r'''
local files = require "dravel.files"
local game = arg[1]
local folder, err = files.save_folder(game)
print("folder=" .. tostring(folder or err))
print("appdata=" .. tostring(os.getenv("APPDATA")))
if folder then
  local again = files.save_folder(game)
  print("again=" .. tostring(again == folder))
  local sep = package.config:sub(1, 1)
  assert(files.write(folder .. sep .. "save.txt", "level 7"))
  print("read=" .. tostring(files.read(folder .. sep .. "save.txt")))
end
'''
REFUSED = ["", ".", "..", "a/b", "a\\b", "../up", "C:", "x*", "trailing.", "trailing ", "tab\there"]


class SaveFolder(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.script = os.path.join(self.tmp, "save.lua")
        with open(self.script, "w") as f:
            f.write(SCRIPT)

    def run_script(self, game, **env):
        environment = dict(os.environ)
        for name, value in env.items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        p = subprocess.run([DRAVEL, self.script, game], capture_output=True, timeout=60, cwd=self.tmp,
                           env=environment)
        self.assertEqual(p.returncode, 0, p.stderr.decode(errors="replace"))
        return dict(line.split("=", 1) for line in p.stdout.decode().splitlines())

    @unittest.skipIf(WINDOWS, "the Linux program's places")
    def test_linux_places(self):
        data, home = os.path.join(self.tmp, "data", "deeper"), os.path.join(self.tmp, "home")
        os.makedirs(home)
        cases = [  # (what, XDG_DATA_HOME, where the folder must be)
            ("XDG_DATA_HOME", data, os.path.join(data, GAME)),
            ("no XDG_DATA_HOME", None, os.path.join(home, ".local", "share", GAME)),
            ("relative XDG_DATA_HOME", "relative/data", os.path.join(home, ".local", "share", GAME)),
        ]
        for what, xdg, where in cases:
            with self.subTest(case=what):
                found = self.run_script(GAME, XDG_DATA_HOME=xdg, HOME=home)
                self.assertEqual(found, {"folder": where, "appdata": "nil", "again": "true", "read": "level 7"})
                with open(os.path.join(where, "save.txt")) as f:
                    self.assertEqual(f.read(), "level 7")
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "relative")))

    @unittest.skipUnless(WINDOWS, "the Windows program's place")
    def test_windows_place_is_under_appdata(self):
        found = self.run_script(GAME)
        self.assertNotEqual(found["appdata"], "nil")
        self.assertEqual(found, {"folder": found["appdata"] + "\\" + GAME, "appdata": found["appdata"],
                                 "again": "true", "read": "level 7"})
        # Wine sets APPDATA itself, to a folder of its own drive C: in the Wine folder of the run.
        drive, _, rest = found["folder"].partition(":\\")
        self.assertEqual(drive.upper(), "C")
        where = os.path.join(os.environ["WINEPREFIX"], "drive_c", *rest.split("\\"))
        self.addCleanup(shutil.rmtree, where, True)
        with open(os.path.join(where, "save.txt")) as f:
            self.assertEqual(f.read(), "level 7")

    def test_names_that_are_not_one_plain_folder_are_refused(self):
        home = os.path.join(self.tmp, "home")
        os.makedirs(home)
        for name in REFUSED:
            with self.subTest(name=name):
                found = self.run_script(name, XDG_DATA_HOME=os.path.join(self.tmp, "data"), HOME=home)
                self.assertTrue(found["folder"].startswith("not a plain folder name"), found)
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "data")), "nothing was made")


if __name__ == "__main__":
    unittest.main()
