// The Markov preparation command from the dialogue's values: the worked example, "Plots only",
// the daily and whole-year forms, the summaries over pentads, periods of days and months, the
// parts of the year kept (over the year's end too), the period factor kept out of columns that
// hold data, too few free columns, and typed texts refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/markov/prepare/prepare_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using climatic::testing::RainWorksheet;
using climatic::testing::SheetView;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

constexpr char kStart[] = "REStore:WARn off\r\nENTer X9;DATa (1]366)\r\nNAMe X9 'Date'\r\n";
constexpr char kPentads[] = "ent x100;data 5(1]11) 6(12) 5(13]73)\r\nFACtor x100 73\r\n";
constexpr char kTotals[] = "STAts X1-X8;by x100;sum X1-X8\r\nSTAts X9;by x100;mea X9\r\n";
constexpr char kEnd[] = "@marwset\r\n";

// Data X1-X8, day numbers into X9, with the changes (the form opens summarising over 5 days,
// on the whole year).
Changes Prepare(Changes changes) {
  changes.emplace("txtData", "X1-X8");
  changes.emplace("cboInto", "X9");
  return changes;
}
Changes Daily(Changes changes) {
  changes.emplace("optSummary0", "1");
  changes.emplace("optSummary1", "0");
  return Prepare(std::move(changes));
}
Changes Summarise(const std::string& days) { return Prepare({{"txtSummary", days}}); }
// "Select" with the months; the year starting in January unless the changes say otherwise.
Changes Select(const std::string& first, const std::string& months, Changes changes = {}) {
  changes.emplace("optMonth0", "1");
  changes.emplace("optMonth1", "0");
  changes.emplace("cboStartMonth", "January");
  changes.emplace("cboMonths", first);
  changes.emplace("txtnmonths", months);
  return changes;
}

std::string Lines(const std::string& middle) { return kStart + middle + kEnd; }

class PrepareCommandTest : public ::testing::Test {
 protected:
  // Eight years of daily rain in X1-X8 of a worksheet of 100 columns.
  SheetView eightYears{RainWorksheet({.years = 8})};
};

TEST_F(PrepareCommandTest, TheWorkedExampleAndThePlainForms) {
  const GoldenRow kRows[] = {
      // The worked example: pentads, April to September, the kept days numbered from 1.
      {Prepare(Select("April", "6")),
       Lines(std::string(kPentads) + kTotals +
             "SELect X1-X8 X9;into X1-X8X9;if X9>= 92 and X9<= 274\r\n'Date = 'Date -  91\r\n")},
      // Plots only: the macro alone, whatever the other entries hold.
      {Prepare({{"optPlot0", "0"}, {"optPlot1", "1"}, {"txtData", "X1;QUIt"}}), "REStore:WARn off\r\n@marwset\r\n"},
      // Daily values over the whole year.
      {Daily({}), Lines("")},
      // A day-number column chosen from the list goes by its reference.
      {Daily({{"cboInto", "X9(days)"}}), Lines("")},
  };
  ExpectGolden(kMarPrepForm, kRows, *eightYears);
}

TEST_F(PrepareCommandTest, SummariesOverPeriodsOfDays) {
  const auto summary = [](const std::string& factor) { return Lines(factor + kTotals); };
  const GoldenRow kRows[] = {
      {Summarise("5"), summary(kPentads)},
      {Summarise("6"), summary("ent x100;data 6(1]60)  6(61)\r\nFACtor x100  61\r\n")},
      {Summarise("7"), summary("ent x100;data 7(1]51)  9(52)\r\nFACtor x100  52\r\n")},
      {Summarise("10"), summary("ent x100;data 10(1]36)  6(37)\r\nFACtor x100  37\r\n")},
      {Summarise("29"), summary("ent x100;data 29(1]12)  18(13)\r\nFACtor x100  13\r\n")},
      {Summarise("2"), summary("ent x100;data 2(1]182)  2(183)\r\nFACtor x100  183\r\n")},
      {Summarise("30"), summary("MAKe x100;month\r\n")},
      {Summarise("29,5"), summary("MAKe x100;month\r\n")},
      // An empty length, or one that starts with no number, reads as 0: pentads, as 5 does;
      // numbers typed with "," are read as meant.
      {Summarise(""), summary(kPentads)},
      {Summarise("weekly"), "", "The number of days to total must be a number"},
      {Summarise("5,0"), summary(kPentads)},
      {Summarise(" 7.0 "), summary("ent x100;data 7(1]51)  9(52)\r\nFACtor x100  52\r\n")},
      // One day or less makes no factor; the totals go for the server to judge.
      {Summarise("1"), summary("")},
      {Summarise("-3"), summary("")},
      // A fraction of a day cannot repeat a period number.
      {Summarise("7,5"), "", std::string(kMarPrepSummaryLength)},
      {Summarise("2.5"), "", std::string(kMarPrepSummaryLength)},
  };
  ExpectGolden(kMarPrepForm, kRows, *eightYears);
}

