#pragma once
// Make or modify a factor column (Manage > Column Properties > Factor...): the user turns a data
// column into a factor (a number of levels, an existing or a new label column, or labels made
// from the data), changes an existing factor's labels, moves its labels into a new order, or
// makes it an ordinary column again, optionally on a copy. Apply sends and stays open; OK right
// after Apply closes without sending the same command again.

#include <string>
#include <vector>

#include "frontend/dialogues/manage/factor/factor_command.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Factor final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Factor(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override { reordered_ = false; }
  void AfterLoad() override;
  bool HasApply() const override { return true; }
  bool EchoesCaption() const override { return false; }
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void ColumnChanged();
  void SuggestLevels();
  void OptionChanged(int option);
  void FillLabelList();
  void MoveLabel(int direction);
  void ShowCopyControls();
  LabelOrder CurrentLabelOrder() const;

  std::int32_t dataColumnNumber_ = 0;
  std::string dataColumnType_;
  std::int32_t labelColumnNumber_ = 0;
  bool reordered_ = false;
  bool okPressed_ = false;
  // The command Apply sent while the dialogue is open, and the one the dialogue stood at after it.
  std::vector<std::string> applied_;
};

}  // namespace tolvar::dialogues::manage
