#!/usr/bin/env python3
"""Writes lua/dravel/api.lua: ffi declarations of everything a script can call.

The declarations come from the installed raylib.h, rlgl.h and raymath.h and from gui/dravel_gui.h,
so they always match the headers the program was built from:
  - raylib.h, rlgl.h and the GUI header run through the C preprocessor: their records, enums and
    prototypes as they are;
  - raymath.h defines its functions in the header: their signatures become prototypes (dravel
    exports the functions), and its two helper records are copied;
  - every integer and floating-point #define of the four headers (version numbers, GL constants,
    old names of enum values, PI, DEG2RAD, EPSILON) and every colour macro become fields of the
    returned module, and every record a constructor; enum values are reached through ffi.C like
    the functions;
  - each record, type and enum is declared only when the script has not declared it already, and
    a record the script declared must have the headers' layout (LOADER below).

This file is also the one reading of the headers that the other generated files share:
scripts/gen_raylib_doc.py (docs/raylib.md) and scripts/gen_api_meta.py (the editor definitions)
take items(), constants() and header_docs() through api_model().

Usage: scripts/gen_api.py [--check] [output]
  --check  exit 1 (and say why) if the output file differs from what would be generated.
"""
import itertools
import os
import re
import subprocess
import sys
import tempfile

from generated import write_or_check

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The installed headers: where the bootstrap put them.
DEPS = subprocess.run([os.path.join(ROOT, "scripts", "bootstrap.sh"), "--prefix"],
                      capture_output=True, text=True, check=True).stdout.strip()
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


def split_statements(text):
    """The top-level declarations of a C text, each ending in ";", with its spaces collapsed."""
    out, cur, depth = [], [], 0
    for ch in text:
        cur.append(ch)
        if ch in "{(":
            depth += 1
        elif ch in "})":
            depth -= 1
        elif ch == ";" and depth == 0:
            out.append(" ".join("".join(cur).split()))
            cur = []
    return out


def parse_params(text):
    """[(type, name)] of a parameter list; "..." stands for varargs, (void) for none."""
    text = text.strip()
    if text in ("", "void"):
        return []
    params = []
    for part in [p.strip() for p in text.split(",")]:
        if part == "...":
            params.append(("...", "..."))
            continue
        m = re.fullmatch(r"(.*?)(\w+)\s*((?:\[[^\]]*\])*)", part)
        ctype = " ".join((m.group(1) + m.group(3)).replace("*", " * ").split()).replace(" *", "*")
        params.append((ctype.replace("*", " *", 1) if "*" in ctype else ctype, m.group(2)))
    return params


def parse_fields(body):
    """[(name, type)] of a record body such as "float x; float m0, m4; Color *colors;"."""
    fields = []
    for decl in [d.strip() for d in body.split(";") if d.strip()]:
        parts = [p.strip() for p in decl.split(",")]
        m = re.fullmatch(r"(.*?)([*\s]*)(\w+)\s*((?:\[[^\]]*\])*)", parts[0])
        base = m.group(1).strip()
        for i, part in enumerate(parts):
            m = re.fullmatch(r"(.*?)([*\s]*)(\w+)\s*((?:\[[^\]]*\])*)", part)
            stars = m.group(2).replace(" ", "")
            fields.append((m.group(3), (base + (" " + stars if stars else "") + m.group(4)).strip()))
    return fields


def enum_names(body):
    return [re.match(r"\s*(\w+)", item).group(1) for item in body.split(",") if item.strip()]


def parse_function(stmt):
    """(return type, name, [(type, name)]) of a prototype "int F(int a, ...);"."""
    m = re.fullmatch(r"(.*?)(\w+)\s*\((.*)\)\s*;", stmt)
    ret = " ".join(m.group(1).replace("*", " * ").split()).replace(" *", "*").replace("*", " *", 1)
    return ret.strip(), m.group(2), parse_params(m.group(3))


