#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into tests/fuzz/seeds/<target>/:
small well-formed inputs of each format (icon files, binary and text style
files, texts with their layout header, text box sessions) and a few damaged
ones, built here from the formats themselves. Inputs of faults that fuzzing
found are kept beside them by hand, named regress-*.

Usage: tests/fuzz/make_seeds.py [seeds folder]
"""
import os
import struct
import sys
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


TARGETS = {"icons": icons, "inflate": inflate, "style_memory": style_memory, "style_text": style_text, "text": text,
           "textbox": textbox}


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
