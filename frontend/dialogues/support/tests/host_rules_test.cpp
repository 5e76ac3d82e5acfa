// The dialogues' host rules: the frame's table holds every kind once, and the rules that the
// frame's other tests do not drive work on small forms of their own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;
using testing::WorksheetWithColumns;

TEST(HostRules, EveryKindHasOneRowThatSaysHowTheFrameCarriesItOut) {
  std::set<int> kinds;
  for (const HostRuleRow& row : Dialogue::HostRules()) {
    EXPECT_TRUE(kinds.insert(row.kind).second) << "kind " << row.kind << " has two rows";
    // A wired rule has its wiring; a flag or an answered value is read where it acts.
    EXPECT_EQ(row.wire != nullptr, row.use == HostRuleUse::kWired) << "kind " << row.kind;
    if (row.atOpening) EXPECT_EQ(row.use, HostRuleUse::kWired) << "kind " << row.kind;
    EXPECT_EQ(FindHostRule(row.kind), &row);
  }
  for (int kind = kPickInto; kind <= kAnswersItsCaller; ++kind)
    EXPECT_TRUE(kinds.contains(kind)) << "kind " << kind << " has no row";
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kAnswersItsCaller));
  EXPECT_EQ(FindHostRule(0), nullptr);
  EXPECT_EQ(FindHostRule(kAnswersItsCaller + 1), nullptr);
}

// X1 and X2 'Rain' of 5 values, X3 of 8, X4 to X6 empty.
worksheet::Worksheet HostPickSample() { return WorksheetWithColumns({{"", 5}, {"Rain", 5}, {"", 8}, {"", 0}, {"", 0}, {"", 0}}); }

CommandOutcome HostSendNothing(const CommandInputs& /*in*/) { return CommandOutcome::Send("NOTHING"); }

// ---- Picking and proposing columns -----------------------------------------------------------

// clang-format off
constexpr ControlRow kHostPickControls[] = {
    {.name = "txtPick", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "cboKeep", .kind = kComboBox, .at = {3240, 120, 1500, 315}, .fill = Columns{.withData = true}},
    {.name = "txtOfLength", .kind = kTextBox, .at = {120, 555, 3000, 315}},
    {.name = "cmdOfLength", .kind = kCommandButton, .caption = "<", .at = {3240, 555, 315, 315}},
    {.name = "lstOfLength", .kind = kListBox, .at = {3660, 555, 1500, 1200}, .fill = Columns{.withData = true}},
    {.name = "txtFrom", .kind = kTextBox, .at = {120, 1995, 1500, 315}},
    {.name = "txtInto", .kind = kTextBox, .at = {1740, 1995, 1500, 315}},
    {.name = "txtCount", .kind = kTextBox, .at = {120, 2430, 1500, 315}},
    {.name = "txtSamples", .kind = kTextBox, .at = {1740, 2430, 1500, 315}},
    {.name = "chkThree", .kind = kCheckBox, .caption = "Three", .at = {120, 2865, 1500, 285}},
    {.name = "txtAsMany", .kind = kTextBox, .at = {1740, 2865, 1500, 315}},
};
// clang-format on
std::string HostThreeOrOne(const ControlValues& values) { return values.Ticked("chkThree") ? "3" : "1"; }
constexpr FormRule kHostPickRules[] = {
    PickIntoKeepingChoice("txtPick", "cboKeep"),
    PickIntoOfLength("txtOfLength", "lstOfLength", "cmdOfLength"),
    ProposeFreeColumns("txtInto", "txtFrom"),
    ProposeFreeColumnsFor("txtSamples", "txtCount"),
    ProposeFreeColumnsAsMany("txtAsMany", "chkThree", HostThreeOrOne),
};
constinit const DialogueForm kHostPickForm = {.name = "dlg_PickSample", .caption = "Pick", .size = {0, 0, 5400, 3600},
                                          .controls = kHostPickControls, .rules = kHostPickRules, .build = HostSendNothing};

