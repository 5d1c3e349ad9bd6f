"""GUI functions declared in gui/dravel_gui.h whose implementation has not landed yet.

The exported-surface tests allow exactly these to be missing; the set shrinks to nothing as the
controls are built.
"""
PENDING = {
    "GuiButton",
    "GuiCheckBox",
    "GuiColorBarAlpha",
    "GuiColorBarHue",
    "GuiColorPanel",
    "GuiColorPanelHSV",
    "GuiColorPicker",
    "GuiColorPickerHSV",
    "GuiComboBox",
    "GuiDropdownBox",
    "GuiDummyRec",
    "GuiGrid",
    "GuiGroupBox",
    "GuiLabelButton",
    "GuiLine",
    "GuiLoadStyle",
    "GuiLoadStyleFromMemory",
    "GuiMessageBox",
    "GuiSpinner",
    "GuiTabBar",
    "GuiTabBarEx",
    "GuiTextBox",
    "GuiTextInputBox",
    "GuiToggle",
    "GuiToggleGroup",
    "GuiToggleSlider",
    "GuiValueBox",
    "GuiValueBoxFloat",
    "GuiWindowBox",
}
