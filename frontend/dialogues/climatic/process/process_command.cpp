/*
 * Turns the wizard's control values into one macro text, or into a refusal that says what is
 * wrong. AnalyseCommand reads the controls into ProcessChoices and ProcessMacro checks them
 * against the worksheet, then appends the lines in running order: fit the model, fill the dry
 * parts, smooth, compute the results, name, convert, plot and display. Later lines read columns
 * that earlier ones write, so moving a step changes the result. The worksheet is only read here,
 * to find free columns and existing names, and no state is kept between calls.
 */
#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/process/process_command.h"

#include <optional>
#include <variant>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/climatic/summary/summary_command.h"
#include "frontend/dialogues/support/model/column_names.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

// One STAts line takes at most this many values.
constexpr std::int32_t kMostStatsValues = 8;

std::string Trimmed(std::string_view text) { return std::string(conv::TrimBlanks(text)); }

// The blank-separated words of a text.
std::vector<std::string> Words(std::string_view text) {
  // Positions count from 1 and 0 means the end, so a blank text starts at 0 and gives no words.
  const std::string trimmed = Trimmed(text);
  std::vector<std::string> words;
  std::int32_t position = trimmed.empty() ? 0 : 1;
  while (position != 0) {
    std::string word = NextToken(trimmed, position);
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

// The elements of an element list, ranges expanded.
std::vector<std::string> Elements(std::string_view list) {
  std::vector<std::string> elements;
  std::int32_t position = 1;
  ElementCursor cursor;
  // An empty name ends the list. The cursor carries the place within a range from one call to the
  // next, so it must live as long as the loop.
  for (std::string e = NextElementName(list, position, cursor); !e.empty(); e = NextElementName(list, position, cursor))
    elements.push_back(std::move(e));
  return elements;
}

// Tells whether a list box entry stands for at least one element; the dry part boxes use it to
// tell a usable entry from a blank one.
bool NamesElement(std::string_view item) { return CountElements(ElementFromListItem(Trimmed(item))) > 0; }

// The return period of the probability in `c`: years between events, at most 100.
std::string ReturnPeriodLine(const std::string& c, bool above) {
  // The comparisons act as 0 or 1 and pick the probability or its limit, so the division cannot
  // meet zero. Above: 0.05 gives 1/0.05 = 20, and 0.002 is taken as 0.01, giving 100. Below, the
  // complement is used: 0.98 gives 1/(1-0.98) = 50.
  if (above) return c + "=1/(" + c + "*(" + c + ">=0.01)+0.01*(" + c + "<0.01))";
  return c + "=1/(1-(" + c + "*(" + c + "<=0.99)+0.99*(" + c + ">0.99)))";
}

// The reference lines of the plot.
std::string_view ReferenceLines(const ProcessChoices& choices) {
  // Percentage results are amounts in the data's own units, so no fixed lines suit them. For
  // probabilities the lines follow the display scale: 0.2 becomes 20 as a percentage.
  if (!choices.probabilities) return "";
  switch (choices.display) {
    case ProcessDisplay::kProbability: return ";href 0.2 0.4 0.6 0.8";
    case ProcessDisplay::kPercent: return ";href 20 40 60 80";
    case ProcessDisplay::kReturnPeriod: return ";href 2 5 10 20";
  }
  return "";
}

// Dry parts of the year belong to the binomial/gamma model of periods that follow each other.
bool HasDryParts(const ProcessChoices& c) {
  // Both the reservation of W7 and the dry part lines ask this function, so the column exists
  // exactly when those lines need it.
  return c.model == ProcessModel::kBinomialGamma && c.dryParts > 0 && c.structure != ProcessStructure::kSeparate;
}

// The working columns of the parametric models: W1 to W3 the parameters, W4 to W6 the loop's,
// W7 the pooled dry parts. Nothing when too few are free.
struct ProcessWorkingColumns {
  // Index 0 stays empty so that w[1] is W1. A column that was not reserved is an empty string.
  std::string w[8];
  std::string Parameters() const { return w[1] + w[2] + w[3]; }
};

// Reserves all or nothing: one missing column gives nullopt, and the macro is then refused before
// any line is written.
std::optional<ProcessWorkingColumns> ReserveWorkingColumns(const ProcessChoices& c, const WorksheetView& ws) {
  const bool binomial = c.model == ProcessModel::kBinomialGamma;
  const bool dry = HasDryParts(c);
  ProcessWorkingColumns out;
  // Nor the columns that new names among the results will take.
  std::string avoid = WithNewNameColumns(ws, c.into);
  // Nothing is created on the worksheet yet, so each column found is added to the avoid list;
  // otherwise the next search could return the same one.
  auto take = [&](int k) {
    out.w[k] = WorkingColumn(ws, avoid);
    avoid += out.w[k];
    return !out.w[k].empty();
  };
  if (!take(1) || !take(2) || (binomial && !take(3))) return std::nullopt;
  if (!take(4) || !take(5) || !take(6)) return std::nullopt;
  if (dry && !take(7)) return std::nullopt;
  return out;
}

}  // namespace

std::string ProcessColumnCountMessage(std::int32_t columns, std::int32_t values) {
  return "There are " + std::to_string(columns) + " result columns for " + std::to_string(values) +
         " values.\r\nGive one result column for each value.";
}

std::string ProcessPeriodColumnMessage(std::string_view name, std::int32_t length, std::int32_t periods) {
  return "The column named " + std::string(name) + " holds " + std::to_string(length) +
         " values, not one for each of the " + std::to_string(periods) +
         " data columns.\r\nPlease give another name for the data columns.";
}

// Pairs the values with the columns by position: kind PRO, values "10 20" and columns X5 and X6
// give ";PRO 10 X5;PRO 20 X6". A value beyond the last column goes in without one, and values
// after the eighth are dropped.
std::string ProcessValueOptions(std::string_view kind, std::string_view values, std::string_view columns) {
  const std::vector<std::string> words = Words(values);
  const std::vector<std::string> into = Elements(columns);
  std::string text;
  for (std::size_t i = 0; i < words.size() && i < static_cast<std::size_t>(kMostStatsValues); ++i) {
    text += ";" + std::string(kind) + " " + words[i];
    if (i < into.size()) text += " " + into[i];
  }
  return text;
}

// Builds one Name line for each result column from its value: 20 gives Pr20, Per20 or Ret20 by the
// display, or 20 with a % suffix for percentages. SummaryLevelNames also gets the names already
// taken.
std::string ProcessNameLines(bool probabilities, ProcessDisplay display, std::string_view values,
                             std::string_view columns, const std::vector<std::string>& taken) {
  std::string prefix, suffix;
  if (!probabilities) suffix = "%";
  else if (display == ProcessDisplay::kProbability) prefix = "Pr";
  else if (display == ProcessDisplay::kPercent) prefix = "Per";
  else prefix = "Ret";
  const std::vector<std::string> into = Elements(columns);
  std::vector<std::string> labels;
  for (const std::string& word : Words(values)) {
    // Stops at the number of columns, since the Name lines below take their column by the same
    // index.
    if (labels.size() == into.size()) break;
    labels.push_back(prefix + word);
  }
  const std::vector<std::string> names = SummaryLevelNames(labels, suffix, taken);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += "Name " + into[i] + "'" + names[i] + std::string(kCrLf);
  return text;
}

// Pools the positive values of the dry columns, fits one gamma to the pool, and puts its two
// parameters in the rows where the separate fits gave none. `first` and `second` are the parameter
// columns W1 and W2, which the Gamma line must already have stored.
CommandOutcome ProcessDryPartLines(const ProcessChoices& c, std::string_view pooled, std::string_view first,
                                   std::string_view second) {
  if (!NamesElement(c.dry[0]))
    return CommandOutcome::Refuse(std::string(kProcessNoDryStartMessage)).FocusOn(ControlKey("cboDry", 0));
  // Builds one part from a start box and the end box after it: X3 and X5 give "X3-X5", and without
  // a usable end the part is the start column alone.
  auto part = [&](int from) {
    std::string text = ElementFromListItem(Trimmed(c.dry[from]));
    if (NamesElement(c.dry[from + 1])) text += "-" + ElementFromListItem(Trimmed(c.dry[from + 1]));
    return text;
  };
  std::string parts = part(0);
  // With one dry part, boxes 2 and 3 are ignored even when they hold something.
  if (c.dryParts == 2) {
    if (!NamesElement(c.dry[2]))
      return CommandOutcome::Refuse(std::string(kProcessNoSecondDryMessage)).FocusOn(ControlKey("cboDry", 2));
    parts += " " + part(2);
  }
  // The lists hold the worksheet's columns: nobody types here, but a column's name goes in as it is.
  if (auto problem = TypedTextProblem(parts, "The dry parts of the year")) return CommandOutcome::Refuse(*problem);
  const std::string p(pooled), q(first), r(second);
  std::string text;
  for (const std::string& d : Elements(parts)) text += "sel " + d + ";append;into " + p + ";if " + d + ">0\r\n";
  text += "gamma " + p + ";max " + p + "\r\n";
  text += "exit;mess \"Need at least 2 non-zero values in dry periods\";if " + p + "(2)=M(0)\r\n";
  // The first parameter must be written before the second: both lines test for missing values in
  // the second column, and the next line fills them in.
  text += "miss off:" + q + "=-" + p + "(1)*(" + r + "=M(0))-" + q + "*(" + r + "<>M(0))\r\n";
  text += r + "=-" + p + "(2)*(" + r + "=M(0))-" + r + "*(" + r + "<>M(0)):miss on\r\n";
  return CommandOutcome::Send(std::move(text));
}

CommandOutcome ProcessMacro(const ProcessChoices& c, const WorksheetView& ws) {
  const std::string data = NameFromListItem(Trimmed(c.data));
  const std::string& into = c.into;
  if (auto refusal = TypedRefusal(data, "The data columns", "txtData")) return *refusal;
  if (auto refusal = TypedRefusal(into, "The result columns", "txtInto")) return *refusal;
  const std::int32_t nD = CountElements(data), nR = CountElements(into);
  // When both lists are empty the focus goes to the data box.
  if (nD == 0 || nR == 0)
    return CommandOutcome::Refuse(std::string(kProcessNoDataMessage)).FocusOn(nD == 0 ? "txtData" : "txtInto");

  const bool dry = HasDryParts(c);
  const bool smoothable = c.structure == ProcessStructure::kEquallySpaced || c.structure == ProcessStructure::kCircular;
  // Smoothing needs neighbouring periods, so for the other structures the choice is dropped
  // without a message and the weights box is not checked.
  const ProcessSmoothing s = smoothable ? c.smoothing : ProcessSmoothing::kNone;
  if (s != ProcessSmoothing::kNone && Trimmed(c.weights).empty())
    return CommandOutcome::Refuse(std::string(kProcessNoWeightsMessage)).FocusOn("cboWeights");

  // The typed values, weights and decimals.
  const std::string valuesBox = ControlKey("cboPerOrPro", c.probabilities ? 0 : 1);
  auto values = TypedPiece(c.values, c.probabilities ? "The values" : "The percentages", valuesBox);
  if (auto* refusal = std::get_if<CommandOutcome>(&values)) return *refusal;
  const std::string& v = std::get<std::string>(values);
  const std::vector<std::string> words = Words(v);
  if (words.empty()) return CommandOutcome::Refuse(std::string(kProcessNoDataMessage)).FocusOn(valuesBox);
  // The lines below take the value and the result column by the same index, so the two counts must
  // agree: 3 values with 2 columns are refused.
  if (static_cast<std::int32_t>(words.size()) != nR)
    return CommandOutcome::Refuse(ProcessColumnCountMessage(nR, static_cast<std::int32_t>(words.size())))
        .FocusOn(valuesBox);
  // Only this model puts its values on the STAts line. The others write one line per value or
  // enter the values as data, so the limit does not apply to them.
  if (c.model == ProcessModel::kDistributionFree && nR > kMostStatsValues)
    return CommandOutcome::Refuse(std::string(kProcessTooManyValuesMessage)).FocusOn(valuesBox);
  std::string wt;
  if (s != ProcessSmoothing::kNone) {
    auto weights = TypedPiece(c.weights, "The weights", "cboWeights");
    if (auto* refusal = std::get_if<CommandOutcome>(&weights)) return *refusal;
    wt = std::get<std::string>(weights);
  }
  const std::string decimals = Trimmed(c.decimals);
  if (auto problem = ui::NumberBoxProblem(kProcessDecimalsBox, decimals))
    return CommandOutcome::Refuse(std::move(*problem)).FocusOn("TxtDec");

  // The period column: one that numbers the data columns (or is locked) is used as it is; one of
  // another length is never written into.
  const std::string n = Trimmed(c.periodName).empty() ? std::string("Period") : Trimmed(c.periodName);
  if (auto problem = ColumnNameProblem(n)) return CommandOutcome::Refuse(*problem).FocusOn("TxtName");
  bool enterPeriods = true;
  // With 36 data columns, an existing column of 36 values is used as it is, and one of 30 values
  // is refused unless it is locked. In neither case is it entered again.
  if (const std::int32_t column = WsGetColumnNoFromName(ws, n); column > 0) {
    const std::int32_t length = WsGetElementLength(ws, kColumns, column);
    if (length != nD && WsGetElementLock(ws, kColumns, column) == 0)
      return CommandOutcome::Refuse(ProcessPeriodColumnMessage(n, length, nD)).FocusOn("TxtName");
    enterPeriods = false;
  }

  ProcessWorkingColumns w;
  if (c.model != ProcessModel::kDistributionFree) {
    const std::optional<ProcessWorkingColumns> reserved = ReserveWorkingColumns(c, ws);
    if (!reserved) return CommandOutcome::Refuse(std::string(kProcessNoWorkingColumnsMessage));
    w = *reserved;
  }

  const std::vector<std::string> r = Elements(into);
  const std::string cir = c.structure == ProcessStructure::kCircular ? ";cir" : "";
  const std::string nDText = std::to_string(nD);
  std::string text = "Restore:\r\n";
  std::string remove;

  // The model.
  switch (c.model) {
    case ProcessModel::kDistributionFree:
      text += "STAts " + data + ProcessValueOptions(c.probabilities ? "PRO" : "PER", v, into) + "\r\nwarn off\r\n";
      // STAts gives the probability below the value, so "above" needs the complement. The other
      // models deal with this in their own lines.
      if (c.probabilities && c.above)
        for (const std::string& ci : r) text += ci + "=1-" + ci + "\r\n";
      break;
    case ProcessModel::kNormal:
      text += "STAts " + data + ";mean " + w.w[1] + ";sde " + w.w[2] + "\r\nwarn off\r\n";
      break;
    case ProcessModel::kGamma: text += "Gamma " + data + ";store " + w.w[1] + " " + w.w[2] + "\r\nwarn off\r\n"; break;
    case ProcessModel::kBinomialGamma:
      text += "Gamma " + data + ";store " + w.w[1] + " " + w.w[2] + " " + w.w[3] + "\r\nwarn off\r\n";
      break;
  }
  // Comes before the smoothing, so that the moving averages run over parameters whose gaps are
  // already filled.
  if (dry) {
    CommandOutcome lines = ProcessDryPartLines(c, w.w[7], w.w[1], w.w[2]);
    // The lines built so far are dropped with the refusal, so no partial macro goes out.
    if (lines.Refused()) return lines;
    text += lines.text;
    remove = w.w[7];
  }
  // The distribution-free model has no parameters, so this choice does nothing there. The others
  // smooth each parameter column in place, W3 included for the binomial/gamma.
  if (s == ProcessSmoothing::kParameters && c.model != ProcessModel::kDistributionFree) {
    const int parameters = c.model == ProcessModel::kBinomialGamma ? 3 : 2;
    for (int k = 1; k <= parameters; ++k) text += "moving " + w.w[k] + w.w[k] + ";wei " + wt + cir + "\r\n";
  }
  if (c.model == ProcessModel::kNormal) {
    for (std::size_t i = 0; i < r.size(); ++i) {
      // Percentages go from a percentage to an amount, probabilities the other way. With mean 50
      // and deviation 10, the value 60 gives npr((60-50)/10) = npr(1), and "above" takes 1 minus
      // that.
      if (!c.probabilities) text += r[i] + " = nde(" + words[i] + "/100)*" + w.w[2] + "+" + w.w[1] + "\r\n";
      else if (!c.above) text += r[i] + " = npr((" + words[i] + "-" + w.w[1] + ")/" + w.w[2] + ")\r\n";
      else text += r[i] + " = (1-npr((" + words[i] + "-" + w.w[1] + ")/" + w.w[2] + "))\r\n";
    }
  }
  if (c.model == ProcessModel::kGamma || c.model == ProcessModel::kBinomialGamma) {
    const std::string parameters = c.model == ProcessModel::kBinomialGamma ? w.Parameters() : w.w[1] + w.w[2];
    // The counter %1 walks through the data columns, one pass for each. A pass turns that row of
    // parameters into a column, computes the results for the values in W4, and appends them as one
    // row across the result columns.
    text += "%1=1:enter " + w.w[4] + ";data " + v + "\r\n";
    text += "loop;repeat  " + nDText + "\r\n";
    text += "select " + parameters + " ;if row=%1;transpose;into " + w.w[5] + "\r\n";
    // Without ";less" the result is for above the value, so only "below" adds it.
    text += (c.probabilities ? "prob " : "perc ") + w.w[4] + w.w[6] + ";gamma " + w.w[5] +
            (c.probabilities && !c.above ? ";less" : "") + "\r\n";
    text += "select " + w.w[6] + ";append;tra;into " + into + "\r\n";
    text += "%1=%1+1\r\nloop\r\n";
    remove += w.w[4] + w.w[5] + w.w[6];
  }
  // Runs before the conversions further down, so the average is taken over probabilities and not
  // over percentages or return periods.
  if (s == ProcessSmoothing::kResults)
    for (const std::string& ci : r) text += "moving " + ci + ci + ";wei " + wt + cir + "\r\n";

  // Names, working columns gone, the period column.
  std::vector<std::string> taken = ColumnNamesOutside(ws, into);
  // Added by hand because the period column may not exist yet, and a result must not take its
  // name.
  taken.push_back(n);
  text += ProcessNameLines(c.probabilities, c.display, v, into, taken);
  if (!remove.empty()) text += RemovalKeepingNames(ws, "REMove ", remove) + "\r\n";
  if (enterPeriods) text += "ENTer '" + n + ";data (1]" + nDText + ")\r\n";
  // Only a column entered by this macro may be removed; one that was there before belongs to the
  // user and stays.
  const bool removePeriods = enterPeriods && !c.keepPeriodColumn;

  // Conversions and the graph.
  const bool graph = c.graph && nD >= 2;
  const bool convert = c.probabilities && c.display != ProcessDisplay::kProbability;
  if (graph || convert) {
    // Each result is converted in place before the plot and the display read it, so both show the
    // chosen scale and the reference lines fit.
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (convert && c.display == ProcessDisplay::kPercent) text += r[i] + "=100*" + r[i] + "\r\n";
      if (convert && c.display == ProcessDisplay::kReturnPeriod) text += ReturnPeriodLine(r[i], c.above) + "\r\n";
      if (!graph) continue;
      const std::string number = std::to_string(i + 1), colour = std::to_string(i + 67);
      const std::string line = "LINe " + r[i] + " 1 1  " + colour;
      // Separate periods get symbols only, ordered ones symbols joined by a line, and the equally
      // spaced and circular ones a line alone.
      switch (c.structure) {
        case ProcessStructure::kSeparate: text += "Symbol " + r[i] + " " + number + " 3  " + colour + "\r\n"; break;
        case ProcessStructure::kOrdered:
          text += "Symbol " + r[i] + " " + number + " 3  " + colour + ":" + line + "\r\n";
          break;
        default: text += line + "\r\n"; break;
      }
    }
  }
  if (graph) text += "PLOt " + into + " '" + n + std::string(ReferenceLines(c)) + "\r\n";

  // The display: decimals of 0, or none, add nothing to the period column's.
  std::string fix = ";fix 0";
  if (!decimals.empty() && conv::ParseNumber(decimals).value_or(0) != 0)
    for (std::int32_t i = 0; i < nR; ++i) fix += " " + decimals;
  text += "dis '" + n + " " + into + fix + ";width 9;lab\r\n";
  // Must stay last, since the plot and the display both read the period column.
  if (removePeriods) text += "REMove '" + n + "\r\n";

  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  outcome.ScrollTo(into, 1);
  return outcome;
}

