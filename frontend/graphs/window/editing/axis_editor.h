#pragma once
// The axis editor `dlg_PlotEditAxis` ("Edit X-axis", "Edit Y-axis"): the scale (automatic, or
// minimum, maximum and increment), the labels (gridlines, style, angle, font, colour) and the
// title (text, font, colour) of the chart's bottom or left axis. Every change applies at once;
// a value the chart refuses is not applied and the refusal line says why, and the axis goes back
// to what it was before the typing into that box began (so typing 1e300 leaves no 1e30 behind);
// OK keeps the dialogue open while a box holds a refused value. Each opening starts from the
// axis's limits as the chart shows them then.

#include <cstdint>
#include <map>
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
  bool CarryOut(Trigger trigger) override;
  // The caption names the axis edited.
  std::string HostCaption(std::string_view key, const ui::ControlValues& values) const override;

 private:
  Axis& EditedAxis() const;
  void TypedInto(const char* box, AxisBox which);
  bool filling_ = false;  // the opening fills the boxes: nothing to apply
  std::string typingIn_;  // the box typed into last
  Axis beforeTyping_;     // the axis before that box's first keystroke
  std::map<std::string, std::string, std::less<>> refused_;  // box: why its text is not taken
};

}  // namespace tolvar::graphs
