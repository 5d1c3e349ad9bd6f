#!/usr/bin/env python3
"""Writes docs/raylib.md: every function, record, enum and constant of raylib.h, rlgl.h and
raymath.h that a script reaches through dravel.api, grouped as the headers group them, with the
headers' own one-line descriptions, and a note beside each function where calling it through the
FFI differs from calling it from C.

Everything comes from gen_api.py's reading of the installed headers (the same one that writes
lua/dravel/api.lua); the notes come from the functions' signatures (varargs, records by value,
out-parameters, callbacks, returned strings and memory) and from NOTES below. The generator refuses
to run when a declared function, record or enum value is missing from what it found in the headers,
or when NOTES names a function the headers do not have.

Usage: scripts/gen_raylib_doc.py [--check] [output]
  --check  exit 1 (and say why) if the output file differs from what would be generated.
"""
import os
import re
import sys

from generated import write_or_check
import gen_api

ROOT = gen_api.ROOT
HEADERS = ("raylib.h", "rlgl.h", gen_api.RAYMATH)

# What the FFI changes beside what the signature shows, by function.
AUDIO_THREAD = ("called on the audio thread while the script goes on running: never give it a Lua function of the "
                "script's own state (one Lua state is never entered from two threads); give it a C "
                "function, or a callback made in a Lua state of its own")
FILE_CALLBACK = ("replaces the loader dravel installs in a fused game, which then no longer reads "
                 "files from the game's archive; a Lua function made into a callback with `ffi.cast` "
                 "must stay referenced while it is installed")
NOTES = {
    "TextFormat": "format in Lua instead: `(\"%d apples\"):format(n)` gives a Lua string that passes "
                  "wherever text is taken",
    "TraceLog": "format in Lua and pass the result through `\"%s\"`",
    "SetTraceLogCallback": "the callback gets the message's arguments as a `va_list`, which only C reads: "
                           "format it with C's `vsnprintf` (declare `int vsnprintf(char *s, size_t n, "
                           "const char *format, va_list ap);`); a Lua function made into a callback with "
                           "`ffi.cast` must stay referenced while it is installed",
    "SetLoadFileDataCallback": FILE_CALLBACK,
    "SetLoadFileTextCallback": FILE_CALLBACK,
    "SetSaveFileDataCallback": "a Lua function made into a callback with `ffi.cast` must stay referenced "
                               "while it is installed",
    "SetSaveFileTextCallback": "a Lua function made into a callback with `ffi.cast` must stay referenced "
                               "while it is installed",
    "SetAudioStreamCallback": AUDIO_THREAD,
    "AttachAudioStreamProcessor": AUDIO_THREAD,
    "AttachAudioMixedProcessor": AUDIO_THREAD,
    "TakeScreenshot": "takes a file name inside the working folder, not a path: for any path, "
                      "`LoadImageFromScreen` then `ExportImage`",
    "EndDrawing": "also reads the input: a frame loop without it freezes the window",
    "LoadFontEx": "without codepoints (`nil, 0`) the font has the 95 ASCII characters only: "
                  "pass `LoadCodepoints(text, count)` for other text",
    "SetExitKey": "`SetExitKey(0)` keeps Escape from closing the window (text boxes, dialogs)",
}

# Functions whose returned memory the caller frees with a function of another name.
FREED_BY = {
    "LoadImageColors": "UnloadImageColors", "LoadImagePalette": "UnloadImagePalette",
    "LoadWaveSamples": "UnloadWaveSamples", "LoadRandomSequence": "UnloadRandomSequence",
    "LoadDirectoryFiles": "UnloadDirectoryFiles", "LoadDirectoryFilesEx": "UnloadDirectoryFiles",
    "LoadDroppedFiles": "UnloadDroppedFiles", "LoadFontData": "UnloadFontData",
    "LoadMaterials": "UnloadMaterial (each)", "LoadModelAnimations": "UnloadModelAnimations",
    "LoadTextLines": "UnloadTextLines",
    "MemAlloc": "MemFree", "MemRealloc": "MemFree",
    "rlReadScreenPixels": "MemFree", "rlReadTexturePixels": "MemFree",
}

# Functions that return a buffer of raylib's own, which the next call overwrites.
STATIC_RESULT = {"ComputeMD5", "ComputeSHA1", "ComputeSHA256", "rlGetShaderLocsDefault"}

# Non-const pointer parameters that the function only reads (arrays handed in).
READ_ONLY = {"images", "locs", "sequence", "codepoints", "colors", "samples", "data", "text"}

SCALARS = {"int", "unsigned int", "float", "double", "bool", "_Bool", "unsigned char", "char", "short",
           "unsigned short", "long", "unsigned long", "size_t"}


