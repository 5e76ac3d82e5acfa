// The dialogue frame on a small dialogue of its own: the form built from its table, the shared
// rules, load, reset for the same worksheet only, OK, refusals, notes and scrolling, Apply's
// hand-over to OK, Cancel, Help, the echo and the last-dialogues list; a button that opens another
// dialogue; the program's facts that builders see.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QMainWindow>

#include <cstdlib>
#include <functional>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;
using testing::WorksheetWithColumns;

// clang-format off
constexpr ControlRow kSampleControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {3180, 120, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 480, 1500, 1500}, .select = ui::MultiSelect::Extended},
    {.name = "lstPick", .kind = kListBox, .at = {1740, 480, 1500, 1500}},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save", .at = {120, 2100, 1500, 285}},
    {.name = "txtInto", .kind = kTextBox, .at = {1740, 2100, 1500, 285}, .visible = false},
    {.name = "fraType", .kind = kFrame, .caption = "Type", .at = {120, 2500, 3000, 900}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "One", .at = {120, 240, 900, 285}, .in = "fraType", .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Two", .at = {1020, 240, 900, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Three", .at = {1920, 240, 900, 285}, .in = "fraType"},
    {.name = "cboMethod", .kind = kComboBox, .at = {120, 3500, 1500, 315}, .value = "Mean", .items = "Mean|Median|Trimmed",
     .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "chkUp", .kind = kCheckBox, .caption = "Up", .at = {120, 3900, 900, 285}},
    {.name = "chkDown", .kind = kCheckBox, .caption = "Down", .at = {1020, 3900, 900, 285}},
    {.name = "txtLimit", .kind = kTextBox, .at = {1920, 3900, 900, 285}, .value = "10", .enabled = false},
};
// clang-format on
constexpr std::string_view kSampleKept[] = {"txtData", "lstPick", "chkSave", "txtInto", "optType", "cboMethod"};

CommandOutcome SampleCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  if (v.Text("txtData").empty()) return CommandOutcome::Refuse("You must specify the data");
  if (auto problem = TypedTextProblem(v.Text("txtData"), "The data")) return CommandOutcome::Refuse(*problem);
  std::string text = "SAMple " + v.Text("txtData");
  if (v.Ticked("chkSave")) text += ";SAVe " + v.Text("txtInto");
  for (int i = 0; i < 3; ++i)
    if (v.Ticked("optType", i)) text += ";TYPe " + std::to_string(i + 1);
  return CommandOutcome::Send(text + ";METhod " + v.Text("cboMethod"));
}

constexpr FormRule kSampleRules[] = {
    PickInto("txtData", "lstData", "cmdData"),
    ShowWhileTicked("chkSave", "txtInto"),
    ExcludeEachOther("chkUp", "chkDown"),
};
// The same, with OK only while txtData is filled.
constexpr FormRule kSampleRulesNeedingData[] = {
    PickInto("txtData", "lstData", "cmdData"),
    ShowWhileTicked("chkSave", "txtInto"),
    ExcludeEachOther("chkUp", "chkDown"),
    OkWhileFilled("txtData"),
};
// The same, echoing no caption.
constexpr FormRule kSampleRulesEchoingNothing[] = {
    PickInto("txtData", "lstData", "cmdData"),
    ShowWhileTicked("chkSave", "txtInto"),
    ExcludeEachOther("chkUp", "chkDown"),
    EchoesNoCaption(),
};

struct SampleOptions {
  std::string caption = "Sample";
  bool apply = false;
  bool okNeedsData = false;
  CommandBuilder build = SampleCommand;
  bool echoes = true;
};

// The form of each test (the base-from-member idiom, as the frame keeps a reference).
struct SampleForm {
  explicit SampleForm(SampleOptions options)
      : caption(std::move(options.caption)),
        form{.name = "dlg_Sample",
             .caption = caption,
             .helpContextId = 4711,
             .size = {0, 0, 7200, 4800},
             .controls = kSampleControls,
             .kept = kSampleKept,
             .rules = options.okNeedsData ? std::span<const FormRule>(kSampleRulesNeedingData)
                      : options.echoes  ? std::span<const FormRule>(kSampleRules)
                                        : kSampleRulesEchoingNothing,
             .buttons = options.apply ? kWithApply : StandardButtons{},
             .build = options.build} {}
  std::string caption;
  DialogueForm form;
};

// The sample's own code: a list it fills and a handler beside a rule on the same box.
class dlg_Sample final : private SampleForm, public Dialogue {
 public:
  dlg_Sample(DialogueServices& services, SampleOptions options = {})
      : SampleForm(std::move(options)), Dialogue(SampleForm::form, services) {}

  int loads = 0;
  int chkSaveClicks = 0;

 protected:
  void WireControls() override { OnClick("chkSave", [this] { ++chkSaveClicks; }); }
  void FillLists() override {
    ++loads;
    FillElementList(Named<ui::ListBox>("lstData"), Worksheet(), kColumns, {.withData = true});
    FillElementList(Named<ui::ListBox>("lstPick"), Worksheet(), kColumns, {.withData = true});
  }
};

class DialogueFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { worksheetA = bench.OpenWorksheet(WorksheetWithColumns({{"", 10}, {"", 10}, {"Height", 10}}), "a.wor"); }
  void OpenB() { bench.OpenWorksheet(WorksheetWithColumns({{"", 5}, {"", 5}, {"", 5}}), "b.wor"); }
  void OpenA() { bench.worksheet.Open(worksheetA); }

  DialogueBench bench;
  std::string worksheetA;
};

TEST_F(DialogueFrameTest, OkSendsEchoesSavesAndCloses) {
  dlg_Sample dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.loads, 1);
  d.Select("lstData", {"X1", "X2", "X3"});
  d.DoubleClick("lstData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  d.Tick("chkSave");
  d.SetText("txtInto", "X9");
  d.SetValue("optType", 1, 2);
  d.Choose("cboMethod", "Trimmed");
  d.PressOk();

  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SAMple X1-X3;SAVe X9;TYPe 3;METhod Trimmed"));
  EXPECT_THAT(bench.output.appends,
              ElementsAre(testing::RecordingOutputWindow::Append{"\r\nSample\r\n\r\n", "Arial", 4, true}));
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Sample"));
  EXPECT_EQ(dialogue.SavedState().worksheet, worksheetA);
  EXPECT_EQ(dialogue.SavedState().values,
            (ControlValues{{"txtData", "X1-X3"}, {"lstPick", ""}, {"chkSave", "1"}, {"txtInto", "X9"}, {"optType0", "0"},
                           {"optType1", "0"}, {"optType2", "1"}, {"cboMethod", "Trimmed"}}));
}

TEST_F(DialogueFrameTest, SavedValuesComeBackOnlyOnTheirWorksheet) {
  dlg_Sample dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X2");
  d.Tick("chkSave");
  d.SetText("txtInto", "X7");
  d.SetValue("optType", 1, 1);
  d.Choose("cboMethod", "Median");
  d.Choose("lstPick", "X3");
  d.PressOk();

  // Reopened on A: every value is back, and restoring ran the handlers (txtInto shows again).
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X2");
  EXPECT_EQ(d.Text("chkSave"), "1");
  EXPECT_TRUE(d.Usable("txtInto"));
  EXPECT_EQ(d.Text("txtInto"), "X7");
  EXPECT_EQ(d.Text("optType", 0), "0");
  EXPECT_EQ(d.Text("optType", 1), "1");
  EXPECT_EQ(d.Text("cboMethod"), "Median");
  EXPECT_EQ(d.Text("lstPick"), "X3(Height)");  // the saved X3 finds the named item
  d.PressCancel();

  // On B: the design values. Another dialogue opened on B in between changes nothing for it.
  OpenB();
  dlg_Sample other(bench.services, {.caption = "Other"});
  DialogueDriver o(other);
  o.Open();
  o.PressCancel();
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "");
  EXPECT_EQ(d.Text("chkSave"), "0");
  EXPECT_FALSE(d.Usable("txtInto"));
  EXPECT_EQ(d.Text("optType", 0), "1");
  EXPECT_EQ(d.Text("cboMethod"), "Mean");
  d.PressCancel();

  // Back on A: the values saved on A are there again.
  OpenA();
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X2");
  d.PressCancel();

  // Without a worksheet nothing is restored and nothing fails.
  bench.worksheet.Close();
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "");
}

TEST_F(DialogueFrameTest, ResetPutsBackOnlyTheListedControlsAndSkipsMissingKeys) {
  dlg_Sample dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.PressOk();
  d.Open();
  d.SetText("txtData", "X2");
  d.PressReset();
  EXPECT_EQ(d.Text("txtData"), "X1");

  // Values saved before controls were added (keys missing) leave those controls alone;
  // values a control refuses are passed over.
  ControlValues older{{"txtData", "X3"}, {"chkSave", "7"}};
  const std::vector<ui::Control*> controls = {&d.Control("txtData"), &d.Control("chkSave"), &d.Control("cboMethod")};
  RestoreControlValues(older, controls);
  EXPECT_EQ(d.Text("txtData"), "X3");
  EXPECT_EQ(d.Text("chkSave"), "0");  // as the last OK left it
  EXPECT_EQ(d.Text("cboMethod"), "Mean");
  d.PressCancel();
}

