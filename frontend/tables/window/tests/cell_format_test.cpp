// Format > Cells...: the flood, style and condition rules; the dialogue of a table with an engine
// (regions, conditions, Apply, OK, Cancel, Reset, the colour chooser's Cancel) and the one of a
// table read from a file (the body or the selection, written into the grid).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <cmath>

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/window/format/cell_format_dialogues.h"
#include "frontend/tables/window/format/cell_format_rules.h"
#include "frontend/tables/window/tests/table_window_fixture.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/testing/form_driver.h"

namespace tolvar::tables::window {
namespace {

using test::TableWindowTest;
using ::testing::HasSubstr;
using ui::test::FormDriver;

// The stored pair is symmetric around From: one end is To and the other is From minus the span, 2
// * From - To. Which end is the greater tells the direction, so no separate flag is stored.
TEST(CellFormatRules, FloodBoundsAreStoredAroundFromAndReadBack) {
  struct Case {
    double from, to;
    bool reverse;
    double floodMax, floodMin;
  };
  // For 10 to 20 the far end is 2 * 10 - 20 = 0, giving max 20 and min 0, and the two swap when
  // reversed. For -5 to 5 reversed it is 2 * -5 - 5 = -15, which goes into floodMax.
  for (const Case& c : {Case{10, 20, false, 20, 0}, Case{10, 20, true, 0, 20}, Case{0, 100, false, 100, -100},
                        Case{-5, 5, true, -15, 5}}) {
    const FloodEncoding stored = EncodeFlood({c.from, c.to}, c.reverse);
    EXPECT_EQ(stored.floodMax, c.floodMax) << c.from << " " << c.to;
    EXPECT_EQ(stored.floodMin, c.floodMin);
    // Decoding takes From as the middle of the pair and To as the greater end: 0 and 20 give 10
    // and 20, reversed because the max is the smaller one.
    const auto back = DecodeFlood(stored.floodMax, stored.floodMin);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bounds.from, c.from);
    EXPECT_EQ(back->bounds.to, c.to);
    EXPECT_EQ(back->reverse, c.reverse) << "the stored flood tells its direction";
  }
  EXPECT_FALSE(DecodeFlood(0, 0)) << "equal: no flood";
  // The percentage is the value's distance from From over the span: (15 - 10) / (20 - 10) is 50.
  // Reversing flips the sign, so a negative result can mean either a reversed flood or a value
  // below From.
  EXPECT_EQ(FloodPercent(15, {10, 20}, false), 50);
  EXPECT_EQ(FloodPercent(15, {10, 20}, true), -50);
  EXPECT_EQ(FloodPercent(5, {10, 20}, false), -50) << "below From: negative";
}

// Both checks work on the text as typed, before anything is converted or stored. The comma has two
// meanings: in a flood bound it is a decimal point, in a condition it separates two values.
TEST(CellFormatRules, TypedBoundsAndConditionsAreCheckedAsEntered) {
  EXPECT_TRUE(ReadFloodBounds("0", "100")) << "0 is a bound like any other";
  EXPECT_TRUE(ReadFloodBounds("2,5", "7.5")) << "either decimal point";
  // Refused in turn: text, an empty bound, equal bounds, bounds in descending order, and the two
  // words that a number parser may accept but that give no finite span.
  for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
           {"abc", "100"}, {"0", ""}, {"5", "5"}, {"9", "1"}, {"nan", "1"}, {"0", "inf"}})
    EXPECT_FALSE(ReadFloodBounds(from, to)) << from << " " << to;

  struct Case {
    const char* operation;
    const char* values;
    const char* problem;  // "" none; else a part of the message
  };
  // Outside takes its two values in descending order and with a space after the comma. "1,2" after
  // < counts as two values, not as 1.2, and is refused for its number of values.
  for (const Case& c : {Case{"<", "20", ""}, Case{"=", "-1.5", ""}, Case{"Between", "10,30", ""},
                        Case{"Outside", "30, 10", ""}, Case{">", "abc", "Condition Values must be numeric"},
                        Case{"Between", "10,x", "Condition Values must be numeric"}, Case{"<", "", "needs one value"},
                        Case{"<", "1,2", "needs one value"}, Case{"Between", "10", "needs two values"}}) {
    const std::string problem = ConditionProblem(c.operation, c.values);
    // An empty expectation needs an exact comparison, because HasSubstr with an empty string
    // matches every message and would let a wrongly refused condition pass.
    if (std::string(c.problem).empty()) EXPECT_EQ(problem, "") << c.operation << c.values;
    else EXPECT_THAT(problem, HasSubstr(c.problem)) << c.operation << c.values;
  }
  // The style's number and its place in the list differ, so one can't stand in for the other: 3 is
  // found at 1 and 2 at 4. A number that the list doesn't have gives no position.
  EXPECT_EQ(TextStylePosition(3), 1);
  EXPECT_EQ(TextStylePosition(2), 4);
  EXPECT_FALSE(TextStylePosition(7));
}

