#pragma once
// The axis editor `dlg_PlotEditAxis` ("Edit X-axis", "Edit Y-axis"): the scale (automatic, or
// minimum, maximum and increment), the labels (gridlines, style, angle, font, colour) and the
// title (text, font, colour) of the chart's bottom or left axis. Every change applies at once;
// a value the chart refuses is not applied and the refusal line says why, and the axis goes back
// to what it was before the typing into that box began (so typing 1e300 leaves no 1e30 behind);
// OK keeps the dialogue open while a box holds a refused value. Cancel only closes. Each opening
// starts from the axis's limits as the chart shows them then.
//
// The form is its table: the opening values (AxisEditorValues) and the edits of every control
// are rows (chart_form.h). The class keeps what a table cannot say: the opening asks the window
// for the limits it shows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/graphs/model/chart_page_edits.h"
#include "frontend/graphs/window/editing/chart_form.h"

namespace tolvar::graphs {

inline constexpr std::int32_t kAxisEditorHelp = 870838889;

// What the editor shows as it opens on an axis (OpenAxisEditor); `xAxis` names the bottom axis.
ui::ControlValues AxisEditorValues(const AxisEditorStart& start, bool xAxis);

class dlg_PlotEditAxis final : public ChartForm {
 public:
  explicit dlg_PlotEditAxis(ChartFormServices services);
  // 0: the left axis; anything else: the bottom axis.
  std::int16_t AxisType = 1;

 protected:
  void AfterRestore() override;
  ui::ControlValues HostValues(std::string_view key, const ui::ControlValues& values) const override;
  // The caption names the axis edited.
  std::string HostCaption(std::string_view key, const ui::ControlValues& values) const override;

 private:
  AxisEditorStart start_;  // what this opening shows
};

}  // namespace tolvar::graphs