TEST_F(DialogueFrameTest, ARefusalShowsItsMessageAndKeepsTheDialogueOpen) {
  dlg_Sample dialogue(bench.services, {.caption = "Sample Statistics"});
  DialogueDriver d(dialogue);
  d.Open();
  bench.prompts.Answer(ui::Reply::Ok, "You must specify the data");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  ASSERT_EQ(bench.prompts.Questions().size(), 1u);
  EXPECT_EQ(bench.prompts.Questions()[0].title, "Sample Statistics");
  EXPECT_EQ(bench.prompts.Questions()[0].buttons, ui::MessageButtons::Ok);  // Cancel would do the same

  // Typed text that would start another command is refused too.
  d.SetText("txtData", "X1:QUIt");
  bench.prompts.Answer(ui::Reply::Ok, "cannot contain \":\"");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());

  // A command the link cannot hand over: the user is told, nothing is saved, it stays open.
  d.SetText("txtData", "X1");
  bench.commands.failWith = "Error 75 while writing the command file";
  bench.prompts.Answer(ui::Reply::Ok, "Error 75 while writing the command file");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_TRUE(dialogue.SavedState().values.Empty());
  EXPECT_TRUE(bench.events.list.Empty());

  bench.commands.failWith.clear();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SAMple X1;TYPe 1;METhod Mean"));
}

TEST_F(DialogueFrameTest, CancelAndHelp) {
  dlg_Sample dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.Click("cmdHelp");
  ASSERT_EQ(bench.help.Calls().size(), 1u);
  EXPECT_EQ(bench.help.Calls()[0].file, "/opt/tolvar/Help/Dialogue.hlp");
  EXPECT_EQ(bench.help.Calls()[0].context, 4711);
  d.PressCancel();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_TRUE(dialogue.SavedState().values.Empty());
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "");
  EXPECT_EQ(dialogue.FindControl("cmdApply"), nullptr);  // no Apply unless the dialogue has one
}

TEST_F(DialogueFrameTest, ApplyThenOkSendsOnceApplyThenAnotherControlSendsAgain) {
  dlg_Sample dialogue(bench.services, {.apply = true});
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  d.PressOk();  // straight from Apply
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_EQ(bench.output.appends.size(), 1u);
  EXPECT_EQ(dialogue.SavedState().values.Text("txtData"), "X1");

  bench.commands.Clear();
  d.Open();
  d.PressApply();
  d.Control("txtData").SetFocus();  // the user changes something
  d.SetText("txtData", "X2");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SAMple X1;TYPe 1;METhod Mean", "SAMple X2;TYPe 1;METhod Mean"));
}

TEST_F(DialogueFrameTest, LastDialoguesListAfterABCAIsACB) {
  dlg_Sample a(bench.services, {.caption = "A"}), b(bench.services, {.caption = "B"}), c(bench.services, {.caption = "C"});
  for (dlg_Sample* dialogue : {&a, &b, &c, &a}) {
    DialogueDriver d(*dialogue);
    d.Open();
    d.SetText("txtData", "X1");
    d.PressOk();
  }
  EXPECT_THAT(bench.events.Captions(), ElementsAre("A", "C", "B"));
  EXPECT_EQ(bench.events.list.Front().dialogue, &a);
}

TEST_F(DialogueFrameTest, TheFormStartsAtTheDesignValuesOfItsTable) {
  dlg_Sample dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  const ControlValues design = DesignValues(dialogue.Table());
  EXPECT_EQ(design, (ControlValues{{"txtData", ""}, {"lstPick", ""}, {"chkSave", "0"}, {"txtInto", ""}, {"optType0", "1"},
                                   {"optType1", "0"}, {"optType2", "0"}, {"cboMethod", "Mean"}}));
  const ControlValues current = dialogue.CurrentValues();
  for (const std::string& key : design.Keys()) EXPECT_EQ(current.Find(key), design.Find(key)) << key;
  // Captions, places, containers and initial states come from the rows.
  EXPECT_EQ(static_cast<ui::OptionButton&>(d.Control("optType", 2)).Caption(), "Three");
  EXPECT_EQ(d.Control("optType", 1).Left(), 1020);
  EXPECT_FALSE(d.Usable("txtInto"));
  EXPECT_FALSE(d.Usable("txtLimit"));
  EXPECT_EQ(d.Text("txtLimit"), "10");
  d.PressCancel();
}

