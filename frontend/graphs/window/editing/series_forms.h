#pragma once
// The graph window's series editing dialogues: the series choice (dlg_SelectSeries), the
// symbol editor (dlg_PlotEditSymbol) and the line and fill editors (dlg_PenEditor,
// dlg_BrushEditor). Each is a form from its table, one object for the whole run
// (SeriesEditingForms); the graph window sets `Caller` and the series before showing one
// modally. What a form's values mean for the chart is a pure function of the values, beside it,
// and so are the values it opens with (its FillFromHost rule) as a pure function of the series.
//
// Closing a dialogue by its frame is Cancel: nothing is chosen or applied.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/graphs/model/chart.h"
#include "frontend/graphs/model/chart_edits.h"
#include "frontend/graphs/model/chart_page_edits.h"
#include "frontend/graphs/model/series_style_edits.h"
#include "frontend/graphs/window/editing/chart_form.h"
#include "platform/ui/forms/table_form.h"

namespace tolvar::ui {
class Prompts;
}

namespace tolvar::graphs {

class frmGraph;

// A value a dialogue refuses at OK: the control that gets the focus and what the user is told.
struct Refusal {
  std::string_view control;
  std::string message;
  friend bool operator==(const Refusal&, const Refusal&) = default;
};

// The editors' common ground: the colour chooser of the prompt service, opened at the
// swatch's colour (its Cancel keeps the colour), and a refusal told to the user with the focus
// put on its control.
class SeriesEditorForm : public ChartForm {
 public:
  std::size_t SeriesNum = 0;  // the series edited, counted from 0

 protected:
  SeriesEditorForm(const ui::FormLayout& table, ui::Prompts& prompts) : ChartForm(table, {prompts, {}}) {}
  // The series edited; null when the caller's chart has no such series.
  Series* EditedSeries() const;
  // True (after telling the user) when there is a refusal.
  bool Refused(const std::optional<Refusal>& refusal);
  // OK of an editor that changes the series itself: false after a refusal; else `apply` runs
  // on the series and the chart is drawn again when it changed something.
  bool CarryOutOnSeries(const std::optional<Refusal>& refusal, const std::function<bool(Series&)>& apply);
};

// ---- Series choice -----------------------------------------------------------------------

// The series whose entry (SeriesEntries) is chosen in lstSeries; nothing when none is.
std::optional<std::size_t> ChosenSeries(const Chart& chart, const ui::ControlValues& values);

class dlg_SelectSeries final : public ui::TableForm {
 public:
  dlg_SelectSeries();
  frmGraph* Caller = nullptr;
  // After OK (or a double click on an entry): the chosen series; nothing after Cancel.
  const std::optional<std::size_t>& Chosen() const { return chosen_; }

 protected:
  void FillLists() override;
  bool CarryOut(Trigger trigger) override;

 private:
  std::optional<std::size_t> chosen_;
};

// ---- Symbol editor -----------------------------------------------------------------------

// The symbol the values describe: the chosen style's position in the list, the two boxes'
// texts, the swatch's colour and "Filled".
SymbolChoice SymbolChoiceFrom(const ui::ControlValues& values);
// What the editor shows for the symbol: SymbolChoiceFrom's values.
ui::ControlValues SymbolValuesOf(const SymbolChoice& symbol);
// A width or height the chart cannot draw (SymbolSizeOf), the width first.
std::optional<Refusal> SymbolRefusal(const ui::ControlValues& values);

class dlg_PenEditor;

// OK hands the symbol back for the graph window to apply. "Border..." opens the line editor on
// the symbols' outline, which changes the chart at its own OK (Cancel of the symbol editor
// does not take that back; the window's Undo does); the swatch then shows the outline's colour.
// That button is the one handler wired by hand: it opens another dialogue modally.
class dlg_PlotEditSymbol final : public SeriesEditorForm {
 public:
  dlg_PlotEditSymbol(ui::Prompts& prompts, dlg_PenEditor& borderEditor);
  // After OK: the symbol to apply (ApplySymbolChoice); nothing after Cancel.
  const std::optional<SymbolChoice>& Result() const { return result_; }

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  ui::ControlValues HostValues(std::string_view key, const ui::ControlValues& values) const override;
  bool CarryOut(Trigger trigger) override;

 private:
  void EditBorder();
  dlg_PenEditor& borderEditor_;
  std::optional<SymbolChoice> result_;
};

// ---- Line and fill editors ---------------------------------------------------------------

PenChoice PenChoiceFrom(const ui::ControlValues& values);
ui::ControlValues PenValuesOf(const PenChoice& pen);  // what the line editor shows
std::optional<Refusal> PenRefusal(const ui::ControlValues& values);
BrushChoice BrushChoiceFrom(const ui::ControlValues& values);
ui::ControlValues BrushValuesOf(const BrushChoice& brush);  // what the fill editor shows
std::optional<Refusal> BrushRefusal(const ui::ControlValues& values);

// The line editor of a line series' line, of its symbols' outline or of the outline of bars,
// boxes and slices; OK changes the series at once.
class dlg_PenEditor final : public SeriesEditorForm {
 public:
  explicit dlg_PenEditor(ui::Prompts& prompts);
  SeriesPart Part = SeriesPart::Line;

 protected:
  // "Edit Border" for the outline of a line series' symbols.
  std::string HostCaption(std::string_view key, const ui::ControlValues& values) const override;
  ui::ControlValues HostValues(std::string_view key, const ui::ControlValues& values) const override;
  bool CarryOut(Trigger trigger) override;
};

// The fill editor of bars, boxes and histograms or of a line series' symbols; OK changes the
// series at once.
class dlg_BrushEditor final : public SeriesEditorForm {
 public:
  explicit dlg_BrushEditor(ui::Prompts& prompts);
  SeriesPart Part = SeriesPart::Fill;

 protected:
  ui::ControlValues HostValues(std::string_view key, const ui::ControlValues& values) const override;
  bool CarryOut(Trigger trigger) override;
};

// The four dialogues, made once for the run (the line editor before the symbol editor, which
// opens it).
struct SeriesEditingForms {
  explicit SeriesEditingForms(ui::Prompts& prompts) : pen(prompts), brush(prompts), symbol(prompts, pen) {}
  dlg_SelectSeries selectSeries;
  dlg_PenEditor pen;
  dlg_BrushEditor brush;
  dlg_PlotEditSymbol symbol;
};

}  // namespace tolvar::graphs
