"""Every example runs for a few frames in a real window and exits cleanly, from the repository root
and from any other directory, without help from LUA_PATH; the icon file the examples load is the
one the icon writer makes.

The examples open visible windows in the middle of the screen, so this driver holds the x_pointer
lock of the real-input drivers (tests/CMakeLists.txt): they never share the screen. A run that takes
more than 30 s leaves a record of what the program (and Wine) was doing in the test's output, and
fails with it past its timeout (stalls.py)."""
import glob
import os
import re
import subprocess
import tempfile
import unittest

import stalls

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
EXAMPLES = os.path.join(SOURCE, "examples")

# The program finds dravel's modules from its own file, so the search path of the tests is taken away.
ENV = {k: v for k, v in os.environ.items() if k != "LUA_PATH"}


def programs():
    """The examples that open a window, and their first 2000 bytes."""
    found = []
    for script in sorted(glob.glob(os.path.join(EXAMPLES, "*.lua"))):
        with open(script) as f:
            head = f.read()
        code = [line for line in head.splitlines() if not line.lstrip().startswith("--")]
        if any(".InitWindow(" in line for line in code):   # a call, not a declaration
            found.append((script, head[:2000]))
    return found


class Examples(unittest.TestCase):
    def test_the_readme_table_lists_every_example(self):
        with open(os.path.join(SOURCE, "README.md")) as f:
            readme = f.read()
        table = readme[readme.index("\n## Examples\n"):readme.index("\n## Tools\n")]
        listed = re.findall(r"^\| \[`([\w.]+)`\]\(examples/\1\) \|", table, re.M)
        on_disk = sorted(os.path.basename(p) for p in glob.glob(os.path.join(EXAMPLES, "*.lua")))
        self.assertEqual(sorted(listed), on_disk)

    def test_every_windowed_example_takes_a_frame_count(self):
        names = [os.path.basename(s) for s, _ in programs()]
        for expected in ("hello.lua", "gallery.lua", "counter.lua", "form.lua", "list.lua", "colour_picker.lua",
                         "dialogs.lua", "icons_and_styles.lua", "game.lua", "styles.lua", "settings.lua",
                         "ui_tour.lua"):
            self.assertIn(expected, names)
        for script, head in programs():
            with self.subTest(example=os.path.basename(script)):
                self.assertIn("[frames]", head, "the usage line names the optional frame count")

    def test_each_example_runs_a_few_frames_from_the_repository_root(self):
        for script, _ in programs():
            with self.subTest(example=os.path.basename(script)):
                self.run_example(os.path.relpath(script, SOURCE), SOURCE)

    def test_each_example_runs_a_few_frames_from_another_directory(self):
        with tempfile.TemporaryDirectory() as elsewhere:
            for script, _ in programs():
                with self.subTest(example=os.path.basename(script)):
                    self.run_example(script, elsewhere)

    def run_example(self, script, cwd):
        p = stalls.run([DRAVEL, script, "5"], timeout=120, watch=30, cwd=cwd, env=ENV)
        self.assertEqual(p.returncode, 0, p.stderr[-3000:])
        self.assertNotIn("[ERROR]", p.stderr)
        self.assertNotIn("Unhandled", p.stderr, "a crash, even after the exit status was set (Wine says so here)")
        # Closing the window unloads what GLFW loaded; XInput's device thread, started by the frames, would
        # then fault now and then in its unmapped code under Wine (the program keeps XInput loaded).
        self.assertIsNone(re.search(r"Unloaded module .*xinput1_4\.dll", p.wine_log), "XInput was unloaded")

    def test_bold_icon_file_is_what_the_writer_makes_from_the_built_in_icons(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "bold.rgi")
            p = subprocess.run([DRAVEL, os.path.join(EXAMPLES, "save_icons.lua"), out, "bold"],
                               capture_output=True, text=True, timeout=60, cwd=tmp, env=ENV)
            self.assertEqual(p.returncode, 0, p.stderr)
            with open(out, "rb") as made, open(os.path.join(EXAMPLES, "icons", "bold.rgi"), "rb") as kept:
                self.assertTrue(made.read() == kept.read(),
                                "examples/icons/bold.rgi is stale: dravel examples/save_icons.lua "
                                "examples/icons/bold.rgi bold")


if __name__ == "__main__":
    unittest.main()
