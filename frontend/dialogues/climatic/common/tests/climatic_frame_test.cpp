// What the climatic dialogues share around their command, on a small form of its own: the
// command preview with its recall list, the calendar buttons, the month boxes, boxes that follow
// the worksheet and blanks that take their defaults; and, over the catalogue, the one title of
// their messages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "frontend/dialogues/climatic/catalogue.h"
#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using dialogues::testing::WorksheetWithColumns;

// "RUN <data>" and a plot line after it; with the preview box filled, its text is the command.
CommandOutcome RunCommand(const CommandInputs& in) {
  std::string command = in.values.Text("txtPreview");
  if (command.empty()) {
    const std::string& data = in.values.Text("txtData");
    if (data.empty()) return CommandOutcome::Refuse("Give the data").FocusOn("txtData");
    command = "RUN " + data;
  }
  return CommandOutcome::Send(command + "\r\nPLOt " + in.values.Text("txtData")).Previewing(command);
}

// The same, but a command over several columns ("X1 X2") goes without a preview.
CommandOutcome RunCommandPreviewingOneColumn(const CommandInputs& in) {
  CommandOutcome outcome = RunCommand(in);
  if (in.values.Text("txtData").find(' ') != std::string::npos) outcome.preview.clear();
  return outcome;
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "optMethod", .kind = kOptionButton, .index = 0, .caption = "All", .at = {120, 480, 1200, 285}, .value = "1"},
    {.name = "optMethod", .kind = kOptionButton, .index = 1, .caption = "First", .at = {1440, 480, 1200, 285}},
    {.name = "txtEarly", .kind = kTextBox, .at = {120, 840, 1800, 315}},
    {.name = "cmdCalendar", .kind = kCommandButton, .caption = "Calendar", .at = {2040, 840, 1095, 315}},
    {.name = "txtLate", .kind = kTextBox, .at = {120, 1200, 1800, 315}},
    {.name = "cmdCalendar2", .kind = kCommandButton, .caption = "Calendar", .at = {2040, 1200, 1095, 315}},
    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 1680, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 1710, 3800, 315}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 2160, 3800, 315}},
};
constexpr std::string_view kKept[] = {"txtData", "optMethod", "txtEarly", "txtLate"};
constexpr FormRule kRules[] = {
    PreviewCommand("txtPreview", "cmdPreview", "cboPreview"),
    PickDay("cmdCalendar", "txtEarly", Not(Chosen("optMethod", 0))),
    PickDay("cmdCalendar2", "txtLate"),
};
constexpr FormRule kRecallEachRules[] = {PreviewCommandRecallingEach("txtPreview", "cmdPreview", "cboPreview")};
// clang-format on
constinit const DialogueForm kRunForm = {.name = "dlg_Run", .caption = "Run", .size = {0, 0, 6600, 3000},
                                         .controls = kControls, .kept = kKept, .rules = kRules, .build = RunCommand};
constinit const DialogueForm kRunEachForm = {.name = "dlg_RunEach", .caption = "Run", .size = {0, 0, 6600, 3000},
                                             .controls = kControls, .kept = kKept, .rules = kRecallEachRules,
                                             .build = RunCommand};
constinit const DialogueForm kRunOneForm = {.name = "dlg_RunOne", .caption = "Run", .size = {0, 0, 6600, 3000},
                                            .controls = kControls, .kept = kKept, .rules = kRules,
                                            .build = RunCommandPreviewingOneColumn};

class ClimaticFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(WorksheetWithColumns({{"rain", 366}, {"", 366}})); }

  // Opens the dialogue and sends "RUN <data>" with OK.
  static void SendRun(DialogueDriver& d, const std::string& data) {
    d.Open();
    d.SetText("txtData", data);
    d.PressOk();
  }

  DialogueBench bench;
};

TEST_F(ClimaticFrameTest, PreviewThenOkSendsTheEditedPreviewOnce) {
  Dialogue dialogue(kRunForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "RUN X1");
  EXPECT_TRUE(d.Control("txtPreview").HasFocus());
  d.SetText("txtPreview", "RUN X1;cond 0");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("RUN X1;cond 0\r\nPLOt X1"));
  EXPECT_THAT(dialogue.Recalled().Entries(), ElementsAre("RUN X1;cond 0"));
}

