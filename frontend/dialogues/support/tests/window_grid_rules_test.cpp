// The rules of the grids a window's dialogue edits with the mouse, on a small form of their own:
// how a fill looks, a click and a drag as pure edits of the grid's values, a cell's pick list per
// row, the picks a grid keeps while the dialogue is open, a button that changes the window at
// once, and a list's own rule of adding.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/grid_mouse.h"
#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues {
namespace {

using testing::DialogueBench;
using testing::DialogueDriver;
using Rows = std::vector<std::vector<std::string>>;

int gWindowChanges = 0;  // what the button's change changes: a stand-in for the window

// The grid's rows below its header, as the values hold them.
Rows GridRowsOf(const ControlValues& values) {
  Rows rows;
  for (std::int32_t r = 1; r < values.Rows("fg"); ++r)
    rows.push_back({values.Cell("fg", r, 0), values.Cell("fg", r, 1), values.Cell("fg", r, 2)});
  return rows;
}

// The names A, B, C but the one the box names, each with the value picked for it (else "v" and
// its name) and the flag "No"; the last row hidden, the first name bold, the first flag
// coloured; the heading counts the window's changes.
std::optional<GridFill> KitFill(const CommandInputs& in) {
  const auto picks = PickedInGrid(in.values, "fg");
  GridFill fill{.heading = {"changes " + std::to_string(gWindowChanges)},
                .hiddenColumns = {{2, false}},
                .boldCells = {{0, 0}},
                .backColours = {{0, 2, 0x00FFFF}},
                .fitColumns = std::pair{0, 1},
                .selectionOff = true};
  for (const std::string name : {"A", "B", "C"}) {
    if (name == in.values.Text("cboName")) continue;
    const auto picked = picks.find(name);
    fill.rows.push_back({name, picked != picks.end() ? picked->second : "v" + name, "No"});
    fill.rowData.push_back("data " + name);
  }
  fill.hiddenRows = {static_cast<std::int32_t>(fill.rows.size()) - 1};
  return fill;
}

// A click on a flag switches it; elsewhere nothing.
std::optional<GridFill> KitClick(const CommandInputs& in, std::int32_t row, std::int32_t col) {
  Rows rows = GridRowsOf(in.values);
  if (row < 1 || col != 2 || static_cast<std::size_t>(row) > rows.size()) return std::nullopt;
  std::string& flag = rows[static_cast<std::size_t>(row - 1)][2];
  flag = flag == "Yes" ? "No" : "Yes";
  return GridFill{.rows = rows};
}

// A row dragged onto another takes its place; onto the header nothing.
std::optional<GridFill> KitDrag(const CommandInputs& in, std::int32_t from, std::int32_t to) {
  Rows rows = GridRowsOf(in.values);
  if (from < 1 || to < 1) return std::nullopt;
  std::vector<std::string> moved = rows[static_cast<std::size_t>(from - 1)];
  rows.erase(rows.begin() + (from - 1));
  rows.insert(rows.begin() + (to - 1), moved);
  return GridFill{.rows = rows};
}

// The values a row's name offers: none for B.
std::string KitPicks(const CommandInputs& in, std::int32_t row) {
  const std::string& name = in.values.Cell("fg", row, 0);
  return name == "B" ? "" : name + "1|" + name + "2";
}

// The window changes at once, unless the box names C, which is refused.
CommandOutcome KitChange(const CommandInputs& in) {
  if (in.values.Text("cboName") == "C") return CommandOutcome::Refuse("C cannot change the window");
  return CommandOutcome::ChangeWindow([]() -> std::optional<std::string> {
    ++gWindowChanges;
    return std::nullopt;
  });
}

// Each chosen item once, letter case and brackets counting.
void KitAdd(std::vector<std::string>& items, const std::vector<std::string>& chosen) {
  for (const std::string& item : chosen)
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

// What the builder read of the kept picks, as "name=value;" each.
std::string gPicksBuilt;
CommandOutcome KitNothing(const CommandInputs& in) {
  gPicksBuilt.clear();
  for (const auto& [name, value] : PickedInGrid(in.values, "fg")) gPicksBuilt += name + "=" + value + ";";
  return {};
}

constexpr ui::GridColumn kKitColumns[] = {{.heading = "Name"}, {.heading = "Value"}, {.heading = "Flag"}};
// clang-format off
constexpr ControlRow kKitControls[] = {
    {.name = "cboName", .kind = kComboBox, .at = {120, 120, 1500, 315}, .value = "A", .items = "A|B|C",
     .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "fg", .kind = kGrid, .at = {120, 600, 4200, 1800},
     .grid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kKitColumns}, .cellValues = true},
    {.name = "cmdChange", .kind = kCommandButton, .caption = "Change", .at = {1740, 120, 1200, 375}},
    {.name = "lstFrom", .kind = kListBox, .at = {120, 2520, 1500, 1200}, .items = "a|b|b(x)", .select = ui::MultiSelect::Extended},
    {.name = "cmdAdd", .kind = kCommandButton, .caption = "-->", .at = {1740, 2520, 615, 375}},
    {.name = "lstTo", .kind = kListBox, .at = {2460, 2520, 1500, 1200}, .items = "b(x)", .cellValues = true},
};
constexpr FormRule kKitRules[] = {
    GridFromWindow<KitFill>("fg", "cboName"),
    KeepsGridPicks("fg"),
    GridClickEdits<KitClick>("fg"),
    GridDragMoves<KitDrag>("fg"),
    CellPicksFromWindow<KitPicks, 1>("fg"),
    ChangesWindowOnClick<KitChange>("cmdChange", "cboName"),
    CopySelectionBy<KitAdd>("lstFrom", "lstTo", "cmdAdd"),
};
// clang-format on
constinit const DialogueForm kKitForm = {.name = "dlg_GridKit", .caption = "Grid kit", .size = {0, 0, 6000, 4200},
                                         .controls = kKitControls, .rules = kKitRules, .build = KitNothing};

class WindowGridRules : public ::testing::Test {
 protected:
  void SetUp() override {
    gWindowChanges = 0;
    gPicksBuilt.clear();
    bench.OpenWorksheet(testing::WorksheetWithColumns({{"", 5}}));
    d.Open();
  }
  ui::FlexGrid& Grid() const { return dynamic_cast<ui::FlexGrid&>(d.Control("fg")); }
  Rows Shown() const {
    const grid::GridModel& g = Grid().Model();
    Rows rows;
    for (std::int32_t r = 1; r < g.Rows(); ++r) rows.push_back({g.TextMatrix(r, 0), g.TextMatrix(r, 1), g.TextMatrix(r, 2)});
    return rows;
  }
  // Picks `value` in the Value cell of grid row `row` as the user does; false when the cell
  // opens no list.
  bool Pick(std::int32_t row, const std::string& value) {
    Grid().Model().SetRow(row);
    Grid().Model().SetCol(1);
    if (!Grid().EditCell()) return false;
    auto* combo = qobject_cast<QComboBox*>(Grid().View().Editor());
    if (!combo) return false;
    combo->setCurrentIndex(combo->findText(QString::fromStdString(value)));
    return Grid().FinishEditing(true);
  }
  DialogueBench bench;
  Dialogue dialogue{kKitForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(WindowGridRules, AFillSetsTheRowsAndHowTheyLookAfresh) {
  const grid::GridModel& g = Grid().Model();
  EXPECT_EQ(g.TextMatrix(0, 0), "changes 0");
  EXPECT_EQ(g.TextMatrix(0, 1), "Value");  // a heading the fill leaves
  EXPECT_EQ(Shown(), (Rows{{"B", "vB", "No"}, {"C", "vC", "No"}}));
  EXPECT_EQ(g.RowData(1), "data B");
  EXPECT_FALSE(g.RowHidden(1));
  EXPECT_TRUE(g.RowHidden(2));
  EXPECT_TRUE(g.Style(1, 0).bold.value_or(false));
  EXPECT_EQ(g.Style(1, 2).backColor, grid::Colorref{0x00FFFF});
  EXPECT_FALSE(g.AllowSelection());
  EXPECT_NE(g.ColWidth(0), g.ColWidth(2));  // fitted to their texts; the flags not
  // A click switches a flag; a refill starts the rows afresh: the row that was the first and
  // bold (B) is now the second, shown, neither bold nor coloured.
  ClickGridCell(Grid(), 1, 2);
  EXPECT_EQ(Shown(), (Rows{{"B", "vB", "Yes"}, {"C", "vC", "No"}}));
  EXPECT_FALSE(g.RowHidden(2));  // the click's fill hides nothing
  EXPECT_FALSE(g.Style(1, 0).bold.value_or(false));
  d.Choose("cboName", "B");
  EXPECT_EQ(Shown(), (Rows{{"A", "vA", "No"}, {"C", "vC", "No"}}));
  EXPECT_TRUE(g.RowHidden(2));
  EXPECT_TRUE(g.Style(1, 0).bold.value_or(false));
}

TEST_F(WindowGridRules, AClickOrADragIsAnEditOfTheGridsValues) {
  struct Step {
    const char* what;
    bool drag;
    std::int32_t a, b;
    Rows after;
  };
  const Step steps[] = {
      {"a flag switched", false, 2, 2, {{"B", "vB", "No"}, {"C", "vC", "Yes"}}},
      {"back again", false, 2, 2, {{"B", "vB", "No"}, {"C", "vC", "No"}}},
      {"a click on the header: nothing", false, 0, 2, {{"B", "vB", "No"}, {"C", "vC", "No"}}},
      {"a click on a value: nothing", false, 1, 1, {{"B", "vB", "No"}, {"C", "vC", "No"}}},
      {"C dragged onto B", true, 2, 1, {{"C", "vC", "No"}, {"B", "vB", "No"}}},
      {"a drag onto the header: nothing", true, 2, 0, {{"C", "vC", "No"}, {"B", "vB", "No"}}},
  };
  for (const Step& step : steps) {
    if (step.drag) DragGridRow(Grid(), step.a, step.b);
    else ClickGridCell(Grid(), step.a, step.b);
    EXPECT_EQ(Shown(), step.after) << step.what;
  }
}

TEST_F(WindowGridRules, TheMouseOnTheShownGridClicksAndDrags) {
  dialogue.Show();
  d.Choose("cboName", "C");  // A shown, B hidden as the last row
  ui::grid::FlexGridView& view = Grid().View();
  const auto press = [&](QEvent::Type type, std::int32_t row, std::int32_t col) {
    const QPoint at = view.visualRect(view.model()->index(row, col)).center();
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
  };
  press(QEvent::MouseButtonPress, 1, 2);
  press(QEvent::MouseButtonRelease, 1, 2);
  EXPECT_EQ(Shown()[0], (std::vector<std::string>{"A", "vA", "Yes"}));
  // Pressed on a value and released on another row: no drag (only by the name).
  press(QEvent::MouseButtonPress, 1, 1);
  press(QEvent::MouseButtonRelease, 0, 1);
  EXPECT_EQ(Shown()[0][0], "A");
}

TEST_F(WindowGridRules, ACellOffersWhatItsRowGivesAndPicksStayWhileOpen) {
  EXPECT_FALSE(Pick(1, "B1"));  // B offers nothing
  ASSERT_TRUE(Pick(2, "C2"));
  EXPECT_EQ(Grid().Model().ColComboList(1), "C1|C2");
  Grid().Model().SetRow(2);
  Grid().Model().SetCol(2);
  EXPECT_FALSE(Grid().EditCell());  // the other columns are not edited
  // C leaves the grid and comes back with its pick; A, never picked, shows what was shown.
  d.Choose("cboName", "C");
  EXPECT_EQ(Shown(), (Rows{{"A", "vA", "No"}, {"B", "vB", "No"}}));
  d.Choose("cboName", "A");
  EXPECT_EQ(Shown(), (Rows{{"B", "vB", "No"}, {"C", "C2", "No"}}));
  // The builder reads the picks too, also of a row the grid no longer has.
  d.Choose("cboName", "C");
  d.PressOk();
  EXPECT_EQ(gPicksBuilt, "A=vA;B=vB;C=C2;");
  // Each opening starts with nothing kept.
  d.Open();
  d.Choose("cboName", "B");
  d.Choose("cboName", "A");
  EXPECT_EQ(Shown(), (Rows{{"B", "vB", "No"}, {"C", "vC", "No"}}));
}

TEST_F(WindowGridRules, AButtonChangesTheWindowAtOnceThenItsFollowerRefills) {
  d.Click("cmdChange");
  EXPECT_EQ(gWindowChanges, 1);
  EXPECT_EQ(Grid().Model().TextMatrix(0, 0), "changes 1");  // cboName's Click refilled the grid
  EXPECT_TRUE(d.IsOpen());
  d.Choose("cboName", "C");
  bench.prompts.Answer(ui::Reply::Ok, "C cannot change the window");
  d.Click("cmdChange");
  EXPECT_EQ(gWindowChanges, 1);
  EXPECT_TRUE(d.IsOpen());
}

TEST_F(WindowGridRules, AListsOwnRuleOfAddingTakesTheChosenItems) {
  // CopySelection would take "b" for the "b(x)" the list holds; the list's own rule does not.
  d.Select("lstFrom", {"a", "b", "b(x)"});
  d.Click("cmdAdd");
  EXPECT_EQ(d.Items("lstTo"), (std::vector<std::string>{"b(x)", "a", "b"}));
  d.Click("cmdAdd");  // nothing chosen any more
  EXPECT_EQ(d.Items("lstTo"), (std::vector<std::string>{"b(x)", "a", "b"}));
}

}  // namespace
}  // namespace tolvar::dialogues
