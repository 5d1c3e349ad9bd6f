#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into tests/fuzz/seeds/<target>/:
small well-formed inputs of each format (icon files, binary and text style
files, texts with their layout header, text box sessions) and a few damaged
ones, built here from the formats themselves. Inputs of faults that fuzzing
found are kept beside them by hand, named regress-*.

Usage: tests/fuzz/make_seeds.py [seeds folder]
"""
import io
import os
import struct
import sys
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def u16(v):
    return struct.pack("<H", v & 0xFFFF)


# ------------------------------------------------------------------ icon files

def icon_file(names, size=16, signature=b"rGI "):
    words = size * size // 32
    data = signature + struct.pack("<hhhh", 100, 0, len(names), size)
    for name in names:
        data += name.encode().ljust(32, b"\0")[:32]
    for n, _ in enumerate(names):
        data += b"".join(struct.pack("<I", (0x01010101 * (n + 1) + w) & 0xFFFFFFFF) for w in range(words))
    return data


def icons():
    return {
        "two-named": icon_file(["first", "second"]),
        "name-fills-32": icon_file(["x" * 32]),
        "small-icons": icon_file(["tiny"], size=12),
        "big-icons": icon_file(["big", "bigger"], size=32),
        "bad-signature": icon_file(["first"], signature=b"rGI!"),
        "truncated": icon_file(["first", "second"])[:70],
        "header-only": b"rGI " + struct.pack("<hhhh", 100, 0, 3, 16),
    }


# ------------------------------------------------------------------ binary style images

def deflate(data):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


def font_block(version, compress, glyphs=3, width=8, height=8):
    atlas = bytes((x * 37 + y) & 0xFF for y in range(height) for x in range(width))  # grayscale
    recs = b"".join(struct.pack("<ffff", 2.0 * i, 0, 2, 8) for i in range(glyphs))
    info = b"".join(struct.pack("<iiii", 65 + i, 0, 0, 3) for i in range(glyphs))
    packed = deflate(atlas) if compress else b""
    block = b"my font".ljust(32, b"\0") if version >= 600 else b""
    block += struct.pack("<iii", 10, glyphs, 0) + struct.pack("<ffff", 1, 1, 2, 2)
    block += struct.pack("<ii", len(atlas), len(packed) if compress else 0)
    block += struct.pack("<iii", width, height, 1)  # PIXELFORMAT_UNCOMPRESSED_GRAYSCALE
    block += packed if compress else atlas
    for table in (recs, info):
        if version >= 400:
            body = deflate(table) if compress else table
            block += struct.pack("<i", len(body) if compress else 0) + body
        else:
            block += table
    return block


def style_image(version, entries, font=None, signature=b"rGS "):
    data = signature + struct.pack("<hh", version, 0) + struct.pack("<i", len(entries))
    for control, prop, value in entries:
        data += struct.pack("<hhi", control, prop, value)
    if font is None:
        return data + struct.pack("<i", 0)
    return data + struct.pack("<i", 1) + font


def style_memory():
    entries = [(0, 12, 3), (0, 0, 0x112233FF), (2, 2, 0x445566FF), (0, 16, 14)]
    return {
        "entries-only": style_image(400, entries),
        "font-v300": style_image(300, entries[:1], font_block(300, False)),
        "font-v400-plain": style_image(400, entries, font_block(400, False)),
        "font-v400-deflate": style_image(400, entries, font_block(400, True)),
        "font-v600-named": style_image(600, [], font_block(600, True)),
        "bad-signature": style_image(400, entries, signature=b"rGS!"),
        "count-past-end": style_image(400, entries)[:20],
    }


# ------------------------------------------------------------------ text style files

def style_text():
    # The fuzz target writes "#\n" before these bytes.
    return {
        "properties": b"p 00 00 0x838383ff DEFAULT_BORDER_COLOR_NORMAL\np 02 00 0x112233ff\np 00 16 0x00000014",
        "font-v600": b"v 600\nf 16 font.ttf codepoints.txt\np 00 17 0x00000002\n",
        "font-old-order": b"v 400\nf 12 codepoints.txt my font.ttf\r\n",
        "missing-font": b"p 00 16 0x00000020\nv 600\nf 32 gone.ttf 0\n",
        "damaged-font": b"p 00 16 0x00000020\nv 600\nf 32 font.ttf 0\nf 16 cut.ttf 0\n",
        "font-sizes": b"v 600\nf 65535 font.ttf 0\nf 512 font.ttf 0\nf 2147483647 font.ttf 0\nf -1 font.ttf 0\n",
        "odd-lines": b"\n\np\np 1\np 1 2 0x\nv\nv 99999999999\nf\nf 10\n# comment\nx y z\n",
    }


# ------------------------------------------------------------------ text layout

def coordinate(value, quarter=0):
    """text_fuzz's Coordinate(): a kind byte (quarters) and a 16-bit offset from the range start."""
    return bytes([quarter]) + u16(value)


