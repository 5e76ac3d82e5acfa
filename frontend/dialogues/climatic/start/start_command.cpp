#include "frontend/dialogues/climatic/start/start_command.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/common/daily_display.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/command_preview.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::climatic {
namespace {

using Built = std::variant<std::string, CommandOutcome>;

// Every refusal of this dialogue is a message with OK only under the program's name; one about a
// box puts the focus there.
CommandOutcome Refusal(std::string_view message, std::string_view box = {}) {
  CommandOutcome refusal = CommandOutcome::Refuse(std::string(message), BoxStyle::kInformation);
  if (!box.empty()) refusal.FocusOn(std::string(box));
  return refusal;
}

// The spin buttons' ranges; the counts of days among them take whole numbers only.
struct SpinRange {
  const char* what;
  double low, high;
  bool whole = false;
};
constexpr SpinRange kTotalRange{"The number of days of the running total", 1, 31, true};
constexpr SpinRange kAmountRange{"The amount of rain exceeded", 1, 100};
constexpr SpinRange kSpellLengthRange{"The longest dry spell", 1, 30, true};
constexpr SpinRange kSpellPeriodRange{"The period for the dry spells", 1, 100, true};
constexpr SpinRange kYAxisRange{"The end of the y axis", 10, 250};

std::string RangeMessage(const SpinRange& range) {
  return std::string(range.what) + (range.whole ? " must be a whole number from " : " must be a number from ") +
         conv::CStr(range.low) + " to " + conv::CStr(range.high);
}

// A typed number within the range ("," or "." as the decimal separator); nothing for anything else.
std::optional<double> NumberIn(std::string_view typed, double low, double high) {
  const std::optional<double> number = conv::ParseNumber(typed);
  if (!number || !(*number >= low && *number <= high)) return std::nullopt;
  return number;
}

// The count of days typed into the box within the range: a whole number (a fraction is refused,
// never rounded).
std::variant<std::int32_t, CommandOutcome> WholeIn(const ControlValues& v, const std::string& box,
                                                   const SpinRange& range) {
  const std::optional<double> number = NumberIn(v.Text(box), range.low, range.high);
  if (!number || *number != std::floor(*number)) return Refusal(RangeMessage(range), box);
  return static_cast<std::int32_t>(*number);
}

// A number read here, as the command carries it: as typed, blanks included, but a decimal comma
// written ".".
std::string AsTyped(std::string_view typed) { return ui::NumberAsRead(typed, ReadNumber({}).AsTyped()); }

// The threshold box, every word a number: the one before its first blank for the RUN line, the
// rest from that blank on for the dry spells, as typed (a decimal comma written ".", since the
// words are read here).
struct Threshold {
  std::string first, rest;
};
std::variant<Threshold, CommandOutcome> ThresholdOf(const ControlValues& v) {
  const std::string_view trimmed = conv::TrimBlanks(v.Text("cboThresh"));
  for (std::string_view rest = trimmed; !rest.empty();) {
    const std::size_t blank = std::min(rest.find(' '), rest.size());
    if (!conv::ParseNumber(rest.substr(0, blank)))
      return Refusal("The threshold for rain must be one or more numbers", "cboThresh");
    rest = conv::TrimBlanks(rest.substr(blank));
  }
  auto written = TypedNumbersForCommand(trimmed, "The threshold for rain", "cboThresh");
  if (auto* refused = std::get_if<CommandOutcome>(&written)) return *refused;
  const std::string& text = std::get<std::string>(written);
  const std::size_t blank = std::min(text.find(' '), text.size());
  return Threshold{text.substr(0, blank), text.substr(blank)};
}

// The refusal of a box's typed text that cannot go into the command as it stands.
std::optional<CommandOutcome> TypedBoxRefusal(const ControlValues& v, std::string_view box, const char* what) {
  if (auto problem = TypedTextProblem(v.Text(box), what)) return Refusal(*problem, box);
  return std::nullopt;
}

// A column combo box's item as the reference the command names (X7 of "X7(rain)").
std::variant<std::string, CommandOutcome> ColumnOf(const ControlValues& v, std::string_view combo, const char* what) {
  const std::string reference = ElementFromListItem(conv::TrimBlanks(v.Text(combo)));
  if (auto problem = TypedTextProblem(reference, what)) return Refusal(*problem, combo);
  return reference;
}

// The amount after ";SUM n": a fixed value, or a fraction of evaporation (a column, a typed
// value, or 5 mm a day).
Built SumAmount(const ControlValues& v, std::int32_t days) {
  if (v.Ticked("optTotal", 0)) {
    if (Blank(v.Text("TxtAmount"))) return conv::StrSingle(0);
    const std::optional<double> amount = NumberIn(v.Text("TxtAmount"), kAmountRange.low, kAmountRange.high);
    if (!amount) return Refusal(RangeMessage(kAmountRange), "TxtAmount");
    return conv::StrSingle(static_cast<float>(*amount));
  }
  float fraction = 0.5f;
  if (!Blank(v.Text("txtEvap"))) {
    const std::optional<double> typed = conv::ParseNumber(v.Text("txtEvap"));
    if (!typed || !(std::abs(*typed) <= std::numeric_limits<float>::max()))
      return Refusal("The fraction of evaporation must be a number", "txtEvap");
    fraction = conv::CSng(*typed);
  }
  if (!Blank(v.Text("cboEvap"))) {
    const std::string evaporation = NameFromListItem(conv::TrimBlanks(v.Text("cboEvap")));
    if (auto problem = TypedTextProblem(evaporation, "The evaporation")) return Refusal(*problem, "cboEvap");
    return conv::StrSingle(fraction) + " " + evaporation;
  }
  const float amount = static_cast<float>(days * 5) * fraction;
  if (!std::isfinite(amount)) return Refusal("The fraction of evaporation must be a number", "txtEvap");
  return conv::StrSingle(amount);
}

// The RUN line from the controls, with the earliest day box as OK reads it.
Built RunLine(const ControlValues& v, int method, const std::string& early) {
  // The typed boxes the method uses.
  if (auto refused = TypedBoxRefusal(v, "txtData", "The data columns")) return *refused;
  if (method != kStartAll)
    if (auto refused = TypedBoxRefusal(v, "txtInto", "The columns to save into")) return *refused;
  if (method != kStartSimple)
    if (auto problem = TypedTextProblem(early, "The earliest starting day")) return Refusal(*problem, "txtEarly");
  if (method == kStartAll)
    if (auto refused = TypedBoxRefusal(v, "txtLate", "The last day")) return *refused;
  std::string run = "RUN " + v.Text("txtData");

  auto threshold = ThresholdOf(v);
  if (auto* refused = std::get_if<CommandOutcome>(&threshold)) return *refused;
  const std::string& first = std::get<Threshold>(threshold).first;
  if (conv::TypedValue(first).value_or(0) != 0) run += ";RANge " + first;

  if (method == kStartAll) {
    run += ";ALL " + early;
    if (!Blank(v.Text("txtLate"))) run += " " + v.Text("txtLate");
  }
  if (method == kStartSimple) {
    auto days = WholeIn(v, "TxtTotal", kTotalRange);
    if (auto* refused = std::get_if<CommandOutcome>(&days)) return *refused;
    return run + ";SUM " + AsTyped(v.Text("TxtTotal")) + ";INTo " + v.Text("txtInto");
  }

  std::int32_t days = 1;
  if (!v.Text("TxtTotal").empty()) {
    auto typed = WholeIn(v, "TxtTotal", kTotalRange);
    if (auto* refused = std::get_if<CommandOutcome>(&typed)) return *refused;
    days = std::get<std::int32_t>(typed);
  }
  if (v.Ticked("chkTotal")) {
    Built amount = SumAmount(v, days);
    if (auto* refused = std::get_if<CommandOutcome>(&amount)) return *refused;
    run += ";SUM " + conv::Str(days) + " " + std::get<std::string>(amount);
  }
  if (v.Ticked("chkNumber") && !v.Text("txtNumber").empty()) {
    const std::optional<double> count = NumberIn(v.Text("txtNumber"), 1, days);
    if (!count || *count != std::floor(*count))
      return Refusal("The number of rain days must be a whole number from 1 to the days of the running total (" +
                         std::to_string(days) + ")",
                     "txtNumber");
    run += ";COUnt " + conv::Str(days) + " " + AsTyped(v.Text("txtNumber"));
  }

  if (method == kStartFirst) {
    run += ";FIRst " + early + ";DAYs " + v.Text("txtInto");
    if (v.Ticked("chkQuantity")) {
      if (auto refused = TypedBoxRefusal(v, "txtQuantity", "The columns for the quantities")) return *refused;
      run += ";QUA " + v.Text("txtQuantity");
    }
    return run;
  }
  auto into = ColumnOf(v, "cboInto", "The column to save into");
  if (auto* refused = std::get_if<CommandOutcome>(&into)) return *refused;
  run += ";DAYs " + std::get<std::string>(into);
  if (!v.Ticked("chkQuantity") || Blank(v.Text("cboQuantity"))) return run;
  auto quantity = ColumnOf(v, "cboQuantity", "The column for the quantities");
  if (auto* refused = std::get_if<CommandOutcome>(&quantity)) return *refused;
  run += ";QUAntity " + std::get<std::string>(quantity);
  if (Blank(v.Text("cboYear"))) return run;
  auto year = ColumnOf(v, "cboYear", "The column for the years");
  if (auto* refused = std::get_if<CommandOutcome>(&year)) return *refused;
  run += ";YEAr " + std::get<std::string>(year);
  if (Blank(v.Text("cboYearLabel"))) return run;
  auto label = ColumnOf(v, "cboYearLabel", "The label column for the years");
  if (auto* refused = std::get_if<CommandOutcome>(&label)) return *refused;
  return run + " " + std::get<std::string>(label);
}

// The checks of OK before the RUN line is built.
std::optional<CommandOutcome> CountsProblem(const ControlValues& v, int method) {
  const std::int32_t nData = CountElements(v.Text("txtData"));
  const std::int32_t nInto = CountElements(v.Text("txtInto"));
  const std::int32_t nEarly = CountWords(v.Text("txtEarly"));
  if (nData == 0) return Refusal(kStartNoData, "txtData");
  // No list of result columns matches an empty earliest box: the focus goes there.
  if (method == kStartFirst && nEarly != nInto) return Refusal(kStartFirstCounts, nEarly == 0 ? "txtEarly" : "txtInto");
  if (method == kStartAll && CountElements(v.Text("cboInto")) == 0) return Refusal(kStartAllNoInto, "cboInto");
  if (method == kStartAll && nEarly > 1) return Refusal(kStartAllOneDay, "txtEarly");
  if (method == kStartSimple && nInto != nData) return Refusal(kStartSimpleCounts, "txtInto");
  return std::nullopt;
}

// The lines that run the dry-spell macro after a First command whose RUN part is `run`, sent as
// the end of `sent` (after the naming lines of new result names).
Built DrySpellLines(const CommandInputs& in, const std::string& run, const std::string& sent) {
  const ControlValues& v = in.values;
  const std::string& into = v.Text("txtInto");
  // The macro's two working columns are neither result columns nor those new names take.
  if (WorkingColumns(in.worksheet, 2, WithNewNameColumns(in.worksheet, into + " " + sent)).empty())
    return Refusal(kStartNoWorkColumns);
  if (conv::TypedValue(v.Text("TxtSpell", 0)).value_or(1) == 0) return Refusal(kStartNoSpellLength, "TxtSpell0");
  if (conv::TypedValue(v.Text("TxtSpell", 1)).value_or(1) == 0) return Refusal(kStartNoSpellPeriod, "TxtSpell1");
  const std::int32_t columns = CountElements(into);
  if (columns == 0) return Refusal(kStartNoResultColumns, "txtInto");
  auto longest = WholeIn(v, "TxtSpell0", kSpellLengthRange);
  if (auto* refused = std::get_if<CommandOutcome>(&longest)) return *refused;
  auto period = WholeIn(v, "TxtSpell1", kSpellPeriodRange);
  if (auto* refused = std::get_if<CommandOutcome>(&period)) return *refused;
  const std::size_t first = run.find("FIRst");
  if (first == std::string::npos) return Refusal(kStartNoFirstOption, "txtPreview");

  std::string spell = "SPEll " + v.Text("txtData") + ";from 1;days " + AsTyped(v.Text("TxtSpell", 1));
  auto threshold = ThresholdOf(v);
  if (auto* refused = std::get_if<CommandOutcome>(&threshold)) return *refused;
  // The threshold's rest from its first blank on; a single number is its own rest.
  const Threshold& read = std::get<Threshold>(threshold);
  const std::string& tail = read.rest.empty() ? read.first : read.rest;
  if (!tail.empty() && conv::TypedValue(tail).value_or(0) > 0) spell += ";RANge 0 " + tail;
  spell += ";max 'maxsp;last 'lastsp;start 'stdry";
  const std::string shortened = run.substr(0, first) + "first 'stdry";
  // Both go between double quotes.
  for (const std::string* quoted : std::initializer_list<const std::string*>{&spell, &shortened})
    if (auto problem = QuotedTextProblem(*quoted, "The command for the dry spells")) return Refusal(*problem);

  std::string lines = "%1 = " + conv::Str(StartFreeStdryIndex(in.worksheet)) + ":%2 = " + conv::Str(columns) +
                      ":%3 = " + AsTyped(v.Text("TxtSpell", 0)) + "\r\n";
  for (const std::string& column : ElementNames(into)) lines += "name " + column + " 'stdry%1 :%1=%1+1\r\n";
  lines += "par 1 \"" + spell + "\"\r\n";
  lines += "par 2 \"" + shortened + "\"\r\n";
  return lines + "@startspe\r\n";
}

// The graph of the start days against the years.
Built FirstGraphLines(const CommandInputs& in) {
  const ControlValues& v = in.values;
  if (auto refused = IndexColumnRefusal(in.worksheet, v.Text("txtInto"), "Year", "txtInto")) return *refused;
  const std::string yearLine = IndexColumnLine(in.worksheet, "Year", CountElements(v.Text("txtData")));
  std::string lines = yearLine;
  std::int32_t i = 0;
  for (const std::string& column : ElementNames(v.Text("txtInto")))
    lines += "LINe " + column + " 1 1 " + conv::Str(++i + 63) + "\r\n";
  lines += "PLOt " + v.Text("txtInto") + " 'Year' ;href 30.6 61.2 91.8 122.4 153 183.6 214.2 244.8 275.4 306 336.6\r\n";
  if (!yearLine.empty()) lines += "REMove 'Year\r\n";
  return lines;
}

// What the Simple tables and graphs need of the data: the length of the first data column (by
// its number or its name), the months it covers and the month it starts in.
struct StartDailyLayout {
  std::int32_t length = 0;
  std::int32_t months = 0;
  int startMonth = 1;
};

StartDailyLayout StartDailyLayoutOf(const CommandInputs& in) {
  StartDailyLayout layout;
  const std::vector<std::string> data = ElementNames(in.values.Text("txtData"));
  if (!data.empty())
    layout.length = WsGetElementLength(in.worksheet, kColumns, ElementNumberFromReference(in.worksheet, data.front()));
  layout.months = (layout.length + 2) / 30;
  // The blank item after December: the climatic year's own start month.
  const std::string& month = in.values.Text("cboMonths");
  layout.startMonth = month.empty() ? in.program.startMonth : MonthNumber(month);
  if (layout.startMonth < 1 || layout.startMonth > 12) layout.startMonth = 1;
  return layout;
}

std::string SimpleTableLines(const CommandInputs& in, const StartDailyLayout& daily) {
  std::string line = "\r\nday " + in.values.Text("txtInto");
  if (daily.startMonth > 1)
    line += ";fir " + conv::Str(daily.startMonth) + ";from " + conv::Str(daily.startMonth) + ";months " +
            conv::Str(daily.months);
  else if (daily.months < 12)
    line += ";months " + conv::Str(daily.months);
  return line + ";fix 0;code 0";
}

// The graph of the Simple method after `sent`: the naming lines of new result names and the RUN line.
Built SimpleGraphLines(const CommandInputs& in, const StartDailyLayout& daily, const std::string& sent,
                       std::vector<std::string>& notes) {
  const ControlValues& v = in.values;
  if (auto refused = IndexColumnRefusal(in.worksheet, v.Text("txtInto"), "Day", "txtInto")) return *refused;
  const std::string dayLine = IndexColumnLine(in.worksheet, "Day", daily.length);
  // The columns of the command's results, those of new names included.
  const std::string results =
      WithNewNameColumns(in.worksheet, v.Text("txtData") + " " + v.Text("txtInto") + " " + sent);
  if (NoRoomForIndexColumn(in.worksheet, dayLine, results)) {
    notes.emplace_back(kNoDayColumnNote);
    return std::string();
  }
  std::string lines = "\r\n" + dayLine;
  std::string options;
  if (!Blank(v.Text("txtYaxis"))) {
    if (!NumberIn(v.Text("txtYaxis"), kYAxisRange.low, kYAxisRange.high))
      return Refusal(RangeMessage(kYAxisRange), "txtYaxis");
    options += ";YAXis 0 " + AsTyped(v.Text("txtYaxis"));
  }
  if (!Blank(v.Text("cboHref"))) {
    if (auto refused = TypedBoxRefusal(v, "cboHref", "The reference lines")) return *refused;
    options += ";href " + v.Text("cboHref");
  }
  std::int32_t boundary = 0;
  if (daily.months > 1) {
    const std::optional<std::string> ends = MonthEndList(daily.startMonth, daily.months);
    // The month boundaries go into a column the command names nowhere, and not into those its
    // new names and the 'Day' column are about to fill.
    const std::string named = WithIndexColumn(in.worksheet, "Day", dayLine, results);
    if (!ends) notes.emplace_back(kStartTooManyMonthsNote);
    else if ((boundary = MonthBoundaryColumn(in.worksheet, named)) == 0) notes.emplace_back(kNoBoundaryColumnNote);
    if (ends && boundary > 0) {
      lines += "ENTer X" + std::to_string(boundary) + ";data " + *ends + "\r\n";
      options += ";vref x" + std::to_string(boundary);
    }
  }
  const std::string lineType = conv::Str(v.Ticked("OptLines", 1) ? 2 : 1);
  const std::vector<std::string> into = ElementNames(v.Text("txtInto"));
  const std::int32_t plots = CountElements(v.Text("txtData"));
  for (std::int32_t i = 0; i < plots && i < static_cast<std::int32_t>(into.size()); ++i) {
    const std::string& column = into[static_cast<std::size_t>(i)];
    lines += "LINe " + column + " " + lineType + " 1 67\r\n";
    lines += "PLOt " + column + " 'Day' " + options + ";NOL;XAX 0 367\r\n";
  }
  if (boundary > 0) lines += RemovalKeepingNames(in.worksheet, "REMove ", "X" + std::to_string(boundary));
  return lines;
}

}  // namespace

