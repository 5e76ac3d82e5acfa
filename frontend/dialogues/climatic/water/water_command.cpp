/*
 * Turns the entries of the water balance dialogue into the text for the server. WaterCommand first
 * turns away unusable entries with the focus on the box at fault, then takes the preview box's
 * command, or has WaterLine build one from a copy of the entries whose blanks WaterDefaultsToWrite
 * has filled. Table and graph lines follow that command, by the kind of result and the ticked
 * boxes. Builders hand back a Piece, either text or a refusal, so a caller has to look for the
 * refusal before it takes the text.
 */
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/common/daily_display.h"
#include "frontend/dialogues/climatic/water/water_form.h"
#include "frontend/dialogues/support/model/command_preview.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

using Piece = CommandPiece;

// The capacity the command reads: blank or 0 is the default 60 mm; any other text must be a
// number as a whole (the table line writes its value), in the single-precision range.
struct Capacity {
  std::string text;  // as the box will read
  double value = 60;
};
std::optional<Capacity> CapacityOf(const ControlValues& v) {
  const std::string& typed = v.Text("txtCapacity");
  if (Blank(typed)) return Capacity{"60", 60};
  const std::optional<double> value = conv::ParseNumber(typed);
  // The finiteness test is needed beside the range test, since a NaN compares false with FLT_MAX
  // and would pass. WaterCommand turns the nullopt into a message, WaterDefaultsToWrite into an
  // empty list.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > FLT_MAX) return std::nullopt;
  if (*value == 0) return Capacity{"60", 60};
  return Capacity{typed, *value};
}

// A ticked reduction fraction that is not a number strictly between 0 and 1.
bool ReductionRefused(const ControlValues& v) {
  const std::string& typed = v.Text("txtReduced");
  // A ticked fraction left blank is not refused; WaterLine then writes the evaporation without
  // one.
  if (!v.Ticked("ChkReduced") || Blank(typed)) return false;
  const std::optional<double> r = conv::ParseNumber(typed);
  // Negating the whole test also refuses text that does not parse and the ends themselves: 0.5
  // passes, 0 and 1 do not.
  return !(r && *r > 0 && *r < 1);
}

// The "WATer" line of entries whose blanks are filled (WaterDefaultsToWrite), without a line end:
// the capacity and the reduction, which the front end reads, with a decimal comma written ".";
// the other boxes as typed, for the server to read.
Piece WaterLine(const ControlValues& v) {
  std::optional<CommandOutcome> refused;
  std::string line = "WATer " + v.Text("txtData") + ";EVAp ";
  if (!AppendPiece(line, TypedPiece(NameFromListItem(v.Text("cboEvap")), "The evaporation", "cboEvap"), refused))
    return *refused;
  if (v.Ticked("ChkReduced") && !Blank(v.Text("txtReduced"))) {
    line += " ";
    if (!AppendPiece(line, TypedForCommand(v.Text("txtReduced"), "The reduction factor", "txtReduced"), refused))
      return *refused;
  }
  if (v.Ticked("chkSeparate")) line += ";SEP ";
  // The clause is left out whenever the number equals 60. Text that does not parse counts as 60
  // here as well, so CapacityOf has to have refused it earlier.
  if (conv::ParseNumber(v.Text("txtCapacity")).value_or(60) != 60) {
    line += ";CAP ";
    if (!AppendPiece(line, TypedForCommand(v.Text("txtCapacity"), "The capacity", "txtCapacity"), refused))
      return *refused;
  }
  if (v.Ticked("chkCond")) {
    line += ";CONd ";
    if (!AppendPiece(line, TypedPiece(v.Text("txtCondWater"), "The water balance of the condition", "txtCondWater"),
                     refused))
      return *refused;
    line += " ";
    if (!AppendPiece(line, TypedPiece(v.Text("txtCondDay"), "The day of the condition", "txtCondDay"), refused))
      return *refused;
  }
  // With both limits blank the clause is dropped, though the box is ticked; one filled limit is
  // enough to write it. WaterDefaultsToWrite offers nothing for these two boxes.
  if (v.Ticked("chkRunoff") && (!Blank(v.Text("txtRainlow")) || !Blank(v.Text("txtRainHigh")))) {
    line += ";RUNoff ";
    if (!AppendPiece(line, TypedPiece(v.Text("txtRainlow"), "The rainfall for runoff", "txtRainlow"), refused))
      return *refused;
    line += " ";
    if (!AppendPiece(line, TypedPiece(v.Text("txtRainHigh"), "The rainfall for runoff", "txtRainHigh"), refused))
      return *refused;
  }
  // Simple ends here: X1-X3 with evaporation 5, capacity 100 and columns X4-X6 give "WATer
  // X1-X3;EVAp 5;CAP 100;INTo X4-X6". The first-day form names its columns after DAYs instead.
  if (v.Ticked("optType", kWaterSimple)) return line + ";INTo " + v.Text("txtInto");
  line += ";DAYs " + v.Text("txtInto") + ";FIRst ";
  if (!AppendPiece(line, TypedPiece(v.Text("txtEarly"), "The earliest possible day", "txtEarly"), refused))
    return *refused;
  line += v.Ticked("optGreater", 0) ? ";LESs " : ";GREater ";
  if (!AppendPiece(line, TypedPiece(v.Text("TxtValue"), "The criterion", "TxtValue"), refused)) return *refused;
  return line;
}

