/* dravel_gui.h: the public interface of dravel's immediate-mode GUI.
 *
 * Every function below is exported from the dravel executable under its plain
 * name; scripts declare the ones they use with ffi.cdef and call them through
 * ffi.C once per control per frame, between BeginDrawing and EndDrawing.
 * The header is C-compatible and kept simple enough for a generator to turn
 * into ffi.cdef text: plain anonymous enums, one declaration per line, and the
 * GUIAPI marker in front of each exported function.
 *
 * Sections: constants (states, slots, properties, alignments, wrap modes),
 * then the functions by family (state and style, text, icons, frame and static
 * controls, buttons and toggles, selection, scrolling and lists, sliders, text
 * box, value entry and dialogs, colour, style files), then the icon ids.
 *
 * Result codes of controls: 0 nothing to report; 1 a click, or the request to
 * flip the caller's edit flag; 2 the caller's value changed in this call;
 * 4 a tab close was requested. Dialogs return 1 when answered.
 */
#ifndef DRAVEL_GUI_H
#define DRAVEL_GUI_H

#include "raylib.h"

/* Marks a function exported from the executable; everything else is hidden. */
#ifndef GUIAPI
#if defined(__GNUC__)
#define GUIAPI __attribute__((visibility("default")))
#else
#define GUIAPI
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------ constants */

/* Control states: the global state and the state a control draws in. */
enum {
    GUI_STATE_NORMAL = 0,   /* idle */
    GUI_STATE_FOCUSED = 1,  /* pointer over the control */
    GUI_STATE_PRESSED = 2,  /* control being pressed or dragged */
    GUI_STATE_DISABLED = 3  /* drawn greyed, takes no input */
};

/* Style slots: one row of 24 properties per kind of control. */
enum {
    GUI_CTRL_DEFAULT = 0,      /* module-wide defaults; panels, lines, grids, text layout */
    GUI_CTRL_LABEL = 1,        /* labels, label buttons, tooltips, dialog texts */
    GUI_CTRL_BUTTON = 2,       /* buttons, also inside other controls */
    GUI_CTRL_TOGGLE = 3,       /* toggles, toggle groups, toggle sliders, tabs */
    GUI_CTRL_SLIDER = 4,       /* sliders, slider bars, toggle slider knob */
    GUI_CTRL_PROGRESSBAR = 5,  /* progress bars */
    GUI_CTRL_CHECKBOX = 6,     /* check boxes */
    GUI_CTRL_COMBOBOX = 7,     /* combo boxes */
    GUI_CTRL_DROPDOWNBOX = 8,  /* dropdown boxes */
    GUI_CTRL_TEXTBOX = 9,      /* text boxes, the text input dialog's field */
    GUI_CTRL_VALUEBOX = 10,    /* integer and float value boxes, spinners */
    GUI_CTRL_TABBAR = 11,      /* tab bars */
    GUI_CTRL_LISTVIEW = 12,    /* list views, scroll panels */
    GUI_CTRL_COLORPICKER = 13, /* colour panels, hue and alpha bars, pickers */
    GUI_CTRL_SCROLLBAR = 14,   /* scroll bars */
    GUI_CTRL_STATUSBAR = 15    /* status bars, window box title bars */
};

/* Style properties: ids 0-15 mean the same in every slot, ids 16-23 what
 * their slot gives them (groups below). One enum, so that properties mix
 * freely in expressions. */
