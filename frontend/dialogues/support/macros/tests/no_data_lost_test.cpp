// Whatever the worksheet, a plot macro either comes back whole or is refused, and no removal
// line it writes ever names an element that held data: many random worksheets (filled, empty,
// locked and named columns, label columns, strings) times every plot method.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "frontend/dialogues/support/macros/tests/plot_testing.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::macros {
namespace {

// A random worksheet and what the plot is asked about in it.
struct RandomCase {
  SheetLayout layout;
  std::vector<std::string> data;  // D0 to D3
  std::int16_t factor1 = 0, factor2 = 0;
  std::string label1, label2;
  // The simple-model dialogues' settings.
  std::int16_t model = 0, dataLayout = 0, typeofGraph = 0, dataLength = 0;
  bool paired = false, prediction = false, summary = false, exact = false, normal = false, simple = false, test = false;
  // The probability plots' settings.
  bool oneToOne = false, useXaxis = false;
  std::string ylow, yhigh;
};

// Texts a caller may hand over as column references or factor names, some of which cannot be
// carried in a macro.
const std::vector<std::string> kNames = {"dose",           "'dose'", "Variety",     "6\" pots", "O'Neill",
                                         "a\r\nREMove X1", "a:b",    "Düngerstufe", ""};

class RandomSheets {
 public:
  explicit RandomSheets(std::uint32_t seed) : random_(seed) {}