// The graph of the first days against the years: one line style per result column, with a
// 'Year' column of 1 to the number of years made for it when the worksheet has none, and
// removed again.
Piece FirstDayGraph(const CommandInputs& in) {
  const ControlValues& v = in.values;
  if (auto refused = IndexColumnRefusal(in.worksheet, v.Text("txtInto"), "Year", "txtInto")) return *refused;
  const std::string yearLine = IndexColumnLine(in.worksheet, "Year", CountElements(v.Text("txtData")));
  std::string lines = yearLine;
  const std::vector<std::string> columns = ElementNames(v.Text("txtInto"));
  // The last number of a line style counts up from 64, so X11 and X12 get 64 and 65.
  for (std::size_t i = 0; i < columns.size(); ++i)
    lines += "LINe " + columns[i] + " 1 1 " + conv::Str(64.0 + static_cast<double>(i)) + kLineEnd;
  lines += "PLOt " + v.Text("txtInto") + " 'Year' ;href 30.6 61.2 91.8 122.4 153 183.6 214.2 244.8 275.4 306 336.6" +
           kLineEnd;
  // Tied to the making of the column, so that a 'Year' column already in the worksheet is kept.
  if (!yearLine.empty()) lines += std::string("REMove 'Year") + kLineEnd;
  return lines;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> WaterDefaultsToWrite(const ControlValues& v) {
  std::vector<std::pair<std::string, std::string>> defaults;
  const std::optional<Capacity> capacity = CapacityOf(v);
  if (!capacity || ReductionRefused(v)) return defaults;
  // A typed 0 is replaced just as a blank is, since CapacityOf gives "60" for both; a typed 100
  // comes back unchanged and adds nothing.
  if (capacity->text != v.Text("txtCapacity")) defaults.emplace_back("txtCapacity", capacity->text);
  if (v.Ticked("chkCond")) {
    if (Blank(v.Text("txtCondWater"))) defaults.emplace_back("txtCondWater", "0");
    if (Blank(v.Text("txtCondDay"))) defaults.emplace_back("txtCondDay", "1");
  }
  if (v.Ticked("optType", kWaterFirst)) {
    if (Blank(v.Text("txtEarly"))) defaults.emplace_back("txtEarly", "1");
    // Uses the capacity's text after its own default, so with ">=" and both boxes blank the
    // criterion becomes 60.
    if (Blank(v.Text("TxtValue"))) defaults.emplace_back("TxtValue", v.Ticked("optGreater", 0) ? "0" : capacity->text);
  }
  return defaults;
}

CommandOutcome WaterCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  const std::int32_t n = CountElements(data);
  if (n == 0) return CommandOutcome::Refuse(std::string(kWaterNoData)).FocusOn("txtData");
  const bool simple = v.Ticked("optType", kWaterSimple);
  if (simple && CountElements(into) != n)
    return CommandOutcome::Refuse(std::string(kWaterIntoCount)).FocusOn("txtInto");
  if (auto refused = TypedRefusal(data, "The data", "txtData")) return *refused;
  if (auto refused = TypedRefusal(into, "The Into columns", "txtInto")) return *refused;
  // Checked even when the preview supplies the command, because the table line below may write
  // this value.
  const std::optional<Capacity> capacity = CapacityOf(v);
  if (!capacity) return CommandOutcome::Refuse(std::string(kWaterCapacityNotANumber)).FocusOn("txtCapacity");

  // The preview box's text, as edited, is the command.
  std::string command = v.Text("txtPreview");
  // Edited text skips the reduction check and WaterLine, but the other boxes still decide the
  // table and graph lines added after it.
  if (!command.empty()) {
    if (auto problem = CommandPreviewProblem(command)) return CommandOutcome::Refuse(*problem).FocusOn("txtPreview");
  } else {
    if (ReductionRefused(v)) return CommandOutcome::Refuse(std::string(kWaterReduction)).FocusOn("txtReduced");
    // Filling a copy leaves the caller's entries as they were; the defaults are worked out from
    // those, not from the half-filled copy.
    ControlValues filled = v;
    for (auto& [key, text] : WaterDefaultsToWrite(v)) filled.Set(std::move(key), std::move(text));
    Piece built = WaterLine(filled);
    if (auto* refused = std::get_if<CommandOutcome>(&built)) return *refused;
    command = std::get<std::string>(built);
  }

  CommandOutcome outcome;
  std::string text = command + kLineEnd;
  if (simple) {
    const DailyLayout daily = DailyLayoutOf(in);
    // The table's codes run up to the capacity.
    if (v.Ticked("chkDay")) text += DailyTableLine(in, daily, ";max;min") + " " + conv::Str(capacity->value);
    if (v.Ticked("ChkPlot")) {
      // The graphs get the bare command, as the column for month boundaries must be one it does
      // not name.
      Piece graphs = DailyGraphLines(in, daily, command, outcome);
      if (auto* refused = std::get_if<CommandOutcome>(&graphs)) return *refused;
      text += std::get<std::string>(graphs);
    }
  } else if (v.Ticked("ChkGraph")) {
    Piece graph = FirstDayGraph(in);
    if (auto* refused = std::get_if<CommandOutcome>(&graph)) return *refused;
    text += std::get<std::string>(graph);
  }
  // The table line is added without a line end, so a table with no graphs after it is closed here.
  if (!text.ends_with(kLineEnd)) text += kLineEnd;
  outcome.text = std::move(text);
  outcome.Previewing(std::move(command)).ScrollTo(into, 1);
  return outcome;
}

}  // namespace tolvar::dialogues::climatic
