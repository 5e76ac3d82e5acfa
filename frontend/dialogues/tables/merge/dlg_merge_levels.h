#pragma once
// Merging factor levels (a table window's Structure > Merge...): the levels of one factor of the
// table are merged under a new name, and merged levels are deleted again. Apply and OK merge,
// Delete deletes (each lays the table out again at once); opening changes nothing and Cancel
// merges nothing.

#include <string>

#include "frontend/dialogues/tables/common/table_window_dialogue.h"

namespace tolvar::dialogues::tables {

class dlg_TablesMergeLevels final : public TableWindowDialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_TablesMergeLevels(DialogueServices& services) : TableWindowDialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  bool CarryOut() override;
  bool HasApply() const override { return true; }

 private:
  void FillMergeLists();
  void ShowMergedComponents();
  void SelectLevels();
  void UnselectTerms();
  void DeleteMerged();

  std::string factor_;  // the factor of the lists: CboFactor's text at their last filling
};

}  // namespace tolvar::dialogues::tables
