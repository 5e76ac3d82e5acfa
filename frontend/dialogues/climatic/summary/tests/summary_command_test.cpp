// The summary of daily data's command text from the form's values and a real climatic worksheet,
// under the C, "," and Turkish locales: its four destinations, the level names seven a line, the
// STAts options, the plots of annual values, the proposals of result columns, and its refusals.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/summary/summary_form.h"
#include "frontend/dialogues/climatic/summary/tests/summary_test_sheets.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::ValuesFrom;
using testing::RainWithFactors;
using testing::SheetView;

constexpr char kWork[] = "/run/tolvar/work-Q1/summary.wor";

ProgramFacts SummaryFacts() {
  ProgramFacts facts;
  facts.currentWorksheet = "rain.wor";
  facts.serverPathName = [](const std::string& path) { return path; };
  facts.fileExists = [](const std::string& path) { return path == "old.wor"; };
  facts.privateWorkFile = [](const std::string& name) { return "/run/tolvar/work-Q1/" + name; };
  return facts;
}

// The changes of a case over the data X1-X<years> and one statistic.
Changes Case(Changes more, const std::string& data = "X1-X30") {
  more["txtData"] = data;
  return more;
}
Changes Statistic(int s, Changes more) {
  for (int i = 0; i < 10; ++i) more["optSummary" + std::to_string(i)] = i == s ? "1" : "0";
  return more;
}
Changes ByPeriod(Changes more) {
  more["OptTranspose0"] = "0";
  more["OptTranspose1"] = "1";
  return more;
}
Changes ToNew(const std::string& file, Changes more) {
  more["optWs0"] = "0";
  more["optWs1"] = "1";
  more["txtImportFile"] = file;
  return more;
}

// Thirty years with X74 named Year holding 1991 to 2020.
worksheet::Worksheet WithYearColumn() {
  worksheet::Worksheet ws = RainWithFactors(30);
  ws.columns[73].type = worksheet::kVariate;
  ws.columns[73].name = "Year";
  for (int y = 0; y < 30; ++y) ws.columns[73].values.push_back(1991 + y);
  return ws;
}

// The five set-up lines of the work worksheet.
std::string WorkSetUp(const std::string& work, const std::string& columns, const std::string& rows) {
  return "par 0;miss\r\nCLO;KEEP\r\nCREate @" + work + ";COL  " + columns + "  " + rows +
         ";miss %p0\r\n\r\nOPEn @rain.wor:ded on\r\n";
}
const std::string kWorkSetUp = WorkSetUp(kWork, "100", "50");
const std::string kMonthNames =
    "restore:warn off\r\n"
    "nam X31 'Jan_t:nam X32 'Feb_t:nam X33 'Mar_t:nam X34 'Apr_t:nam X35 'May_t:nam X36 'Jun_t:nam X37 'Jul_t\r\n"
    "nam X38 'Aug_t:nam X39 'Sep_t:nam X40 'Oct_t:nam X41 'Nov_t:nam X42 'Dec_t\r\n";

