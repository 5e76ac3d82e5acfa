#pragma once
// Sort Table by Factor (a table window's Structure > Sort..., shown beside the window): the
// levels of the chosen factor are put in the order of the values the table shows for them, read
// at a level of every other factor chosen in the grid (by default its margin, else its first
// level). OK has the window sort; Cancel sorts nothing.

#include <map>
#include <string>

#include "frontend/dialogues/tables/common/table_window_dialogue.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class dlg_SortFactor final : public TableWindowDialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_SortFactor(DialogueServices& services) : TableWindowDialogue(kForm, services) {}

  ui::FlexGrid& Grid() const;

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut() override;

 private:
  void FactorChanged();
  void FillOtherFactorsGrid();

  std::map<std::string, std::string> choices_;  // the level chosen in the grid, by factor name
};

}  // namespace tolvar::dialogues::tables
