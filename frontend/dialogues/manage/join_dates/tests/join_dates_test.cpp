// The join dates dialogue: its "JOIn" command from control values (under the C locale and a ","
// locale), with the starting date, the missing-value code and the new-worksheet frame, and the
// form driven by name: proposed columns, the "Other" worksheet, the saved date picker.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "frontend/dialogues/manage/join_dates/dlg_join_dates.h"
#include "frontend/dialogues/manage/join_dates/join_dates_command.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/testing/worksheet_file_view.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;

// Thirty year columns of 366 days, then free columns; the third missing-value code -99.5.
worksheet::Worksheet Years(int years, int freeColumns) {
  std::vector<testing::ColumnSpec> columns(static_cast<std::size_t>(years), {"", 366});
  for (int i = 0; i < freeColumns; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = testing::WorksheetWithColumns(columns);
  ws.missingCodes[2] = -99.5;
  return ws;
}

std::map<std::string, std::string> With(std::map<std::string, std::string> a, const std::map<std::string, std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

WorksheetFiles TableFiles(std::string current) {
  return {[](const std::string& path) { return path == "/work/Rain.wor" ? std::string("Rain.wor") : path; },
          [](const std::string& path) { return path == "old.wor"; }, std::move(current)};
}

ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_JoinDates::kForm);
  for (const auto& [key, value] : std::map<std::string, std::string>{
           {"txtData", "X1-X30"}, {"cboInto", "X31"}, {"cboDate", "X32"}, {"txtWsName", ""}, {"txtColumns", "5"}})
    values.Set(key, value);
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

class JoinDatesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { files.Open(view, Years(30, 4)); }
  testing::WorksheetFileView view;
  testing::WorksheetFiles files;
};

TEST_F(JoinDatesCommandTest, GoldenCommands) {
  const std::map<std::string, std::string> other = {{"optWs0", "0"}, {"optWs1", "1"}, {"cboInto", "X1"},
                                                    {"cboDate", "X2"}};
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{}, "JOIn X1-X30;INTo X31;OMIt -99.5"},
      {{{"chkDate", "1"}, {"dtFrom", "1961-03-01"}}, "JOIn X1-X30;INTo X31;OMIt -99.5;DATe X32 1961 3"},
      {{{"chkDate", "1"}, {"dtFrom", "1961-01-01"}}, "JOIn X1-X30;INTo X31;OMIt -99.5;DATe X32 1961"},
      {{{"chkDate", "1"}, {"dtFrom", "1961-03-15"}}, "JOIn X1-X30;INTo X31;OMIt -99.5;DATe X32 1961 3 15"},
      // A day in January needs its month before it: 15 January is not 1 January.
      {{{"chkDate", "1"}, {"dtFrom", "1961-01-15"}}, "JOIn X1-X30;INTo X31;OMIt -99.5;DATe X32 1961 1 15"},
      // Dates asked for but no column named: no ";DATe".
      {{{"chkDate", "1"}, {"cboDate", ""}}, "JOIn X1-X30;INTo X31;OMIt -99.5"},
      {With(other, {{"txtWsName", "new.wor"}, {"chkDate", "1"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 5 10980\r\n\r\nOPEn @Rain.wor:ded on\r\n"
       "JOIn X1-X30;INTo X1;OMIt -99.5;DATe X2 2000;File @new.wor\r\nOPEn @new.wor:DED on\r\n"},
      {With(other, {{"txtWsName", "new.wor"}, {"txtData", "X1, X3"}, {"txtColumns", "2"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 2 732\r\n\r\nOPEn @Rain.wor:ded on\r\n"
       "JOIn X1, X3;INTo X1;OMIt -99.5;File @new.wor\r\nOPEn @new.wor:DED on\r\n"},
      {With(other, {{"txtWsName", "old.wor"}}),
       "JOIn X1-X30;INTo X1;OMIt -99.5;File @old.wor\r\nOPEn @old.wor:DED on\r\n"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = JoinDatesCommand(Values(changes), view, TableFiles("/work/Rain.wor"));
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
      ASSERT_TRUE(outcome.scrollTo);
      EXPECT_EQ(outcome.scrollTo->elements, Values(changes).Text("cboInto"));
    }
  });
  const std::map<std::string, std::string> otherNew = With(other, {{"txtWsName", "new.wor"}});
  EXPECT_EQ(JoinDatesCommand(Values(With(other, {{"txtWsName", " "}})), view, TableFiles("/work/Rain.wor")).refusal,
            kNoNewWorksheetMessage);
  for (const std::string columns : {"", "0", "128", "2.5", "5;QUIt"})
    EXPECT_EQ(JoinDatesCommand(Values(With(otherNew, {{"txtColumns", columns}})), view, TableFiles("/work/Rain.wor"))
                  .refusal,
              kNewWorksheetColumnsMessage)
        << columns;
  EXPECT_EQ(JoinDatesCommand(Values(With(other, {{"txtWsName", "a;b.wor"}})), view, TableFiles("/work/Rain.wor"))
                .refusal.substr(0, 23),
            "The worksheet name a;b.");
}

class JoinDatesDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
};

TEST_F(JoinDatesDialogueTest, ProposesColumnsAndSavesTheStartingDate) {
  bench.OpenWorksheet(Years(3, 3), "Rain.wor");
  dlg_JoinDates dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboInto"), "X4");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("chkDate");
  EXPECT_EQ(d.Text("cboDate"), "X5");
  auto& picker = static_cast<ui::DatePicker&>(d.Control("dtFrom"));
  picker.SetValue({1961, 3, 15});
  d.SaveScreenshot("dlg_JoinDates");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("JOIn X1-X3;INTo X4;OMIt -99.5;DATe X5 1961 3 15"));
  EXPECT_TRUE(bench.output.Text().empty());

  // The date picker is among the saved controls.
  d.Open();
  EXPECT_EQ(d.Text("dtFrom"), "1961-03-15");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  // "Other": X1 and X2 in the new worksheet.
  d.Tick("optWs", 1);
  EXPECT_EQ(d.Text("cboInto"), "X1");
  EXPECT_EQ(d.Text("cboDate"), "X2");
  EXPECT_TRUE(d.Usable("txtColumns"));
  d.PressCancel();
}

TEST_F(JoinDatesDialogueTest, AsksBeforeWritingIntoAWorksheetThatExists) {
  bench.OpenWorksheet(Years(2, 2), "Rain.wor");
  std::ofstream(bench.program.workingFolder + "old.wor") << "x";
  dlg_JoinDates dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1-X2");
  d.Tick("optWs", 1);
  // Browse: a file that exists empties the value column, so OK waits for one to be named.
  bench.prompts.AnswerFile(bench.program.workingFolder + "old.wor");
  d.Click("cmdBrowse");
  EXPECT_EQ(bench.prompts.Questions().back().file.title, "Select Worksheet");
  EXPECT_EQ(d.Text("txtWsName"), bench.program.workingFolder + "old.wor");
  EXPECT_EQ(d.Text("cboInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboInto", "X1");
  bench.prompts.Answer(ui::Reply::No, "exists already");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  bench.prompts.Answer(ui::Reply::Yes, "exists already");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("JOIn X1-X2;INTo X1;OMIt -99.5;File @old.wor\r\nOPEn @old.wor:DED on\r\n"));
}

}  // namespace
}  // namespace tolvar::dialogues::manage