def notes(fn, records, callbacks, description):
    """What calling fn through the FFI changes for a C programmer, as short sentences."""
    out = []
    params = fn["params"]
    if any(t == "..." for t, _ in params):
        out.append("variable arguments: a Lua number arrives as a C `double`, so `%d`, `%i`, `%x` and "
                   "`%c` read garbage; pass `ffi.new(\"int\", n)` for them, a Lua string for `%s`")
    by_value = [t for t, _ in params if t in records] + ([fn["ret"]] if fn["ret"] in records else [])
    if by_value:
        out.append("takes or returns a record by value: the JIT does not compile this call, so the code "
                   "around it runs in the interpreter (a call costs some twenty times what a compiled "
                   "one does); keep it out of the hottest loops")
    written = []
    for t, n in params:
        base = t.rstrip("*").strip()
        if (t.endswith("*") and not t.startswith("const") and not t.endswith("**") and n not in READ_ONLY
                and base not in ("void", "char", "unsigned char") and not fn["name"].startswith("Unload")
                and (base in SCALARS or base in records)):
            written.append((n, base))
    if written:
        words = ", ".join(f"`{n}`" for n, _ in written)
        n, base = written[0]
        if base in records:
            out.append(f"{words}: a record the call reads and writes through a pointer (C's `&x`): pass the "
                       f"record itself (`local {n} = api.{base}(...)`, or one a call returned): the FFI hands "
                       f"over its address and the call changes its fields in place; a Lua table is refused here")
        else:
            out.append(f"{words}: written by the call (an out-parameter, C's `&x`): pass an array of one, "
                       f"`local {n} = ffi.new(\"{base}[1]\")`, and read `{n}[0]` after")
    if any(t in callbacks for t, _ in params) and fn["name"] not in NOTES:
        out.append("a Lua function made into a callback with `ffi.cast` must stay referenced while it is installed")
    ret = fn["ret"]
    if ret == "const char *":
        out.append("returns a C string that raylib keeps (often a buffer the next call reuses): "
                   "`ffi.string(...)` copies it into Lua; never free it")
    elif fn["name"] in STATIC_RESULT:
        out.append("returns raylib's own buffer, which the next call overwrites: copy what you keep, never free it")
    elif ret.endswith("*") and (fn["name"] in FREED_BY or ret != "void *" and not fn["name"].startswith("rl")):
        unload = FREED_BY.get(fn["name"])
        if unload is None and fn["name"].startswith("Load") and ("Unload" + fn["name"][4:]) in ALL_NAMES:
            unload = "Unload" + fn["name"][4:]
        if unload is None and "MemFree" in description:
            unload = "MemFree"
        if unload:
            out.append(f"returns memory the script owns: free it with `{unload}` (a Lua string made "
                       "from it with `ffi.string` is a copy)")
        elif ret in ("char *", "char **"):
            out.append("returns raylib's own buffer, reused by the next call: copy with `ffi.string`, never free")
    if fn["name"] in NOTES:
        out.append(NOTES[fn["name"]])
    return out


ALL_NAMES = set()


def signature(fn):
    params = ", ".join("..." if t == "..." else (f"{t}{n}" if t.endswith("*") else f"{t} {n}")
                       for t, n in fn["params"]) or "void"
    ret = fn["ret"] if fn["ret"].endswith("*") else fn["ret"] + " "
    return f"{ret}{fn['name']}({params})".replace("_Bool", "bool")


def declarator(ctype, name):
    """A field as C writes it: "float *vertices", "unsigned int vboId[5]"."""
    m = re.fullmatch(r"(.*?)((?:\[[^\]]*\])*)", ctype)
    base, arrays = m.group(1).replace("_Bool", "bool"), m.group(2)
    return f"{base}{name}{arrays}" if base.endswith("*") else f"{base} {name}{arrays}"


def text_of(s):
    return s.replace("|", "\\|")