def items():
    """Every top-level declaration of the declared headers and raymath.h, in order, as dicts with
    "kind": record (name, fields), opaque (name), alias (name, target: the type it names),
    callback (name), enum (name or None, names), function (ret, name, params); and "text", the
    declaration itself."""
    out = []
    for stmt in split_statements(declarations() + "\n" + raymath()):
        m = re.fullmatch(r"typedef struct (\w+) \{(.*)\} \1;", stmt)
        if m:
            out.append(dict(kind="record", name=m.group(1), fields=parse_fields(m.group(2)), text=stmt))
            continue
        m = re.fullmatch(r"typedef struct (\w+) \1;", stmt)
        if m:
            out.append(dict(kind="opaque", name=m.group(1), text=stmt))
            continue
        m = re.fullmatch(r"(typedef )?enum \{(.*)\} ?(\w*);", stmt)
        if m:
            out.append(dict(kind="enum", name=m.group(3) or None, names=enum_names(m.group(2)), text=stmt))
            continue
        m = re.fullmatch(r"typedef ([\w ]+?) ?(\**)(\w+);", stmt)
        if m:
            out.append(dict(kind="alias", name=m.group(3), target=m.group(1) + m.group(2), text=stmt))
            continue
        m = re.fullmatch(r"typedef .*?\(\s*\*\s*(\w+)\s*\)\s*\(.*\);", stmt)
        if m:
            out.append(dict(kind="callback", name=m.group(1), text=stmt))
            continue
        if stmt.startswith(("typedef", "struct", "enum", "union")):
            raise SystemExit(f"gen_api.py: a declaration of a kind it does not know: {stmt[:120]}")
        ret, name, params = parse_function(stmt)
        out.append(dict(kind="function", ret=ret, name=name, params=params, text=stmt))
    return out


def constants(decls):
    """Colour macros; the integer and floating-point #defines of the headers by name; the value
    of every enum constant."""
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
    # Object-like macros the headers define, whose value is a number, another name (an enum
    # value or macro) or arithmetic on them; the compiler says which of them are integers or
    # floating-point, and their values.
    defined = set()
    for name in DECLARED + (RAYMATH,):
        defined |= set(re.findall(r"^\s*#\s*define\s+(\w+)[ \t]+\S", header(name), re.M))
    enums = [n for d in decls if d["kind"] == "enum" for n in d["names"]]
    known = set(macros) | set(enums)
    number = r"(0[xX][0-9a-fA-F]+|\d+\.?\d*(?:[eE][-+]?\d+)?)[uUlLfF]*"

    def arithmetic(value):
        words = re.findall(r"[A-Za-z_]\w*", re.sub(number, " ", value))
        return (re.fullmatch(r"[\w.()+\-*/ \t]+", value) is not None and re.search(r"\w", value)
                and all(w in known for w in words))
    candidates = sorted(n for n in defined if n in macros and arithmetic(macros[n]))
    program = [SOURCE, "#include <stdio.h>",
               "#define KIND(x) _Generic((x), int: 1, unsigned int: 1, long: 1, unsigned long: 1, "
               "long long: 1, unsigned long long: 1, float: 2, double: 3, default: 0)",
               "int main(void) {"]
    for n in candidates:
        program.append(f'    if (KIND({n}) == 1) printf("int {n} %lld\\n", (long long)({n}));')
        program.append(f'    if (KIND({n}) >= 2) printf("float {n} %.17g\\n", (double)({n}));')
    program += [f'    printf("enum {n} %lld\\n", (long long)({n}));' for n in enums]
    program += ["    return 0;", "}", ""]
    ints, floats, values = [], [], {}
    for line in compile_c("\n".join(program), ["-w"], run=True).splitlines():
        kind, name, value = line.split()
        {"int": ints, "float": floats}.get(kind, []).append((name, value))
        if kind == "enum":
            values[name] = int(value)
    return sorted(colors), sorted(ints), sorted(floats), values


# ------------------------------------------------------------------ what the headers say

BANNER = re.compile(r"//-{20,}$")
GUI_BANNER = re.compile(r"/\* -{5,} ([^*]+?) \*/$")
TRAILING = re.compile(r"\s*(?://\s*(.*?)|/\*\s*(.*?)\s*\*/)\s*$")


def split_comment(line):
    """(code, trailing comment) of one header line."""
    m = TRAILING.search(line)
    if not m or line.lstrip().startswith(("//", "/*")):
        return line.strip(), ""
    return line[:m.start()].strip(), (m.group(1) or m.group(2) or "").strip()


