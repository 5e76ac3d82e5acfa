#pragma once
// The split dates dialogue (split_dates_form.h) with what its table cannot say: the starting month
// from the program's climatic year, the date columns other than the values, the result columns
// proposed (free ones here, X1 on in another worksheet), and Browse for the other worksheet.

#include "frontend/dialogues/manage/split_dates/split_dates_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_SplitDates final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSplitDatesForm;
  explicit dlg_SplitDates(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool EchoesCaption() const override { return false; }

 private:
  void ValuesChanged();
  void WorksheetChanged();
  void SuggestIntoColumns();
  void Browse();
};

}  // namespace tolvar::dialogues::manage
