// The form kit's design of grids and of the form's own caption: a grid's columns as the table
// designs them (headings, widths, formats, alignment, pick lists that a cell's editor offers), a
// kept grid whose cells come back into the rows it has then, a derived value that ticks a box,
// and the form's caption as its rules say.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/caption_from.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/forms/table_form.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/grid/flex_grid_view.h"

namespace tolvar::ui {
namespace {

using ::testing::ElementsAre;
using test::FormDriver;

// ---- Grid columns ----------------------------------------------------------------------------

// clang-format off
constexpr GridColumn kDesignedColumns[] = {
    {.heading = "Element", .width = 1500, .align = ColumnAlign::Left},
    {.heading = "Type", .width = 1800, .pickList = "#1;Normal|#2;Vertical|#0;None"},
    {.heading = "Size", .pickList = "|1|2|3", .align = ColumnAlign::Centre},
    {.heading = "Value", .width = 700, .format = "0.00", .align = ColumnAlign::Right},
};
constexpr ControlRow kGridRows[] = {
    {.name = "txtRows", .kind = kTextBox, .at = {120, 120, 1200, 315}},
    {.name = "fg", .kind = kGrid, .at = {120, 600, 6000, 1500},
     .grid = {.rows = 3, .fixedRows = 1, .fixedCols = 1, .colWidth = 1100, .columns = kDesignedColumns},
     .cellValues = true},
};
constexpr std::string_view kGridKept[] = {"txtRows", "fg"};
// clang-format on
constexpr FormTable<> kGridForm = {.name = "frmGrid", .caption = "Grid", .size = {0, 0, 7800, 2800},
                                   .controls = kGridRows, .kept = kGridKept};

// The grid's rows follow the number typed, each named in its first column, as a form's own handler
// builds them; the settings right of it are what the user gives.
class frmGrid final : public TableForm {
 public:
  frmGrid() : TableForm(kGridForm) {}
  FlexGrid& Grid() const { return Named<FlexGrid>("fg"); }

 protected:
  void WireControls() override {
    OnChange("txtRows", [this] {
      tolvar::grid::GridModel& model = Grid().Model();
      const int rows = std::atoi(Named<TextBox>("txtRows").Text().c_str());
      model.SetRows(rows + 1);
      for (std::int32_t r = 1; r <= rows; ++r) model.SetTextMatrix(r, 0, "X" + std::to_string(r));
    });
  }
};

TEST(TableFormGrid, EachColumnTakesItsHeadingWidthFormatAlignmentAndPickList) {
  frmGrid form;
  FormDriver d(form);
  d.Open();
  const tolvar::grid::GridModel& model = form.Grid().Model();
  ASSERT_EQ(model.Cols(), 4);  // as many as the columns designed
  struct Case {
    std::int32_t col;
    std::string heading;
    std::int32_t width;  // the column's own, else the grid's colWidth
    tolvar::grid::Alignment align;
    std::string pickList;
    std::string format;
  };
  const Case cases[] = {
      {0, "Element", 1500, tolvar::grid::Alignment::LeftCenter, "", ""},
      {1, "Type", 1800, tolvar::grid::Alignment::General, "#1;Normal|#2;Vertical|#0;None", ""},
      {2, "Size", 1100, tolvar::grid::Alignment::CenterCenter, "|1|2|3", ""},
      {3, "Value", 700, tolvar::grid::Alignment::RightCenter, "", "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    EXPECT_EQ(model.TextMatrix(0, c.col), c.heading);
    EXPECT_EQ(model.ColWidth(c.col), c.width);
    EXPECT_EQ(model.ColAlignment(c.col), c.align);
    EXPECT_EQ(model.ColComboList(c.col), c.pickList);
    EXPECT_EQ(model.ColFormat(c.col), c.format);
  }
  d.PressCancel();
}

// A cell of a column with a pick list is edited by choosing: the cell keeps the value before ";"
// and shows the name; a plain list keeps the item as it reads.
TEST(TableFormGrid, ACellOfAPickListColumnIsChosenFromItsList) {
  frmGrid form;
  FormDriver d(form);
  d.Open();
  FlexGrid& grid = form.Grid();
  grid.Model().SetTextMatrix(1, 1, "1");
  grid.Model().Select(1, 1, 1, 1);
  ASSERT_TRUE(grid.EditCell());
  auto* combo = qobject_cast<QComboBox*>(grid.View().Editor());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), "Normal");
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  EXPECT_THAT(items, ElementsAre("Normal", "Vertical", "None"));
  combo->setCurrentIndex(combo->findText("Vertical"));
  ASSERT_TRUE(grid.FinishEditing(true));
  EXPECT_EQ(grid.Model().TextMatrix(1, 1), "2");
  EXPECT_EQ(grid.Model().DisplayedText(1, 1), "Vertical");