enum {
    /* Base properties 0-15: the same meaning in every slot. Colours are 0xRRGGBBAA;
     * the colour of kind k (0 border, 1 base, 2 text) in state s is property 3*s + k.
     * A write to slot 0 of a base property is copied to every slot. */
    GUI_PROP_BORDER_COLOR_NORMAL = 0,       /* border colour, normal state */
    GUI_PROP_BASE_COLOR_NORMAL = 1,         /* fill colour, normal state */
    GUI_PROP_TEXT_COLOR_NORMAL = 2,         /* text colour, normal state */
    GUI_PROP_BORDER_COLOR_FOCUSED = 3,      /* border colour, focused */
    GUI_PROP_BASE_COLOR_FOCUSED = 4,        /* fill colour, focused */
    GUI_PROP_TEXT_COLOR_FOCUSED = 5,        /* text colour, focused */
    GUI_PROP_BORDER_COLOR_PRESSED = 6,      /* border colour, pressed */
    GUI_PROP_BASE_COLOR_PRESSED = 7,        /* fill colour, pressed */
    GUI_PROP_TEXT_COLOR_PRESSED = 8,        /* text colour, pressed */
    GUI_PROP_BORDER_COLOR_DISABLED = 9,     /* border colour, disabled */
    GUI_PROP_BASE_COLOR_DISABLED = 10,      /* fill colour, disabled */
    GUI_PROP_TEXT_COLOR_DISABLED = 11,      /* text colour, disabled */
    GUI_PROP_BORDER_WIDTH = 12,             /* border width in pixels */
    GUI_PROP_TEXT_PADDING = 13,             /* distance of the text from the control's edge */
    GUI_PROP_TEXT_ALIGNMENT = 14,           /* horizontal text alignment (GUI_TEXT_ALIGN_*); side of a label */
    /* 15 is reserved: stored, propagated and loaded, read by no control */

    /* Extended properties of slot 0 (GUI_CTRL_DEFAULT): module-wide settings. */
    GUI_PROP_TEXT_SIZE = 16,                /* font size in pixels of all GUI text */
    GUI_PROP_TEXT_SPACING = 17,             /* extra pixels after every glyph */
    GUI_PROP_LINE_COLOR = 18,               /* colour of lines and grid lines */
    GUI_PROP_BACKGROUND_COLOR = 19,         /* fill of panels, list views, scroll panels */
    GUI_PROP_TEXT_LINE_SPACING = 20,        /* extra pixels between text lines */
    GUI_PROP_TEXT_ALIGNMENT_VERTICAL = 21,  /* vertical text alignment (GUI_TEXT_ALIGN_V_*) */
    GUI_PROP_TEXT_WRAP_MODE = 22,           /* text wrapping (GUI_TEXT_WRAP_*); text boxes edit only at 0 */
    /* 23 is reserved */

    /* Extended properties of GUI_CTRL_TOGGLE. */
    GUI_PROP_GROUP_PADDING = 16,            /* gap between the toggles of a toggle group */
    GUI_PROP_GROUP_SPLIT_WIDTH = 17,        /* nonzero: a toggle group's width is shared among its items */

    /* Extended properties of GUI_CTRL_SLIDER. */
    GUI_PROP_SLIDER_WIDTH = 16,             /* handle width; 0 selects the bar form */
    GUI_PROP_SLIDER_PADDING = 17,           /* vertical inset of handle or bar inside the frame */

    /* Extended properties of GUI_CTRL_PROGRESSBAR. */
    GUI_PROP_PROGRESS_PADDING = 16,         /* vertical inset of the fill */
    GUI_PROP_PROGRESS_FROM_RIGHT = 17,      /* nonzero: the fill is anchored at the right end */

    /* Extended properties of GUI_CTRL_CHECKBOX. */
    GUI_PROP_CHECK_PADDING = 16,            /* inset of the check mark inside the box */

    /* Extended properties of GUI_CTRL_COMBOBOX. */
    GUI_PROP_COMBO_BUTTON_WIDTH = 16,       /* width of the selector button */
    GUI_PROP_COMBO_BUTTON_SPACING = 17,     /* gap between box and selector button */

    /* Extended properties of GUI_CTRL_DROPDOWNBOX. */
    GUI_PROP_ARROW_PADDING = 16,            /* distance of the arrow icon from the right edge */
    GUI_PROP_DROPDOWN_ITEMS_SPACING = 17,   /* gap between the box and the items, and between items */
    GUI_PROP_DROPDOWN_HIDE_ARROW = 18,      /* nonzero hides the arrow icon */
    GUI_PROP_DROPDOWN_OPEN_UP = 19,         /* 1 opens the list upwards */

    /* Extended properties of GUI_CTRL_TEXTBOX. */
    GUI_PROP_TEXT_READONLY = 16,            /* nonzero: the box never edits and shows no cursor */