TEST_F(ClimaticFrameTest, PreviewThenAnotherControlThenOkSendsAFreshCommand) {
  Dialogue dialogue(kRunForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.Click("cmdPreview");
  d.SetText("txtPreview", "RUN X9");
  d.Control("txtData").SetFocus();
  EXPECT_EQ(d.Text("txtPreview"), "");
  d.SetText("txtData", "X2");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("RUN X2\r\nPLOt X2"));
}

TEST_F(ClimaticFrameTest, ARefusedPreviewLeavesTheBoxEmptyAndOkOpen) {
  Dialogue dialogue(kRunForm, bench.services);
  DialogueDriver d(dialogue);
  bench.prompts.Answer(ui::Reply::Ok, "Give the data").Answer(ui::Reply::Ok, "Give the data");
  d.Open();
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "");
  // The focus goes to the box the refusal is about, as OK puts it.
  EXPECT_TRUE(d.Control("txtData").HasFocus());
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(ClimaticFrameTest, RecallKeepsFourNewestFirstAndSkipsExactRepeatsOfTheThreeNewest) {
  Dialogue dialogue(kRunForm, bench.services);
  DialogueDriver d(dialogue);
  for (const char* data : {"X1", "X2", "X3", "X4", "X5"}) SendRun(d, data);
  d.Open();
  EXPECT_THAT(d.Items("cboPreview"), ElementsAre("RUN X5", "RUN X4", "RUN X3", "RUN X2"));
  EXPECT_EQ(d.Text("cboPreview"), "");
  EXPECT_EQ(d.Text("txtPreview"), "");
  d.PressCancel();

  SendRun(d, "X5");  // the newest again: no change
  SendRun(d, "x3");  // case counts: a new entry
  EXPECT_THAT(dialogue.Recalled().Entries(), ElementsAre("RUN x3", "RUN X5", "RUN X4", "RUN X3"));
  SendRun(d, "X3");  // equal to the fourth only: moved to the front, held once
  EXPECT_THAT(dialogue.Recalled().Entries(), ElementsAre("RUN X3", "RUN x3", "RUN X5", "RUN X4"));

  // Choosing an entry puts it into the preview box; OK sends it.
  d.Open();
  d.Choose("cboPreview", "RUN X5");
  EXPECT_EQ(d.Text("txtPreview"), "RUN X5");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "RUN X5\r\nPLOt X3");  // the data box kept X3
}

TEST_F(ClimaticFrameTest, RecallingEachKeepsRepeats) {
  Dialogue dialogue(kRunEachForm, bench.services);
  DialogueDriver d(dialogue);
  SendRun(d, "X1");
  SendRun(d, "X1");
  EXPECT_THAT(dialogue.Recalled().Entries(), ElementsAre("RUN X1", "RUN X1"));
}

TEST_F(ClimaticFrameTest, ACommandSentWithoutAPreviewIsNotRecalled) {
  Dialogue dialogue(kRunOneForm, bench.services);
  DialogueDriver d(dialogue);
  SendRun(d, "X1");
  SendRun(d, "X1 X2");
  EXPECT_EQ(bench.commands.Sent().back(), "RUN X1 X2\r\nPLOt X1 X2");
  EXPECT_THAT(dialogue.Recalled().Entries(), ElementsAre("RUN X1"));
}

TEST_F(ClimaticFrameTest, CalendarAppendsOrReplacesAndCancelChangesNothing) {
  Dialogue dialogue(kRunForm, bench.services);
  DialogueDriver d(dialogue);
  bench.program.dayNumberAnswers = {"60", "92", "", "100", "200"};
  d.Open();
  d.SetValue("optMethod", 1, 1);  // First: the early box appends
  d.Click("cmdCalendar");
  d.Click("cmdCalendar");
  EXPECT_EQ(d.Text("txtEarly"), "60 92");
  d.Click("cmdCalendar");  // cancelled
  EXPECT_EQ(d.Text("txtEarly"), "60 92");
  d.SetValue("optMethod", 1, 0);  // All: it replaces
  d.Click("cmdCalendar");
  EXPECT_EQ(d.Text("txtEarly"), "100");
  d.SetText("txtLate", "300");
  d.Click("cmdCalendar2");
  EXPECT_EQ(d.Text("txtLate"), "200");
  EXPECT_EQ(bench.program.dayNumberPicks, 5);
}