  grid.Model().Select(1, 2, 1, 2);
  ASSERT_TRUE(grid.EditCell());
  combo = qobject_cast<QComboBox*>(grid.View().Editor());
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(combo->findText("3"));
  ASSERT_TRUE(grid.FinishEditing(true));
  EXPECT_EQ(grid.Model().TextMatrix(1, 2), "3");

  // A column without a pick list is typed into.
  grid.Model().Select(1, 3, 1, 3);
  ASSERT_TRUE(grid.EditCell());
  EXPECT_EQ(qobject_cast<QComboBox*>(grid.View().Editor()), nullptr);
  grid.FinishEditing(false);
  d.PressCancel();
}

// OK keeps the grid's cells; the next opening and Reset put them back into the rows the grid has
// then (built by what is restored before it), right of and below the fixed ones.
TEST(TableFormGrid, AKeptGridGetsItsCellsBackIntoTheRowsItHasThen) {
  frmGrid form;
  FormDriver d(form);
  d.Open();
  d.SetText("txtRows", "2");
  tolvar::grid::GridModel* model = &form.Grid().Model();
  model->SetTextMatrix(1, 1, "2");
  model->SetTextMatrix(2, 3, "7.5");
  model->SetTextMatrix(2, 0, "renamed");  // a fixed cell: not the form's to put back
  d.PressOk();

  d.Open();
  model = &form.Grid().Model();
  ASSERT_EQ(model->Rows(), 3);
  EXPECT_EQ(model->TextMatrix(1, 1), "2");
  EXPECT_EQ(model->TextMatrix(2, 3), "7.5");
  EXPECT_EQ(model->TextMatrix(2, 0), "X2");
  EXPECT_EQ(model->TextMatrix(0, 1), "Type");

  // Reset types the kept number of rows back first, so the rows are there for the cells.
  d.SetText("txtRows", "1");
  model->SetTextMatrix(1, 1, "0");
  d.PressReset();
  EXPECT_EQ(model->Rows(), 3);
  EXPECT_EQ(model->TextMatrix(1, 1), "2");
  EXPECT_EQ(model->TextMatrix(2, 3), "7.5");

  // Cells of more rows than the grid has go into the rows there are; no row is added.
  ControlValues saved;
  saved.SetRows("fg", 5);
  saved.SetCell("fg", 1, 1, "0");
  saved.SetCell("fg", 4, 1, "1");
  RestoreGridCells(form.Grid(), saved);
  EXPECT_EQ(model->Rows(), 3);
  EXPECT_EQ(model->TextMatrix(1, 1), "0");
  EXPECT_EQ(model->TextMatrix(2, 3), "7.5");  // a cell the values lack stays
  d.PressCancel();
}

// ---- A derived value that ticks a box ---------------------------------------------------------

std::optional<std::string> ManyNamed(const ControlValues& v) {
  return v.Text("txtNames").find(',') != std::string::npos ? "1" : "0";
}

TEST(TableFormRules, ADerivedValueTicksOrUnticksACheckBoxThatTheUserMayStillChange) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtNames", .kind = kTextBox, .at = {120, 120, 2400, 315}},
      {.name = "chkLegend", .kind = kCheckBox, .caption = "Legend", .at = {120, 540, 1500, 285}},
  };
  static constexpr FormRule kRules[] = {DeriveOnChange("chkLegend", "txtNames", ManyNamed)};
  // clang-format on
  static constexpr FormTable<> kDeriveForm = {.name = "frmDerive", .caption = "Derive", .size = {0, 0, 4200, 1500},
                                              .controls = kRows, .rules = kRules};
  TableForm form(kDeriveForm);
  FormDriver d(form);
  d.Open();
  EXPECT_EQ(d.Text("chkLegend"), "0");
  struct Step {
    std::string names;  // typed; "" for the user's untick instead
    std::string legend;
  };
  const Step steps[] = {
      {"a, b", "1"},
      {"", "0"},  // the user's word stands until the names change
      {"a, b, c", "1"},
      {"a", "0"},
  };
  for (const Step& step : steps) {
    if (step.names.empty()) d.Untick("chkLegend");
    else d.SetText("txtNames", step.names);
    EXPECT_EQ(d.Text("chkLegend"), step.legend) << step.names;
  }
  d.PressCancel();
}

// ---- The form's caption -----------------------------------------------------------------------

std::string NamedCaption(const ControlValues& v) { return v.Text("txtName").empty() ? "" : "Edit " + v.Text("txtName"); }