    /* Extended properties of GUI_CTRL_VALUEBOX. */
    GUI_PROP_SPINNER_BUTTON_WIDTH = 16,     /* width of each spinner button */
    GUI_PROP_SPINNER_BUTTON_SPACING = 17,   /* gap between value box and spinner buttons */

    /* Extended properties of GUI_CTRL_TABBAR. */
    GUI_PROP_TAB_WIDTH = 16,                /* width of each tab */
    GUI_PROP_TAB_CLOSE_BUTTONS = 17,        /* nonzero draws a close button on each tab */
    GUI_PROP_TAB_LINE_ON_TOP = 18,          /* 1 draws the row line along the top edge */

    /* Extended properties of GUI_CTRL_LISTVIEW (also read by scroll panels). */
    GUI_PROP_LIST_ITEMS_HEIGHT = 16,        /* height of each list item */
    GUI_PROP_LIST_ITEMS_SPACING = 17,       /* gap around and between list items */
    GUI_PROP_SCROLLBAR_WIDTH = 18,          /* width of the scroll bars of lists and panels */
    GUI_PROP_SCROLLBAR_SIDE = 19,           /* scroll panel's vertical bar: 0 left, else right */
    GUI_PROP_LIST_ITEMS_BORDERED = 20,      /* nonzero frames every item */
    GUI_PROP_LIST_ITEMS_BORDER_WIDTH = 21,  /* border width of item frames and highlights */

    /* Extended properties of GUI_CTRL_COLORPICKER. */
    GUI_PROP_COLOR_SELECTOR_SIZE = 16,      /* side of the selector square in the colour panel */
    GUI_PROP_HUEBAR_WIDTH = 17,             /* width of a picker's hue bar */
    GUI_PROP_HUEBAR_PADDING = 18,           /* gap between colour panel and hue bar */
    GUI_PROP_HUEBAR_SELECTOR_HEIGHT = 19,   /* thickness of the hue and alpha bar selectors */
    GUI_PROP_HUEBAR_SELECTOR_OVERFLOW = 20, /* how far a bar selector reaches past the bar */

    /* Extended properties of GUI_CTRL_SCROLLBAR. */
    GUI_PROP_ARROWS_SIZE = 16,              /* arrow size; stored, read by no control */
    GUI_PROP_ARROWS_VISIBLE = 17,           /* nonzero shows arrow buttons at both ends */
    GUI_PROP_SCROLL_SLIDER_PADDING = 18,    /* inset of the slider across the track */
    GUI_PROP_SCROLL_SLIDER_SIZE = 19,       /* length of the slider along the track */
    GUI_PROP_SCROLL_PADDING = 20,           /* inset of the track across the bar */
    GUI_PROP_SCROLL_SPEED = 21              /* one arrow step moves the value by range / this */
};

/* Horizontal text alignment (GUI_PROP_TEXT_ALIGNMENT). */
enum {
    GUI_TEXT_ALIGN_LEFT = 0,   /* text starts at the left edge */
    GUI_TEXT_ALIGN_CENTER = 1, /* text centred */
    GUI_TEXT_ALIGN_RIGHT = 2   /* text ends at the right edge */
};

/* Vertical text alignment (GUI_PROP_TEXT_ALIGNMENT_VERTICAL). */
enum {
    GUI_TEXT_ALIGN_V_TOP = 0,    /* first line at the top edge */
    GUI_TEXT_ALIGN_V_MIDDLE = 1, /* lines centred vertically */
    GUI_TEXT_ALIGN_V_BOTTOM = 2  /* last line at the bottom edge */
};

/* Text wrapping (GUI_PROP_TEXT_WRAP_MODE). */
enum {
    GUI_TEXT_WRAP_NONE = 0, /* one row per line; a line too wide ends in "..." */
    GUI_TEXT_WRAP_CHAR = 1, /* a new row at any glyph that would cross the edge */
    GUI_TEXT_WRAP_WORD = 2  /* a new row before a word that would cross the edge */
};

/* ------------------------------------------------------ global state and style */

