#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>
#include <variant>

#include "frontend/dialogues/climatic/extremes/extremes_form.h"
#include "frontend/dialogues/support/model/typed_entries.h"
#include "frontend/dialogues/support/model/command_preview.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/dialogues/support/model/plot_commands.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

constexpr char kCrLf[] = "\r\n";

enum ExtremeKind { kMaximum = 0, kMinimum = 1, kValuesOver = 2, kPeaksOver = 3 };

ExtremeKind KindOf(const ControlValues& v) {
  for (const ExtremeKind kind : {kMinimum, kValuesOver, kPeaksOver})
    if (v.Ticked("optType", kind)) return kind;
  return kMaximum;
}
bool OverThreshold(ExtremeKind kind) { return kind == kValuesOver || kind == kPeaksOver; }

std::string Trimmed(const ControlValues& v, std::string_view box) { return std::string(conv::TrimBlanks(v.Text(box))); }

// A text typed into `box` that goes into the command as it stands, or the refusal that names the
// entry, with the focus on the box.
using Checked = std::variant<std::string, CommandOutcome>;
Checked Typed(const std::string& text, std::string_view what, std::string_view box) {
  if (auto refused = TypedRefusal(text, what, box)) return *refused;
  return text;
}
// The column a combo box names, as a reference: a list item X31(Days) as X31, anything typed
// as it stands; "" for an empty box.
Checked Column(const ControlValues& v, std::string_view box, std::string_view what) {
  const std::string text = Trimmed(v, box);
  if (text.empty()) return text;
  return Typed(ElementFromListItem(text), what, box);
}

// Takes the text of a check, or says the refusal: `if (Refused(checked, out, refusal)) return refusal;`
bool Refused(Checked checked, std::string& out, CommandOutcome& refusal) {
  if (auto* refused = std::get_if<CommandOutcome>(&checked)) {
    refusal = std::move(*refused);
    return true;
  }
  out = std::move(std::get<std::string>(checked));
  return false;
}

// The command's columns, as references ("" for those not saved), and its window of days: the
// start day ("1" for an empty box when the command is built) and the end day, as typed.
struct SavedColumns {
  std::string days, quantities, years, yearLabels, periods;
  std::string early, late;
};

