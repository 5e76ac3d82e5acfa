#pragma once
// The chart editor `dlg_ChartEditor` (one page for each of the Chart menu's Axes > General...,
// Titles..., Background... and Series... commands) and the legend editor `dlg_LegendEditor`.
// Every change applies to the chart at once; OK keeps the changes and Cancel (or the frame's
// close box) gives the chart back as the editor opened on it. Both are their tables:
// the values they open with and each change's edit are pure functions of the chart and the
// values (chart_form.h). The chart editor's class keeps the page it opens on and its series
// list, which a table cannot fill from the chart.

#include "frontend/graphs/model/chart_page_edits.h"
#include "frontend/graphs/window/editing/chart_form.h"

namespace tolvar::graphs {

// What the pages' controls stand for, apart from the form: the values to the chart's settings
// and the chosen series' settings.
ChartSettings ChartSettingsFromValues(const ui::ControlValues& values);
SeriesSettings SeriesSettingsFromValues(const ui::ControlValues& values);
LegendSettings LegendSettingsFromValues(const ui::ControlValues& values);

// What the editors show: the chart editor's pages as the chart has them (the Series page's list
// at the first series); the Series page for the series its list chooses (nothing for none); the
// legend editor.
ui::ControlValues ChartEditorValues(const Chart& chart);
ui::ControlValues SeriesPageValues(const Chart& chart, const ui::ControlValues& values);
ui::ControlValues LegendEditorValues(const Chart& chart);

class dlg_ChartEditor final : public ChartForm {
 public:
  explicit dlg_ChartEditor(ChartFormServices services);
  // The page shown first at the next opening.
  ChartPage StartPage = ChartPage::Axes;

 protected:
  void FillLists() override;
  void AfterLoad() override;
  std::string HostCaption(std::string_view key, const ui::ControlValues& values) const override;
};

class dlg_LegendEditor final : public ChartForm {
 public:
  explicit dlg_LegendEditor(ChartFormServices services);
};

}  // namespace tolvar::graphs
