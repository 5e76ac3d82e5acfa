#pragma once
// The kinds of named controls and their design settings, without Qt: the form tables
// (form_table.h) name them, and the controls of platform/ui are made from them.

namespace tolvar::ui {

inline constexpr int kNoIndex = -1;  // a control that is not a member of a control array

enum class ControlKind {
  TextBox, Label, Frame, CommandButton, CheckBox, OptionButton, ComboBox, ListBox,
  UpDown, DatePicker, Slider, TabContainer, ListView, Timer, Grid
};

enum class ComboStyle { DropDownCombo = 0, SimpleCombo = 1, DropDownList = 2 };

enum class MultiSelect { None = 0, Simple = 1, Extended = 2 };

}  // namespace tolvar::ui