// SampleLook works from the control values and one sample text alone, so it is tested here without
// a form or a table.
TEST(CellFormatRules, TheSampleLooksAsThePanelsValuesSay) {
  // Values are the controls' texts, keyed by control name, with colours as decimal numbers: 65535
  // is 0x00FFFF, red and green full, since red is the lowest byte.
  ui::ControlValues v = {{"chkBold", "1"},          {"chkItalic", "0"},
                         {"chkUnderline", "0"},     {"chkStrikeout", "1"},
                         {"cmdChangeBackColour", "65535"}, {"cmdChangeTextColour", "0"},
                         {"cmdChangeFloodColour", "255"},  {"CboAlignment", "Middle Centre"},
                         {"cboStyle", "Raised"},    {"chkFlood", "1"},
                         {"chkReverseFlood", "1"},  {"txtFloodMin", "10"},
                         {"txtFloodMax", "20"}};
  grid::CellStyle style = SampleLook(v, "15");
  EXPECT_EQ(style.bold, true);
  EXPECT_EQ(style.italic, false);
  EXPECT_EQ(style.strikethru, true);
  EXPECT_EQ(style.backColor, 65535u);
  EXPECT_FALSE(style.foreColor) << "0: the grid's own colour";
  EXPECT_EQ(style.floodColor, 255u);
  EXPECT_EQ(style.alignment, grid::Alignment::CenterCenter);
  EXPECT_EQ(style.textStyle, 1) << "the grid's value of the list's third style";
  // 15 lies halfway between 10 and 20, so 50, negated by the reverse tick.
  EXPECT_EQ(style.floodPercent, -50.0) << "reversed";
  // 99 would come to 890 percent; it is held at 100 first and then negated.
  EXPECT_EQ(SampleLook(v, "99").floodPercent, -100.0) << "beyond To: full";
  EXPECT_EQ(SampleLook(v, "x").floodPercent, 0.0) << "no number, no flood";
  // To is now 5, below From at 10. The sample then shows no flood and reports nothing, so it can
  // follow the boxes while a bound is half typed.
  v.Set("txtFloodMax", "5");
  EXPECT_EQ(SampleLook(v, "15").floodPercent, 0.0) << "bounds that fail the check: no flood";
  v.Set("chkFlood", "0");
  v.Set("CboAlignment", "");
  style = SampleLook(v, "15");
  EXPECT_EQ(style.floodPercent, 0.0);
  EXPECT_FALSE(style.alignment) << "none chosen";
  // A name has to match a whole entry: "Middle" is part of "Middle Centre", but gets no position.
  EXPECT_EQ(ListPosition(kAlignmentList, "General"), 9);
  EXPECT_FALSE(ListPosition(kAlignmentList, "Middle"));
}

