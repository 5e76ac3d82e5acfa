#pragma once
// The chart editor `dlg_ChartEditor` (one page for each of the Chart menu's Axes > General...,
// Titles..., Background... and Series... commands) and the legend editor `dlg_LegendEditor`.
// Every change applies to the chart at once; OK and Cancel only close.

#include <cstddef>
#include <vector>

#include "frontend/graphs/model/chart_page_edits.h"
#include "frontend/graphs/window/editing/chart_form.h"

namespace tolvar::graphs {

// What the pages' controls stand for, apart from the form: the values to the chart's settings
// and the chosen series' settings.
ChartSettings ChartSettingsFromValues(const ui::ControlValues& values);
SeriesSettings SeriesSettingsFromValues(const ui::ControlValues& values);
LegendSettings LegendSettingsFromValues(const ui::ControlValues& values);

class dlg_ChartEditor final : public ChartForm {
 public:
  explicit dlg_ChartEditor(ChartFormServices services);
  // The page shown first at the next opening.
  ChartPage StartPage = ChartPage::Axes;

 protected:
  void WireControls() override;
  void AfterLoad() override;
  std::string HostCaption(std::string_view key, const ui::ControlValues& values) const override;

 private:
  void ShowSeries(int index);
  void ApplyPages();
  void ApplySeries();
  bool filling_ = false;
};

class dlg_LegendEditor final : public ChartForm {
 public:
  explicit dlg_LegendEditor(ChartFormServices services);

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  std::vector<bool> shownAtOpening_;  // when the series check boxes were on at the opening
  bool filling_ = false;
};

}  // namespace tolvar::graphs
