// The host rule KeptForResetOnly: a form that opens with its table's own values, the last OK's
// coming back with Reset only.

#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues {

void Dialogue::WireKeptForResetOnly(const FormRule& /*rule*/) {
  if (form_.kept.empty()) throw std::logic_error(Name() + " keeps nothing for Reset to bring back");
}

void Dialogue::ShowTableValues(const FormRule& /*rule*/) {
  for (const std::string_view name : form_.kept)
    for (const ControlRow* row : RowsNamed(form_, name)) {
      std::string value(row->value);
      if (value.empty()) {
        if (row->kind == kCheckBox || row->kind == kOptionButton) value = "0";
        else if (row->kind != kTextBox) continue;  // a list keeps what the opening's fill chose
      }
      RestoreControlValue(NamedControl(row->name, row->index), value);
    }
}

}  // namespace tolvar::dialogues