// Shared helpers for the tests that drive the real dialogues. Whole-table comparisons of the
// cells' looks show that a step changed nothing, which checks on single cells could miss.
class CellFormatTest : public TableWindowTest {
 protected:
  dlg_TableFormatCell& OpenWithEngine(frmTable& w) {
    // The dialogue is the one object that the list hands out, so Caller has to name the table
    // before Load fills the controls from it. Load doesn't show the form; tests that depend on the
    // focus call Show themselves.
    dlg_TableFormatCell& form = list->FormatCellDialogue();
    form.Caller = &w;
    form.Load();
    return form;
  }
  // Every cell's look, to see what changed.
  static std::vector<grid::CellStyle> Styles(const grid::GridModel& g) {
    std::vector<grid::CellStyle> all;
    // Starts at row and column 0, so a change in the headings counts too. The fixed order lets two
    // results be compared cell by cell with ==.
    for (std::int32_t r = 0; r < g.Rows(); ++r)
      for (std::int32_t c = 0; c < g.Cols(); ++c) all.push_back(g.Style(r, c));
    return all;
  }
  // The first body row whose row heading shows `level`.
  static std::int32_t RowOfLevel(const grid::GridModel& g, const std::string& level) {
    // Looks through the heading columns only, so a body cell with the same text isn't taken for
    // the level. The result is -1 when no row has it, which callers must rule out before using it
    // as a row.
    for (std::int32_t r = g.FixedRows(); r < g.Rows(); ++r)
      for (std::int32_t c = 0; c < g.FixedCols(); ++c)
        if (g.DisplayedText(r, c) == level) return r;
    return -1;
  }
};

// One menu item serves both kinds of window: a table with an engine gets the full dialogue, a
// table read from a file gets the other one.
TEST_F(CellFormatTest, FormatCellsOpensTheDialogueOfTheWindowsKind) {
  frmTable& w = ShowMeans();
  dlg_TableFormatCell& form = list->FormatCellDialogue();
  QObject userSteps;  // ends the steps below with the test
  // Trigger returns after the dialogue has closed, so the click is queued beforehand and runs
  // while the dialogue is open. Queued after Trigger, it would come too late to close it.
  QTimer::singleShot(0, &userSteps, [&] { FormDriver(form).Click("cmdCancel"); });
  w.Menu("mnuFormatCells")->Trigger();
  EXPECT_EQ(form.Caller, &w);
  EXPECT_EQ(w.LastDialog, &form);
  EXPECT_FALSE(form.IsLoaded()) << "Cancel closes it";

  frmTable& loaded = LoadedCopyOfMeans();
  dlg_TableFormatCellNoBackend& n = list->FormatCellNoBackendDialogue();
  QTimer::singleShot(0, &userSteps, [&] { FormDriver(n).Click("cmdCancel"); });
  loaded.Menu("mnuFormatCells")->Trigger();
  EXPECT_EQ(n.Caller, &loaded);
}

