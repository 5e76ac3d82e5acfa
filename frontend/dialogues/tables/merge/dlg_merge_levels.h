#pragma once
// The Merge levels form (merge_levels_form.h) on its table window: the merge list's --> and <--,
// and Delete, which removes the chosen merged level at once (the lists of the factor then filled
// again as after a change of CboFactor).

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

 private:
  void SelectLevels();
  void UnselectTerms();
  void DeleteMerged();

  TableHost& window_;
};

}  // namespace tolvar::dialogues::tables
