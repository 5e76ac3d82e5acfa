// The Frequency Tables form driven by the names of its controls over stand-in table windows
// whose engines read R's esoph: opening makes no table, refused OKs make none and keep the
// dialogue open, and each display option makes one window whose cells equal pandas' crosstab
// of esoph with margins (expected_crosstab.csv of the engine's peer data).

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/tables/common/new_table_dialogue.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_command.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_form.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "platform/grid/grid_model.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using tables::testing::StandInWindow;
using tables::testing::StandInWindows;

class FrequencyTablesForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // The worksheet the lists show: esoph's columns as the windows' engines read them.
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"ncases", 12},
                                                                   {"agegp", 6, 0, worksheet::kFactor},
                                                                   {"alcgp", 4, 0, worksheet::kFactor},
                                                                   {"weight", 12}}),
                        "esoph.wor");
    windows.columns = tables::testing::AddEsoph;
  }
  // Every cell of the statistic in the crosstab against the window's table.
  void ExpectCrosstab(StandInWindow& w, const std::string& statistic, const std::string& label, int weighted) {
    tolvar::tables::TablesBackend& e = w.Engine();
    int compared = 0;
    for (const auto& x : tolvar::tables::testing::ReadPeerCsv("expected_crosstab.csv")) {
      if (x[1] != std::to_string(weighted) || x[2] != statistic) continue;
      std::int32_t r = 0, c = 0;
      ASSERT_TRUE(e.FindCell(w.Grid(), {{"agegp", x[3]}, {"alcgp", x[4]}, {"Summary", label}}, r, c)) << x[3] << " " << x[4];
      const double expected = conv::CDbl(x[5]);
      EXPECT_NEAR(e.GetTotalValue(w.Grid().CellData(r, c)).number, expected, 1e-9 * std::max(1.0, std::fabs(expected)))
          << statistic << " " << weighted << " " << x[3] << " " << x[4];
      ++compared;
    }
    // 7 x 5 with the margins; percentages within a factor have no margin of that factor.
    EXPECT_EQ(compared, statistic == "rowpct" ? 28 : statistic == "colpct" ? 30 : 35) << statistic;
  }
  DialogueBench bench;
  StandInWindows windows;
};

TEST_F(FrequencyTablesForm, OkMakesTheTableAndNothingBefore) {
  NewTableDialogue dialogue(kFrequencyTablesForm, bench.With(windows), TableOkOf<FrequencyTablesOk>);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Frequency Tables");
  EXPECT_TRUE(windows.windows.empty());  // opening makes no table
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("UpDown8", 1));
  d.SetText("txtData", "X2 X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("UpDown8", 1));

  // "Percentages of factor" offers the factors and chooses the first; the other options hide
  // and empty the choice.
  EXPECT_FALSE(d.Usable("cboTotal"));
  d.Tick("optPercent", 2);
  EXPECT_TRUE(d.Usable("cboTotal"));
  EXPECT_EQ(d.Text("cboTotal"), "X2");
  d.Choose("cboTotal", "X3");
  d.Tick("ChkWeights");
  d.Choose("cboWeights", "X4");  // choosing a weight chooses the first factor again
  EXPECT_EQ(d.Text("cboTotal"), "X2");
  d.Untick("ChkWeights");
  d.Choose("cboTotal", "X3");
  d.SetText("txtData", "X2");  // the chosen position is gone
  EXPECT_EQ(d.Text("cboTotal"), "");
  d.SetText("txtData", "X2 X3");
  d.Tick("optPercent", 1);
  EXPECT_FALSE(d.Usable("cboTotal"));
  EXPECT_EQ(d.Text("cboTotal"), "");
  d.Tick("optPercent", 0);

  // A filter that names no column, and weights the engine refuses: no window is kept, the
  // dialogue stays open.
  d.Tick("Chkfilter");
  d.SetText("CboFilter", "Keep");
  tables::testing::ExpectRefusedOk(d, bench, windows, "Filter column name not recognised", 0);
  d.Untick("Chkfilter");
  d.Tick("ChkWeights");
  d.SetText("cboWeights", "X9");
  tables::testing::ExpectRefusedOk(d, bench, windows, "", 1);

  d.Untick("ChkWeights");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(windows.windows.size(), 1u);
  StandInWindow& w = windows.windows.front();
  EXPECT_TRUE(w.shown);
  EXPECT_EQ(w.resized, 1);
  EXPECT_EQ(w.caption, w.Engine().Title);
  ExpectCrosstab(w, "count", "Count", 0);
}

// Opening again after OK brings back the choices of that OK, but not the decimals.
TEST_F(FrequencyTablesForm, ReopeningRestoresTheChoices) {
  NewTableDialogue dialogue(kFrequencyTablesForm, bench.With(windows), TableOkOf<FrequencyTablesOk>);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X2 X3");
  d.Tick("ChkWeights");
  d.Choose("cboWeights", "X4");
  d.Tick("optPercent", 2);
  d.Choose("cboTotal", "X3");
  d.SetText("txtDecimal", "2");
  d.Untick("chkMargin");
  d.PressOk();
  ASSERT_EQ(windows.windows.size(), 1u);
  d.Open();
  EXPECT_EQ(windows.windows.size(), 1u);
  EXPECT_EQ(d.Text("txtData"), "X2 X3");
  EXPECT_EQ(d.Text("optPercent", 2), "1");
  EXPECT_TRUE(d.Usable("cboTotal"));
  EXPECT_EQ(d.Text("cboTotal"), "X3");
  EXPECT_TRUE(d.Usable("cboWeights"));
  EXPECT_EQ(d.Text("cboWeights"), "X4(weight)");
  EXPECT_EQ(d.Text("chkMargin"), "0");
  EXPECT_EQ(d.Text("txtDecimal"), "0");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressCancel();
  EXPECT_EQ(windows.windows.size(), 1u);
}

// Each display option, unweighted and with esoph's frequency weights, as the user sets it.
TEST_F(FrequencyTablesForm, EsophEqualsPandasCrosstabWithMargins) {
  struct Option {
    int option;
    std::string total;      // cboTotal
    std::string statistic;  // in the crosstab
    std::string label;      // of the statistic in the table
  };
  const Option options[] = {
      {0, "", "count", "Count"},
      {1, "", "totpct", "% (Overall)"},
      {2, "X2", "rowpct", "% (Total:agegp)"},
      {2, "X3", "colpct", "% (Total:alcgp)"},
  };
  for (const int weighted : {0, 1}) {
    for (const Option& o : options) {
      SCOPED_TRACE(o.statistic + (weighted ? " weighted" : ""));
      windows.windows.clear();
      NewTableDialogue dialogue(kFrequencyTablesForm, bench.With(windows), TableOkOf<FrequencyTablesOk>);
      DialogueDriver d(dialogue);
      d.Open();
      d.SetText("txtData", "X2 X3");
      if (weighted) {
        d.Tick("ChkWeights");
        d.Choose("cboWeights", "X4");
      }
      d.Tick("optPercent", o.option);
      if (!o.total.empty()) d.Choose("cboTotal", o.total);
      if (o.option == 2 && o.total == "X3" && weighted) {
        d.SetText("txtDecimal", "2");
        d.SaveScreenshot("dlg_FreqTables");
      }
      d.PressOk();
      ASSERT_EQ(windows.windows.size(), 1u);
      ExpectCrosstab(windows.windows.front(), o.statistic, o.label, weighted);
    }
  }
}

}  // namespace
}  // namespace tolvar::dialogues::tables
