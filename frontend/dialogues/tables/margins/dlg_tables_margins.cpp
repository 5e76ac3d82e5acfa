/*
 * Fills the margin grid and the outer-margin checks from the engine at opening, then lets the
 * space bar edit the grid's text. A flipped cell changes only the grid model; MarginGridRows later
 * reads the cells back as the user's choice.
 */
#include "frontend/dialogues/tables/margins/dlg_tables_margins.h"

#include "frontend/dialogues/tables/common/table_window_opening.h"
#include "frontend/dialogues/tables/margins/margins_command.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {

ui::FlexGrid& dlg_TablesMargins::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_TablesMargins::WireControls() {
  ui::FlexGrid& grid = Grid();
  grid.OnKeyDown = [this](ui::KeyArgs& key) {
    if (key.KeyCode != ui::kKeySpace || key.Shift != 0) return;
    FlipCell();
    key.KeyCode = 0;
  };
}

void dlg_TablesMargins::FlipCell() {
  grid::GridModel& model = Grid().Model();
  const std::int32_t row = model.Row();
  if (row < model.FixedRows() || row >= model.Rows()) return;  // never the header
  // Column 1 is flipped whichever column the cursor is in. Any text other than "True" counts as
  // hidden and becomes "True".
  model.SetTextMatrix(row, 1, model.TextMatrix(row, 1) == kMarginShown ? kMarginHidden : kMarginShown);
}

void dlg_TablesMargins::FillLists() {
  if (!window_.HasEngine()) return;
  grid::GridModel& model = Grid().Model();
  const std::vector<MarginRow> rows = MarginRows(window_.Engine());
  // Row 0 is the header, so two factors need three rows and rows[i] goes to row i + 1.
  model.SetRows(1 + static_cast<std::int32_t>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto r = static_cast<std::int32_t>(i) + 1;
    model.SetTextMatrix(r, 0, rows[i].key);
    model.SetTextMatrix(r, 1, rows[i].shown ? kMarginShown : kMarginHidden);
  }
  // Row 1 exists only when a factor was listed.
  if (!rows.empty()) model.Select(1, 1, 1, 1);
  const ControlValues opening = MarginsOpeningValues(window_.Engine());
  // Just the two checks are restored here, though the opening values also hold the option buttons.
  for (const char* name : {"chkRowMargins", "chkColMargins"}) RestoreControlValue(NamedControl(name), opening.Text(name));
}

DialogueState& dlg_TablesMargins::KeptState() { return KeptByWindow(window_, kForm.name, Dialogue::KeptState()); }

void dlg_TablesMargins::AfterLoad() { OfferChanges(*this, Services(), window_, FailedTable::kNotChecked); }

}  // namespace tolvar::dialogues::tables
