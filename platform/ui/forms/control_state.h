#pragma once
// Reading controls into control values and putting saved values back, as a dialogue's OK saves
// its state and its Reset restores it.
//
// What a control keeps: a text box its text; a list box its chosen item's text; a combo box
// its text; a check box, option button, spinner or slider its value; a date picker its date
// (yyyy-mm-dd); a tab container its current tab. Labels, frames, buttons and the rest keep
// nothing.
//
// Putting a value back sets it as the user would, so the control raises its Click or Change
// handler and the dialogue's visibility and enabling rules follow; controls are restored in the
// order given. A list box, and a combo box that is a list (styles 1 and 2), choose the item
// that FindListIndex finds for the saved text (X3 finds X3(Height)), or none.
//
// A grid or list whose row says `cellValues` gives its cells or items too (control_values.h).
// A grid that a form keeps gets its cells back: those below its fixed rows and right of its
// fixed columns, in the rows it has now (rows that follow other values keep their settings).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/forms/control_values.h"

namespace tolvar::ui {

class Control;
class FlexGrid;

// The key of a control in control values: its name, and for a member of a control array its
// index (optType0).
std::string ControlKeyOf(const Control& control);

// The value the control keeps, or nothing for a control that keeps none.
std::optional<std::string> ControlValueText(const Control& control);

// Puts the value back; false, leaving the control as it was, when it keeps no value or
// refuses this one (a check box value other than 0, 1, 2; a tab or spinner value out of range;
// a date that does not exist).
bool RestoreControlValue(Control& control, std::string_view value);

// The values of the controls (null entries and controls that keep nothing are passed over).
// A control whose key comes a second time is passed over too.
ControlValues ReadControlValues(std::span<Control* const> controls);

// Adds the cells of a grid, or the items (texts and item data) of a list or combo box, under
// the control's key.
void AddCellValues(const Control& control, ControlValues& values);

// The saved cells into the grid as a kept grid gets them back (above).
void RestoreGridCells(FlexGrid& grid, const ControlValues& values);

// Puts back, in the order of `controls`, each value that `values` holds (a grid: its cells); a control without a
// saved value (added to the dialogue after the values were saved) is left as it is.
void RestoreControlValues(const ControlValues& values, std::span<Control* const> controls);

}  // namespace tolvar::ui
