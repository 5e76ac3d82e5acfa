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

  // A window that goes: an editor still loaded on it no longer reaches it (its Cancel gives
  // nothing back).
  void Forget(const frmGraph& window) {
    for (ChartForm* editor : {static_cast<ChartForm*>(&axisEditor), static_cast<ChartForm*>(&dataTable),
                              static_cast<ChartForm*>(&chartEditor), static_cast<ChartForm*>(&legendEditor)})
      if (editor->Caller == &window) editor->Caller = nullptr;
  }
};

}  // namespace tolvar::graphs
