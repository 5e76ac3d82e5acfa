// The kit's rules on the program's facts and the other worksheets, typed text, kept values,
// messages as the user chooses, and what OK does besides sending: each on a small form of its own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/richtext/rich_document.h"

namespace tolvar::dialogues {
// Named, as the unity build joins this file with the frame's other tests.
namespace program_rules {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;
using testing::WorksheetWithColumns;

// Never refuses, so in the tests that press OK to have values kept, the press needs no answer to a
// message.
CommandOutcome SendsOk(const CommandInputs& /*in*/) { return CommandOutcome::Send("OK"); }

// ---- Browsing for another worksheet ------------------------------------------------------------

// clang-format off
constexpr ControlRow kBrowseControls[] = {
    {.name = "txtWsName", .kind = kTextBox, .at = {120, 120, 3000, 315}, .value = "typed.wor"},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse", .at = {3240, 120, 1080, 315}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 555, 1500, 315}, .value = "X4"},
    {.name = "cboInto", .kind = kComboBox, .at = {1740, 555, 1500, 315}, .value = "X5"},
    {.name = "txtKept", .kind = kTextBox, .at = {120, 990, 1500, 315}, .value = "X6"},
};
// clang-format on
constexpr FormRule kBrowseRules[] = {
    BrowseWorksheetInto("txtWsName", "cmdBrowse", "Select Worksheet", "txtInto|cboInto"),
};
// The form has two result boxes that the rule names, one of each kind, and txtKept, which it does
// not name, each with a starting value so that emptying shows.
constinit const DialogueForm kBrowseForm = {.name = "dlg_BrowseRule", .caption = "Browse", .size = {0, 0, 4500, 1500},
                                            .controls = kBrowseControls, .rules = kBrowseRules, .build = SendsOk};

// Three outcomes of the file box are run through the same click: cancelled, a file that does not
// exist, and one that does. Only the last may empty txtInto and cboInto; in the first two their
// starting texts X4 and X5 must survive.
TEST(ProgramRules, BrowseForAWorksheetEmptiesTheResultBoxesOnlyWhenTheFileExists) {
  struct BrowseCase {
    const char* chosen;  // nullptr: the box is cancelled
    const char* wsName;  // "" for the working folder's path of `chosen`
    const char* into;
    const char* intoCombo;
  };
  const BrowseCase kCases[] = {
      {nullptr, "typed.wor", "X4", "X5"},  // Cancel changes nothing
      {"new.wor", "", "X4", "X5"},         // a new file keeps the result columns
      {"old.wor", "", "", ""},             // an existing one brings its own: text and combo box emptied
  };
  for (const BrowseCase& c : kCases) {
    DialogueBench bench;
    bench.OpenWorksheet(WorksheetWithColumns({{"", 5}}));
    // Written in every round, also when new.wor is chosen, so the result depends on the chosen
    // path and not on what the folder holds. The path below is put together in the same way, so
    // for old.wor both name one file.
    std::ofstream(bench.program.workingFolder + "old.wor") << "x";
    Dialogue dialogue(kBrowseForm, bench.services);
    DialogueDriver d(dialogue);
    d.Open();
    const std::string path = c.chosen ? bench.program.workingFolder + c.chosen : std::string();
    // The reply is set up before the click that asks for it; an empty optional stands for Cancel.
    bench.prompts.AnswerFile(c.chosen ? std::optional<std::string>(path) : std::nullopt);
    d.Click("cmdBrowse");
    const std::string chosen = c.chosen ? c.chosen : "cancel";
    // Holds for the cancelled case as well: the question is recorded whatever the reply was.
    EXPECT_EQ(bench.prompts.Questions().back().file.title, "Select Worksheet") << chosen;
    // The working folder is known only at run time, so an empty wsName in the table stands for the
    // whole path. The cancelled case names typed.wor, the box's starting value, outright.
    EXPECT_EQ(d.Text("txtWsName"), std::string(c.wsName).empty() ? path : c.wsName) << chosen;
    EXPECT_EQ(d.Text("txtInto"), c.into) << chosen;
    EXPECT_EQ(d.Text("cboInto"), c.intoCombo) << chosen;
    EXPECT_EQ(d.Text("txtKept"), "X6") << chosen;  // boxes the rule does not name stay
    d.PressCancel();
  }
}

// ---- Typed characters taken as blanks ----------------------------------------------------------

constexpr ControlRow kTypedControls[] = {
    {.name = "txtPercent", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "txtEcho", .kind = kTextBox, .at = {120, 555, 3000, 315}},
};
// Copies the box unchanged, so txtEcho shows which text a rule that follows the box gets to see:
// "10 50", and not the "10,50" that was typed.
std::optional<std::string> EchoPercent(const ControlValues& values) { return values.Text("txtPercent"); }
constexpr FormRule kTypedRules[] = {
    TypedTakenAsBlank("txtPercent", ",;"),
    ui::DeriveOnChange("txtEcho", "txtPercent", EchoPercent),
};
constinit const DialogueForm kTypedForm = {.name = "dlg_TypedRule", .caption = "Typed", .size = {0, 0, 3600, 1200},
                                           .controls = kTypedControls, .rules = kTypedRules, .build = SendsOk};

// Each character is replaced by one blank, so the text keeps its length and a caret position stays
// valid: "10,,50;90" has 9 characters before and after, with two blanks where the two commas
// stood.
TEST(ProgramRules, TypedCharactersBecomeBlanksWithTheCaretKept) {
  struct TypedCase {
    const char* typed;
    const char* shown;
  };
  const TypedCase kCases[] = {
      {"10 50 90", "10 50 90"},  // nothing to replace
      {"10,50", "10 50"},
      {"10,,50;90", "10  50 90"},  // each character, every one of the set
      {",", " "},
      {"", ""},
  };
  DialogueBench bench;
  bench.OpenWorksheet(WorksheetWithColumns({{"", 5}}));
  Dialogue dialogue(kTypedForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // The cast is unchecked and relies on the table declaring txtPercent as kTextBox; change the
  // kind there and this line must change too. The test needs the box itself for its caret and
  // selected text.
  auto& box = static_cast<ui::TextBox&>(d.Control("txtPercent"));
  // The cases share one open dialogue, each replacing the text of the one before, so the last one
  // also shows that an emptied box empties the echo.
  for (const TypedCase& c : kCases) {
    d.SetText("txtPercent", c.typed);
    EXPECT_EQ(d.Text("txtPercent"), c.shown) << c.typed;
    // What follows the box sees the text made; the caret stays where typing left it.
    EXPECT_EQ(d.Text("txtEcho"), c.shown) << c.typed;
    // Typing leaves the caret after the last character, so its place equals the length typed, 5
    // for "10,50". A rule that wrote the text back and let the caret jump to the start would give
    // 0.
    EXPECT_EQ(box.SelStart(), static_cast<int>(std::string(c.typed).size())) << c.typed;
  }
  // Typed in the middle: the caret stays there.
  d.SetText("txtPercent", "1050");
  // The caret is put between "10" and "50" and a comma goes in there: "10,50" becomes "10 50" with
  // the caret at 3, just after the new blank. At the end it would be 5, which is why the cases
  // above cannot tell the two apart.
  box.SetSelStart(2);
  box.SetSelText(",");
  EXPECT_EQ(d.Text("txtPercent"), "10 50");
  EXPECT_EQ(box.SelStart(), 3);
  d.PressCancel();
}

// ---- Kept values: for one worksheet only, and with Reset only -----------------------------------

constexpr ControlRow kKeptControls[] = {
    {.name = "txtData", .kind = kTextBox, .at = {120, 120, 1500, 315}},
    {.name = "txtOption", .kind = kTextBox, .at = {120, 555, 1500, 315}},
};
constexpr std::string_view kKeptNames[] = {"txtData", "txtOption"};
// The first rule carries kept values over to other worksheets; the second takes txtData out of
// that again. Together they let one form show both behaviours side by side.
constexpr FormRule kOneWorksheetRules[] = {KeptForEveryWorksheet(), KeptForItsWorksheetOnly("txtData")};
constinit const DialogueForm kOneWorksheetForm = {.name = "dlg_KeptRule", .caption = "Kept", .size = {0, 0, 3000, 1500},
                                                  .controls = kKeptControls, .kept = kKeptNames,
                                                  .rules = kOneWorksheetRules, .build = SendsOk};

// One dialogue and one bench serve all the steps, because what is tested is what a single OK
// leaves behind for later openings.
TEST(ProgramRules, ValuesKeptForTheirWorksheetComeBackOnlyUnderIt) {
  DialogueBench bench;
  Dialogue dialogue(kOneWorksheetForm, bench.services);
  DialogueDriver d(dialogue);
  struct Step {
    const char* worksheet;
    bool reset;  // Reset pressed after the opening
    const char* data;
    const char* option;
  };
  // The values of an OK under a.wor.
  const Step kSteps[] = {
      {"a.wor", false, "X1", "opt"},
      {"b.wor", false, "", "opt"},  // another worksheet: the option alone
      {"b.wor", true, "", "opt"},   // and so after Reset
      {"a.wor", false, "X1", "opt"},
      {"a.wor", true, "X1", "opt"},
  };
  bench.OpenWorksheet(WorksheetWithColumns({{"", 5}}), "a.wor");
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "");  // nothing kept yet
  d.SetText("txtData", "X1");
  d.SetText("txtOption", "opt");
  d.PressOk();
  // The order of the steps matters: b.wor comes between two visits to a.wor, so the second visit
  // shows that opening and resetting under another worksheet did not lose the X1 kept for a.wor.
  for (const Step& s : kSteps) {
    bench.OpenWorksheet(WorksheetWithColumns({{"", 5}}), s.worksheet);
    d.Open();
    if (s.reset) {
      // Gives Reset something to undo. Under b.wor it must clear "typed" to an empty box, and
      // under a.wor it must bring back X1.
      d.SetText("txtData", "typed");
      d.PressReset();
    }
    EXPECT_EQ(d.Text("txtData"), s.data) << s.worksheet << " " << s.reset;
    EXPECT_EQ(d.Text("txtOption"), s.option) << s.worksheet << " " << s.reset;
    // Closing with Cancel keeps the values of the one OK above as the kept ones; an OK here would
    // put this step's values in their place.
    d.PressCancel();
  }
}

// clang-format off
constexpr ControlRow kResetOnlyControls[] = {
    {.name = "optKind", .kind = kOptionButton, .index = 0, .caption = "Text", .at = {120, 120, 1500, 285}, .value = "1"},
    {.name = "optKind", .kind = kOptionButton, .index = 1, .caption = "Rich", .at = {120, 450, 1500, 285}},
    {.name = "chkTab", .kind = kCheckBox, .caption = "Tabs", .at = {120, 780, 1500, 285}},
    {.name = "txtWidth", .kind = kTextBox, .at = {120, 1110, 1500, 315}, .value = "5"},
    {.name = "txtNote", .kind = kTextBox, .at = {120, 1545, 1500, 315}},
};
// clang-format on
constexpr std::string_view kResetOnlyKept[] = {"optKind", "chkTab", "txtWidth", "txtNote"};
// With this rule the kept values no longer fill the form as it opens; they wait until Reset is
// pressed.
constexpr FormRule kResetOnlyRules[] = {KeptForResetOnly()};
constinit const DialogueForm kResetOnlyForm = {.name = "dlg_ResetOnly", .caption = "Reset only", .size = {0, 0, 3000, 2400},
                                               .controls = kResetOnlyControls, .kept = kResetOnlyKept,
                                               .rules = kResetOnlyRules, .build = SendsOk};

// An OK with everything changed is followed by two openings. Each must start from the table's
// values and turn to the chosen ones on Reset.
TEST(ProgramRules, ValuesKeptForResetOnlyLeaveEachOpeningWithTheTablesValues) {
  DialogueBench bench;
  bench.OpenWorksheet(WorksheetWithColumns({{"", 5}}));
  Dialogue dialogue(kResetOnlyForm, bench.services);
  DialogueDriver d(dialogue);
  // Reads the five values in a fixed order, which kTableValues and kChosen below must follow.
  // Options and tick boxes read "1" or "0".
  auto shown = [&d] {
    return std::vector<std::string>{d.Text("optKind", 0), d.Text("optKind", 1), d.Text("chkTab"), d.Text("txtWidth"),
                                    d.Text("txtNote")};
  };
  const std::vector<std::string> kTableValues = {"1", "0", "0", "5", ""};
  // Differs from kTableValues in all five places, so a control that the rule or Reset passes over
  // shows up in the comparison.
  const std::vector<std::string> kChosen = {"0", "1", "1", "9", "note"};
  d.Open();
  EXPECT_EQ(shown(), kTableValues);
  d.Tick("optKind", 1);
  d.Tick("chkTab");
  d.SetText("txtWidth", "9");
  d.SetText("txtNote", "note");
  d.PressOk();
  // The second round shows that a Reset followed by Cancel neither changes what the next opening
  // starts from nor uses up the kept values.
  for (int opening = 0; opening < 2; ++opening) {
    d.Open();
    EXPECT_EQ(shown(), kTableValues) << opening;
    d.PressReset();
    EXPECT_EQ(shown(), kChosen) << opening;
    d.PressCancel();
  }
}

// ---- Messages as the user chooses ----------------------------------------------------------------

// clang-format off
constexpr ControlRow kTellControls[] = {
    {.name = "optWhere", .kind = kOptionButton, .index = 0, .caption = "Same", .at = {120, 120, 1500, 285}, .value = "1"},
    {.name = "optWhere", .kind = kOptionButton, .index = 1, .caption = "Other", .at = {120, 450, 1500, 285}},
    {.name = "txtInto", .kind = kTextBox, .at = {1740, 120, 1500, 315}},
    {.name = "chkDate", .kind = kCheckBox, .caption = "Dates", .at = {120, 780, 1500, 285}, .value = "1"},
    {.name = "txtDate", .kind = kTextBox, .at = {1740, 780, 1500, 315}},
};
// clang-format on
bool NoInto(const ControlValues& v) { return v.Ticked("optWhere", 0) && v.Text("txtInto").empty(); }
// Needs the first option as well as the tick, so choosing "Other" silences this message although
// the dates stay ticked and their box empty.
bool NoDate(const ControlValues& v) { return v.Ticked("chkDate") && v.Ticked("optWhere", 0) && v.Text("txtDate").empty(); }
// The last argument names the controls whose change brings the test of the condition. The text
// boxes are not among them, so filling or emptying one tells nothing by itself. Ticking chkDate
// tests only the second rule, even while txtInto is empty too.
constexpr FormRule kTellRules[] = {
    TellWhen(When(NoInto), "No column for the values", "optWhere"),
    TellWhenAndAtOpening(When(NoDate), "No column for the dates", "optWhere|chkDate"),
};
constinit const DialogueForm kTellForm = {.name = "dlg_TellRule", .caption = "Tell", .size = {0, 0, 3600, 1500},
                                          .controls = kTellControls, .rules = kTellRules, .build = SendsOk};

// The cases are steps of one session and must run in this order, each starting from the state the
// one before left. "same", for example, tells both messages only because "other" had moved the
// option away first.
TEST(ProgramRules, MessagesAreToldAfterTheChoicesTheyFollowWhileTheirConditionHolds) {
  struct TellCase {
    const char* step;
    std::vector<std::string> told;
  };
  DialogueBench bench;
  bench.OpenWorksheet(WorksheetWithColumns({{"", 5}}));
  Dialogue dialogue(kTellForm, bench.services);
  DialogueDriver d(dialogue);
  // Collects the messages recorded from position `before` on, leaving out those of earlier steps,
  // and checks that each carries the form's caption as its title.
  auto toldSince = [&bench](std::size_t before) {
    std::vector<std::string> told;
    for (std::size_t i = before; i < bench.prompts.Questions().size(); ++i) {
      told.push_back(bench.prompts.Questions()[i].text);
      EXPECT_EQ(bench.prompts.Questions()[i].title, "Tell");
    }
    return told;
  };
  const TellCase kCases[] = {
      {"open", {"No column for the dates"}},  // the opening tells of the dates only
      {"other", {}},
      {"same", {"No column for the values", "No column for the dates"}},  // in table order
      {"untick", {}},
      {"tick", {"No column for the dates"}},
      {"filled", {}},
  };
  for (const TellCase& c : kCases) {
    // The replies must be ready before the step runs, as the messages come up while it is carried
    // out.
    for (const std::string& message : c.told) bench.prompts.Answer(ui::Reply::Ok, message);
    // Taken before the step, so that the messages of the opening itself count as told by "open".
    const std::size_t before = bench.prompts.Questions().size();
    // Made a string so that == compares the characters; between two const char* it would compare
    // addresses.
    const std::string step = c.step;
    if (step == "open") d.Open();
    if (step == "other") d.Tick("optWhere", 1);
    if (step == "same") d.Tick("optWhere", 0);
    if (step == "untick") d.Untick("chkDate");
    if (step == "tick") d.Tick("chkDate");
    // Both boxes are filled first; then the option goes away and back, the same move that told two
    // messages in "same". Now neither condition holds, so it must tell nothing.
    if (step == "filled") {
      d.SetText("txtInto", "X1");
      d.SetText("txtDate", "X2");
      d.Tick("optWhere", 1);
      d.Tick("optWhere", 0);
    }
    EXPECT_EQ(toldSince(before), c.told) << step;
  }
  d.PressCancel();
}

// ---- Conditions on the worksheet and the program's facts -----------------------------------------

// clang-format off
constexpr ControlRow kHoldsControls[] = {
    {.name = "optPlot", .kind = kOptionButton, .index = 0, .caption = "Summary", .at = {120, 120, 1500, 285}, .value = "1"},
    {.name = "optPlot", .kind = kOptionButton, .index = 1, .caption = "Plots only", .at = {120, 450, 1500, 285}},
    {.name = "chkValues", .kind = kCheckBox, .caption = "Values", .at = {120, 780, 1500, 285}},
    {.name = "lblValues", .kind = kLabel, .caption = "Values of Date", .at = {1740, 780, 1500, 255}, .visible = false},
};
// clang-format on
bool HasDate(const CommandInputs& in) { return WsGetColumnNoFromName(in.worksheet, "Date") != 0; }
// Without a column named Date the number is 0 and the answer is false, so a missing column does
// not count as a short one. With it, 73 rows are short and 366 are not.
bool DateShort(const CommandInputs& in) {
  const std::int32_t date = WsGetColumnNoFromName(in.worksheet, "Date");
  return date != 0 && WsGetElementLength(in.worksheet, kColumns, date) < 366;
}
// Joins a value of the form with a fact of the worksheet, so its answer can change while the
// dialogue is open, unlike the two conditions above, which read the worksheet alone.
bool ValuesOfDate(const CommandInputs& in) { return in.values.Ticked("chkValues") && HasDate(in); }
// The name given to ProgramHolds is the control the condition goes with. It matters for lblValues:
// its condition reads chkValues and has to be tested again when that box changes. SetAtOpening
// acts only as the form opens, and moves the choice off an option that the second rule disables.
constexpr FormRule kHoldsRules[] = {
    EnableWhile(ProgramHolds<HasDate>("optPlot"), "optPlot1"),
    EnableWhile(Not(ProgramHolds<DateShort>("optPlot")), "optPlot0"),
    SetAtOpening(ProgramHolds<DateShort>("optPlot"), "optPlot1", "1"),
    ShowWhile(ProgramHolds<ValuesOfDate>("chkValues"), "lblValues"),
};
constinit const DialogueForm kHoldsForm = {.name = "dlg_HoldsRule", .caption = "Holds", .size = {0, 0, 3600, 1500},
                                           .controls = kHoldsControls, .rules = kHoldsRules, .build = SendsOk};

TEST(ProgramRules, ConditionsOnTheWorksheetRuleWhatIsUsableShownAndSetAtOpening) {
  struct HoldsCase {
    const char* sample;
    std::int32_t dateRows;  // 0: no column named Date
    bool summaryUsable, plotsOnlyUsable, plotsOnlyChosen;
    bool valuesShownWhenTicked;
  };
  // With no Date, DateShort is false and the summary stays usable, while plots only is not. 366
  // rows make both usable and leave the table's choice. 73 rows disable the summary, so the
  // opening must choose plots only, or an unusable option would stay chosen.
  const HoldsCase kCases[] = {
      {"no Date", 0, true, false, false, false},
      {"a year of days", 366, true, true, false, true},
      {"summarised", 73, false, true, true, true},
  };
  for (const HoldsCase& c : kCases) {
    DialogueBench bench;
    bench.OpenWorksheet(c.dateRows == 0 ? WorksheetWithColumns({{"Rain", 366}})
                                        : WorksheetWithColumns({{"Rain", 366}, {"Date", c.dateRows}}));
    Dialogue dialogue(kHoldsForm, bench.services);
    DialogueDriver d(dialogue);
    d.Open();
    EXPECT_EQ(d.Usable("optPlot", 0), c.summaryUsable) << c.sample;
    EXPECT_EQ(d.Usable("optPlot", 1), c.plotsOnlyUsable) << c.sample;
    EXPECT_EQ(d.Text("optPlot", 1) == "1", c.plotsOnlyChosen) << c.sample;
    // Hidden even where Date exists, as chkValues starts unticked.
    EXPECT_THAT(d.Showing({"lblValues"}), IsEmpty()) << c.sample;
    // A test of the values and the worksheet together follows the values.
    d.Tick("chkValues");
    // Only one label is asked about, so the count is 1 when it shows and 0 when it does not. In
    // the case without Date, the tick alone must not show it.
    EXPECT_EQ(d.Showing({"lblValues"}).size(), c.valuesShownWhenTicked ? 1u : 0u) << c.sample;
    d.Untick("chkValues");
    EXPECT_THAT(d.Showing({"lblValues"}), IsEmpty()) << c.sample;
    d.PressCancel();
  }
}

// ---- What OK does besides sending ------------------------------------------------------------------

constexpr ControlRow kEffectsControls[] = {{.name = "txtWhat", .kind = kTextBox, .at = {120, 120, 3000, 315}}};
// The text typed into the only box picks the outcome, so one form covers every case of the test.
// Words without a branch of their own, such as "plot", fall through to the command at the end.
CommandOutcome EffectsOf(const CommandInputs& in) {
  const std::string what = in.values.Text("txtWhat");
  if (what == "refuse") return CommandOutcome::Refuse("Refused");
  if (what == "formats") {
    CommandOutcome outcome = CommandOutcome::InWindowsOnly();
    // One column format, one constant format and one alignment, so each of the three calls on the
    // worksheet window can be told apart by its name and numbers in the expected list.
    outcome.FormatInWorksheet({.constant = false, .number = 2, .format = "0.00"})
        .FormatInWorksheet({.constant = true, .number = 1, .format = "0"});
    outcome.worksheetAlignments.push_back({.column = 3, .alignment = 2, .width = 1500});
    return outcome;
  }
  if (what == "nothing") return CommandOutcome::InWindowsOnly();
  if (what == "clipboard") {
    CommandOutcome outcome = CommandOutcome::InWindowsOnly();
    // Works on the selection it is handed when the outcome is carried out. The brackets prove that
    // this function made the clipboard's text: a plain copy of the selection would read "selected"
    // without them.
    outcome.clipboard = [](const ui::richtext::RichDocument& selection) {
      return ClipboardContent{.richText = false, .text = "[" + selection.PlainText() + "]"};
    };
    return outcome;
  }
  CommandOutcome outcome = CommandOutcome::Send("PLOT");
  // The question is added to an outcome that also sends and names an x column, so a No has to hold
  // back both.
  if (what == "ask") outcome.Ask("Plot?");
  return outcome.PlotsAgainst("day");
}
// Has an Apply button, which the test presses in place of OK.
constinit const DialogueForm kEffectsForm = {.name = "dlg_Effects", .caption = "Effects", .size = {0, 0, 3600, 1200},
                                             .controls = kEffectsControls, .buttons = kWithApply,
                                             .build = EffectsOf};

// Every case checks all the effects, not just its own, so an outcome that also did something it
// should not, such as echoing a command while only formatting columns, fails as well.
TEST(ProgramRules, OutcomesCarryOutWhatOkDoesInTheProgramsWindows) {
  struct EffectCase {
    const char* what;
    std::vector<std::string> sent;
    std::vector<std::string> windowCalls;
    std::string clipboard;
    std::string xColumn;
    bool echoed;
  };
  const EffectCase kCases[] = {
      {"formats", {}, {"SetColumnFormat 2 0.00", "SetConstantFormat 1 0", "SetColumnAlignment 3 2 1500"}, "", "before", false},
      {"nothing", {}, {}, "", "before", false},  // in the windows only, even with nothing to do there
      {"clipboard", {}, {}, "[selected]", "before", false},
      {"plot", {"PLOT"}, {}, "", "day", true},
      {"ask", {}, {}, "", "before", false},  // No to the question: nothing sent, the x column as it was
      {"refuse", {}, {}, "", "before", false},
  };
  for (const EffectCase& c : kCases) {
    DialogueBench bench;
    bench.OpenWorksheet(WorksheetWithColumns({{"", 5}}));
    // A value that is neither empty nor "day", so an x column left alone can be told from one that
    // was cleared or set.
    bench.program.exchange.plotXColumn = "before";
    bench.program.outputSelection = ui::richtext::RichDocument::FromPlainText("selected");
    Dialogue dialogue(kEffectsForm, bench.services);
    DialogueDriver d(dialogue);
    d.Open();
    d.SetText("txtWhat", c.what);
    // Only these two cases bring up a message, and its reply must be in place before Apply is
    // pressed.
    if (std::string(c.what) == "ask") bench.prompts.Answer(ui::Reply::No, "Plot?");
    if (std::string(c.what) == "refuse") bench.prompts.Answer(ui::Reply::Ok, "Refused");
    d.PressApply();
    EXPECT_EQ(bench.commands.Sent(), c.sent) << c.what;
    EXPECT_EQ(bench.worksheetWindow.calls, c.windowCalls) << c.what;
    EXPECT_EQ(bench.program.clipboard.Text(), c.clipboard) << c.what;
    // Counts the fillings besides comparing the text, since filling the clipboard with an empty
    // text would leave the text looking untouched.
    EXPECT_EQ(bench.program.clipboardFilled, c.clipboard.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(bench.program.exchange.plotXColumn, c.xColumn) << c.what;
    // Output appears only in the "plot" case, the one that sends a command.
    EXPECT_EQ(!bench.output.Text().empty(), c.echoed) << c.what;
    d.PressCancel();
  }
}

// ---- An answer for whoever showed the dialogue -----------------------------------------------------

constexpr ControlRow kAnswerControls[] = {{.name = "txtDay", .kind = kTextBox, .at = {120, 120, 1500, 315}}};
// An empty box is refused, so an empty answer after OK can only come from the refusal and not from
// an empty text passed on.
CommandOutcome AnswerDay(const CommandInputs& in) {
  if (in.values.Text("txtDay").empty()) return CommandOutcome::Refuse("Type a day");
  return CommandOutcome::InWindowsOnly().Answer(in.values.Text("txtDay"));
}
constexpr FormRule kAnswerRules[] = {AnswersItsCaller()};
constinit const DialogueForm kAnswerForm = {.name = "dlg_Answer", .caption = "Answer", .size = {0, 0, 3000, 1200},
                                            .controls = kAnswerControls, .rules = kAnswerRules, .build = AnswerDay};

// The cases run on one dialogue and one exchange, with answers and closings without an answer
// taking turns, so something left over from an earlier case would show in the next.
TEST(ProgramRules, AnAnswerIsLeftByOkAloneAndEmptiedAtEachOpening) {
  struct AnswerCase {
    const char* typed;
    const char* close;  // "ok", "cancel" or "unload"
    const char* answer;
  };
  const AnswerCase kCases[] = {
      {"167", "ok", "167"},
      {"12", "cancel", ""},  // an earlier answer never stays
      {"40", "ok", "40"},
      {"41", "unload", ""},
      {"", "ok", ""},  // refused: the dialogue stays open and answers nothing
  };
  DialogueBench bench;
  bench.OpenWorksheet(WorksheetWithColumns({{"", 5}}));
  Dialogue dialogue(kAnswerForm, bench.services);
  DialogueDriver d(dialogue);
  for (const AnswerCase& c : kCases) {
    // Planted before each opening to stand for an answer left by an earlier dialogue. It must be
    // gone as soon as the form opens, before anything is typed or pressed.
    bench.program.exchange.answer = "before";
    d.Open();
    EXPECT_EQ(bench.program.exchange.answer, "") << c.typed;
    d.SetText("txtDay", c.typed);
    const std::string close = c.close;
    if (std::string(c.typed).empty()) bench.prompts.Answer(ui::Reply::Ok, "Type a day");
    if (close == "ok") d.PressOk();
    if (close == "cancel") d.PressCancel();
    // Closes the dialogue without either button; the 41 typed before it must not become an answer.
    if (close == "unload") dialogue.Unload();
    EXPECT_EQ(bench.program.exchange.answer, c.answer) << c.typed;
    // The refused OK leaves the dialogue open, so it is closed here; after the other cases there
    // is nothing left to close.
    if (d.IsOpen()) d.PressCancel();
  }
  // Checked once after all five cases: answering the caller neither sends a command nor writes to
  // the output.
  EXPECT_TRUE(bench.commands.Sent().empty());
  EXPECT_TRUE(bench.output.Text().empty());
}

}  // namespace program_rules
}  // namespace tolvar::dialogues
