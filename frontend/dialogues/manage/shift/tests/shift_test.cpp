// The shift dialogue: its command from control values (under the C locale and a "," locale),
// and the form driven by name: proposed result columns, the month rule, and the "Other"
// worksheet with its question before writing into a file that exists.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "frontend/dialogues/manage/common/new_worksheet_frame.h"
#include "frontend/dialogues/manage/shift/dlg_shift.h"
#include "frontend/dialogues/manage/shift/shift_command.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::DialogueBench;
using testing::DialogueDriver;

// The program's files as a table: names are their own server form, "old.wor" exists, a folder
// "gone/" does not, and "odd" cannot be named at all.
WorksheetFiles TableFiles() {
  return {[](const std::string& path) -> std::string {
            if (path.starts_with("gone/")) return "";
            if (path.starts_with("odd/")) throw std::runtime_error("no alias can be made");
            if (path == "/work/Rain.wor") return "Rain.wor";
            return path;
          },
          [](const std::string& path) { return path == "old.wor"; }, "/work/Rain.wor"};
}

ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_Shift::kForm);
  for (const auto& [key, value] : std::map<std::string, std::string>{
           {"txtData", "X1-X30"}, {"txtInto", "X31-X61"}, {"cboOriginalMonth", "January"},
           {"cboStartMonth", "July"}, {"txtDays", ""}, {"txtWorksheetName", ""}})
    values.Set(key, value);
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

const std::map<std::string, std::string> kByDays = {{"optMonth", "0"}, {"optDays", "1"}};