TEST(SummaryCommand, FourDestinationsOfTheSummary) {
  const SheetView rain(RainWithFactors(30));
  const GoldenRow rows[] = {
      // Layout by year into the current worksheet: the STAts line alone.
      {Case({{"txtInto", "X31"}}), "STAts X1-X30;sum  X31\r\n"},
      {Case({{"cboByFactor", "X71(Month)"}, {"txtInto", "X31-X60"}}), "STAts X1-X30;sum  X31-X60;BY 'Month'\r\n"},
      // Layout by year into a new worksheet: it is the work worksheet, and stays open.
      {Case(ToNew("monthly.wor", {{"cboByFactor", "X71(Month)"}, {"txtInto", "X1-X30"}})),
       WorkSetUp("monthly.wor", "100", "50") +
           "STAts X1-X30;sum  x1-x30;BY 'Month';FILe @monthly.wor\r\nOPEn @monthly.wor:DED on\r\n"},
      // Layout by period into the current worksheet: through the private work worksheet,
      // transposed, the columns named after the labels.
      {Case(ByPeriod({{"cboByFactor", "X71(Month)"}, {"txtInto", "X31-X42"}})),
       kWorkSetUp + "STAts X1-X30;sum  x1-x30;BY 'Month';FILe @" + kWork + "\r\nINPut @" + kWork +
           " x1-x30;tra;into X31-X42\r\n" + kMonthNames},
      // Layout by period into a new worksheet made like the work worksheet.
      {Case(ByPeriod(ToNew("monthly.wor", {{"cboByFactor", "X71(Month)"}, {"txtInto", "X1-X12"}}))),
       kWorkSetUp + "STAts X1-X30;sum  x1-x30;BY 'Month';FILe @" + kWork + "\r\nOPEn @" + kWork +
           ":DED on\r\nCRE @monthly.wor;like @" + kWork + "\r\n\r\nINPut @" + kWork +
           " x1-x30;tra;into X1-X12\r\n"
           "restore:warn off\r\n"
           "nam X1 'Jan_t:nam X2 'Feb_t:nam X3 'Mar_t:nam X4 'Apr_t:nam X5 'May_t:nam X6 'Jun_t:nam X7 'Jul_t\r\n"
           "nam X8 'Aug_t:nam X9 'Sep_t:nam X10 'Oct_t:nam X11 'Nov_t:nam X12 'Dec_t\r\n"},
      // One level of the factor: "Period" stays chosen while disabled and still goes through
      // the work worksheet; the name goes to the one column the level's summary comes back into.
      {Case({{"cboByFactor", "X71(Month)"}, {"chkFor", "1"}, {"cboByValue", "Mar"}, {"txtInto", "X31"}}),
       "STAts X1-X30;sum  X31;FOR 'Month' 3\r\nrestore:warn off\r\nname X31 'Mar_t\r\n\r\n"},
      {Case(ByPeriod({{"cboByFactor", "X71(Month)"}, {"chkFor", "1"}, {"cboByValue", "Mar"}, {"txtInto", "X31"}})),
       kWorkSetUp + "STAts X1-X30;sum  x1-x30;FOR 'Month' 3;FILe @" + kWork + "\r\nINPut @" + kWork +
           " x1-x30;tra;into X31\r\nrestore:warn off\r\nname X31 'Mar_t\r\n\r\n"},
  };
  ExpectGolden(kSummaryForm, rows, *rain, SummaryFacts());
}

TEST(SummaryCommand, LevelNamesComeSevenALineAsNamesTheWorksheetCanHold) {
  const SheetView rain(RainWithFactors(30));
  const GoldenRow rows[] = {
      // Fifteen labels: lines of 7, 7 and 1; blanks, ":", ";" and apostrophes become "_", each
      // name keeps its suffix within eight characters, and a repeat ("p5" after "P5") is numbered.
      {Case(Statistic(1, ByPeriod({{"cboByFactor", "X73(Pentad)"}, {"txtInto", "X31-X45"}}))),
       kWorkSetUp + "STAts X1-X30;mean  x1-x30;BY 'Pentad';FILe @" + kWork + "\r\nINPut @" + kWork +
           " x1-x30;tra;into X31-X45\r\nrestore:warn off\r\n"
           "nam X31 'Wet_ra_m:nam X32 'Mid_ra_m:nam X33 'Lt_rai_m:nam X34 'O_Neil_m:nam X35 'P5_m:nam X36 'P6_m:"
           "nam X37 'P7_m\r\n"
           "nam X38 'P8_m:nam X39 'P9_m:nam X40 'P10_m:nam X41 'P11_m:nam X42 'p52_m:nam X43 'P13_m:nam X44 'P14_m\r\n"
           "nam X45 'Last_m\r\n"},
      // A factor without labels names nothing.
      {Case(ByPeriod({{"cboByFactor", "X72(Dekad)"}, {"txtInto", "X31-X66"}})),
       kWorkSetUp + "STAts X1-X30;sum  x1-x30;BY 'Dekad';FILe @" + kWork + "\r\nINPut @" + kWork +
           " x1-x30;tra;into X31-X66\r\n"},
  };
  ExpectGolden(kSummaryForm, rows, *rain, SummaryFacts());
}

