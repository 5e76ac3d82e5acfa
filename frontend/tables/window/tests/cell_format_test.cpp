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

namespace tolvar::tables::window {
namespace {

using test::TableWindowTest;
using ::testing::HasSubstr;

TEST(CellFormatRules, FloodBoundsAreStoredAroundFromAndReadBack) {
  struct Case {
    double from, to;
    bool reverse;
    double floodMax, floodMin;
  };
  for (const Case& c : {Case{10, 20, false, 20, 0}, Case{10, 20, true, 0, 20}, Case{0, 100, false, 100, -100},
                        Case{-5, 5, true, -15, 5}}) {
    const FloodEncoding stored = EncodeFlood({c.from, c.to}, c.reverse);
    EXPECT_EQ(stored.floodMax, c.floodMax) << c.from << " " << c.to;
    EXPECT_EQ(stored.floodMin, c.floodMin);
    const auto back = DecodeFlood(stored.floodMax, stored.floodMin);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bounds.from, c.from);
    EXPECT_EQ(back->bounds.to, c.to);
    EXPECT_EQ(back->reverse, c.reverse) << "the stored flood tells its direction";
  }
  EXPECT_FALSE(DecodeFlood(0, 0)) << "equal: no flood";
  EXPECT_EQ(FloodPercent(15, {10, 20}, false), 50);
  EXPECT_EQ(FloodPercent(15, {10, 20}, true), -50);
  EXPECT_EQ(FloodPercent(5, {10, 20}, false), -50) << "below From: negative";
}

TEST(CellFormatRules, TypedBoundsAndConditionsAreCheckedAsEntered) {
  EXPECT_TRUE(ReadFloodBounds("0", "100")) << "0 is a bound like any other";
  EXPECT_TRUE(ReadFloodBounds("2,5", "7.5")) << "either decimal point";
  for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
           {"abc", "100"}, {"0", ""}, {"5", "5"}, {"9", "1"}, {"nan", "1"}, {"0", "inf"}})
    EXPECT_FALSE(ReadFloodBounds(from, to)) << from << " " << to;

  struct Case {
    const char* operation;
    const char* values;
    const char* problem;  // "" none; else a part of the message
  };
  for (const Case& c : {Case{"<", "20", ""}, Case{"=", "-1.5", ""}, Case{"Between", "10,30", ""},
                        Case{"Outside", "30, 10", ""}, Case{">", "abc", "Condition Values must be numeric"},
                        Case{"Between", "10,x", "Condition Values must be numeric"}, Case{"<", "", "needs one value"},
                        Case{"<", "1,2", "needs one value"}, Case{"Between", "10", "needs two values"}}) {
    const std::string problem = ConditionProblem(c.operation, c.values);
    if (std::string(c.problem).empty()) EXPECT_EQ(problem, "") << c.operation << c.values;
    else EXPECT_THAT(problem, HasSubstr(c.problem)) << c.operation << c.values;
  }
  EXPECT_EQ(TextStylePosition(3), 1);
  EXPECT_EQ(TextStylePosition(2), 4);
  EXPECT_FALSE(TextStylePosition(7));
}

class CellFormatTest : public TableWindowTest {
 protected:
  dlg_TableFormatCell& OpenWithEngine(frmTable& w) {
    dlg_TableFormatCell& d = list->FormatCellDialogue();
    d.Caller = &w;
    d.Load();
    return d;
  }
  // Every cell's look, to see what changed.
  static std::vector<grid::CellStyle> Styles(const grid::GridModel& g) {
    std::vector<grid::CellStyle> all;
    for (std::int32_t r = 0; r < g.Rows(); ++r)
      for (std::int32_t c = 0; c < g.Cols(); ++c) all.push_back(g.Style(r, c));
    return all;
  }
  // The first body row whose row heading shows `level`.
  static std::int32_t RowOfLevel(const grid::GridModel& g, const std::string& level) {
    for (std::int32_t r = g.FixedRows(); r < g.Rows(); ++r)
      for (std::int32_t c = 0; c < g.FixedCols(); ++c)
        if (g.DisplayedText(r, c) == level) return r;
    return -1;
  }
  frmTable& LoadedCopyOfMeans() {
    frmTable& source = ShowMeans();
    const auto file = folder.Path() / "means.ttb";
    EXPECT_TRUE(source.SaveTable(file.string()));
    prompts.AnswerFile(file.string());
    frmTable* loaded = list->LoadTableFile();
    EXPECT_NE(loaded, nullptr);
    return *loaded;
  }
};

