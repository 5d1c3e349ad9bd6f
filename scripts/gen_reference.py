#!/usr/bin/env python3
"""Writes docs/reference.md: every GUI function with its arguments, its result and the style
properties it reads, and every constant with its meaning.

Signatures, results (the trailing comment of each declaration), families and constants come from
gui/dravel_gui.h. What each function reads from the style table cannot be seen there, so it is kept
by hand in STYLE_READS below; the generator refuses to run when a function of the header is missing
from that table, when the table names a function the header does not have, or when it names a slot
or property the header does not define.

Usage: scripts/gen_reference.py [--check] [output]
  --check  exit 1 (and say why) if the output file differs from what would be generated.
"""
import os
import re
import sys

from generated import write_or_check

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = os.path.join(ROOT, "gui", "dravel_gui.h")

# Style properties each function reads, by slot (GUI_CTRL_<slot>) and property (GUI_PROP_<property>).
# Words that stand for several properties of a slot: "colours" (the twelve state colours, 0-11),
# "border colours", "base colours", "text colours" (the four states' colours of that kind).
# "text layout" stands for what drawing and measuring text reads (see TEXT_LAYOUT).
# A function that draws another control also reads what that control reads ("as GuiButton").
TEXT_LAYOUT = "DEFAULT: TEXT_SIZE, TEXT_SPACING, TEXT_LINE_SPACING, TEXT_ALIGNMENT_VERTICAL, TEXT_WRAP_MODE"
NONE = "none"
STYLE_READS = {
    # global state and style
    "GuiEnable": NONE, "GuiDisable": NONE, "GuiLock": NONE, "GuiUnlock": NONE, "GuiIsLocked": NONE,
    "GuiSetAlpha": NONE, "GuiSetState": NONE, "GuiGetState": NONE, "GuiSetFont": NONE, "GuiGetFont": NONE,
    "GuiSetStyle": "writes the property it is given (a base property of slot DEFAULT goes to every slot)",
    "GuiGetStyle": "the property it is given",
    "GuiLoadStyleDefault": "writes every property of the default style",
    "GuiEnableTooltip": NONE, "GuiDisableTooltip": NONE, "GuiSetTooltip": NONE, "GuiSetIconScale": NONE,
    # text
    "GuiGetTextWidth": "DEFAULT: TEXT_SIZE, TEXT_SPACING",
    # icons
    "GuiIconText": NONE, "GuiGetIcons": NONE, "GuiLoadIconsFromMemory": NONE, "GuiLoadIcons": NONE,
    "GuiDrawIcon": NONE,
    # frame and static controls
    "GuiLabel": "LABEL: text colours, BORDER_WIDTH, TEXT_PADDING, TEXT_ALIGNMENT; text layout",
    "GuiStatusBar": "STATUSBAR: colours, BORDER_WIDTH, TEXT_PADDING, TEXT_ALIGNMENT; text layout",
    "GuiPanel": "DEFAULT: LINE_COLOR, BACKGROUND_COLOR, BORDER_COLOR_DISABLED, BASE_COLOR_DISABLED; "
                "a title bar as GuiStatusBar",
    "GuiLine": "DEFAULT: LINE_COLOR, BORDER_COLOR_DISABLED; text layout",
    "GuiGroupBox": "DEFAULT: LINE_COLOR, BORDER_COLOR_DISABLED, TEXT_SIZE; text layout",
    "GuiDummyRec": "DEFAULT: BASE_COLOR_NORMAL, BASE_COLOR_DISABLED, BORDER_WIDTH, TEXT_PADDING; "
                   "BUTTON: TEXT_COLOR_NORMAL, "
                   "TEXT_COLOR_DISABLED; text layout",
    "GuiGrid": "DEFAULT: LINE_COLOR, BORDER_COLOR_DISABLED",
    # buttons and toggles
    "GuiButton": "BUTTON: colours, BORDER_WIDTH, TEXT_PADDING, TEXT_ALIGNMENT; "
                 "DEFAULT: TEXT_LINE_SPACING (tooltip); the tooltip as GuiLabel; text layout",
    "GuiLabelButton": "LABEL: text colours, BORDER_WIDTH, TEXT_PADDING, TEXT_ALIGNMENT; text layout",
    "GuiToggle": "TOGGLE: colours, BORDER_WIDTH, TEXT_PADDING, TEXT_ALIGNMENT; "
                 "DEFAULT: TEXT_LINE_SPACING (tooltip); the tooltip as GuiLabel; text layout",
    "GuiToggleGroup": "TOGGLE: GROUP_PADDING, GROUP_SPLIT_WIDTH; each item as GuiToggle",
    "GuiToggleSlider": "TOGGLE: colours, BORDER_WIDTH, TEXT_PADDING, TEXT_ALIGNMENT; "
                       "SLIDER: BORDER_WIDTH, SLIDER_PADDING, BASE_COLOR_FOCUSED, BASE_COLOR_PRESSED; text layout",
    "GuiCheckBox": "CHECKBOX: border colours, text colours, BORDER_WIDTH, TEXT_PADDING, TEXT_ALIGNMENT, "
                   "CHECK_PADDING; LABEL: text colours; text layout",
    # selection
    "GuiComboBox": "COMBOBOX: colours, BORDER_WIDTH, TEXT_ALIGNMENT, COMBO_BUTTON_WIDTH, COMBO_BUTTON_SPACING; "
                   "the selector as GuiButton; text layout",
    "GuiDropdownBox": "DROPDOWNBOX: colours, BORDER_WIDTH, TEXT_ALIGNMENT, ARROW_PADDING, DROPDOWN_ITEMS_SPACING, "
                      "DROPDOWN_HIDE_ARROW, DROPDOWN_OPEN_UP; text layout",
    "GuiTabBarEx": "TABBAR: BORDER_COLOR_NORMAL, TAB_WIDTH, TAB_CLOSE_BUTTONS, TAB_LINE_ON_TOP; "
                   "tabs as GuiToggle; close buttons as GuiButton",
    "GuiTabBar": "as GuiTabBarEx",
    # scrolling and lists
    "GuiScrollPanel": "DEFAULT: BORDER_WIDTH, BORDER_COLOR_DISABLED, BACKGROUND_COLOR; LISTVIEW: colours, "
                      "BORDER_WIDTH, SCROLLBAR_WIDTH, SCROLLBAR_SIDE; BUTTON: BASE_COLOR_NORMAL; "
                      "SLIDER: border colours; SCROLLBAR: text colours, BORDER_WIDTH, ARROWS_VISIBLE, "
                      "SCROLL_SLIDER_PADDING, SCROLL_SLIDER_SIZE, SCROLL_PADDING, SCROLL_SPEED; "
                      "a title bar as GuiStatusBar",
    "GuiListViewEx": "DEFAULT: BORDER_WIDTH, BORDER_COLOR_DISABLED, BACKGROUND_COLOR; LISTVIEW: colours, "
                     "BORDER_WIDTH, TEXT_ALIGNMENT, LIST_ITEMS_HEIGHT, LIST_ITEMS_SPACING, SCROLLBAR_WIDTH, "
                     "LIST_ITEMS_BORDERED, LIST_ITEMS_BORDER_WIDTH; BUTTON: BASE_COLOR_NORMAL; "
                     "SLIDER: border colours; SCROLLBAR: text colours, BORDER_WIDTH, ARROWS_VISIBLE, "
                     "SCROLL_SLIDER_PADDING, SCROLL_SLIDER_SIZE, SCROLL_PADDING, SCROLL_SPEED; text layout",
    "GuiListView": "as GuiListViewEx",
    # sliders
    "GuiSlider": "SLIDER: colours, BORDER_WIDTH, TEXT_PADDING, SLIDER_WIDTH, SLIDER_PADDING; "
                 "LABEL: text colours; DEFAULT: TEXT_SIZE; text layout",
    "GuiSliderBar": "as GuiSlider, with SLIDER_WIDTH 0 for the call",
    "GuiProgressBar": "PROGRESSBAR: BORDER_COLOR_NORMAL, BORDER_COLOR_FOCUSED, BASE_COLOR_PRESSED, "
                      "BORDER_COLOR_DISABLED, BORDER_WIDTH, TEXT_PADDING, PROGRESS_PADDING, PROGRESS_FROM_RIGHT; "
                      "LABEL: text colours; DEFAULT: TEXT_SIZE; text layout",
    # text box
    "GuiTextBox": "TEXTBOX: colours, BORDER_WIDTH, TEXT_PADDING, TEXT_ALIGNMENT, TEXT_READONLY; "
                  "DEFAULT: TEXT_SIZE, TEXT_SPACING, TEXT_WRAP_MODE; the tooltip as GuiLabel; text layout",
    # value entry and dialogs
    "GuiValueBox": "VALUEBOX: colours, BORDER_WIDTH, TEXT_PADDING, TEXT_ALIGNMENT; TEXTBOX: BORDER_WIDTH; "
                   "LABEL: text colours; DEFAULT: TEXT_SIZE; text layout",
    "GuiValueBoxFloat": "VALUEBOX: colours, BORDER_WIDTH, TEXT_PADDING, TEXT_ALIGNMENT; "
                        "LABEL: text colours; DEFAULT: TEXT_SIZE; text layout",
    "GuiSpinner": "VALUEBOX: TEXT_PADDING, TEXT_ALIGNMENT, SPINNER_BUTTON_WIDTH, SPINNER_BUTTON_SPACING; "
                  "LABEL: text colours; the box as GuiValueBox, the arrows as GuiButton",
    "GuiWindowBox": "STATUSBAR: BORDER_WIDTH; the body as GuiPanel, the title bar as GuiStatusBar (aligned left), "
                    "the close button as GuiButton (border width 1, centred)",
    "GuiTextInputBox": "STATUSBAR: BORDER_WIDTH; DEFAULT: TEXT_SIZE; the frame as GuiWindowBox, the message as "
                       "GuiLabel (centred), the field as GuiTextBox (aligned left), the buttons as GuiButton "
                       "(centred), the show/hide switch as GuiToggle",
    "GuiMessageBox": "the frame as GuiWindowBox, the message as GuiLabel (centred), the buttons as GuiButton "
                     "(centred)",
    # colour
    "GuiColorPanelHSV": "COLORPICKER: border colours, BASE_COLOR_DISABLED, BORDER_WIDTH, COLOR_SELECTOR_SIZE",
    "GuiColorPanel": "as GuiColorPanelHSV",
    "GuiColorBarHue": "COLORPICKER: border colours, BORDER_WIDTH, HUEBAR_SELECTOR_HEIGHT, HUEBAR_SELECTOR_OVERFLOW",
    "GuiColorBarAlpha": "COLORPICKER: border colours, BASE_COLOR_DISABLED, BORDER_WIDTH, HUEBAR_SELECTOR_HEIGHT, "
                        "HUEBAR_SELECTOR_OVERFLOW",
    "GuiColorPicker": "COLORPICKER: HUEBAR_WIDTH, HUEBAR_PADDING; the panel as GuiColorPanelHSV, the bar as "
                      "GuiColorBarHue",
    "GuiColorPickerHSV": "as GuiColorPicker",
    # style files
    "GuiLoadStyle": "writes the properties the file names (and the font). A font line asking for a size outside 1 "
                    "to 512 pixels is left unused (at 512 px the printable ASCII characters of a common font fill "
                    "an atlas of 4096 x 4096 pixels, at 1024 px one of 8192 x 8192); a TrueType file that is damaged, has CFF outlines, or would "
                    "need more than 8192 x 4096 pixels of glyph images or atlas is refused before it is read and "
                    "counts as missing (the default font, text size 10)",
    "GuiLoadStyleFromMemory": "writes the properties the image names (and the font)",
}
GROUP_WORDS = ("colours", "border colours", "base colours", "text colours")


