/*
 * Tests the table engine on small twelve-row worksheets where Yield (X3) holds the row number, so
 * expected sums and means can be read off the rows. Tests that read cells change the worksheet
 * first, then call Setup, ConsistentData and SetData in that order and look at CellRows or
 * GetTotalValue. The validation tests stop at GetLength, which gives a result, an error number and
 * a message. Statistics pile up on an engine, so separate cases start with a new table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/conventions/numbers.h"

#include "frontend/tables/tests/table_test_support.h"

namespace tolvar::tables {
namespace {

using testing::SmallTable;

TEST(TablesBackend, ANewEngineHasItsDefaults) {
  SmallTable t;
  TablesBackend& e = *t;
  EXPECT_EQ(e.StatsMargin, -1);
  EXPECT_EQ(e.DataMargin, -1);
  EXPECT_TRUE(e.AutomaticTableSizing && e.ErrorNotGenerated && e.TableNumberIncluded && e.DefaultTableTitle);
  EXPECT_EQ(e.NoVariateName, "No Variate");
  EXPECT_EQ(e.StatsFactorName, "Stats");
  EXPECT_EQ(e.DataFactorName, "Data");
  EXPECT_EQ(e.RespondentsName, "Respondents");
  EXPECT_EQ(e.ConditionalRespondents, "Responding");
  EXPECT_EQ(e.MultipleResponses, "Responses");
  EXPECT_EQ(e.MarginName, "All");
  EXPECT_EQ(e.TableWorksheet, "test.wor");
  // Action -1 leaves a missing code out. Only code 0 has it at the start, which is why the test of
  // missing rows further down first finds 1 and, after two more codes are set, 3.
  EXPECT_EQ(e.MissingData.GetMissingAction(0), -1);
  EXPECT_EQ(e.MissingData.GetMissingAction(1), 0);
  EXPECT_EQ(e.MissingData.GetMissingAction(2), 0);
}

TEST(TablesBackend, StatisticEntriesAndTheirLabels) {
  struct Case {
    std::string list;
    std::int32_t type;
    double value;
    // -1 takes all rows as the base of a percentage; 0 takes the total within the first factor,
    // here Sex.
    std::int32_t factorIndex;
    // -1 makes one statistic per column, 2 a single one over the columns together, and 0 both,
    // with the joint one last. With no columns a count still gives an entry but a mean gives none.
    std::int32_t usage;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      {"X3 X4", kMean, 0, -1, -1, {"Mean Yield", "Mean Rain"}},
      {"X3 X4", kMean, 0, -1, 0, {"Mean Yield", "Mean Rain", "Mean X3 X4"}},
      {"X3 X4", kMean, 0, -1, 2, {"Mean X3 X4"}},
      {"", kCount, 0, -1, -1, {"Count"}},
      {"", kMean, 0, -1, -1, {}},
      {"X3", kPercentile, 0.25, -1, -1, {"LQU Yield"}},
      {"X3", kPercentile, 0.75, -1, -1, {"UQU Yield"}},
      {"X3", kPercentile, 0.9, -1, -1, {" 90% Yield"}},
      {"X3", kPercent, 0, -1, -1, {"% (Overall) Yield"}},
      {"X3", kPercent, 0, 0, -1, {"% (Total:Sex) Yield"}},
      {"X3", kPrBelow, 5, -1, -1, {"Pr< 5 Yield"}},
      {"X3", kPctAtOrAbove, 0.5, -1, -1, {"%>= .5 Yield"}},
  };
  for (const Case& c : cases) {
    SmallTable t;
    t->AddFactors("X1 X2");
    t->AddStatistics(c.list, c.type, "", c.factorIndex, c.value, false, c.usage);
    std::vector<std::string> labels;
    for (const StatisticInfo& s : t->Statistics()) labels.push_back(s.Label);
    EXPECT_EQ(labels, c.labels) << c.list << " code " << c.type;
  }
  SmallTable t;
  t->Setup("X1", "X3 X4", kMean, "", "", false, -1, 0, false);
  t->AddStatistics("X3 X4", kSum, "", -1, 0, false, 0);
  // Usage 0 added the sums of X3 and X4 and then the joint sum, so the last entry carries both
  // columns.
  EXPECT_EQ(t->Statistics().back().Columns, (std::vector<std::int32_t>{3, 4}));
  EXPECT_FALSE(t->Statistics().front().DataColumnFactor);
}

TEST(TablesBackend, DataColumnLevelsAccumulateAndCombine) {
  SmallTable t;
  t->AddFactors("X1");
  t->AddStatistics("X3 X4", kMean, "", -1, 0, true, -1);
  t->AddStatistics("X4 X5", kMean, "", -1, 0, true, -1);
  // X4 is in both lists but gets one level: X3, X4 and X5 make three. The statistics stay two,
  // since the columns are levels of their own factor here and do not multiply them.
  ASSERT_EQ(t->ColumnLevels().size(), 3u);
  EXPECT_EQ(t->ColumnLevels()[2].Column, 5);
  EXPECT_EQ(t->NumStatistics, 2);

  SmallTable u;
  u->AddFactors("X1");
  // A count needs no column, so the factor gets a placeholder level with column -1.
  u->AddStatistics("", kCount, "", -1, 0, true, -1);
  ASSERT_EQ(u->ColumnLevels().size(), 1u);
  EXPECT_EQ(u->ColumnLevels()[0].Name, "No Variate");
  EXPECT_EQ(u->ColumnLevels()[0].Column, -1);
  // Usage 1 makes the three columns one joint level, named from the first to the last, and
  // DataMargin goes from its initial -1 to 0.
  u->AddStatistics("X3 X4 X5", kSum, "", -1, 0, true, 1);
  ASSERT_EQ(u->ColumnLevels().size(), 1u);  // the "No Variate" level gives way
  EXPECT_EQ(u->ColumnLevels()[0].Name, "Yield to Weight");
  EXPECT_EQ(u->DataMargin, 0);
  u->AddStatistics("X3 X4 X5", kMean, "", -1, 0, true, 1);
  EXPECT_EQ(u->ColumnLevels().size(), 1u);
}

TEST(TablesBackend, EachRowGoesIntoTheCellOfItsLevels) {
  SmallTable t;
  t.ws.columns[1].values = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2.5};  // 2.5 rounds to level 2
  t.ws.columns[2].values = {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3.5};  // 3.5 rounds to 4: no such level
  t->Setup("X1 X2", "X3", kCount, "", "", false, -1, 0, false);
  ASSERT_TRUE(t->ConsistentData());
  t->SetData();
  ASSERT_EQ(t->GetNewLength(), 6);
  // Site runs fastest in the cell number: level 2 of Sex and level 3 of Site give (2 - 1) * 3 + (3
  // - 1) = 5. Rows are numbered from 1, and row 12 would be here too if 3.5 were read as 3.
  EXPECT_EQ(std::vector<std::int32_t>(t->CellRows(5).begin(), t->CellRows(5).end()), (std::vector<std::int32_t>{11}));
  EXPECT_EQ(t->MissingData.NumMissingFactorRows, 1);  // row 12: a value outside 1..levels is a missing factor row
}

TEST(TablesBackend, FilterAndMissingFactorValuesLeaveRowsOut) {
  SmallTable t;
  const double m0 = t.ws.codes[0], m2 = t.ws.codes[2];
  t.ws.columns[1].values[0] = m2;  // any missing code
  t.ws.columns[2].values[1] = 0;   // level 0 does not exist
  t.ws.columns[2].values[2] = -1;
  // Drops rows 4 and 5, one by a 0 and one by a missing code. Rows 1 to 3 pass the filter but have
  // bad factor values, so the two counts do not overlap and 7 of the 12 rows are placed.
  t.ws.AddVariate(6, "Keep", {1, 1, 1, 0, m0, 1, 1, 1, 1, 1, 1, 1});
  t->Setup("X1 X2", "X3", kCount, "", "", false, -1, 0, false);
  t->FilterColumn = 6;
  ASSERT_TRUE(t->ConsistentData());
  t->SetData();
  EXPECT_EQ(t->NumberofFilterItems, 2);
  EXPECT_EQ(t->MissingData.NumMissingFactorRows, 3);
  std::int64_t placed = 0;
  for (std::int64_t c = 0; c < t->GetNewLength(); ++c) placed += static_cast<std::int64_t>(t->CellRows(c).size());
  EXPECT_EQ(placed, 12 - 2 - 3);
}

TEST(TablesBackend, ValidationErrors) {
  struct Case {
    std::string name;
    std::function<void(SmallTable&)> setup;
    // The length found, or -1 when the check ends with no usable length. An error number can come
    // with a length: without statistics the factor columns still give 12, along with error 10.
    std::int32_t result;
    std::int32_t error;
    std::string message;
  };
  const auto basic = [](SmallTable& t) { t->Setup("X1 X2", "X3", kMean, "", "", false, -1, 0, false); };
  const std::vector<Case> cases = {
      {"no worksheet", [&](SmallTable& t) { basic(t); t.ws.name.clear(); }, -1, 1,
       "There is no open worksheet. Open test.wor or an equivalent worksheet first."},
      {"no factors", [](SmallTable& t) { t->AddStatistics("X3", kMean, "", -1, 0, false); }, -1, 5, "No factor columns to form table"},
      {"no statistics", [](SmallTable& t) { t->AddFactors("X1"); }, 12, 10, "No statistics specified for this table."},
      {"variate as factor", [](SmallTable& t) { t.ws.columns[4].type = "V"; t.ws.columns[4].labels = {"x"}; t->Setup("X4", "X3", kMean, "", "", false, -1, 0, false); },
       -1, 15, "Table factor columns are empty or not factors."},
      {"factor lengths", [&](SmallTable& t) { t.ws.columns[2].values.pop_back(); basic(t); }, -1, 20, "Factor columns are of different lengths."},
      {"summary lengths", [](SmallTable& t) { t.ws.columns[4].values.pop_back(); t->Setup("X1", "X3 X4", kMean, "", "", false, -1, 0, false); },
       -1, 25, "Statistics columns are of different lengths."},
      {"filter length", [&](SmallTable& t) { basic(t); t.ws.AddVariate(6, "F", {1, 1}); t->FilterColumn = 6; }, -1, 30,
       "Filter column of different length to factor columns."},
      {"filter without statistics", [](SmallTable& t) { t->AddFactors("X1"); t.ws.AddVariate(6, "F", {1, 1}); t->FilterColumn = 6; }, -1, 30,
       "Filter column of different length to factor columns."},
      {"weight not a reference", [](SmallTable& t) { t->Setup("X1", "X3", kMean, "wt", "", false, -1, 0, false); }, -1, 35,
       "Weight column name not recognised."},
      {"weight missing", [](SmallTable& t) { t->Setup("X1", "X3", kMean, "X9", "", false, -1, 0, false); }, -1, 40,
       "Weight column of different length"},
      {"negative weight", [](SmallTable& t) { t.ws.columns[5].values[3] = -1; t->Setup("X1", "X3", kMean, "X5 (Weight)", "", false, -1, 0, false); },
       -1, 42, "Weight column holds negative weights. Weights must be 0 or more."},
      {"summary shorter than factors", [](SmallTable& t) { t.ws.columns[3].values.pop_back(); t->Setup("X1", "X3", kMean, "", "", false, -1, 0, false); },
       -1, 75, "Statistics columns are of different length to factor columns"},
      {"missing factor column", [](SmallTable& t) { t->bFactors = false; t->AddFactors("X1"); t->AddStatistics("X3", kMean, "", -1, 0, false); t->AddFactors("X1"); },
       12, 0, ""},
  };
  for (const Case& c : cases) {
    SmallTable t;
    c.setup(t);
    std::int32_t second = 0, number = 0;
    std::string message;
    EXPECT_EQ(t->GetLength(second, message, number), c.result) << c.name;
    EXPECT_EQ(number, c.error) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
  // The hint names the table's own worksheet when another one is open.
  SmallTable t;
  t->Setup("X1", "X3", kMean, "X9", "", false, -1, 0, false);
  // Changed after the engine took test.wor as its worksheet, so the two names differ and the hint
  // is appended to the text of error 40.
  t.ws.name = "C:\\data\\other.wor";
  std::int32_t second = 0, number = 0;
  std::string message;
  t->GetLength(second, message, number);
  EXPECT_EQ(message, "Weight column of different length\r\nOpen Tolvar worksheet for this table, test.wor, and try again.");
}

// Lists written with blanks around a range's "-" or as a descending range read as the
// dialogues read them: X1 - X2 is two factors, X4-X3 two statistics.
TEST(TablesBackend, FactorAndStatisticListsUseTheElementListReader) {
  SmallTable t;
  t->Setup("X1 - X2", "X4-X3", kMean, "", "", false, -1, 0, false);
  std::int32_t second = 0, number = 0;
  std::string message;
  EXPECT_GT(t->GetLength(second, message, number), 0) << message;
  EXPECT_EQ(number, 0);
  ASSERT_EQ(t->Factors().size(), 2u);
  EXPECT_EQ(t->Factors()[1].Name, "Site");
  EXPECT_EQ(t->NumStatistics, 2);
}

TEST(TablesBackend, AFactorColumnThatDoesNotExistFailsValidation) {
  SmallTable t;
  // The column exists while Setup reads the list; erasing it afterwards leaves the engine with a
  // factor whose column is gone. That ends in error 15, the same one an empty or non-factor column
  // gives.
  t.ws.columns[7] = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "F", "Gone", {"x"}};
  t->Setup("X1 X7", "X3", kMean, "", "", false, -1, 0, false);
  t.ws.columns.erase(7);
  std::int32_t second = 0, number = 0;
  std::string message;
  EXPECT_EQ(t->GetLength(second, message, number), -1);
  EXPECT_EQ(number, 15);
}

TEST(TablesBackend, CellDataTextsDecode) {
  SmallTable t;
  t->AddFactors("X1");
  t->AddStatistics("X3", kMean, "", -1, 0, false);
  t->AddStatistics("X3", kSum, "", -1, 0, false);
  t->AddStatistics("X3", kMin, "", -1, 0, false);
  t->AddStatistics("X3", kMax, "", -1, 0, false);
  // Reads as statistic 3, data columns 0,1, then the cells after the semicolon. Without a
  // semicolon, as in "2,7", the text is just a statistic and a cell.
  const CellDataInfo a = t->GetInfoFromCellDataList("3,0,1;12,13");
  EXPECT_EQ(a.StatIndex, 3);
  EXPECT_EQ(a.DataColumnList, "0,1");
  EXPECT_EQ(a.Cells, (std::vector<std::int32_t>{12, 13}));
  const CellDataInfo b = t->GetInfoFromCellDataList("2,7");
  EXPECT_EQ(b.StatIndex, 2);
  EXPECT_EQ(b.DataColumnList, "");
  EXPECT_EQ(b.Cells, (std::vector<std::int32_t>{7}));
  // With no data columns named, the statistic's own column X3 is used.
  EXPECT_EQ(b.ColArray, (std::vector<std::int32_t>{3}));
  EXPECT_THROW(t->GetTotalValue("x,1"), std::invalid_argument);
}

TEST(TablesBackend, EmptyCellsScalingAndWeights) {
  SmallTable t;
  t.ws.columns[2].values = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};  // site b holds one row (12), site c none
  t->Setup("X2", "X3", kMean, "", "", false, -1, 0, false);
  // Statistic indexes after these calls: 0 mean, 1 count, 2 variance, 3 median, 4 sum, 5 standard
  // deviation.
  for (std::int32_t code : {kCount, kVar, kMedian, kSum, kStdDev}) t->AddStatistics("X3", code, "", -1, 0, false);
  ASSERT_TRUE(t->ConsistentData());
  t->SetData();
  // Cells: site (3 levels) x statistics (6): before the pseudo-factors a cell's statistic is its
  // position modulo the last factor, so compute through cell data directly.
  const auto value = [&](std::int32_t stat, std::int32_t cell) {
    return t->GetTotalValue(std::to_string(stat) + ",-1;" + std::to_string(cell)).Text();
  };
  // With no rows a count and a sum are 0 but a mean has no value; a variance needs two rows.
  EXPECT_EQ(value(0, 2), "");    // mean of no rows
  EXPECT_EQ(value(1, 2), "0");   // count of no rows
  EXPECT_EQ(value(2, 1), "");    // variance of one row
  EXPECT_EQ(value(3, 1), "12");  // median of one row
  EXPECT_EQ(value(4, 2), "0");
  // The value is multiplied by the scale and then shifted by the origin: 12 * 100 + 1 = 1201.
  t->SetScalingValue(0, 100);
  t->SetOriginValue(0, 1);
  EXPECT_EQ(value(0, 1), "1201");
  EXPECT_EQ(value(0, 2), "");  // an empty cell stays empty whatever the scale
  t->SetScalingValue(0, 1);
  t->SetOriginValue(0, 0);
  t->SetWeights(0, "X5 (Weight)");
  EXPECT_EQ(t->GetWeights(0), 5);
  // Site a: rows 1-11 with weights 1 1 2 2 1 1 1 1 2 2 1 -> sum w x / sum w.
  EXPECT_EQ(value(0, 0), conv::CStr((1 + 2 + 6 + 8 + 5 + 6 + 7 + 8 + 18 + 20 + 11) / 15.0));
  t->SetWeights(0, "");
  EXPECT_EQ(t->GetWeights(0), 0);
}

TEST(TablesBackend, MissingAndAllcountFollowTheOmitChoices) {
  SmallTable t;
  const auto codes = t.ws.codes;
  // Rows 1 to 3 of Sex M get one missing code each, leaving the values 4, 5 and 6 in the cell the
  // test reads.
  t.ws.columns[3].values = {codes[0], codes[1], codes[2], 4, 5, 6, 7, 8, 9, 10, 11, 12};
  t->Setup("X1", "X3", kMissing, "", "", false, -1, 0, false);
  t->AddStatistics("X3", kAllcount, "", -1, 0, false);
  t->AddStatistics("X3", kCount, "", -1, 0, false);
  ASSERT_TRUE(t->ConsistentData());
  t->SetData();
  const auto value = [&](std::int32_t stat) { return t->GetTotalValue(std::to_string(stat) + ",-1;0").Text(); };
  EXPECT_EQ(value(0), "1");  // only code 0 is omitted by default
  EXPECT_EQ(value(1), "6");
  EXPECT_EQ(value(2), "3");
  // The action comes first and the missing code second. No SetData follows: the choice counts from
  // the next value read. Missing rises to 3, while Allcount keeps all 6 rows and Count the 3 with
  // values.
  t->MissingData.SetMissingAction(-1, 1);
  t->MissingData.SetMissingAction(-1, 2);
  EXPECT_EQ(value(0), "3");
  EXPECT_EQ(value(1), "6");
  EXPECT_EQ(value(2), "3");
  EXPECT_TRUE(t->MissingData.IsMissingIndex(2, 0, "-1"));
  // Weighted: missing rows whose weights are all 0 count 0.
  t.ws.columns[5].values[0] = t.ws.columns[5].values[1] = t.ws.columns[5].values[2] = 0;
  t->SetWeights(0, "X5");
  EXPECT_EQ(value(0), "0");
}

TEST(TablesBackend, PercentagesUseTheirBase) {
  SmallTable t;
  // With no column the percentages count rows. This one is based on all rows; the next, with
  // factor index 0, on the totals within Sex.
  t->Setup("X1 X2", "", kPercent, "", "", false, -1, 0, false);
  t->AddStatistics("", kPercent, "", 0, 0, false);
  t->NumColFac = 1;
  t->bMargins = true;
  // FillTwoWayGrid brings in the data itself, so no SetData call comes first.
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  const auto at = [&](const char* sex, const char* site, const char* stat) {
    return t.At({{"Sex", sex}, {"Site", site}, {"Summary", stat}});
  };
  // Sex M, Site a: 2 of the 12 rows; 2 of the 6 rows of Sex M.
  EXPECT_EQ(at("M", "a", "% (Overall)"), conv::CStr(100.0 * 2 / 12));
  EXPECT_EQ(at("M", "a", "% (Total:Sex)"), conv::CStr(100.0 * 2 / 6));
  // The margin over Sex covers both sexes, so its base is every row.
  EXPECT_EQ(at("All", "a", "% (Total:Sex)"), conv::CStr(100.0 * 4 / 12));
  EXPECT_EQ(at("M", "All", "% (Total:Sex)"), "100");
  EXPECT_EQ(at("All", "All", "% (Overall)"), "100");
}

}  // namespace
}  // namespace tolvar::tables