TEST_F(CellFormatTest, FormatCellsOpensTheDialogueOfTheWindowsKind) {
  frmTable& w = ShowMeans();
  dlg_TableFormatCell& d = list->FormatCellDialogue();
  QTimer::singleShot(0, [&] { d.cmdCancel->Click(); });
  w.Menu("mnuFormatCells")->Trigger();
  EXPECT_EQ(d.Caller, &w);
  EXPECT_EQ(w.LastDialog, &d);
  EXPECT_FALSE(d.IsLoaded()) << "Cancel closes it";

  frmTable& loaded = LoadedCopyOfMeans();
  dlg_TableFormatCellNoBackend& n = list->FormatCellNoBackendDialogue();
  QTimer::singleShot(0, [&] { n.cmdCancel->Click(); });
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
  dlg_TableFormatCell& d = OpenWithEngine(w);
  EXPECT_EQ(d.Caption(), "Formatting of table cells");
  EXPECT_TRUE(d.optMode[dlg_TableFormatCell::kOverall]->Value());
  EXPECT_EQ(d.CboAlignment->Text(), "General");
  EXPECT_EQ(d.cboStyle->Text(), "Flat");
  EXPECT_GT(d.cboFactor->ListCount(), 0);
  EXPECT_GT(d.CboLevel->ListCount(), 0);

  d.chkBold->SetValue(1);
  EXPECT_EQ(d.SampleStyle().bold, true) << "the sample follows";
  prompts.AnswerColour(ui::Colour{255, 255, 0});
  d.cmdChangeBackColour->Click();
  EXPECT_EQ(d.SampleColour(grid::CellProperty::BackColor), 0x00FFFFu);
  prompts.AnswerColour(std::nullopt);  // Cancel in the colour chooser
  d.cmdChangeBackColour->Click();
  EXPECT_EQ(d.SampleColour(grid::CellProperty::BackColor), 0x00FFFFu) << "Cancel changes nothing";
  EXPECT_EQ(d.SampleStyle().backColor, 0x00FFFFu);
  prompts.AnswerColour(std::nullopt);
  d.cmdChangeTextColour->Click();
  EXPECT_EQ(d.SampleColour(grid::CellProperty::ForeColor), 0u) << "still none";
  EXPECT_TRUE(Styles(g) == before) << "nothing before Apply";
  d.cmdCancel->Click();
  EXPECT_FALSE(d.IsLoaded());
  EXPECT_TRUE(Styles(g) == before) << "Cancel leaves the table as it was";

  d.Load();
  EXPECT_EQ(d.chkBold->Value(), 0) << "the table has no bold format yet";
  d.chkBold->SetValue(1);
  prompts.AnswerColour(ui::Colour{255, 255, 0});
  d.cmdChangeBackColour->Click();
  d.CboAlignment->SetText("Middle Centre");
  d.cmdApply->Click();
  const std::int32_t r = g.FixedRows(), c = g.FixedCols();
  EXPECT_EQ(g.Style(r, c).bold, true);
  EXPECT_EQ(g.Style(r, c).backColor, 0x00FFFFu);
  EXPECT_EQ(g.Style(r, c).alignment, grid::Alignment::CenterCenter);
  EXPECT_FALSE(g.Style(r, c).foreColor) << "no text colour chosen: the grid's own";
  EXPECT_NE(g.Style(0, c).bold, true) << "the headings are another region";
  ASSERT_TRUE(w.Backend->IsFormatSet);
  EXPECT_EQ(w.Backend->TableFormat->GetFormats()->Item(FormatTypeName(13))->Value, "True");
  EXPECT_EQ(d.chkBold->Value(), 1) << "the controls show what is stored";
  EXPECT_TRUE(d.IsLoaded()) << "Apply keeps the dialogue open";
  EXPECT_TRUE(services.messages.empty());
  d.cmdCancel->Click();
  EXPECT_EQ(g.Style(r, c).bold, true) << "what Apply did stays";
}