def parse(text):
    """Families of functions, groups of constants and the result-code note of the header."""
    families, groups = [], []
    top = re.match(r"/\*(.*?)\*/", text, re.S).group(1)
    note = re.search(r"Result codes of controls:(.*?)(?:\n \*\s*\n|$)", top, re.S).group(1)
    note = " ".join(["Result codes of controls:"] + [line.strip(" *") for line in note.splitlines() if line.strip(" *")])

    pending = []               # comments just before an enum, each joined into one line
    open_comment = False       # inside a comment of several lines, outside an enum
    group = None               # the enum being read
    for line in text.splitlines():
        s = line.strip()
        m = re.match(r"/\* -+ (.+?) \*/$", s)
        if m:
            if m.group(1) != "constants":
                families.append({"name": m.group(1), "functions": []})
            pending = []
            continue
        m = re.match(r"GUIAPI\s+(.*?)\s*\b(Gui\w+)\((.*)\);\s*(?:/\*\s*(.*?)\s*\*/)?$", s)
        if m:
            ret, name, params, comment = m.groups()
            families[-1]["functions"].append({"name": name, "return": ret.strip(), "params": params,
                                              "result": comment or ""})
            continue
        if group is None:
            if open_comment:
                pending[-1] += " " + s.strip("*/ ").strip()
                open_comment = not s.endswith("*/")
            elif s == "enum {":
                title = [p for p in pending if "Do not edit" not in p]
                group = {"title": " ".join(title), "blocks": [{"note": "", "rows": []}]}
            elif s.startswith("/*"):
                pending.append(s[2:].rstrip("*/ ").strip())
                open_comment = not s.endswith("*/")
            elif s:
                pending = []
            continue
        if s.startswith("}"):
            groups.append(group)
            group, pending = None, []
            continue
        m = re.match(r"(GUI_\w+)\s*=\s*(-?\w+),?\s*(?:/\*\s*(.*?)\s*\*/)?$", s)
        if m:
            group["blocks"][-1]["rows"].append(m.groups())
            continue
        m = re.match(r"/\*\s*(\d+) is reserved:?\s*(.*?)\s*\*/$", s)
        if m:
            group["blocks"][-1]["rows"].append(("(reserved)", m.group(1), m.group(2) or "no control reads it"))
            continue
        if s.startswith("/*"):
            group["blocks"].append({"note": s[2:].strip(), "rows": []})
            if s.endswith("*/"):
                group["blocks"][-1]["note"] = s[2:-2].strip()
        elif s.startswith("*") and group["blocks"][-1]["note"]:
            group["blocks"][-1]["note"] += " " + s.strip("*/ ").strip()
    return families, groups, note


