#pragma once
// The data table `dlg_ChartGrid` ("Data Table"): a grid over the chart's points, row r point r
// of every series, each series in its X, Y and Label columns. An edited cell reaches the chart
// and the picture at once; X and Y take only chart numbers (IsChartNumber), and a refused text
// leaves the point as it was, with the editor open on the cell and the reason below the grid.
// The class stays for what a table cannot say: the grid's rows and columns follow the chart's
// series and points, and a cell's text is checked as its editor closes (the grid's
// OnValidateEdit, wired by hand: it can refuse the text and keep the editor open, which no
// Click or Change can).

#include "frontend/graphs/model/chart_edits.h"
#include "frontend/graphs/window/editing/chart_form.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::graphs {

class dlg_ChartGrid final : public ChartForm {
 public:
  explicit dlg_ChartGrid(ChartFormServices services);

  // Fills the grid from the chart (what opening the form does).
  void Bind();
  const DataTable& Table() const { return table_; }

 protected:
  void WireControls() override;
  void AfterLoad() override { Bind(); }

 private:
  ui::FlexGrid& Grid() const;
  DataTable table_;
};

}  // namespace tolvar::graphs