GUIAPI void GuiEnable(void);                                        /* none; disabled state back to normal */
GUIAPI void GuiDisable(void);                                       /* none; normal state to disabled */
GUIAPI void GuiLock(void);                                          /* none; every control stops taking input */
GUIAPI void GuiUnlock(void);                                        /* none; controls take input again */
GUIAPI bool GuiIsLocked(void);                                      /* whether the GUI is locked */
GUIAPI void GuiSetAlpha(float alpha);                               /* none; global alpha, clamped to 0..1 */
GUIAPI void GuiSetState(int state);                                 /* none; stores the global state unchecked */
GUIAPI int GuiGetState(void);                                       /* the global state */
GUIAPI void GuiSetFont(Font font);                                  /* none; the GUI font (ignored without texture) */
GUIAPI Font GuiGetFont(void);                                       /* a copy of the GUI font */
GUIAPI void GuiSetStyle(int control, int property, int value);      /* none; one style property (slot 0 base: all slots) */
GUIAPI int GuiGetStyle(int control, int property);                  /* one style property; 0 for ids outside the table */
GUIAPI void GuiLoadStyleDefault(void);                              /* none; installs the default style and font */
GUIAPI void GuiEnableTooltip(void);                                 /* none; tooltips shown */
GUIAPI void GuiDisableTooltip(void);                                /* none; tooltips hidden */
GUIAPI void GuiSetTooltip(const char *tooltip);                     /* none; the tooltip text (kept by pointer, may be NULL) */
GUIAPI void GuiSetIconScale(int scale);                             /* none; pixel size of icons in text (ignored below 1) */

/* ----------------------------------------------------------------------- text */

GUIAPI int GuiGetTextWidth(const char *text);                       /* width in pixels of the widest line; 0 for NULL */

/* ---------------------------------------------------------------------- icons */

GUIAPI const char *GuiIconText(int iconId, const char *text);       /* "#%03i#" code, followed by text; static buffer */
GUIAPI unsigned int *GuiGetIcons(void);                             /* the active icon table, 8 words per icon */
GUIAPI char **GuiLoadIconsFromMemory(const unsigned char *fileData, int dataSize, bool loadIconsName); /* 512 names to free(), or NULL */
GUIAPI char **GuiLoadIcons(const char *fileName, bool loadIconsName); /* 512 names to free(), or NULL */
GUIAPI void GuiDrawIcon(int iconId, int posX, int posY, int pixelSize, Color color); /* none; draws one icon */

/* ----------------------------------------------------- frame and static controls */

GUIAPI int GuiLabel(Rectangle bounds, const char *text);            /* always 0 */
GUIAPI int GuiStatusBar(Rectangle bounds, const char *text);        /* 1 when clicked */
GUIAPI int GuiPanel(Rectangle bounds, const char *text);            /* 1 when its title bar was clicked */
GUIAPI int GuiLine(Rectangle bounds, const char *text);             /* always 0 */
GUIAPI int GuiGroupBox(Rectangle bounds, const char *text);         /* always 0 */
GUIAPI int GuiDummyRec(Rectangle bounds, const char *text);         /* 1 when clicked */
GUIAPI int GuiGrid(Rectangle bounds, const char *text, float spacing, int subdivisions, Vector2 *mouseCell); /* 1 while the pointer is over it */

/* --------------------------------------------------------- buttons and toggles */

GUIAPI int GuiButton(Rectangle bounds, const char *text);           /* 1 when clicked */
GUIAPI int GuiLabelButton(Rectangle bounds, const char *text);      /* 1 when clicked */
GUIAPI int GuiToggle(Rectangle bounds, const char *text, bool *active); /* 2 when flipped */
GUIAPI int GuiToggleGroup(Rectangle bounds, const char *text, int *active); /* 2 when *active changed */
GUIAPI int GuiToggleSlider(Rectangle bounds, const char *text, int *active); /* 2 when changed, 1 when clicked back to its value */
GUIAPI int GuiCheckBox(Rectangle bounds, const char *text, bool *checked); /* 2 when flipped */

