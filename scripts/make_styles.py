#!/usr/bin/env python3
"""Writes the example styles in examples/styles/, each in both encodings:

    <name>-text.style    a text style file ("p <slot> <property> 0x<value>" lines)
    <name>-binary.style  a binary style image ("rGS " signature, version 400,
                         property entries, no font block)

Two styles of our own: "dark" (grey-blue panels, light text, blue focus) and
"high-contrast" (black and white, yellow focus, thick borders, large text).
Usage: scripts/make_styles.py [output folder]   (default: examples/styles)
"""
import os
import struct
import sys

# Property ids (gui/dravel_gui.h).
BORDER, BASE, TEXT = 0, 1, 2           # + 3 * state: normal 0, focused 1, pressed 2, disabled 3
BORDER_WIDTH, TEXT_PADDING = 12, 13
TEXT_SIZE, TEXT_SPACING, LINE_COLOR, BACKGROUND_COLOR, TEXT_LINE_SPACING = 16, 17, 18, 19, 20
DEFAULT, LABEL, BUTTON, TEXTBOX, COLORPICKER, STATUSBAR = 0, 1, 2, 9, 13, 15

STATES = ("NORMAL", "FOCUSED", "PRESSED", "DISABLED")
KINDS = ("BORDER", "BASE", "TEXT")
SLOTS = {DEFAULT: "DEFAULT", LABEL: "LABEL", BUTTON: "BUTTON", TEXTBOX: "TEXTBOX",
         COLORPICKER: "COLORPICKER", STATUSBAR: "STATUSBAR"}
NAMES = {BORDER_WIDTH: "BORDER_WIDTH", TEXT_PADDING: "TEXT_PADDING", TEXT_SIZE: "TEXT_SIZE",
         TEXT_SPACING: "TEXT_SPACING", LINE_COLOR: "LINE_COLOR", BACKGROUND_COLOR: "BACKGROUND_COLOR",
         TEXT_LINE_SPACING: "TEXT_LINE_SPACING"}


def colours(rows):
    """Slot 0 colour entries from rows of (border, base, text), one row per state."""
    return [(DEFAULT, 3 * state + kind, value)
            for state, row in enumerate(rows) for kind, value in enumerate(row)]


STYLES = {
    "dark": colours([
        (0x5f6b7aff, 0x2b3038ff, 0xc8d0dbff),   # normal
        (0x7fb2e5ff, 0x34404dff, 0xe3efffff),   # focused
        (0xa4d2ffff, 0x22507aff, 0xffffffff),   # pressed
        (0x474d55ff, 0x262a30ff, 0x5c636bff),   # disabled
    ]) + [
        (DEFAULT, LINE_COLOR, 0x59677aff),
        (DEFAULT, BACKGROUND_COLOR, 0x1e2228ff),
        (LABEL, TEXT, 0xc8d0dbff),
        (STATUSBAR, BASE, 0x232830ff),
        (COLORPICKER, BORDER, 0x8995a3ff),
    ],
    "high-contrast": colours([
        (0xffffffff, 0x000000ff, 0xffffffff),
        (0xffff00ff, 0x000000ff, 0xffff00ff),
        (0x00ffffff, 0x00ffffff, 0x000000ff),
        (0x808080ff, 0x000000ff, 0x808080ff),
    ]) + [
        (DEFAULT, BORDER_WIDTH, 2),
        (DEFAULT, TEXT_SIZE, 16),
        (DEFAULT, TEXT_SPACING, 2),
        (DEFAULT, TEXT_LINE_SPACING, 20),
        (DEFAULT, LINE_COLOR, 0xffffffff),
        (DEFAULT, BACKGROUND_COLOR, 0x000000ff),
        (STATUSBAR, TEXT_PADDING, 10),
    ],
}


def name_of(slot, prop):
    if prop < 12:
        what = f"{KINDS[prop % 3]}_COLOR_{STATES[prop // 3]}"
    else:
        what = NAMES[prop]
    return f"{SLOTS[slot]}_{what}"


def text_style(name, entries):
    lines = [f"# dravel style: {name}",
             "# written by scripts/make_styles.py; lines are 'p <slot> <property> 0x<value> <name>'",
             "v 400"]
    lines += [f"p {slot:02d} {prop:02d} 0x{value:08x}    {name_of(slot, prop)}" for slot, prop, value in entries]
    return ("\n".join(lines) + "\n").encode()


def binary_style(entries):
    out = b"rGS " + struct.pack("<hhi", 400, 0, len(entries))
    for slot, prop, value in entries:
        out += struct.pack("<hhI", slot, prop, value)
    return out + struct.pack("<i", 0)  # no font block


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "examples", "styles")
    os.makedirs(folder, exist_ok=True)
    for name, entries in STYLES.items():
        for suffix, data in (("text", text_style(name, entries)), ("binary", binary_style(entries))):
            path = os.path.join(folder, f"{name}-{suffix}.style")
            with open(path, "wb") as f:
                f.write(data)
            print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