TEST_F(CellFormatTest, ALevelsFormatReachesItsCellsAndTheChoicesComeBack) {
  frmTable& w = ShowMeans();
  const grid::GridModel& g = w.fg();
  dlg_TableFormatCell& d = OpenWithEngine(w);
  d.optMode[dlg_TableFormatCell::kFactorLevel]->SetValue(true);
  EXPECT_TRUE(d.cboFactor->Visible());
  // The factor whose levels are A and B (wool).
  for (int i = 0; i < d.cboFactor->ListCount(); ++i) {
    d.cboFactor->SetListIndex(i);
    if (d.CboLevel->ListCount() > 0 && d.CboLevel->List(0) == "A") break;
  }
  ASSERT_EQ(d.CboLevel->List(0), "A");
  d.CboLevel->SetText("B");
  d.TxtValues->SetText("5");  // kept with the dialogue's values
  d.chkItalic->SetValue(1);
  SaveShot(d.Window(), "dlg_TableFormatCell");
  d.cmdOK->Click();
  EXPECT_FALSE(d.IsLoaded());
  const std::int32_t rowA = RowOfLevel(g, "A"), rowB = RowOfLevel(g, "B");
  ASSERT_GE(rowA, 0);
  ASSERT_GE(rowB, 0);
  EXPECT_EQ(g.Style(rowB, g.FixedCols()).italic, true);
  EXPECT_NE(g.Style(rowA, g.FixedCols()).italic, true);

  d.Load();
  EXPECT_TRUE(d.optMode[dlg_TableFormatCell::kFactorLevel]->Value()) << "restored for the same worksheet";
  EXPECT_EQ(d.CboLevel->Text(), "B");
  EXPECT_EQ(d.chkItalic->Value(), 1) << "B's format shown";
  EXPECT_EQ(d.TxtValues->Text(), "5");
  d.CboLevel->SetText("A");
  EXPECT_EQ(d.chkItalic->Value(), 0) << "another level of the same factor: its own (none)";
  d.optMode[dlg_TableFormatCell::kMargins]->SetValue(true);
  EXPECT_FALSE(d.chkConditionalFormat->Visible()) << "margins take no conditions";
  EXPECT_NE(d.SampleColour(grid::CellProperty::BackColor), 0u) << "the margins' default colour";
  d.cmdCancel->Click();
}

// A condition is checked as it is entered: one message, nothing stored, whatever the table's
// size; a good one formats exactly the cells that meet it.
TEST_F(CellFormatTest, ConditionsAreCheckedOnceWhenEnteredAndFormatTheCellsThatMeetThem) {
  frmTable& w = ShowMeans();
  const grid::GridModel& g = w.fg();
  dlg_TableFormatCell& d = OpenWithEngine(w);
  d.chkConditionalFormat->SetValue(1);
  EXPECT_TRUE(d.fraCondition->Visible());
  EXPECT_NEAR(d.Width(), kWideCellFormatWidth, 15);
  EXPECT_EQ(d.cboCondition->Text(), "New");
  d.CboOperation->SetText(">");
  d.TxtValues->SetText("abc");
  d.chkBold->SetValue(1);
  prompts.Answer(ui::Reply::Ok, "Condition Values must be numeric");
  d.cmdApply->Click();
  EXPECT_EQ(prompts.Questions().size(), 1u) << "one report, not one per cell";
  EXPECT_TRUE(services.messages.empty()) << "nothing reached the engine";
  EXPECT_TRUE(!w.Backend->IsFormatSet || !w.Backend->TableFormat->HasConditions());
  prompts.Answer(ui::Reply::Ok, "needs two values");
  d.CboOperation->SetText("Between");
  d.TxtValues->SetText("30");
  d.cmdOK->Click();
  EXPECT_TRUE(d.IsLoaded()) << "OK stays open when nothing could be stored";

  // Editing the condition shows the formats of the one it names: the settings come after it.
  d.CboOperation->SetText(">");
  d.TxtValues->SetText("30");
  d.chkBold->SetValue(1);
  SaveShot(d.Window(), "dlg_TableFormatCell_condition");
  d.cmdApply->Click();
  ASSERT_TRUE(w.Backend->TableFormat->HasConditions());
  const auto& conditions = w.Backend->TableFormat->GetConditionalFormats();
  ASSERT_TRUE(conditions->IsIndex(">30"));
  EXPECT_EQ(conditions->Item(">30")->FormatsToApply->Count(), 9) << "the nine settings";
  EXPECT_EQ(d.cboCondition->Text(), ">30") << "the list shows the stored condition";
  for (std::int32_t r = g.FixedRows(); r < g.Rows(); ++r) {
    const auto value = grid::ParseNumber(g.TextMatrix(r, g.FixedCols()));
    if (!value) continue;
    EXPECT_EQ(g.Style(r, g.FixedCols()).bold.value_or(false), *value > 30) << g.TextMatrix(r, g.FixedCols());
  }
  EXPECT_TRUE(services.messages.empty());

  // Remove Condition waits for Apply: Cancel keeps it.
  d.CmdRemoveCondition->Click();
  EXPECT_EQ(d.cboCondition->Text(), "New");
  d.cmdCancel->Click();
  EXPECT_TRUE(conditions->IsIndex(">30")) << "Cancel leaves the table as it was";
  d.Load();
  d.chkConditionalFormat->SetValue(1);
  d.cboCondition->SetText(">30");
  EXPECT_EQ(d.TxtValues->Text(), "30");
  d.CmdRemoveCondition->Click();
  d.chkBold->SetValue(0);
  d.chkConditionalFormat->SetValue(0);
  d.cmdApply->Click();
  EXPECT_FALSE(conditions->IsIndex(">30")) << "removed with Apply";
  d.cmdCancel->Click();
}