def header_docs(name):
    """What a header says about its declarations, in its order: dicts with "kind" (function,
    record, alias, callback, enum, define), "name", "banner" (the section: a comment framed by
    dashed lines in raylib's headers, a dashed comment in the GUI's), "group" (the comment line that
    opens a run of functions or defines), "description" and, for records and enums, "members":
    [(name, description)]."""
    lines = header(name).splitlines()
    out, banner, group, comments, i = [], None, None, [], 0
    raymath = name == RAYMATH

    def entry(kind, ident, description, **more):
        # A header's references to outside documents ("as described in the ... standard: <link>")
        # keep their words without the link.
        description = re.sub(r":?\s*https?://\S+", "", re.sub(r"\bspecifi(?:c)ation\b", "standard", description))
        out.append(dict(kind=kind, name=ident, banner=banner, group=group, description=description, **more))
    while i < len(lines):
        line = lines[i].strip()
        if re.match(r"#\s*if defined\(\w+_IMPLEMENTATION\)", line) and not raymath:
            break                                   # what follows is the library's own code
        if BANNER.match(line):
            j, inner = i + 1, []
            while j < len(lines) and lines[j].strip().startswith("//") and not BANNER.match(lines[j].strip()):
                inner.append(lines[j].strip()[2:].strip())
                j += 1
            if inner and j < len(lines):
                banner, group, comments, i = inner[0], None, [], j + 1
                continue
        m = GUI_BANNER.match(line)
        if m:
            banner, group, comments, i = m.group(1).strip(), None, [], i + 1
            continue
        if line.startswith("//") or (line.startswith("/*") and line.endswith("*/")):
            text = line[2:].strip() if line.startswith("//") else line[2:-2].strip()
            comments.append(text)
            i += 1
            continue
        if line.startswith("/*"):                   # a comment of several lines
            text = [line[2:].strip()]
            while not lines[i].strip().endswith("*/"):
                i += 1
                text.append(lines[i].strip().lstrip("*").strip())
            comments.append(" ".join(t for t in text if t).rstrip("*/").strip())
            i += 1
            continue
        if not line:
            comments = []
            i += 1
            continue
        code, trailing = split_comment(lines[i])
        # The comment above a declaration, up to its notes.
        lead = " ".join(itertools.takewhile(lambda c: not c.startswith(("NOTE", "WARNING")), comments))
        m = re.match(r"(RLAPI|RMAPI|GUIAPI)\s+(.*\))\s*;?$", code)
        if m:
            if raymath:
                group = banner
                description = lead
            else:
                if comments:
                    group = comments[0]
                description = trailing
            ret, ident, params = parse_function(m.group(2) + ";")
            entry("function", ident, description)
            comments, i = [], i + 1
            continue
        m = re.match(r"typedef struct (\w+) \{$", code)
        if m or re.match(r"(typedef )?enum( \w+)? \{$", code):
            members, j = [], i + 1
            while not re.match(r"\}", lines[j].strip()):
                member, about = split_comment(lines[j])
                member = member.strip()
                if member and not member.startswith(("//", "/*", "*", "#")):
                    for part in [p for p in member.rstrip(";,").split(";") if p.strip()]:
                        if m:
                            for fname, _ in parse_fields(part):
                                members.append((fname, about))
                        else:
                            members.append((re.match(r"\w+", part.strip()).group(0), about))
                j += 1
            closing = re.match(r"\}\s*(\w*)\s*;", lines[j].strip())
            ident = m.group(1) if m else (closing.group(1) or None)
            entry("record" if m else "enum", ident, lead, members=members)
            comments, i = [], j + 1
            continue
        m = re.match(r"typedef ([\w ]+?) ?\**(\w+);$", code)
        if m and not code.startswith("typedef enum"):
            entry("alias", m.group(2), lead or trailing)
            comments, i = [], i + 1
            continue
        m = re.match(r"typedef .*?\(\s*\*\s*(\w+)\s*\)\s*\(.*\);$", code)
        if m:
            entry("callback", m.group(1), trailing or lead)
            comments, i = [], i + 1
            continue
        m = re.match(r"#\s*define\s+(\w+)\s+\S", code)
        if m:
            if comments:
                group = comments[0]
            entry("define", m.group(1), trailing)
            comments, i = [], i + 1
            continue
        comments, i = [], i + 1
    return out


def api_model():
    """Everything the generated files describe, from one reading of the headers: the declarations
    (items()), the constants (constants()), and what each header says about its declarations."""
    decls = items()
    colors, ints, floats, values = constants(decls)
    docs = {name: header_docs(name) for name in ("raylib.h", "rlgl.h", RAYMATH, "dravel_gui.h")}
    return dict(decls=decls, colors=colors, ints=ints, floats=floats, values=values, docs=docs)