// The run command from the entries.
Checked RunCommand(const ControlValues& v, const SavedColumns& saved, ExtremeKind kind) {
  CommandOutcome refusal;
  std::string data, text;
  if (Refused(Typed(v.Text("txtData"), "The data columns", "txtData"), data, refusal)) return refusal;
  static constexpr const char* kKindWords[] = {";MAX ", ";MIN ", ";ALL ", ";ALL "};
  std::string command = "RUN " + data + kKindWords[kind] + saved.early;
  if (!conv::TrimBlanks(saved.late).empty()) command += " " + saved.late;

  // A range starts with a lower bound that is not 0; its upper bound follows when not 0 (the
  // bounds are read as numbers, number_boxes.h).
  const std::string low = Trimmed(v, "txtMinRange");
  const std::string high = Trimmed(v, "txtMaxrange");
  if (TypedNumberValue(low).value_or(1) != 0) {
    if (Refused(Typed(low, "The lowest value to include", "txtMinRange"), text, refusal)) return refusal;
    command += ";RANge " + text;
    if (TypedNumberValue(high).value_or(1) != 0) {
      if (Refused(Typed(high, "The highest value to include", "txtMaxrange"), text, refusal)) return refusal;
      command += " " + text;
    }
  }

  // The count of days, a whole number (number_boxes.h).
  std::int32_t days = 1;
  if (!v.Text("txtNoOfDays").empty()) {
    const std::optional<double> value = TypedNumberValue(v.Text("txtNoOfDays"));
    try {
      if (!value) throw std::overflow_error("days");
      days = conv::CLng(*value);
    } catch (const std::overflow_error&) {
      return CommandOutcome::Refuse("The number of days, \"" + v.Text("txtNoOfDays") + "\", is too large")
          .FocusOn("txtNoOfDays");
    }
  }
  command += ";SUM " + std::to_string(days) + " ";

  if (OverThreshold(kind)) {
    // The threshold in single precision, at most seven significant digits; an empty box is 0.
    const std::string_view typedThreshold = conv::TrimBlanks(v.Text("txtThreshold"));
    const std::optional<double> threshold = typedThreshold.empty() ? std::optional<double>(0)
                                                                   : TypedNumberValue(typedThreshold);
    if (!threshold || std::fabs(*threshold) > FLT_MAX)
      return CommandOutcome::Refuse("The threshold value, \"" + v.Text("txtThreshold") +
                                    "\", is beyond the range of single-precision numbers")
          .FocusOn("txtThreshold");
    command += conv::CStrSingle(conv::CSng(*threshold));
    if (v.Ticked("optAveraged")) command += ";MEAn";
    std::string gap = "1";
    if (!v.Text("txtGap").empty() &&
        Refused(Typed(v.Text("txtGap"), "The separation of periods", "txtGap"), gap, refusal))
      return refusal;
    if (kind == kValuesOver && !saved.periods.empty()) command += ";GROup " + saved.periods + " " + gap;
    if (kind == kPeaksOver) command += ";GAP " + gap;
  }

  command += ";DAYs " + saved.days;
  if (!saved.quantities.empty()) command += ";QUA " + saved.quantities;
  if (!saved.years.empty()) {
    command += ";YEA " + saved.years;
    if (!saved.yearLabels.empty()) command += " " + saved.yearLabels;
  }
  return command;
}

// The plots after the command (its line not yet ended): the quantities, and for the year plot
// the years, go into columns of their own when the command saves none; those columns are
// removed at the end. Their columns and the plots' work columns avoid every column the
// command names.
CommandOutcome WithPlots(const CommandInputs& in, std::string command, const SavedColumns& saved, ExtremeKind kind) {
  const ControlValues& v = in.values;
  const bool byDay = v.Ticked("chkPlotDay"), byYear = v.Ticked("chkPlotYear"), cumulative = v.Ticked("chkPlotCumulative");
  CommandOutcome outcome = CommandOutcome::Send(command).Previewing(command).ScrollTo(v.Text("cboInto"));
  if (!byDay && !byYear && !cumulative) return outcome;

  const std::string& data = v.Text("txtData");
  const std::string& thresholdText = v.Text("txtThreshold");
  if (auto problem = QuotedTextProblem(data, "The data columns"))
    return CommandOutcome::Refuse(*problem).FocusOn("txtData");
  std::string title = kind == kMaximum ? "Maxima" : kind == kMinimum ? "Minima" : "";
  std::string threshold;  // the horizontal reference line of the two threshold kinds
  if (OverThreshold(kind)) {
    if (auto problem = QuotedTextProblem(thresholdText, "The threshold value"))
      return CommandOutcome::Refuse(*problem).FocusOn("txtThreshold");
    CommandOutcome refusal;
    if (Refused(Typed(thresholdText, "The threshold value", "txtThreshold"), threshold, refusal)) return refusal;
    title = (kind == kValuesOver ? "Values over " : "Peaks over ") + thresholdText;
  }
  title += " in " + data + " by ";

  // The columns the plots' own columns must avoid: all the command names, and the boxes'.
  std::string named = WithNewNameColumns(
      in.worksheet, command + " " + saved.days + " " + Trimmed(v, "cboYear") + " " + saved.periods + " ");
  std::string temporary;
  std::string quantities = saved.quantities;
  if (quantities.empty()) {
    quantities = WorkingColumn(in.worksheet, named);
    if (quantities.empty()) return CommandOutcome::Refuse(std::string(kExtremesNoPlotColumnsMessage));
    command += ";QUA " + quantities;
    temporary += quantities;
  }
  named += quantities + " ";
  std::string years;
  if (byYear) {
    years = saved.years;
    if (years.empty()) {
      years = WorkingColumn(in.worksheet, named);
      if (years.empty()) return CommandOutcome::Refuse(std::string(kExtremesNoPlotColumnsMessage));
      command += ";YEA " + years;
      temporary += years;
    }
    named += years + " ";
  }
  command += kCrLf;

  const GraphDefaults& defaults = in.program.graphDefaults;  // the configured line style for -1
  const std::string styles = BuildLineCommand(quantities, 2, -1, 4, defaults) +
                             (OverThreshold(kind) ? BuildSymbolCommand(quantities, 14, 2, 4, defaults) : std::string());
  if (byDay) {
    command += styles;
    command += BuildPlotCommand({.y = quantities,
                                 .x = saved.days,
                                 .xLow = std::string(conv::TrimBlanks(saved.early)),
                                 .xHigh = std::string(conv::TrimBlanks(saved.late)),
                                 .hRef = threshold,
                                 .legend = false,
                                 .title = title + "Day Number"});
  }
  if (byYear) {
    command += styles;
    command += BuildPlotCommand({.y = quantities, .x = years, .hRef = threshold, .legend = false, .title = title + "Year"});
  }
  if (cumulative) {
    const macros::MacroText plot = macros::DrawProbabilityPlot(
        in.worksheet, quantities, 0, "", false, true, "", "", true, "", "", named + saved.days);
    if (plot.refusal) return CommandOutcome::Refuse(plot.refusal->message, plot.refusal->style);
    command += plot.text;
  }
  if (!temporary.empty()) command += RemovalKeepingNames(in.worksheet, "REM ", temporary);
  outcome.text = command;
  return outcome;
}

}  // namespace

