#pragma once
// The Format data dialogue (column_format_form.h) on the frame: Apply and OK hand the formats to
// the worksheet window.

#include "frontend/dialogues/data/column_format/column_format_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_ColumnFormat final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kColumnFormatForm;
  explicit dlg_ColumnFormat(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool CarryOut(Trigger trigger) override;
};

}  // namespace tolvar::dialogues::data
