#pragma once
// The chart control `MSChart1` of a graph window: a control of the form that paints its chart
// through the chart painter, at the size the window (or the zoom box) gives it.

#include <functional>

#include "frontend/graphs/model/chart.h"
#include "platform/ui/control.h"

namespace tolvar::graphs {

class ChartControl final : public ui::Control {
 public:
  explicit ChartControl(const ui::ControlSite& site);
  // The chart it shows; the owner keeps it alive while the control lives.
  void SetChart(const Chart* chart);
  void Refresh();
  // A click in a legend check box shows or hides that series (the owner is told).
  std::function<void(std::size_t series)> OnSeriesToggled;
};

}  // namespace tolvar::graphs
