#pragma once
// The copy columns dialogue (copy_columns_form.h) with what its table cannot say: Browse keeps its
// folder, and before a whole worksheet is read into one that holds data the user is asked (OK or
// Cancel; Cancel sends nothing).

#include <string>

#include "frontend/dialogues/manage/duplicate_columns/copy_columns_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Duplicate final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kCopyColumnsForm;
  explicit dlg_Duplicate(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void Browse();

  std::string browseFolder_;  // of the last worksheet chosen with Browse
};

}  // namespace tolvar::dialogues::manage
