#pragma once
// The Unstack dialogue (unstack_form.h) with what its table cannot say: the factors, rows columns
// and carried columns offered follow the chosen column's length, a factor proposes one target per
// level, and the carried columns' targets leave the split's own targets free.

#include "frontend/dialogues/manage/unstack/unstack_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Unstack final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kUnstackForm;
  explicit dlg_Unstack(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  bool EchoesCaption() const override { return false; }

 private:
  void ColumnChosen();
  void FactorChosen();
  std::string ComboText(std::string_view name) const;
  std::string BoxText(std::string_view name) const;
};

}  // namespace tolvar::dialogues::manage
