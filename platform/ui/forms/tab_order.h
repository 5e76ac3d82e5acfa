#pragma once
// The order of the Tab key on a form, one rule for every form: the fields in reading order (row
// by row; on the form and on a page, block by block where a gutter no field crosses sets columns
// apart; inside a frame column by column where its fields stand in columns with a gap between
// them, else row by row; a tab container's pages one after the other), one stop for each group of
// option buttons (its chosen option; the arrow keys move and choose within the group), and the
// given buttons (OK, Cancel, Apply, Reset, Help) last.

#include <span>
#include <vector>

namespace tolvar::ui {

class Control;
class Form;

// The form's controls in the order of the Tab key, `last` at the end in their order. Labels and
// frames are left out; a control the Tab key cannot reach is the widget's business.
std::vector<Control*> TabOrderOf(const Form& form, std::span<Control* const> last);

// Chains the controls' widgets in that order.
void ChainTabOrder(std::span<Control* const> order);

// One Tab stop for each option group: the chosen option, or while it cannot be used the first
// option that can.
void KeepOneStopPerOptionGroup(const Form& form);

// The first control of the order that the Tab key reaches now; null when there is none.
Control* FirstTabStop(std::span<Control* const> order);

}  // namespace tolvar::ui
