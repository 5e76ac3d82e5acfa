#pragma once
// The interactive table editor, "Change table properties interactively" (a table window's
// Structure > Interactive...): the table's factors, levels and outer margins as a tree of
// switch cells, and buttons for the margins, the weight and filter columns, the decimals, the
// scale, the colour priority, a flood colour and a colour reset. Each change goes at once to
// the window's engine and grid (interactive_editor.h); there is no OK and closing undoes
// nothing. Closing ("&Close", Escape, the close box) reports changed weights, filter and scaling
// through the engine and keeps the margin option, decimals, scale and priority for the next
// opening on the same worksheet; opening shows them again but applies none of them. A class
// because a tree whose switch cells change the engine and grid at once, with no OK, is nothing a
// table of controls and a builder can say.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/interactive/interactive_editor.h"
#include "frontend/dialogues/tables/interactive/interactive_form.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class dlg_TablesInteractive final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kInteractiveForm;
  explicit dlg_TablesInteractive(DialogueServices& services)
      : Dialogue(kForm, services), table_(AreaService(services.table, kForm.name)) {}

  // The tree of the window's table, rebuilt from its engine.
  void FillTree();
  // The tree's grid while the editor is open.
  grid::GridModel& Tree() const;

 protected:
  void WireControls() override;
  void LayOutStandardButtons() override;
  void AfterLoad() override;
  void Form_Unload(bool& cancel) override;

 private:
  std::vector<ui::Control*> KeptControls() const;
  void TreeClicked();
  void ApplyMarginChoice();
  void WeightsChosen();
  void FilterChosen();
  void DecimalsChanged();
  void ScaleChanged();
  void PriorityChanged();
  void FloodClicked();
  std::optional<std::uint32_t> ChosenColour();

  TableHost& table_;
  ui::FlexGrid* fg_ = nullptr;
  double priority_ = 0;
  EditorChanges changes_;
  bool opening_ = false;  // the kept values are being shown: nothing reaches the table
  bool opened_ = false;   // the table passed the check at opening
  bool keeps_ = false;    // the kept values were shown, so closing keeps the controls' values
};

}  // namespace tolvar::dialogues::tables
