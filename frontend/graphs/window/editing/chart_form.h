#pragma once
// What the graph window's own editing dialogues share: the window whose chart they edit
// (`Caller`), the colour and font choosers of the prompt service and the dialogue help. A
// typed value that is not taken is said on the form's refusal line (the kit's SayRefusal).
//
// The chart-wide editors are declared like every form: their table's FillFromHost rules show
// the chart and their AppliesAtOnce rules apply each change to it at once, each rule's key a
// row of the editor's ChartEdit table of pure edits; ChartForm carries the rows out (asking the
// font chooser for a font row) and repaints. A text the chart refuses takes back what the
// typing into its box applied, and OK waits while a box holds one; an editor with
// TakeBackOnCancel gives the chart back as it opened at Cancel and at the frame's close box (the
// others only close: the window's Undo takes the changes back). The series editors
// (series_forms.h) fill from the series and apply their answer on OK.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frontend/graphs/model/chart_edits.h"
#include "platform/ui/forms/table_form.h"

namespace tolvar::ui {
class Prompts;
}

namespace tolvar::graphs {

class frmGraph;

// What the rules of one key do to the chart, apart from the form. An edit reads the form's
// values (and the chart as it was when the form opened: the legend gives back what its check
// boxes hid) and answers what the refusal line says: a reason, "" to empty it, nothing to leave it.
struct ChartEdit {
  std::string_view key;
  std::optional<std::string> (*apply)(const ui::ControlValues& values, const Chart& atOpening, Chart& chart) = nullptr;
  // A font button: the font the chooser opens on (the chosen font keeps its colour) and the edit
  // that takes the chosen font (false: refused, FontRefusal). The chooser's Cancel changes nothing.
  Font (*font)(const ui::ControlValues& values, const Chart& chart) = nullptr;
  bool (*takeFont)(const ui::ControlValues& values, Chart& chart, const FontChoice& chosen) = nullptr;
  // FillFromHost: the controls' values as the chart gives them.
  ui::ControlValues (*shown)(const ui::ControlValues& values, const Chart& chart) = nullptr;
};

// The editors' values of the chart's settings: a colour button's value as the chart's colour
// (an empty value: black) and a colour as such a value; a check box's value for a flag.
Rgb ColourOfValue(const ui::ControlValues& values, std::string_view button);
std::string ColourValue(Rgb colour);
std::string TickValue(bool ticked);

struct ChartFormServices {
  ui::Prompts& prompts;
  std::function<void(std::int32_t context)> dialogueHelp;  // null: no help installed
};

class ChartForm : public ui::TableForm {
 public:
  ChartForm(const ui::FormLayout& table, ChartFormServices services, std::int32_t helpContext = 0,
            std::span<const ChartEdit> edits = {});
  frmGraph* Caller = nullptr;

 protected:
  // The rows of the edits table by key (a key without a row is a slip of the table: logic_error).
  std::optional<std::string> HostApply(std::string_view key, const ui::ControlValues& values) override;
  ui::ControlValues HostValues(std::string_view key, const ui::ControlValues& values) const override;
  // The whole chart kept and put back: it is a value.
  void HostKeep(EditMark mark) override;
  void HostPutBack(EditMark mark) override;
  // The chart as the form opened on it (a form that overrides this calls it first).
  void AfterRestore() override;
  Chart& EditedChart() const;
  // The chart changed: the window repaints.
  void Changed() const;
  // The font chooser opened on `font` in the colour `colour`; the chosen font keeps that colour.
  std::optional<FontChoice> ChooseChartFont(const Font& font, Rgb colour);
  std::optional<std::uint32_t> ChooseColour(std::uint32_t current) override;
  void ShowHelp() override;
  ChartFormServices services_;

 private:
  const ChartEdit& EditNamed(std::string_view key) const;
  std::int32_t helpContext_;
  std::span<const ChartEdit> edits_;
  Chart atOpening_;
  std::map<EditMark, Chart> kept_;
};

}  // namespace tolvar::graphs