// The lines that keep days `first` to 366 and then 1 to `last`, the later ones waiting in X10-X18.
std::string OverTheYearsEnd(int first, int last) {
  return "SELect X1-X8 X9;into X10-X18;if X9<= " + std::to_string(last) + "\r\n" +
         "SELect X1-X8 X9;into X1-X8X9;if X9>= " + std::to_string(first) + " and X9<= 366\r\n" +
         "SELect X10-X18;into X1-X8X9;append\r\n";
}

TEST_F(PrepareCommandTest, PartsOfTheYear) {
  const GoldenRow kRows[] = {
      // The whole year from its first month: every day, nothing to number again.
      {Daily(Select("January", "12")), Lines("SELect X1-X8 X9;into X1-X8X9;if X9>= 1 and X9<= 366\r\n")},
      // October to March in data from January runs over the year's end: the days after it wait
      // in free columns and come back after the others, and the numbers go on past 92.
      {Daily(Select("October", "6")),
       Lines(OverTheYearsEnd(275, 91) + "'Date = 'Date -  274 + 366 * ('Date <  275)\r\n")},
      // Data from July, July to December: days 1 to 184.
      {Daily(Select("July", "6", {{"cboStartMonth", "July"}})),
       Lines("SELect X1-X8 X9;into X1-X8X9;if X9>= 1 and X9<= 184\r\n")},
      // Data from July, March alone.
      {Daily(Select("March", "1", {{"cboStartMonth", "July"}})),
       Lines("SELect X1-X8 X9;into X1-X8X9;if X9>= 245 and X9<= 275\r\n'Date = 'Date -  244\r\n")},
      // A number of months that reads as 0 keeps 12 (April to March); "," is read as meant.
      {Daily(Select("April", "")), Lines(OverTheYearsEnd(92, 91) + "'Date = 'Date -  91 + 366 * ('Date <  92)\r\n")},
      {Daily(Select("April", "twelve")), "", "The number of months must be a number"},
      {Daily(Select("April", "6,0")),
       Lines("SELect X1-X8 X9;into X1-X8X9;if X9>= 92 and X9<= 274\r\n'Date = 'Date -  91\r\n")},
      // The number of months: a whole number from 1 to 12.
      {Daily(Select("April", "13")), "", std::string(kMarPrepMonthCount)},
      {Daily(Select("April", "-2")), "", std::string(kMarPrepMonthCount)},
      {Daily(Select("April", "2,5")), "", std::string(kMarPrepMonthCount)},
  };
  ExpectGolden(kMarPrepForm, kRows, *eightYears);
}