std::map<std::string, std::string> With(std::map<std::string, std::string> a, const std::map<std::string, std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST(ShiftCommand, GoldenCommands) {
  const std::map<std::string, std::string> other = {{"optWs0", "0"}, {"optWs1", "1"}, {"txtInto", "X1-X31"}};
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{}, "SHIft X1-X30;INTo X31-X61;MONth 7;FIRst;LASt"},
      {{{"cboStartMonth", "October"}, {"cboOriginalMonth", "April"}},
       "SHIft X1-X30;INTo X31-X61;MONth 10;ORIg 4;FIRst;LASt"},
      {With(kByDays, {{"txtDays", "10"}}), "SHIft X1-X30;INTo X31-X61;ROWs 10;FIRst;LASt"},
      // Days to the nearest whole number, halves to the even one, "," or "." typed.
      {With(kByDays, {{"txtDays", "2,5"}}), "SHIft X1-X30;INTo X31-X61;ROWs 2;FIRst;LASt"},
      {With(kByDays, {{"txtDays", "3.5"}, {"chkFirst", "0"}, {"chkLast", "0"}}), "SHIft X1-X30;INTo X31-X61;ROWs 4"},
      {{{"chkFirst", "0"}}, "SHIft X1-X30;INTo X31-X61;MONth 7;LASt"},
      // Another worksheet: a new file is created like the current one, titled after it.
      {With(other, {{"txtWorksheetName", " new.wor "}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;TITle \"Rain starting from July\"\r\nOPEn @Rain.wor:ded on\r\n"
       "SHIft X1-X30;INTo X1-X31;MONth 7;FIRst;LASt;FILe @new.wor\r\nOPEn @new.wor:DED on"},
      {With(With(other, kByDays), {{"txtWorksheetName", "new.wor"}, {"txtDays", "10"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;TITle \"Rain shifted by 10 days\"\r\nOPEn @Rain.wor:ded on\r\n"
       "SHIft X1-X30;INTo X1-X31;ROWs 10;FIRst;LASt;FILe @new.wor\r\nOPEn @new.wor:DED on"},
      // A file that exists takes the result as it is.
      {With(other, {{"txtWorksheetName", "old.wor"}}),
       "SHIft X1-X30;INTo X1-X31;MONth 7;FIRst;LASt;FILe @old.wor\r\nOPEn @old.wor:DED on"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = ShiftCommand(Values(changes), TableFiles());
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
      ASSERT_TRUE(outcome.scrollTo);
      EXPECT_EQ(outcome.scrollTo->elements, Values(changes).Text("txtInto"));
    }
  });
}

TEST(ShiftCommand, RefusesWhatCannotBeSent) {
  const std::map<std::string, std::string> other = {{"optWs0", "0"}, {"optWs1", "1"}};
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"txtInto", ""}}, std::string(kNoResultColumnsMessage)},
      {With(kByDays, {{"txtDays", ""}}), std::string(kNoDaysMessage)},
      {With(kByDays, {{"txtDays", "0,4"}}), std::string(kNoDaysMessage)},
      {With(kByDays, {{"txtDays", "-3"}}), std::string(kNoDaysMessage)},
      {With(kByDays, {{"txtDays", "ten"}}), std::string(kNoDaysMessage)},
      {With(kByDays, {{"txtDays", "1e300"}}), std::string(kNoDaysMessage)},
      // A blank name under "Other" gets the message of the frame.
      {With(other, {{"txtWorksheetName", "   "}}), std::string(kNoNewWorksheetMessage)},
      {With(other, {{"txtWorksheetName", "gone/new.wor"}}),
       "The worksheet gone/new.wor cannot be created: its folder does not exist"},
      {With(other, {{"txtWorksheetName", "odd/new.wor"}}),
       "The worksheet odd/new.wor cannot be named in a command: no alias can be made"},
      {{{"txtData", "X1-X30:QUIt"}},
       "The data to be shifted cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const auto& [changes, message] : cases)
    EXPECT_EQ(ShiftCommand(Values(changes), TableFiles()).refusal, message) << message;
  // A file name holding ":" or ";" is refused whole, never split into commands.
  for (const std::string name : {"new:QUIt.wor", "new;LIKe.wor", "folder/a b.wor"}) {
    const CommandOutcome outcome = ShiftCommand(Values(With(other, {{"txtWorksheetName", name}})), TableFiles());
    EXPECT_THAT(outcome.refusal, HasSubstr("cannot be used")) << name;
    EXPECT_EQ(outcome.text, "");
  }
}

TEST(ShiftCommand, ResultColumns) {
  EXPECT_EQ(ShiftResultColumns(3, true, true), 4);
  EXPECT_EQ(ShiftResultColumns(3, false, false), 2);
  EXPECT_EQ(ShiftResultColumns(0, true, true), -1);
}

// Three year columns of 366 days, then free columns (X6 locked).
worksheet::Worksheet YearColumns(int freeColumns) {
  std::vector<testing::ColumnSpec> columns = {{"", 366}, {"", 366}, {"", 366}};
  for (int i = 0; i < freeColumns; ++i) columns.push_back({"", 0, i == 2 ? 1 : 0});
  return testing::WorksheetWithColumns(columns);
}

class ShiftDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
};

TEST_F(ShiftDialogueTest, ProposesColumnsAndAsksForTwoMonthsOnlyWhenShiftingByMonth) {
  bench.OpenWorksheet(YearColumns(6), "Rain.wor");
  bench.program.startMonth = 3;
  dlg_Shift dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboOriginalMonth"), "March");
  EXPECT_EQ(d.Text("cboStartMonth"), "September");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_EQ(d.Text("txtInto"), "X4, X5, X7, X8");  // the locked X6 is never proposed
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Untick("chkLast");
  EXPECT_EQ(d.Text("txtInto"), "X4, X5, X7");

  d.Choose("cboStartMonth", "March");
  EXPECT_FALSE(d.Usable("cmdOkay"));  // the same month twice
  d.Tick("optDays");
  EXPECT_FALSE(d.Usable("cboStartMonth"));
  EXPECT_TRUE(d.Usable("cmdOkay"));  // days need no second month
  d.SetText("txtDays", "abc");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoDaysMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(bench.commands.Sent().empty());
  d.SetText("txtDays", "10");
  d.SaveScreenshot("dlg_Shift");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SHIft X1-X3;INTo X4, X5, X7;ROWs 10;FIRst"));
}

}  // namespace
}  // namespace tolvar::dialogues::manage