TEST_F(CellFormatTest, FloodBoundsAreCheckedAndShowAgainAsEntered) {
  frmTable& w = ShowMeans();
  dlg_TableFormatCell& d = OpenWithEngine(w);
  d.chkFlood->SetValue(1);
  EXPECT_TRUE(d.fraFlood->Visible());
  prompts.AnswerColour(ui::Colour{0, 128, 255});
  d.cmdChangeFloodColour->Click();
  d.txtFloodMin->SetText("20");
  d.txtFloodMax->SetText("10");
  prompts.Answer(ui::Reply::Ok, "Min and max flood values must be numeric, and min < max");
  d.cmdApply->Click();
  EXPECT_FALSE(w.Backend->IsFormatSet && w.Backend->TableFormat->GetFormats()->IsIndex(FormatTypeName(9)))
      << "nothing stored";
  for (const bool reverse : {false, true}) {
    d.chkReverseFlood->SetValue(reverse ? 1 : 0);
    d.txtFloodMin->SetText("10");
    d.txtFloodMax->SetText("20");
    d.cmdApply->Click();
    const auto& stored = w.Backend->TableFormat->GetFormats()->Item(FormatTypeName(9));
    EXPECT_EQ(stored->FloodMax, reverse ? 0 : 20);
    EXPECT_EQ(stored->FloodMin, reverse ? 20 : 0);
    d.chkReverseFlood->SetValue(reverse ? 0 : 1);  // the other way round before showing it again
    d.cmdCancel->Click();
    d.Load();
    EXPECT_EQ(d.chkFlood->Value(), 1);
    EXPECT_EQ(d.txtFloodMin->Text(), "10");
    EXPECT_EQ(d.txtFloodMax->Text(), "20");
    EXPECT_EQ(d.chkReverseFlood->Value(), reverse ? 1 : 0);
  }
  const grid::GridModel& g = w.fg();
  EXPECT_EQ(g.Style(g.FixedRows(), g.FixedCols()).floodColor, (ui::Colour{0, 128, 255}.ToNumber()));

  // Leaving a bound that fails the check says so once and keeps the focus there; Cancel
  // does not check.
  d.Show();
  ui::test::ShowAndActivate(d);
  d.txtFloodMax->SetFocus();
  d.txtFloodMax->SetText("5");
  prompts.Answer(ui::Reply::Ok, "Min and max flood values must be numeric, and min < max");
  const std::size_t asked = prompts.Questions().size();
  ui::test::ClickLikeUser(*d.txtFloodMin);
  EXPECT_EQ(prompts.Questions().size(), asked + 1);
  EXPECT_EQ(d.ActiveControl(), d.txtFloodMax);
  ui::test::ProcessEvents();
  EXPECT_EQ(prompts.Questions().size(), asked + 1);
  ui::test::ClickLikeUser(*d.cmdCancel);
  EXPECT_EQ(prompts.Questions().size(), asked + 1) << "Cancel does not check";
  EXPECT_FALSE(d.IsLoaded());
}

