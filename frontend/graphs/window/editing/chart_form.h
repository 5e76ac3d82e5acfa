#pragma once
// What the graph window's own editing dialogues share: the window whose chart they edit
// (`Caller`), the colour and font choosers of the prompt service and the dialogue help. A
// typed value that is not taken is said on the form's refusal line (the kit's SayRefusal).
// In the chart-wide editors every change applies to the chart at once and repaints it; OK,
// Cancel and the frame's close box only close (the window's Undo takes the changes back). The
// series editors (series_forms.h) apply their answer on OK.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/graphs/model/chart_edits.h"
#include "platform/ui/forms/table_form.h"

namespace tolvar::ui {
class Prompts;
}

namespace tolvar::graphs {

class frmGraph;

struct ChartFormServices {
  ui::Prompts& prompts;
  std::function<void(std::int32_t context)> dialogueHelp;  // null: no help installed
};

class ChartForm : public ui::TableForm {
 public:
  ChartForm(const ui::FormLayout& table, ChartFormServices services, std::int32_t helpContext = 0);
  frmGraph* Caller = nullptr;

 protected:
  Chart& EditedChart() const;
  // The chart changed: the window repaints.
  void Changed() const;
  // The font chooser opened on `font` in the colour `colour`; the chosen font keeps that colour.
  std::optional<FontChoice> ChooseChartFont(const Font& font, Rgb colour);
  std::optional<std::uint32_t> ChooseColour(std::uint32_t current) override;
  void ShowHelp() override;
  ChartFormServices services_;

 private:
  std::int32_t helpContext_;
};

}  // namespace tolvar::graphs