def icon_names():
    """Icon ids of the GUI header by name, for scripts that list or save icons."""
    return [(int(v), n) for n, v in re.findall(r"\bGUI_ICON_(\w+)\s*=\s*(\d+)", header("dravel_gui.h"))]


# Loaded before the declarations: each type and enum is declared only when the script has not
# declared it already (a script may declare a record by hand and then require this module); a
# record the script declared must then have the headers' layout, or loading stops with an error.
LOADER = r"""
local function known(name)
  return (pcall(ffi.typeof, name))
end

-- What a field is, as far as the FFI shows: the type of a cdata field, or what a number field
-- keeps of a few stored values (this tells floats, doubles, signedness and widths apart).
local function field_kind(ct, field)
  local probe = ffi.new(ct)
  if type(probe[field]) == "cdata" then return tostring(ffi.typeof(probe[field])) end
  local kept = { type(probe[field]) }
  for _, v in ipairs({ -1.5, 0.1, 300, 70000 }) do
    probe[field] = v
    kept[#kept + 1] = tostring(probe[field])
  end
  return table.concat(kept, " ")
end

-- Why the script's type differs from the headers' (same fields), or nil.
local function differs(theirs, ours, fields)
  if not ffi.sizeof(theirs) then return "it is declared without its fields" end
  if ffi.sizeof(theirs) ~= ffi.sizeof(ours) then
    return ("it has %d bytes, the headers' has %d"):format(ffi.sizeof(theirs), ffi.sizeof(ours))
  end
  for _, field in ipairs(fields or {}) do
    local at, want = ffi.offsetof(theirs, field), ffi.offsetof(ours, field)
    if at ~= want then
      return at and ("its field %s is at byte %d, the headers' at byte %d"):format(field, at, want)
        or ("it has no field %s"):format(field)
    end
    if field_kind(theirs, field) ~= field_kind(ours, field) then
      return ("its field %s has another type"):format(field)
    end
  end
  if ffi.alignof(theirs) ~= ffi.alignof(ours) then return "it has another alignment" end
end

local function mismatch(name, why)
  error(("dravel.api: the script declared %s before requiring dravel.api, unlike the headers (%s): "
    .. "remove the script's declaration"):format(name, why), 0)
end

-- The headers' record under a name of its own, to compare the script's with.
local function ours(name, text)
  local own = "dravel_api_" .. name
  if not known("struct " .. own) then
    ffi.cdef((text:gsub("^typedef struct " .. name .. " {", "struct " .. own .. " {"):gsub("} " .. name .. ";$", "};")))
  end
  return "struct " .. own
end

local FIELDS = {}

local function record(name, fields, text)
  FIELDS[name] = fields
  -- Declaring a record whose tag the FFI knows with its fields fails, one known without them is
  -- completed; a known typedef of the name would be kept without a word, so it is looked up first.
  if not known(name) and pcall(ffi.cdef, text) then return end
  local typedef, tagged = known(name), known("struct " .. name)
  if tagged and not ffi.sizeof("struct " .. name) then   -- declared without its fields: complete it
    ffi.cdef((text:gsub("^typedef ", ""):gsub("} " .. name .. ";$", "};")))
  end
  local why = differs(typedef and name or "struct " .. name, ours(name, text), fields)
  if why then mismatch(name, why) end
  if not typedef then ffi.cdef("typedef struct " .. name .. " " .. name .. ";") end
end

local function alias(name, target, text)
  if not known(name) then return ffi.cdef(text) end
  local why = differs(name, target, FIELDS[target])
  if why then mismatch(name, why) end
end

local function other(name, text)   -- opaque records and callback types
  if not known(name) then ffi.cdef(text) end
end

local function enum(name, values, text)
  -- Declaring a value the FFI knows already fails; a failed declaration keeps the values before it.
  if not (name and known(name)) and pcall(ffi.cdef, text) then return end
  local missing = {}
  for i = 1, #values, 2 do
    local ok, v = pcall(function() return ffi.C[values[i]] end)
    if ok then
      if v ~= values[i + 1] then mismatch(values[i], ("%s = %s, the headers say %d"):format(values[i], tostring(v), values[i + 1])) end
    else
      missing[#missing + 1] = values[i] .. " = " .. values[i + 1]
    end
  end
  if #missing > 0 then ffi.cdef("enum { " .. table.concat(missing, ", ") .. " };") end
  if name and not known(name) then ffi.cdef("typedef int " .. name .. ";") end
end
"""


