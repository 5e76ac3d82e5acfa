#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/climatic/common/daily_display.h"
#include "frontend/dialogues/climatic/markov/common/markov_entries.h"
#include "frontend/dialogues/climatic/markov/common/result_graph.h"
#include "frontend/dialogues/climatic/markov/totals/totals_form.h"
#include "frontend/dialogues/support/model/typed_entries.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

// The shape in the box as the server takes it: read with "." or "," as the decimal point, written
// with "." to seven significant digits, a blank before it when it is not negative (" .72",
// " 2.345679").
Piece ShapeText(const ControlValues& v, const std::string& box) {
  const std::string& typed = v.Text(box);
  if (auto refused = TypedRefusal(typed, "The shape", box)) return *refused;
  const std::optional<double> shape = conv::ParseNumber(typed);
  if (!shape || !(std::fabs(*shape) <= 3.4e38))
    return CommandOutcome::Refuse(std::string(kTotalsShapeNotANumber)).FocusOn(box);
  return conv::StrSingle(static_cast<float>(*shape));
}

// The threshold for rain: a value other than 0 goes (as the form read it: "0,85" as 0.85).
bool ThresholdGiven(std::string_view typed) {
  const std::string_view trimmed = conv::TrimBlanks(typed);
  if (trimmed.empty()) return false;
  const std::optional<double> value = conv::ParseNumber(trimmed);
  return value ? *value != 0 : conv::TypedValue(trimmed) != std::optional<double>(0);
}

// The MStats command of the entries, without a line end.
Piece TotalsLine(const CommandInputs& in) {
  const ControlValues& v = in.values;
  CommandItems command("MStats ");
  command.Add("", TypedPiece(v.Text("txtData"), "The fitted probabilities", "txtData"))
      .Add(";ORDer ", TypedPiece(v.Text("txtOrderProb"), "The order for probabilities", "txtOrderProb"))
      .Add(";INTo ", TypedPiece(v.Text("txtInto"), "The results columns", "txtInto"));
  if (v.Ticked("optType", kTotalsWithAmounts)) {
    if (!IsBlank(v.Text("cboData", 1)))
      command.Add(";MEAns ", ChosenColumnPiece(v.Text("cboData", 1), "The fitted means", ControlKey("cboData", 1)));
    const std::string& shape = v.Text("txtFit", 1);
    if (!IsBlank(shape) && conv::TrimBlanks(shape) != "1") command.Add(";SHApe ", ShapeText(v, "txtFit1"));
  }
  if (v.Ticked("chkSeparate")) command.Add(";SEP ");
  if (ThresholdGiven(v.Text("cboThresh")))
    command.Add(";THR ", TypedPiece(v.Text("cboThresh"), "The threshold for rain", "cboThresh"));
  if (NotOne(v.Text("txtFrom"))) command.Add(";FROm ", TypedPiece(v.Text("txtFrom"), "The initial days", "txtFrom"));
  else if (!v.Text("cboFrom").empty())
    command.Add(";FROm ", ColumnOrValuesPiece(in, "cboFrom", "The column of initial days"));
  if (!IsBlank(v.Text("txtDays")))
    command.Add(";days ", TypedPiece(v.Text("txtDays"), "The lengths of period", "txtDays"));
  else if (!v.Text("cboDays").empty())
    command.Add(";days ", ColumnOrValuesPiece(in, "cboDays", "The column of period lengths"));
  if (!v.Ticked("OptProb", kTotalsDistribution)) {
    const std::string_view key = v.Ticked("OptProb", kTotalsPercentages) ? ";PERc " : ";PROb ";
    if (!IsBlank(v.Text("TxtProbs"))) command.Add(key, TypedPiece(v.Text("TxtProbs"), "The limits", "TxtProbs"));
    else if (!v.Text("cboProbs").empty()) command.Add(key, ColumnOrValuesPiece(in, "cboProbs", "The column of limits"));
  }
  return command.Result();
}

// The longest of the periods typed, each to the nearest whole number; 0 for none.
std::int32_t LongestPeriod(std::string_view typed) {
  std::int32_t longest = 0;
  for (std::size_t start = typed.find_first_not_of(' '); start != std::string_view::npos;
       start = typed.find_first_not_of(' ', start)) {
    const std::size_t end = std::min(typed.find(' ', start), typed.size());
    if (const std::string days = NearestWholeNumberText(typed.substr(start, end - start)); !days.empty())
      longest = std::max(longest, static_cast<std::int32_t>(std::stol(days)));
    start = end;
  }
  return longest;
}

// The graph of the kind of result: a "Distribution" against 0 to the longest period typed (30
// when none is).
ResultGraph GraphOf(const ControlValues& v) {
  if (v.Ticked("OptProb", kTotalsProbabilities)) return {.symbolsBelow = 10, .plotOptions = ";href 0 20 40 60 80 100"};
  if (v.Ticked("OptProb", kTotalsPercentages))
    return {.symbolsBelow = 10, .plotOptions = ";href 0 20 50 100 150 200 250 300 400 500 750 1000"};
  const std::int32_t longest = LongestPeriod(v.Text("txtDays"));
  return {.lineStyle = " 2 1 ", .xData = "(0]" + std::to_string(longest > 0 ? longest : 30) + ")"};
}

}  // namespace

CommandOutcome TotalsCommand(const CommandInputs& in) {
  return CommandWithGraph(in, TotalsLine,
                          in.values.Ticked("chkGraph") ? std::optional(GraphOf(in.values)) : std::nullopt);
}

}  // namespace tolvar::dialogues::climatic::markov
