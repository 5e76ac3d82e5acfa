#include "frontend/dialogues/tables/weights/dlg_tables_weights.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/tables/common/table_window_opening.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {

ui::FlexGrid& dlg_TablesWeights::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_TablesWeights::WireControls() {
  // What the table holds as the form is built at each opening, before the kept values come back.
  if (window_.HasEngine()) opening_ = WeightsOpeningIn(window_.Engine(), Worksheet());
}

void dlg_TablesWeights::AfterReset() {
  if (!window_.HasEngine()) return;
  // A restored "Separate weights" is not taken where the table offers none (several
  // statistics, no multiple responses).
  if (!opening_.separateOffered && Ticked("OptNumStats", 1)) RestoreControlValue(NamedControl("OptNumStats", 0), "1");
  if (window_.Engine().FilterColumn > 0) Named<ui::ComboBox>("cboFilter").SetText(opening_.values.Text("cboFilter"));
  // The weights come from the engine, whatever was restored.
  Named<ui::ComboBox>("cboWeights").SetText(opening_.values.Text("cboWeights"));
  grid::GridModel& model = Grid().Model();
  model.SetRows(1 + static_cast<std::int32_t>(opening_.rows.size()));
  for (std::size_t i = 0; i < opening_.rows.size(); ++i) {
    const auto r = static_cast<std::int32_t>(i) + 1;
    model.SetTextMatrix(r, 0, opening_.rows[i].name);
    model.SetTextMatrix(r, kWeightCol, opening_.rows[i].weight);
  }
  if (!opening_.rows.empty()) model.Select(1, kWeightCol, 1, kWeightCol);
}

DialogueState& dlg_TablesWeights::KeptState() { return KeptByWindow(window_, kForm.name, Dialogue::KeptState()); }

void dlg_TablesWeights::AfterLoad() {
  if (window_.HasEngine()) {
    // The grid offers the columns cboWeights lists and a blank; the user may also type.
    std::string pickList;
    for (const std::string& item : GetListItems(Named<ui::ComboBox>("cboWeights")))
      if (!item.empty()) pickList += "|" + item;
    Grid().Model().SetColComboList(kWeightCol, pickList + "| |");
    const bool respondent = opening_.respondentWeighting;
    Named<ui::Label>("lblweights", 0).SetCaption(respondent ? "Respondent level weights " : "Weight column");
    NamedControl("lblweights", 1).SetVisible(respondent);
    NamedControl("CboRWeights").SetVisible(respondent);
    NamedControl("OptNumStats", 1).SetEnabled(opening_.separateOffered);
  }
  OfferChanges(*this, Services(), window_, FailedTable::kCancelOnly);
}

bool dlg_TablesWeights::CarryOut(Trigger trigger) {
  if (!Dialogue::CarryOut(trigger)) return false;
  // After an Apply the mode stays as applied.
  for (int k = 0; k < 3; ++k) NamedControl("OptNumStats", k).SetEnabled(false);
  return true;
}

void dlg_TablesWeights::AfterOk() {
  Dialogue::AfterOk();
  if (window_.HasEngine()) window_.Engine().ReportToOutputWindow(Ticked("OptNumStats", 2) ? 2 : 1, "");
}

}  // namespace tolvar::dialogues::tables