def wrap(words, indent, width=100):
    """Words joined by spaces into lines of at most width columns."""
    lines = [indent]
    for w in words:
        if len(lines[-1]) + len(w) + 1 > width and lines[-1] != indent:
            lines.append(indent)
        lines[-1] += ("" if lines[-1] == indent else " ") + w
    return "\n".join(lines)


def lua_list(words):
    return "{ " + ", ".join(f'"{w}"' for w in words) + " }"


def generate():
    decls = items()
    colors, ints, floats, values = constants(decls)
    records = {d["name"]: d for d in decls if d["kind"] == "record"}
    lines = [
        "-- Declarations of the graphics library, its GL layer and math helpers, and the GUI, for",
        "-- scripts run by dravel. Generated by scripts/gen_api.py from raylib.h, rlgl.h, raymath.h and",
        "-- gui/dravel_gui.h: do not edit.",
        "--",
        "--   local api = require \"dravel.api\"",
        "--   api.InitWindow(800, 450, \"demo\")   -- every function and enum value, through ffi.C",
        "--   api.GuiButton(api.Rectangle(10, 10, 120, 30), \"OK\")",
        "--   api.RAYWHITE, api.RL_TRIANGLES      -- colours and #defines, as fields",
        "--   api.Vector2(1, 2), api.Camera3D()   -- a constructor for every record",
        "--",
        "-- A script may declare some of these types (or enums) itself before requiring this module:",
        "-- they are then kept, and must match the headers. Its own prototypes of functions win.",
        "local ffi = require \"ffi\"",
        LOADER,
    ]
    functions = []

    def flush():
        if functions:
            lines.extend(["ffi.cdef [==[", *functions, "]==]"])
            functions.clear()
    for d in decls:
        if d["kind"] == "function":
            functions.append(d["text"])
            continue
        flush()
        if d["kind"] == "record":
            text = re.sub(r"\{ ?", "{\n    ", d["text"], count=1).replace("; ", ";\n    ").replace(";\n    }", ";\n}")
            lines.append(f"record(\"{d['name']}\", {lua_list(f for f, _ in d['fields'])}, [==[\n{text}]==])")
        elif d["kind"] == "alias":
            lines.append(f"alias(\"{d['name']}\", \"{d['target']}\", [==[{d['text']}]==])")
        elif d["kind"] == "enum":
            pairs = wrap([f"\"{n}\", {values[n]}," for n in d["names"]], "  ")
            name = f"\"{d['name']}\"" if d["name"] else "nil"
            text = re.sub(r"\{ ?", "{\n    ", re.sub(r",? \}", "\n}", d["text"]), count=1).replace(", ", ",\n    ")
            lines.append(f"enum({name}, {{\n{pairs}\n}}, [==[\n{text}]==])")
        else:
            lines.append(f"other(\"{d['name']}\", [==[{d['text']}]==])")
    flush()
    constructors = [d["name"] for d in decls if d["kind"] == "record"]
    constructors += [d["name"] for d in decls if d["kind"] == "alias" and d["target"] in records]
    lines += [
        "",
        "local M = setmetatable({ ffi = ffi, C = ffi.C }, { __index = ffi.C })",
        "",
        "-- Record constructors: api.Rectangle(x, y, w, h), api.Color(r, g, b, a), api.Camera3D(), ...",
        "for _, name in ipairs({",
        wrap([f'"{n}",' for n in constructors], "  "),
        "}) do",
        "  M[name] = ffi.typeof(name)",
        "end",
        "",
        "-- Colours of the graphics library.",
    ]
    lines += [f"M.{n} = M.Color({', '.join(v)})" for n, v in colors]
    lines += ["", "-- Integer #defines of the headers."]
    lines += [f"M.{n} = {v}" for n, v in ints]
    lines += ["", "-- Floating-point #defines of the headers, with the value a C program computes (PI is a float)."]
    lines += [f"M.{n} = {float(v)!r}" for n, v in floats]
    lines += ["", "-- Names of the built-in icons by id (GUI_ICON_<name>).", "M.ICON_NAMES = {"]
    lines += [f"  [{i}] = \"{n}\"," for i, n in sorted(icon_names())]
    lines += ["}", "", "return M", ""]
    return "\n".join(lines)


def main(argv):
    return write_or_check(argv, os.path.join(ROOT, "lua", "dravel", "api.lua"), generate, "scripts/gen_api.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