def text_header(x=10, y=20, w=100, h=30, size=10, spacing=1, line=12, vertical=1, scale=1, font=0, icon=1):
    return (coordinate(x + 200) + coordinate(y + 200) + coordinate(w + 20) + coordinate(h + 20) +
            u16(size + 8) + u16(spacing + 8) + u16(line + 30) + u16(vertical) + u16(scale - 1) + u16(font) +
            u16(icon + 200))


def text():
    return {
        "plain": text_header() + b"Hello world",
        "icon-lines": text_header(h=80) + b"#128#Save\n##empty code\n#600#Save\n#05#x",
        "too-wide": text_header(w=30) + b"a line far wider than its rectangle",
        "word-wrap": text_header(w=60, h=200) + b"short words and averyveryverylongword then more\nnext line",
        "utf8": text_header() + "h\u00e9llo \u20ac \U0001F600 caf\u00e9".encode() + b"\xff\xc3",
        "crlf": text_header(vertical=2, h=41) + b"abc\r\ndef\r\n",
        "tiny-font": text_header(font=1) + b"dots when it does not fit at all",
        "many-lines": text_header(h=400, line=-5) + b"x\n" * 140,
        "items": text_header() + b"One;Two\nThree;;" + b";" * 130,
    }


# ------------------------------------------------------------------ text box sessions

KEY = {"left": 1, "right": 2, "home": 4, "end": 8, "backspace": 16, "delete": 32, "enter": 64, "v": 128}
HELD = {"left": 1, "right": 2, "up": 4, "down": 8, "backspace": 16, "delete": 32}
PRESS, INSIDE, CONTROL, OTHER, CALLER_FLIP, SECRET = 1, 2, 8, 16, 64, 128
TEXT_BOX, DIALOG, FLOAT_BOX = 0, 1, 2


def frame(flags=INSIDE, pressed=(), held=(), repeat=0, char=None, x=100, y=0, clip=None):
    """One textbox_fuzz frame: flags, keys pressed, keys held, repeat count, typed character,
    pointer x and y (y is used when the frame's flags do not put the pointer inside the box)."""
    p = sum(KEY[k] for k in pressed)
    h = sum(HELD[k] for k in held)
    out = bytes([flags, p, h, repeat])
    if char is None:
        out += bytes([23])                       # the chosen codepoint 0: nothing typed
    elif 32 <= char < 127:
        out += bytes([96 + (char - 32)])         # printable ASCII
    else:
        out += bytes([191]) + u16(char) + u16(char >> 16)
    out += u16(x) + u16(y)
    if "v" in pressed and flags & CONTROL:
        out += bytes([len(clip) if clip is not None else 0xFF]) + (clip or b"")
    return out


def typing(text):
    return b"".join(frame(char=ord(c)) for c in text)


def textbox_header(capacity, initial=b"", width=200, height=30, control=TEXT_BOX):
    return bytes([capacity - 1, control]) + u16(width - 2) + u16(height - 4) + bytes([len(initial)]) + initial


