#include "frontend/dialogues/tables/graphs/dlg_table_charts.h"

#include "frontend/dialogues/tables/common/dialogue_grids.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {

ui::FlexGrid& TableChartDialogue::Grid() const { return Named<ui::FlexGrid>("fg"); }

void TableChartDialogue::WireControls() {
  // The form is built afresh at each opening, before the kept values come back: no level picked.
  choices_.clear();
  // A level cell offers the levels of its row's factor, and only those.
  WireFactorLevelGrid(Grid(), [this](const std::string& factor) {
    std::string list;
    if (window_.HasEngine())
      for (const std::string& level : OfferedLevels(window_.Engine(), factor, kind_)) list += (list.empty() ? "" : "|") + level;
    return list;
  });
  for (const char* box : {"cboCategory", "cboCluster"}) {
    OnChange(box, [this] { FillFactorGrid(); });
    OnClick(box, [this] { FillFactorGrid(); });
  }
}

void TableChartDialogue::AfterLoad() {
  window_.SetCancelled(true);  // until OK runs: Cancel, Escape and closing the window all cancel
  FillFactorGrid();
}

void TableChartDialogue::FillFactorGrid() {
  grid::GridModel& g = Grid().Model();
  // What the rows show now is what was picked for their factors.
  for (std::int32_t r = 1; r < g.Rows(); ++r)
    if (!g.TextMatrix(r, 1).empty()) choices_[g.TextMatrix(r, 0)] = g.TextMatrix(r, 1);
  FillFactorLevelGrid(g, window_.HasEngine() ? OtherFactorRows(window_.Engine(), Named<ui::ComboBox>("cboCategory").Text(),
                                                                 Named<ui::ComboBox>("cboCluster").Text(), kind_, choices_)
                                              : std::vector<std::pair<std::string, std::string>>{});
}

}  // namespace tolvar::dialogues::tables
