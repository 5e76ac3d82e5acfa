// The interactive table editor's form driven by the names of its controls over a stand-in
// table window: opening changes nothing, each switch and box changes the window's table at
// once, the colour chooser's Cancel changes nothing, closing reports what changed, and the kept
// values come back on the same worksheet without touching the next table.

#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/tables/interactive/dlg_tables_interactive.h"
#include "frontend/dialogues/tables/interactive/tests/edited_table.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/grid_outline.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// A table window whose dialogues keep their values in a store shared by every window.
struct KeepingWindow : testing::EditedTable {
  explicit KeepingWindow(std::map<std::string, DialogueState>& store) : store_(store) {}
  DialogueState* KeptDialogueState(std::string_view form) override { return &store_[std::string(form)]; }
  std::map<std::string, DialogueState>& store_;
};

class InteractiveForm : public ::testing::Test {
 protected:
  void SetUp() override {
    worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(
        {{"Sex", 12, 0, worksheet::kFactor}, {"Site", 12, 0, worksheet::kFactor}, {"Yield", 12}, {"Rain", 12}, {"Weight", 12},
         {"Short", 5}});
    bench.OpenWorksheet(ws, "crops.wor");
  }
  // Clicks cell (row of `caption`, col) of the tree, as a click makes it current.
  static void ClickTree(DialogueDriver& d, dlg_TablesInteractive& dialogue, const std::string& caption, std::int32_t col,
                        int occurrence = 1) {
    grid::GridModel& tree = dialogue.Tree();
    for (std::int32_t r = 1; r < tree.Rows(); ++r) {
      if (tree.TextMatrix(r, 0) == caption && --occurrence == 0) {
        tree.Select(r, col, r, col);
        d.Click("fg");
        return;
      }
    }
    ADD_FAILURE() << "no tree row " << caption;
  }
  static std::string TreeText(dlg_TablesInteractive& dialogue, const std::string& caption, std::int32_t col) {
    const grid::GridModel& tree = dialogue.Tree();
    for (std::int32_t r = 1; r < tree.Rows(); ++r)
      if (tree.TextMatrix(r, 0) == caption) return tree.TextMatrix(r, col);
    return "<none>";
  }
  DialogueBench bench;
  std::map<std::string, DialogueState> store;
};

TEST_F(InteractiveForm, OpeningShowsTheTreeAndChangesNothing) {
  KeepingWindow w(store);
  const std::string before = w.ShownRows() + "/" + w.ShownColumns();
  dlg_TablesInteractive dialogue(bench.With(w));
  DialogueDriver d(dialogue);
  d.Open();
  ASSERT_TRUE(d.IsOpen());
  EXPECT_EQ(dialogue.Caption(), "Change table properties interactively");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cmdReset"));
  EXPECT_EQ(dynamic_cast<ui::CommandButton&>(d.Control("cmdCancel")).Caption(), "&Close");
  // Covered until their buttons are clicked.
  for (const char* covered : {"fraMargins", "cboWeights", "cboFilter", "txtDecimal", "txtScale", "TxtPriority"})
    EXPECT_FALSE(d.Usable(covered)) << covered;
  // The weight and filter lists: the data columns of the table's length, and an empty item.
  auto& weights = dynamic_cast<ui::ComboBox&>(d.Control("cboWeights"));
  std::vector<std::string> items;
  for (int i = 0; i < weights.ListCount(); ++i) items.push_back(weights.List(i));
  EXPECT_EQ(items, (std::vector<std::string>{"X1(Sex)", "X2(Site)", "X3(Yield)", "X4(Rain)", "X5(Weight)", ""}));
  EXPECT_EQ(weights.ListIndex(), -1);
  // The tree, collapsed to the factors.
  const grid::GridModel& tree = dialogue.Tree();
  ASSERT_EQ(tree.Rows(), 16);
  EXPECT_EQ(tree.RowData(3), "Sex,M");
  EXPECT_TRUE(tree.RowHidden(3));
  EXPECT_EQ(w.ShownRows() + "/" + w.ShownColumns(), before);
  EXPECT_EQ(w.resized, 0);
  // Opened as the outline button opens it, for a look at the form.
  grid::ToggleNode(dialogue.Tree(), 2);
  grid::ToggleNode(dialogue.Tree(), 8);
  d.Click("cmdDecimals");
  d.SaveScreenshot("dlg_TablesInteractive");
  d.PressCancel();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_TRUE(w.table.services.output.empty());
  EXPECT_EQ(w.caption, "");
}

