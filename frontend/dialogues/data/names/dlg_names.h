#pragma once
// The Names for Data Columns dialogue (names_form.h) with what its table cannot say: the
// column chosen in the combo box proposes its name (none: the name is emptied), and while no
// name is typed the first column of the sequence proposes its name from the worksheet.

#include "frontend/dialogues/data/names/names_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Names final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kNamesForm;
  explicit dlg_Names(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool EchoesCaption() const override { return false; }

 private:
  void cboData_Click();
  void txtData_Change();
};

}  // namespace tolvar::dialogues::data
