"""The exported surface: every contract name is in dravel's table of exported symbols (the dynamic
symbol table on Linux, the export directory of dravel.exe on Windows); nothing else is, neither GUI
internals nor the statically linked C++ runtime."""
import os
import re
import subprocess
import tempfile
import unittest

from exports import export_directory

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
DEPS = os.environ["DRAVEL_DEPS_PREFIX"]
WINDOWS = os.environ.get("DRAVEL_TARGET") == "windows"
GUI_HEADER = os.path.join(SOURCE, "gui", "dravel_gui.h")
# The archives linked whole into dravel: the only sources of exported names besides the runner itself.
ARCHIVES = {"GUI": os.environ.get("DRAVEL_GUI_ARCHIVE", ""),
            "raylib": os.path.join(DEPS, "lib", "libraylib.a"),
            "GLFW": os.path.join(DEPS, "lib", "libglfw3.a"),
            "LuaJIT": os.environ.get("DRAVEL_LUAJIT_ARCHIVE", "")}
# What the runner and the program's start-up code define themselves.
OWN_ENTRY_POINTS = {"main", "_start", "_IO_stdin_used", "__data_start", "data_start", "__bss_start", "_edata", "_end"}


# Internal helpers and module state of the GUI: reachable only through the API.
GUI_INTERNALS = ["GuiDrawText", "GuiDrawRectangle", "GuiScrollBar", "GuiTooltip", "GetTextBounds",
                 "GuiTextSplit", "GetTextLines", "GuiMeasureText", "GetLineWidth", "GetNextSpaceWidth",
                 "guiStyle", "guiState", "guiLocked", "guiAlpha", "guiFont", "guiIcons", "guiIconsPtr"]


def exported():
    if WINDOWS:
        return export_directory(os.environ["DRAVEL_EXE"])
    out = subprocess.run(["nm", "-D", "--defined-only", DRAVEL], capture_output=True, text=True, check=True).stdout
    return {line.split()[-1] for line in out.splitlines() if line.strip()}


def defined_in(archive):
    """Global names an archive defines."""
    out = subprocess.run(["nm", "--defined-only", archive], capture_output=True, text=True, check=True).stdout
    return {fields[2] for fields in (line.split() for line in out.splitlines())
            if len(fields) == 3 and fields[1].isupper()}


def declared(header, marker):
    """Function names declared with `marker` (RLAPI, RMAPI, GUIAPI) at the start of a line."""
    names = []
    with open(header) as f:
        for line in f:
            m = re.match(rf"\s*{marker}\b[^(]*?\b(\w+)\s*\(", line)
            if m:
                names.append(m.group(1))
    return names


class ExportedSymbols(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.symbols = exported()

    def assertAllExported(self, names, family):
        self.assertTrue(names, f"no {family} names found")
        missing = sorted(set(names) - self.symbols)
        self.assertEqual(missing, [], f"{family} names not exported")

    def test_graphics_library_functions(self):
        include = os.path.join(DEPS, "include")
        for header, marker in (("raylib.h", "RLAPI"), ("rlgl.h", "RLAPI"), ("raymath.h", "RMAPI")):
            with self.subTest(header=header):
                self.assertAllExported(declared(os.path.join(include, header), marker), header)

    def test_vm_interface_families(self):
        for prefix, at_least in (("lua_", 80), ("luaL_", 40), ("luaopen_", 12), ("luaJIT_", 4)):
            with self.subTest(prefix=prefix):
                count = sum(1 for s in self.symbols if s.startswith(prefix))
                self.assertGreaterEqual(count, at_least)
        self.assertAllExported(["lua_pcall", "luaL_loadfile", "luaL_traceback", "luaopen_ffi",
                                "luaopen_jit", "luaJIT_setmode", "main", "raylib_version"], "named")

    def test_gui_functions_declared_in_the_public_header(self):
        names = declared(GUI_HEADER, "GUIAPI")
        self.assertEqual(len(names), 61, "the GUI API has 61 functions")
        self.assertEqual(len(set(names)), 61, "a GUI function is declared twice")
        self.assertAllExported(names, "GUI")
        exported_gui = {s for s in self.symbols if s.startswith("Gui")}
        self.assertEqual(sorted(exported_gui - set(names)), [], "exported but not in the public header")

    def test_gui_internals_stay_hidden(self):
        leaked = [s for s in self.symbols if s in GUI_INTERNALS or s.startswith("gui")]
        self.assertEqual(leaked, [])

    def test_the_quad_reservation_stays_the_guis(self):
        # Added to rlgl by scripts/raylib.patch for the GUI's drawing, and linked in.
        with open(os.path.join(SOURCE, "lua", "dravel", "api.lua")) as f:
            declarations = f.read()
        for name in ("rlReserveQuads", "rlEndQuads"):
            self.assertIn(name, defined_in(ARCHIVES["raylib"]))
            self.assertNotIn(name, self.symbols)
            self.assertNotIn(name, declarations)

    @unittest.skipIf(os.environ.get("DRAVEL_SANITIZED"), "the sanitizer runtime exports its interceptors")
    def test_every_exported_name_comes_from_a_linked_library_or_the_runner(self):
        # The C library's data that the executable holds a copy of (stdout@GLIBC_2.2.5) is the C library's.
        names = {s for s in self.symbols if "@" not in s}
        owner = {}
        for library, archive in ARCHIVES.items():
            self.assertTrue(os.path.isfile(archive), f"{library} archive {archive!r}")
            for name in defined_in(archive) & names:
                owner.setdefault(name, library)
        strays = sorted(n for n in names if n not in owner and n not in OWN_ENTRY_POINTS)
        self.assertEqual(strays, [], "exported, but from none of the linked libraries (the C++ runtime?)")
        self.assertEqual(sorted(n for n in self.symbols if n.startswith("_Z")), [], "C++ names exported")
        gui = {n for n, library in owner.items() if library == "GUI"}
        self.assertEqual(sorted(gui - set(declared(GUI_HEADER, "GUIAPI"))), [], "GUI names outside the API")

    def test_hidden_helper_is_unreachable_through_ffi(self):
        src = ('local ffi = require "ffi"\n'
               'ffi.cdef "void GuiDrawRectangle(void);"\n'
               'local ok, err = pcall(function() return ffi.C.GuiDrawRectangle end)\n'
               'io.write(tostring(ok), " ", tostring(err))\n')
        with tempfile.NamedTemporaryFile("w", suffix=".lua", delete=False) as f:
            f.write(src)
        try:
            p = subprocess.run([DRAVEL, f.name], capture_output=True, text=True, timeout=30)
        finally:
            os.unlink(f.name)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertTrue(p.stdout.startswith("false "), p.stdout)
        self.assertIn("GuiDrawRectangle", p.stdout)


if __name__ == "__main__":
    unittest.main()
