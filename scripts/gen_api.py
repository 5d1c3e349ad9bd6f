#!/usr/bin/env python3
"""Writes lua/dravel/api.lua: ffi declarations of everything a script can call.

The declarations come from the installed raylib.h, rlgl.h and raymath.h and from gui/dravel_gui.h,
so they always match the headers the program was built from:
  - raylib.h, rlgl.h and the GUI header run through the C preprocessor: their records, enums and
    prototypes as they are;
  - raymath.h defines its functions in the header: their signatures become prototypes (dravel
    exports the functions), and its two helper records are copied;
  - every integer #define of the four headers (version numbers, GL constants, old names of enum
    values) and every colour macro become fields of the returned module; enum values are reached
    through ffi.C like the functions.

Usage: scripts/gen_api.py [--check] [output]
  --check  exit 1 (and say why) if the output file differs from what would be generated.
"""
import os
import re
import subprocess
import sys
import tempfile

from generated import write_or_check

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEPS = os.environ.get("DRAVEL_DEPS_PREFIX") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "dravel", "raylib-6.0-glfw-3.4")
INCLUDE = os.path.join(DEPS, "include")
GUI = os.path.join(ROOT, "gui")
# The headers whose declarations are taken as they are, and the one whose functions are defined inline.
DECLARED = ("raylib.h", "rlgl.h", "dravel_gui.h")
RAYMATH = "raymath.h"
SOURCE = '#include "dravel_gui.h"\n#include "rlgl.h"\n#include "raymath.h"\n'


def header(name):
    with open(os.path.join(GUI if name == "dravel_gui.h" else INCLUDE, name)) as f:
        return f.read()


def compile_c(text, flags, run=False):
    """Preprocesses (or with run=True builds and runs) a C file that includes the headers."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "api.c")
        with open(src, "w") as f:
            f.write(text)
        cc = ["cc", *flags, "-DGUIAPI=", "-I", GUI, "-I", INCLUDE, src]
        if not run:
            return subprocess.run(cc, capture_output=True, text=True, check=True).stdout
        exe = os.path.join(tmp, "api")
        subprocess.run(cc + ["-o", exe, "-lm"], capture_output=True, text=True, check=True)
        return subprocess.run([exe], capture_output=True, text=True, check=True).stdout


def declarations():
    """The preprocessed text that stems from the declared headers, without blank lines."""
    keep, out = False, []
    for line in compile_c(SOURCE, ["-E"]).splitlines():
        m = re.match(r'# \d+ "([^"]+)"', line)
        if m:
            keep = os.path.basename(m.group(1)) in DECLARED
        elif keep and line.strip():
            out.append(line.rstrip())
    return "\n".join(out)


def raymath():
    """raymath.h's helper records and the prototypes of its functions."""
    text = header(RAYMATH)
    records = [m.group(0) for m in re.finditer(r"typedef struct (float3|float16) \{.*?\} \1;", text, re.S)]
    prototypes = [m.group(1) + ";" for m in re.finditer(r"^RMAPI (\w[^(]*\([^)]*\))\s*$", text, re.M)]
    return "\n".join(records + prototypes)


def constants():
    """Colour macros, and the integer #defines of the headers by name."""
    macros = {}
    for line in compile_c(SOURCE, ["-E", "-dM"]).splitlines():
        m = re.match(r"#define (\w+) (.*)$", line)
        if m:
            macros[m.group(1)] = m.group(2).strip()
    colors = []
    for name, value in macros.items():
        m = re.match(r"CLITERAL\(Color\)\{\s*(\d+), (\d+), (\d+), (\d+)\s*\}$", value)
        if m:
            colors.append((name, m.group(1, 2, 3, 4)))
    # Object-like macros the headers define, whose value is a number or another name
    # (an enum value or macro); the compiler says which of them are integers, and their values.
    defined = set()
    for name in DECLARED + (RAYMATH,):
        defined |= set(re.findall(r"^\s*#\s*define\s+(\w+)[ \t]+\S", header(name), re.M))
    known = set(macros) | set(re.findall(r"\b([A-Z][A-Z0-9_]*)\s*(?:=|,|\})", declarations()))
    candidates = sorted(n for n in defined if n in macros and (
        re.fullmatch(r"\(?-?(0[xX][0-9a-fA-F]+|\d+)[uUlL]*\)?", macros[n])
        or (re.fullmatch(r"[A-Za-z_]\w*", macros[n]) and macros[n] in known)))
    program = [SOURCE, "#include <stdio.h>",
               "#define INTEGER(x) _Generic((x), int: 1, unsigned int: 1, long: 1, unsigned long: 1, "
               "long long: 1, unsigned long long: 1, default: 0)",
               "int main(void) {"]
    program += [f'    if (INTEGER({n})) printf("{n} %lld\\n", (long long)({n}));' for n in candidates]
    program += ["    return 0;", "}", ""]
    ints = [tuple(line.split()) for line in compile_c("\n".join(program), ["-w"], run=True).splitlines()]
    return sorted(colors), sorted(ints)


def icon_names():
    """Icon ids of the GUI header by name, for scripts that list or save icons."""
    return [(int(v), n) for n, v in re.findall(r"\bGUI_ICON_(\w+)\s*=\s*(\d+)", header("dravel_gui.h"))]


def generate():
    colors, ints = constants()
    lines = [
        "-- Declarations of the graphics library, its GL layer and math helpers, and the GUI, for",
        "-- scripts run by dravel. Generated by scripts/gen_api.py from raylib.h, rlgl.h, raymath.h and",
        "-- gui/dravel_gui.h: do not edit.",
        "--",
        "--   local api = require \"dravel.api\"",
        "--   api.InitWindow(800, 450, \"demo\")   -- every function and enum value, through ffi.C",
        "--   api.GuiButton(api.Rectangle(10, 10, 120, 30), \"OK\")",
        "--   api.RAYWHITE, api.RL_TRIANGLES      -- colours and integer #defines, as fields",
        "local ffi = require \"ffi\"",
        "",
        "ffi.cdef [==[",
        declarations(),
        raymath(),
        "]==]",
        "",
        "local M = setmetatable({ ffi = ffi, C = ffi.C }, { __index = ffi.C })",
        "",
        "-- Record constructors: api.Rectangle(x, y, w, h), api.Color(r, g, b, a), ...",
        "for _, name in ipairs({ \"Vector2\", \"Vector3\", \"Vector4\", \"Rectangle\", \"Color\", \"Camera2D\", \"Camera3D\" }) do",
        "  M[name] = ffi.typeof(name)",
        "end",
        "",
        "-- Colours of the graphics library.",
    ]
    lines += [f"M.{n} = M.Color({', '.join(v)})" for n, v in colors]
    lines += ["", "-- Integer #defines of the headers."]
    lines += [f"M.{n} = {v}" for n, v in ints]
    lines += ["", "-- Names of the built-in icons by id (GUI_ICON_<name>).", "M.ICON_NAMES = {"]
    lines += [f"  [{i}] = \"{n}\"," for i, n in sorted(icon_names())]
    lines += ["}", "", "return M", ""]
    return "\n".join(lines)


def main(argv):
    return write_or_check(argv, os.path.join(ROOT, "lua", "dravel", "api.lua"), generate, "scripts/gen_api.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
