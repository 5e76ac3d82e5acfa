/*
 * Shows a chart's points as an editable grid and writes each accepted cell back into the chart.
 * Bind takes the table layout from the chart, keeps it in table_ and fills the grid from it; the
 * edit handler uses the same table_ to find the point and column behind a cell, so Bind has to run
 * before a cell is edited. Without a Caller both do nothing.
 */
#include "frontend/graphs/window/editing/chart_grid.h"

#include <algorithm>
#include <limits>

#include "frontend/graphs/window/frm_graph.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::graphs {
namespace {

using ui::ControlRow, ui::FormTable, ui::kCommandButton, ui::kGrid, ui::kLabel;

// clang-format off
constexpr ControlRow kGridControls[] = {
    {.name = "ChartGrid1", .kind = kGrid, .at = {0, 0, 9600, 5400}, .anchor = ui::Anchor::Fill},
    {.name = "lblRefusal", .kind = kLabel, .at = {120, 5580, 8040, 255}, .saysRefusals = true,
     .anchor = ui::Anchor::Bottom},
    {.name = "CancelButton", .kind = kCommandButton, .caption = "Close", .at = {8280, 5520, 1215, 375},
     .anchor = ui::Anchor::Bottom},
};
// clang-format on
constinit const FormTable<> kGridForm = {.name = "dlg_ChartGrid", .caption = "Data Table", .size = {0, 0, 9600, 6120},
                                         .controls = kGridControls,
                                         .buttons = {.ok = {}, .cancel = "CancelButton", .help = {}, .reset = {}}};

// One below the largest 32-bit number, because Bind adds a heading row and column to the clamped
// counts and the sum must still fit.
constexpr std::int32_t kMaxGridCells = std::numeric_limits<std::int32_t>::max() - 1;

}  // namespace

dlg_ChartGrid::dlg_ChartGrid(ChartFormServices services) : ChartForm(kGridForm, std::move(services)) {}

ui::FlexGrid& dlg_ChartGrid::Grid() const { return Named<ui::FlexGrid>("ChartGrid1"); }

void dlg_ChartGrid::Bind() {
  if (!Caller) return;
  const Chart& chart = EditedChart();
  table_ = DataTableOf(chart);
  grid::GridModel& grid = Grid().Model();
  // The earlier redraw state is put back at the end, not simply switched on, so a caller that had
  // held drawing keeps it held.
  const bool redraw = grid.Redraw();
  grid.SetRedraw(false);
  grid.Clear();
  const auto rows = static_cast<std::int32_t>(std::min<std::size_t>(table_.rows, kMaxGridCells));
  const auto cols = static_cast<std::int32_t>(std::min<std::size_t>(table_.columns.size(), kMaxGridCells));
  grid.SetRows(rows + 1);
  grid.SetCols(cols + 1);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  for (std::int32_t c = 0; c < cols; ++c) {
    grid.SetTextMatrix(0, c + 1, table_.columns[c].heading);
    grid.SetColWidth(c + 1, 1500);
  }
  for (std::int32_t r = 0; r < rows; ++r) {
    grid.SetTextMatrix(r + 1, 0, std::to_string(r));
    for (std::int32_t c = 0; c < cols; ++c) grid.SetTextMatrix(r + 1, c + 1, DataCellText(chart, table_, r, c));
  }
  grid.SetRedraw(redraw);
  SayRefusal({}, {});
}

void dlg_ChartGrid::WireControls() {
  Grid().OnValidateEdit = [this](std::int32_t row, std::int32_t col, bool& cancel) {
    // Row 0 and column 0 are headings. Without this test the subtraction below would turn -1 into
    // a huge unsigned index.
    if (!Caller || row < 1 || col < 1) return;
    const std::size_t point = static_cast<std::size_t>(row - 1), column = static_cast<std::size_t>(col - 1);
    Chart& chart = EditedChart();
    // Grid cell (3, 2) is point 2, column 1 of table_. On refusal the handler leaves before
    // Changed.
    if (!SetDataCell(chart, table_, point, column, Grid().EditText())) {
      cancel = true;
      SayRefusal("ChartGrid1", DataCellRefusal(chart, table_, point, column, Grid().EditText()));
      return;
    }
    // The cell shows the number as the chart now holds it ("7,5" becomes "7.5").
    Grid().SetEditText(DataCellText(chart, table_, point, column));
    SayRefusal("ChartGrid1", "");
    Changed();
  };
}

}  // namespace tolvar::graphs