// Nothing reaches the table before Apply; the colour chooser's Cancel keeps the colour;
// Apply stores the nine settings for the whole table and formats the grid; Cancel after
// changes leaves the table as it was.
TEST_F(CellFormatTest, ApplyFormatsTheTableAndCancelLeavesItAsItWas) {
  frmTable& w = ShowMeans();
  const grid::GridModel& g = w.fg();
  const auto before = Styles(g);
  dlg_TableFormatCell& form = OpenWithEngine(w);
  FormDriver d(form);
  EXPECT_EQ(form.Caption(), "Formatting of table cells");
  EXPECT_EQ(d.Text("optMode", dlg_TableFormatCell::kOverall), "1");
  EXPECT_EQ(d.Text("CboAlignment"), "General");
  EXPECT_EQ(d.Text("cboStyle"), "Flat");
  EXPECT_GT(form.Find<ui::ComboBox>("cboFactor")->ListCount(), 0);
  EXPECT_GT(form.Find<ui::ComboBox>("CboLevel")->ListCount(), 0);

  d.SetValue("chkBold", 1);
  EXPECT_EQ(form.SampleStyle().bold, true) << "the sample follows";
  // Answers for the colour chooser are set before the click that opens it, and an empty answer
  // stands for its Cancel.
  prompts.AnswerColour(ui::Colour{255, 255, 0});
  d.Click("cmdChangeBackColour");
  // Yellow as a number: red 255 in the lowest byte, green 255 in the next and blue 0 give
  // 0x00FFFF.
  EXPECT_EQ(form.SampleColour(grid::CellProperty::BackColor), 0x00FFFFu);
  prompts.AnswerColour(std::nullopt);  // Cancel in the colour chooser
  d.Click("cmdChangeBackColour");
  EXPECT_EQ(form.SampleColour(grid::CellProperty::BackColor), 0x00FFFFu) << "Cancel changes nothing";
  EXPECT_EQ(form.SampleStyle().backColor, 0x00FFFFu);
  prompts.AnswerColour(std::nullopt);
  d.Click("cmdChangeTextColour");
  EXPECT_EQ(form.SampleColour(grid::CellProperty::ForeColor), 0u) << "still none";
  EXPECT_TRUE(Styles(g) == before) << "nothing before Apply";
  d.Click("cmdCancel");
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_TRUE(Styles(g) == before) << "Cancel leaves the table as it was";

  form.Load();
  // Loading reads the table again, so the tick left by the cancelled opening is gone. The settings
  // below are therefore all made afresh.
  EXPECT_EQ(d.Text("chkBold"), "0") << "the table has no bold format yet";
  d.SetValue("chkBold", 1);
  prompts.AnswerColour(ui::Colour{255, 255, 0});
  d.Click("cmdChangeBackColour");
  d.Choose("CboAlignment", "Middle Centre");
  d.Click("cmdApply");
  const std::int32_t r = g.FixedRows(), c = g.FixedCols();
  EXPECT_EQ(g.Style(r, c).bold, true);
  EXPECT_EQ(g.Style(r, c).backColor, 0x00FFFFu);
  EXPECT_EQ(g.Style(r, c).alignment, grid::Alignment::CenterCenter);
  EXPECT_FALSE(g.Style(r, c).foreColor) << "no text colour chosen: the grid's own";
  // The look's members are optional: "not true" accepts both unset and false, so the check doesn't
  // depend on whether a heading stores false or nothing.
  EXPECT_NE(g.Style(0, c).bold, true) << "the headings are another region";
  // Has to stop the test on failure, because the next line reads through TableFormat.
  ASSERT_TRUE(w.Backend->IsFormatSet);
  EXPECT_EQ(w.Backend->TableFormat->GetFormats()->Item(FormatTypeName(13))->Value, "True");
  EXPECT_EQ(d.Text("chkBold"), "1") << "the controls show what is stored";
  EXPECT_TRUE(form.IsLoaded()) << "Apply keeps the dialogue open";
  EXPECT_TRUE(services.messages.empty());
  d.Click("cmdCancel");
  EXPECT_EQ(g.Style(r, c).bold, true) << "what Apply did stays";
}

// Covers the way from a factor and level to the rows that carry that level, and the return of
// those choices when the dialogue is loaded again.
TEST_F(CellFormatTest, ALevelsFormatReachesItsCellsAndTheChoicesComeBack) {
  frmTable& w = ShowMeans();
  const grid::GridModel& g = w.fg();
  dlg_TableFormatCell& form = OpenWithEngine(w);
  FormDriver d(form);
  d.SetValue("optMode", 1, dlg_TableFormatCell::kFactorLevel);
  EXPECT_TRUE(d.Usable("cboFactor"));
  // The factor whose levels are A and B (wool).
  for (int i = 0; i < form.Find<ui::ComboBox>("cboFactor")->ListCount(); ++i) {
    // Choosing a factor refills CboLevel, so the levels are read after the index is set. The break
    // leaves the wanted factor chosen; if none fits, the last one stays and the ASSERT below ends
    // the test.
    form.Find<ui::ComboBox>("cboFactor")->SetListIndex(i);
    if (form.Find<ui::ComboBox>("CboLevel")->ListCount() > 0 && form.Find<ui::ComboBox>("CboLevel")->List(0) == "A") break;
  }
  ASSERT_EQ(form.Find<ui::ComboBox>("CboLevel")->List(0), "A");
  // The level comes before the italic tick, since choosing a level loads that level's own formats
  // into the controls and would overwrite a tick made earlier.
  d.Choose("CboLevel", "B");
  form.Find<ui::TextBox>("TxtValues")->SetText("5");  // hidden, and kept with the dialogue's values
  d.SetValue("chkItalic", 1);
  SaveShot(form.Window(), "dlg_TableFormatCell");
  d.Click("cmdOK");
  EXPECT_FALSE(form.IsLoaded());
  const std::int32_t rowA = RowOfLevel(g, "A"), rowB = RowOfLevel(g, "B");
  ASSERT_GE(rowA, 0);
  ASSERT_GE(rowB, 0);
  EXPECT_EQ(g.Style(rowB, g.FixedCols()).italic, true);
  // A's row is the counterpart: without it, a format wrongly given to the whole table would pass
  // as well.
  EXPECT_NE(g.Style(rowA, g.FixedCols()).italic, true);

  form.Load();
  EXPECT_EQ(d.Text("optMode", dlg_TableFormatCell::kFactorLevel), "1") << "restored for the same worksheet";
  EXPECT_EQ(d.Text("CboLevel"), "B");
  EXPECT_EQ(d.Text("chkItalic"), "1") << "B's format shown";
  EXPECT_EQ(d.Text("TxtValues"), "5");
  d.Choose("CboLevel", "A");
  EXPECT_EQ(d.Text("chkItalic"), "0") << "another level of the same factor: its own (none)";
  d.SetValue("optMode", 1, dlg_TableFormatCell::kMargins);
  EXPECT_FALSE(d.Usable("chkConditionalFormat")) << "margins take no conditions";
  // Nothing has been stored for the margins here, so a colour other than 0 must come from their
  // defaults.
  EXPECT_NE(form.SampleColour(grid::CellProperty::BackColor), 0u) << "the margins' default colour";
  d.Click("cmdCancel");
}

