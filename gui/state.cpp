// state.cpp: every variable of the GUI module with its initial value, and the
// functions that set the global state, lock, alpha, font, tooltip and icon
// scale. The style table's contents belong to style.cpp, the icon table to
// icons.cpp; this file only holds what all of them share.
#include "internal.h"

int guiState = GUI_STATE_NORMAL;
bool guiLocked = false;
float guiAlpha = 1.0f;
Font guiFont = {};
unsigned guiFontVersion = 0;
bool guiTooltip = false;
const char *guiTooltipPtr = nullptr;
int guiStyle[kStyleSlots * kStyleProps] = {};
bool guiStyleLoaded = false;
bool guiControlExclusiveMode = false;
Rectangle guiControlExclusiveRec = {};
int guiIconScale = 1;
constinit unsigned int *guiIconsPtr = guiIcons.data();
int guiIconsCount = kIconCount;
int textBoxCursorIndex = 0;
int autoCursorCounter = 0;
bool guiTextInputBoxEditMode = false;
unsigned char *(*guiFileReader)(const char *, int *) = nullptr;

extern "C" {

GUIAPI void GuiEnable(void)
{
    if (guiState == GUI_STATE_DISABLED) guiState = GUI_STATE_NORMAL;
}

GUIAPI void GuiDisable(void)
{
    if (guiState == GUI_STATE_NORMAL) guiState = GUI_STATE_DISABLED;
}

GUIAPI void GuiLock(void) { guiLocked = true; }
GUIAPI void GuiUnlock(void) { guiLocked = false; }
GUIAPI bool GuiIsLocked(void) { return guiLocked; }

GUIAPI void GuiSetAlpha(float alpha)
{
    if (alpha < 0.0f) alpha = 0.0f;
    else if (alpha > 1.0f) alpha = 1.0f;
    guiAlpha = alpha;
}

GUIAPI void GuiSetState(int state) { guiState = state; }
GUIAPI int GuiGetState(void) { return guiState; }

// A font without texture is ignored; the one it replaces is not released.
GUIAPI void GuiSetFont(Font font)
{
    if (font.texture.id == 0) return;
    GuiCheckStyle();
    guiFont = font;
    guiFontVersion++;
}

GUIAPI Font GuiGetFont(void) { return guiFont; }

GUIAPI void GuiEnableTooltip(void) { guiTooltip = true; }
GUIAPI void GuiDisableTooltip(void) { guiTooltip = false; }
GUIAPI void GuiSetTooltip(const char *tooltip) { guiTooltipPtr = tooltip; }

GUIAPI void GuiSetIconScale(int scale)
{
    if (scale > 0) guiIconScale = scale;
}

}  // extern "C"
