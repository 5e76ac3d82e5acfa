#pragma once
// Duplicate (copy/paste) columns (Manage > Data > Duplicate (Copy Columns)...): data or label
// columns copied into other columns of the current worksheet, optionally transposed, or columns
// or a whole worksheet read from another worksheet file. Before a whole worksheet is read into
// one that holds data, the user is asked; Cancel sends nothing.

#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Duplicate final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Duplicate(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  bool CarryOut() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void KindChosen(int index);
  void SourceChosen();
  void WholeChanged();
  void DataChanged();
  void UpdateOkButton();
  void Browse();

  std::string browseFolder_;  // of the last worksheet chosen with Browse
};

}  // namespace tolvar::dialogues::manage
