// The Process wizard's macro from its values over a worksheet of twelve periods (X1-X12, thirty
// years each): the two worked macros, the models' lines, the working columns, the dry parts of
// the year, the names of the results, their conversions, graph and display, and the refusals.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/process/process_command.h"
#include "frontend/dialogues/climatic/process/process_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ColumnSpec;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::WorksheetWithColumns;
using testing::SheetView;

// Twelve periods of thirty years, then `free` empty columns, then `more` further columns.
worksheet::Worksheet Periods(int free = 88, const std::vector<ColumnSpec>& more = {}) {
  // Each of the twelve has no name and thirty values, so X1-X12 is the data in nearly all the
  // macros below.
  std::vector<ColumnSpec> columns(12, ColumnSpec{"", 30});
  // The added specifications are default ones, which stand for empty columns. With the usual 88
  // the sheet has 100 columns and the first free one is X13.
  columns.resize(columns.size() + static_cast<std::size_t>(free));
  // These land straight after the free columns, so their number depends on `free`: Periods(6,
  // {{"keep", 0}}) puts 'keep' at X19.
  columns.insert(columns.end(), more.begin(), more.end());
  return WorksheetWithColumns(columns);
}

// The member of an option array chosen (the others not).
void ChooseMember(Changes& changes, const std::string& options, int member, int members) {
  // A member's key is the array's name with its index, so member 2 of "optModel" is "optModel2".
  // Assignment replaces what the changes already held, so the last choice made for an array wins,
  // and clearing the others keeps two members from being on at once.
  for (int i = 0; i < members; ++i) changes[options + std::to_string(i)] = i == member ? "1" : "0";
}

// The order matters: each value is used directly as the index of its member in the "optModel"
// array.
enum Model { kFree, kNormal, kGamma, kBinomial };

// Probabilities of `values` (X1-X12 into `into`) under the model.
Changes Probabilities(const std::string& values, const std::string& into, Model model = kFree, Changes changes = {}) {
  // Member 0 asks for probabilities. Percentages() leaves this array alone and relies on the
  // form's own starting choice.
  ChooseMember(changes, "OptPerorPro", 0, 2);
  // The binomial/gamma model goes with member 2 of the type and the other three models with member
  // 1, so the two arrays have to be set together.
  ChooseMember(changes, "optType", model == kBinomial ? 2 : 1, 3);
  ChooseMember(changes, "optModel", model, 4);
  // From here on emplace only fills keys that the caller left out. A test that passes {"TxtDec",
  // "1"} therefore keeps 1 decimal and does not get the 3 below, whereas the option arrays above
  // override whatever the caller passed.
  changes.emplace("cboPerOrPro0", values);
  changes.emplace("txtData", "X1-X12");
  changes.emplace("txtInto", into);
  changes.emplace("TxtDec", "3");
  return changes;
}
// Percentages `values` of X1-X12 into `into` under the model.
Changes Percentages(const std::string& values, const std::string& into, Model model = kFree, Changes changes = {}) {
  // No decimals are set in this helper: the expected displays show the form's own one decimal per
  // result column, as in "fix 0 1 1".
  ChooseMember(changes, "optType", model == kBinomial ? 2 : 1, 3);
  ChooseMember(changes, "optModel", model, 4);
  changes.emplace("cboPerOrPro1", values);
  changes.emplace("txtData", "X1-X12");
  changes.emplace("txtInto", into);
  return changes;
}
// Works on its own copy, so calls can be nested to set several arrays, and constants such as `one`
// and `two` in the dry-period test stay as they were.
Changes WithMember(Changes changes, const std::string& options, int member, int members) {
  ChooseMember(changes, options, member, members);
  return changes;
}

// The key of the graph's tick box. It switches the graph off only when paired with "0", which
// takes the Symbol, LINe and PLOt lines out of the expected macro.
constexpr char kNoGraph[] = "ChkGraph";

// GoogleTest makes a new fixture for each test, so no test sees another's sheet. Tests that need a
// particular number of free columns, or a named one, use plain TEST and build their own.
class ProcessCommandTest : public ::testing::Test {
 protected:
  SheetView periods{Periods()};
};

TEST(ProcessForm, TheTableNamesItsOwnControls) { EXPECT_NO_THROW(CheckFormTable(kAnalyseForm)); }