int StartMethod(const ControlValues& v) {
  for (const int method : {kStartFirst, kStartAll, kStartSimple})
    if (v.Ticked("optType", method)) return method;
  return kStartSimple;
}

std::int32_t StartTotalDays(const ControlValues& v) {
  const double days = std::nearbyint(conv::TypedValue(v.Text("TxtTotal")).value_or(0));
  if (!(days > 0)) return 0;
  return days >= std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(days);
}

bool StartTotalOverOneDay(const ControlValues& v) { return StartTotalDays(v) > 1; }

bool StartOkEnabled(const ControlValues& v) {
  const int method = StartMethod(v);
  if (CountElements(v.Text("txtData")) == 0) return false;
  if (CountElements(v.Text(method == kStartAll ? "cboInto" : "txtInto")) == 0) return false;
  if (method == kStartSimple) return v.Ticked("chkDay") || v.Ticked("ChkPlot");
  return v.Ticked("chkTotal") || (v.Ticked("chkNumber") && StartTotalOverOneDay(v));
}

std::int32_t StartFreeStdryIndex(const WorksheetView& ws) {
  std::int32_t n = 1;
  while (n < kMaxElementNumber && WsGetColumnNoFromName(ws, "stdry" + std::to_string(n)) != 0) ++n;
  return n;
}