TEST_F(InteractiveForm, SwitchesChangeTheTableAtOnce) {
  KeepingWindow w(store);
  dlg_TablesInteractive dialogue(bench.With(w));
  DialogueDriver d(dialogue);
  d.Open();
  ClickTree(d, dialogue, "M", kTreeVisible);
  EXPECT_EQ(TreeText(dialogue, "M", kTreeVisible), "No");
  EXPECT_TRUE(w.Engine().Factor->Item("Sex")->Level->Item("M")->Hidden);
  EXPECT_EQ(w.ShownRows(), "F|All");
  EXPECT_EQ(w.resized, 1);
  ClickTree(d, dialogue, "c", kTreeIncluded);
  EXPECT_TRUE(w.Engine().Factor->Item("Site")->Level->Item("c")->Excluded);
  EXPECT_EQ(w.Cell("All", "All"), "5.5");  // the rows of sites a and b
  ClickTree(d, dialogue, "Site", kTreeVisible);
  EXPECT_TRUE(w.Engine().Factor->Item("Site")->Hidden);
  EXPECT_EQ(w.ShownColumns(), "Site All Summary Mean Yield");
  ClickTree(d, dialogue, "Outer Margin", kTreeVisible, 2);
  EXPECT_TRUE(w.Engine().HideColumnOuterMargins);
  // A margin level's empty "Included" cell and a heading change nothing and redraw nothing.
  const int resized = w.resized;
  ClickTree(d, dialogue, "All", kTreeIncluded);
  ClickTree(d, dialogue, "Column Factors", kTreeVisible);
  EXPECT_EQ(w.resized, resized);
  grid::ToggleNode(dialogue.Tree(), 2);
  grid::ToggleNode(dialogue.Tree(), 8);
  d.SaveScreenshot("dlg_TablesInteractive_switched");
  // Closing undoes nothing.
  d.PressCancel();
  EXPECT_TRUE(w.Engine().Factor->Item("Sex")->Level->Item("M")->Hidden);
  EXPECT_TRUE(w.table.services.output.empty());  // no weights, filter or scaling changed
}

TEST_F(InteractiveForm, MarginOptionsAndTheTreeFollowing) {
  KeepingWindow w(store);
  dlg_TablesInteractive dialogue(bench.With(w));
  DialogueDriver d(dialogue);
  d.Open();
  d.Click("cmdMargins");  // uncovers the options and applies "Outside"
  EXPECT_FALSE(d.Usable("cmdMargins"));
  EXPECT_TRUE(d.Usable("optMargin", 0));
  EXPECT_TRUE(w.Engine().Factor->Item("Sex")->IsMarginHidden());
  EXPECT_FALSE(w.Engine().HideRowOuterMargins);
  EXPECT_EQ(TreeText(dialogue, "All", kTreeVisible), "No");
  d.Tick("optMargin", 2);  // "None"
  EXPECT_TRUE(w.Engine().HideRowOuterMargins);
  EXPECT_TRUE(w.Engine().HideColumnOuterMargins);
  EXPECT_EQ(w.ShownRows(), "M|F");
  EXPECT_EQ(TreeText(dialogue, "Outer Margin", kTreeVisible), "No");
  d.Tick("optMargin", 0);  // "All"
  EXPECT_FALSE(w.Engine().Factor->Item("Site")->IsMarginHidden());
  EXPECT_EQ(w.ShownRows(), "M|F|All");
  // A click on the tree covers the options again.
  ClickTree(d, dialogue, "Sex", kTreeColour);
  EXPECT_TRUE(d.Usable("cmdMargins"));
  EXPECT_FALSE(d.Usable("fraMargins"));
}