// The first macro lets one STAts command fill the result columns directly. The second has to loop
// over the periods: X15 X16 keep the two gamma parameters, one row per period, X17 holds the typed
// percentages, X18 the parameters of row %1 turned into a column, and X19 the answers, which are
// transposed and appended as one row of X13-X14. Only the loop's columns X17-X19 are removed; the
// parameters stay.
TEST_F(ProcessCommandTest, TheTwoWorkedMacros) {
  // In "fix 0 3 3 3" the leading 0 belongs to the period column and each following number to one
  // result column, so three results need three of them.
  const GoldenRow kRows[] = {
      {Probabilities("5 7 10", "X13-X15"),
       "Restore:\r\nSTAts X1-X12;PRO 5 X13;PRO 7 X14;PRO 10 X15\r\nwarn off\r\nName X13'Pr5\r\nName X14'Pr7\r\n"
       "Name X15'Pr10\r\nENTer 'Periods;data (1]12)\r\nSymbol X13 1 3  67:LINe X13 1 1  67\r\n"
       "Symbol X14 2 3  68:LINe X14 1 1  68\r\nSymbol X15 3 3  69:LINe X15 1 1  69\r\n"
       "PLOt X13-X15 'Periods;href 0.2 0.4 0.6 0.8\r\ndis 'Periods X13-X15;fix 0 3 3 3;width 9;lab\r\n"
       "REMove 'Periods\r\n"},
      {Percentages("20 80", "X13-X14", kGamma, {{kNoGraph, "0"}}),
       "Restore:\r\nGamma X1-X12;store X15 X16\r\nwarn off\r\n%1=1:enter X17;data 20 80\r\nloop;repeat  12\r\n"
       "select X15X16 ;if row=%1;transpose;into X18\r\nperc X17X19;gamma X18\r\n"
       "select X19;append;tra;into X13-X14\r\n%1=%1+1\r\nloop\r\nName X13'20%\r\nName X14'80%\r\n"
       "REMove X17X18X19\r\nENTer 'Periods;data (1]12)\r\ndis 'Periods X13-X14;fix 0 1 1;width 9;lab\r\n"
       "REMove 'Periods\r\n"},
  };
  ExpectGolden(kAnalyseForm, kRows, *periods);
}

// X13-X18 free and X19 empty and named 'keep' by the user: the loop's last working column takes
// X19 only because no other is left, and their removal gives 'keep' back (REMove X17X18X19 used
// to wipe it).
TEST(ProcessCommand, AWorkingColumnThatBearsAUsersNameGetsItBack) {
  const SheetView keep(Periods(6, {{"keep", 0}}));
  // The choices are those of the second worked macro, so the NAMe line is the only difference. It
  // must come after REMove, since a name given earlier would be wiped with the column.
  const GoldenRow kRows[] = {
      {Percentages("20 80", "X13-X14", kGamma, {{kNoGraph, "0"}}),
       "Restore:\r\nGamma X1-X12;store X15 X16\r\nwarn off\r\n%1=1:enter X17;data 20 80\r\nloop;repeat  12\r\n"
       "select X15X16 ;if row=%1;transpose;into X18\r\nperc X17X19;gamma X18\r\n"
       "select X19;append;tra;into X13-X14\r\n%1=%1+1\r\nloop\r\nName X13'20%\r\nName X14'80%\r\n"
       "REMove X17X18X19\r\nNAMe X19 'keep'\r\nENTer 'Periods;data (1]12)\r\n"
       "dis 'Periods X13-X14;fix 0 1 1;width 9;lab\r\nREMove 'Periods\r\n"},
  };
  ExpectGolden(kAnalyseForm, kRows, *keep);
}