TEST(SummaryCommand, TheWorkWorksheetIsSizedByYearsAndLevels) {
  const SheetView twenty(RainWithFactors(20));
  const GoldenRow twentyYears[] = {
      {Case(ByPeriod({{"cboByFactor", "X72(Dekad)"}, {"txtInto", "X21-X56"}}), "X1-X20"),
       kWorkSetUp + "STAts X1-X20;sum  x1-x20;BY 'Dekad';FILe @" + kWork + "\r\nINPut @" + kWork +
           " x1-x20;tra;into X21-X56\r\n"},
  };
  ExpectGolden(kSummaryForm, twentyYears, *twenty, SummaryFacts());

  const SheetView sixty(RainWithFactors(60));
  const GoldenRow sixtyYears[] = {
      {Case(ByPeriod({{"cboByFactor", "X72(Dekad)"}, {"txtInto", "X74-X100"}}), "X1-X60"),
       WorkSetUp(kWork, "127", "60") + "STAts X1-X60;sum  x1-x60;BY 'Dekad';FILe @" + kWork + "\r\nINPut @" + kWork +
           " x1-x60;tra;into X74-X100\r\n"},
  };
  ExpectGolden(kSummaryForm, sixtyYears, *sixty, SummaryFacts());
}

TEST(SummaryCommand, OptionsOfTheStatsLine) {
  const SheetView rain(RainWithFactors(30));
  const GoldenRow rows[] = {
      {Case(Statistic(9, {{"txtInto", "X31"}, {"txtPercentiles", "90"}})), "STAts X1-X30;per  90 X31\r\n"},
      // The value goes as typed, for the server to read: a decimal comma and a number's own
      // writing stay.
      {Case(Statistic(8, {{"txtInto", "X31"}, {"txtPercentiles", "0,85"}})), "STAts X1-X30;pro  0,85 X31\r\n"},
      {Case(Statistic(9, {{"txtInto", "X31"}, {"txtPercentiles", "90.0"}})), "STAts X1-X30;per  90.0 X31\r\n"},
      {Case(Statistic(6, {{"txtInto", "X31"}})), "STAts X1-X30;sde  X31\r\n"},
      // Days: 1 to 366 as typed (any other number is refused), a column item as its reference.
      {Case({{"txtInto", "X31"}, {"cboStartDay", "120"}, {"cboEndDay", "366"}}),
       "STAts X1-X30;sum  X31;FROm 120;TO 366\r\n"},
      {Case({{"txtInto", "X31"}, {"cboStartDay", "1"}, {"cboEndDay", "X74(Last)"}}),
       "STAts X1-X30;sum  X31;FROm 1;TO X74\r\n"},
      // The front end reads a typed day to check it: a decimal comma is a point, a number written
      // with digits and a point stays as typed.
      {Case({{"txtInto", "X31"}, {"cboStartDay", "91,0"}}), "STAts X1-X30;sum  X31;FROm 91\r\n"},
      {Case({{"txtInto", "X31"}, {"cboStartDay", "120.0"}, {"cboEndDay", " 300 "}}),
       "STAts X1-X30;sum  X31;FROm 120.0;TO 300\r\n"},
      // Restriction: an empty upper limit leaves the trailing blank; the limits as typed.
      {Case({{"txtInto", "X31"}, {"chkRestrict", "1"}, {"txtRestrictBegin", "0,85"}}), "STAts X1-X30;sum  X31;RES 0,85 \r\n"},
      {Case({{"txtInto", "X31"}, {"chkRestrict", "1"}, {"txtRestrictBegin", "1.0"}, {"txtRestrictEnd", " 50"}}),
       "STAts X1-X30;sum  X31;RES 1.0  50\r\n"},
      {Case({{"txtInto", "X31"}, {"chkRestrict", "1"}, {"txtRestrictBegin", "1"}, {"txtRestrictEnd", "50"}}),
       "STAts X1-X30;sum  X31;RES 1 50\r\n"},
      {Case({{"txtInto", "X31"}, {"chkRestrict", "0"}, {"txtRestrictBegin", "1"}}), "STAts X1-X30;sum  X31\r\n"},
      {Case({{"txtInto", "X31"}, {"chkMiss", "1"}, {"txtNomiss", "5"}}), "STAts X1-X30;sum  X31;NOMiss 5\r\n"},
      {Case({{"txtInto", "X31"}, {"chkMiss", "1"}, {"txtNomiss", "0"}}), "STAts X1-X30;sum  X31\r\n"},
      {Case({{"txtInto", "X31"}, {"chkMiss", "1"}, {"txtNomiss", "2,0"}}), "STAts X1-X30;sum  X31;NOMiss 2\r\n"},
      {Case({{"txtInto", "X31"}, {"chkMiss", "1"}, {"txtNomiss", " 5.0"}}), "STAts X1-X30;sum  X31;NOMiss  5.0\r\n"},
      // The recode boxes go nowhere.
      {Case({{"txtInto", "X31"}, {"txtMiss0", "0"}, {"txtMiss1", ".01"}}), "STAts X1-X30;sum  X31\r\n"},
  };
  ExpectGolden(kSummaryForm, rows, *rain, SummaryFacts());
}

