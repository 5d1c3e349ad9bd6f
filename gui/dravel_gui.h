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
GUIAPI void GuiSetFont(Font font);                                  /* none; the GUI font, the GUI's from then on (ignored without texture) */
GUIAPI Font GuiGetFont(void);                                       /* a copy of the GUI font */
GUIAPI void GuiSetStyle(int control, int property, int value);      /* none; one style property (slot 0 base: all slots) */
GUIAPI int GuiGetStyle(int control, int property);                  /* one style property; 0 for ids outside the table */
GUIAPI void GuiLoadStyleDefault(void);                              /* none; installs the default style and font, releasing the GUI's font */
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

/* Icon ids (GUI_ICON_...): generated by scripts/icon_set.py from gui/icon_pictures.inc. */
/* Do not edit by hand: change the pictures file and run `scripts/icon_set.py ids`. */
enum {
    GUI_ICON_NONE = 0,  /* empty icon */
    /* Files and folders */
    GUI_ICON_FOLDER = 1,
    GUI_ICON_FOLDER_OPEN = 2,
    GUI_ICON_FOLDER_ADD = 3,
    GUI_ICON_FOLDER_REMOVE = 4,
    GUI_ICON_FOLDER_PARENT = 5,
    GUI_ICON_FILE = 6,
    GUI_ICON_FILE_NEW = 7,
    GUI_ICON_FILE_TEXT = 8,
    GUI_ICON_FILE_IMAGE = 9,
    GUI_ICON_FILE_AUDIO = 10,
    GUI_ICON_FILE_TABLE = 11,
    GUI_ICON_FILE_DELETE = 12,
    GUI_ICON_FILE_IMPORT = 13,
    GUI_ICON_FILE_EXPORT = 14,
    GUI_ICON_FILES = 15,
    GUI_ICON_SAVE = 16,
    GUI_ICON_SAVE_AS = 17,
    GUI_ICON_ARCHIVE = 18,
    GUI_ICON_PRINTER = 19,
    GUI_ICON_DRIVE = 20,
    /* Editing */
    GUI_ICON_CUT = 21,
    GUI_ICON_COPY = 22,
    GUI_ICON_PASTE = 23,
    GUI_ICON_CLIPBOARD = 24,
    GUI_ICON_UNDO = 25,
    GUI_ICON_REDO = 26,
    GUI_ICON_DELETE = 27,
    GUI_ICON_SELECT_ALL = 28,
    GUI_ICON_FIND = 29,
    GUI_ICON_REPLACE = 30,
    GUI_ICON_EDIT = 31,
    GUI_ICON_RENAME = 32,
    GUI_ICON_BACKSPACE = 33,
    GUI_ICON_FILTER = 34,
    GUI_ICON_HISTORY = 35,
    GUI_ICON_CLEAR = 36,
    /* View and window */
    GUI_ICON_ZOOM_IN = 37,
    GUI_ICON_ZOOM_OUT = 38,
    GUI_ICON_ZOOM_FIT = 39,
    GUI_ICON_ZOOM_ACTUAL = 40,
    GUI_ICON_GRID = 41,
    GUI_ICON_GRID_DOTS = 42,
    GUI_ICON_LAYERS = 43,
    GUI_ICON_EYE_OPEN = 44,  /* drawn by the controls themselves */
    GUI_ICON_EYE_CLOSED = 45,  /* drawn by the controls themselves */
    GUI_ICON_WINDOW = 46,
    GUI_ICON_WINDOWS = 47,
    GUI_ICON_MAXIMIZE = 48,
    GUI_ICON_MINIMIZE = 49,
    GUI_ICON_RESTORE = 50,
    GUI_ICON_FULLSCREEN = 51,
    GUI_ICON_FULLSCREEN_EXIT = 52,
    GUI_ICON_SPLIT_COLUMNS = 53,
    GUI_ICON_SPLIT_ROWS = 54,
    GUI_ICON_SIDEBAR_LEFT = 55,
    GUI_ICON_SIDEBAR_RIGHT = 56,
    GUI_ICON_PANEL_BOTTOM = 57,
    GUI_ICON_TILES = 58,
    GUI_ICON_LIST_VIEW = 59,
    GUI_ICON_MONITOR = 60,
    /* Text and alignment */
    GUI_ICON_FONT = 61,
    GUI_ICON_TEXT_BOLD = 62,
    GUI_ICON_TEXT_ITALIC = 63,
    GUI_ICON_TEXT_UNDERLINE = 64,
    GUI_ICON_TEXT_STRIKE = 65,
    GUI_ICON_TEXT_SIZE_UP = 66,
    GUI_ICON_TEXT_SIZE_DOWN = 67,
    GUI_ICON_TEXT_COLOR = 68,
    GUI_ICON_SUPERSCRIPT = 69,
    GUI_ICON_SUBSCRIPT = 70,
    GUI_ICON_ALIGN_LEFT = 71,
    GUI_ICON_ALIGN_CENTER = 72,
    GUI_ICON_ALIGN_RIGHT = 73,
    GUI_ICON_ALIGN_JUSTIFY = 74,
    GUI_ICON_ALIGN_TOP = 75,
    GUI_ICON_ALIGN_MIDDLE = 76,
    GUI_ICON_ALIGN_BOTTOM = 77,
    GUI_ICON_INDENT = 78,
    GUI_ICON_OUTDENT = 79,
    GUI_ICON_LINE_SPACING = 80,
    GUI_ICON_LIST_BULLETS = 81,
    GUI_ICON_LIST_NUMBERS = 82,
    GUI_ICON_LIST_CHECKS = 83,
    GUI_ICON_PARAGRAPH = 84,
    GUI_ICON_TEXT_CURSOR = 85,
    GUI_ICON_TEXT_WRAP = 86,
    GUI_ICON_QUOTE = 87,
    GUI_ICON_CODE = 88,
    /* Arrows and navigation */
    GUI_ICON_ARROW_LEFT = 89,
    GUI_ICON_ARROW_RIGHT = 90,
    GUI_ICON_ARROW_UP = 91,
    GUI_ICON_ARROW_DOWN = 92,
    GUI_ICON_ARROW_UP_LEFT = 93,
    GUI_ICON_ARROW_UP_RIGHT = 94,
    GUI_ICON_ARROW_DOWN_LEFT = 95,
    GUI_ICON_ARROW_DOWN_RIGHT = 96,
    GUI_ICON_CHEVRON_LEFT = 97,
    GUI_ICON_CHEVRON_RIGHT = 98,
    GUI_ICON_CHEVRON_UP = 99,
    GUI_ICON_CHEVRON_DOWN = 100,
    GUI_ICON_CHEVRONS_LEFT = 101,
    GUI_ICON_CHEVRONS_RIGHT = 102,
    GUI_ICON_CHEVRONS_UP = 103,
    GUI_ICON_CHEVRONS_DOWN = 104,
    GUI_ICON_ARROW_TO_START = 105,
    GUI_ICON_ARROW_TO_END = 106,
    GUI_ICON_ARROW_TO_TOP = 107,
    GUI_ICON_ARROW_TO_BOTTOM = 108,
    GUI_ICON_ARROWS_HORIZONTAL = 109,
    GUI_ICON_ARROWS_VERTICAL = 110,
    GUI_ICON_MOVE = 111,
    GUI_ICON_SWAP = 112,
    GUI_ICON_SORT_ASCENDING = 113,
    GUI_ICON_SORT_DESCENDING = 114,
    GUI_ICON_REFRESH = 115,
    GUI_ICON_UPLOAD = 116,
    GUI_ICON_DOWNLOAD = 117,
    GUI_ICON_ARROW_LEFT_FILL = 118,  /* drawn by the controls themselves */
    GUI_ICON_ARROW_RIGHT_FILL = 119,  /* drawn by the controls themselves */
    GUI_ICON_ARROW_DOWN_FILL = 120,  /* drawn by the controls themselves */
    GUI_ICON_ARROW_UP_FILL = 121,  /* drawn by the controls themselves */
    GUI_ICON_LOGIN = 122,
    GUI_ICON_LOGOUT = 123,
    GUI_ICON_RETURN = 124,
    /* Marks: add, remove, close, check */
    GUI_ICON_ADD = 125,
    GUI_ICON_REMOVE = 126,
    GUI_ICON_CLOSE = 127,
    GUI_ICON_CROSS_SMALL = 128,  /* drawn by the controls themselves */
    GUI_ICON_CHECK = 129,
    GUI_ICON_ADD_BOX = 130,
    GUI_ICON_REMOVE_BOX = 131,
    GUI_ICON_CLOSE_BOX = 132,
    GUI_ICON_CHECKBOX_CHECKED = 133,
    GUI_ICON_CHECKBOX = 134,
    GUI_ICON_RADIO = 135,
    GUI_ICON_RADIO_CHECKED = 136,
    GUI_ICON_ADD_CIRCLE = 137,
    GUI_ICON_REMOVE_CIRCLE = 138,
    GUI_ICON_CLOSE_CIRCLE = 139,
    GUI_ICON_MORE = 140,
    /* Status and messages */
    GUI_ICON_INFO = 141,
    GUI_ICON_WARNING = 142,
    GUI_ICON_ERROR = 143,
    GUI_ICON_OK = 144,
    GUI_ICON_HELP = 145,
    GUI_ICON_FORBIDDEN = 146,
    GUI_ICON_BELL = 147,
    GUI_ICON_HOURGLASS = 148,
    GUI_ICON_LOADING = 149,
    GUI_ICON_BUG = 150,
    GUI_ICON_SHIELD = 151,
    GUI_ICON_SHIELD_CHECK = 152,
    GUI_ICON_PROGRESS = 153,
    GUI_ICON_SIGNAL = 154,
    GUI_ICON_FACE_HAPPY = 155,
    GUI_ICON_FACE_SAD = 156,
    /* Media */
    GUI_ICON_MEDIA_PLAY = 157,
    GUI_ICON_MEDIA_PAUSE = 158,
    GUI_ICON_MEDIA_STOP = 159,
    GUI_ICON_MEDIA_RECORD = 160,
    GUI_ICON_MEDIA_PREVIOUS = 161,
    GUI_ICON_MEDIA_NEXT = 162,
    GUI_ICON_MEDIA_REWIND = 163,
    GUI_ICON_MEDIA_FAST_FORWARD = 164,
    GUI_ICON_MEDIA_EJECT = 165,
    GUI_ICON_MEDIA_REPEAT = 166,
    GUI_ICON_MEDIA_SHUFFLE = 167,
    GUI_ICON_VOLUME = 168,
    GUI_ICON_VOLUME_LOW = 169,
    GUI_ICON_VOLUME_MUTE = 170,
    GUI_ICON_MUSIC = 171,
    GUI_ICON_MICROPHONE = 172,
    GUI_ICON_HEADPHONES = 173,
    GUI_ICON_CAMERA = 174,
    GUI_ICON_VIDEO = 175,
    GUI_ICON_FILM = 176,
    /* Drawing tools and shapes */
    GUI_ICON_POINTER = 177,
    GUI_ICON_SELECT_RECT = 178,
    GUI_ICON_LASSO = 179,
    GUI_ICON_MAGIC_WAND = 180,
    GUI_ICON_CROP = 181,
    GUI_ICON_BRUSH = 182,
    GUI_ICON_SHAPES = 183,
    GUI_ICON_ERASER = 184,
    GUI_ICON_FILL = 185,
    GUI_ICON_EYEDROPPER = 186,
    GUI_ICON_SPRAY = 187,
    GUI_ICON_TEXT_TOOL = 188,
    GUI_ICON_LINE = 189,
    GUI_ICON_CURVE = 190,
    GUI_ICON_RECTANGLE = 191,
    GUI_ICON_RECTANGLE_FILLED = 192,
    GUI_ICON_ELLIPSE = 193,
    GUI_ICON_ELLIPSE_FILLED = 194,
    GUI_ICON_TRIANGLE = 195,
    GUI_ICON_POLYGON = 196,
    GUI_ICON_NODES = 197,
    GUI_ICON_RULER = 198,
    GUI_ICON_PALETTE = 199,
    GUI_ICON_GRADIENT = 200,
    GUI_ICON_ROTATE_LEFT = 201,
    GUI_ICON_ROTATE_RIGHT = 202,
    GUI_ICON_FLIP_HORIZONTAL = 203,
    GUI_ICON_FLIP_VERTICAL = 204,
    GUI_ICON_SCALE = 205,
    GUI_ICON_IMAGE = 206,
    GUI_ICON_BRING_TO_FRONT = 207,
    GUI_ICON_SEND_TO_BACK = 208,
    /* People and communication */
    GUI_ICON_USER = 209,
    GUI_ICON_USERS = 210,
    GUI_ICON_USER_ADD = 211,
    GUI_ICON_USER_REMOVE = 212,
    GUI_ICON_MAIL = 213,
    GUI_ICON_MAIL_OPEN = 214,
    GUI_ICON_CHAT = 215,
    GUI_ICON_CHAT_TYPING = 216,
    GUI_ICON_CHATS = 217,
    GUI_ICON_PHONE = 218,
    GUI_ICON_SEND = 219,
    GUI_ICON_SHARE = 220,
    GUI_ICON_LINK = 221,
    GUI_ICON_UNLINK = 222,
    GUI_ICON_GLOBE = 223,
    GUI_ICON_WIFI = 224,
    /* Objects */
    GUI_ICON_GEAR = 225,
    GUI_ICON_SLIDERS = 226,
    GUI_ICON_LOCK = 227,
    GUI_ICON_UNLOCK = 228,
    GUI_ICON_KEY = 229,
    GUI_ICON_CLOCK = 230,
    GUI_ICON_CALENDAR = 231,
    GUI_ICON_HOME = 232,
    GUI_ICON_STAR = 233,
    GUI_ICON_HEART = 234,
    GUI_ICON_BOOKMARK = 235,
    GUI_ICON_FLAG = 236,
    GUI_ICON_TAG = 237,
    GUI_ICON_PIN = 238,
    GUI_ICON_LIGHTBULB = 239,
    GUI_ICON_BATTERY = 240,
    GUI_ICON_POWER = 241,
    GUI_ICON_CHIP = 242,
    GUI_ICON_DATABASE = 243,
    GUI_ICON_CLOUD = 244,
    GUI_ICON_SUN = 245,
    GUI_ICON_MOON = 246,
    GUI_ICON_BOOK = 247,
    GUI_ICON_GIFT = 248,
    GUI_ICON_CART = 249,
    GUI_ICON_MAGNET = 250,
    GUI_ICON_PUZZLE = 251,
    GUI_ICON_TROPHY = 252,
    GUI_ICON_LIGHTNING = 253,
    GUI_ICON_TERMINAL = 254,
    GUI_ICON_CUBE = 255,
    GUI_ICON_TARGET = 256,
};
/* End of icon ids. */

#ifdef __cplusplus
}
#endif

#endif /* DRAVEL_GUI_H */