// Working columns are numbered from the first free column after the results: two results in
// X13-X14 put the parameters at X15, while a single result in X13 puts them at X14.
TEST_F(ProcessCommandTest, LinesOfEachModel) {
  // Fits only two result columns shown with one decimal. The probability rows that use it set
  // TxtDec to 1 for that reason, and the rows with X13 alone spell out their own ending.
  const std::string kEnd =
      "ENTer 'Periods;data (1]12)\r\ndis 'Periods X13-X14;fix 0 1 1;width 9;lab\r\nREMove 'Periods\r\n";
  const std::string kNames = "Name X13'20%\r\nName X14'80%\r\n";
  // The normal lines work on standardised values: with a mean of 6 and a deviation of 2, the value
  // 5 enters npr as (5-6)/2 = -0.5, and OptLess member 1 takes the result from one. For gamma, "at
  // most" is the option ";less" and "above" is its absence. The third parameter of binomial/gamma
  // moves the loop's columns up by one, from X16-X18 to X17-X19. Decimals of "0" and of "" both
  // leave just "fix 0".
  const GoldenRow kRows[] = {
      // Normal: the mean and deviation of each period, then one calculation per value.
      {Percentages("20 80", "X13-X14", kNormal, {{kNoGraph, "0"}}),
       "Restore:\r\nSTAts X1-X12;mean X15;sde X16\r\nwarn off\r\nX13 = nde(20/100)*X16+X15\r\n"
       "X14 = nde(80/100)*X16+X15\r\n" +
           kNames + kEnd},
      {Probabilities("5 7", "X13-X14", kNormal, {{kNoGraph, "0"}, {"TxtDec", "1"}}),
       "Restore:\r\nSTAts X1-X12;mean X15;sde X16\r\nwarn off\r\nX13 = npr((5-X15)/X16)\r\nX14 = npr((7-X15)/X16)\r\n"
       "Name X13'Pr5\r\nName X14'Pr7\r\n" +
           kEnd},
      {Probabilities("5 7", "X13-X14", kNormal, WithMember({{kNoGraph, "0"}, {"TxtDec", "1"}}, "OptLess", 1, 2)),
       "Restore:\r\nSTAts X1-X12;mean X15;sde X16\r\nwarn off\r\nX13 = (1-npr((5-X15)/X16))\r\n"
       "X14 = (1-npr((7-X15)/X16))\r\nName X13'Pr5\r\nName X14'Pr7\r\n" +
           kEnd},
      // Normal, equally spaced, the parameters smoothed.
      {Percentages(
           "20 80", "X13-X14", kNormal,
           WithMember(WithMember({{kNoGraph, "0"}, {"cboWeights", ".25 .5 .25"}}, "optStructure", 2, 4), "OptSmooth", 2, 3)),
       "Restore:\r\nSTAts X1-X12;mean X15;sde X16\r\nwarn off\r\nmoving X15X15;wei .25 .5 .25\r\n"
       "moving X16X16;wei .25 .5 .25\r\nX13 = nde(20/100)*X16+X15\r\nX14 = nde(80/100)*X16+X15\r\n" +
           kNames + kEnd},
      // Distribution-free above each value: one minus the proportion at most.
      {Probabilities("5 7", "X13-X14", kFree, WithMember({{kNoGraph, "0"}, {"TxtDec", "1"}}, "OptLess", 1, 2)),
       "Restore:\r\nSTAts X1-X12;PRO 5 X13;PRO 7 X14\r\nwarn off\r\nX13=1-X13\r\nX14=1-X14\r\n"
       "Name X13'Pr5\r\nName X14'Pr7\r\n" +
           kEnd},
      // Gamma probabilities at most each value; binomial/gamma keeps three parameters.
      {Probabilities("5", "X13", kGamma, {{kNoGraph, "0"}, {"TxtDec", "0"}}),
       "Restore:\r\nGamma X1-X12;store X14 X15\r\nwarn off\r\n%1=1:enter X16;data 5\r\nloop;repeat  12\r\n"
       "select X14X15 ;if row=%1;transpose;into X17\r\nprob X16X18;gamma X17;less\r\n"
       "select X18;append;tra;into X13\r\n%1=%1+1\r\nloop\r\nName X13'Pr5\r\nREMove X16X17X18\r\n"
       "ENTer 'Periods;data (1]12)\r\ndis 'Periods X13;fix 0;width 9;lab\r\nREMove 'Periods\r\n"},
      {Probabilities("5", "X13", kBinomial, WithMember({{kNoGraph, "0"}, {"TxtDec", ""}}, "OptLess", 1, 2)),
       "Restore:\r\nGamma X1-X12;store X14 X15 X16\r\nwarn off\r\n%1=1:enter X17;data 5\r\nloop;repeat  12\r\n"
       "select X14X15X16 ;if row=%1;transpose;into X18\r\nprob X17X19;gamma X18\r\n"
       "select X19;append;tra;into X13\r\n%1=%1+1\r\nloop\r\nName X13'Pr5\r\nREMove X17X18X19\r\n"
       "ENTer 'Periods;data (1]12)\r\ndis 'Periods X13;fix 0;width 9;lab\r\nREMove 'Periods\r\n"},
  };
  ExpectGolden(kAnalyseForm, kRows, *periods);
}