  RandomCase Next() {
    RandomCase c;
    const int columns = Pick(4, 24);
    std::vector<std::int16_t> filled, factors, empty;
    for (int i = 1; i <= columns; ++i) {
      SheetColumn column;
      switch (Pick(0, 6)) {
        case 0:
        case 1: column.values = Pick(1, 30); break;
        case 2:
          column.values = Pick(2, 30);
          column.levels = Pick(1, 5);
          break;
        case 3:
          column.lock = 1;
          column.values = Pick(0, 1) * 12;
          break;
        default: column.name = Pick(0, 2) == 0 ? "empty" + std::to_string(i) : ""; break;
      }
      if (column.values > 0 && Pick(0, 2) == 0) column.name = "c" + std::to_string(i);
      (column.values > 0 ? (column.levels > 0 ? factors : filled) : empty).push_back(static_cast<std::int16_t>(i));
      if (column.levels > 0) filled.push_back(static_cast<std::int16_t>(i));
      c.layout.columns.push_back(column);
    }
    c.layout.labelColumns = Pick(1, 4);
    for (int l = 1; l <= c.layout.labelColumns; ++l) {
      const int state = Pick(0, 3);
      if (state == 1) c.layout.usedLabelColumns.push_back(l);
      if (state == 2) c.layout.lockedLabelColumns.push_back(l);
    }
    for (SheetColumn& column : c.layout.columns)
      if (column.levels > 0 && Pick(0, 1) == 0) column.label = Pick(1, c.layout.labelColumns);
    for (int s = 1; s <= c.layout.strings; ++s)
      if (Pick(0, 1) == 0) c.layout.usedStrings.push_back(s);

    c.data = {Reference(filled), Pick(0, 1) == 0 ? "" : Reference(empty), Pick(0, 1) == 0 ? "" : Reference(empty),
              Reference(factors)};
    if (Pick(0, 5) == 0) c.data[static_cast<std::size_t>(Pick(0, 3))] = Among(kNames);
    c.factor1 = factors.empty() ? 0 : Among(factors);
    c.factor2 = factors.empty() || Pick(0, 2) == 0 ? 0 : Among(factors);
    c.label1 = Among(kNames);
    c.label2 = Among(kNames);
    c.model = static_cast<std::int16_t>(Pick(0, 5));
    c.dataLayout = static_cast<std::int16_t>(Pick(0, 4));
    c.typeofGraph = static_cast<std::int16_t>(Pick(0, 1));
    c.dataLength = static_cast<std::int16_t>(Pick(1, 40));
    c.paired = Pick(0, 3) == 0;
    c.prediction = Pick(0, 1) == 0;
    c.summary = Pick(0, 1) == 0;
    c.exact = Pick(0, 1) == 0;
    c.normal = Pick(0, 1) == 0;
    c.simple = Pick(0, 1) == 0;
    c.test = Pick(0, 1) == 0;
    c.oneToOne = Pick(0, 1) == 0;
    c.useXaxis = Pick(0, 1) == 0;
    const std::vector<std::string> limits = {"", "", "0", "2,5", " 10", "x"};
    c.ylow = Among(limits);
    c.yhigh = Among(limits);
    return c;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <typename T>
  T Among(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
  }
  // A column of the list as a dialogue stores it: "X3", "X3 " or its name in apostrophes.
  std::string Reference(const std::vector<std::int16_t>& columns) {
    if (columns.empty()) return "";
    const std::string r = "X" + std::to_string(Among(columns));
    return Pick(0, 3) == 0 ? r + " " : r;
  }

  std::mt19937 random_;
};

struct PlotCall {
  std::string_view name;
  std::function<PlotStatus(TolvarPlot&, std::string& text)> call;  // text: a macro handed back
  std::string_view intoColumn = {};                                // the result column the caller chose, if any
  bool freeStructuresFirst = false;  // the caller reserves the simple-model plot's columns first
  bool newData = false;              // the data column is still to be filled by the caller's analysis
};

const std::vector<PlotCall>& PlotCalls() {
  static const std::vector<PlotCall> calls = {
      {.name = "FindFreeStructures", .call = [](TolvarPlot& p, std::string&) { return p.FindFreeStructures(5); }},
      {.name = "FindFreeStructures into X1",
       .call = [](TolvarPlot& p, std::string&) { return p.FindFreeStructures(3); },
       .intoColumn = "X1"},
      {.name = "PlotAnova Oneway", .call = [](TolvarPlot& p, std::string&) { return p.PlotAnova("Oneway"); }},
      {.name = "PlotAnova Regress", .call = [](TolvarPlot& p, std::string&) { return p.PlotAnova("Regress"); }},
      {.name = "PlotMeansAnova",
       .call = [](TolvarPlot& p, std::string&) { return p.PlotMeansAnova(true, true, "", false); }},
      {.name = "PlotMeansAnova limits",
       .call = [](TolvarPlot& p, std::string&) { return p.PlotMeansAnova(false, false, "95", false); }},
      {.name = "PlotMeansAnova bars",
       .call = [](TolvarPlot& p, std::string&) { return p.PlotMeansAnova(true, false, "", true); }},
      {.name = "PlotmeansAnova2", .call = [](TolvarPlot& p, std::string&) { return p.PlotmeansAnova2(true, true); }},
      {.name = "PlotResidsAnova fitted",
       .call = [](TolvarPlot& p, std::string&) { return p.PlotResidsAnova(false, true, ""); }},
      {.name = "PlotResidsAnova other",
       .call = [](TolvarPlot& p, std::string&) { return p.PlotResidsAnova(true, false, ""); }},
      {.name = "Percentlimits", .call = [](TolvarPlot& p, std::string&) { return p.Percentlimits(); }},
      {.name = "ProbabilityPlot",
       .call =
           [](TolvarPlot& p, std::string& text) {
             MacroText macro = p.ProbabilityPlot("", "");
             text = macro.text;
             return macro.refusal;
           }},
      {.name = "ProbabilityPlot new data",
       .call =
           [](TolvarPlot& p, std::string& text) {
             MacroText macro = p.ProbabilityPlot("1", "");
             text = macro.text;
             return macro.refusal;
           },
       .newData = true},
      {.name = "Plot", .call = [](TolvarPlot& p, std::string&) { return p.Plot(); }, .freeStructuresFirst = true},
      {.name = "Plot into X1",
       .call = [](TolvarPlot& p, std::string&) { return p.Plot(); },
       .intoColumn = "X1",
       .freeStructuresFirst = true},
  };
  return calls;
}

// Whether the element that a reference of a removal line names held data (or was locked)
// before the plot was written.
bool HeldData(const SheetLayout& layout, const worksheet::WorksheetView& ws, const std::string& reference) {
  const std::int32_t number = reference.front() == '\'' ? worksheet::ElementNumberFromReference(ws, reference)
                                                        : worksheet::ElementNumber(reference);
  if (reference.front() == 'L') {
    const auto in = [number](const std::vector<std::int32_t>& list) {
      return std::find(list.begin(), list.end(), number) != list.end();
    };
    return number < 1 || number > layout.labelColumns || in(layout.usedLabelColumns) || in(layout.lockedLabelColumns);
  }
  if (reference.front() == 'S') {
    return number < 1 ||
           std::find(layout.usedStrings.begin(), layout.usedStrings.end(), number) != layout.usedStrings.end();
  }
  if (number < 1 || static_cast<std::size_t>(number) > layout.columns.size()) return true;
  const SheetColumn& column = layout.columns[static_cast<std::size_t>(number) - 1];
  return column.values > 0 || column.lock > 0;
}

// The element references of every removal command ("REMove", "rem") of the text, commands
// joined by ":" on a line included.
std::vector<std::string> RemovedElements(const std::string& text) {
  std::vector<std::string> removed;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(":\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string command = text.substr(start, end - start);
    std::string word = command.substr(0, command.find(' '));
    for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (word.size() >= 3 && std::string_view("remove").starts_with(word))
      for (const std::string& r : worksheet::ElementNames(command.substr(word.size()))) removed.push_back(r);
    start = end + 1;
  }
  return removed;
}

// Lines end with CR LF and no CR or LF stands alone.
bool WholeLines(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return text.empty() || text.ends_with("\r\n");
}

TEST(NoDataLost, RandomWorksheetsTimesEveryPlotMethod) {
  RandomSheets sheets(20261215);
  int written = 0, refused = 0;
  for (int round = 0; round < 300; ++round) {
    const RandomCase c = sheets.Next();
    PlotSheet sheet(c.layout);
    for (const PlotCall& plotCall : PlotCalls()) {
      SCOPED_TRACE("worksheet " + std::to_string(round) + ", " + std::string(plotCall.name));
      TolvarPlot plot(sheet.View());
      plot.Plotline = "REStore:COM OFF:WARn OFF\r\n";
      plot.DimData(c.data.size());
      for (std::size_t i = 0; i < c.data.size(); ++i) plot.SetData(c.data[i], i);
      if (plotCall.newData) plot.SetData("", 0);
      plot.FactorLevel1 = c.factor1;
      plot.FactorLevel2 = c.factor2;
      plot.FactorLabel1 = c.label1;
      // The option words that save fitted values and residuals are the program's own; the
      // second factor's name takes the place of the second only where no residuals are saved.
      plot.FactorLabel2 = plotCall.name == "PlotmeansAnova2" ? c.label2 : ";resid";
      plot.PercentagePoints = ";fval";
      plot.RemoveAtEnd = true;
      plot.IntoColumn = plotCall.intoColumn;
      plot.Model = c.model;
      plot.DataLayout = c.dataLayout;
      plot.TypeofGraph = c.typeofGraph;
      plot.DataLength = c.dataLength;
      plot.PairedColumns = c.paired;
      plot.PredictionLimits = c.prediction;
      plot.SummaryLimits = c.summary;
      plot.ExactLimits = c.exact;
      plot.NormalLimits = c.normal;
      plot.SimpleLimits = c.simple;
      plot.SignificanceTest = c.test;
      plot.ConfidenceLevel = "95";
      plot.OneToOneLine = c.oneToOne;
      plot.UseXaxis = c.useXaxis;
      plot.Ylow = c.ylow;
      plot.Yhigh = c.yhigh;
      if (plotCall.freeStructuresFirst) {
        if (PlotStatus status = plot.FindFreeStructures(5)) {
          ++refused;
          continue;  // checked as a call of its own above
        }
      }
      TolvarPlot before = plot;
      PlotStatus status;
      std::string macro;
      ASSERT_NO_THROW(status = plotCall.call(plot, macro));
      if (status) {
        ++refused;
        EXPECT_FALSE(status->message.empty());
        before.ErrorinPlot = plot.ErrorinPlot;
        before.Error = plot.Error;  // the simple-model plot's flag for columns too short
        EXPECT_EQ(PlotState(plot), PlotState(before));
        continue;
      }
      ++written;
      const std::string sent = plot.AddCommand + plot.Extracommands() + macro;
      EXPECT_TRUE(WholeLines(sent)) << sent;
      for (const std::string& r : RemovedElements(sent))
        EXPECT_FALSE(HeldData(c.layout, sheet.View(), r)) << r << " removed by\n" << sent;
    }
  }
  // The random worksheets reach both outcomes.
  EXPECT_GT(written, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace tolvar::dialogues::macros