// A condition is checked as it is entered: one message, nothing stored, whatever the table's
// size; a good one formats exactly the cells that meet it.
TEST_F(CellFormatTest, ConditionsAreCheckedOnceWhenEnteredAndFormatTheCellsThatMeetThem) {
  frmTable& w = ShowMeans();
  const grid::GridModel& g = w.fg();
  dlg_TableFormatCell& form = OpenWithEngine(w);
  FormDriver d(form);
  d.SetValue("chkConditionalFormat", 1);
  EXPECT_TRUE(d.Usable("fraCondition"));
  // Ticking the box widens the form to make room for the condition frame; the tolerance of 15
  // allows for rounding in the size.
  EXPECT_NEAR(form.Width(), kWideCellFormatWidth, 15);
  EXPECT_EQ(d.Text("cboCondition"), "New");
  d.Choose("CboOperation", ">");
  d.SetText("TxtValues", "abc");
  d.SetValue("chkBold", 1);
  // The expected message is registered before the click that brings it up, together with the reply
  // to give.
  prompts.Answer(ui::Reply::Ok, "Condition Values must be numeric");
  d.Click("cmdApply");
  EXPECT_EQ(prompts.Questions().size(), 1u) << "one report, not one per cell";
  EXPECT_TRUE(services.messages.empty()) << "nothing reached the engine";
  // TableFormat is looked at only when a format is set, so the order of the two halves matters.
  // Either outcome means that no condition was stored.
  EXPECT_TRUE(!w.Backend->IsFormatSet || !w.Backend->TableFormat->HasConditions());
  prompts.Answer(ui::Reply::Ok, "needs two values");
  d.Choose("CboOperation", "Between");
  // Between with the single value 30 fails on the number of values, although 30 itself is numeric.
  d.SetText("TxtValues", "30");
  d.Click("cmdOK");
  EXPECT_TRUE(form.IsLoaded()) << "OK stays open when nothing could be stored";

  // Editing the condition shows the formats of the one it names: the settings come after it.
  d.Choose("CboOperation", ">");
  d.SetText("TxtValues", "30");
  d.SetValue("chkBold", 1);
  SaveShot(form.Window(), "dlg_TableFormatCell_condition");
  d.Click("cmdApply");
  ASSERT_TRUE(w.Backend->TableFormat->HasConditions());
  const auto& conditions = w.Backend->TableFormat->GetConditionalFormats();
  // A condition's key is its operation followed by its values, here ">" and "30"; the list in the
  // dialogue shows the same text.
  ASSERT_TRUE(conditions->IsIndex(">30"));
  EXPECT_EQ(conditions->Item(">30")->FormatsToApply->Count(), 9) << "the nine settings";
  EXPECT_EQ(d.Text("cboCondition"), ">30") << "the list shows the stored condition";
  for (std::int32_t r = g.FixedRows(); r < g.Rows(); ++r) {
    const auto value = grid::ParseNumber(g.TextMatrix(r, g.FixedCols()));
    if (!value) continue;
    // Checks both directions for each numeric cell of the first body column: above 30 must be
    // bold, the rest must not. The comparison is strict, so exactly 30 stays plain, and an unset
    // bold counts as false.
    EXPECT_EQ(g.Style(r, g.FixedCols()).bold.value_or(false), *value > 30) << g.TextMatrix(r, g.FixedCols());
  }
  EXPECT_TRUE(services.messages.empty());

  // Remove Condition waits for Apply: Cancel keeps it.
  d.Click("CmdRemoveCondition");
  EXPECT_EQ(d.Text("cboCondition"), "New");
  d.Click("cmdCancel");
  EXPECT_TRUE(conditions->IsIndex(">30")) << "Cancel leaves the table as it was";
  form.Load();
  d.SetValue("chkConditionalFormat", 1);
  d.Choose("cboCondition", ">30");
  EXPECT_EQ(d.Text("TxtValues"), "30");
  d.Click("CmdRemoveCondition");
  d.SetValue("chkBold", 0);
  // With the condition box cleared, this Apply has the removal to carry out and no new condition
  // to check or store.
  d.SetValue("chkConditionalFormat", 0);
  d.Click("cmdApply");
  EXPECT_FALSE(conditions->IsIndex(">30")) << "removed with Apply";
  d.Click("cmdCancel");
}