TEST(DialogueFormTableTest, FaultsOfATableAreNamed) {
  constexpr ControlRow kTwice[] = {{.name = "txtData", .kind = kTextBox}, {.name = "TXTDATA", .kind = kTextBox}};
  constexpr ControlRow kOutside[] = {{.name = "chkA", .kind = kCheckBox, .in = "fraA"}, {.name = "fraA", .kind = kFrame}};
  constexpr ControlRow kInLabel[] = {{.name = "lblA", .kind = kLabel}, {.name = "chkA", .kind = kCheckBox, .in = "lblA"}};
  constexpr ControlRow kGood[] = {{.name = "lblA", .kind = kLabel}, {.name = "txtA", .kind = kTextBox}};
  // Frames of a control array hold controls by their index.
  constexpr ControlRow kInMember[] = {{.name = "fraA", .kind = kFrame, .index = 0},
                                      {.name = "chkA", .kind = kCheckBox, .in = "fraA", .inIndex = 0},
                                      {.name = "chkB", .kind = kCheckBox, .in = "fraA", .inIndex = 1}};
  constexpr std::string_view kNone[] = {"txtA"};
  constexpr std::string_view kUnknown[] = {"txtB"};
  constexpr std::string_view kLabelKept[] = {"lblA"};
  constexpr std::string_view kKeptTwice[] = {"txtA", "TxtA"};
  const std::vector<std::pair<DialogueForm, std::string>> cases = {
      {{"dlg_T", "T", 0, {}, kTwice, {}}, "dlg_T: the control TXTDATA is declared twice"},
      {{"dlg_T", "T", 0, {}, kOutside, {}}, "dlg_T: chkA is in fraA, which is no frame or tab container declared before it"},
      {{"dlg_T", "T", 0, {}, kInLabel, {}}, "dlg_T: chkA is in lblA, which is no frame or tab container declared before it"},
      {{"dlg_T", "T", 0, {}, kInMember, {}}, "dlg_T: chkB is in fraA1, which is no frame or tab container declared before it"},
      {{"dlg_T", "T", 0, {}, kGood, kUnknown}, "dlg_T: the kept control txtB is not declared"},
      {{"dlg_T", "T", 0, {}, kGood, kLabelKept}, "dlg_T: the kept control lblA keeps no value"},
      {{"dlg_T", "T", 0, {}, kGood, kKeptTwice}, "dlg_T: the control TxtA is kept twice"},
  };
  for (const auto& [form, message] : cases) {
    try {
      CheckFormTable(form);
      ADD_FAILURE() << "no fault found: " << message;
    } catch (const std::logic_error& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
  EXPECT_NO_THROW(CheckFormTable({"dlg_T", "T", 0, {}, kGood, kNone}));
}

TEST_F(DialogueFrameTest, RulesShowExcludeEnableAndPick) {
  dlg_Sample dialogue(bench.services, {.okNeedsData = true});
  DialogueDriver d(dialogue);
  d.Open();
  // OK waits for the data, whichever way it comes.
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1", "X2"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1, X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtData", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));

  // A box shows its group and runs the dialogue's own handler too.
  d.Tick("chkSave");
  EXPECT_TRUE(d.Usable("txtInto"));
  EXPECT_EQ(dialogue.chkSaveClicks, 1);
  d.Untick("chkSave");
  EXPECT_FALSE(d.Usable("txtInto"));

  // Two boxes that exclude each other.
  d.Tick("chkUp");
  d.Tick("chkDown");
  EXPECT_EQ(d.Text("chkUp"), "0");
  d.Tick("chkUp");
  EXPECT_EQ(d.Text("chkDown"), "0");
  EXPECT_EQ(d.Text("chkUp"), "1");

  // Restored values run the rules as the user's clicks do.
  d.Tick("chkSave");
  d.SetText("txtInto", "X5");
  d.SetText("txtData", "X1");
  d.PressOk();
  d.Open();
  EXPECT_TRUE(d.Usable("txtInto"));
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressCancel();
}

TEST_F(DialogueFrameTest, NotesAreShownAndTheCommandStillGoesThenTheWorksheetScrolls) {
  dlg_Sample dialogue(bench.services, {.caption = "Duplicate", .build = [](const CommandInputs& in) {
                                          return CommandOutcome::Send("INPut @B.WOR " + in.values.Text("txtData") +
                                                                      ";INTo X2 'Height'")
                                              .Note("The receiving worksheet holds " +
                                                    std::to_string(WsGetElementsInUse(in.worksheet, kColumns)) + " columns")
                                              .ScrollTo("X2 'Height'");
                                        },
                                        .echoes = false});
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  bench.prompts.Answer(ui::Reply::Ok, "The receiving worksheet holds 3 columns");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(bench.prompts.Questions().size(), 1u);
  EXPECT_EQ(bench.prompts.Questions()[0].buttons, ui::MessageButtons::Ok);  // the command goes whatever is answered
  EXPECT_EQ(bench.prompts.Questions()[0].title, "Duplicate");
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("INPut @B.WOR X1;INTo X2 'Height'"));
  EXPECT_THAT(bench.output.appends, IsEmpty());  // this dialogue echoes nothing
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 2"));  // the lowest column named
  EXPECT_EQ(dialogue.SavedState().values.Text("txtData"), "X1");
}

