// The climatic columns dialogue: its "MAKe" line from control values (under the C locale and a
// "," locale) with the worked examples, and the form driven by name: the controls each period
// shows, the proposed column and count, label columns, Apply and OK.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/climatic_columns/dlg_make.h"
#include "frontend/dialogues/manage/climatic_columns/make_command.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/testing/worksheet_file_view.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using testing::DialogueBench;
using testing::DialogueDriver;

// X1 dates, X2 data, X3 onwards free; two label columns of 20 rows.
worksheet::Worksheet Climatic() { return testing::WorksheetWithColumns({{"Date", 366}, {"", 366}, {"", 0}, {"", 0}}); }

// The changes go in last, so a case can override both the design values and the three settings
// made here. With no changes the values ask for months from January without a label column, which
// gives "MAKe 'Month';MON".
ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_Make::kForm);
  values.Set("cboMonths", "January");
  values.Set("cboLabel", "");
  values.Set("chkLabel", "0");
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

// insert skips a key that is already present, so where both maps set a control the value in `a`
// stands. `a` is taken by value, so one constant map such as fromDates can serve several cases.
std::map<std::string, std::string> With(std::map<std::string, std::string> a, const std::map<std::string, std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Writes all seven period buttons, so that exactly one is chosen whatever the design values say.
// Period(1) gives optPeriod1 "1" and the other six "0"; an index outside 0 to 6 would leave none
// chosen. Button values already in `more` are overwritten.
std::map<std::string, std::string> Period(int index, std::map<std::string, std::string> more = {}) {
  for (int i = 0; i <= 6; ++i) more["optPeriod" + std::to_string(i)] = i == index ? "1" : "0";
  return more;
}

// GoogleTest builds a new fixture for each test, so every test begins with a freshly opened
// Climatic() worksheet.
class MakeCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { files.Open(view, Climatic()); }
  testing::WorksheetFileView view;
  testing::WorksheetFiles files;
};

TEST_F(MakeCommandTest, GoldenCommands) {
  const std::map<std::string, std::string> fromDates = {{"optMethod0", "0"}, {"optMethod1", "1"}, {"cboDate", "X1(Date)"}};
  // The count is left out when it is the standard one and the year starts in January: 36 dekads
  // give ";DEC" but 18 give ";DEC 18". With another start month it is written even when standard,
  // as in "STArt 7;MON 12". The rows that work from dates carry no count.
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{}, "MAKe 'Month';MON"},
      {{{"chkLabel", "1"}, {"cboLabel", "L1"}}, "MAKe 'Month' L1;MON"},
      {{{"cboMonths", "July"}}, "MAKe 'Month';STArt 7;MON 12"},
      {Period(1, {{"cboInto", "'Dekad'"}, {"txtPeriod", "36"}}), "MAKe 'Dekad';DEC"},
      {Period(1, {{"cboInto", "'Dekad'"}, {"txtPeriod", "18"}}), "MAKe 'Dekad';DEC 18"},
      {Period(2, {{"cboInto", "'Week'"}, {"txtPeriod", "52"}, {"cboMonths", "March"}}), "MAKe 'Week';STArt 3;WEE 52"},
      {Period(3, {{"cboInto", "'Pentad'"}, {"txtPeriod", "73"}}), "MAKe 'Pentad';PEN"},
      {Period(4, {{"cboInto", "'Day'"}, {"txtPeriod", "6"}}), "MAKe 'Day';DOY 6"},
      {Period(5, {{"cboInto", "'Daymon'"}}), "MAKe 'Daymon';DOM"},
      // A count typed with "," is sent with its whole number.
      {Period(1, {{"cboInto", "'Dekad'"}, {"txtPeriod", "18,0"}}), "MAKe 'Dekad';DEC 18"},
      {Period(1, With(fromDates, {{"cboInto", "'Dekad'"}})), "MAKe 'Dekad';DEC;DATe X1"},
      {Period(6, With(fromDates, {{"cboInto", "X3"}, {"txtPeriod", "0"}})), "MAKe X3;YEA;DATe X1"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = MakeCommand(Values(changes), view);
      // All cases fail at the same two lines, so the expected command is printed to tell which
      // case it was.
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
    }
  });
  // The worksheet shows the lower of the named column and the first free one.
  EXPECT_EQ(MakeCommand(Values({}), view).scrollTo->elements, "X3");
  EXPECT_EQ(MakeCommand(Values({{"cboInto", "X4"}}), view).scrollTo->elements, "X3");
}