TEST(SummaryCommand, PlotsOfAnnualValues) {
  const Changes plots = {{"txtInto", "X31"}, {"ChkGraph", "1"}, {"chkGraphType1", "1"}, {"chkGraphType2", "1"},
                         {"chkGraphType3", "1"}};
  const std::string series =
      "line X31 1 1 67\r\nsym X31 1 1 67\r\n"
      "X100(3)=mea(X31):X100(5)=sde(X31)\r\n"
      "X100(1)=X100(3)-2*X100(5):X100(2)=X100(3)-X100(5)\r\n"
      "X100(4)=X100(3)+X100(5):X100(5)=X100(3)+2*X100(5)\r\n"
      "par 9 X100;ele 3:enter S1;data %p9\r\n";
  const SheetView rain(RainWithFactors(30));
  const GoldenRow rows[] = {
      {Case(plots), "STAts X1-X30;sum  X31\r\nname X32 'Year:enter 'Year;data (1]30)\r\n" + series +
                        "plot X31S1'Year';nol;href X100;tit \"sum of X1-X30\"\r\nrem X32X100\r\nrem S1\r\n"
                        "stem X31\r\nbox X31\r\nhist X31\r\n"},
      // Ten years: no histogram; a statistic beyond the counts: no title.
      {Case(Statistic(6, plots), "X1-X10"),
       "STAts X1-X10;sde  X31\r\nname X32 'Year:enter 'Year;data (1]10)\r\n" + series +
           "plot X31S1'Year';nol;href X100\r\nrem X32X100\r\nrem S1\r\nstem X31\r\nbox X31\r\n"},
      {Case({{"txtInto", "X31"}, {"ChkGraph", "1"}, {"chkGraphType0", "0"}, {"chkGraphType2", "1"}}),
       "STAts X1-X30;sum  X31\r\nbox X31\r\n"},
      // The level's title.
      {Case({{"cboByFactor", "X71(Month)"}, {"chkFor", "1"}, {"cboByValue", "Jan"}, {"txtInto", "X31"}, {"ChkGraph", "1"}}),
       "STAts X1-X30;sum  X31;FOR 'Month' 1\r\nrestore:warn off\r\nname X31 'Jan_t\r\n\r\n"
       "name X32 'Year:enter 'Year;data (1]30)\r\n" + series +
           "plot X31S1'Year';nol;href X100;tit \"sum of X1-X30 for X71(Month) = Jan\"\r\nrem X32X100\r\nrem S1\r\n"},
  };
  ExpectGolden(kSummaryForm, rows, *rain, SummaryFacts());

  // Every column from X33 holds data but X100, empty and named 'keep' by the user: the reference
  // lines take it only because no other column is left, and its removal gives 'keep' back ("rem
  // X32X100" used to wipe it).
  worksheet::Worksheet crowded = RainWithFactors(30);
  for (std::size_t c = 32; c < 99; ++c)
    if (crowded.columns[c].values.empty()) {
      crowded.columns[c].type = worksheet::kVariate;
      crowded.columns[c].values = {1};
    }
  crowded.columns[99] = worksheet::Column{};
  crowded.columns[99].name = "keep";
  const SheetView keep(crowded);
  const GoldenRow keepRows[] = {
      {Case(plots), "STAts X1-X30;sum  X31\r\nname X32 'Year:enter 'Year;data (1]30)\r\n" + series +
                        "plot X31S1'Year';nol;href X100;tit \"sum of X1-X30\"\r\nrem X32X100\r\nNAMe X100 'keep'\r\n"
                        "rem S1\r\nstem X31\r\nbox X31\r\nhist X31\r\n"},
  };
  ExpectGolden(kSummaryForm, keepRows, *keep, SummaryFacts());

  // A column named Year of one value a year serves: no year line, the removal names only the
  // reference column.
  const SheetView yearly(WithYearColumn());
  const GoldenRow yearRows[] = {
      {Case({{"txtInto", "X31"}, {"ChkGraph", "1"}}),
       "STAts X1-X30;sum  X31\r\n" + series +
           "plot X31S1'Year';nol;href X100;tit \"sum of X1-X30\"\r\nrem X100\r\nrem S1\r\n"},
      // One of another length is never written into.
      {Case({{"txtInto", "X31"}, {"ChkGraph", "1"}}, "X1-X20"), "", SummaryYearColumnMessage(30, 20)},
  };
  ExpectGolden(kSummaryForm, yearRows, *yearly, SummaryFacts());
}