def textbox():
    click = frame(flags=INSIDE | PRESS, x=250)
    return {
        "type-and-edit": textbox_header(12) + click + typing("ab\u00e9 cd") +
        frame(pressed=["left"]) + frame(pressed=["backspace"]) + frame(pressed=["home"]) +
        frame(pressed=["delete"]) + frame(pressed=["end"]) + frame(pressed=["enter"]),
        "fill-to-capacity": textbox_header(6, b"abcd") + click + typing("xyz\u20ac"),
        "paste": textbox_header(10, b"ab") + click + frame(pressed=["home", "right"]) +
        frame(flags=INSIDE | CONTROL, pressed=["v"], clip=b"xy\nz") +
        frame(flags=INSIDE | CONTROL, pressed=["v"], clip=None),
        "words": textbox_header(24, b"foo, bar  baz") + click +
        frame(flags=INSIDE | CONTROL, pressed=["backspace"]) + frame(flags=INSIDE | CONTROL, pressed=["left"]) +
        frame(flags=INSIDE | CONTROL, pressed=["delete"]) + frame(flags=INSIDE | CONTROL, pressed=["right"]),
        "repeat-keys": textbox_header(20, b"hello world") + click +
        frame(pressed=["left"], held=["left"], repeat=23) + frame(held=["up"], repeat=23) +
        frame(pressed=["backspace"], held=["backspace"], repeat=5),
        "mouse-and-scroll": textbox_header(24, b"a long text to scroll", width=40) + click +
        frame(flags=INSIDE | PRESS, x=25) + frame(pressed=["home"]) + frame(flags=PRESS, x=10),
        "other-box": textbox_header(8, b"ab") + click + frame(flags=INSIDE | OTHER, pressed=["end"]) +
        frame(pressed=["backspace"]),
        "invalid-utf8": textbox_header(12, b"\x80a\xe2\x82") + frame(flags=INSIDE | CALLER_FLIP) +
        frame(pressed=["end"]) + frame(pressed=["backspace"]) + frame(pressed=["left"]) + frame(pressed=["backspace"]),
        # The dialog's field lies below its title bar, its eye toggle at its right end.
        "dialog": textbox_header(10, b"secret", control=DIALOG) + frame(flags=PRESS | SECRET, x=60, y=60) +
        typing("ab") + frame(flags=PRESS | SECRET, x=300, y=60) + frame(flags=PRESS, x=60, y=60) +
        typing("cdef") + frame(pressed=["enter"]),
        "float-box": textbox_header(33, b"3.25", control=FLOAT_BOX) + click + typing("-1.5e3") +
        frame(pressed=["backspace"]) + typing("9" * 40) + frame(pressed=["enter"]),
    }


# ------------------------------------------------------------------ DEFLATE streams

def inflate():
    """inflate_fuzz: an odd first byte expands the rest under a limit, an even one round-trips it."""
    text = b"the quick brown fox jumps over the lazy dog " * 8
    stored = zlib.compressobj(0, zlib.DEFLATED, -15)
    fixed = zlib.compressobj(9, zlib.DEFLATED, -15, 9, zlib.Z_FIXED)
    return {
        "stream-dynamic": bytes([255]) + deflate(text),
        "stream-stored": bytes([255]) + stored.compress(text) + stored.flush(),
        "stream-fixed": bytes([255]) + fixed.compress(text) + fixed.flush(),
        "stream-over-limit": bytes([3]) + deflate(text),
        "stream-truncated": bytes([255]) + deflate(text)[:20],
        "round-trip-text": bytes([0]) + text,
        "round-trip-bytes": bytes([0]) + bytes(range(256)) * 3,
    }

# ------------------------------------------------------------------ TrueType fonts

def be(fmt, *values):
    return struct.pack(">" + fmt, *values)