def generate():
    model = gen_api.api_model()
    decls = model["decls"]
    functions = {d["name"]: d for d in decls if d["kind"] == "function"}
    records = {d["name"]: d for d in decls if d["kind"] == "record"}
    aliases = {d["name"]: d for d in decls if d["kind"] == "alias"}
    callbacks = {d["name"] for d in decls if d["kind"] == "callback"}
    record_like = set(records) | {n for n, d in aliases.items() if d["target"] in records}
    ALL_NAMES.update(functions)
    unknown = sorted(set(NOTES) - set(functions))
    if unknown:
        raise SystemExit(f"gen_raylib_doc.py: NOTES names functions the headers do not declare: {unknown}")
    constants = {n: v for n, v in model["ints"]}
    constants.update({n: repr(float(v)) for n, v in model["floats"]})
    constants.update({n: "Color(" + ", ".join(v) + ")" for n, v in model["colors"]})
    values = model["values"]

    lines = [
        "# raylib, rlgl and raymath through dravel.api",
        "",
        "Every function, record, enum and constant of the graphics library (`raylib.h`), its GL layer",
        "(`rlgl.h`) and its math helpers (`raymath.h`) that a script reaches through",
        "`local api = require \"dravel.api\"`, grouped as the headers group them, with the headers' own",
        "descriptions. Generated by `scripts/gen_raylib_doc.py` from the installed headers: do not edit.",
        "The GUI's functions are in [reference.md](reference.md).",
        "",
        "How the C names look from Lua:",
        "",
        "- a function is `api.Name(...)` (or `ffi.C.Name`); a record is made with `api.Name(fields...)`",
        "  (`api.Vector2(1, 2)`, `api.Camera3D()`, fields in the order below, missing ones zero) and its",
        "  fields are read and written as `v.x`; a record argument also takes a Lua table",
        "  (`{ x = 1, y = 2 }`) or a list (`{ 1, 2 }`);",
        "- an enum value or constant is `api.NAME` (a Lua number; colours are `Color` records);",
        "- `bool` results are Lua booleans, numbers are Lua numbers, `const char *` arguments take Lua",
        "  strings, pointers are cdata (`nil` passes as `NULL`);",
        "- `ffi` in the notes below is LuaJIT's FFI library as `api.ffi` gives it: `local ffi = api.ffi`.",
        "",
        "Where the FFI changes what a C programmer expects, the function says so in *FFI:* notes; the",
        "[guide's Pitfalls](guide.md#pitfalls) show the traps with examples.",
    ]
    documented = set()
    for name in HEADERS:
        entries = model["docs"][name]
        lines += ["", f"## {name}"]
        banner, group, top = None, None, len(lines)
        for e in entries:
            kind, ident = e["kind"], e["name"]
            if kind == "function" and ident in functions and ident not in documented:
                body = [f"- `{signature(functions[ident])}`" + (f": {text_of(e['description'])}" if e["description"] else "")]
                body += [f"  - *FFI:* {n}" for n in notes(functions[ident], record_like, callbacks, e["description"])]
            elif kind == "record" and ident in records and ident not in documented:
                fields = dict(records[ident]["fields"])
                about = dict(e["members"])
                body = [f"- **`{ident}`**" + (f": {text_of(e['description'])}" if e["description"] else "")]
                body += [f"  - `{declarator(t, f)}`" + (f": {text_of(about[f])}" if about.get(f) else "") for f, t in fields.items()]
            elif kind == "alias" and ident in aliases and ident not in documented:
                body = [f"- **`{ident}`** = `{aliases[ident]['target']}`" + (f": {text_of(e['description'])}" if e["description"] else "")]
            elif kind == "enum" and e["members"] and e["members"][0][0] in values and e["members"][0][0] not in documented:
                title = f"**`{ident}`**" if ident else "**enum**"
                body = [f"- {title}" + (f": {text_of(e['description'])}" if e["description"] else "")]
                body += [f"  - `{m}` = {values[m]}" + (f": {text_of(about)}" if about else "") for m, about in e["members"]]
                documented.update(m for m, _ in e["members"])
            elif kind == "define" and ident in constants and ident not in documented:
                body = [f"- `{ident}` = {constants[ident]}" + (f": {text_of(e['description'])}" if e["description"] else "")]
            else:
                continue
            documented.add(ident)
            if e["banner"] != banner or len(lines) == top:
                banner, group = e["banner"], None
                lines += ["", f"### {banner or 'Version'}"]
            if e["group"] != group and e["group"] and e["group"] != banner:
                group = e["group"]
                lines += ["", f"#### {group}"]
            if lines[-1].startswith("#"):
                lines.append("")
            lines += body
    wanted = {n for n in functions if not n.startswith("Gui")} | set(records) | set(aliases) | set(constants)
    wanted |= {n for d in decls if d["kind"] == "enum" and not d["names"][0].startswith("GUI_") for n in d["names"]}
    wanted -= {n for n in constants if n.startswith("GUI_")}
    missing = sorted(wanted - documented)
    if missing:
        raise SystemExit(f"gen_raylib_doc.py: declared but not found in the headers' text: {missing[:20]}")
    return "\n".join(lines) + "\n"


def main(argv):
    return write_or_check(argv, os.path.join(ROOT, "docs", "raylib.md"), generate, "scripts/gen_raylib_doc.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