TEST_F(DialogueFrameTest, AnOkOnlyRefusalKeepsTheDialogueOpenAndScrollsNothing) {
  dlg_Sample dialogue(bench.services, {.build = [](const CommandInputs&) {
                                          CommandOutcome outcome = CommandOutcome::Refuse(
                                              "You can not use column names from that worksheet", BoxStyle::kInformation);
                                          return outcome.ScrollTo("X1");
                                        }});
  DialogueDriver d(dialogue);
  d.Open();
  bench.prompts.Answer(ui::Reply::Ok, "You can not use column names");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  ASSERT_EQ(bench.prompts.Questions().size(), 1u);
  EXPECT_EQ(bench.prompts.Questions()[0].buttons, ui::MessageButtons::Ok);
  EXPECT_EQ(bench.prompts.Questions()[0].title, "Tolvar");
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, IsEmpty());
  EXPECT_TRUE(dialogue.SavedState().values.Empty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues

namespace tolvar::dialogues {
namespace {

// A form with the list controls the pickers use.
class frmLists final : public ui::Form {
 public:
  frmLists() : Form("frmLists") {}
  ui::ListBox* lstData = nullptr;
  ui::ListBox* lstLevels = nullptr;
  ui::ComboBox* cboList = nullptr;
  ui::ComboBox* cboTyped = nullptr;
  ui::TextBox* txtData = nullptr;
  ui::CommandButton* cmdData = nullptr;
  int txtDataChanges = 0;

 protected:
  void CreateControls() override {
    lstData = &Add<ui::ListBox>("lstData");
    lstData->Move(120, 1000, 2400, 1500);
    lstLevels = &Add<ui::ListBox>("lstLevels");
    lstLevels->SetMultiSelect(ui::MultiSelect::Simple);
    cboList = &Add<ui::ComboBox>("cboList");
    cboList->SetStyle(ui::ComboStyle::DropDownList);
    cboTyped = &Add<ui::ComboBox>("cboTyped");
    txtData = &Add<ui::TextBox>("txtData");
    txtData->Move(120, 120, 1000, 300);
    txtData->OnChange = [this] { ++txtDataChanges; };
    cmdData = &Add<ui::CommandButton>("cmdData");
  }
};

std::vector<std::string> ItemsOf(const ui::ListBox& list) { return GetListItems(list); }
std::vector<std::string> ItemsOf(const ui::ComboBox& combo) { return GetListItems(combo); }

TEST_F(DialogueFrameTest, ListControlsFillChooseAndPick) {
  frmLists form;
  form.Load();
  const WorksheetView& ws = bench.services.worksheet;

  // A list box that showed X3 chooses X3(Height) again after it is refilled.
  form.lstData->AddItem("X3");
  form.lstData->SetListIndex(0);
  FillElementList(*form.lstData, ws, kColumns, {.withData = true}, {.clearFirst = true});
  EXPECT_THAT(ItemsOf(*form.lstData), ElementsAre("X1", "X2", "X3(Height)"));
  EXPECT_EQ(form.lstData->Text(), "X3(Height)");

  // A drop-down list gets its blank item and chooses nothing by default, or the index asked for.
  FillElementList(*form.cboList, ws, kColumns, {.withData = true});
  EXPECT_THAT(ItemsOf(*form.cboList), ElementsAre("X1", "X2", "X3(Height)", ""));
  EXPECT_EQ(form.cboList->ListIndex(), -1);
  FillElementList(*form.cboList, ws, kColumns, {.withData = true}, {.clearFirst = true, .selectIndex = 0});
  EXPECT_EQ(form.cboList->Text(), "X1");
  FillElementList(*form.cboList, ws, kColumns, {.withData = true}, {.clearFirst = true, .selectIndex = 9});
  EXPECT_EQ(form.cboList->ListIndex(), -1);
  // An editable combo box gets no blank item; FillColumnList chooses its previous text again.
  form.cboTyped->SetText("X2");
  FillColumnList(*form.cboTyped, ws);
  EXPECT_THAT(ItemsOf(*form.cboTyped), ElementsAre("X1", "X2", "X3(Height)"));
  EXPECT_EQ(form.cboTyped->ListIndex(), 1);
  EXPECT_EQ(FindListIndex(*form.cboTyped, "X3"), 2);

  // Single choice: a named column goes in by its name; the separator follows the caret.
  form.lstData->SetListIndex(2);
  AddSelectionToTextBox(*form.lstData, *form.txtData);
  EXPECT_EQ(form.txtData->Text(), "'Height'");
  form.txtData->SetSelStart(0);
  form.lstData->SetListIndex(0);
  AddSelectionToTextBox(*form.lstData, *form.txtData);
  EXPECT_EQ(form.txtData->Text(), "X1, 'Height'");
  form.cboList->SetListIndex(2);
  form.txtData->SetSelStart(static_cast<int>(form.txtData->Text().size()));
  AddSelectionToTextBox(*form.cboList, *form.txtData);
  EXPECT_EQ(form.txtData->Text(), "X1, 'Height', X3");

  // Level numbers of the chosen items.
  for (const char* level : {"low", "mid", "high"}) form.lstLevels->AddItem(level);
  form.lstLevels->SetSelected(0, true);
  form.lstLevels->SetSelected(2, true);
  form.txtData->SetText("");
  AddItemPositionsToTextBox(*form.lstLevels, *form.txtData);
  EXPECT_EQ(form.txtData->Text(), " 1  3");

  // The picker's layout, and a text naming what the list lacks is emptied.
  form.txtData->SetText("X1-X4");
  const int changes = form.txtDataChanges;
  PlaceListUnderTextBox(*form.lstData, *form.txtData, form.cmdData);
  EXPECT_EQ(form.txtData->Text(), "");
  EXPECT_EQ(form.txtDataChanges, changes + 1);
  EXPECT_EQ(form.lstData->Top(), form.txtData->Top() + form.txtData->Height());
  EXPECT_EQ(form.cmdData->Left(), form.txtData->Left() + form.txtData->Width());
  form.txtData->SetText("X1-X3");
  RemoveUnknownElements(*form.lstData, *form.txtData);
  EXPECT_EQ(form.txtData->Text(), "X1-X3");

  SetControlsVisible(false, {form.txtData, nullptr, form.cmdData});
  EXPECT_FALSE(form.txtData->Visible());
  EXPECT_FALSE(form.cmdData->Visible());
  SetControlsEnabled(false, {form.lstData});
  EXPECT_FALSE(form.lstData->Enabled());
  form.Unload();
}

// A table form whose restored text may name columns that no longer hold data.
CommandOutcome PickedCommand(const CommandInputs& in) { return CommandOutcome::Send("SAMple " + in.values.Text("txtData")); }
constexpr ControlRow kPickedControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 435, 3000, 1500}, .fill = Columns{.withData = true}},
};
constexpr std::string_view kPickedKept[] = {"txtData"};
constexpr FormRule kPickedRules[] = {EmptyWhenUnlisted("txtData", "lstData")};
constinit const DialogueForm kPickedForm = {.name = "dlg_Picked", .caption = "Picked", .size = {0, 0, 4800, 2400},
                                            .controls = kPickedControls, .kept = kPickedKept, .rules = kPickedRules,
                                            .build = PickedCommand};

