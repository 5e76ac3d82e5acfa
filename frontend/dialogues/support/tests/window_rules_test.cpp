// The rules of a dialogue that edits an open window (model/window_rules.h), each on a small form
// over a stand-in window whose model is a few plain fields: what the dialogue shows of the window
// at opening, the grid filled from it, its offer of OK and Apply, the values kept per window, the
// cancelled state, the space bar on a grid's cell, the window's say over kept values, choices
// fixed by an Apply and what the window does after OK.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/tables/window/model/table_host.h"
#include "platform/grid/grid_model.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues {
namespace {

using ::testing::ElementsAre;
using testing::DialogueBench;
using testing::DialogueDriver;

// A window whose model is what the sample form's functions read; it keeps the form's values
// while `keeps`, and records what the dialogue tells it.
struct SampleWindow final : tolvar::tables::window::TableHost {
  // The fields down to `decided` are the model. Tests change them between openings, or while a
  // dialogue is open, to see when the form's functions read them again.
  std::string shape = "tall";
  bool narrow = false;  // "Mode 1" is not offered
  std::vector<std::string> rows = {"A", "B"};
  // When false, SampleGrid returns no fill at all, which is different from a fill without rows.
  bool fillsGrid = true;
  WindowOffer offer;
  std::string decided = "decided by the window";

  // When false, KeptDialogueState returns null and the dialogue has to keep its values itself.
  bool keeps = true;
  // One state per form name. Entries of a std::map do not move when others are added, so a pointer
  // handed out by KeptDialogueState stays valid.
  std::map<std::string, DialogueState, std::less<>> kept;
  std::vector<bool> cancelled;      // each SetCancelled
  std::vector<std::string> events;  // the changes carried out and what was done after OK

  bool HasEngine() const override { return false; }
  // Throws instead of returning something unusable, so a rule that reached for the engine in spite
  // of HasEngine would fail its test.
  tolvar::tables::TablesBackend& Engine() override { throw std::logic_error("the sample window has no engine"); }
  // The window's own grid, not the dialogue's "fg", which is the one the tests look at.
  grid::GridModel& Grid() override { return grid; }
  void SetCaption(const std::string& /*caption*/) override {}
  void AdjustWindowSizeToTable() override {}
  void ShowTable() override {}
  void SortSeriesByFactor(const std::string&, const std::vector<std::pair<std::string, std::string>>&, int) override {}
  // The first request for a form creates an empty state, so null means only that this window keeps
  // nothing.
  DialogueState* KeptDialogueState(std::string_view form) override { return keeps ? &kept[std::string(form)] : nullptr; }
  void SetCancelled(bool isCancelled) override { cancelled.push_back(isCancelled); }

