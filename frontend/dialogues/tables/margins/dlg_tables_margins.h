#pragma once
// Margins (the table window's Structure > Margins...): which margins of the window's table show.
// The simple view offers "All", "Outside" or "None"; the detailed view a check per factor with
// margins (the grid) and the outer margins of rows and columns. Apply and OK hand the choice to
// the engine and hide the margins in the window's grid; choosing an option changes nothing
// before that.

#include <vector>

#include "frontend/dialogues/tables/common/table_window_dialogue.h"
#include "frontend/dialogues/tables/margins/margins_command.h"

namespace tolvar::dialogues::tables {

class dlg_TablesMargins final : public ApplyingTableDialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_TablesMargins(DialogueServices& services) : ApplyingTableDialogue(kForm, services) {}

  // The detailed view's rows as the grid holds them.
  std::vector<MarginRow> GridRows() const;

 protected:
  void WireControls() override;
  void FillFromTable() override;
  void AfterRestore() override { ShowView(); }
  bool ApplyToTable() override;

 private:
  void ShowView();
  void FlipCell();
};

}  // namespace tolvar::dialogues::tables