// The time series goes against 'Year': while it is drawn, the summary may not go into that column,
// by name or by the column that bears it; the other plots and no plots take the name as before.
TEST(SummaryCommand, NoSummaryGoesIntoTheYearColumnOfItsTimeSeries) {
  const auto refused = [](Changes changes) { return GoldenRow{std::move(changes), "", IndexColumnMessage("Year")}; };
  const SheetView rain(RainWithFactors(30));
  const GoldenRow rows[] = {
      refused(Case({{"txtInto", "'Year'"}, {"ChkGraph", "1"}})),
      refused(Case({{"txtInto", "'year'"}, {"ChkGraph", "1"}, {"chkGraphType2", "1"}})),
      {Case({{"txtInto", "'Year'"}, {"ChkGraph", "1"}, {"chkGraphType0", "0"}, {"chkGraphType2", "1"}}),
       "STAts X1-X30;sum  'Year'\r\nbox 'Year'\r\n"},
      {Case({{"txtInto", "'Year'"}}), "STAts X1-X30;sum  'Year'\r\n"},
  };
  ExpectGolden(kSummaryForm, rows, *rain, SummaryFacts());
  const SheetView yearly(WithYearColumn());
  const GoldenRow yearRows[] = {refused(Case({{"txtInto", "X74"}, {"ChkGraph", "1"}}))};
  ExpectGolden(kSummaryForm, yearRows, *yearly, SummaryFacts());
  EXPECT_EQ(BuildFrom(kSummaryForm, Case({{"txtInto", "X74"}, {"ChkGraph", "1"}}), *yearly, SummaryFacts()).focus,
            "txtInto");
}

