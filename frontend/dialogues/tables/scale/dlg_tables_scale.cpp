/*
 * Loads the Scale dialogue from the engine behind its table window and follows OK with a report.
 * FillLists copies the engine's scales and origins into the boxes and grid; it and AfterOk do
 * nothing with the engine when the window has none.
 */
#include "frontend/dialogues/tables/scale/dlg_tables_scale.h"

#include "frontend/dialogues/tables/common/table_window_opening.h"
#include "frontend/dialogues/tables/scale/scale_command.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {

ui::FlexGrid& dlg_TablesScale::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_TablesScale::FillLists() {
  if (!window_.HasEngine()) return;
  const TablesBackend& engine = window_.Engine();
  const ControlValues opening = ScaleOpeningValues(engine);
  for (const char* name : {"TxtScale", "TxtOrigin"}) RestoreControlValue(NamedControl(name), opening.Text(name));
  const std::vector<ScaleRow> rows = ScaleRows(engine);
  if (rows.size() == 1) {
    RestoreControlValue(NamedControl("OptNumStats", 0), "1");
    NamedControl("OptNumStats", 1).SetEnabled(false);
  }
  grid::GridModel& model = Grid().Model();
  // Row 0 holds the headings, so statistic i lands in row i + 1; two statistics need 3 rows.
  model.SetRows(1 + static_cast<std::int32_t>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto r = static_cast<std::int32_t>(i) + 1;
    model.SetTextMatrix(r, 0, rows[i].name);
    model.SetTextMatrix(r, kOriginCol, rows[i].origin);
    model.SetTextMatrix(r, kScaleCol, rows[i].scale);
  }
  // Row 1 exists only when there is at least one statistic.
  if (!rows.empty()) model.Select(1, kOriginCol, 1, kOriginCol);
}

void dlg_TablesScale::AfterLoad() { OfferChanges(*this, Services(), window_, FailedTable::kCancelOnly); }

void dlg_TablesScale::AfterOk() {
  // The base class's handling runs first, then the report.
  Dialogue::AfterOk();
  if (window_.HasEngine()) window_.Engine().ReportToOutputWindow(3, "");
}

}  // namespace tolvar::dialogues::tables