/* ---------------------------------------------------------------- selection */

GUIAPI int GuiComboBox(Rectangle bounds, const char *text, int *active); /* 2 when *active changed */
GUIAPI int GuiDropdownBox(Rectangle bounds, const char *text, int *active, bool editMode); /* 1 flip editMode, 2 also a new entry */
GUIAPI int GuiTabBarEx(Rectangle bounds, const char **text, int count, int unused1, int *active, int unused2); /* 2 tab changed, 4 close requested */
GUIAPI int GuiTabBar(Rectangle bounds, const char *text, int unused, int *active); /* 2 tab changed, 4 close requested */

/* ------------------------------------------------------- scrolling and lists */

GUIAPI int GuiScrollPanel(Rectangle bounds, const char *text, Rectangle content, Vector2 *scroll, Rectangle *view); /* 1 when its title bar was clicked */
GUIAPI int GuiListViewEx(Rectangle bounds, const char **text, int count, int *scrollIndex, int *active, int *focus); /* 2 when the selection changed */
GUIAPI int GuiListView(Rectangle bounds, const char *text, int *scrollIndex, int *active); /* 2 when the selection changed */

/* ----------------------------------------------------------------- sliders */

GUIAPI int GuiSlider(Rectangle bounds, const char *textLeft, const char *textRight, float *value, float minValue, float maxValue); /* 2 when *value changed */
GUIAPI int GuiSliderBar(Rectangle bounds, const char *textLeft, const char *textRight, float *value, float minValue, float maxValue); /* 2 when *value changed */
GUIAPI int GuiProgressBar(Rectangle bounds, const char *textLeft, const char *textRight, float *value, float minValue, float maxValue); /* 2 when *value was clamped */

/* ----------------------------------------------------------------- text box */

GUIAPI int GuiTextBox(Rectangle bounds, char *text, int textSize, bool editMode); /* 1 flip editMode */

/* ------------------------------------------------- value entry and dialogs */

GUIAPI int GuiValueBox(Rectangle bounds, const char *text, int *value, int minValue, int maxValue, bool editMode); /* 1 flip editMode */
GUIAPI int GuiValueBoxFloat(Rectangle bounds, const char *text, char *textValue, float *value, bool editMode); /* 1 flip editMode */
GUIAPI int GuiSpinner(Rectangle bounds, const char *text, int *value, int minValue, int maxValue, bool editMode); /* 1 flip editMode */
GUIAPI int GuiWindowBox(Rectangle bounds, const char *title);       /* 1 when its close button was clicked */
GUIAPI int GuiTextInputBox(Rectangle bounds, const char *title, const char *message, char *text, int textMaxSize, const char *buttons, int *pressedButton, bool *secretViewActive); /* 1 when answered */
GUIAPI int GuiMessageBox(Rectangle bounds, const char *title, const char *message, const char *buttons, int *pressedButton); /* 1 when answered */

/* ------------------------------------------------------------------ colour */

GUIAPI int GuiColorPanelHSV(Rectangle bounds, const char *text, Vector3 *colorHsv); /* 2 when changed */
GUIAPI int GuiColorPanel(Rectangle bounds, const char *text, Color *color); /* 2 when changed */
GUIAPI int GuiColorBarHue(Rectangle bounds, const char *text, float *value); /* 2 when changed */
GUIAPI int GuiColorBarAlpha(Rectangle bounds, const char *text, float *alpha); /* 2 when changed */
GUIAPI int GuiColorPicker(Rectangle bounds, const char *text, Color *color); /* 2 when changed */
GUIAPI int GuiColorPickerHSV(Rectangle bounds, const char *text, Vector3 *colorHsv); /* 2 when changed */

/* ------------------------------------------------------------- style files */

GUIAPI void GuiLoadStyle(const char *fileName);                     /* none; loads a text or binary style file */
GUIAPI void GuiLoadStyleFromMemory(const unsigned char *fileData, int dataSize); /* none; loads a binary style image */

/* Icon ids (GUI_ICON_...) */

#ifdef __cplusplus
}
#endif

#endif /* DRAVEL_GUI_H */