CommandOutcome ExtremesCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  if (CountElements(v.Text("txtData")) == 0)
    return CommandOutcome::Refuse(std::string(kExtremesNoDataMessage), BoxStyle::kInformation).FocusOn("txtData");
  const ExtremeKind kind = KindOf(v);

  // The saved columns as the command names them.
  SavedColumns saved;
  CommandOutcome refusal;
  if (Refused(Column(v, "cboInto", "The column to save the days into"), saved.days, refusal)) return refusal;
  if (v.Ticked("chkQuantity") &&
      Refused(Column(v, "cboQuantity", "The column to save the quantities into"), saved.quantities, refusal))
    return refusal;
  if (v.Ticked("chkYear")) {
    if (Refused(Column(v, "cboYear", "The column to save the year into"), saved.years, refusal)) return refusal;
    if (Refused(Column(v, "cboYearLabel", "The label column of the years"), saved.yearLabels, refusal)) return refusal;
  }
  if (kind == kValuesOver && v.Ticked("chkGroup") &&
      Refused(Column(v, "cboGroup", "The column to save the period number into"), saved.periods, refusal))
    return refusal;

  // An edited preview is the command as it stands; else the command is built, from day 1 when
  // no start day is given.
  const std::string& preview = v.Text("txtPreview");
  saved.early = v.Text("txtEarly");
  if (preview.empty() && conv::TrimBlanks(saved.early).empty()) saved.early = "1";
  if (Refused(Typed(saved.early, "The start day", "txtEarly"), saved.early, refusal)) return refusal;
  if (Refused(Typed(v.Text("txtLate"), "The end day", "txtLate"), saved.late, refusal)) return refusal;
  std::string command;
  if (!preview.empty()) {
    if (auto problem = CommandPreviewProblem(preview)) return CommandOutcome::Refuse(*problem).FocusOn("txtPreview");
    command = preview;
  } else if (Refused(RunCommand(v, saved, kind), command, refusal)) {
    return refusal;
  }
  return WithPlots(in, command, saved, kind);
}

}  // namespace tolvar::dialogues::climatic
