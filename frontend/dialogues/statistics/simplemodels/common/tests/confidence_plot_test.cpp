// The text the six simple-model dialogues send for their analysis line: the line with its
// results column, and with "Plot" ticked the plot macro around it, from each dialogue's settings
// row; the plot's refusals send nothing.

#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/support/macros/tests/plot_testing.h"
#include "testing/locales.h"

namespace tolvar::dialogues::statistics {
namespace {

using macros::PlotSheet;
using macros::SheetLayout;
using Changes = std::map<std::string, std::string>;

// Expected word for word, with the CR LF inside, when too few columns are free. The wording is
// spelled out in the test, so a changed message fails here until both agree.
constexpr std::string_view kNoFreeColumns =
    "No free columns and last ones are locked\r\nEither unlock, or remove columns, or increase size of worksheet";
// Expected when there are columns enough but no label column to work in.
constexpr std::string_view kNoFreeLabelColumn =
    "No free label columns and last one is locked\r\nEither unlock, or remove labels, or increase size of worksheet";

// X1 "counts" (20 values), X2 "after" (10), X3 "grp" a factor of 3 levels (20), X4 to X9 hold
// data, X10 to X16 are free; L1 holds labels, L2 and L3 are free. Columns are 30 long.
SheetLayout Sheet(int freeColumns = 7, int freeLabelColumns = 2) {
  // The lengths matter where two samples are stacked in one column: 20 and 10 make 30, which just
  // fits, while X1 with X3 makes 40 and is refused in the second test.
  SheetLayout layout;
  layout.columns = {{"counts", 20}, {"after", 10}, {"grp", 20, 0, 3}};
  // These six filled columns put the first free one at X10. The expected texts rest on that: the
  // plot takes X10 for its results unless a case names a column to save into.
  for (int i = 4; i <= 9; ++i) layout.columns.push_back({"", 5});
  for (int i = 0; i < freeColumns; ++i) layout.columns.push_back({"", 0});
  // L1 is in use, so the total is one more than the free ones. With the default 2 the sheet has L1
  // to L3, and the plot works in L2.
  layout.labelColumns = 1 + freeLabelColumns;
  layout.usedLabelColumns = {1};
  return layout;
}

// Every control any of the six dialogues gives the plot, as a dialogue starts: the first
// layout, X1 (and X2) chosen, "By observation", "Line", 95.
ui::ControlValues Values(const ConfidencePlotRow& row, const Changes& changes) {
  // The text before the first "|" is the first layout, so each row starts with an item from its
  // own list, such as "Single data column" for kPoisson1PlotRow.
  ui::ControlValues v{{"cboLayout", std::string(row.layouts.substr(0, row.layouts.find('|')))},
                      {"cboData", "X1(counts)"},
                      {"cboData2", "X2(after)"},
                      {"cboFactor", "X3(grp)"},
                      {"cboFactorValue", "1"},
                      {"cboFactorValue2", "3"},
                      {"Optseries0", "1"},
                      {"Optseries1", "0"},
                      {"OptPlot0", "0"},
                      {"OptPlot1", "1"},
                      {"OptPlot2", "0"},
                      {"chkMethod0", "1"},
                      {"chkMethod1", "0"},
                      {"chkMethod2", "0"},
                      {"chkPercents", "0"},
                      {"cboPercents", "20 80"},
                      {"chkPred", "0"},
                      {"chkPred0", "0"},
                      {"chkPred1", "0"},
                      {"chkPaired", "0"},
                      {"chkPaired0", "0"},
                      {"chkSigTest", "0"},
                      {"txtValue", "0"},
                      {"cboConfidence", "95"},
                      {"ChkYaxis", "0"},
                      {"txtYaxis0", ""},
                      {"txtYaxis1", ""},
                      {"chkKeep", "0"},
                      {"chkSave", "0"},
                      {"cboInto", ""},
                      {"chkPlot", "0"}};
  for (const auto& [key, value] : changes) {
    // A misspelt key would otherwise add a control nobody reads, and the case would test the
    // starting values without anyone noticing.
    if (!v.Find(key)) ADD_FAILURE() << "no control " << key;
    v.Set(key, value);
  }
  return v;
}

// Entries of `more` win over those of `changes` with the same key. `changes` is a copy, so the
// shared kPlot stays as it is.
Changes With(Changes changes, const Changes& more) {
  for (const auto& [key, value] : more) changes[key] = value;
  return changes;
}
const Changes kPlot{{"chkPlot", "1"}};
Changes Plot(const Changes& more = {}) { return With(kPlot, more); }
// The change that picks item `layout` of the row's list, counted from 0 as the layout bits are,
// with further changes laid over it. It does not tick "Plot"; the cases wrap it in Plot() for
// that.
Changes Layout(const ConfidencePlotRow& row, int layout, const Changes& more = {}) {
  std::string_view items = row.layouts;
  // Each step drops one item and its "|". For item 3 of kPoisson1Layouts what remains is
  // "Frequencies ", with its trailing blank. Past the last item find gives npos, npos + 1 is 0 and
  // nothing is dropped, so too large an index silently picks the last layout.
  for (int i = 0; i < layout; ++i) items.remove_prefix(items.find('|') + 1);
  return With({{"cboLayout", std::string(items.substr(0, items.find('|')))}}, more);
}

// Splits the text at each CR LF. The end of the last line leaves no empty line behind it, so
// lines.back() is the last real command.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    // The mark makes an unterminated last line differ from the expected one: "a\r\nb" gives "a"
    // and "b<no CR LF>".
    if (end == std::string::npos) {
      lines.push_back(text.substr(at) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// One dialogue state and what is expected of it. The cases fill the members by position, so a new
// member belongs at the end, or every case with a refusal, which skips five members with {}, would
// have to change.
struct PlotCase {
  const char* name;
  const ConfidencePlotRow* row;
  Changes changes;
  // Expect looks at `refusal` first, then at `exact`, and only with both empty at the members
  // between, so a case should fill one of the three kinds.
  std::string exact = {};               // the whole text, when given
  std::string first = {}, last = {};    // else its first and last lines
  std::vector<std::string> has = {};    // and lines or parts of lines it holds
  std::vector<std::string> lacks = {};  // and parts it must not hold
  std::string refusal = {};
};

// X10 is the results column the plot picks for itself and X11 to X15 are its five work columns.
// When a case saves into a column of its own, the work columns start at X10 and end at X14.
constexpr const char* kRemoveWork = "REMove X10-X15";
constexpr const char* kRemoveLabel = "REMove L2";
const std::string kMacroStart = "REStore:COM OFF:WARn OFF:Note Running macro for plot";
// Not a part of kMacroStart, where "COM OFF:" stands between "REStore:" and "WARn", so finding
// this text proves the variant for kept columns.
constexpr const char* kMacroStartKept = "REStore:WARn OFF:Note Running macro for plot";

// Builds the text for one case and compares it. The trace puts the case's name on each failure, as
// the cases share these lines.
void Expect(const PlotCase& c, const WorksheetView& ws) {
  SCOPED_TRACE(c.name);
  const ui::ControlValues values = Values(*c.row, c.changes);
  const ProgramFacts facts;
  // The command is fixed and not drawn from the row, since BuildConfidencePlot takes it as given.
  // The expected texts start with the same words from the tests' own `command`, so the two must be
  // changed together.
  const CommandOutcome out = BuildConfidencePlot({values, ws, facts}, "ANAlysis X1;EXAct", *c.row);
  if (!c.refusal.empty()) {
    EXPECT_EQ(out.refusal, c.refusal);
    // The percentage-point limit is a plain message box; the others keep the dialogue's title.
    EXPECT_EQ(out.refusalStyle,
              c.refusal == kTooManyPercentPointsMessage ? BoxStyle::kInformation : BoxStyle::kValidation);
    // A refusal must come with no text at all, not even the analysis line without its plot.
    EXPECT_EQ(out.text, "");
    return;
  }
  // An unexpected refusal ends the case here and shows its message, rather than a series of
  // mismatches against an empty text.
  ASSERT_EQ(out.refusal, "");
  if (!c.exact.empty()) {
    EXPECT_EQ(out.text, c.exact);
    return;
  }
  const std::vector<std::string> lines = LinesOf(out.text);
  // front() and back() below need at least one line.
  ASSERT_FALSE(lines.empty());
  // First and last are compared as whole lines, so a case without `exact` or `refusal` must give
  // both.
  EXPECT_EQ(lines.front(), c.first);
  EXPECT_EQ(lines.back(), c.last);
  // The parts are sought in the whole text and not line by line, so one may include a CR LF:
  // "REMove X10-X14\r\n" also proves that nothing follows X14 on that line.
  for (const std::string& part : c.has) EXPECT_NE(out.text.find(part), std::string::npos) << "lacks " << part;
  for (const std::string& part : c.lacks) EXPECT_EQ(out.text.find(part), std::string::npos) << "holds " << part;
}

TEST(BuildConfidencePlot, SendsTheAnalysisWithItsResultsColumnAndThePlotAroundIt) {
  // One sheet serves every case, so the column numbers in the expected texts all come from the
  // default Sheet().
  const PlotSheet sheet(Sheet());
  const std::string command = "ANAlysis X1;EXAct";
  // The cases run from the plain line through the plots to the refusals. The full text is given
  // for one plot; the others name only what their setting adds or removes. Saving into X16, for
  // example, must show "PAR 9 X16" and must not mention X15, as the five work columns then end at
  // X14, nor remove X16, which belongs to the user.
  const PlotCase cases[] = {
      // Without a plot: the line, and its results column only while "Save" is ticked.
      {"no plot, nothing saved", &kPoisson1PlotRow, {}, command + "\r\n"},
      {"no plot, save column chosen but Save unticked", &kPoisson1PlotRow, {{"cboInto", "X7"}}, command + "\r\n"},
      {"no plot, saved", &kPoisson1PlotRow, {{"chkSave", "1"}, {"cboInto", "X7"}}, command + ";INTo X7\r\n"},
      {"no plot, a named column's list item goes by its reference",
       &kBinomial2PlotRow,
       {{"chkSave", "1"}, {"cboInto", "X12(res)"}},
       command + ";INTo X12\r\n"},
      {"no plot, a name typed in apostrophes",
       &kNormal2PlotRow,
       {{"chkSave", "1"}, {"cboInto", "'res'"}},
       command + ";INTo 'res'\r\n"},
      // Five percentage points only matter for a plot.
      {"no plot, five percentage points",
       &kNormal1PlotRow,
       {{"chkPercents", "1"}, {"cboPercents", "10 20 50 80 90"}},
       command + "\r\n"},

      // With a plot: the plot class chooses the results column while Save is unticked, and
      // removes it with its work columns unless "Keep columns" is ticked.
      {"Poisson, one sample", &kPoisson1PlotRow, Plot(),
       command + ";INTo X10\r\n" + kMacroStart +
           "\r\n"
           "PAR 9 X10;ELE 5 6 2 2 \r\n"
           "enter X13;data %p9\r\nname X13 'Data\r\nline X13 1 1 65\r\nsymbol X13 8 1 65\r\n"
           "enter L2;data Mean C95 \r\n"
           "enter X15;data 2 2 1 1 \r\nfac X15 L2\r\n"
           "enter X14;data 3(.5)  20.5 \r\nname X14 'ObsNo.\r\n"
           "enter X12;data (1]20)\r\n"
           "LINe 'counts' 1 1  68\r\nsymbol 'counts' 4 1 68\r\n"
           "PLOt X13X14;by X15;xax 0  21;ove 'counts'X12;href X13\r\n"
           "REMove X10-X15\r\nREMove L2\r\n"},
      {"Poisson, one sample, save column unticked is not used",
       &kPoisson1PlotRow,
       Plot({{"cboInto", "X16"}}),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {kRemoveWork}},
      {"Poisson, one sample, saved into the chosen column, which stays",
       &kPoisson1PlotRow,
       Plot({{"chkSave", "1"}, {"cboInto", "X16"}}),
       {},
       command + ";INTo X16",
       kRemoveLabel,
       {"PAR 9 X16;ELE ", "REMove X10-X14\r\n"},
       {"X15", "REMove X16"}},
      {"Poisson, one sample, columns kept",
       &kPoisson1PlotRow,
       Plot({{"chkKeep", "1"}}),
       {},
       command + ";INTo X10",
       "PLOt X13X14;by X15;xax 0  21;ove 'counts'X12;href X13",
       {kMacroStartKept},
       {"REMove"}},
      {"normal, one sample, percentage points",
       &kNormal1PlotRow,
       Plot({{"chkPercents", "1"}, {"cboPercents", "10 20 80 90"}}),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {" 10% 20% 80% 90%"}},
      {"normal, one sample, prediction and summary limits",
       &kNormal1PlotRow,
       Plot({{"chkPred0", "1"}, {"chkPred1", "1"}}),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {"Summ95", "Pred95"}},
      {"normal, two samples, paired columns",
       &kNormal2PlotRow,
       Plot({{"chkPaired", "1"}}),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {"X14='counts'-'after'"}},
      {"binomial, two samples, by sample, with a Y range",
       &kBinomial2PlotRow,
       Plot({{"Optseries0", "0"}, {"Optseries1", "1"}, {"ChkYaxis", "1"}, {"txtYaxis0", "0"}, {"txtYaxis1", "1"}}),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {";yax 0 1"}},
      {"binomial, one sample, a Y range with one end blank is none",
       &kBinomial1PlotRow,
       Plot({{"ChkYaxis", "1"}, {"txtYaxis0", "0"}, {"txtYaxis1", " "}}),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {},
       {";yax"}},
      {"Poisson, one sample, frequencies of the counts",
       &kPoisson1PlotRow,
       Plot(Layout(kPoisson1PlotRow, 3)),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {"enter X12;data (0]19)", ";xax -0.5  21;ove 'counts'X12"}},
      {"Poisson, two samples, two factor levels",
       &kPoisson2PlotRow,
       Plot(Layout(kPoisson2PlotRow, 1)),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {"'counts'"}},

      // Summary values: no data list, and "By sample" in the binomial and one-sample Poisson
      // dialogues even with "By observation" chosen.
      {"binomial, one sample, summary values",
       &kBinomial1PlotRow,
       Plot(Layout(kBinomial1PlotRow, 2)),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {"name X14 'Sample"},
       {"counts", "ObsNo."}},
      {"Poisson, one sample, summary values",
       &kPoisson1PlotRow,
       Plot(Layout(kPoisson1PlotRow, 2)),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {"name X14 'Sample"},
       {"counts", "ObsNo."}},
      // The general-analysis-of-variance layout hides the column boxes: summary values too.
      {"normal, two samples, after a general analysis of variance",
       &kNormal2PlotRow,
       Plot(Layout(kNormal2PlotRow, 4)),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {"'Sample"},
       {"counts", "after"}},
      // A test without a value is no test.
      {"significance test without a value",
       &kPoisson1PlotRow,
       Plot({{"chkSigTest", "1"}, {"txtValue", ""}}),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {},
       {"H0"}},
      {"significance test with a value",
       &kPoisson1PlotRow,
       Plot({{"chkSigTest", "1"}, {"txtValue", "3"}}),
       {},
       command + ";INTo X10",
       kRemoveLabel,
       {"H0"}},

      // Refusals: nothing sent.
      {"a layout that is not the dialogue's",
       &kPoisson1PlotRow,
       Plot({{"cboLayout", "Two data columns"}}),
       {},
       {},
       {},
       {},
       {},
       "The plot cannot be drawn for the layout \"Two data columns\""},
      {"five percentage points",
       &kNormal1PlotRow,
       Plot({{"chkPercents", "1"}, {"cboPercents", "10 20 50 80 90"}}),
       {},
       {},
       {},
       {},
       {},
       std::string(kTooManyPercentPointsMessage)},
      {"a level that is none of the factor's",
       &kBinomial1PlotRow,
       Plot(Layout(kBinomial1PlotRow, 1, {{"cboFactorValue", "7"}})),
       {},
       {},
       {},
       {},
       {},
       UnknownLevelMessage("7", "X3(grp)")},
      {"typed save column that would end the command",
       &kPoisson1PlotRow,
       {{"chkSave", "1"}, {"cboInto", "X7;QUIt"}},
       {},
       {},
       {},
       {},
       {},
       "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
      {"typed percentage points",
       &kNormal1PlotRow,
       Plot({{"chkPercents", "1"}, {"cboPercents", "10;20"}}),
       {},
       {},
       {},
       {},
       {},
       "The percentage points cannot contain \":\" or \";\" outside a name in apostrophes"},
      {"typed Y range",
       &kBinomial1PlotRow,
       Plot({{"ChkYaxis", "1"}, {"txtYaxis0", "0"}, {"txtYaxis1", "1\r\nQUIt"}}),
       {},
       {},
       {},
       {},
       {},
       "The upper end of the Y range cannot contain a line break"},
  };
  // The text goes to the command language, so its numbers must keep the decimal point, as in
  // "20.5" or "-0.5", whatever decimal sign the locale uses.
  testkit::UnderEachLocale([&] {
    for (const PlotCase& c : cases) Expect(c, sheet.View());
  });
}

// Here the worksheet, not the typed text, decides the outcome, so each case brings its own sheet.
TEST(BuildConfidencePlot, RefusesAPlotTheWorksheetCannotHold) {
  const std::string command = "ANAlysis X1;EXAct";
  // An empty `refusal` means that the plot must be built.
  struct SheetCase {
    const char* name;
    SheetLayout sheet;
    const ConfidencePlotRow* row;
    Changes changes;
    std::string refusal;
  };
  SheetLayout longColumns;
  // Each column alone is within the 32767 values a plot can count, but together they hold 40000.
  // In 16 bits that sum would wrap to -25536 and slip past the limit, so this case fails if the
  // lengths are no longer added in 32 bits.
  longColumns.columns = {{"a", 20000}, {"b", 20000}};
  // The free columns are more than the plot needs, so a lack of them cannot be the cause of the
  // refusal.
  for (int i = 0; i < 8; ++i) longColumns.columns.push_back({"", 0});
  // A plot that picks its own results column needs six free columns, so five are one too few. With
  // six, saving into X10 leaves X11 to X15, just the five work columns. The 40 values of X1 and X3
  // are within the plot's count but not within a column of 30, so that refusal comes from the plot
  // class, while the 40000 are refused before it is asked to plot.
  const SheetCase cases[] = {
      // The results column and the five work columns must all be free: a column that holds
      // data is never taken.
      {"five free columns", Sheet(5), &kPoisson1PlotRow, Plot(), std::string(kNoFreeColumns)},
      {"six free columns, one saved into", Sheet(6), &kPoisson1PlotRow, Plot({{"chkSave", "1"}, {"cboInto", "X10"}}),
       ""},
      {"no free label column", Sheet(7, 0), &kBinomial1PlotRow, Plot(), std::string(kNoFreeLabelColumn)},
      {"two columns longer together than a column", Sheet(), &kPoisson2PlotRow,
       Plot({{"cboData", "X1(counts)"}, {"cboData2", "X3(grp)"}}),
       "Columns too long to stack data for graph\r\nNeed to resize worksheet to make columns at least  40 long."},
      {"two columns longer together than the plot can count", longColumns, &kNormal2PlotRow,
       Plot({{"cboData", "X1(a)"}, {"cboData2", "X2(b)"}}), TooManyValuesMessage(40000)},
  };
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PlotSheet sheet(c.sheet);
    const ui::ControlValues values = Values(*c.row, c.changes);
    const ProgramFacts facts;
    const CommandOutcome out = BuildConfidencePlot({values, sheet.View(), facts}, command, *c.row);
    // Compared in the successful case too, where both must be empty.
    EXPECT_EQ(out.refusal, c.refusal);
    if (c.refusal.empty()) {
      // The column named is X10, so a further case that succeeds must either save into X10 or have
      // it as its first free column.
      EXPECT_EQ(LinesOf(out.text).front(), command + ";INTo X10");
    } else {
      EXPECT_EQ(out.text, "");
    }
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