  grid::GridModel grid;
};

// The cast is unchecked: it holds because each dialogue of this form is built with `bench.With` on
// a SampleWindow. Without a window, or with another kind of host, the behaviour would be
// undefined.
SampleWindow& WindowOf(const CommandInputs& in) { return *static_cast<SampleWindow*>(in.program.table); }

// Sets one value that is kept (txtKept) and one that is not (txtShape), so the tests can tell
// which source wins. An option button is addressed by its name and index joined, as in "optMode1".
WindowOpening SampleOpening(const CommandInputs& in) {
  const SampleWindow& window = WindowOf(in);
  return {.values = {{"txtShape", window.shape}, {"txtKept", "from the window"}},
          .visible = {{"lblWide", window.shape == "wide"}},
          .enabled = {{"optMode1", !window.narrow}},
          .captions = {{"lblShape", "Shape: " + window.shape}},
          .tips = {{"chkMore", "Rows of the " + window.shape + " window"}}};
}

std::optional<GridFill> SampleGrid(const CommandInputs& in) {
  const SampleWindow& window = WindowOf(in);
  // No fill leaves the grid untouched; a fill with no rows empties it down to the heading.
  if (!window.fillsGrid) return std::nullopt;
  GridFill fill;
  fill.heading = {"Row", "Shown", "Note"};
  // A copy, so that the "More" row is never added to the window's model.
  std::vector<std::string> rows = window.rows;
  if (in.values.Ticked("chkMore")) rows.emplace_back("More");
  for (const std::string& row : rows) {
    fill.rows.push_back({row, "Yes", "note " + row});
    // `rowData` runs parallel to `rows`: both must be extended together, or the data would belong
    // to the wrong row.
    fill.rowData.push_back("data " + row);
  }
  // Row 0 is the heading, so the first data cell is at 1, 1. Without rows there is no such cell,
  // and nothing is selected.
  if (!rows.empty()) fill.select = {1, 1};
  // Exactly two choices, and only in column 1: the space bar rule switches between them and leaves
  // column 2, which has no list, alone.
  fill.pickLists.emplace_back(1, "Yes|No");
  return fill;
}

WindowOffer SampleOffer(const CommandInputs& in) { return WindowOf(in).offer; }

// The window decides txtDecided; a kept "Mode 1" that a narrow window does not offer gives way.
ControlValues SampleSettle(const CommandInputs& in) {
  const SampleWindow& window = WindowOf(in);
  // Holds only the values the window insists on; what is not named here keeps its kept value.
  ControlValues settled{{"txtDecided", window.decided}};
  // The values read here already include the kept ones, so a kept "Mode 1" can be seen and
  // replaced by "Mode 0".
  if (window.narrow && in.values.Ticked("optMode", 1)) settled.Add("optMode0", "1");
  return settled;
}

// Leaves its own mark in `events`, so its order after the change can be checked.
void SampleAfterOk(const CommandInputs& in) { WindowOf(in).events.push_back("after OK: " + in.values.Text("txtKept")); }

// The change tells the window it was not cancelled; "refuse" in txtKept is refused.
CommandOutcome SampleChange(const CommandInputs& in) {
  // Refused before any change exists, so the window records no event and is not told anything.
  if (in.values.Text("txtKept") == "refuse") return CommandOutcome::Refuse("Refused");
  SampleWindow* window = &WindowOf(in);
  // The change runs after this function has returned, so it captures the window's address and a
  // copy of the text, not `in`. The window must still exist when it runs.
  return CommandOutcome::ChangeWindow([window, kept = in.values.Text("txtKept")] {
    window->events.push_back("changed: " + kept);
    // The dialogue's rule only marks the window as cancelled at opening; the false comes from
    // here, so a change that left it out would still count as cancelled after OK.
    window->SetCancelled(false);
    return std::optional<std::string>();
  });
}

// The first column has no heading of its own; "Row" comes from the fill.
constexpr ui::GridColumn kSampleColumns[] = {{.width = 900}, {.heading = "Shown", .width = 900}, {.heading = "Note", .width = 1200}};

// clang-format off
constexpr ControlRow kSampleControls[] = {
    {.name = "txtShape", .kind = kTextBox, .at = {120, 120, 1500, 315}},
    {.name = "txtKept", .kind = kTextBox, .at = {1740, 120, 1500, 315}},
    {.name = "txtDecided", .kind = kTextBox, .at = {3360, 120, 1500, 315}},
    {.name = "lblShape", .kind = kLabel, .caption = "Shape", .at = {120, 540, 1500, 255}},
    {.name = "lblWide", .kind = kLabel, .caption = "Wide", .at = {1740, 540, 1500, 255}},
    {.name = "chkMore", .kind = kCheckBox, .caption = "More", .at = {3360, 540, 1500, 285}},
    {.name = "optMode", .kind = kOptionButton, .index = 0, .caption = "Mode 0", .at = {120, 960, 1200, 285}, .value = "1"},
    {.name = "optMode", .kind = kOptionButton, .index = 1, .caption = "Mode 1", .at = {1440, 960, 1200, 285}},
    {.name = "optMode", .kind = kOptionButton, .index = 2, .caption = "Mode 2", .at = {2760, 960, 1200, 285}},
    {.name = "fg", .kind = kGrid, .at = {120, 1380, 3300, 1500},
     .grid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kSampleColumns}, .cellValues = true},
};
// "optMode" without an index covers the whole group of buttons. txtShape and chkMore are not
// listed and so are not brought back.
constexpr std::string_view kSampleKept[] = {"txtKept", "txtDecided", "optMode"};
// Some rules lean on others: FlipsCellOnSpace needs the pick list that SampleGrid sets, and
// SampleSettle has its say over the values that KeptPerWindow brings back.
constexpr FormRule kSampleRules[] = {
    KeptPerWindow(),
    CancelledUntilOk(),
    OpensFromWindow<SampleOpening>(),
    GridFromWindow<SampleGrid>("fg", "chkMore"),
    OffersFromWindow<SampleOffer>(),
    FlipsCellOnSpace("fg"),
    KeptGivesWayToWindow<SampleSettle>(),
    DisabledAfterApply("optMode|chkMore"),
    AfterOkOnWindow<SampleAfterOk>(),
};
// clang-format on
constinit const DialogueForm kSampleWindowForm = {.name = "dlg_WindowSample", .caption = "Window sample",
                                                  .size = {0, 0, 5200, 3400}, .controls = kSampleControls,
                                                  .kept = kSampleKept, .rules = kSampleRules,
                                                  .buttons = kWithApply, .build = SampleChange};

