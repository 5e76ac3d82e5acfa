#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/dialogues/climatic/examine/examine_form.h"
#include "frontend/dialogues/support/model/column_names.h"
#include "frontend/dialogues/support/model/typed_entries.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic {

std::string ExamineNameTakenMessage(std::string_view name, std::int32_t length, std::int32_t wanted) {
  return "The worksheet has a column named " + std::string(name) + " of " + std::to_string(length) + " values, where " +
         std::to_string(wanted) + " are needed. Type another name for the x-axis, or rename that column";
}

namespace {

constexpr std::string_view kEnd = "\r\n";

// The lines of one kind, or the refusal that keeps the dialogue open.
struct Lines {
  std::string text;
  std::optional<CommandOutcome> refusal;
  void Add(std::string_view line) {
    text += line;
    text += kEnd;
  }
};

Lines Refused(std::string_view message, std::string focus = {}) {
  CommandOutcome refusal = CommandOutcome::Refuse(std::string(message));
  if (!focus.empty()) refusal.FocusOn(std::move(focus));
  return {{}, std::move(refusal)};
}

// What the builders read from the form.
struct Examine {
  const WorksheetView& ws;
  const ControlValues& v;
  std::string data;                  // as typed
  std::vector<std::string> columns;  // the elements it names, ranges expanded
  std::string name;                  // of the x axis
  bool keep = false;
};

// The names the data names, in order.
std::vector<std::string> NamedElements(std::string_view data) {
  std::vector<std::string> names;
  ElementCursor cursor;
  std::int32_t position = 1;
  for (std::string each = NextElementName(data, position, cursor); !each.empty();
       each = NextElementName(data, position, cursor))
    names.push_back(std::move(each));
  return names;
}


int ChosenAmong(const ControlValues& v, const char* options, int count) {
  for (int member = 0; member < count; ++member)
    if (v.Ticked(options, member)) return member;
  return -1;
}

// ---- Time series graphs ----

Lines TimeSeries(const Examine& e) {
  const ControlValues& v = e.v;
  Lines out;
  // The length of the first column, given by reference or by name.
  const std::int32_t first = ElementNumberFromReference(e.ws, e.columns.front());
  const std::int32_t length = first > 0 ? WsGetElementLength(e.ws, kColumns, first) : 0;
  if (length < 1) return Refused(kExamineEmptyFirstColumn, "txtData");

  std::string y;
  if (v.Ticked("chkplot") && !conv::TrimBlanks(v.Text("txtYaxis", 0)).empty() &&
      !conv::TrimBlanks(v.Text("txtYaxis", 1)).empty()) {
    // The ends go as typed: only the server reads them.
    static constexpr std::string_view kEnds[] = {"The lower end of the y axis", "The upper end of the y axis"};
    for (int end = 0; end < 2; ++end)
      if (auto problem = TypedTextProblem(v.Text("txtYaxis", end), kEnds[end]))
        return Refused(*problem, "txtYaxis" + std::to_string(end));
    y = ";yaxis " + v.Text("txtYaxis", 0) + " " + v.Text("txtYaxis", 1);
  }
  const int layout = std::max(ChosenAmong(v, "optSingle", 3), 0);
  std::int64_t setSize = 0;
  if (layout == 2) {
    const double typed = TypedNumberValue(v.Text("txtSet")).value_or(0);
    setSize = std::abs(typed) < 1e9 ? static_cast<std::int64_t>(std::nearbyint(typed)) : 0;
    if (setSize < 1) return Refused(kExamineNoSetSize, "txtSet");
  }

  // The x axis: a column of the name and length, else a free column named and filled.
  std::string axis, removeColumns, removeString;
  if (const std::int32_t named = WsGetColumnNoFromName(e.ws, e.name); named > 0) {
    const std::int32_t namedLength = WsGetElementLength(e.ws, kColumns, named);
    if (namedLength != length) return Refused(ExamineNameTakenMessage(e.name, namedLength, length), "TxtName");
  } else {
    axis = WorkingColumn(e.ws);
    if (axis.empty()) return Refused(kExamineNoFreeColumn);
    out.Add("name " + axis + " '" + e.name + ":enter '" + e.name + ";data (1]" + std::to_string(length) + ")");
    if (!e.keep) removeColumns += axis;
  }
  // The reference lines go into the highest free column, never the x axis just made, kept or not.
  const std::string reference = WorkingColumn(e.ws, axis, Turn::kHighestFirst);
  if (!e.keep) removeColumns += reference;
  const std::string href = reference.empty() ? "" : ";href " + reference;
  const std::string& r = reference;

  if (layout == 0) {
    // The mean goes into a string that holds nothing; one that holds text is never taken.
    const std::string mean = NextFreeElement(e.ws, kStrings);
    if (!e.keep) removeString = mean;
    for (const std::string& c : e.columns) {
      out.Add("line " + c + " 1 1 67");
      out.Add("sym " + c + " 1 1 67");
      if (!r.empty()) {
        out.Add(r + "(3)=mea(" + c + "):" + r + "(5)=sde(" + c + ")");
        out.Add(r + "(1)=" + r + "(3)-2*" + r + "(5):" + r + "(2)=" + r + "(3)-" + r + "(5)");
        out.Add(r + "(4)=" + r + "(3)+" + r + "(5):");
        out.Add(r + "(5)=" + r + "(3)+2*" + r + "(5)");
        if (!mean.empty()) out.Add("par 9 " + r + ";ele 3:enter " + mean + ";data %p9");
      }
      out.Add("plot " + c + mean + " '" + e.name + ";nol" + href + y);
    }
  } else if (layout == 1) {
    for (std::size_t i = 0; i < e.columns.size(); ++i)
      out.Add("line " + e.columns[i] + " 1 1  " + std::to_string(i + 64));
    if (!r.empty()) out.Add("stats " + e.data + ";mea " + r);
    out.Add("plot " + e.data + " '" + e.name + href + y);
  } else {
    std::string set;
    std::int64_t inSet = 0;
    for (std::size_t i = 0; i < e.columns.size(); ++i) {
      ++inSet;
      set += e.columns[i];
      out.Add("line " + e.columns[i] + " 1 1  " + std::to_string(inSet + 63));
      if (inSet == setSize || i + 1 == e.columns.size()) {
        if (!r.empty()) out.Add("stats " + set + ";mea " + r);
        out.Add("plot " + set + "'" + e.name + href + y);
        set.clear();
        inSet = 0;
      }
    }
  }
  if (!removeColumns.empty()) out.Add(RemovalKeepingNames(e.ws, "rem ", removeColumns));
  if (!removeString.empty()) out.Add("rem " + removeString);
  return out;
}

// ---- Summaries by period ----

// The column of period numbers 1 to n that the graphs of the summaries go against.
struct PeriodColumn {
  std::string line;     // "ENTer 'Period;data (1]30)" when it is made, else ""
  std::string removal;  // "'Period" when it is made and not kept
};

// A column of the name serves when it has one row per data column or is locked; one that does
// not serve is left alone. `results` are the columns the summary is about to fill.
std::variant<PeriodColumn, Lines> PeriodColumnFor(const Examine& e, std::string_view results) {
  const std::int32_t periods = static_cast<std::int32_t>(e.columns.size());
  if (const std::int32_t named = WsGetColumnNoFromName(e.ws, e.name); named > 0) {
    const std::int32_t length = WsGetElementLength(e.ws, kColumns, named);
    if (length == periods || WsGetElementLock(e.ws, kColumns, named) != 0) return PeriodColumn{};
    return Refused(ExamineNameTakenMessage(e.name, length, periods), "TxtName");
  }
  if (ColumnForNewName(e.ws, results).empty()) return Refused(kExamineNotEnoughColumns);
  return PeriodColumn{"ENTer '" + e.name + ";data (1]" + std::to_string(periods) + ")", e.keep ? "" : "'" + e.name};
}

// A graph is drawn when a graph style is chosen and there are columns to compare.
bool GraphWanted(const Examine& e, const char* style) { return !e.v.Ticked(style, 0) && e.columns.size() >= 2; }

struct Statistic {
  const char* word;      // the option of "stats"
  const char* nameLine;  // how its column is named
  const char* line;      // line style
  const char* symbol;    // symbol style
};
constexpr Statistic kStatistics[] = {
    {"min", " 'min", " 1 3 64", " 3 2 64"},         {"med", " 'med", " 1 1 65", " 4 4 65"},
    {"max", " 'max", " 1 3 64", " 2 2 64"},         {"mean", " 'mean", " 1 2 67", " 12 2 67"},
    {"per 25 ", " 'per25 ", " 1 5 68", " 14 4 68"}, {"per 75 ", " 'per75 ", " 1 5 68", " 14 4 68"},
};
// The order of the graph's columns: maximum, upper quartile, mean, median, lower quartile, minimum.
constexpr int kFromHighest[] = {2, 5, 3, 1, 4, 0};

Lines Summary(const Examine& e) {
  const ControlValues& v = e.v;
  const bool graph = GraphWanted(e, "OptSumm");
  const int style = ChosenAmong(v, "OptSumm", 4);
  std::string into[6], chosen, options, graphLines;
  int count = 0;
  for (int s = 0; s < 6; ++s) {
    if (!v.Ticked("ChkSumm", s < 4 ? s : 4)) continue;
    into[s] = WorkingColumn(e.ws, chosen);
    if (into[s].empty()) return Refused(kExamineNotEnoughColumns);
    chosen += into[s];
    ++count;
    const Statistic& st = kStatistics[s];
    options += ";" + std::string(st.word) + " " + into[s];
    if (!graph) continue;
    const std::string& c = into[s];
    graphLines += "name " + c + st.nameLine + std::string(kEnd);
    const bool lines = style == 2;
    const bool mixedLine = style == 3 && (s == 1 || s == 3);
    if (lines) graphLines += "sym " + c + ":line " + c + st.line + std::string(kEnd);
    else if (mixedLine)
      graphLines += ":line " + c + st.line + std::string(kEnd) + ":sym " + c + st.symbol + std::string(kEnd);
    else graphLines += "line " + c + ":sym " + c + st.symbol + std::string(kEnd);
  }
  if (count == 0) return Refused(kExamineNoStatistic);
  std::string highest;
  for (const int s : kFromHighest) highest += into[s];

  Lines out;
  out.Add("stats " + e.data + options);
  std::string removal = highest;
  if (graph) {
    auto period = PeriodColumnFor(e, highest);
    if (auto* refusal = std::get_if<Lines>(&period)) return std::move(*refusal);
    const PeriodColumn& column = std::get<PeriodColumn>(period);
    out.text += graphLines;
    if (!column.line.empty()) out.Add(column.line);
    out.Add("plot " + highest + " '" + e.name);
    removal += column.removal;
  }
  if (!e.keep) out.Add(RemovalKeepingNames(e.ws, "rem ", removal));
  return out;
}

// The three result columns of the zeros and missing tables.
struct Three {
  std::string list;  // X31-X33
  std::string c[3];
};
std::optional<Three> ThreeColumns(const WorksheetView& ws) {
  Three three{WorkingColumns(ws, 3), {}};
  if (three.list.empty()) return std::nullopt;
  const std::vector<std::string> names = ElementNames(three.list);
  for (int i = 0; i < 3; ++i) three.c[i] = names[static_cast<std::size_t>(i)];
  return three;
}

// The style line of a graph of one of the three columns (the zeros' and missing values' styles).
std::string StyleLine(int style, const std::string& q) {
  if (style == 1) return "symbol " + q + " 12 2 67:line " + q;
  if (style == 2) return "symbol " + q + " 4 3 67:line " + q + " 1 1 67";
  return "symbol " + q + " 2 2 67:line " + q + " 2 1 67";
}

// The graph part and the removal of a table of three columns: `plotEnding` follows the plot
// line of the column chosen.
Lines TableWithGraph(const Examine& e, Lines out, const Three& three, const char* styleOptions,
                     const char* graphOptions, const char* const plotEndings[3]) {
  std::string removal = three.list;
  if (GraphWanted(e, styleOptions)) {
    auto period = PeriodColumnFor(e, three.list);
    if (auto* refusal = std::get_if<Lines>(&period)) return std::move(*refusal);
    const PeriodColumn& column = std::get<PeriodColumn>(period);
    const int shown = std::max(ChosenAmong(e.v, graphOptions, 3), 0);
    const std::string& q = three.c[shown];
    if (!column.line.empty()) out.Add(column.line);
    out.Add(StyleLine(ChosenAmong(e.v, styleOptions, 4), q));
    out.Add("plot " + q + " '" + e.name + plotEndings[shown]);
    removal += column.removal;
  }
  if (!e.keep) out.Add(RemovalKeepingNames(e.ws, "rem ", removal));
  return out;
}

Lines Zeros(const Examine& e) {
  const ControlValues& v = e.v;
  const std::optional<Three> three = ThreeColumns(e.ws);
  if (!three) return Refused(kExamineNotEnoughColumns);
  const std::string* c = three->c;
  std::string value = "0";
  if (v.Ticked("ChkValue")) {
    if (conv::TrimBlanks(v.Text("TxtValue")).empty()) return Refused(kExamineNoValue, "TxtValue");
    // As typed: only the server reads it.
    const std::string& typed = v.Text("TxtValue");
    if (auto problem = TypedTextProblem(typed, "The value counted against")) return Refused(*problem, "TxtValue");
    value = typed;
  }
  Lines out;
  out.Add("stats " + e.data + ";pro " + value + " " + c[0] + ";cou " + c[2]);
  if (v.Ticked("ChkGreater")) out.Add(c[0] + "= 1 - " + c[0]);
  out.Add(c[1] + "= 100*" + c[0]);
  out.Add(c[2] + "=int(" + c[0] + "*" + c[2] + "+0.001)");
  out.Add("name " + c[0] + " 'prob':name " + c[1] + " 'Percent':name " + c[2] + " 'Count");
  out.Add("dis " + three->list + ";dec 3 1 0");
  static constexpr const char* kEndings[3] = {";href 0.2 0.4 0.6 0.8 1", ";href 20 40 60 80 100",
                                              ";href 5 10 15 20 30 40 50 60 70 80 90"};
  return TableWithGraph(e, std::move(out), *three, "OptZero", "OptGraph", kEndings);
}

Lines Missing(const Examine& e) {
  const std::optional<Three> three = ThreeColumns(e.ws);
  if (!three) return Refused(kExamineNotEnoughColumns);
  const std::string* c = three->c;
  Lines out;
  out.Add("stats " + e.data + ";miss " + c[0] + ";count " + c[1]);
  out.Add(c[2] + " = 100*" + c[0] + "/(" + c[0] + "+" + c[1] + ")");
  out.Add("name " + c[0] + " 'Miss':name " + c[1] + " 'NonMiss':name " + c[2] + " '%miss");
  out.Add("dis " + three->list + ";dec 0");
  static constexpr const char* kEndings[3] = {"", "", ";href 5 10 20 40 60 80 100"};
  return TableWithGraph(e, std::move(out), *three, "OptMiss", "OptMGraph", kEndings);
}

// ---- Exploratory and probability plots ----

Lines Exploratory(const Examine& e) {
  Lines out;
  if (e.v.Ticked("chkSummary", 1)) out.Add("stem " + e.data);
  if (e.v.Ticked("chkSummary", 0)) out.Add("box " + e.data + ";HIGh");
  return out;
}

Lines Probability(const Examine& e) {
  const ControlValues& v = e.v;
  // Limits the user has hidden again are not applied: what is sent is what the form shows.
  const bool limits = v.Ticked("chkLimits");
  const macros::MacroText plot = macros::DrawProbabilityPlot(
      e.ws, ElementFromListItem(e.data), std::max(ChosenAmong(v, "OptProb", 5), 0), "", v.Ticked("Chk1to1"),
      v.Ticked("ChkXaxis"), limits ? v.Text("TxtLimit", 0) : "", limits ? v.Text("TxtLimit", 1) : "", !e.keep, "", "",
      "");
  if (plot.refusal) return {{}, macros::RefusalOutcome(*plot.refusal, {"txtData"}, {"TxtLimit0", "TxtLimit1"})};
  return {plot.text, std::nullopt};
}

}  // namespace