TEST_F(DialogueFrameTest, ARestoredTextNamingWhatTheListLacksIsEmptiedAtOpening) {
  Dialogue dialogue(kPickedForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X2-X3");
  d.PressOk();
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X2-X3");
  d.PressCancel();
  bench.OpenWorksheet(WorksheetWithColumns({{"", 10}, {"", 10}, {"Height", 0}}), "a.wor");  // X3 emptied
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "");
  d.PressCancel();
}

// A factor and the columns that hold one value per level of it (contrasts, say).
CommandOutcome LevelsCommand(const CommandInputs& in) {
  return CommandOutcome::Send("CON " + in.values.Text("txtContrast"));
}
// clang-format off
constexpr ControlRow kLevelsControls[] = {
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 120, 3000, 315}, .fill = Columns{.withData = true, .factor = true}},
    {.name = "txtContrast", .kind = kTextBox, .at = {120, 555, 3000, 315}},
    {.name = "lstContrast", .kind = kListBox, .at = {120, 870, 3000, 1200},
     .fill = Columns{.withData = true, .factor = false}},
};
constexpr std::string_view kLevelsKept[] = {"cboFactor", "txtContrast"};
constexpr FormRule kLevelsRules[] = {
    RefillOfLevels("lstContrast", "cboFactor", ""),
    PickInto("txtContrast", "lstContrast", ""),
    EmptyWhenUnlisted("txtContrast", "lstContrast"),
};
constinit const DialogueForm kLevelsForm = {.name = "dlg_Levels", .caption = "Levels", .size = {0, 0, 4800, 2400},
                                            .controls = kLevelsControls, .kept = kLevelsKept, .rules = kLevelsRules,
                                            .build = LevelsCommand};
// clang-format on

