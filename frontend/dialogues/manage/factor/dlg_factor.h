#pragma once
// Make or modify a factor column (factor_form.h): what the form's table cannot say. The options
// a column offers and the captions depend on the column chosen (a factor, with or without
// labels); the number of levels and the labels are proposed from its data; the label list is
// filled with each label's first position as its item data, which the move buttons keep as they
// reorder it (the table's rules fill the other lists). After Apply the dialogue shows what the
// worksheet holds now, and OK closes without sending again what Apply sent or what the dialogue
// stood at right after it.

#include <string>
#include <vector>

#include "frontend/dialogues/manage/factor/factor_command.h"
#include "frontend/dialogues/manage/factor/factor_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Factor final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kFactorForm;
  explicit dlg_Factor(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterReset() override;
  void AfterLoad() override;
  // OK closes without sending after Apply sent the same command, and after the builder's two
  // messages that OkClosesAfter names.
  bool CarryOut(Trigger trigger) override;

 private:
  void ColumnChanged();
  void SuggestLevels();
  void OptionChanged(int option);
  void FillLabelList();
  void MoveLabel(int direction);
  void SetMoved(bool moved);

  std::int32_t dataColumnNumber_ = 0;
  std::string dataColumnType_;
  std::int32_t labelColumnNumber_ = 0;
  // The command Apply sent while the dialogue is open, and the one the dialogue stood at after it.
  std::vector<std::string> applied_;
};

}  // namespace tolvar::dialogues::manage