def simple_glyph(contours):
    """A glyph of contours, each a list of (x, y, on_curve); coordinates are
    packed as the format allows (short deltas, repeated flags)."""
    points = [p for c in contours for p in c]
    ends, n = [], 0
    for c in contours:
        n += len(c)
        ends.append(n - 1)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    flags, xdata, ydata = [], b"", b""
    px = py = 0
    for x, y, on in points:
        f = 1 if on else 0
        dx, dy = x - px, y - py
        if dx == 0:
            f |= 16
        elif -255 <= dx <= 255:
            f |= 2 | (16 if dx > 0 else 0)
            xdata += bytes([abs(dx)])
        else:
            xdata += be("h", dx)
        if dy == 0:
            f |= 32
        elif -255 <= dy <= 255:
            f |= 4 | (32 if dy > 0 else 0)
            ydata += bytes([abs(dy)])
        else:
            ydata += be("h", dy)
        flags.append(f)
        px, py = x, y
    packed, i = b"", 0
    while i < len(flags):
        run = 1
        while i + run < len(flags) and flags[i + run] == flags[i] and run < 255:
            run += 1
        packed += bytes([flags[i] | 8, run - 1]) if run > 1 else bytes([flags[i]])
        i += run
    data = be("hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    data += b"".join(be("H", e) for e in ends) + be("H", 0) + packed + xdata + ydata
    return data


def composite_glyph(parts, box):
    """parts: (glyph, dx, dy, scale or None)."""
    data = be("hhhhh", -1, *box)
    for i, (glyph, dx, dy, scale) in enumerate(parts):
        flags = 1 | 2 | (0x20 if i + 1 < len(parts) else 0) | (8 if scale else 0)
        data += be("HHhh", flags, glyph, dx, dy)
        if scale:
            data += be("h", int(scale * 16384))
    return data


def cmap_subtable(fmt, mapping):
    cps = sorted(mapping)
    if fmt == 4:
        segs = [(cp, cp, (mapping[cp] - cp) & 0xFFFF) for cp in cps] + [(0xFFFF, 0xFFFF, 1)]
        n = len(segs)
        step = 1 << (n.bit_length() - 1)
        body = be("HHHH", 2 * n, 2 * step, step.bit_length() - 1, 2 * n - 2 * step)
        body += b"".join(be("H", s[1]) for s in segs) + be("H", 0)
        body += b"".join(be("H", s[0]) for s in segs) + b"".join(be("H", s[2]) for s in segs)
        body += b"".join(be("H", 0) for s in segs)
        return be("HHH", 4, 6 + len(body), 0) + body
    if fmt == 12:
        groups = b"".join(be("III", cp, cp, mapping[cp]) for cp in cps)
        return be("HHIII", 12, 0, 16 + len(groups), 0, len(cps)) + groups
    if fmt == 6:
        first, last = cps[0], cps[-1]
        table = b"".join(be("H", mapping.get(cp, 0)) for cp in range(first, last + 1))
        return be("HHHHH", 6, 10 + len(table), 0, first, last - first + 1) + table
    if fmt == 0:
        table = bytes(mapping.get(cp, 0) for cp in range(256))
        return be("HHH", 0, 262, 0) + table
    raise ValueError(fmt)


def truetype_font(cmap_format=4, long_loca=False):
    """A small TrueType font: a box for missing glyphs, an empty space, curved
    and straight letters, an accent and composites of them (one nested)."""
    box = [[(50, 0, 1), (450, 0, 1), (450, 700, 1), (50, 700, 1)]]
    a = [[(0, 0, 1), (250, 700, 0), (500, 0, 1), (250, 300, 0)]]
    b = [[(60, 0, 1), (400, 0, 0), (400, 700, 0), (60, 700, 1)], [(120, 200, 1), (120, 500, 1), (300, 350, 0)]]
    acute = [[(200, 750, 1), (350, 900, 1), (300, 750, 1)]]
    glyphs = [simple_glyph(box), b"", simple_glyph(a), simple_glyph(b), simple_glyph(acute),
              composite_glyph([(2, 0, 0, None), (4, 0, 50, None)], (0, 0, 500, 950)),
              composite_glyph([(5, 10, 0, 0.5), (3, 250, 0, None)], (0, 0, 650, 700))]
    mapping = {0x20: 1, 0x41: 2, 0x42: 3, 0xB4: 4, 0xC1: 5, 0x44: 6, 0x61: 2, 0x62: 3, 0xE9: 5}
    glyf, loca = b"", []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g + b"\0" * (len(g) % 2)
    loca.append(len(glyf))
    count = len(glyphs)
    tables = {
        b"cmap": be("HH", 0, 1) + be("HHI", 3, 10 if cmap_format == 12 else 1, 12) + cmap_subtable(cmap_format, mapping),
        b"glyf": glyf,
        b"head": be("IIIIHHQQhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, 1000, 0, 0, 0, -200, 650, 950, 0, 8, 2,
                    1 if long_loca else 0, 0),
        b"hhea": be("IhhhHhhhhhhhhhhhH", 0x10000, 800, -200, 0, 650, 0, 0, 650, 1, 0, 0, 0, 0, 0, 0, 0, count),
        b"hmtx": b"".join(be("Hh", 500 if i != 1 else 250, 0) for i in range(count)),
        b"loca": b"".join(be("I", o) if long_loca else be("H", o // 2) for o in loca),
        b"maxp": be("IH", 0x5000, count),
    }
    offset = 12 + 16 * len(tables)
    directory, body = b"", b""
    for tag in sorted(tables):
        data = tables[tag]
        directory += tag + be("III", 0, offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return be("IHHHH", 0x10000, len(tables), 64, 2, 0) + directory + body


def font():
    """font_fuzz: a size byte and a codepoint-set byte, then the font file."""
    small = truetype_font()
    return {
        "format4": bytes([16, 0]) + small,
        "format12-long-loca": bytes([40, 1]) + truetype_font(12, long_loca=True),
        "format6": bytes([8, 2]) + truetype_font(6),
        "format0": bytes([200, 1]) + truetype_font(0),
        "truncated-directory": bytes([16, 0]) + small[:100],
        "truncated-glyphs": bytes([16, 0]) + small[:len(small) - 40],
    }


# ------------------------------------------------------------------ game archives

def zip_archive(files, method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        for name, data in files.items():
            z.writestr(zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0)), data, method)
    return out.getvalue()


def archive():
    """archive_fuzz: the zip appended to a self-contained game."""
    game = {"main.lua": b"local m = require 'mod'\nprint(m)\n", "mod.lua": b"return {}\n",
            "a/b.lua": b"return 1\n", "a/init.lua": b"return 2\n", "data.txt": b"some data\0after nul",
            "style.txt": b"#\np 00 16 0x00000012\nv 600\nf 16 font.ttf 0\n", "font.ttf": truetype_font()}
    whole = zip_archive(game)
    directory = whole.rfind(b"PK\x01\x02", 0, whole.rfind(b"PK\x05\x06"))
    bad_crc = bytearray(zip_archive(game, zipfile.ZIP_STORED))
    at = bad_crc.find(b"some data")
    bad_crc[at] ^= 1
    return {
        "game-deflated": whole,
        "game-stored": zip_archive(game, zipfile.ZIP_STORED),
        "main-only": zip_archive({"main.lua": b"return 0\n"}),
        "no-main": zip_archive({"mod.lua": b"return {}\n"}),
        "bad-crc": bytes(bad_crc),
        "truncated-directory": whole[:directory + 20] + whole[whole.rfind(b"PK\x05\x06"):],
        "truncated-tail": whole[:len(whole) - 10],
        "folder-entries": zip_archive({"a/": b"", "main.lua": b"", "a/b.lua": b"x"}),
    }


TARGETS = {"icons": icons, "inflate": inflate, "style_memory": style_memory, "style_text": style_text, "text": text,
           "textbox": textbox, "font": font, "archive": archive}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "seeds")
    for target, make in TARGETS.items():
        folder = os.path.join(root, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in make().items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