// The server gives a new name typed as the column to save into the lowest free column, X31: the
// year index goes into the next one, never over the results.
TEST(SummaryCommand, TheYearColumnKeepsOffTheColumnOfANewResultName) {
  const SheetView rain(RainWithFactors(30));
  const CommandOutcome outcome = BuildFrom(kSummaryForm, Case({{"txtInto", "'tot'"}, {"ChkGraph", "1"}}), *rain,
                                           SummaryFacts());
  EXPECT_THAT(outcome.text, ::testing::StartsWith("STAts X1-X30;sum  'tot'\r\nname X32 'Year:enter 'Year;data (1]30)\r\n"));
  EXPECT_THAT(outcome.text, ::testing::Not(::testing::HasSubstr("X31")));
}

TEST(SummaryCommand, Refusals) {
  const SheetView rain(RainWithFactors(30));
  const GoldenRow rows[] = {
      {Case({{"txtInto", "X31"}}, " "), "", std::string(kSummaryNoDataMessage)},
      {Case({}), "", std::string(kSummaryNoColumnsMessage)},
      {Case({{"txtInto", "X31"}, {"cboByFactor", "X1"}}), "", std::string(kSummaryNoFactorMessage)},
      {Case(ToNew(" ", {{"cboByFactor", "X71(Month)"}, {"txtInto", "X1-X30"}})), "", std::string(kSummaryNoNewFileMessage)},
      {Case({{"cboByFactor", "X71(Month)"}, {"chkFor", "1"}, {"txtInto", "X31"}}), "", std::string(kSummaryNoLevelMessage)},
      // Typed text never alters the command.
      {Case({{"txtInto", "X31"}}, "X1-X30:QUIt"), "",
       "The data columns cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Case({{"txtInto", "X31;FILe @x"}}), "",
       "The columns to summarise into cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Case({{"txtInto", "X31"}, {"cboStartDay", "X1:QUIt"}}), "",
       "The starting day cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Case(Statistic(9, {{"txtInto", "X31"}, {"txtPercentiles", "9;0"}})), "",
       "The value of the percentile cannot contain \":\" or \";\" outside a name in apostrophes"},
      // A count of missing values that is no number is refused, never dropped.
      {Case({{"txtInto", "X31"}, {"chkMiss", "1"}, {"txtNomiss", "five"}}), "", "The maximum number missing must be a number"},
      // A day outside the year is refused, never dropped without a word.
      {Case({{"txtInto", "X31"}, {"cboStartDay", "120"}, {"cboEndDay", "400"}}), "",
       SummaryDayRangeMessage("The ending day")},
      {Case({{"txtInto", "X31"}, {"cboStartDay", "0"}}), "", SummaryDayRangeMessage("The starting day")},
      // A proportion or percentile without its value sends no STAts line without a statistic.
      {Case(Statistic(9, {{"txtInto", "X31"}, {"txtPercentiles", " "}})), "", SummaryNoValueMessage("Percentile")},
      {Case(Statistic(8, {{"txtInto", "X31"}, {"txtPercentiles", ""}, {"chkRestrict", "1"},
                          {"txtRestrictBegin", "-3"}})),
       "", SummaryNoValueMessage("Proportion")},
      {Case({{"txtInto", "X31"}, {"chkRestrict", "1"}, {"txtRestrictBegin", "1:QUIt"}}), "",
       "The lower limit cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Case({{"txtInto", "X31"}, {"chkRestrict", "1"}, {"txtRestrictBegin", "1"}, {"txtRestrictEnd", "5\r\nQUIt"}}), "",
       "The upper limit cannot contain a line break"},
  };
  ExpectGolden(kSummaryForm, rows, *rain, SummaryFacts());
}