// One rule for every climatic dialogue's messages: the program's name, whatever style the
// builder gave. The summary's refusal of a percentile without its value and the spells' note of
// no column for 'Day' (both under the caption before) and the extremes' refusal of no data
// (under the program's name already) alike.
TEST_F(ClimaticFrameTest, EveryClimaticDialoguesMessagesCarryTheProgramsName) {
  for (const CatalogueEntry& entry : ClimaticDialogues()) {
    const bool titled = std::ranges::any_of(entry.table->rules, [](const FormRule& rule) {
      return rule.effect == ui::RuleEffect::kHost && rule.hostRule == kMessagesTitledWithProgram;
    });
    EXPECT_TRUE(titled) << entry.form;
  }

  bench.OpenWorksheet(WorksheetWithColumns({{"", 366}, {"", 366}, {}, {}}));
  const auto make = [this](std::string_view menuItem) {
    const auto entry = std::ranges::find(ClimaticDialogues(), menuItem, &CatalogueEntry::menuItem);
    return entry->make(bench.services);
  };
  const std::unique_ptr<ui::Form> summary = make("mnuClimaticSummary");
  DialogueDriver s(*summary);
  s.Open();
  s.SetText("txtData", "X1-X2");
  s.Tick("optSummary", 9);
  bench.prompts.Answer(ui::Reply::Ok, "Give the value of the Percentile");
  s.PressOk();
  s.PressCancel();

  const std::unique_ptr<ui::Form> spells = make("mnuClimaticSpells");
  DialogueDriver p(*spells);
  p.Open();
  p.SetText("txtData", "X1-X2");
  p.Tick("ChkPlot");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoDayColumnNote));
  p.PressOk();

  const std::unique_ptr<ui::Form> extremes = make("mnuClimaticExtremes");
  DialogueDriver e(*extremes);
  e.Open();
  e.SetText("txtData", "rain");
  bench.prompts.Answer(ui::Reply::Ok, "You must specify some columns of data to process");
  e.PressOk();
  e.PressCancel();

  ASSERT_EQ(bench.prompts.Questions().size(), 3u);
  for (const auto& question : bench.prompts.Questions()) EXPECT_EQ(question.title, kProgramTitle) << question.text;
}

// A form of month boxes, a box that follows the worksheet and a period that a blank leaves at 10.
std::optional<std::string> LengthOfData(const CommandInputs& in) {
  const std::int32_t column = ElementNumber(in.values.Text("txtData"));
  if (column < 1) return std::nullopt;
  return std::to_string(WsGetElementLength(in.worksheet, kColumns, column));
}
CommandOutcome PeriodCommand(const CommandInputs& in) {
  return CommandOutcome::Send("RUN " + in.values.Text("txtData") + ";PERiod " + in.values.Text("txtPeriod"))
      .Previewing("RUN");
}
// clang-format off
constexpr ControlRow kPeriodControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "txtLength", .kind = kTextBox, .at = {120, 480, 1200, 315}},
    {.name = "txtSince", .kind = kTextBox, .at = {1440, 480, 1200, 315}},
    {.name = "chkPeriod", .kind = kCheckBox, .caption = "Period", .at = {120, 840, 1200, 285}},
    {.name = "txtPeriod", .kind = kTextBox, .at = {1440, 840, 1200, 315}, .number = ui::ReadNumber("The period")},
    {.name = "cboFrom", .kind = kComboBox, .at = {120, 1200, 1800, 315}, .items = kMonthItems,
     .comboStyle = ui::ComboStyle::DropDownList, .fill = MonthBox{.blankAfterDecember = true, .startMonthChosen = true}},
    {.name = "cboTo", .kind = kComboBox, .at = {2040, 1200, 1800, 315}, .items = kMonthItems,
     .comboStyle = ui::ComboStyle::DropDownList, .fill = MonthBox{.blankAfterDecember = true}},
    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 1680, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 1710, 3800, 315}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 2160, 3800, 315}},
};
constexpr std::string_view kPeriodKept[] = {"txtData", "txtLength", "txtSince", "chkPeriod", "txtPeriod", "cboFrom"};
constexpr FormRule kPeriodRules[] = {
    PreviewCommand("txtPreview", "cmdPreview", "cboPreview"),
    DeriveFromProgram<LengthOfData>("txtLength", "txtData"),
    DeriveFromProgram<LengthOfData>("txtSince", "txtData", Not(Condition{})),
    BlankTakesAtOk("txtPeriod", "10", Ticked("chkPeriod")),
};
// clang-format on
constinit const DialogueForm kPeriodForm = {.name = "dlg_Period", .caption = "Period", .size = {0, 0, 6600, 3000},
                                            .controls = kPeriodControls, .kept = kPeriodKept, .rules = kPeriodRules,
                                            .build = PeriodCommand};