// Follows the bounds from the boxes into the stored pair and back, in both directions, then checks
// when a wrong bound is reported.
TEST_F(CellFormatTest, FloodBoundsAreCheckedAndShowAgainAsEntered) {
  frmTable& w = ShowMeans();
  dlg_TableFormatCell& form = OpenWithEngine(w);
  FormDriver d(form);
  d.SetValue("chkFlood", 1);
  EXPECT_TRUE(d.Usable("fraFlood"));
  prompts.AnswerColour(ui::Colour{0, 128, 255});
  d.Click("cmdChangeFloodColour");
  d.SetText("txtFloodMin", "20");
  d.SetText("txtFloodMax", "10");
  prompts.Answer(ui::Reply::Ok, "Min and max flood values must be numeric, and min < max");
  d.Click("cmdApply");
  // Asks for the flood entry by name, and only if a format is set at all, because TableFormat is
  // read through in the second half.
  EXPECT_FALSE(w.Backend->IsFormatSet && w.Backend->TableFormat->GetFormats()->IsIndex(FormatTypeName(9)))
      << "nothing stored";
  for (const bool reverse : {false, true}) {
    d.SetValue("chkReverseFlood", reverse ? 1 : 0);
    d.SetText("txtFloodMin", "10");
    d.SetText("txtFloodMax", "20");
    d.Click("cmdApply");
    const auto& stored = w.Backend->TableFormat->GetFormats()->Item(FormatTypeName(9));
    // 10 to 20 is stored as 20 and 0, or as 0 and 20 when reversed, the same pairs as in the
    // EncodeFlood cases.
    EXPECT_EQ(stored->FloodMax, reverse ? 0 : 20);
    EXPECT_EQ(stored->FloodMin, reverse ? 20 : 0);
    // Leaves the box in the wrong state on purpose: if loading didn't set it from the table, the
    // check below would see this value and fail.
    d.SetValue("chkReverseFlood", reverse ? 0 : 1);  // the other way round before showing it again
    d.Click("cmdCancel");
    form.Load();
    EXPECT_EQ(d.Text("chkFlood"), "1");
    EXPECT_EQ(d.Text("txtFloodMin"), "10");
    EXPECT_EQ(d.Text("txtFloodMax"), "20");
    EXPECT_EQ(d.Text("chkReverseFlood"), reverse ? "1" : "0");
  }
  const grid::GridModel& g = w.fg();
  // The colour was chosen once, before the refused Apply, so it has come through that refusal, two
  // stores and two reloads.
  EXPECT_EQ(g.Style(g.FixedRows(), g.FixedCols()).floodColor, (ui::Colour{0, 128, 255}.ToNumber()));

  // Leaving a bound that fails the check says so once and keeps the focus there; Cancel
  // does not check.
  form.Show();
  // Moving the focus by clicks needs a shown and active window; a form that is merely loaded isn't
  // enough for the steps below.
  ui::test::ShowAndActivate(form);
  d.Control("txtFloodMax").SetFocus();
  d.SetText("txtFloodMax", "5");
  prompts.Answer(ui::Reply::Ok, "Min and max flood values must be numeric, and min < max");
  // The list of questions keeps growing through the test, so the checks compare against the count
  // at this point: 5 is below From at 10, and leaving the box must add exactly one.
  const std::size_t asked = prompts.Questions().size();
  ui::test::ClickLikeUser(d.Control("txtFloodMin"));
  EXPECT_EQ(prompts.Questions().size(), asked + 1);
  EXPECT_EQ(form.ActiveControl(), &d.Control("txtFloodMax"));
  // Lets events still waiting run, so that a second report caused by the focus going back to the
  // box would show up in the count.
  ui::test::ProcessEvents();
  EXPECT_EQ(prompts.Questions().size(), asked + 1);
  // The bound is still wrong and its box still has the focus, so this click leaves the box just as
  // the earlier one did, yet must add no question.
  ui::test::ClickLikeUser(d.Control("cmdCancel"));
  EXPECT_EQ(prompts.Questions().size(), asked + 1) << "Cancel does not check";
  EXPECT_FALSE(form.IsLoaded());
}

