"""GUI functions declared in gui/dravel_gui.h whose implementation has not landed yet.

The exported-surface tests allow exactly these to be missing; the set shrinks to nothing as the
controls are built.
"""
PENDING = {
    "GuiMessageBox",
    "GuiSpinner",
    "GuiTextBox",
    "GuiTextInputBox",
    "GuiValueBox",
    "GuiValueBoxFloat",
    "GuiWindowBox",
}