TEST_F(ClimaticFrameTest, MonthBoxesOpenAtTheStartMonthBeforeTheKeptMonthComesBack) {
  bench.program.startMonth = 9;
  Dialogue dialogue(kPeriodForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboFrom"), "September");
  EXPECT_EQ(d.Text("cboTo"), "");  // no start month: nothing chosen
  EXPECT_EQ(d.Items("cboFrom").size(), 13u);
  EXPECT_EQ(d.Items("cboFrom").back(), "");
  d.Choose("cboFrom", "March");
  d.SetText("txtData", "X1");
  d.PressOk();
  d.Open();
  EXPECT_EQ(d.Text("cboFrom"), "March");
  EXPECT_EQ(d.Items("cboFrom").size(), 13u);  // one blank after December, at every opening
  d.PressCancel();
}

TEST_F(ClimaticFrameTest, BoxesFollowTheWorksheetAfterTheirSourcesAndAtOpeningWhenAsked) {
  bench.OpenWorksheet(WorksheetWithColumns({{"rain", 366}, {"", 12}}));
  Dialogue dialogue(kPeriodForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X2");
  EXPECT_EQ(d.Text("txtLength"), "12");
  EXPECT_EQ(d.Text("txtSince"), "12");
  d.SetText("txtData", "rain");  // no column number: both stay
  EXPECT_EQ(d.Text("txtLength"), "12");
  d.SetText("txtData", "X1");
  d.SetText("txtLength", "4");
  d.SetText("txtSince", "4");
  d.PressOk();
  // At the next opening the first box follows the worksheet again; the other keeps its count.
  d.Open();
  EXPECT_EQ(d.Text("txtLength"), "366");
  EXPECT_EQ(d.Text("txtSince"), "4");
  d.PressCancel();
}

TEST_F(ClimaticFrameTest, ABlankTakesItsDefaultAtPreviewAndOkOnlyWhileItsConditionHolds) {
  Dialogue dialogue(kPeriodForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("RUN X1;PERiod "));
  d.Open();
  d.Tick("chkPeriod");
  d.SetText("txtPeriod", "  ");
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPeriod"), "10");
  d.SetText("txtPeriod", "");
  d.Control("txtData").SetFocus();
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "RUN X1;PERiod 10");
  d.Open();
  EXPECT_EQ(d.Text("txtPeriod"), "10");
  d.PressCancel();
}

// The preview reads the number boxes as OK does, and its refusal of one puts the focus in it.
TEST_F(ClimaticFrameTest, APreviewRefusingANumberBoxPutsTheFocusInIt) {
  Dialogue dialogue(kPeriodForm, bench.services);
  DialogueDriver d(dialogue);
  bench.prompts.Answer(ui::Reply::Ok, "The period must be a number");
  d.Open();
  d.SetText("txtData", "X1");
  d.Tick("chkPeriod");
  d.SetText("txtPeriod", "abc");
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "");
  EXPECT_TRUE(d.Control("txtPeriod").HasFocus());
  EXPECT_EQ(d.Text("txtPeriod"), "abc");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