TEST(TableFormRules, TheFormsCaptionIsTheLastOfItsRulesThatHoldsElseTheTables) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "chkBorder", .kind = kCheckBox, .caption = "Border", .at = {120, 120, 1500, 285}},
      {.name = "chkFill", .kind = kCheckBox, .caption = "Fill", .at = {120, 480, 1500, 285}},
      {.name = "txtName", .kind = kTextBox, .at = {120, 840, 2400, 315}},
  };
  static constexpr FormRule kRules[] = {
      FormCaptionFrom(NamedCaption),  // "" while no name is typed: the rules before it (the table's) stand
      FormCaptionWhile(Ticked("chkBorder"), "Edit Border"),
      FormCaptionWhile(Ticked("chkFill"), "Edit Fill"),
  };
  // clang-format on
  static constexpr FormTable<> kCaptionForm = {.name = "frmCaption", .caption = "Edit Line",
                                               .size = {0, 0, 4200, 1800}, .controls = kRows, .rules = kRules};
  TableForm form(kCaptionForm);
  FormDriver d(form);
  d.Open();
  struct Case {
    std::string border, fill, name;
    std::string caption;
  };
  const Case cases[] = {
      {"0", "0", "", "Edit Line"},
      {"1", "0", "", "Edit Border"},
      {"1", "1", "", "Edit Fill"},  // the last that holds
      {"0", "1", "", "Edit Fill"},
      {"0", "0", "symbols", "Edit symbols"},
      {"1", "0", "symbols", "Edit Border"},
      {"0", "0", "", "Edit Line"},  // back to the table's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.border + c.fill + c.name);
    d.SetValue("chkBorder", c.border == "1");
    d.SetValue("chkFill", c.fill == "1");
    d.SetText("txtName", c.name);
    EXPECT_EQ(form.Caption(), c.caption);
  }
  d.PressCancel();
}

// The owner gives the caption from what it edits, not from the values; each opening asks again.
TEST(TableFormRules, TheFormsCaptionFromItsOwnerFollowsWhatItEdits) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtTitle", .kind = kTextBox, .at = {120, 120, 2400, 315}},
  };
  static constexpr FormRule kRules[] = {FormCaptionFromHost("axis")};
  // clang-format on
  static constexpr FormTable<> kAxisForm = {.name = "frmAxis", .caption = "Edit Axis", .size = {0, 0, 4200, 1200},
                                            .controls = kRows, .rules = kRules};
  class frmAxis final : public TableForm {
   public:
    frmAxis() : TableForm(kAxisForm) {}
    std::string HostCaption(std::string_view key, const ControlValues& /*values*/) const override {
      EXPECT_EQ(key, "axis");
      return xAxis ? "Edit X-axis" : (yAxis ? "Edit Y-axis" : "");
    }
    bool xAxis = true;
    bool yAxis = false;
  } form;
  FormDriver d(form);
  d.Open();
  EXPECT_EQ(form.Caption(), "Edit X-axis");
  d.PressCancel();
  form.xAxis = false;
  form.yAxis = true;
  d.Open();
  EXPECT_EQ(form.Caption(), "Edit Y-axis");
  d.PressCancel();
  form.yAxis = false;  // the owner gives none: the table's
  d.Open();
  EXPECT_EQ(form.Caption(), "Edit Axis");
  d.PressCancel();
}

// ---- A label round a box ------------------------------------------------------------------------

TEST(TableFormDesign, ALabelWhoseBlanksHoldABoxIsSetRoundItWhateverItsPlaceInTheTable) {
  // clang-format off
  static constexpr ControlRow kRows[] = {
      {.name = "txtValue", .kind = kTextBox, .at = {2220, 240, 1080, 315}},
      {.name = "lblValue", .kind = kLabel, .caption = "(s=              )", .at = {120, 270, 900, 255},
       .brackets = "txtValue"},
  };
  // clang-format on
  constexpr FormTable<> kBracketForm = {.name = "frmBrackets", .caption = "Brackets", .size = {0, 0, 4800, 1500},
                                        .controls = kRows};
  TableForm form(kBracketForm);
  FormDriver d(form);
  d.Open();
  const QWidget& box = *form.FindControl("txtValue")->Widget();
  const auto& label = static_cast<const QLabel&>(*form.FindControl("lblValue")->Widget());
  const QFontMetrics metrics = label.fontMetrics();
  const QString text = label.text();
  ASSERT_TRUE(text.startsWith("(s=") && text.endsWith(")")) << text.toStdString();
  // "(s=" ends left of the box, ")" starts right of it, on the box's line.
  const int opening = label.x() + metrics.horizontalAdvance(QStringLiteral("(s="));
  const int closing = label.x() + metrics.horizontalAdvance(text.left(text.size() - 1));
  EXPECT_LE(opening, box.x());
  EXPECT_GE(closing, box.x() + box.width());
  EXPECT_LT(closing - (box.x() + box.width()), 3 * metrics.horizontalAdvance(QLatin1Char(' ')) + 4);
  EXPECT_GT(box.y() + box.height(), label.y() + label.height() / 2);
  EXPECT_LT(box.y(), label.y() + label.height() / 2);
  EXPECT_THAT(test::LayoutFindings(form), ::testing::IsEmpty()) << "the box lies over its label, which holds it";
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::ui
