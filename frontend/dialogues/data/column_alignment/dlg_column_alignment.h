#pragma once
// The alignment dialogue (column_alignment_form.h) on the frame: the width box follows the
// listed columns' width in the worksheet window, and OK hands the columns to that window.

#include "frontend/dialogues/data/column_alignment/column_alignment_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_ColumnAlignment final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kColumnAlignmentForm;
  explicit dlg_ColumnAlignment(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterReset() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void ProposeWidth();
};

}  // namespace tolvar::dialogues::data
