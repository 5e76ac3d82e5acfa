#pragma once
// The graph windows' own editing dialogues, one object each for the run, shared by every graph
// window (each opening names its window as the form's Caller).

#include "frontend/graphs/window/editing/axis_editor.h"
#include "frontend/graphs/window/editing/chart_editor.h"
#include "frontend/graphs/window/editing/chart_grid.h"

namespace tolvar::graphs {

struct ChartForms {
  explicit ChartForms(const ChartFormServices& services)
      : axisEditor(services), dataTable(services), chartEditor(services), legendEditor(services) {}
  dlg_PlotEditAxis axisEditor;
  dlg_ChartGrid dataTable;
  dlg_ChartEditor chartEditor;
  dlg_LegendEditor legendEditor;
};

}  // namespace tolvar::graphs