TEST_F(DialogueFrameTest, AListOfTheFactorsLevelsKeepsAPickItStillOffers) {
  // X1 a factor of three levels, X2 of four; X3 and X4 'c2' hold three values, X5 four, X6 twelve.
  worksheet::Worksheet ws = WorksheetWithColumns(
      {{"", 12, 0, worksheet::kFactor}, {"", 12, 0, worksheet::kFactor}, {"", 3}, {"c2", 3}, {"", 4}, {"", 12}});
  ws.columns[0].degreesOfFreedom = 2;
  ws.columns[1].degreesOfFreedom = 3;
  bench.OpenWorksheet(ws);
  Dialogue dialogue(kLevelsForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_THAT(d.Items("lstContrast"), ElementsAre("X3", "X4(c2)", "X5", "X6"));  // no factor: any length
  d.Choose("cboFactor", "X1");
  EXPECT_THAT(d.Items("lstContrast"), ElementsAre("X3", "X4(c2)"));
  d.SetText("txtContrast", "X3 X4");
  d.Choose("cboFactor", "X2");
  EXPECT_THAT(d.Items("lstContrast"), ElementsAre("X5"));
  EXPECT_EQ(d.Text("txtContrast"), "");  // the columns are not offered any more

  d.Choose("cboFactor", "X1");
  d.SetText("txtContrast", "X4");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CON X4"));
  d.Open();  // restoring the factor refills the list before and after the text comes back
  EXPECT_EQ(d.Text("cboFactor"), "X1");
  EXPECT_EQ(d.Text("txtContrast"), "X4");
  d.Choose("cboFactor", "X1");  // the same factor chosen again keeps it too
  EXPECT_EQ(d.Text("txtContrast"), "X4");
  d.PressCancel();

  ws.columns[0].degreesOfFreedom = 3;  // X1 now has four levels: X4 is no contrast of it
  bench.OpenWorksheet(ws);
  d.Open();
  EXPECT_EQ(d.Text("txtContrast"), "");
  EXPECT_THAT(d.Items("lstContrast"), ElementsAre("X5"));
  d.PressCancel();
}

// A factor and one of its levels, sent by number.
CommandOutcome LevelCommand(const CommandInputs& in) {
  const std::string& factor = in.values.Text("cboFactor");
  return CommandOutcome::Send("LEV " + factor + " " + std::to_string(LevelNumber(in.worksheet, factor, in.values.Text("cboLevel"))));
}
// clang-format off
constexpr ControlRow kLevelControls[] = {
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 120, 3000, 315}, .fill = Columns{.withData = true, .factor = true}},
    {.name = "cboLevel", .kind = kComboBox, .at = {120, 555, 3000, 315}},
};
constexpr std::string_view kLevelKept[] = {"cboFactor", "cboLevel"};
constexpr FormRule kLevelRules[] = {ListLevelsOf("cboLevel", "cboFactor")};
constinit const DialogueForm kLevelForm = {.name = "dlg_Level", .caption = "Level", .size = {0, 0, 4800, 1800},
                                           .controls = kLevelControls, .kept = kLevelKept, .rules = kLevelRules,
                                           .build = LevelCommand};
// clang-format on

TEST_F(DialogueFrameTest, AFactorsLevelsAreOfferedAndARestoredLevelKeepsItsNumber) {
  worksheet::Worksheet ws = WorksheetWithColumns({{"", 12, 0, worksheet::kFactor}, {"", 12, 0, worksheet::kFactor}, {"", 12}});
  ws.columns[0].degreesOfFreedom = 2;
  ws.columns[1].degreesOfFreedom = 3;
  bench.OpenWorksheet(ws);
  Dialogue dialogue(kLevelForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_THAT(d.Items("cboLevel"), ElementsAre());  // no factor: no levels
  d.Choose("cboFactor", "X2");
  EXPECT_THAT(d.Items("cboLevel"), ElementsAre("1", "2", "3", "4"));
  d.Choose("cboLevel", "4");
  d.Choose("cboFactor", "X1");  // a level the other factor lacks goes
  EXPECT_THAT(d.Items("cboLevel"), ElementsAre("1", "2", "3"));
  EXPECT_EQ(d.Text("cboLevel"), "");
  d.Choose("cboLevel", "3");
  d.PressOk();
  d.Open();  // the factor comes back first, then its level
  EXPECT_EQ(d.Text("cboLevel"), "3");
  d.SetText("cboLevel", "7");  // typed, none of the levels
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("LEV X1 3", "LEV X1 0"));
}

// A button that opens another dialogue: the data among the worksheet's columns, or no opening.
CommandOutcome DataAmongColumns(const CommandInputs& in) {
  if (in.values.Text("txtData").empty()) return CommandOutcome::Refuse("Give the data first");
  return CommandOutcome::Send(in.values.Text("txtData") + " of " +
                              std::to_string(WsGetElementCapacity(in.worksheet, kColumns)) + " columns");
}
constexpr DialogueOpening kStylesOpening = {.dialogue = "dlg_Styles", .input = DataAmongColumns};
// clang-format off
constexpr ControlRow kOpenerControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "chkGiven", .kind = kCheckBox, .caption = "Given styles", .at = {120, 600, 1800, 285}},
    {.name = "cmdStyles", .kind = kCommandButton, .caption = "Styles", .at = {2040, 555, 1080, 375}},
    {.name = "lblGiven", .kind = kLabel, .caption = "The plot uses the given styles", .at = {120, 1080, 3000, 255}, .visible = false},
};
// clang-format on
constexpr FormRule kOpenerRules[] = {
    OpensDialogue("cmdStyles", kStylesOpening, "chkGiven"),
    ShowWhileTicked("chkGiven", "lblGiven"),
};
constinit const DialogueForm kOpenerForm = {.name = "dlg_Opener",
                                            .caption = "Opener",
                                            .size = {0, 0, 5400, 2400},
                                            .controls = kOpenerControls,
                                            .rules = kOpenerRules,
                                            .build = SampleCommand};

