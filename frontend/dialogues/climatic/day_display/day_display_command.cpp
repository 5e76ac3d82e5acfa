#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/day_display/day_display_form.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_kinds.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic {
namespace {

constexpr char kNoColumns[] = "You must give some columns to display";
constexpr char kNoDisplay[] = "Check to display the daily data as tables or graphs, or both";

// A typed entry that goes into the command as the form holds it (as typed; the decimals and the
// factor with a decimal comma written "."); a refusal when it would alter the command.
std::variant<std::string, CommandOutcome> TypedEntry(const ControlValues& v, std::string_view box,
                                                     std::string_view what) {
  const std::string& typed = v.Text(box);
  if (const auto problem = TypedTextProblem(typed, what))
    return CommandOutcome::Refuse(*problem).FocusOn(std::string(box));
  return typed;
}

// The value of a typed number ("," or "." as its decimal point), else its leading number; 0 when
// it has none and nothing beyond the double range.
std::optional<double> ValueOf(std::string_view typed) {
  if (const std::optional<double> n = conv::ParseNumber(typed)) return *n;
  return conv::TypedValue(typed);
}

// The month a month box names (1 to 12); its blank item stands for the start month.
int MonthOf(const CommandInputs& in, std::string_view box) {
  const std::string_view text = conv::TrimBlanks(in.values.Text(box));
  if (text.empty()) return in.program.startMonth >= 1 && in.program.startMonth <= 12 ? in.program.startMonth : 1;
  return MonthNumber(text);
}

// The number of months the table covers, as typed; nothing for 0, an empty box or a number far
// outside the year (the rule below then takes the rest of the year).
std::optional<int> TypedMonths(std::string_view typed) {
  const std::optional<double> value = ValueOf(typed);
  if (!value || !std::isfinite(*value) || std::fabs(*value) > 1000) return std::nullopt;
  const int n = conv::CLng(*value);
  if (n == 0) return std::nullopt;
  return n;
}

class DayDisplayBuilder {
 public:
  explicit DayDisplayBuilder(const CommandInputs& in) : in_(in), v_(in.values) {}

  CommandOutcome Build() {
    const std::string& data = v_.Text("txtData");
    if (CountElements(data) == 0) return CommandOutcome::Refuse(kNoColumns).FocusOn("txtData");
    if (!v_.Ticked("chkday") && !DayDisplayDrawsGraphs(v_)) return CommandOutcome::Refuse(kNoDisplay);
    if (const auto problem = TypedTextProblem(data, "The columns to display"))
      return CommandOutcome::Refuse(*problem).FocusOn("txtData");
    if (v_.Ticked("chkday") && !Tables(data)) return refusal_;
    if (DayDisplayDrawsGraphs(v_) && !Graphs(data)) return refusal_;
    // Graphs against a 'Day' the server cannot make: the tables go alone, or nothing does.
    if (noDayColumn_ && !v_.Ticked("chkday")) return CommandOutcome::Refuse(std::string(kNoDayColumnNote));
    CommandOutcome outcome = CommandOutcome::Send(command_);
    if (noDayColumn_) outcome.Note(std::string(kNoDayColumnNote));
    if (noBoundaryColumn_) outcome.Note(std::string(kNoBoundaryColumnNote));
    // The graph windows show the x axis of the plots against 'Day' as days of the year.
    if (v_.Ticked("chkplot") && !noDayColumn_) outcome.PlotsAgainst("day");
    return outcome;
  }

 private:
  // Reads a typed entry into `out`; false (the refusal kept) when it is refused.
  bool Entry(std::string_view box, std::string_view what, std::string& out) {
    auto entry = TypedEntry(v_, box, what);
    if (auto* refused = std::get_if<CommandOutcome>(&entry)) {
      refusal_ = *refused;
      return false;
    }
    out = std::get<std::string>(entry);
    return true;
  }

  bool Tables(const std::string& data) {
    command_ = "day " + data;
    if (v_.Ticked("chkSummary")) {
      if (v_.Ticked("chkCount") && !conv::TrimBlanks(v_.Text("txtCount")).empty()) {
        std::string count;
        if (!Entry("txtCount", "The count", count)) return false;
        command_ += ";cou " + count;
      }
      if (v_.Ticked("chkMax")) command_ += ";max ";
      if (v_.Ticked("chkMean")) command_ += ";mea ";
      if (v_.Ticked("chkMin")) command_ += ";min ";
      if (v_.Ticked("chkSum")) command_ += ";sum ";
    }
    if (v_.Ticked("chkLayout")) Months();
    if (!conv::TrimBlanks(v_.Text("txtLo")).empty()) {
      std::string lo, hi;
      if (!Entry("txtLo", "The low code", lo)) return false;
      command_ += ";cod " + lo;
      if (!conv::TrimBlanks(v_.Text("txtHi")).empty()) {
        if (!Entry("txtHi", "The high code", hi)) return false;
        command_ += " " + hi;
      }
    }
    return Factor("txtFixed", "The decimals", ";fix ") && Factor("txtTimes", "The conversion factor", ";times ");
  }

