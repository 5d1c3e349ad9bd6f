// state.cpp: the one record of the GUI module's state (its fields and start
// values are in internal.h), and the functions that set the global state,
// lock, alpha, font, tooltip and icon scale. The style table's contents belong
// to style.cpp, the icon table's to icons.cpp.
#include "internal.h"

GuiContext gui;

extern "C" {

GUIAPI void GuiEnable(void)
{
    if (gui.state == GUI_STATE_DISABLED) gui.state = GUI_STATE_NORMAL;
}

GUIAPI void GuiDisable(void)
{
    if (gui.state == GUI_STATE_NORMAL) gui.state = GUI_STATE_DISABLED;
}

GUIAPI void GuiLock(void) { gui.locked = true; }
GUIAPI void GuiUnlock(void) { gui.locked = false; }
GUIAPI bool GuiIsLocked(void) { return gui.locked; }

// Clamped to 0..1 where it enters, NaN as 0: every fading path may rely on it.
GUIAPI void GuiSetAlpha(float alpha)
{
    if (!(alpha >= 0.0f)) alpha = 0.0f;
    else if (alpha > 1.0f) alpha = 1.0f;
    gui.alpha = alpha;
}

GUIAPI void GuiSetState(int state) { gui.state = state; }
GUIAPI int GuiGetState(void) { return gui.state; }

// A font without texture is ignored; the one it replaces is not released (a
// script may switch between fonts of its own, or keep a style's font it took
// with GuiGetFont). The font handed over is released by the next return to
// the default style.
GUIAPI void GuiSetFont(Font font)
{
    if (font.texture.id == 0) return;
    GuiCheckStyle();
    gui.font = font;
    gui.fontVersion++;
    gui.fontFromFile = false;
}

GUIAPI Font GuiGetFont(void) { return gui.font; }

GUIAPI void GuiEnableTooltip(void) { gui.tooltip = true; }
GUIAPI void GuiDisableTooltip(void) { gui.tooltip = false; }
GUIAPI void GuiSetTooltip(const char *tooltip) { gui.tooltipText = tooltip; }

GUIAPI void GuiSetIconScale(int scale)
{
    if (scale > 0) gui.iconScale = scale;
}

}  // extern "C"