TEST(SummaryCommand, ANewWorksheetThatExistsIsAskedAbout) {
  const SheetView rain(RainWithFactors(30));
  const Changes toOld = ToNew("old.wor", {{"cboByFactor", "X71(Month)"}, {"txtInto", "X1-X30"}});
  const CommandOutcome outcome = BuildFrom(kSummaryForm, Case(toOld), *rain, SummaryFacts());
  EXPECT_EQ(outcome.question, SummaryReplaceQuestion("old.wor"));
  EXPECT_NE(outcome.text.find("CREate @old.wor;"), std::string::npos);
  EXPECT_EQ(BuildFrom(kSummaryForm, Case(ToNew("new.wor", toOld)), *rain, SummaryFacts()).question, "");
}

TEST(SummaryCommand, WithoutAPrivateFolderNothingIsSent) {
  const SheetView rain(RainWithFactors(30));
  ProgramFacts facts = SummaryFacts();
  facts.privateWorkFile = [](const std::string&) -> std::string {
    throw std::runtime_error("Cannot create a work folder in /run/tolvar/: No space left on device");
  };
  const CommandOutcome outcome =
      BuildFrom(kSummaryForm, Case(ByPeriod({{"cboByFactor", "X71(Month)"}, {"txtInto", "X31-X42"}})), *rain, facts);
  EXPECT_EQ(outcome.refusal, "Cannot create a work folder in /run/tolvar/: No space left on device");
  EXPECT_EQ(outcome.text, "");
}

TEST(SummaryLevelNames, ValidAndDistinct) {
  struct Row {
    std::vector<std::string> labels;
    std::string suffix;
    std::vector<std::string> taken;
    std::vector<std::string> names;
  };
  const Row rows[] = {
      {{"Jan", "February"}, "_t", {}, {"Jan_t", "Februa_t"}},
      {{"a b", "c:d", "e;f", "g'h", "\"q\"", "é"}, "_m", {}, {"a_b_m", "c_d_m", "e_f_m", "g_h_m", "_q__m", "___m"}},
      {{"Wet", "wet", "WET"}, "_sd", {}, {"Wet_sd", "wet2_sd", "WET3_sd"}},
      {{"Jan"}, "_t", {"JAN_T"}, {"Jan2_t"}},
      {{"", "Decade10"}, "", {}, {"", "Decade10"}},
  };
  for (const Row& row : rows) EXPECT_EQ(SummaryLevelNames(row.labels, row.suffix, row.taken), row.names) << row.labels.front();
}

TEST(SummaryOutputColumns, ProposalsAndWhatTheyHold) {
  const SheetView rain(RainWithFactors(30));
  struct Row {
    Changes changes;
    std::string into, tip;
  };
  const Changes month = {{"cboByFactor", "X71(Month)"}};
  const Row rows[] = {
      {Case({}, "X1"), "X31", "X31 will contain the annual sum "},
      {Case(Statistic(1, {})), "X31", "X31 will contain the annual mean "},
      {Case({{"cboByFactor", "X71(Month)"}, {"chkFor", "1"}, {"cboByValue", "Mar"}}), "X31",
       "X31 will contain the sum  for level Mar of the factor X71(Month)"},
      {Case(month), "X31-X60",
       "X31-X60 will each contain the summary for a single year, i.e. columns of length 12 in this case."},
      {Case(ByPeriod(month)), "X31-X42",
       "X31-X42 will each contain the summary for a single period. Columns will be of length 30 i.e. the number of "
       "years analysed."},
      {Case(ToNew("", month)), "X1-X30",
       "Output columns will each contain the summary for a single year , i.e. columns of length 12 in this case."},
      {Case(ByPeriod(ToNew("", month))), "X1-X12",
       "Output columns will each contain the summary for a single period. Columns will be of length 30 i.e. the "
       "number of years analysed."},
      // Too few free columns: nothing proposed, and the tooltip says so.
      {Case(month, "X1-X70"), "", std::string(kSummaryNotEnoughColumnsTip)},
  };
  for (const Row& row : rows) {
    const SummaryOutputColumns out = ProposeSummaryColumns(ValuesFrom(kSummaryForm, row.changes), *rain);
    EXPECT_EQ(out.into, row.into) << row.tip;
    EXPECT_EQ(out.tip, row.tip);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