CommandOutcome StartCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int method = StartMethod(v);
  const std::string& preview = v.Text("txtPreview");
  std::string command, run;
  if (preview.empty()) {
    if (auto refused = CountsProblem(v, method)) return *refused;
    // A blank earliest day is the first day of the year.
    const std::string early = Blank(v.Text("txtEarly")) ? std::string("1") : v.Text("txtEarly");
    Built built = RunLine(v, method, early);
    if (auto* refused = std::get_if<CommandOutcome>(&built)) return *refused;
    run = std::get<std::string>(built);
    // New names among the columns to save into get their columns first, none that the RUN line
    // names (the quantities' columns) nor those named 'Day' and 'Year' that the graphs go against.
    if (method != kStartAll) {
      const std::optional<std::string> names =
          NamesProblemNote(in.worksheet, v.Text("txtInto"), run + " 'Day' 'Year'");
      if (!names) return Refusal("Not enough free columns for the names of the columns to save into", "txtInto");
      command = *names;
    }
  } else {
    if (auto problem = CommandPreviewProblem(preview)) return Refusal(*problem, "txtPreview");
    run = preview;
  }
  command += run + "\r\n";

  std::vector<std::string> notes;
  if (method == kStartFirst && v.Ticked("ChkSpell")) {
    Built lines = DrySpellLines(in, run, command);
    if (auto* refused = std::get_if<CommandOutcome>(&lines)) return *refused;
    command += std::get<std::string>(lines);
  }
  if (method == kStartFirst && v.Ticked("ChkGraph")) {
    Built lines = FirstGraphLines(in);
    if (auto* refused = std::get_if<CommandOutcome>(&lines)) return *refused;
    command += std::get<std::string>(lines);
  }
  if (method == kStartSimple) {
    const StartDailyLayout daily = StartDailyLayoutOf(in);
    if (v.Ticked("chkDay")) command += SimpleTableLines(in, daily);
    if (v.Ticked("ChkPlot")) {
      Built lines = SimpleGraphLines(in, daily, command, notes);
      if (auto* refused = std::get_if<CommandOutcome>(&lines)) return *refused;
      command += std::get<std::string>(lines);
    }
  }
  CommandOutcome outcome = CommandOutcome::Send(std::move(command)).Previewing(run).ScrollTo(
      method == kStartAll ? ElementFromListItem(v.Text("cboInto")) : v.Text("txtInto"));
  for (std::string& note : notes) outcome.Note(std::move(note), BoxStyle::kInformation);
  // The command read a blank earliest day as the first; so does the next opening.
  if (preview.empty() && Blank(v.Text("txtEarly"))) outcome.SetAfterSending("txtEarly", "1");
  return outcome;
}

}  // namespace tolvar::dialogues::climatic
