#pragma once
// The axis editor `dlg_PlotEditAxis` ("Edit X-axis", "Edit Y-axis"): the scale (automatic, or
// minimum, maximum and increment), the labels (gridlines, style, angle, font, colour) and the
// title (text, font, colour) of the chart's bottom or left axis. Every change applies at once;
// a value the chart refuses is not applied and the refusal line says why. Each opening starts
// from the axis's limits as the chart shows them then.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/graphs/model/chart_page_edits.h"
#include "frontend/graphs/window/editing/chart_form.h"

namespace tolvar::graphs {

inline constexpr std::int32_t kAxisEditorHelp = 870838889;

class dlg_PlotEditAxis final : public ChartForm {
 public:
  explicit dlg_PlotEditAxis(ChartFormServices services);
  // 0: the left axis; anything else: the bottom axis.
  std::int16_t AxisType = 1;

 protected:
  void WireControls() override;
  void AfterLoad() override;
  // The caption names the axis edited.
  std::string HostCaption(std::string_view key, const ui::ControlValues& values) const override;

 private:
  Axis& EditedAxis() const;
  void TypedInto(const char* box, AxisBox which);
  bool filling_ = false;  // the opening fills the boxes: nothing to apply
};

}  // namespace tolvar::graphs