CommandOutcome ExamineCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  if (auto refused = TypedRefusal(data, "The data", "txtData")) return *refused;
  const int kind = [&] {
    const int chosen = ChosenAmong(v, "OptType", 5);
    return chosen < 0 ? kExamineMissing : chosen;
  }();
  Examine e{in.worksheet, v, data, NamedElements(data), {}, v.Ticked("ChkKeep")};
  if (e.columns.empty()) return CommandOutcome::Refuse(std::string(kExamineNoData)).FocusOn("txtData");
  e.name = conv::TrimBlanks(v.Text("TxtName"));
  if (e.name.empty()) e.name = kind == kExamineTimeSeries ? "Year" : "Period";
  if (kind != kExamineExploratory && kind != kExamineProbability)
    if (auto problem = ColumnNameProblem(e.name)) return CommandOutcome::Refuse(*problem).FocusOn("TxtName");

  Lines lines;
  switch (kind) {
    case kExamineTimeSeries: lines = TimeSeries(e); break;
    case kExamineSummary: lines = Summary(e); break;
    case kExamineExploratory: lines = Exploratory(e); break;
    case kExamineZeros: lines = Zeros(e); break;
    case kExamineProbability: lines = Probability(e); break;
    default: lines = Missing(e); break;
  }
  if (lines.refusal) return std::move(*lines.refusal);
  return CommandOutcome::Send("Restore:warn off" + std::string(kEnd) + lines.text);
}

}  // namespace tolvar::dialogues::climatic