// Box 0 holds the probability values and box 1 the percentages. The dialogue's column proposal,
// the OK check and the macro all read the box through here, so they count the same values.
const std::string& ProcessValuesText(const ControlValues& v) {
  return v.Text("cboPerOrPro", v.Ticked("OptPerorPro", 0) ? 0 : 1);
}

// Checks only that the three boxes hold something. Unequal counts, missing weights and bad names
// are left to ProcessMacro, which can explain them.
bool ProcessReady(const ControlValues& v) {
  return CountElements(v.Text("txtData")) > 0 && CountElements(v.Text("txtInto")) > 0 &&
         CountWords(Trimmed(ProcessValuesText(v))) > 0;
}

ProcessChoices ProcessChoicesOf(const ControlValues& v) {
  // Gives the index of the first ticked button of a group, or 0 when none is ticked. The casts
  // below rely on the buttons standing in the order of the enum values.
  auto chosen = [&](std::string_view options, int members) {
    for (int i = 0; i < members; ++i)
      if (v.Ticked(options, i)) return i;
    return 0;
  };
  ProcessChoices c;
  c.data = v.Text("txtData");
  c.into = v.Text("txtInto");
  c.probabilities = v.Ticked("OptPerorPro", 0);
  c.values = ProcessValuesText(v);
  c.above = v.Ticked("OptLess", 1);
  c.model = static_cast<ProcessModel>(chosen("optModel", 4));
  c.structure = static_cast<ProcessStructure>(chosen("optStructure", 4));
  c.smoothing = static_cast<ProcessSmoothing>(chosen("OptSmooth", 3));
  c.weights = v.Text("cboWeights");
  // The button index is itself the number of dry parts: 0, 1 or 2.
  c.dryParts = chosen("OptDry", 3);
  for (int i = 0; i < 4; ++i) c.dry[static_cast<std::size_t>(i)] = v.Text("cboDry", i);
  c.display = static_cast<ProcessDisplay>(chosen("OptDisp", 3));
  c.decimals = v.Text("TxtDec");
  c.graph = v.Ticked("ChkGraph");
  c.keepPeriodColumn = v.Ticked("ChkX");
  c.periodName = v.Text("TxtName");
  return c;
}

CommandOutcome AnalyseCommand(const CommandInputs& in) {
  return ProcessMacro(ProcessChoicesOf(in.values), in.worksheet);
}

}  // namespace tolvar::dialogues::climatic