// Five is two parameters and the loop's three columns (values, one row's parameters, answers); the
// third parameter of binomial/gamma makes six, and the column that gathers the dry periods' rain
// makes seven. The normal model is held to five as well, although its macro has no loop and names
// only two.
TEST(ProcessWorkingColumns, FiveForTheParametricModelsSixForBinomialSevenWithDryParts) {
  const std::string kMessage(kProcessNoWorkingColumnsMessage);
  // A start without an end is a complete choice of one dry period, so this row can only be refused
  // for want of columns.
  const Changes dry = WithMember({{kNoGraph, "0"}, {"cboDry0", "X1"}}, "OptDry", 1, 3);
  // Two result columns X13-X14, then `free` empty columns.
  for (const int free : {4, 5, 6, 7}) {
    // The rows carry no label of their own, so the trace tells which number of free columns a
    // failure belongs to.
    SCOPED_TRACE(free);
    // The two result columns are added to `free` because they are taken before any working column
    // is looked for: with `free` at 4 the sheet has 18 columns and X15-X18 are left.
    SheetView sheet(Periods(2 + free));
    // The thresholds build on each other: at 6 both `five` and `six` hold, so only the row with
    // dry periods is still refused.
    const bool five = free >= 5, six = free >= 6, seven = free >= 7;
    // Here "*" merely marks that some macro is expected; the loop below looks at whether the
    // command is empty, not at its wording.
    const GoldenRow kRows[] = {
        {Percentages("20 80", "X13-X14", kFree, {{kNoGraph, "0"}}), "*"},
        {Percentages("20 80", "X13-X14", kNormal, {{kNoGraph, "0"}}), five ? "*" : "", five ? "" : kMessage},
        {Percentages("20 80", "X13-X14", kGamma, {{kNoGraph, "0"}}), five ? "*" : "", five ? "" : kMessage},
        {Percentages("20 80", "X13-X14", kBinomial, {{kNoGraph, "0"}}), six ? "*" : "", six ? "" : kMessage},
        {Percentages("20 80", "X13-X14", kBinomial, dry), seven ? "*" : "", seven ? "" : kMessage},
    };
    for (const GoldenRow& row : kRows) {
      const CommandOutcome out = dialogues::testing::BuildFrom(kAnalyseForm, row.changes, *sheet);
      EXPECT_EQ(out.refusal, row.refusal);
      // Together with the refusal compared above, this checks that a row gives either a macro or a
      // refusal, never both.
      EXPECT_EQ(out.text.empty(), row.command.empty());
    }
  }
}

// The rain above zero of each dry period is appended to X20, a gamma is fitted to that pool, and
// its parameters serve the periods whose own X15 is missing. The ordinary loop then runs on the
// completed X14 X15 X16.
TEST_F(ProcessCommandTest, DryPartsOfTheYear) {
  const std::string kStart = "Restore:\r\nGamma X1-X12;store X14 X15 X16\r\nwarn off\r\n";
  // The order of the two assignments matters: both test X15 for a missing value, so X14 has to be
  // filled before X15 is overwritten. The message comes earlier still, so that a pool without a
  // second parameter ends the macro before its values are used. X20 is the seventh working column
  // and goes with the loop's three at the end.
  const std::string kTail =
      "gamma X20;max X20\r\nexit;mess \"Need at least 2 non-zero values in dry periods\";if X20(2)=M(0)\r\n"
      "miss off:X14=-X20(1)*(X15=M(0))-X14*(X15<>M(0))\r\nX15=-X20(2)*(X15=M(0))-X15*(X15<>M(0)):miss on\r\n"
      "%1=1:enter X17;data 20\r\nloop;repeat  12\r\nselect X14X15X16 ;if row=%1;transpose;into X18\r\n"
      "perc X17X19;gamma X18\r\nselect X19;append;tra;into X13\r\n%1=%1+1\r\nloop\r\nName X13'20%\r\n"
      "REMove X20X17X18X19\r\nENTer 'Periods;data (1]12)\r\ndis 'Periods X13;fix 0 1;width 9;lab\r\nREMove "
      "'Periods\r\n";
  // Member 1 reads one dry part from cboDry0 (start) and cboDry1 (end).
  const Changes one = WithMember({{kNoGraph, "0"}}, "OptDry", 1, 3);
  // Member 2 reads a second part as well, from cboDry2 (start) and cboDry3 (end).
  const Changes two = WithMember({{kNoGraph, "0"}}, "OptDry", 2, 3);
  // Adds the chosen boxes to a copy, so that `one` and `two` can serve several rows.
  auto dry = [](Changes c, std::vector<std::pair<std::string, std::string>> combos) {
    for (auto& [key, value] : combos) c[key] = value;
    return c;
  };
  // A part runs over every period between its ends, so X1 to X3 also selects X2. An empty end
  // means the start alone, as with X2 in the second row and X1 in the third. An empty start is
  // refused even when the end is given, with a message of its own for the second part.
  const GoldenRow kRows[] = {
      {Percentages("20", "X13", kBinomial, dry(one, {{"cboDry0", "X1"}, {"cboDry1", "X3"}})),
       kStart +
           "sel X1;append;into X20;if X1>0\r\nsel X2;append;into X20;if X2>0\r\nsel X3;append;into X20;if X3>0\r\n" +
           kTail},
      {Percentages("20", "X13", kBinomial, dry(one, {{"cboDry0", "X2"}})),
       kStart + "sel X2;append;into X20;if X2>0\r\n" + kTail},
      {Percentages("20", "X13", kBinomial, dry(two, {{"cboDry0", "X1"}, {"cboDry2", "X11"}, {"cboDry3", "X12"}})),
       kStart +
           "sel X1;append;into X20;if X1>0\r\nsel X11;append;into X20;if X11>0\r\nsel X12;append;into X20;if "
           "X12>0\r\n" +
           kTail},
      {Percentages("20", "X13", kBinomial, dry(one, {{"cboDry1", "X3"}})), {}, std::string(kProcessNoDryStartMessage)},
      {Percentages("20", "X13", kBinomial, dry(two, {{"cboDry0", "X1"}, {"cboDry3", "X12"}})),
       {},
       std::string(kProcessNoSecondDryMessage)},
  };
  ExpectGolden(kAnalyseForm, kRows, *periods);
  // Separate periods have no dry parts: a choice left behind is not used.
  const CommandOutcome separate = dialogues::testing::BuildFrom(
      kAnalyseForm, Percentages("20", "X13", kBinomial, WithMember(dry(one, {{"cboDry0", "X1"}}), "optStructure", 0, 4)),
      *periods);
  EXPECT_EQ(separate.refusal, "");
  // The blank in "sel " is needed: the loop's own "select" lines are still in this macro and would
  // match without it.
  EXPECT_EQ(separate.text.find("sel "), std::string::npos);
}