TEST_F(MakeCommandTest, Refusals) {
  // 51 periods need 51 labels, but the label columns have only 20 rows.
  EXPECT_EQ(MakeCommand(Values({{"chkLabel", "1"}, {"cboLabel", "L1"}, {"txtPeriod", "51"}}), view).refusal,
            kLabelsTooShortMessage);
  // A cboDate holding one blank counts as no column chosen.
  EXPECT_EQ(MakeCommand(Values({{"optMethod0", "0"}, {"optMethod1", "1"}, {"cboDate", " "}}), view).refusal,
            kNoDateColumnMessage);
  EXPECT_EQ(MakeCommand(Values({{"txtPeriod", "twelve"}}), view).refusal, kNotANumberMessage);
  EXPECT_EQ(MakeCommand(Values({{"cboInto", "'Mon;th'"}}), view).refusal, "");  // inside apostrophes
  EXPECT_EQ(MakeCommand(Values({{"cboInto", "X5:QUIt"}}), view).refusal,
            "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes");
}

class MakeDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
};

TEST_F(MakeDialogueTest, PeriodsShowTheirControlsAndApplySendsOnce) {
  bench.OpenWorksheet(Climatic(), "Rain.wor");
  dlg_Make dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_FALSE(d.Usable("cboDate"));
  EXPECT_FALSE(d.Usable("optPeriod", 6));
  EXPECT_EQ(d.Text("cboInto"), "'Month'");
  d.Tick("optPeriod", 2);
  EXPECT_EQ(d.Text("cboInto"), "'Week'");
  EXPECT_EQ(d.Text("txtPeriod"), "52");
  EXPECT_TRUE(d.Usable("txtStartWeek"));
  EXPECT_FALSE(d.Usable("cboMonths"));
  d.Tick("optPeriod", 4);
  EXPECT_EQ(d.Text("cboInto"), "'Day'");
  EXPECT_TRUE(d.Usable("lblMonth"));
  EXPECT_FALSE(d.Usable("lblPeriod"));
  EXPECT_FALSE(d.Usable("chkLabel"));
  d.Tick("optMethod", 1);
  EXPECT_TRUE(d.Usable("cboDate"));
  EXPECT_FALSE(d.Usable("txtPeriod"));
  // Period 6 was unusable under row positions, as checked above, so method 1 has to be ticked
  // before it.
  d.Tick("optPeriod", 6);
  EXPECT_EQ(d.Text("cboInto"), "'Year'");
  d.Choose("cboDate", "X1");
  d.PressApply();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MAKe 'Year';YEA;DATe X1"));
  EXPECT_TRUE(bench.output.Text().empty());  // no caption echoed
  d.PressOk();  // right after Apply: nothing sent twice
  EXPECT_FALSE(d.IsOpen());
  // Sent() has not been cleared since Apply, so a size of one shows that OK added nothing and only
  // closed the dialogue.
  EXPECT_EQ(bench.commands.Sent().size(), 1u);

  // Years are gone with the row positions.
  d.Open();
  EXPECT_EQ(d.Text("optMethod", 1), "1");
  d.Tick("optMethod", 0);
  // Period 6 cannot stay chosen under row positions, where its button is unusable; the choice must
  // land on period 0.
  EXPECT_EQ(d.Text("optPeriod", 0), "1");
  EXPECT_FALSE(d.Usable("optPeriod", 6));
  d.PressCancel();
}

TEST_F(MakeDialogueTest, LabelColumns) {
  worksheet::Worksheet ws = Climatic();
  // One label is enough to make L1 count as used, so the first label column offered is L2.
  ws.labelColumns[0].labels = {"Jan"};
  bench.OpenWorksheet(ws, "Rain.wor");
  dlg_Make dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("chkLabel");
  EXPECT_EQ(d.Text("cboLabel"), "L2");  // L1 holds labels
  EXPECT_FALSE(d.Usable("LblLabel"));
  // 6 fits the 20 rows of a label column and is not the standard 12, so the command must state it:
  // "MON 6".
  d.SetText("txtPeriod", "6");
  d.SaveScreenshot("dlg_Make");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MAKe 'Month' L2;MON 6"));

  // Every label column in use: the first message, and no label column is sent.
  ws.labelColumns[1].labels = {"Feb"};
  // The same dialogue object is opened again over the changed worksheet, so its proposal must come
  // from the worksheet now open and not from the L2 it found before.
  bench.OpenWorksheet(ws, "Full.wor");
  d.Open();
  d.Tick("chkLabel");
  EXPECT_EQ(d.Text("cboLabel"), "");
  EXPECT_TRUE(d.Usable("LblLabel"));
  // The cast is unchecked: it holds only while LblLabel is built as a ui::Label.
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("LblLabel")).Caption(), kAllLabelColumnsUsedMessage);
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
