#pragma once
// The split dates dialogue (split_dates_form.h) with what its table cannot say: Browse picks the
// other worksheet, whose existence empties the result columns.

#include "frontend/dialogues/manage/split_dates/split_dates_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_SplitDates final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSplitDatesForm;
  explicit dlg_SplitDates(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;

 private:
  void Browse();
};

}  // namespace tolvar::dialogues::manage
