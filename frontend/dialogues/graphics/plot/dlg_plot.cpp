#include "frontend/dialogues/graphics/plot/dlg_plot.h"

#include <array>
#include <string>
#include <vector>

#include "frontend/dialogues/graphics/plot/plot_command.h"
#include "frontend/dialogues/support/frame/grid_walk_keys.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/conventions/blanks.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::graphics {
namespace {

// The grid's rows below its heading become `rows`, unless they are already the rows of the same
// elements: settings the user or a restore gave stay while the plotted elements do.
void PutSettingsRows(grid::GridModel& model, const std::vector<SettingsRow>& rows) {
  bool same = model.Rows() == static_cast<std::int32_t>(rows.size()) + 1;
  for (std::int32_t r = 1; same && r < model.Rows(); ++r) same = model.TextMatrix(r, 0) == rows[r - 1][0];
  if (same) return;
  model.SetRows(static_cast<std::int32_t>(rows.size()) + 1);
  for (std::int32_t r = 1; r < model.Rows(); ++r)
    for (std::int32_t c = 0; c < 4; ++c) model.SetTextMatrix(r, c, rows[r - 1][c]);
}

}  // namespace

void dlg_Plot::WireControls() {
  OnChange("txtYvar", [this] { FillColumnGrids(); });
  OnClick("cboOYvar", [this] { FillColumnGrids(); });
  OnChange("cboOYvar", [this] { FillColumnGrids(); });
  for (int index : {0, 1}) WalkCellsWithEnterAndTab(Named<ui::FlexGrid>("fg", index));
}

void dlg_Plot::FillColumnGrids() {
  const std::string plotted = Named<ui::TextBox>("txtYvar").Text() + Named<ui::ComboBox>("cboOYvar").Text();
  const std::array<std::int32_t, 7> settings = Services().program.GraphTableSettings();
  PutSettingsRows(Named<ui::FlexGrid>("fg", 0).Model(), LineSettingsRows(plotted, settings[kPlotLineColour]));
  PutSettingsRows(Named<ui::FlexGrid>("fg", 1).Model(), SymbolSettingsRows(plotted, settings[kPlotSymbolColour]));
}

bool dlg_Plot::CarryOut(Trigger /*trigger*/) {
  const CommandOutcome outcome = BuildOutcome();
  // The graph windows take the bottom axis's format from the X column asked for.
  if (!outcome.Refused())
    Services().program.Exchange().plotXColumn = std::string(conv::TrimBlanks(Named<ui::ComboBox>("cboXvar").Text()));
  return Send(outcome);
}

}  // namespace tolvar::dialogues::graphics