def check_style_reads(functions, constants):
    """Problems of STYLE_READS against the header: missing or unknown functions, unknown names."""
    problems = []
    names = [f["name"] for f in functions]
    problems += [f"{n}: no entry in STYLE_READS" for n in names if n not in STYLE_READS]
    problems += [f"{n}: in STYLE_READS but not in the header" for n in STYLE_READS if n not in names]
    for name, reads in STYLE_READS.items():
        for ref in re.findall(r"\bas (Gui\w+)", reads):
            if ref not in names:
                problems.append(f"{name}: refers to unknown {ref}")
        for clause in reads.split(";"):
            m = re.match(r"\s*([A-Z]+):\s*(.*)", clause)
            if not m:
                continue
            if "GUI_CTRL_" + m.group(1) not in constants:
                problems.append(f"{name}: unknown slot {m.group(1)}")
            for item in m.group(2).split(","):
                item = re.sub(r"\s*\(.*?\)", "", item).strip()
                if item in GROUP_WORDS:
                    continue
                if "GUI_PROP_" + item not in constants:
                    problems.append(f"{name}: unknown property {item}")
    return problems


def generate():
    with open(HEADER) as f:
        families, groups, note = parse(f.read())
    functions = [fn for fam in families for fn in fam["functions"]]
    constants = {row[0] for g in groups for b in g["blocks"] for row in b["rows"]}
    problems = check_style_reads(functions, constants)
    if problems:
        raise SystemExit("scripts/gen_reference.py: STYLE_READS does not match gui/dravel_gui.h:\n  "
                         + "\n  ".join(problems))

    out = [
        "# GUI reference",
        "",
        "<!-- Generated by scripts/gen_reference.py from gui/dravel_gui.h: do not edit by hand. -->",
        "",
        f"Every function of the GUI module ({len(functions)}), exported from `dravel` under its own name, "
        "with its C declaration (the arguments), what it returns, and the style properties it reads; then "
        "every constant with its meaning. Declare what a script uses with `ffi.cdef`, or take all of it from "
        "`lua/dravel/api.lua` (`local api = require \"dravel.api\"`).",
        "",
        note,
        "",
        "Edit flags: the caller keeps the flag and flips it when the control asks: on a result of 1 for "
        "`GuiTextBox`, `GuiValueBox`, `GuiValueBoxFloat` and `GuiSpinner`; on any result other than 0 for "
        "`GuiDropdownBox`, which returns 1 when its list opens or closes without a new entry and 2 when it "
        "closes on a new entry.",
        "",
        "Before the first control: controls draw into the window, so `InitWindow` comes first, and they are "
        "called between `BeginDrawing` and `EndDrawing`.",
        "",
        "Item lists: `GuiToggleGroup`, `GuiToggleSlider`, `GuiComboBox`, `GuiDropdownBox`, `GuiTabBar`, "
        "`GuiListView` and the buttons of `GuiMessageBox` and `GuiTextInputBox` take their items as one text "
        "separated by `;` or a newline (`\"Red;Green;Blue\"` is three items, `\"a;;b\"` three with an "
        "empty middle one, `\"\"` one empty item), numbered from 0. In a toggle group `;` starts the next "
        "column and a newline the next row; the other controls read the first 1023 bytes and at most 127 "
        "items, so the single-text `GuiListView` shows at most 128 items, the last of them empty when the "
        "text holds more (`GuiListViewEx` shows as many as its count).",
        "",
        "Fonts: a font handed to `GuiSetFont` belongs to the GUI from then on and is released by the next "
        "return to the default style (`GuiLoadStyleDefault`); a script that unloads it as well frees it "
        "twice. `GuiSetFont` itself releases nothing: the font it replaces stays whose it was, so a script "
        "may switch between fonts of its own, or keep a style's font it took with `GuiGetFont`. A font a "
        "style file loads is released by the next return to the default style or by the next style file "
        "that brings a font of its own.",
        "",
        "String arrays: `GuiListViewEx` and `GuiTabBarEx` take a `const char **` and a count. From Lua, "
        "`ffi.new(\"const char *[?]\", #names, names)` builds it from a table of strings; the array points "
        "into those strings, so keep the table alive as long as the array is used.",
        "",
        "Text buffers: `textSize` (`GuiTextBox`) and `textMaxSize` (`GuiTextInputBox`) are the size of the "
        "caller's whole buffer in bytes, terminating zero included: the text keeps at most one byte less, "
        "and a character that does not fit whole is dropped.",
        "",
        "Dialogs over other controls: each control takes the pointer's input when it is called, so a click "
        "on a `GuiMessageBox` or `GuiTextInputBox` drawn over other controls also reaches every control "
        "called before it in the frame (a list view under the dialog's button changes its selection). To "
        "make a dialog modal, lock the GUI before the other controls and unlock it just before the dialog, "
        "for as long as the dialog is open; and show it from the frame after the one whose click asked for "
        "it, so that this click does not answer it at once. `dravel.ui` does this for its dialogs "
        "([docs/ui.md](ui.md)).",
        "",
        "```lua",
        "local modal = asking             -- true since a frame before this one",
        "if modal then C.GuiLock() end",
        "-- ... the other controls; one of them may set asking = true ...",
        "if modal then",
        "  C.GuiUnlock()",
        "  if C.GuiMessageBox(box, \"Delete task\", \"Delete it?\", \"Delete;Keep\", pressed) == 1 then",
        "    asking = false                 -- pressed[0]: 1 Delete, 2 Keep, 0 the close button",
        "  end",
        "end",
        "```",
        "",
        "Style properties are named by slot (`GUI_CTRL_<slot>`) and property (`GUI_PROP_<property>`). "
        "*colours* are a slot's twelve state colours (properties 0-11); *border*, *base* and *text colours* "
        "the four states' colours of that kind. *text layout* is what drawing and measuring text reads: "
        f"{TEXT_LAYOUT}. Every control also reads the global state, lock and alpha (`GuiSetState`, `GuiLock`, "
        "`GuiSetAlpha`).",
        "",
        "## Functions",
        "",
    ]
    for fam in families:
        out.append(f"- [{fam['name'].capitalize()}](#{anchor(fam['name'])}): "
                   + ", ".join(f"`{fn['name']}`" for fn in fam["functions"]))
    out.append("")
    for fam in families:
        out += [f"### {fam['name'].capitalize()}", ""]
        out += ["| function | returns | style properties read |", "|---|---|---|"]
        for fn in fam["functions"]:
            signature = f"{fn['return']} {fn['name']}({fn['params']})".replace("* ", "*").replace("|", "\\|")
            out.append(f"| `{signature}` | {fn['result'] or ' '} | {STYLE_READS[fn['name']]} |")
        out.append("")

    out += ["## Constants", ""]
    for g in groups:
        title, _, rest = g["title"].rstrip(".").partition(": ")
        out += [f"### {title}", ""]
        if rest:
            out += [rest[0].upper() + rest[1:] + ".", ""]
        icons = all(row[0].startswith("GUI_ICON_") for b in g["blocks"] for row in b["rows"])
        if icons:
            out += ["The pictures: [icons.png](icons.png).", ""]
        for b in g["blocks"]:
            if icons:
                names = ", ".join(f"`{name[len('GUI_ICON_'):]}` {value}" + (f" ({meaning})" if meaning else "")
                                  for name, value, meaning in b["rows"])
                out += [(f"**{b['note']}**: " if b["note"] else "") + names, ""]
                continue
            if b["note"]:
                out += [b["note"], ""]
            if not b["rows"]:
                continue
            out += ["| name | value | meaning |", "|---|---|---|"]
            out += [f"| `{name}` | {value} | {meaning or ''} |" for name, value, meaning in b["rows"]]
            out.append("")
    return "\n".join(out).rstrip("\n") + "\n"


def anchor(title):
    return re.sub(r"[^a-z0-9 -]", "", title.lower()).replace(" ", "-")


def main(argv):
    return write_or_check(argv, os.path.join(ROOT, "docs", "reference.md"), generate, "scripts/gen_reference.py")

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