TEST(HostRules, PickersPutTheChosenColumnsIntoTheirBoxes) {
  DialogueBench bench;
  bench.OpenWorksheet(HostPickSample());
  Dialogue dialogue(kHostPickForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();

  // The combo box adds its choice and keeps it.
  d.Choose("cboKeep", "X3");
  EXPECT_EQ(d.Text("txtPick"), "X3");
  EXPECT_EQ(d.Text("cboKeep"), "X3");
  d.Choose("cboKeep", "X2(Rain)");
  EXPECT_EQ(d.Text("txtPick"), "X3, X2");

  // A pick of a column of 5 values leaves the columns of 5 values on offer; an emptied box
  // gives all back.
  EXPECT_THAT(d.Items("lstOfLength"), ElementsAre("X1", "X2(Rain)", "X3"));
  d.Choose("lstOfLength", "X1");
  d.Click("cmdOfLength");
  EXPECT_EQ(d.Text("txtOfLength"), "X1");
  EXPECT_THAT(d.Items("lstOfLength"), ElementsAre("X1", "X2(Rain)"));
  d.SetText("txtOfLength", "");
  EXPECT_THAT(d.Items("lstOfLength"), ElementsAre("X1", "X2(Rain)", "X3"));
  d.PressCancel();
}

TEST(HostRules, ProposalsOfFreeColumnsFollowWhatTheyCount) {
  DialogueBench bench;
  bench.OpenWorksheet(HostPickSample());
  Dialogue dialogue(kHostPickForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("txtAsMany"), "X4");  // at opening, as many as the function says

  struct Proposal {
    const char* source;
    const char* typed;
    const char* into;
    const char* proposed;
  };
  const Proposal kProposals[] = {
      {"txtFrom", "X1 X2", "txtInto", "X4, X5"},     // as many as the box names
      {"txtFrom", "X1-X3", "txtInto", "X4-X6"},
      {"txtFrom", "X1-X3 X1", "txtInto", ""},        // too few are free
      {"txtCount", "2", "txtSamples", "X4, X5"},     // as many as the number
      {"txtCount", "2.9", "txtSamples", "X4, X5"},    // its whole part
      {"txtCount", "0", "txtSamples", ""},
      {"txtCount", "4", "txtSamples", ""},
  };
  for (const Proposal& p : kProposals) {
    d.SetText(p.source, p.typed);
    EXPECT_EQ(d.Text(p.into), p.proposed) << p.source << " " << p.typed;
  }
  d.Tick("chkThree");
  EXPECT_EQ(d.Text("txtAsMany"), "X4-X6");
  d.Untick("chkThree");
  EXPECT_EQ(d.Text("txtAsMany"), "X4");
  d.PressCancel();
}

// ---- Refilling lists and listing what a box names ---------------------------------------------

// clang-format off
constexpr ControlRow kHostRefillControls[] = {
    {.name = "txtNamed", .kind = kTextBox, .at = {120, 120, 1500, 315}},
    {.name = "cboLeaving", .kind = kComboBox, .at = {1740, 120, 1500, 315}, .fill = Columns{.withData = true}},
    {.name = "txtItem", .kind = kTextBox, .at = {120, 555, 1500, 315}},
    {.name = "cboSame", .kind = kComboBox, .at = {1740, 555, 1500, 315}, .fill = Columns{.withData = true}},
    {.name = "cboLengthOf", .kind = kComboBox, .at = {120, 990, 1500, 315}, .fill = Columns{.withData = true}},
    {.name = "cboAfresh", .kind = kComboBox, .at = {1740, 990, 1500, 315}, .fill = Columns{.withData = true}},
    {.name = "txtTerms", .kind = kTextBox, .at = {120, 1425, 1500, 315}},
    {.name = "cboTerm", .kind = kComboBox, .at = {1740, 1425, 1500, 315}},
    {.name = "cboTermOrNone", .kind = kComboBox, .at = {3360, 1425, 1500, 315}},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1860, 1500, 315}, .fill = Columns{.withData = true}},
    {.name = "txtLevels", .kind = kTextBox, .at = {1740, 1860, 1500, 315}},
};
// clang-format on
constexpr FormRule kHostRefillRules[] = {
    RefillLeavingOut("cboLeaving", "txtNamed"),
    RefillOfLength("cboSame", "txtItem"),
    RefillAfreshOfLength("cboAfresh", "cboLengthOf"),
    ListElementsOf("cboTerm", "txtTerms"),
    ListElementsOfThenBlank("cboTermOrNone", "txtTerms"),
    LevelsOfFactor("txtLevels", "cboFactor"),
};
constinit const DialogueForm kHostRefillForm = {.name = "dlg_RefillRules", .caption = "Refill", .size = {0, 0, 5400, 2700},
                                            .controls = kHostRefillControls, .rules = kHostRefillRules, .build = HostSendNothing};