class WindowRules : public ::testing::Test {
 protected:
  // Kept values come back on the worksheet they were kept for.
  void SetUp() override { bench.OpenWorksheet(WorksheetWithColumns({{"", 5}})); }
  // Finds the control by name and type and dereferences it unchecked, so it must only be used with
  // dialogues of the sample form.
  ui::FlexGrid& Grid(const Dialogue& dialogue) const { return *dialogue.Find<ui::FlexGrid>("fg"); }
  // Starts at row 0, so the expected lists begin with the heading.
  std::vector<std::string> Column(const Dialogue& dialogue, std::int32_t col) const {
    const grid::GridModel& grid = Grid(dialogue).Model();
    std::vector<std::string> cells;
    for (std::int32_t r = 0; r < grid.Rows(); ++r) cells.push_back(grid.TextMatrix(r, col));
    return cells;
  }
  // The bench and the window are members while the dialogues are locals of the tests, so each
  // dialogue is destroyed before the services and the window it refers to. Each test gets fresh
  // ones.
  DialogueBench bench;
  SampleWindow window;
};

TEST_F(WindowRules, TheOpeningShowsTheWindowAsItsModelSays) {
  struct Case {
    std::string shape;
    bool narrow;
    bool wideShown;
    bool modeOneUsable;
  };
  // The two cases reverse each state, so a control that merely kept its design-time state would
  // fail one of them.
  const Case cases[] = {{"tall", false, false, true}, {"wide", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    window.shape = c.shape;
    window.narrow = c.narrow;
    Dialogue dialogue(kSampleWindowForm, bench.With(window));
    DialogueDriver d(dialogue);
    d.Open();
    EXPECT_EQ(d.Text("txtShape"), c.shape);
    EXPECT_EQ(d.Text("txtKept"), "from the window");
    // `Usable` also answers for visibility here: the opening hides the label and does not disable
    // it.
    EXPECT_EQ(d.Usable("lblWide"), c.wideShown);
    EXPECT_EQ(d.Usable("optMode", 1), c.modeOneUsable);
    EXPECT_EQ(static_cast<ui::Label&>(d.Control("lblShape")).Caption(), "Shape: " + c.shape);
    EXPECT_EQ(d.Control("chkMore").ToolTipText(), "Rows of the " + c.shape + " window");
    d.PressCancel();
  }
}

// The values OK keeps live with the window and win over the opening's; a window that keeps
// nothing leaves them with the dialogue.
TEST_F(WindowRules, KeptValuesComeBackInTheWindowOverTheOpeningsValues) {
  {
    // The inner scope destroys this dialogue, so the typed text can reach the next one only
    // through the window.
    Dialogue dialogue(kSampleWindowForm, bench.With(window));
    DialogueDriver d(dialogue);
    d.Open();
    d.SetText("txtKept", "typed");
    d.PressOk();
  }
  EXPECT_EQ(window.kept["dlg_WindowSample"].values.Text("txtKept"), "typed");
  Dialogue again(kSampleWindowForm, bench.With(window));
  DialogueDriver d(again);
  d.Open();
  EXPECT_EQ(d.Text("txtKept"), "typed") << "kept values come back after the opening's";
  EXPECT_EQ(d.Text("txtShape"), "tall") << "a value that is not kept is the window's";
  d.PressCancel();

  // Here the same dialogue object is opened twice, since a window that keeps nothing leaves no
  // other place for the value to survive.
  SampleWindow forgetful;
  forgetful.keeps = false;
  Dialogue other(kSampleWindowForm, bench.With(forgetful));
  DialogueDriver o(other);
  o.Open();
  EXPECT_EQ(o.Text("txtKept"), "from the window");
  o.SetText("txtKept", "own");
  o.PressOk();
  o.Open();
  EXPECT_EQ(o.Text("txtKept"), "own") << "kept by the dialogue itself";
  o.PressCancel();
}

TEST_F(WindowRules, TheGridIsFilledFromTheWindowAndAgainAfterItsSources) {
  Dialogue dialogue(kSampleWindowForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  const grid::GridModel& grid = Grid(dialogue).Model();
  EXPECT_THAT(Column(dialogue, 0), ElementsAre("Row", "A", "B"));
  EXPECT_THAT(Column(dialogue, 2), ElementsAre("Note", "note A", "note B"));
  // Grid row 2 is the second data row, as the heading takes row 0.
  EXPECT_EQ(grid.RowData(2), "data B");
  EXPECT_EQ(grid.ColComboList(1), "Yes|No");
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
  d.Tick("chkMore");
  EXPECT_THAT(Column(dialogue, 0), ElementsAre("Row", "A", "B", "More"));
  // Changing the model alone does not refill the grid; the change of chkMore that follows does.
  window.rows.clear();
  d.Untick("chkMore");
  EXPECT_THAT(Column(dialogue, 0), ElementsAre("Row")) << "no rows empty the grid";
  window.fillsGrid = false;
  // A fill would have added the "More" row, as chkMore is ticked again; the bare heading shows
  // that none took place.
  d.Tick("chkMore");
  EXPECT_THAT(Column(dialogue, 0), ElementsAre("Row")) << "no fill leaves it as it is";
  d.PressCancel();
}

TEST_F(WindowRules, OkAndApplyAreOfferedAsTheWindowSaysAfterItsMessage) {
  // The second offer shows that OK and Apply are switched separately, and the third that both can
  // be off without any message.
  const WindowOffer offers[] = {{}, {.ok = false, .apply = true, .problem = "Weight column of different length"},
                                {.ok = false, .apply = false, .problem = ""}};
  for (const WindowOffer& offer : offers) {
    SCOPED_TRACE(offer.problem);
    window.offer = offer;
    // Must be set before the opening, because the message comes up during `Open`.
    if (!offer.problem.empty()) bench.prompts.Answer(ui::Reply::Ok, offer.problem);
    // The bench is shared by all three cases, so questions are counted from here and not from
    // zero.
    const std::size_t asked = bench.prompts.Questions().size();
    Dialogue dialogue(kSampleWindowForm, bench.With(window));
    DialogueDriver d(dialogue);
    d.Open();
    EXPECT_EQ(bench.prompts.Questions().size(), asked + (offer.problem.empty() ? 0 : 1));
    if (!offer.problem.empty()) {
      EXPECT_EQ(bench.prompts.Questions().back().title, std::string(kProgramTitle));
    }
    EXPECT_EQ(d.Usable("cmdOkay"), offer.ok);
    EXPECT_EQ(d.Usable("cmdApply"), offer.apply);
    d.PressCancel();
  }
}

// Each opening adds a true, Cancel adds nothing, and the false after OK comes from SampleChange:
// true, true, false.
TEST_F(WindowRules, TheWindowCountsTheDialogueCancelledUntilItsOk) {
  Dialogue dialogue(kSampleWindowForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_THAT(window.cancelled, ElementsAre(true));
  d.PressCancel();
  d.Open();
  d.PressOk();
  EXPECT_THAT(window.cancelled, ElementsAre(true, true, false));
}

TEST_F(WindowRules, TheSpaceBarSwitchesTheCursorsCellBetweenItsColumnsTwoChoices) {
  struct Case {
    std::int32_t row, col;
    std::string before;
    int shift;
    std::string after;
  };
  // Each case writes its own starting text into the cell, so none depends on the result of the one
  // before. "maybe" in row 2 is neither choice and becomes "Yes", the first of them.
  const Case cases[] = {
      {1, 1, "Yes", 0, "No"},
      {1, 1, "No", 0, "Yes"},
      {2, 1, "maybe", 0, "Yes"},      // anything else becomes the first choice
      {1, 1, "Yes", 1, "Yes"},        // not with Shift
      {0, 1, "Shown", 0, "Shown"},    // never the heading
      {1, 2, "note A", 0, "note A"},  // a column without a list of two
  };
  Dialogue dialogue(kSampleWindowForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  ui::FlexGrid& grid = Grid(dialogue);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + " at " + std::to_string(c.row) + "," + std::to_string(c.col));
    grid.Model().SetTextMatrix(c.row, c.col, c.before);
    // The key acts on the cursor's cell, so the cursor has to be put there first.
    grid.Model().Select(c.row, c.col, c.row, c.col);
    ui::KeyArgs space{ui::kKeySpace, c.shift};
    // The handler is called directly, so the form need not be shown or have the focus.
    grid.OnKeyDown(space);
    EXPECT_EQ(grid.Model().TextMatrix(c.row, c.col), c.after);
  }
  d.PressCancel();
}

// At opening and at Reset the window's values win over the kept ones.
TEST_F(WindowRules, KeptValuesGiveWayToWhatTheWindowDecides) {
  {
    // Leaves "typed" and "Mode 1" kept in the window, the two values the window then overrules for
    // the second dialogue.
    Dialogue dialogue(kSampleWindowForm, bench.With(window));
    DialogueDriver d(dialogue);
    d.Open();
    EXPECT_EQ(d.Text("txtDecided"), "decided by the window");
    d.SetText("txtDecided", "typed");
    d.Tick("optMode", 1);
    d.PressOk();
  }
  // Changed only after the values were kept: "Mode 1" was a valid choice then and no longer is.
  window.narrow = true;
  window.decided = "decided again";
  Dialogue again(kSampleWindowForm, bench.With(window));
  DialogueDriver d(again);
  d.Open();
  EXPECT_EQ(d.Text("txtDecided"), "decided again");
  EXPECT_EQ(d.Text("optMode", 0), "1") << "a kept choice the window does not offer gives way";
  d.SetText("txtDecided", "typed");
  // Reset asks the window anew: the typed text is lost, and the result is the value set just now,
  // not the one from the opening.
  window.decided = "at Reset";
  d.PressReset();
  EXPECT_EQ(d.Text("txtDecided"), "at Reset");
  d.PressCancel();
}

TEST_F(WindowRules, AnApplyThatChangedTheWindowDisablesItsControls) {
  Dialogue dialogue(kSampleWindowForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  // SampleChange refuses this text, so Apply ends in a message and the controls stay enabled.
  d.SetText("txtKept", "refuse");
  bench.prompts.Answer(ui::Reply::Ok, "Refused");
  d.PressApply();
  EXPECT_TRUE(d.Usable("optMode", 0)) << "a refused Apply changed nothing";
  d.SetText("txtKept", "applied");
  d.PressApply();
  // The rule names "optMode" once, and that covers all three buttons.
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(d.Usable("optMode", k)) << k;
  EXPECT_FALSE(d.Usable("chkMore"));
  EXPECT_TRUE(d.Usable("txtKept"));
  d.PressCancel();
  d.Open();
  // The disabling belongs to one opening: the next has the controls back, although the Apply stays
  // in effect.
  EXPECT_TRUE(d.Usable("optMode", 0)) << "until the dialogue closes";
  d.PressCancel();
}

// Apply followed by Cancel leaves only "changed: first"; OK adds its change and then the step
// after it, in that order.
TEST_F(WindowRules, AfterOkTheWindowActsOnceTheChangeIsMade) {
  Dialogue dialogue(kSampleWindowForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtKept", "first");
  d.PressApply();
  d.PressCancel();
  d.Open();
  d.SetText("txtKept", "second");
  d.PressOk();
  EXPECT_THAT(window.events, ElementsAre("changed: first", "changed: second", "after OK: second"));
}

}  // namespace
}  // namespace tolvar::dialogues