TEST_F(DialogueFrameTest, AButtonOpensAnotherDialogueWithWhatTheFormGivesItThenTicksItsBoxes) {
  Dialogue dialogue(kOpenerForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ASSERT_TRUE(OpeningOf(kOpenerRules[0]));
  EXPECT_EQ(OpeningOf(kOpenerRules[0])->dialogue, "dlg_Styles");
  EXPECT_EQ(OpeningOf(kOpenerRules[1]), nullptr);

  // The input's refusal opens nothing.
  bench.prompts.Answer(ui::Reply::Ok, "Give the data first");
  d.Click("cmdStyles");
  EXPECT_THAT(bench.program.openings, IsEmpty());
  EXPECT_EQ(d.Text("chkGiven"), "0");

  // A dialogue the program cannot show leaves the box as it is.
  d.SetText("txtData", "X1");
  d.Click("cmdStyles");
  EXPECT_THAT(bench.program.openings, ElementsAre("dlg_Styles X1 of 3 columns"));
  EXPECT_EQ(d.Text("chkGiven"), "0");

  // Shown: the box is ticked once it has closed, as the user's tick would (its rule follows).
  std::string givenWhileOpen;
  bench.program.showDialogue = [&](std::string_view, const std::string&) {
    givenWhileOpen = d.Text("chkGiven");
    return true;
  };
  d.Click("cmdStyles");
  EXPECT_EQ(givenWhileOpen, "0");
  EXPECT_EQ(d.Text("chkGiven"), "1");
  EXPECT_TRUE(d.Usable("lblGiven"));
  EXPECT_THAT(bench.commands.Sent(), IsEmpty()) << "the opener sends nothing of its own";
  d.PressCancel();
}

// Builders see the graph defaults the configuration holds now (the Options dialogue's default
// buttons change them while the program runs), for plot settings given as -1.
TEST_F(DialogueFrameTest, BuildersSeeTheGraphDefaultsConfiguredNow) {
  EXPECT_EQ(FactsOf(bench.services).graphDefaults,
            (GraphDefaults{.lineType = 1, .lineStyle = 1, .symbolType = 1, .symbolSize = 2}));
  bench.program.settings.graphLineStyle.current = 3;
  bench.program.settings.graphSymbolType.current = 5;
  bench.program.settings.graphSymbolSize.current = 4;
  bench.program.settings.graphLineType.saved = 2;  // saved, not current: not in force
  EXPECT_EQ(FactsOf(bench.services).graphDefaults,
            (GraphDefaults{.lineType = 1, .lineStyle = 3, .symbolType = 5, .symbolSize = 4}));
}

TEST_F(DialogueFrameTest, OpensInTheMiddleOfTheMainWindowWithoutMinimiseOrMaximise) {
  QMainWindow main;
  main.setGeometry(40, 30, 700, 600);  // inside the test screen, so that the middle is inside too
  main.show();
  dlg_Sample dialogue(bench.services, {.caption = "Sample Statistics"});
  DialogueDriver d(dialogue);
  d.Open();
  dialogue.Show();
  const QWidget* window = dialogue.Window();
  ASSERT_NE(window, nullptr);
  const QPoint offset = window->frameGeometry().center() - main.frameGeometry().center();
  // Within the rounding of odd sizes.
  EXPECT_LE(std::abs(offset.x()), 2) << offset.x();
  EXPECT_LE(std::abs(offset.y()), 2) << offset.y();
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  d.PressCancel();
}

// A form that forgets the columns an earlier command carried over: its opening's rules still see
// them (the box shows them), then they are gone; its own command carries columns over again.
std::optional<std::string> CarriedOverAtOpening(const CommandInputs& in) { return in.program.carriedOverColumns; }
CommandOutcome CarryingOverCommand(const CommandInputs& in) {
  CommandOutcome outcome = CommandOutcome::Send("CARry " + in.values.Text("txtData"));
  outcome.carryOver = "X7";
  return outcome;
}
constexpr ControlRow kForgetterControls[] = {{.name = "txtData", .kind = kTextBox, .at = {120, 120, 3000, 315}}};
constexpr FormRule kForgetterRules[] = {
    ForgetsCarriedOverColumns(),
    DeriveFromProgram<CarriedOverAtOpening>("txtData", ""),
};
constinit const DialogueForm kForgetterForm = {.name = "dlg_Forgetter", .caption = "Forgetter",
                                               .size = {0, 0, 3600, 1200}, .controls = kForgetterControls,
                                               .rules = kForgetterRules, .build = CarryingOverCommand};

TEST_F(DialogueFrameTest, AFormThatForgetsCarriedOverColumnsDropsThemAtEachOpening) {
  std::string& carried = bench.program.Exchange().carriedOverColumns;
  carried = "X3-X5";
  dlg_Sample other(bench.services);
  DialogueDriver o(other);
  o.Open();
  o.PressCancel();
  EXPECT_EQ(carried, "X3-X5") << "a form without the rule keeps them";

  Dialogue dialogue(kForgetterForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X3-X5");
  EXPECT_EQ(carried, "");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CARry X3-X5"));
  EXPECT_EQ(carried, "X7");
  d.Open();
  EXPECT_EQ(carried, "");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues
