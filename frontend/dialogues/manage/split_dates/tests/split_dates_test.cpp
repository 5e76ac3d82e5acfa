// The split dates dialogue: its "SPLit" command from control values (under the C locale and a
// "," locale) with the worked example and the new-worksheet frame, the count of result columns,
// and the form driven by name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/split_dates/dlg_split_dates.h"
#include "frontend/dialogues/manage/split_dates/split_dates_command.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/testing/worksheet_file_view.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using testing::DialogueBench;
using testing::DialogueDriver;

// Rain in X1 and Date in X2, `rows` rows each, then free columns.
worksheet::Worksheet Daily(int rows, int freeColumns) {
  std::vector<testing::ColumnSpec> columns = {{"Rain", rows}, {"Date", rows}};
  for (int i = 0; i < freeColumns; ++i) columns.push_back({"", 0});
  return testing::WorksheetWithColumns(columns);
}

std::map<std::string, std::string> With(std::map<std::string, std::string> a, const std::map<std::string, std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

WorksheetFiles TableFiles() {
  return {[](const std::string& path) { return path == "/work/Rain.wor" ? std::string("Rain.wor") : path; },
          [](const std::string& path) { return path == "old.wor"; }, "/work/Rain.wor"};
}

ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_SplitDates::kForm);
  for (const auto& [key, value] : std::map<std::string, std::string>{{"cboValues", "X1(Rain)"},
                                                                       {"cboDate", "X2(Date)"},
                                                                       {"cboMonth", "July"},
                                                                       {"txtColumns", ""},
                                                                       {"txtInto", "X3-X13"},
                                                                       {"txtWsName", ""}})
    values.Set(key, value);
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

TEST(SplitColumnCount, TypedOrWorkedOut) {
  EXPECT_EQ(SplitColumnCount("", 3653), 11);
  EXPECT_EQ(SplitColumnCount("", 366), 2);
  EXPECT_EQ(SplitColumnCount("0", 367), 3);
  EXPECT_EQ(SplitColumnCount("", 0), 0);
  EXPECT_EQ(SplitColumnCount("4", 3653), 4);
  EXPECT_EQ(SplitColumnCount("4,5", 3653), 4);
  EXPECT_EQ(SplitColumnCount("many", 366), 2);
  EXPECT_EQ(SplitColumnCount("1e300", 366), 2);
}

class SplitDatesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { files.Open(view, Daily(3653, 12)); }
  testing::WorksheetFileView view;
  testing::WorksheetFiles files;
};

TEST_F(SplitDatesCommandTest, GoldenCommands) {
  const std::map<std::string, std::string> other = {{"optWs0", "0"}, {"optWs1", "1"}, {"txtInto", "X1-X11"}};
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{}, "SPLit 'Rain';INTo X3-X13;DATe 'Date' 7"},
      {{{"cboMonth", "January"}}, "SPLit 'Rain';INTo X3-X13;DATe 'Date'"},
      {{{"cboValues", "X1"}, {"cboDate", "X2"}}, "SPLit X1;INTo X3-X13;DATe X2 7"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const CommandOutcome outcome = SplitDatesCommand(Values(cases[i].first), view, TableFiles());
      EXPECT_EQ(outcome.refusal, "") << cases[i].second;
      EXPECT_EQ(outcome.text, cases[i].second);
      ASSERT_TRUE(outcome.scrollTo);
      EXPECT_EQ(outcome.scrollTo->elements, "X3-X13");
    }
    // A new worksheet: the worked-out (or typed) count of columns of 366 rows.
    EXPECT_EQ(SplitDatesCommand(Values(With(other, {{"txtWsName", "new.wor"}})), view, TableFiles()).text,
              "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 11 366\r\n\r\nOPEn @Rain.wor:ded on\r\n"
              "SPLit 'Rain';INTo X1-X11;DATe 'Date' 7;File @new.wor\r\nOPEn @new.wor:DED on\r\n");
    EXPECT_EQ(SplitDatesCommand(Values(With(other, {{"txtWsName", "new.wor"}, {"txtColumns", "4"}})), view,
                                TableFiles())
                  .text.substr(0, 50),
              "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 4 366");
    EXPECT_EQ(SplitDatesCommand(Values(With(other, {{"txtWsName", "old.wor"}})), view, TableFiles()).text,
              "SPLit 'Rain';INTo X1-X11;DATe 'Date' 7;File @old.wor\r\nOPEn @old.wor:DED on\r\n");
  });
  // A blank name gets the shift dialogue's message; a name holding ":" is refused.
  EXPECT_EQ(SplitDatesCommand(Values(With(other, {{"txtWsName", ""}})), view, TableFiles()).refusal,
            kNoNewWorksheetMessage);
  EXPECT_NE(SplitDatesCommand(Values(With(other, {{"txtWsName", "new:OPEn.wor"}})), view, TableFiles()).refusal, "");
}

class SplitDatesDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
};

TEST_F(SplitDatesDialogueTest, WorkedExampleAndTooFewColumns) {
  bench.OpenWorksheet(Daily(3653, 11), "Rain.wor");
  bench.program.startMonth = 7;
  dlg_SplitDates dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_FALSE(d.Usable("cboMonth"));
  EXPECT_EQ(d.Text("cboMonth"), "July");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboValues", "X1");
  EXPECT_EQ(d.Text("txtInto"), "X3-X13");
  d.Choose("cboDate", "X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SaveScreenshot("dlg_SplitDates");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SPLit 'Rain';INTo X3-X13;DATe 'Date' 7"));
  EXPECT_TRUE(bench.output.Text().empty());

  // One free column too few: no result columns, OK stays disabled.
  bench.OpenWorksheet(Daily(3653, 10), "Short.wor");
  d.Open();
  d.Choose("cboValues", "X1");
  d.Choose("cboDate", "X2");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // A typed count overrides the worked-out one.
  d.SetText("txtColumns", "3");
  EXPECT_EQ(d.Text("txtInto"), "X3-X5");
  d.Tick("optWs", 1);
  EXPECT_EQ(d.Text("txtInto"), "X1-X3");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