TEST_F(InteractiveForm, DecimalsAndScaleAreCheckedBeforeTheTable) {
  KeepingWindow w(store);
  dlg_TablesInteractive dialogue(bench.With(w));
  DialogueDriver d(dialogue);
  d.Open();
  d.Click("cmdDecimals");  // applies the box's "0"
  EXPECT_EQ(w.Engine().DecPlace, "###");
  EXPECT_EQ(w.Shown("M", "b"), "4");  // 3.5
  d.SetText("txtDecimal", "1");
  EXPECT_EQ(w.Shown("M", "b"), "3.5");
  for (const char* refused : {"abc", "-1", "99", "1.5", ""}) {
    d.SetText("txtDecimal", refused);
    EXPECT_EQ(w.Engine().DecPlace, "###.#") << refused;
  }
  d.Click("cmdScale");  // "1"
  d.SetText("txtScale", "2");
  EXPECT_EQ(w.Engine().GetScalingValue(0), 2);
  EXPECT_EQ(w.Cell("M", "b"), "7");
  for (const char* refused : {"", "two", "1e999"}) {
    d.SetText("txtScale", refused);
    EXPECT_EQ(w.Engine().GetScalingValue(0), 2) << refused;
  }
  EXPECT_EQ(w.resized, 0);  // neither resizes the window
  for (const char* button : {"cmdMargins", "cmdWeights", "CmdFilter", "cmdPriority"}) d.Click(button);
  d.SaveScreenshot("dlg_TablesInteractive_uncovered");
}

TEST_F(InteractiveForm, CancellingTheColourChooserChangesNothing) {
  KeepingWindow w(store);
  dlg_TablesInteractive dialogue(bench.With(w));
  DialogueDriver d(dialogue);
  d.Open();
  std::int32_t r = 0, c = 0;
  ASSERT_TRUE(w.Engine().FindCell(w.Grid(), {{"Sex", "F"}, {"Site", "b"}, {"Summary", "Mean Yield"}}, r, c));
  const std::optional<grid::Colorref> before = w.Grid().Style(r, c).backColor;
  const std::size_t formats = w.Engine().TableFormat ? 1 : 0;

  bench.prompts.AnswerColour(std::nullopt);
  ClickTree(d, dialogue, "F", kTreeColour);
  EXPECT_EQ(TreeText(dialogue, "F", kTreeColour), "Apply");
  EXPECT_EQ(w.Grid().Style(r, c).backColor, before);
  bench.prompts.AnswerColour(std::nullopt);
  d.Click("cmdFlood");
  EXPECT_EQ(w.Grid().Style(r, c).floodPercent, std::nullopt);
  EXPECT_EQ(w.Engine().TableFormat ? 1u : 0u, formats);

  // A chosen colour is applied, at the priority of the box.
  d.Click("cmdPriority");
  d.SetText("TxtPriority", "3");
  bench.prompts.AnswerColour(ui::Colour{255, 0, 0});
  ClickTree(d, dialogue, "F", kTreeColour);
  EXPECT_EQ(TreeText(dialogue, "F", kTreeColour), "Applied");
  EXPECT_EQ(w.Grid().Style(r, c).backColor, grid::Colorref{0x0000FF});
  d.Click("cmdColourReset");
  EXPECT_NE(w.Grid().Style(r, c).backColor, std::optional<grid::Colorref>{0x0000FF});
  EXPECT_EQ(bench.prompts.Unanswered(), 0u);
}