// A priority that is no number is refused at Apply naming its box, and nothing is stored.
TEST_F(CellFormatTest, APriorityThatIsNoNumberIsRefusedNamingItsBox) {
  frmTable& w = ShowMeans();
  dlg_TableFormatCell& form = OpenWithEngine(w);
  FormDriver d(form);
  form.Show();
  ui::test::ShowAndActivate(form);
  d.SetValue("chkBold", 1);
  d.SetText("TxtPriority", "high");
  prompts.Answer(ui::Reply::Ok, "The priority must be a number");
  d.Click("cmdApply");
  EXPECT_FALSE(w.Backend->IsFormatSet && w.Backend->TableFormat->GetFormats()->IsIndex(FormatTypeName(13)))
      << "nothing stored";
  EXPECT_TRUE(form.IsLoaded());
  // The refusal puts the focus on the box at fault and keeps the typed text, so the user can
  // correct it in place.
  EXPECT_EQ(form.ActiveControl(), &d.Control("TxtPriority"));
  EXPECT_EQ(d.Text("TxtPriority"), "high");
  // A comma is accepted as the decimal point here too: "2,5" is stored as 2.5, on the bold format
  // that is applied with it.
  d.SetText("TxtPriority", "2,5");
  d.Click("cmdApply");
  ASSERT_TRUE(w.Backend->IsFormatSet);
  EXPECT_EQ(w.Backend->TableFormat->GetFormats()->Item(FormatTypeName(13))->PriorityLevel, 2.5);
  d.Click("cmdCancel");
}

TEST_F(CellFormatTest, ResetGivesTheDefaultFormatsAtOnce) {
  frmTable& w = ShowMeans();
  const grid::GridModel& g = w.fg();
  const auto defaults = Styles(g);
  dlg_TableFormatCell& form = OpenWithEngine(w);
  FormDriver d(form);
  d.SetValue("chkUnderline", 1);
  d.Click("cmdApply");
  // Shows that Apply did change the grid; otherwise the final comparison with the defaults would
  // hold without Reset doing anything.
  EXPECT_FALSE(Styles(g) == defaults);
  d.Click("cmdResetFormats");
  d.Click("cmdCancel");
  EXPECT_TRUE(Styles(g) == defaults) << "Reset followed by Cancel: the default formats";
}