// The values and the columns are paired by position, and each pair becomes one option of the STAts
// command with its own leading semicolon.
TEST(ProcessHelpers, ValueOptionsTakeEightValuesAndTheirColumns) {
  EXPECT_EQ(ProcessValueOptions("PRO", "5 7 10", "X13-X15"), ";PRO 5 X13;PRO 7 X14;PRO 10 X15");
  // Runs of blanks and blanks at the ends give no empty values, and a column list may use commas
  // as well as a range.
  EXPECT_EQ(ProcessValueOptions("PER", " 20  80 ", "X13, X20"), ";PER 20 X13;PER 80 X20");
  // The ninth value is dropped here without a word, though it has a column. The dialogue's command
  // refuses nine values beforehand, as the Refusals test shows.
  EXPECT_EQ(ProcessValueOptions("PER", "1 2 3 4 5 6 7 8 9", "X1-X9"),
            ";PER 1 X1;PER 2 X2;PER 3 X3;PER 4 X4;PER 5 X5;PER 6 X6;PER 7 X7;PER 8 X8");
  // A value left without a column is still written, with no column after it. The command itself
  // refuses unequal counts before it sends anything.
  EXPECT_EQ(ProcessValueOptions("PRO", "5 7", "X13"), ";PRO 5 X13;PRO 7");
}