TEST_F(PrepareCommandTest, ThePeriodFactorAndTheKeptDaysGoIntoFreeColumnsOnly) {
  // X100 holds data: the factor goes into X99, the highest free column.
  worksheet::Worksheet lastFull = RainWorksheet({.years = 8});
  lastFull.columns[99].values.assign(366, 1.0);
  const SheetView lastHoldsData(lastFull);
  const std::string pentads99 =
      "ent x99;data 5(1]11) 6(12) 5(13]73)\r\nFACtor x99 73\r\n"
      "STAts X1-X8;by x99;sum X1-X8\r\nSTAts X9;by x99;mea X9\r\n";
  ExpectGolden(kMarPrepForm, std::vector<GoldenRow>{{Summarise("5"), Lines(pentads99)}}, *lastHoldsData);
  // Nor into a column the boxes name, though it is empty.
  ExpectGolden(kMarPrepForm,
               std::vector<GoldenRow>{{Prepare({{"cboInto", "X99"}}),
                                       "REStore:WARn off\r\nENTer X99;DATa (1]366)\r\nNAMe X99 'Date'\r\n"
                                       "ent x98;data 5(1]11) 6(12) 5(13]73)\r\nFACtor x98 73\r\n"
                                       "STAts X1-X8;by x98;sum X1-X8\r\nSTAts X99;by x98;mea X99\r\n" +
                                           std::string(kEnd)}},
               *lastHoldsData);

  // Ten columns: X9 for the day numbers and X10 for the factor leave no column for the days kept
  // after the year's end (nine are needed, one per data column and one for the day numbers).
  const SheetView tenColumns(RainWorksheet({.years = 8, .columns = 10}));
  const std::string noFree(kMarPrepNoFreeColumns);
  const GoldenRow kTen[] = {
      {Summarise("5"), kStart + std::string("ent x10;data 5(1]11) 6(12) 5(13]73)\r\nFACtor x10 73\r\n") +
                           "STAts X1-X8;by x10;sum X1-X8\r\nSTAts X9;by x10;mea X9\r\n" + kEnd},
      {Prepare(Select("April", "6")), "", noFree},
      {Daily(Select("April", "6")), "", noFree},
  };
  ExpectGolden(kMarPrepForm, kTen, *tenColumns);
  // Nine columns: none is left for the factor.
  const SheetView nineColumns(RainWorksheet({.years = 8, .columns = 9}));
  ExpectGolden(kMarPrepForm, std::vector<GoldenRow>{{Summarise("5"), "", noFree}}, *nineColumns);
  EXPECT_EQ(BuildFrom(kMarPrepForm, Summarise("5"), *nineColumns).refusalStyle, BoxStyle::kInformation);
  // Day numbers into a new name, which the server gives X9, the only free column: none is left.
  ExpectGolden(kMarPrepForm, std::vector<GoldenRow>{{Prepare({{"cboInto", "'day'"}}), "", noFree}}, *nineColumns);
}

TEST_F(PrepareCommandTest, TypedTextThatWouldEndTheCommandIsRefused) {
  const GoldenRow kRows[] = {
      {Prepare({{"txtData", "X1-X8;QUIt"}}), "",
       "The data to prepare cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Prepare({{"cboInto", "X9:REMove X1"}}), "",
       "The column for the day numbers cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Summarise("5:QUIt"), "", "The number of days to total cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Daily(Select("April", "6;x")), "", "The number of months cannot contain \":\" or \";\" outside a name in apostrophes"},
      // Boxes out of use are not looked at.
      {Daily({{"txtSummary", "5:QUIt"}, {"txtnmonths", "6;x"}}), Lines("")},
  };
  ExpectGolden(kMarPrepForm, kRows, *eightYears);
  EXPECT_EQ(BuildFrom(kMarPrepForm, Summarise("5:QUIt"), *eightYears).focus, "txtSummary");
  EXPECT_EQ(BuildFrom(kMarPrepForm, Prepare(Select("April", "13")), *eightYears).focus, "txtnmonths");
}

TEST_F(PrepareCommandTest, WhatGoesWithTheCommand) {
  // The carried-over columns are emptied; the matrix grows to 12; the worksheet shows the data
  // and the day numbers.
  const CommandOutcome outcome = BuildFrom(kMarPrepForm, Prepare({}), *eightYears);
  EXPECT_EQ(outcome.carryOver, std::optional<std::string>(""));
  EXPECT_EQ(outcome.matrixOrder, 12);
  ASSERT_TRUE(outcome.scrollTo);
  EXPECT_EQ(outcome.scrollTo->elements, "X1-X8X9");
  const CommandOutcome plots = BuildFrom(kMarPrepForm, Prepare({{"optPlot0", "0"}, {"optPlot1", "1"}}), *eightYears);
  EXPECT_EQ(plots.carryOver, std::optional<std::string>(""));
  EXPECT_FALSE(plots.scrollTo);
  // A worksheet of fewer than 12 columns has its matrix left alone.
  const SheetView tenColumns(RainWorksheet({.years = 8, .columns = 10}));
  EXPECT_EQ(BuildFrom(kMarPrepForm, Daily({}), *tenColumns).matrixOrder, 0);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