TEST_F(CellFormatTest, ResetGivesTheDefaultFormatsAtOnce) {
  frmTable& w = ShowMeans();
  const grid::GridModel& g = w.fg();
  const auto defaults = Styles(g);
  dlg_TableFormatCell& d = OpenWithEngine(w);
  d.chkUnderline->SetValue(1);
  d.cmdApply->Click();
  EXPECT_FALSE(Styles(g) == defaults);
  d.cmdResetFormats->Click();
  d.cmdCancel->Click();
  EXPECT_TRUE(Styles(g) == defaults) << "Reset followed by Cancel: the default formats";
}

TEST_F(CellFormatTest, WithoutAnEngineTheSelectionOrTheBodyIsFormattedInTheGrid) {
  frmTable& w = LoadedCopyOfMeans();
  grid::GridModel& g = w.fg();
  const std::int32_t r1 = g.FixedRows(), c1 = g.FixedCols();
  g.Select(r1, c1, r1 + 1, c1 + 1);
  const auto before = Styles(g);
  dlg_TableFormatCellNoBackend& d = list->FormatCellNoBackendDialogue();
  d.Caller = &w;
  d.Load();
  EXPECT_TRUE(d.optMode[dlg_TableFormatCellNoBackend::kSelection]->Value()) << "a block is selected";
  EXPECT_EQ(d.RangeRow2, r1 + 1);
  d.chkStrikeout->SetValue(1);
  prompts.AnswerColour(ui::Colour{255, 0, 0});
  d.cmdChangeTextColour->Click();
  d.chkFlood->SetValue(1);
  prompts.AnswerColour(ui::Colour{0, 200, 0});
  d.cmdChangeFloodColour->Click();
  prompts.AnswerColour(std::nullopt);
  d.cmdChangeFloodColour->Click();
  EXPECT_EQ(d.SampleColour(grid::CellProperty::FloodColor), (ui::Colour{0, 200, 0}.ToNumber())) << "Cancel keeps it";
  d.txtFloodMin->SetText("0");
  d.txtFloodMax->SetText("100");
  SaveShot(d.Window(), "dlg_TableFormatCellNoBackend");
  d.cmdCancel->Click();
  EXPECT_TRUE(Styles(g) == before) << "Cancel writes nothing";

  d.Load();
  d.chkStrikeout->SetValue(1);
  d.chkFlood->SetValue(1);
  prompts.AnswerColour(ui::Colour{0, 200, 0});
  d.cmdChangeFloodColour->Click();
  d.cmdApply->Click();
  const std::uint32_t green = ui::Colour{0, 200, 0}.ToNumber();
  EXPECT_EQ(g.Style(r1 + 1, c1 + 1).strikethru, true);
  EXPECT_EQ(g.Style(r1 + 1, c1 + 1).floodColor, green);
  const double value = *grid::ParseNumber(g.DisplayedText(r1, c1));
  EXPECT_EQ(g.Style(r1, c1).floodPercent, std::nearbyint(std::clamp(value, -100.0, 100.0)));
  EXPECT_NE(g.Style(r1 + 2, c1).strikethru, true) << "outside the block";
  EXPECT_FALSE(g.Style(r1 + 2, c1).floodPercent) << "the flood stays within the block";
  d.cmdOK->Click();
  EXPECT_FALSE(d.IsLoaded());

  // One cell selected: the whole body; Reset shows the first cell's formats again.
  g.Select(r1 + 1, c1 + 1, r1 + 1, c1 + 1);
  d.Load();
  EXPECT_TRUE(d.optMode[dlg_TableFormatCellNoBackend::kOverall]->Value());
  EXPECT_EQ(d.RangeRow1, g.FixedRows());
  EXPECT_EQ(d.RangeRow2, g.Rows() - 1);
  EXPECT_EQ(d.chkStrikeout->Value(), 1) << "the body's first cell is struck out";
  EXPECT_EQ(d.chkFlood->Value(), 1);
  d.chkStrikeout->SetValue(0);
  d.cmdResetFormats->Click();
  EXPECT_EQ(d.chkStrikeout->Value(), 1);
  d.chkFlood->SetValue(0);
  d.cmdApply->Click();
  EXPECT_FALSE(g.Style(r1, c1).floodPercent) << "Flood cleared takes the flood off";
  EXPECT_FALSE(g.Style(r1, c1).floodColor);
  d.optMode[dlg_TableFormatCellNoBackend::kSelection]->SetValue(true);
  EXPECT_EQ(d.RangeRow1, r1 + 1) << "the selection is read again";
  d.cmdCancel->Click();
}

}  // namespace
}  // namespace tolvar::tables::window