// Percentages are named by the value and "%", whatever the display; probabilities by Pr, Per or
// Ret and the value, according to the display. A minus sign becomes an underscore.
TEST(ProcessHelpers, ResultNamesAreNamesTheWorksheetCanHold) {
  struct Case {
    bool probabilities;
    ProcessDisplay display;
    std::string values, columns;
    // Names that other columns already hold, which the new ones must not repeat.
    std::vector<std::string> taken;
    std::string lines;
  };
  // The limit is 8 characters, so "Per1234.567" ends at "Per1234.". The number that tells equal
  // names apart starts at 2 and goes before a closing "%": a second "Pr5" becomes "Pr52", but
  // "20%" becomes "202%".
  const Case kCases[] = {
      {false, ProcessDisplay::kProbability, "20 50", "X13 X14", {}, "Name X13'20%\r\nName X14'50%\r\n"},
      {true, ProcessDisplay::kProbability, "-10 0", "X13-X14", {}, "Name X13'Pr_10\r\nName X14'Pr0\r\n"},
      {true, ProcessDisplay::kPercent, "12.5", "X13", {}, "Name X13'Per12.5\r\n"},
      {true, ProcessDisplay::kReturnPeriod, "100", "X13", {}, "Name X13'Ret100\r\n"},
      // Too long for a name: cut; the same name twice, or one another column holds: numbered.
      {true, ProcessDisplay::kPercent, "1234.567", "X13", {}, "Name X13'Per1234.\r\n"},
      {true, ProcessDisplay::kProbability, "5 5", "X13-X14", {}, "Name X13'Pr5\r\nName X14'Pr52\r\n"},
      {false, ProcessDisplay::kProbability, "20", "X13", {"20%"}, "Name X13'202%\r\n"},
      // No more names than result columns.
      {false, ProcessDisplay::kProbability, "20 50 80", "X13", {}, "Name X13'20%\r\n"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(ProcessNameLines(c.probabilities, c.display, c.values, c.columns, c.taken), c.lines) << c.values;
}

TEST_F(ProcessCommandTest, ConversionsGraphsAndDisplay) {
  const std::string kFree2 = "Restore:\r\nSTAts X1-X12;PRO 5 X13;PRO 7 X14\r\nwarn off\r\n";
  // Stands before the names and the conversion, so a return period "above" is worked out from the
  // probability above the value.
  const std::string kAbove = "X13=1-X13\r\nX14=1-X14\r\n";
  const std::string kEnter = "ENTer 'Periods;data (1]12)\r\n";
  // Has no REMove of the period column, because the rows that use it tick ChkX, which keeps that
  // column. Its reference lines are those of return periods.
  const std::string kPlotDis = "PLOt X13-X14 'Periods;href 2 5 10 20\r\ndis 'Periods X13-X14;fix 0 1 1;width 9;lab\r\n";
  // Each column is converted before it is plotted, and the reference lines follow the new scale. A
  // return period is 1/(1-p) for "at most", so p = 0.8 gives 5; p is held to 0.99, which keeps the
  // divisor off zero and the result at 100 or less. For "above" it is 1/p with p held to at least
  // 0.01. Structure 0 draws symbols only, and 2 and 3 draw lines only. Smoothing gets ";cir" with
  // structure 3, where the year closes on itself, but not with 2.
  const GoldenRow kRows[] = {
      // Percentages of the probabilities, graphed as separate periods.
      {Probabilities("5 7", "X13-X14", kFree, WithMember(WithMember({{"TxtDec", "1"}}, "OptDisp", 1, 3), "optStructure", 0, 4)),
       kFree2 + "Name X13'Per5\r\nName X14'Per7\r\n" + kEnter +
           "X13=100*X13\r\nSymbol X13 1 3  67\r\nX14=100*X14\r\n"
           "Symbol X14 2 3  68\r\nPLOt X13-X14 'Periods;href 20 40 60 80\r\n"
           "dis 'Periods X13-X14;fix 0 1 1;width 9;lab\r\nREMove 'Periods\r\n"},
      // Return periods at most and above each value, graphed as equally spaced periods, kept.
      {Probabilities("5 7", "X13-X14", kFree,
                     WithMember(WithMember({{"TxtDec", "1"}, {"ChkX", "1"}}, "OptDisp", 2, 3), "optStructure", 2, 4)),
       kFree2 + "Name X13'Ret5\r\nName X14'Ret7\r\n" + kEnter +
           "X13=1/(1-(X13*(X13<=0.99)+0.99*(X13>0.99)))\r\nLINe X13 1 1  67\r\n"
           "X14=1/(1-(X14*(X14<=0.99)+0.99*(X14>0.99)))\r\nLINe X14 1 1  68\r\n" +
           kPlotDis},
      {Probabilities(
           "5 7", "X13-X14", kFree,
           WithMember(WithMember(WithMember({{"TxtDec", "1"}, {"ChkX", "1"}}, "OptDisp", 2, 3), "optStructure", 3, 4), "OptLess", 1, 2)),
       kFree2 + kAbove + "Name X13'Ret5\r\nName X14'Ret7\r\n" + kEnter +
           "X13=1/(X13*(X13>=0.01)+0.01*(X13<0.01))\r\nLINe X13 1 1  67\r\n"
           "X14=1/(X14*(X14>=0.01)+0.01*(X14<0.01))\r\nLINe X14 1 1  68\r\n" +
           kPlotDis},
      // Converted without a graph.
      {Probabilities("5 7", "X13-X14", kFree, WithMember({{"TxtDec", "0"}, {kNoGraph, "0"}}, "OptDisp", 1, 3)),
       kFree2 + "Name X13'Per5\r\nName X14'Per7\r\n" + kEnter +
           "X13=100*X13\r\nX14=100*X14\r\n"
           "dis 'Periods X13-X14;fix 0;width 9;lab\r\nREMove 'Periods\r\n"},
      // The results smoothed round the year; one data column has no graph.
      {Probabilities(
           "5 7", "X13-X14", kFree,
           WithMember(WithMember({{kNoGraph, "0"}, {"cboWeights", ".25 .5 .25"}}, "optStructure", 3, 4), "OptSmooth", 1, 3)),
       kFree2 +
           "moving X13X13;wei .25 .5 .25;cir\r\nmoving X14X14;wei .25 .5 .25;cir\r\nName X13'Pr5\r\nName X14'Pr7\r\n" +
           kEnter + "dis 'Periods X13-X14;fix 0 3 3;width 9;lab\r\nREMove 'Periods\r\n"},
      {Probabilities("5", "X13", kFree, {{"txtData", "X1"}, {"TxtName", "  "}}),
       "Restore:\r\nSTAts X1;PRO 5 X13\r\nwarn off\r\nName X13'Pr5\r\nENTer 'Period;data (1]1)\r\n"
       "dis 'Period X13;fix 0 3;width 9;lab\r\nREMove 'Period\r\n"},
      // Weights and values go as typed, for the server to read: a decimal comma and blanks stay.
      {Probabilities(
           "2,5", "X13", kFree,
           WithMember(WithMember({{kNoGraph, "0"}, {"cboWeights", "0,25 0,5 0,25"}}, "optStructure", 2, 4), "OptSmooth", 1, 3)),
       "Restore:\r\nSTAts X1-X12;PRO 2,5 X13\r\nwarn off\r\nmoving X13X13;wei 0,25 0,5 0,25\r\nName X13'Pr2,5\r\n" +
           kEnter + "dis 'Periods X13;fix 0 3;width 9;lab\r\nREMove 'Periods\r\n"},
      {Probabilities(
           "2.50", "X13", kFree,
           WithMember(WithMember({{kNoGraph, "0"}, {"cboWeights", " .25  .5 .25"}}, "optStructure", 2, 4), "OptSmooth", 1, 3)),
       "Restore:\r\nSTAts X1-X12;PRO 2.50 X13\r\nwarn off\r\nmoving X13X13;wei  .25  .5 .25\r\nName X13'Pr2.50\r\n" +
           kEnter + "dis 'Periods X13;fix 0 3;width 9;lab\r\nREMove 'Periods\r\n"},
  };
  ExpectGolden(kAnalyseForm, kRows, *periods);
}

// When the sheet already has a column of the period name, the macro uses it and neither enters nor
// removes it. The name is matched without regard to case.
TEST(ProcessPeriodColumn, UsedWhenItNumbersThePeriodsOrIsLockedElseRefused) {
  const Changes changes = Probabilities("5", "X13", kFree, {{kNoGraph, "0"}});
  // Ends where the ENTer line would otherwise stand, and `kDis` likewise has no REMove after it.
  const std::string kStart = "Restore:\r\nSTAts X1-X12;PRO 5 X13\r\nwarn off\r\nName X13'Pr5\r\n";
  const std::string kDis = "dis 'Periods X13;fix 0 3;width 9;lab\r\n";
  struct Case {
    ColumnSpec column;
    std::string command, refusal;
  };
  // The first column fits by its twelve values. The second has only five but is locked, so it is
  // used as it is. The third is neither locked nor of the right length, and to fill it would
  // overwrite the user's thirty values.
  const Case kCases[] = {
      {{"Periods", 12}, kStart + kDis, ""},
      {{"PERIODS", 5, 1}, kStart + kDis, ""},
      {{"Periods", 30}, "", ProcessPeriodColumnMessage("Periods", 30, 12)},
  };
  for (const Case& c : kCases) {
    // The extra column follows five free ones, so it is X18 and stays clear of the result in X13.
    SheetView sheet(Periods(5, {c.column}));
    const CommandOutcome out = dialogues::testing::BuildFrom(kAnalyseForm, changes, *sheet);
    EXPECT_EQ(out.text, c.command);
    EXPECT_EQ(out.refusal, c.refusal);
  }
  EXPECT_EQ(ProcessPeriodColumnMessage("Periods", 30, 12),
            "The column named Periods holds 30 values, not one for each of the 12 data columns.\r\n"
            "Please give another name for the data columns.");
}

// The decimals are a whole number from 0 to 4, "2.0" as 2, carried as typed without the blanks
// around; 0 in any form adds nothing to the period column's. Any other text is refused with the
// focus in the box.
TEST_F(ProcessCommandTest, TheDecimalsAreAWholeNumberCarriedAsTyped) {
  // The text is repeated once for each of the two result columns. "2,0" is the exception to
  // carrying it as typed: it is written as 2.
  const std::pair<const char*, const char*> kDisplays[] = {
      {"2.0", ";fix 0 2.0 2.0;"}, {" 2 ", ";fix 0 2 2;"}, {"2,0", ";fix 0 2 2;"}, {"4", ";fix 0 4 4;"},
      {"2E0", ";fix 0 2E0 2E0;"}, {"0.0", ";fix 0;"},     {"", ";fix 0;"},
  };
  for (const auto& [typed, fix] : kDisplays) {
    const CommandOutcome outcome =
        BuildFrom(kAnalyseForm, Percentages("20 80", "X13-X14", kFree, {{"TxtDec", typed}}), *periods);
    EXPECT_EQ(outcome.refusal, "") << typed;
    // Only the display line is looked for, since the graph is left on and the rest of the macro is
    // of no interest here.
    EXPECT_NE(outcome.text.find("dis 'Periods X13-X14" + std::string(fix) + "width 9;lab\r\n"), std::string::npos)
        << typed << ": " << outcome.text;
  }
  // One text for each way to fail: above 4, two fractions (5E-1 is 0.5), below 0, a word, and a
  // number with something after it.
  for (const char* typed : {"5", "1.5", "5E-1", "-1", "two", "2x"}) {
    const CommandOutcome outcome =
        BuildFrom(kAnalyseForm, Percentages("20", "X13", kFree, {{"TxtDec", typed}}), *periods);
    EXPECT_EQ(outcome.refusal, "The decimals must be a whole number from 0 to 4") << typed;
    EXPECT_EQ(outcome.focus, "TxtDec") << typed;
  }
}

TEST_F(ProcessCommandTest, Refusals) {
  // The count message takes the number of columns first and then the number of values: X13-X14 for
  // "5 7 10" gives (2, 3). Blank weights matter only once smoothing is chosen, so the same box is
  // accepted in one row and refused in the next. "Periodsxx" has nine characters, one over the
  // limit.
  const GoldenRow kRows[] = {
      {Probabilities("5 7 10", "X13-X14"), {}, ProcessColumnCountMessage(2, 3)},
      {Percentages("20", "X13-X14", kGamma), {}, ProcessColumnCountMessage(2, 1)},
      {Percentages("1 2 3 4 5 6 7 8 9", "X13-X21"), {}, std::string(kProcessTooManyValuesMessage)},
      {Percentages("20", ""), {}, std::string(kProcessNoDataMessage)},
      {Percentages("20", "X13", kNormal, WithMember({{"cboWeights", "  "}}, "optStructure", 2, 4)), "*"},
      {Percentages("20", "X13", kNormal, WithMember(WithMember({{"cboWeights", " "}}, "optStructure", 2, 4), "OptSmooth", 1, 3)),
       {},
       std::string(kProcessNoWeightsMessage)},
      {Percentages("20", "X13", kFree, {{"TxtName", "Rain fall"}}), {}, "Invalid character in column name: Rain fall"},
      {Percentages("20", "X13", kFree, {{"TxtName", "Periodsxx"}}),
       {},
       "A column name holds at most 8 characters: Periodsxx"},
      // Typed text never alters the macro.
      {Percentages("20:REMove X1", "X13"),
       {},
       "The percentages cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Probabilities("5;X2", "X13"), {}, "The values cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Percentages("20", "X13;X2"),
       {},
       "The result columns cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Percentages("20", "X13", kFree,
                   WithMember(WithMember({{"cboWeights", ".5 .5:REMove X1"}}, "optStructure", 2, 4), "OptSmooth", 1, 3)),
       {},
       "The weights cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  // Compared by hand because the "*" row needs only some macro, while every other row must give
  // its exact refusal and no text at all.
  for (const GoldenRow& row : kRows) {
    const CommandOutcome out = dialogues::testing::BuildFrom(kAnalyseForm, row.changes, *periods);
    EXPECT_EQ(out.refusal, row.refusal);
    EXPECT_EQ(out.text.empty(), row.command.empty()) << row.refusal;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