// With no engine to hold formats, the dialogue writes looks straight into the grid cells, over a
// range that it takes from the selection when it opens.
TEST_F(CellFormatTest, WithoutAnEngineTheSelectionOrTheBodyIsFormattedInTheGrid) {
  frmTable& w = LoadedCopyOfMeans();
  grid::GridModel& g = w.fg();
  const std::int32_t r1 = g.FixedRows(), c1 = g.FixedCols();
  g.Select(r1, c1, r1 + 1, c1 + 1);
  const auto before = Styles(g);
  dlg_TableFormatCellNoBackend& form = list->FormatCellNoBackendDialogue();
  form.Caller = &w;
  FormDriver d(form);
  d.Open();
  EXPECT_EQ(d.Text("optMode", dlg_TableFormatCellNoBackend::kSelection), "1") << "a block is selected";
  // The range includes its last row: two selected rows run from r1 to r1 + 1.
  EXPECT_EQ(form.RangeRow2, r1 + 1);
  d.SetValue("chkStrikeout", 1);
  prompts.AnswerColour(ui::Colour{255, 0, 0});
  d.Click("cmdChangeTextColour");
  d.SetValue("chkFlood", 1);
  prompts.AnswerColour(ui::Colour{0, 200, 0});
  d.Click("cmdChangeFloodColour");
  prompts.AnswerColour(std::nullopt);
  d.Click("cmdChangeFloodColour");
  EXPECT_EQ(form.SampleColour(grid::CellProperty::FloodColor), (ui::Colour{0, 200, 0}.ToNumber())) << "Cancel keeps it";
  d.SetText("txtFloodMin", "0");
  d.SetText("txtFloodMax", "100");
  SaveShot(form.Window(), "dlg_TableFormatCellNoBackend");
  d.Click("cmdCancel");
  EXPECT_TRUE(Styles(g) == before) << "Cancel writes nothing";

  form.Load();
  // The ticks and the colour are set again because the cancelled opening kept none of them.
  d.SetValue("chkStrikeout", 1);
  d.SetValue("chkFlood", 1);
  prompts.AnswerColour(ui::Colour{0, 200, 0});
  d.Click("cmdChangeFloodColour");
  d.Click("cmdApply");
  const std::uint32_t green = ui::Colour{0, 200, 0}.ToNumber();
  EXPECT_EQ(g.Style(r1 + 1, c1 + 1).strikethru, true);
  EXPECT_EQ(g.Style(r1 + 1, c1 + 1).floodColor, green);
  const double value = *grid::ParseNumber(g.DisplayedText(r1, c1));
  // With the bounds at 0 and 100 the percentage is the value itself, held within -100 to 100 and
  // rounded to a whole number: 44.6 gives 45, and 250 gives 100.
  EXPECT_EQ(g.Style(r1, c1).floodPercent, std::nearbyint(std::clamp(value, -100.0, 100.0)));
  EXPECT_NE(g.Style(r1 + 2, c1).strikethru, true) << "outside the block";
  EXPECT_FALSE(g.Style(r1 + 2, c1).floodPercent) << "the flood stays within the block";
  d.Click("cmdOK");
  EXPECT_FALSE(form.IsLoaded());

  // One cell selected: the whole body; Reset shows the first cell's formats again.
  g.Select(r1 + 1, c1 + 1, r1 + 1, c1 + 1);
  form.Load();
  // A single selected cell is taken as no selection, since a grid has a current cell anyway; the
  // range then runs over all body rows.
  EXPECT_EQ(d.Text("optMode", dlg_TableFormatCellNoBackend::kOverall), "1");
  EXPECT_EQ(form.RangeRow1, g.FixedRows());
  EXPECT_EQ(form.RangeRow2, g.Rows() - 1);
  EXPECT_EQ(d.Text("chkStrikeout"), "1") << "the body's first cell is struck out";
  EXPECT_EQ(d.Text("chkFlood"), "1");
  d.SetValue("chkStrikeout", 0);
  d.Click("cmdResetFormats");
  // Here Reset reads the controls back from the grid and leaves the grid alone, unlike the
  // dialogue with an engine, where Reset changes the table at once.
  EXPECT_EQ(d.Text("chkStrikeout"), "1");
  d.SetValue("chkFlood", 0);
  d.Click("cmdApply");
  // Both members must become unset, not 0, so that the cell is again one without a flood.
  EXPECT_FALSE(g.Style(r1, c1).floodPercent) << "Flood cleared takes the flood off";
  EXPECT_FALSE(g.Style(r1, c1).floodColor);
  d.SetValue("optMode", 1, dlg_TableFormatCellNoBackend::kSelection);
  // The selection is still the single cell chosen above, so the range starts at its row instead of
  // the body's first.
  EXPECT_EQ(form.RangeRow1, r1 + 1) << "the selection is read again";
  d.Click("cmdCancel");
}

}  // namespace
}  // namespace tolvar::tables::window
