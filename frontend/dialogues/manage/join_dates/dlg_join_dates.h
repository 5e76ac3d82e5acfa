#pragma once
// The join dates dialogue (join_dates_form.h) with what its table cannot say: a lack of free
// columns for the values and the dates is told when the user chooses, and Browse picks the other
// worksheet.

#include "frontend/dialogues/manage/join_dates/join_dates_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_JoinDates final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kJoinDatesForm;
  explicit dlg_JoinDates(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  void TellWhenNoDateColumn();
  void Browse();
};

}  // namespace tolvar::dialogues::manage
