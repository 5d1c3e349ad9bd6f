#!/usr/bin/env python3
"""Checks the built-in icon pictures (gui/icon_pictures.inc), renders them to a
PNG contact sheet for review, and writes the icon id constants (gui/icon_ids.inc)
from the same file so that names and ids cannot drift apart.

  scripts/icon_set.py check
  scripts/icon_set.py sheet OUT.png [--first N] [--last N] [--scale S] [--cols C]
  scripts/icon_set.py ids [OUT]
"""
import argparse
import re
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PICTURES = ROOT / "gui" / "icon_pictures.inc"
IDS = ROOT / "gui" / "icon_ids.inc"

FIRST_ID, LAST_ID, SIZE = 1, 256, 16

# Icons that the controls draw themselves: their words are part of the module's
# contract and must never change.
FIXED = {
    44: (0x00000000, 0x00000000, 0x1c7007c0, 0x638e3398, 0x1c703398, 0x000007c0, 0x00000000, 0x00000000),
    45: (0x00000000, 0x10002000, 0x04700fc0, 0x610e3218, 0x1c703098, 0x001007a0, 0x00000008, 0x00000000),
    118: (0x00000000, 0x02000000, 0x03800300, 0x03e003c0, 0x03e003f0, 0x038003c0, 0x02000300, 0x00000000),
    119: (0x00000000, 0x00400000, 0x01c000c0, 0x07c003c0, 0x07c00fc0, 0x01c003c0, 0x004000c0, 0x00000000),
    120: (0x00000000, 0x00000000, 0x00000000, 0x0ff81ffc, 0x03e007f0, 0x008001c0, 0x00000000, 0x00000000),
    121: (0x00000000, 0x00000000, 0x01c00080, 0x07f003e0, 0x1ffc0ff8, 0x00000000, 0x00000000, 0x00000000),
    128: (0x00000000, 0x00000000, 0x04200000, 0x01800240, 0x02400180, 0x00000420, 0x00000000, 0x00000000),
}

ENTRY = re.compile(r'\{\s*(\d+)\s*,\s*"([^"]*)"\s*,\s*\{((?:\s*"[^"]*"\s*,?)*)\s*\}\s*\}\s*,')
ROW = re.compile(r'"([^"]*)"')
GROUP = re.compile(r'^[ \t]*// ={2,}[ \t]*(.*?)[ \t]*={2,}[ \t]*$', re.M)


def parse(path=PICTURES):
    """Returns (entries, groups): entries as (id, name, rows) in file order,
    groups as (first id that follows the heading, heading text)."""
    text = path.read_text()
    entries, groups = [], []
    # A heading belongs to the first entry that follows it.
    heads = [(m.start(), m.group(1)) for m in GROUP.finditer(text)]
    for m in ENTRY.finditer(text):
        rows = ROW.findall(m.group(3))
        entries.append((int(m.group(1)), m.group(2), rows))
        while heads and heads[0][0] < m.start():
            groups.append((int(m.group(1)), heads.pop(0)[1]))
    leftover = re.sub(r'//[^\n]*', '', ENTRY.sub('', text)).strip()
    if leftover:
        raise SystemExit(f"unparsed text in {path.name}: {leftover[:80]!r}")
    return entries, groups


def words(rows):
    out = []
    for i in range(8):
        w = 0
        for half in range(2):
            for col, ch in enumerate(rows[2 * i + half]):
                if ch == '#':
                    w |= 1 << (16 * half + col)
        out.append(w)
    return tuple(out)


def check(entries):
    errors = []
    seen_ids, seen_names, seen_pics = {}, {}, {}
    last = 0
    for ident, name, rows in entries:
        where = f"icon {ident} {name}"
        if ident <= last:
            errors.append(f"{where}: not in increasing id order")
        last = ident
        if not FIRST_ID <= ident <= LAST_ID:
            errors.append(f"{where}: id out of range")
        if ident in seen_ids:
            errors.append(f"{where}: id already used by {seen_ids[ident]}")
        seen_ids[ident] = name
        if not re.fullmatch(r'[A-Z][A-Z0-9]*(_[A-Z0-9]+)*', name):
            errors.append(f"{where}: name is not UPPER_SNAKE_CASE")
        if name in seen_names:
            errors.append(f"{where}: name already used by icon {seen_names[name]}")
        seen_names[name] = ident
        if len(rows) != SIZE or any(len(r) != SIZE or set(r) - set('#.') for r in rows):
            errors.append(f"{where}: needs 16 rows of 16 '#'/'.' characters")
            continue
        pic = words(rows)
        if ident in FIXED:
            if pic != FIXED[ident]:
                errors.append(f"{where}: fixed icon changed")
        else:
            border = rows[0] + rows[-1] + ''.join(r[0] + r[-1] for r in rows)
            if '#' in border:
                errors.append(f"{where}: draws in the 1-pixel margin")
            if not any(pic):
                errors.append(f"{where}: empty picture")
        if pic in seen_pics:
            errors.append(f"{where}: same picture as icon {seen_pics[pic]}")
        seen_pics[pic] = ident
    missing = sorted(set(range(FIRST_ID, LAST_ID + 1)) - set(seen_ids))
    if missing:
        errors.append(f"missing ids: {missing}")
    return errors