TEST_F(InteractiveForm, ClosingReportsWeightsFilterAndScaling) {
  KeepingWindow w(store);
  w.Engine().ReportToOutputWindow(0, "");  // the table's own first report, when it was made
  w.table.services.output.clear();
  dlg_TablesInteractive dialogue(bench.With(w));
  DialogueDriver d(dialogue);
  d.Open();
  d.Click("cmdWeights");
  d.Choose("cboWeights", "X5");
  EXPECT_EQ(w.Engine().GetWeights(0), 5);
  EXPECT_EQ(w.Cell("F", "c"), "11.75");
  d.Click("CmdFilter");
  d.Choose("cboFilter", "X5");
  EXPECT_EQ(w.Engine().FilterColumn, 5);
  d.Click("cmdScale");
  d.SetText("txtScale", "10");
  EXPECT_EQ(w.caption, "");
  EXPECT_TRUE(w.table.services.output.empty());
  d.PressCancel();
  EXPECT_EQ(w.caption, w.Engine().Title);
  ASSERT_EQ(w.table.services.output.size(), 3u);
  EXPECT_EQ(w.table.services.output[0], " Weight column: X5(Weight)\r\n");
  EXPECT_NE(w.table.services.output[1].find("Filter column: Weight"), std::string::npos);
  EXPECT_NE(w.table.services.output[2].find("10"), std::string::npos);

  // Only the filter: its report alone, the caption left.
  KeepingWindow v(store);
  v.Engine().ReportToOutputWindow(0, "");
  v.table.services.output.clear();
  dlg_TablesInteractive again(bench.With(v));
  DialogueDriver e(again);
  e.Open();
  e.Click("CmdFilter");
  v.Engine().FilterColumn = 3;
  e.Choose("cboFilter", "");  // the empty item: no filter, no message
  EXPECT_EQ(v.Engine().FilterColumn, 0);
  e.Choose("cboFilter", "X4");
  e.PressCancel();
  EXPECT_EQ(v.caption, "");
  EXPECT_EQ(v.table.services.output, std::vector<std::string>{" Filter column: Rain"});
}

TEST_F(InteractiveForm, KeptValuesComeBackWithoutChangingTheNextTable) {
  {
    KeepingWindow first(store);
    dlg_TablesInteractive dialogue(bench.With(first));
    DialogueDriver d(dialogue);
    d.Open();
    d.Click("cmdMargins");
    d.Tick("optMargin", 0);
    d.Click("cmdScale");
    d.SetText("txtScale", "10");
    d.PressCancel();
  }
  KeepingWindow second(store);
  second.Engine().HideAllMargins(true);
  second.Engine().ApplyHide(second.Grid());
  const std::string before = second.ShownRows() + "/" + second.ShownColumns();
  dlg_TablesInteractive dialogue(bench.With(second));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("optMargin", 0), "1");
  EXPECT_EQ(d.Text("txtScale"), "10");
  EXPECT_EQ(second.Engine().GetScalingValue(0), 1);
  EXPECT_EQ(second.ShownRows() + "/" + second.ShownColumns(), before);
  // Uncovering applies them.
  d.Click("cmdScale");
  EXPECT_EQ(second.Engine().GetScalingValue(0), 10);
  d.Click("cmdMargins");
  EXPECT_FALSE(second.Engine().Factor->Item("Sex")->IsMarginHidden());
  d.PressCancel();

  // Another worksheet: the design values.
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Other", 12}}), "other.wor");
  KeepingWindow third(store);
  dlg_TablesInteractive other(bench.With(third));
  DialogueDriver e(other);
  e.Open();
  EXPECT_EQ(e.Text("optMargin", 1), "1");
  EXPECT_EQ(e.Text("txtScale"), "1");
}

TEST_F(InteractiveForm, ATableThatFailsItsCheckIsRefused) {
  KeepingWindow w(store);
  w.table.Reset();  // a new engine with no factors
  dlg_TablesInteractive dialogue(bench.With(w));
  DialogueDriver d(dialogue);
  bench.prompts.Answer(ui::Reply::Ok, "No factor columns to form table");
  d.Open();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_TRUE(w.table.services.output.empty());

  // A table read from a file has no engine to change: the editor closes at once.
  struct FileTable : KeepingWindow {
    using KeepingWindow::KeepingWindow;
    bool HasEngine() const override { return false; }
  } file(store);
  dlg_TablesInteractive other(bench.With(file));
  DialogueDriver e(other);
  e.Open();
  EXPECT_FALSE(e.IsOpen());
}

}  // namespace
}  // namespace tolvar::dialogues::tables