TEST(HostRules, ListsFollowTheBoxesTheyAreRefilledFrom) {
  DialogueBench bench;
  // X7 a factor of three levels.
  worksheet::Worksheet ws = WorksheetWithColumns(
      {{"", 5}, {"Rain", 5}, {"", 8}, {"", 0}, {"", 0}, {"", 0}, {"", 8, 0, worksheet::kFactor}});
  ws.columns[6].degreesOfFreedom = 2;
  bench.OpenWorksheet(ws);
  Dialogue dialogue(kHostRefillForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  const std::vector<std::string> all = {"X1", "X2(Rain)", "X3", "X7"};
  EXPECT_EQ(d.Items("cboLeaving"), all);

  // Leaving out what the box names.
  d.SetText("txtNamed", "X1 X3");
  EXPECT_THAT(d.Items("cboLeaving"), ElementsAre("X2(Rain)", "X7"));
  // As long as the column the box names, that column left out, the text kept.
  d.SetText("cboSame", "typed");
  d.SetText("txtItem", "X1");
  EXPECT_THAT(d.Items("cboSame"), ElementsAre("X2(Rain)"));
  EXPECT_EQ(d.Text("cboSame"), "typed");
  d.SetText("txtItem", "");
  EXPECT_EQ(d.Items("cboSame"), all);
  // Afresh: as long as the column chosen, and nothing chosen after.
  d.SetText("cboAfresh", "X1");
  d.Choose("cboLengthOf", "X3");
  EXPECT_THAT(d.Items("cboAfresh"), ElementsAre("X3", "X7"));
  EXPECT_EQ(d.Text("cboAfresh"), "");

  // The elements a list names, in order and with repeats; the second list ends with a blank.
  d.SetText("txtTerms", "X1-X2 X7.X3 X1");
  EXPECT_THAT(d.Items("cboTerm"), ElementsAre("X1", "X2(Rain)", "X7", "X3", "X1"));
  EXPECT_THAT(d.Items("cboTermOrNone"), ElementsAre("X1", "X2(Rain)", "X7", "X3", "X1", ""));
  d.SetText("txtTerms", "");
  EXPECT_THAT(d.Items("cboTerm"), IsEmpty());
  EXPECT_THAT(d.Items("cboTermOrNone"), IsEmpty());

  // A factor gives its levels and fixes the box; another column frees it.
  d.Choose("cboFactor", "X7");
  EXPECT_EQ(d.Text("txtLevels"), "3");
  EXPECT_FALSE(d.Usable("txtLevels"));
  d.Choose("cboFactor", "X1");
  EXPECT_TRUE(d.Usable("txtLevels"));
  d.PressCancel();
}

// ---- Flags: a form with the flag against the same form without it ----------------------------

CommandOutcome HostRefuseEmpty(const CommandInputs& in) {
  if (in.values.Text("txtValue").empty()) return CommandOutcome::Refuse("Type a value");
  return CommandOutcome::Send("VAL " + in.values.Text("txtValue"));
}
constexpr ControlRow kHostFlagControls[] = {{.name = "txtValue", .kind = kTextBox, .at = {120, 120, 1500, 315}}};
constexpr std::string_view kHostFlagKept[] = {"txtValue"};
constexpr FormRule kTitledRules[] = {MessagesTitledWithProgram()};
constexpr FormRule kNotJoiningRules[] = {JoinsNoLastDialogues()};
constexpr FormRule kEveryWorksheetRules[] = {KeptForEveryWorksheet()};
constinit const DialogueForm kPlainFlagForm = {.name = "dlg_Flag", .caption = "Flag", .size = {0, 0, 3000, 1200},
                                               .controls = kHostFlagControls, .kept = kHostFlagKept, .build = HostRefuseEmpty};
constinit const DialogueForm kTitledForm = {.name = "dlg_Flag", .caption = "Flag", .size = {0, 0, 3000, 1200},
                                            .controls = kHostFlagControls, .kept = kHostFlagKept, .rules = kTitledRules,
                                            .build = HostRefuseEmpty};
constinit const DialogueForm kNotJoiningForm = {.name = "dlg_Flag", .caption = "Flag", .size = {0, 0, 3000, 1200},
                                                .controls = kHostFlagControls, .kept = kHostFlagKept,
                                                .rules = kNotJoiningRules, .build = HostRefuseEmpty};
constinit const DialogueForm kEveryWorksheetForm = {.name = "dlg_Flag", .caption = "Flag", .size = {0, 0, 3000, 1200},
                                                    .controls = kHostFlagControls, .kept = kHostFlagKept,
                                                    .rules = kEveryWorksheetRules, .build = HostRefuseEmpty};

// What one run shows: the refusal's title, whether OK joined the last dialogues, and what the
// box reads when the dialogue opens again on another worksheet.
struct FlagRun {
  std::string refusalTitle;
  bool joinedLastDialogues = false;
  std::string keptOnAnotherWorksheet;
  friend bool operator==(const FlagRun&, const FlagRun&) = default;
  friend std::ostream& operator<<(std::ostream& out, const FlagRun& run) {
    return out << run.refusalTitle << " / " << run.joinedLastDialogues << " / " << run.keptOnAnotherWorksheet;
  }
};

FlagRun RunFlagForm(const DialogueForm& form) {
  DialogueBench bench;
  bench.OpenWorksheet(HostPickSample(), "a.wor");
  Dialogue dialogue(form, bench.services);
  DialogueDriver d(dialogue);
  FlagRun run;
  d.Open();
  bench.prompts.Answer(ui::Reply::Ok, "Type a value");
  d.PressOk();
  if (!bench.prompts.Questions().empty()) run.refusalTitle = bench.prompts.Questions().back().title;
  d.SetText("txtValue", "7");
  d.PressOk();
  run.joinedLastDialogues = !bench.events.Captions().empty();
  bench.OpenWorksheet(HostPickSample(), "b.wor");
  d.Open();
  run.keptOnAnotherWorksheet = d.Text("txtValue");
  d.PressCancel();
  return run;
}

TEST(HostRules, FlagsChangeOnlyWhatTheyName) {
  struct FlagCase {
    const DialogueForm* form;
    FlagRun run;
  };
  const FlagCase kCases[] = {
      {&kPlainFlagForm, {"Flag", true, ""}},
      {&kTitledForm, {std::string(kProgramTitle), true, ""}},
      {&kNotJoiningForm, {"Flag", false, ""}},
      {&kEveryWorksheetForm, {"Flag", true, "7"}},
  };
  for (const FlagCase& c : kCases) EXPECT_EQ(RunFlagForm(*c.form), c.run) << c.form->rules.size();
}

}  // namespace
}  // namespace tolvar::dialogues