# --- contact sheet ---------------------------------------------------------

# 3x5 digits for the id labels.
DIGITS = ["###", "#.#", "#.#", "#.#", "###",  ".#.", "##.", ".#.", ".#.", "###",
          "###", "..#", "###", "#..", "###",  "###", "..#", "###", "..#", "###",
          "#.#", "#.#", "###", "..#", "..#",  "###", "#..", "###", "..#", "###",
          "###", "#..", "###", "#.#", "###",  "###", "..#", "..#", "..#", "..#",
          "###", "#.#", "###", "#.#", "###",  "###", "#.#", "###", "..#", "###"]


def png(path, width, height, pixels):
    raw = b''.join(b'\0' + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    Path(path).write_bytes(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
                           + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def sheet(entries, out, first, last, scale, cols):
    chosen = [e for e in entries if first <= e[0] <= last]
    lab = 2  # label pixel size
    cell_w = max(SIZE * scale, 3 * 4 * lab) + 8
    cell_h = SIZE * scale + 5 * lab + 10
    rows_n = (len(chosen) + cols - 1) // cols
    width, height = cols * cell_w + 4, rows_n * cell_h + 4
    px = bytearray([235] * (width * height * 3))

    def put(x, y, w, h, rgb):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                i = (yy * width + xx) * 3
                px[i:i + 3] = bytes(rgb)
    for n, (ident, _name, rows) in enumerate(chosen):
        cx, cy = 4 + (n % cols) * cell_w, 4 + (n // cols) * cell_h
        for k, d in enumerate(str(ident)):
            for r in range(5):
                for c in range(3):
                    if DIGITS[int(d) * 5 + r][c] == '#':
                        put(cx + (k * 4 + c) * lab, cy + r * lab, lab, lab, (150, 40, 40))
        oy = cy + 5 * lab + 3
        put(cx, oy, SIZE * scale, SIZE * scale, (255, 255, 255))
        # faint margin frame and centre lines to judge placement
        for i in range(SIZE):
            for j in range(SIZE):
                if i in (0, 15) or j in (0, 15):
                    put(cx + j * scale, oy + i * scale, scale, scale, (225, 235, 250))
        for i, row in enumerate(rows):
            for j, ch in enumerate(row):
                if ch == '#':
                    put(cx + j * scale, oy + i * scale, scale, scale, (20, 20, 20))
    png(out, width, height, px)


# --- id constants -----------------------------------------------------------

def ids_text(entries, groups):
    heads = dict(groups)
    lines = ["// Icon ids: generated by scripts/icon_set.py from gui/icon_pictures.inc.",
             "// Do not edit by hand; change the pictures file and run `scripts/icon_set.py ids`.",
             "enum {",
             "    GUI_ICON_NONE = 0,  /* empty icon */"]
    for ident, name, _rows in entries:
        if ident in heads:
            lines.append(f"    /* {heads[ident]} */")
        note = "  /* drawn by the controls themselves */" if ident in FIXED else ""
        lines.append(f"    GUI_ICON_{name} = {ident},{note}")
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    sub.add_parser("check")
    s = sub.add_parser("sheet")
    s.add_argument("out")
    s.add_argument("--first", type=int, default=FIRST_ID)
    s.add_argument("--last", type=int, default=LAST_ID)
    s.add_argument("--scale", type=int, default=3)
    s.add_argument("--cols", type=int, default=16)
    i = sub.add_parser("ids")
    i.add_argument("out", nargs="?", default=str(IDS))
    a = ap.parse_args()

    entries, groups = parse()
    errors = check(entries)
    for e in errors:
        print(e, file=sys.stderr)
    if a.cmd == "check":
        print(f"{len(entries)} icons, {len(errors)} problems")
    elif a.cmd == "sheet":
        sheet(entries, a.out, a.first, a.last, a.scale, a.cols)
    elif a.cmd == "ids":
        if errors:
            return 1
        Path(a.out).write_text(ids_text(entries, groups))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