  // The months of the table: where the data start (m), where the table starts (d), how many.
  void Months() {
    const int m = MonthOf(in_, "cboMonths");
    const int d = MonthOf(in_, "cboDisplay");
    if (m > 1) command_ += ";fir " + conv::Str(m);
    if (m > 1 || d > m) command_ += ";fro " + conv::Str(d);
    std::optional<int> n = TypedMonths(v_.Text("txtPeriod"));
    if (!n || (*n + d - m > 12 && d > m)) n = 12 - (d - m);
    if (*n > 0 && *n <= 12 && !(*n == 12 && m == 1)) command_ += ";mon " + conv::Str(*n);
  }

  // ";fix" and ";times": the typed text when it is there and its value is not 1.
  bool Factor(std::string_view box, std::string_view what, std::string_view option) {
    if (conv::TrimBlanks(v_.Text(box)).empty()) return true;
    std::string text;
    if (!Entry(box, what, text)) return false;
    if (ValueOf(text) != 1.0) command_ += std::string(option) + text;
    return true;
  }

  bool Graphs(const std::string& data) {
    const WorksheetView& ws = in_.worksheet;
    const bool multiple = v_.Ticked("optSingle", 1);
    const int lineType = v_.Ticked("optPoints", 0) ? 0 : v_.Ticked("optPoints", 1) ? 1 : 2;
    const std::vector<std::string> elements = ElementNames(data);
    // The first column's length, whether it is given by reference or by name.
    const std::int32_t first = elements.empty() ? 0 : ElementNumberFromReference(ws, elements.front());
    const std::int32_t length = first > 0 ? WsGetElementLength(ws, kColumns, first) : 0;
    const std::int32_t months = (length + 2) / 30;
    // No day numbers for a first column that holds nothing: the server reports the plot.
    const std::string dayLine = length > 0 ? IndexColumnLine(ws, "Day", length) : std::string();
    if (NoRoomForIndexColumn(ws, dayLine, data)) {
      noDayColumn_ = true;
      return true;
    }
    command_ += "\r\n" + dayLine;

    std::string y;
    std::string boundaries;  // the column that holds the month boundaries, if any
    if (v_.Ticked("optY", 1) && !conv::TrimBlanks(v_.Text("txtYlo")).empty() &&
        !conv::TrimBlanks(v_.Text("txtYhi")).empty()) {
      std::string lo, hi;
      if (!Entry("txtYlo", "The lower end of the y axis", lo) || !Entry("txtYhi", "The upper end of the y axis", hi))
        return false;
      y = ";YAXis " + lo + " " + hi;
    }
    const std::string& href = v_.Text("cboHref");
    if (!conv::TrimBlanks(href).empty()) {
      if (const auto problem = TypedTextProblem(href, "The reference lines")) {
        refusal_ = CommandOutcome::Refuse(*problem).FocusOn("cboHref");
        return false;
      }
      y += ";href " + href;
    }

    if (months > 1) {
      if (const std::optional<std::string> ends = MonthEndList(MonthOf(in_, "cboMonths"), months)) {
        // Not the column the server makes 'Day' in.
        if (const std::int32_t c = MonthBoundaryColumn(ws, WithIndexColumn(ws, "Day", dayLine, data))) {
          boundaries = std::to_string(c);
          command_ += "REM X" + boundaries + "\r\nENTer X" + boundaries + ";data " + *ends + "\r\n";
          y += ";vref x" + boundaries;
        } else {
          noBoundaryColumn_ = true;
        }
      }
    }

    std::int32_t i = 0;
    for (const std::string& element : elements) {
      ++i;
      if (multiple) {
        command_ += "LINe " + element + " " + conv::Str(lineType) + " 1 " + conv::Str(i) + "\r\n";
      } else {
        command_ += "LINe " + element + " " + conv::Str(lineType) + " 1 1\r\n";
        command_ += "PLOt " + element + " 'Day' ;nol" + y + "\r\n";
      }
    }
    if (multiple) command_ += "PLOt " + data + " 'Day' " + y;
    // The boundaries served the graphs only: their column is free again for the next ones.
    if (!boundaries.empty())
      command_ += std::string(multiple ? "\r\n" : "") + RemovalKeepingNames(ws, "REMove ", "X" + boundaries);
    return true;
  }

  const CommandInputs& in_;
  const ControlValues& v_;
  std::string command_;
  CommandOutcome refusal_;
  bool noBoundaryColumn_ = false;
  bool noDayColumn_ = false;
};

}  // namespace

CommandOutcome DayDisplayCommand(const CommandInputs& in) { return DayDisplayBuilder(in).Build(); }

}  // namespace tolvar::dialogues::climatic
