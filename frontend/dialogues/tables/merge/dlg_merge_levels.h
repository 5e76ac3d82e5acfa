#pragma once
// The Merge levels form (merge_levels_form.h) on its table window: the factors and the lists of
// the factor CboFactor names, refilled when another is chosen or typed and after each Apply; the
// merge list's --> and <--; and Delete, which removes the chosen merged level at once.

#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/merge/merge_levels_form.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::dialogues::tables {

class dlg_TablesMergeLevels final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kMergeLevelsForm;
  explicit dlg_TablesMergeLevels(DialogueServices& services)
      : Dialogue(kForm, services), window_(AreaService(services.table, kForm.name)) {}

 protected:
  void WireControls() override;
  void FillLists() override;

 private:
  void FillMergeLists();
  void ShowMergedComponents();
  void SelectLevels();
  void UnselectTerms();
  void DeleteMerged();

  TableHost& window_;
  std::string factor_;  // the factor of the lists: CboFactor's text at their last filling
};

}  // namespace tolvar::dialogues::tables
