// The frequency and summary chart dialogues' builders: their choices to the FPLot line, byte for
// byte, over a worksheet with the factors X1 "Site" and X2 "Year" and X6 (unnamed), the data
// columns X3 "Yield", X4 and X7 (unnamed), and X5 empty.

#include "frontend/dialogues/graphics/factor_chart/factor_chart_command.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/graphics/factor_chart/factor_chart_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::ColumnSpec;
using dialogues::testing::GoldenRow;

class FactorChartCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Open(view, dialogues::testing::WorksheetWithColumns({{"Site", 12, 0, worksheet::kFactor},
                                                    {"Year", 12, 0, worksheet::kFactor},
                                                    {"Yield", 12},
                                                    {"", 12},
                                                    {"", 0},
                                                    {"", 12, 0, worksheet::kFactor},
                                                    {"", 12}}));
  }

  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(FactorChartCommandTest, FrequencyChoicesToTheCommand) {
  const GoldenRow kRows[] = {
      {{{"cboCategory", "X1(Site)"}}, "FPLot 'Site';COUnt;Bar"},
      {{{"cboCategory", "X1(Site)"}, {"chkBy", "1"}, {"cboCluster", "X2(Year)"}, {"ChkWeights", "1"}, {"cboWeights", "X7"}},
       "FPLot 'Site';BY 'Year';WEI X7;COUnt;Bar"},
      // Typed references count as chosen items and go as typed.
      {{{"cboCategory", "X6"}, {"chkBy", "1"}, {"cboCluster", "X1"}, {"Chkfilter", "1"}, {"CboFilter", "X4"}},
       "FPLot X6;BY X1;FIL X4;COUnt;Bar"},
      {{{"cboCategory", "X1(Site)"}, {"optStat1", "0"}, {"optStat2", "1"}, {"cboChartType", "HBar"}},
       "FPLot 'Site';PERcent;HBar"},
      // Ticked with nothing chosen, or chosen and unticked again: nothing for it.
      {{{"cboCategory", "X1(Site)"}, {"chkBy", "1"}, {"ChkWeights", "1"}, {"Chkfilter", "1"}, {"cboChartType", "Line"}},
       "FPLot 'Site';COUnt;Line"},
      {{{"cboCategory", "X1(Site)"}, {"cboCluster", "X2(Year)"}, {"cboWeights", "X7"}, {"CboFilter", "X4"}},
       "FPLot 'Site';COUnt;Bar"},
      // A title of blanks sends none; outer blanks go with the title.
      {{{"cboCategory", "X1(Site)"}, {"txtTitle", "   "}}, "FPLot 'Site';COUnt;Bar"},
      {{{"cboCategory", "X1(Site)"}, {"txtTitle", " Sites, 2026 "}}, "FPLot 'Site';COUnt;Bar;TIT \" Sites, 2026 \""},
      // Typed text never alters the command.
      {{{"cboCategory", "X1;REM X1"}}, "", "The category factor cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboCategory", "Site"}}, "", "The category factor, \"Site\", names no factor column of the worksheet that holds data"},
      {{{"cboCategory", "X3(Yield)"}}, "", "The category factor, \"X3(Yield)\", names no factor column of the worksheet that holds data"},
      {{{"cboCategory", "X1"}, {"ChkWeights", "1"}, {"cboWeights", "X5"}}, "", "The weights, \"X5\", names no column of the worksheet that holds data"},
      {{{"cboCategory", "X1"}, {"chkBy", "1"}, {"cboCluster", "X2:ERAse X1"}}, "", "The cluster factor cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboCategory", "X1"}, {"txtTitle", "A\";REM X1"}}, "", "The title cannot contain a double quote (\")"},
  };
  dialogues::testing::ExpectGolden(kFrequencyChartForm, kRows, view);
}

TEST_F(FactorChartCommandTest, SummaryChoicesToTheCommand) {
  const GoldenRow kRows[] = {
      {{{"cboCategory", "X1(Site)"}, {"cboData", "X3(Yield)"}, {"cboChartType", "Pie"}}, "FPLot 'Site';MEA'Yield';Pie"},
      {{{"cboCategory", "X1(Site)"}, {"cboData", "X4"}, {"optStat4", "0"}, {"optStat9", "1"}}, "FPLot 'Site';SDEX4;Bar"},
      // Counts and percentages carry the data column too.
      {{{"cboCategory", "X1(Site)"}, {"cboData", "X3(Yield)"}, {"optStat4", "0"}, {"optStat1", "1"}}, "FPLot 'Site';COU'Yield';Bar"},
      {{{"cboCategory", "X1(Site)"},
        {"cboData", "X3(Yield)"},
        {"chkBy", "1"},
        {"cboCluster", "X6"},
        {"Chkfilter", "1"},
        {"CboFilter", "X7"},
        {"optStat4", "0"},
        {"optStat6", "1"},
        {"txtTitle", "Least"}},
       "FPLot 'Site';BY X6;FIL X7;MIN'Yield';Bar;TIT \"Least\""},
      // A statistic alone does not make a summary: no ";MEA;Bar".
      {{{"cboCategory", "X1(Site)"}}, "", "The summary variable must be chosen"},
      {{{"cboCategory", "X1(Site)"}, {"cboData", "X2(Year)"}}, "", "The summary variable, \"X2(Year)\", names no column of the worksheet that holds data"},
  };
  dialogues::testing::ExpectGolden(kSummaryChartForm, kRows, view);
}

TEST(FactorChartFormTest, RestoreTheirControlsInTheirOwnOrder) {
  const std::vector<std::string_view> frequency(kFrequencyChartForm.kept.begin(), kFrequencyChartForm.kept.end());
  const std::vector<std::string_view> kTen = {"cboCategory", "cboCluster", "chkBy", "optStat", "ChkWeights",
                                             "Chkfilter", "cboWeights", "CboFilter", "cboChartType", "txtTitle"};
  EXPECT_EQ(frequency, kTen);
  std::vector<std::string_view> summary(kSummaryChartForm.kept.begin(), kSummaryChartForm.kept.end());
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(summary.front(), "cboData");
  summary.erase(summary.begin());
  EXPECT_EQ(summary, kTen);
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
