// The graph window's chart-wide editing driven by control name, offscreen: the axis editor, the
// data table, the chart editor's pages and the legend editor; the Chart and Window menus, the
// chart's keys and its popup menu; each form's layout, and a screenshot of each.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <functional>
#include <memory>

#include "frontend/graphs/tests/chart_fixtures.h"
#include "frontend/graphs/window/editing/chart_forms.h"
#include "frontend/graphs/window/editing/series_forms.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/empty_main_frame.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/scripted_prompts.h"

namespace tolvar::graphs {
namespace {

using ui::test::FormDriver;
using ui::test::ScriptedPrompts;

class ChartFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.Show();
    frame_.Move(0, 0, 14000, 10000);
    GraphWindowServices services{
        frame_,
        prompts_,
        [this] {
          printAsked_ = true;
          return nullptr;
        },
        [this](const QImage& picture) { copied_ = picture; },
        {},
        [](ui::Form& window, int cascade, bool) { window.Move(cascade * 350, cascade * 350, 9000, 6000); },
        {},
        {},
        {},
        {},
        {},
        [this](GraphArrangement how) { arranged_.push_back(how); },
        [this](std::int32_t context) { helpAsked_ = context; }};
    family_ = std::make_unique<GraphWindowFamily>(std::move(services));
  }
  void TearDown() override { family_.reset(); }

  frmGraph& Open(const std::string& description) {
    const std::string path = dir_.filePath("I1.tra").toStdString();
    std::ofstream(path, std::ios::binary) << description;
    family_->ShowGraphFile(path);
    frmGraph& window = *family_->Windows().back();
    window.Finish();
    return window;
  }
  template <class T>
  T& Opened(T& form, frmGraph& window) {
    form.Caller = &window;
    return form;
  }
  // Types `text` into a cell of the grid as its editor; whether the grid took it.
  static bool EditCell(ui::FlexGrid& grid, std::int32_t row, std::int32_t col, const char* text) {
    grid.Model().Select(row, col, row, col);
    EXPECT_TRUE(grid.EditCell());
    grid.SetEditText(text);
    return grid.FinishEditing(true);
  }
  // The chart editor opened on the window's chart at the page.
  dlg_ChartEditor& OpenChartEditor(frmGraph& window, ChartPage page) {
    dlg_ChartEditor& editor = Opened(family_->Editors().chartEditor, window);
    editor.StartPage = page;
    FormDriver(editor).Open();
    return editor;
  }
  // The chart editor shows the page.
  static void TurnTo(FormDriver& d, ChartPage page) {
    dynamic_cast<ui::TabContainer&>(d.Control("tabPages")).SetCurrTab(static_cast<int>(page));
  }
  static std::string Refusal(FormDriver& d) { return dynamic_cast<ui::Label&>(d.Control("lblRefusal")).Caption(); }
  static void ExpectGoodLayout(ui::Form& form, const char* shot) {
    EXPECT_EQ(ui::test::LayoutFindings(form), std::vector<std::string>{}) << form.Name();
    FormDriver(form).SaveScreenshot(shot);
  }

  QTemporaryDir dir_;
  ui::test::EmptyMainFrame frame_;
  ScriptedPrompts prompts_;
  std::unique_ptr<GraphWindowFamily> family_;
  std::vector<GraphArrangement> arranged_;
  QImage copied_;
  bool printAsked_ = false;
  std::int32_t helpAsked_ = 0;
};

TEST_F(ChartFormsTest, TheAxisEditorShowsTheShownScaleAndAppliesEachChangeAtOnce) {
  frmGraph& window = Open(testing::ScatterDescription());
  const AxisRange shown = window.ShownLayout().bottom.range;
  dlg_PlotEditAxis& editor = window.PrepareAxisEditor(true);
  FormDriver d(editor);
  ASSERT_TRUE(d.IsOpen());
  EXPECT_EQ(editor.Caption(), "Edit X-axis");
  EXPECT_EQ(d.Text("txtMinimum"), ShownNumber(shown.minimum));
  EXPECT_EQ(d.Text("txtMaximum"), ShownNumber(shown.maximum));
  EXPECT_EQ(dynamic_cast<ui::UpDown&>(d.Control("updAngle")).Increment(), 45);
  ExpectGoodLayout(editor, "dlg_PlotEditAxis");

  // Automatic disables the six scale controls; unticked they are the user's.
  d.Tick("chkAuto");
  for (const char* control : {"txtMinimum", "updMinimum", "txtMaximum", "updMaximum", "txtIncrement", "updIncrement"})
    EXPECT_FALSE(d.Usable(control)) << control;
  d.Untick("chkAuto");
  EXPECT_FALSE(window.CurrentChart().bottom.automatic);

  // Typing 150 into Maximum: 1 is refused (below the minimum) and said, 15 and 150 are taken.
  const Axis& axis = window.CurrentChart().bottom;
  for (const char* typed : {"1", "15", "150"}) d.SetText("txtMaximum", typed);
  EXPECT_EQ(axis.maximum, 150);
  EXPECT_EQ(Refusal(d), "");
  d.SetText("txtMinimum", "200");
  EXPECT_EQ(axis.minimum, shown.minimum) << "a refused minimum is never applied";
  EXPECT_EQ(Refusal(d), "The minimum must be a number below the maximum, 150.");
  EXPECT_TRUE(d.Control("txtMinimum").HasFocus());
  d.SaveScreenshot("dlg_PlotEditAxis_refusal");
  d.SetText("txtMinimum", "abc");
  EXPECT_EQ(axis.minimum, 0) << "a text without a number reads as 0";
  EXPECT_EQ(Refusal(d), "");
  d.SetText("txtIncrement", "25");
  EXPECT_EQ(axis.increment, 25);

  // Label style, angle, gridlines, title, the label font (labels and custom labels) and colours.
  d.Tick("optStyle", 1);
  EXPECT_EQ(axis.labelStyle, AxisLabelStyle::None);
  d.Tick("optStyle", 4);
  EXPECT_EQ(axis.labelStyle, AxisLabelStyle::Text);
  d.SetText("txtAngle", "270");
  EXPECT_EQ(axis.labelAngle, 270);
  d.Tick("chkGridlines");
  EXPECT_TRUE(axis.gridVisible);
  window.MutableChart().bottom.customLabels.push_back({3, "Three", {}});
  prompts_.AnswerFont(ui::FontChoice{"Arial", 12, true});
  d.Click("cmdLabelFont");
  EXPECT_EQ(axis.labelFont, (Font{"Arial", 12, true, false, false, axis.labelFont.colour}));
  EXPECT_EQ(axis.customLabels[0].font, axis.labelFont);
  prompts_.AnswerFont(ui::FontChoice{"Arial", 500});
  d.Click("cmdTitleFont");
  EXPECT_EQ(Refusal(d), FontRefusal());
  EXPECT_TRUE(d.Control("cmdTitleFont").HasFocus());
  prompts_.AnswerColour(ui::Colour{255, 0, 0});
  d.Click("lblTitleColor");
  EXPECT_EQ(axis.title.font.colour, (Rgb{255, 0, 0}));
  EXPECT_EQ(prompts_.Questions().back().kind, ScriptedPrompts::Kind::Colour);
  prompts_.AnswerColour(std::nullopt);
  d.Click("lblTitleColor");
  EXPECT_EQ(axis.title.font.colour, (Rgb{255, 0, 0})) << "a cancelled chooser keeps the colour";
  d.SetText("txtTitle", "Height (cm)");
  d.Click("cmdHelp");
  EXPECT_EQ(helpAsked_, kAxisEditorHelp);
  d.PressCancel();
  EXPECT_EQ(window.CurrentChart().bottom.title.text, "Height (cm)") << "Cancel keeps what was changed";

  // A second opening starts from the limits the axis has now.
  FormDriver again(window.PrepareAxisEditor(true));
  EXPECT_EQ(again.Text("txtMinimum"), "0");
  EXPECT_EQ(again.Text("txtMaximum"), "150");
  EXPECT_EQ(again.Text("txtIncrement"), "25");
  again.SaveScreenshot("dlg_PlotEditAxis_again");
  again.PressOk();
  FormDriver(window).SaveScreenshot("frmGraph_edited_axis");
  window.UndoChanges();
  EXPECT_EQ(window.CurrentChart().bottom.title.text, "Height");
}

// Each keystroke applies, but a text the chart refuses takes back what its box's earlier
// keystrokes applied: typing 1e300 leaves no 1e30 on the axis. OK keeps the editor open on the
// refused box until it holds a value the chart takes, so the box and the axis always agree.
TEST_F(ChartFormsTest, ARefusedLimitLeavesTheAxisAsItWasBeforeTheTyping) {
  struct Case {
    bool xAxis;
    const char* box;
    std::vector<const char*> keys;
    double Axis::*limit;
    const char* fixed;  // a value then typed and taken
    double taken;
  };
  const Case cases[] = {
      {false, "txtMaximum", {"1", "1e", "1e3", "1e30", "1e300"}, &Axis::maximum, "1e3", 1000},
      {true, "txtMinimum", {"2", "20", "200"}, &Axis::minimum, "-1", -1},
      {false, "txtMinimum", {"-", "-1", "-1e", "-1e2", "-1e200"}, &Axis::minimum, "-1e2", -100},
  };
  for (const Case& c : cases) {
    frmGraph& window = Open(testing::ScatterDescription());
    const AxisRange shown = c.xAxis ? window.ShownLayout().bottom.range : window.ShownLayout().left.range;
    FormDriver d(window.PrepareAxisEditor(c.xAxis));
    d.Tick("chkAuto");
    d.Untick("chkAuto");
    const Axis& axis = c.xAxis ? window.CurrentChart().bottom : window.CurrentChart().left;
    const double before = axis.*c.limit;
    EXPECT_EQ(before, c.limit == &Axis::minimum ? shown.minimum : shown.maximum);
    for (const char* key : c.keys) d.SetText(c.box, key);
    EXPECT_EQ(axis.*c.limit, before) << c.box << " " << c.keys.back();
    EXPECT_NE(Refusal(d), "") << c.box;
    d.PressOk();
    EXPECT_TRUE(d.IsOpen()) << "OK waits for a value the chart takes";
    EXPECT_TRUE(d.Control(c.box).HasFocus());
    EXPECT_NE(Refusal(d), "");
    d.SetText(c.box, c.fixed);
    EXPECT_EQ(axis.*c.limit, c.taken);
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
  }

  // Cancel after a refusal closes with the axis as it was before the refused typing.
  frmGraph& window = Open(testing::ScatterDescription());
  FormDriver d(window.PrepareAxisEditor(false));
  d.Tick("chkAuto");
  d.Untick("chkAuto");
  const double before = window.CurrentChart().left.maximum;
  for (const char* key : {"5", "5e", "5e2", "5e200"}) d.SetText("txtMaximum", key);
  d.PressCancel();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(window.CurrentChart().left.maximum, before);
  // A refused box that "Automatic" has switched off does not hold OK up.
  FormDriver again(window.PrepareAxisEditor(false));
  again.Tick("chkAuto");
  again.Untick("chkAuto");
  again.SetText("txtMaximum", "1e300");
  again.Tick("chkAuto");
  again.PressOk();
  EXPECT_FALSE(again.IsOpen());
}

TEST_F(ChartFormsTest, TheDataTableEditsPointsAndRefusesWhatIsNoNumber) {
  frmGraph& window = Open(testing::ScatterDescription());
  dlg_ChartGrid& table = Opened(family_->Editors().dataTable, window);
  FormDriver d(table);
  d.Open();
  ui::FlexGrid& grid = dynamic_cast<ui::FlexGrid&>(d.Control("ChartGrid1"));
  grid::GridModel& cells = grid.Model();
  // The reference line comes first, then Growth and Trend, each with X, Y and Label.
  EXPECT_EQ(cells.TextMatrix(0, 1), "Series0 X");
  EXPECT_EQ(cells.TextMatrix(0, 4), "Growth X");
  EXPECT_EQ(cells.TextMatrix(1, 5), "20");
  EXPECT_EQ(cells.TextMatrix(3, 8), "") << "the trend has two points";
  ExpectGoodLayout(table, "dlg_ChartGrid");

  const auto edit = [&](std::int32_t row, std::int32_t col, const char* text) { return EditCell(grid, row, col, text); };
  EXPECT_TRUE(edit(1, 5, "7,5"));
  EXPECT_EQ(window.CurrentChart().series[1].points[0].y, 7.5);
  EXPECT_EQ(cells.TextMatrix(1, 5), "7.5");
  EXPECT_EQ(Refusal(d), "");
  struct Refused {
    std::int32_t row, col;
    const char* text;
    const char* reason;
  };
  for (const Refused& r : {Refused{2, 5, "x", "X and Y take a number, written with \".\" or \",\"."},
                           {2, 4, "", "X and Y take a number, written with \".\" or \",\"."},
                           {3, 8, "4", "This series has no point in this row."}}) {
    const Chart before = window.CurrentChart();
    EXPECT_FALSE(edit(r.row, r.col, r.text)) << r.text;
    EXPECT_EQ(window.CurrentChart(), before) << r.text;
    EXPECT_EQ(Refusal(d), r.reason);
    grid.FinishEditing(false);
  }
  EXPECT_TRUE(edit(2, 6, "Outlier"));
  EXPECT_EQ(window.CurrentChart().series[1].points[1].label, "Outlier");
  d.Click("CancelButton");
  EXPECT_FALSE(table.IsLoaded());
}

// Numbers a chart cannot place are refused where they are typed, with the reason; a long number
// the table's cell cannot hold shows rounded; an axis up to 1E+60 keeps short labels.
TEST_F(ChartFormsTest, HugeNumbersAreRefusedWhereTheyAreTyped) {
  frmGraph& window = Open(testing::ScatterDescription());
  dlg_ChartGrid& table = Opened(family_->Editors().dataTable, window);
  FormDriver d(table);
  d.Open();
  ui::FlexGrid& grid = dynamic_cast<ui::FlexGrid&>(d.Control("ChartGrid1"));
  const auto edit = [&](std::int32_t row, std::int32_t col, const char* text) { return EditCell(grid, row, col, text); };
  const Chart before = window.CurrentChart();
  for (const char* huge : {"1e300", "-1,5e101"}) {
    EXPECT_FALSE(edit(2, 5, huge)) << huge;
    EXPECT_EQ(window.CurrentChart(), before) << huge;
    EXPECT_EQ(Refusal(d), "X and Y take numbers from -1E+100 to 1E+100.");
    grid.FinishEditing(false);
  }
  EXPECT_TRUE(edit(2, 5, "24.5555555555556"));
  EXPECT_TRUE(edit(3, 5, "1e100"));
  grid.Model().SetTopRow(1);
  grid.Model().SetLeftCol(1);
  d.SaveScreenshot("dlg_ChartGrid_long_numbers");
  d.Click("CancelButton");

  frmGraph& plants = Open(testing::ScatterDescription());
  FormDriver axis(plants.PrepareAxisEditor(false));
  axis.Untick("chkAuto");
  axis.SetText("txtMaximum", "1e300");
  EXPECT_EQ(Refusal(axis), "The maximum must be a number from -1E+100 to 1E+100.");
  EXPECT_TRUE(axis.Control("txtMaximum").HasFocus());
  axis.SaveScreenshot("dlg_PlotEditAxis_huge");
  axis.SetText("txtMaximum", "1e60");
  EXPECT_EQ(plants.CurrentChart().left.maximum, 1e60);
  axis.PressOk();
  for (const Tick& tick : plants.ShownLayout().left.ticks) EXPECT_LE(tick.text.size(), 8u) << tick.text;
  FormDriver(plants).SaveScreenshot("frmGraph_axis_to_1e60");
}

TEST_F(ChartFormsTest, TheChartEditorsPagesApplyAtOnceAndUndoBringsBackTheFinishedChart) {
  frmGraph& window = Open(testing::ScatterDescription());
  const Chart finished = window.CurrentChart();
  dlg_ChartEditor& editor = OpenChartEditor(window, ChartPage::Titles);
  FormDriver d(editor);
  EXPECT_EQ(dynamic_cast<ui::TabContainer&>(d.Control("tabPages")).CurrTab(), 1);
  EXPECT_EQ(d.Text("txtChartTitle"), "Weight of plants");
  d.SetText("txtChartTitle", "Plants");
  prompts_.AnswerFont(ui::FontChoice{"Serif", 20, false, true});
  d.Click("cmdChartTitleFont");
  EXPECT_EQ(window.CurrentChart().title.font.size, 20);
  EXPECT_TRUE(window.CurrentChart().title.font.italic);
  d.SaveScreenshot("dlg_ChartEditor_titles");
  {
    // The left axis steps by 5 from the Y-axis editor meanwhile: the edited chart for a look.
    FormDriver axis(window.PrepareAxisEditor(false));
    axis.Untick("chkAuto");
    axis.SetText("txtIncrement", "5");
    axis.PressOk();
    EXPECT_EQ(window.CurrentChart().left.increment, 5);
    FormDriver(window).SaveScreenshot("frmGraph_edited_title_and_increment");
  }

  struct Page {
    ChartPage page;
    const char* shot;
  };
  const auto turnTo = [&](ChartPage page) { TurnTo(d, page); };
  for (const Page& page : {Page{ChartPage::Axes, "dlg_ChartEditor_axes"}, {ChartPage::Background, "dlg_ChartEditor_background"},
                           {ChartPage::Series, "dlg_ChartEditor_series"}}) {
    turnTo(page.page);
    ExpectGoodLayout(editor, page.shot);
  }
  turnTo(ChartPage::Axes);
  d.Tick("chkLeftGrid");
  EXPECT_TRUE(window.CurrentChart().left.gridVisible);
  turnTo(ChartPage::Background);
  prompts_.AnswerColour(ui::Colour{255, 255, 192});
  d.Click("cmdPanelColor");
  EXPECT_EQ(window.CurrentChart().panelColour, (Rgb{255, 255, 192}));
  turnTo(ChartPage::Series);
  d.Choose("cboSeries", "Series2:Trend");
  EXPECT_EQ(d.Text("txtSeriesTitle"), "Trend");
  d.SetText("txtSeriesTitle", "Fit");
  d.Untick("chkSeriesShown");
  EXPECT_EQ(window.CurrentChart().series[2].title, "Fit");
  EXPECT_FALSE(window.CurrentChart().series[2].shown);
  EXPECT_EQ(window.CurrentChart().series[1].title, "Growth") << "only the chosen series changes";
  d.PressOk();
  EXPECT_EQ(window.CurrentChart().title.text, "Plants") << "OK keeps the new title";
  window.UndoChanges();
  EXPECT_EQ(window.CurrentChart(), finished);
}

// Cancel and the frame's close box give the chart back as the editor opened on it, whatever its
// pages changed; OK keeps every change. The legend editor's Cancel does the same.
TEST_F(ChartFormsTest, CancelInTheChartAndLegendEditorsTakesBackWhatTheyChanged) {
  struct Close {
    const char* how;
    std::function<void(FormDriver&, ui::Form&)> close;
    bool kept;
  };
  const Close closes[] = {
      {"Cancel", [](FormDriver& d, ui::Form&) { d.PressCancel(); }, false},
      {"the close box", [](FormDriver&, ui::Form& form) { form.Unload(ui::UnloadMode::ControlMenu); }, false},
      {"OK", [](FormDriver& d, ui::Form&) { d.PressOk(); }, true},
  };
  for (const Close& c : closes) {
    frmGraph& window = Open(testing::ScatterDescription());
    const Chart opening = window.CurrentChart();
    dlg_ChartEditor& editor = OpenChartEditor(window, ChartPage::Titles);
    FormDriver d(editor);
    const auto turnTo = [&](ChartPage page) { TurnTo(d, page); };
    d.SetText("txtChartTitle", "Plants");
    turnTo(ChartPage::Axes);
    d.Tick("chkLeftGrid");
    turnTo(ChartPage::Background);
    prompts_.AnswerColour(ui::Colour{255, 255, 192});
    d.Click("cmdPanelColor");
    turnTo(ChartPage::Series);
    d.Choose("cboSeries", "Series2:Trend");
    d.SetText("txtSeriesTitle", "Fit");
    d.Untick("chkSeriesInLegend");
    ASSERT_NE(window.CurrentChart(), opening) << "each change applied at once";
    c.close(d, editor);
    EXPECT_FALSE(d.IsOpen()) << c.how;
    const Chart& chart = window.CurrentChart();
    EXPECT_EQ(chart == opening, !c.kept) << c.how;
    EXPECT_EQ(chart.title.text == "Plants", c.kept) << c.how;
    EXPECT_EQ(chart.left.gridVisible, c.kept) << c.how;
    EXPECT_EQ(chart.panelColour == (Rgb{255, 255, 192}), c.kept) << c.how;
    EXPECT_EQ(chart.series[2].title == "Fit", c.kept) << c.how;
    EXPECT_EQ(chart.series[2].inLegend, !c.kept) << c.how;

    dlg_LegendEditor& legend = Opened(family_->Editors().legendEditor, window);
    FormDriver l(legend);
    l.Open();
    const Chart beforeLegend = window.CurrentChart();
    l.SetText("txtFontSize", "16");
    l.Untick("chkLegendVisible");
    c.close(l, legend);
    EXPECT_EQ(window.CurrentChart() == beforeLegend, !c.kept) << c.how;
    EXPECT_EQ(window.CurrentChart().legend.fontSize == 16, c.kept) << c.how;
    window.Unload();
  }

  // An editor still open on a window that goes reaches it no more: its Cancel gives nothing back.
  frmGraph& window = Open(testing::ScatterDescription());
  FormDriver d(OpenChartEditor(window, ChartPage::Titles));
  d.SetText("txtChartTitle", "Plants");
  window.Unload();
  Open(testing::ScatterDescription());  // the family lets the closed window go
  EXPECT_EQ(family_->Editors().chartEditor.Caller, nullptr);
  d.PressCancel();
  EXPECT_FALSE(d.IsOpen());
}

// A box that applies as it is typed into applies a keystroke's value only when it takes the
// whole text; a refused text takes back what its earlier keystrokes applied, so the chart
// shows what it showed before the typing, the refusal line says why, and OK waits until the
// box holds a value the chart takes. The axis editor reads a text without a number as 0.
TEST_F(ChartFormsTest, AnEditorBoxKeepsNoPartOfARefusedText) {
  struct Case {
    bool legend;  // else the X-axis editor's Angle
    std::vector<const char*> keys;
    const char* reason;
    const char* fixed;  // then typed and taken
    int taken;
  };
  const std::string angleRefusal = "The angle must be a number of degrees from 0 to 360.";
  const std::string fontRefusal = FontRefusal();
  const Case cases[] = {
      {true, {"1", "1e", "1e3", "1e30", "1e300"}, fontRefusal.c_str(), "14", 14},
      {true, {"2", "25", "250"}, fontRefusal.c_str(), "1", 1},
      {true, {"2", "2.", "2.5"}, fontRefusal.c_str(), "20", 20},
      {false, {"4", "40", "400"}, angleRefusal.c_str(), "abc", 0},
      {false, {"1", "1e", "1e3", "1e30", "1e300"}, angleRefusal.c_str(), "360", 0},
      {false, {"-", "-9", "-90"}, angleRefusal.c_str(), "45", 45},
  };
  for (const Case& c : cases) {
    frmGraph& window = Open(testing::ScatterDescription());
    window.MutableChart().bottom.labelAngle = 90;
    ui::Form& form = c.legend ? static_cast<ui::Form&>(Opened(family_->Editors().legendEditor, window))
                              : window.PrepareAxisEditor(true);
    FormDriver d(form);
    if (c.legend) d.Open();
    const char* box = c.legend ? "txtFontSize" : "txtAngle";
    const auto value = [&] {
      return c.legend ? window.CurrentChart().legend.fontSize : window.CurrentChart().bottom.labelAngle;
    };
    const int before = value();
    const Chart opening = window.CurrentChart();
    for (const char* key : c.keys) d.SetText(box, key);
    EXPECT_EQ(value(), before) << box << " " << c.keys.back();
    EXPECT_EQ(window.CurrentChart(), opening) << box << " " << c.keys.back();
    EXPECT_EQ(d.Text(box), c.keys.back());
    EXPECT_EQ(Refusal(d), c.reason) << c.keys.back();
    if (c.legend && c.keys.back() == std::string("250")) ExpectGoodLayout(form, "dlg_LegendEditor_refusal");
    d.PressOk();
    EXPECT_TRUE(d.IsOpen()) << "OK waits for a value the chart takes: " << c.keys.back();
    EXPECT_TRUE(d.Control(box).HasFocus());
    EXPECT_EQ(Refusal(d), c.reason);
    d.SetText(box, c.fixed);
    EXPECT_EQ(value(), c.taken) << c.fixed;
    EXPECT_EQ(Refusal(d), "");
    d.PressOk();
    EXPECT_FALSE(d.IsOpen()) << c.fixed;
    window.Unload();
  }
}

// Growth drawn as symbols only: the Series page says it edits the symbols' colour, shows it, and
// a chosen colour reaches the symbols; a series with a line edits the line.
TEST_F(ChartFormsTest, TheSeriesPageEditsTheSymbolColourOfASeriesWithoutALine) {
  frmGraph& window = Open(testing::ScatterDescription());
  Series& growth = window.MutableChart().series[1];
  growth.line.visible = false;
  const Rgb hiddenLine = growth.colour;
  dlg_ChartEditor& editor = OpenChartEditor(window, ChartPage::Series);
  FormDriver d(editor);
  const auto caption = [&] { return dynamic_cast<ui::Label&>(d.Control("lblSeriesColour")).Caption(); };
  d.Choose("cboSeries", "Series1:Growth");
  EXPECT_EQ(caption(), "Symbol colour");
  const Rgb symbols = growth.pointer.outline;
  prompts_.AnswerColour(ui::Colour{0, 160, 0});
  d.Click("cmdSeriesColor");
  EXPECT_EQ(prompts_.Questions().back().colour, (ui::Colour{symbols.r, symbols.g, symbols.b}))
      << "the chooser opens on the symbols' colour";
  EXPECT_EQ(window.CurrentChart().series[1].pointer.outline, (Rgb{0, 160, 0}));
  EXPECT_EQ(window.CurrentChart().series[1].colour, hiddenLine);
  ExpectGoodLayout(editor, "dlg_ChartEditor_series_symbols");
  FormDriver(window).SaveScreenshot("frmGraph_symbol_colour");
  d.Choose("cboSeries", "Series2:Trend");
  EXPECT_EQ(caption(), "Line colour");
  d.PressOk();
}

TEST_F(ChartFormsTest, TheLegendEditorShowsTheLegendAndGivesBackHiddenSeriesWithItsCheckBoxes) {
  frmGraph& window = Open(testing::ScatterDescription());
  ASSERT_TRUE(window.CurrentChart().legend.checkBoxes);
  window.MutableChart().series[1].shown = false;
  dlg_LegendEditor& editor = Opened(family_->Editors().legendEditor, window);
  FormDriver d(editor);
  d.Open();
  ExpectGoodLayout(editor, "dlg_LegendEditor");
  d.SetText("txtFontSize", "300");
  EXPECT_EQ(Refusal(d), FontRefusal());
  EXPECT_EQ(window.CurrentChart().legend.fontSize, 12);
  d.SetText("txtFontSize", "16");
  EXPECT_EQ(window.CurrentChart().legend.fontSize, 16);
  window.MutableChart().series[0].shown = false;  // a legend box clicked meanwhile
  d.Untick("chkCheckBoxes");
  EXPECT_FALSE(window.CurrentChart().legend.checkBoxes);
  EXPECT_EQ(ShownStates(window.CurrentChart()), (std::vector<bool>{true, false, true}));
  d.Untick("chkLegendVisible");
  EXPECT_FALSE(window.CurrentChart().legend.visible);
  d.PressOk();
}

// What each editor opens with is a pure function of the chart (or series), and its values read
// back as the settings the chart has: opening an editor and changing nothing changes nothing.
TEST(ChartEditorValues, WhatTheEditorsOpenWithReadsBackAsTheChartsOwnSettings) {
  Chart chart = testing::ScatterWithReference();
  chart.title.text = "Plants";
  chart.left.gridVisible = true;
  chart.panelColour = {255, 255, 192};
  chart.legend.fontSize = 16;
  chart.legend.checkBoxes = false;
  ui::ControlValues values = ChartEditorValues(chart);
  EXPECT_EQ(ChartSettingsFromValues(values), ChartSettingsOf(chart));
  EXPECT_EQ(values.Text("cboSeries"), SeriesEntries(chart)[0]);
  EXPECT_EQ(LegendSettingsFromValues(LegendEditorValues(chart)), LegendSettingsOf(chart));
  std::vector<ui::ListItem> entries;
  for (const std::string& entry : SeriesEntries(chart)) entries.push_back({entry});
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    values.SetItems("cboSeries", entries);
    values.Set("cboSeries", entries[i].text);
    EXPECT_EQ(SeriesSettingsFromValues(SeriesPageValues(chart, values)), SeriesSettingsOf(chart.series[i])) << i;
  }
  values.Set("cboSeries", "no such series");
  EXPECT_TRUE(SeriesPageValues(chart, values).Empty()) << "no series chosen: the page stays as it is";

  const PenChoice pens[] = {{}, {false, 3, "4", {1, 2, 3}, true}, {true, -1, "1", {}, false}};
  for (const PenChoice& pen : pens) EXPECT_EQ(PenChoiceFrom(PenValuesOf(pen)), pen) << pen.style;
  const BrushChoice brushes[] = {{}, {kNoFill, {9, 8, 7}, false}, {-1, {}, true}};
  for (const BrushChoice& brush : brushes) EXPECT_EQ(BrushChoiceFrom(BrushValuesOf(brush)), brush) << brush.style;
  const SymbolChoice symbols[] = {SymbolChoiceOf(chart.series[1]), {11, "7", "9", {0, 160, 0}, true}};
  for (const SymbolChoice& symbol : symbols) EXPECT_EQ(SymbolChoiceFrom(SymbolValuesOf(symbol)), symbol);

  AxisEditorStart start;
  start.title = "Height";
  start.labelStyle = AxisLabelStyle::Text;
  start.minimum = "0", start.maximum = "150", start.increment = "25", start.angle = "90";
  const ui::ControlValues axis = AxisEditorValues(start, true);
  EXPECT_TRUE(axis.Ticked("chkXAxis"));
  EXPECT_TRUE(axis.Ticked("optStyle", 4));
  EXPECT_EQ(axis.Text("txtMaximum"), "150");
}

TEST_F(ChartFormsTest, TheChartMenuOpensEachEditorModallyOnThisWindow) {
  frmGraph& window = Open(testing::ScatterDescription());
  ChartForms& forms = family_->Editors();
  struct Command {
    const char* item;
    ui::Form* form;
    const char* caption;
  };
  for (const Command& c : {Command{"mnuChartDataTable", &forms.dataTable, "Data Table"},
                           {"mnuChartXaxis", &forms.axisEditor, "Edit X-axis"},
                           {"mnuChartYaxis", &forms.axisEditor, "Edit Y-axis"},
                           {"mnuChartAxes", &forms.chartEditor, "Edit Chart"},
                           {"mnuChartTitles", &forms.chartEditor, "Edit Chart"},
                           {"mnuChartBackGround", &forms.chartEditor, "Edit Chart"},
                           {"mnuChartSeries", &forms.chartEditor, "Edit Chart"},
                           {"mnuChartLegend", &forms.legendEditor, "Legend"}}) {
    bool shown = false;
    QObject userSteps;  // ends the step below with this pass of the loop
    QTimer::singleShot(0, &userSteps, [&] {
      shown = c.form->IsShown();
      EXPECT_EQ(c.form->Caption(), c.caption) << c.item;
      c.form->Unload(ui::UnloadMode::ControlMenu);  // the frame's close box: Cancel
    });
    window.OwnMenuBar()->Find(c.item)->Trigger();
    EXPECT_TRUE(shown) << c.item;
    EXPECT_FALSE(c.form->IsLoaded()) << c.item;
  }
  EXPECT_EQ(forms.axisEditor.AxisType, 0);

  // The axis commands are remembered for EditLastDlg as the whole command (the data table and
  // the chart editor are not): the last was the Y-axis's, so its editor opens again on that axis.
  EXPECT_EQ(window.Commands().LastDialog(), &forms.axisEditor);
  std::string caption;
  QObject userSteps;  // ends the step below with the test
  QTimer::singleShot(0, &userSteps, [&] {
    caption = forms.axisEditor.Caption();
    forms.axisEditor.Unload(ui::UnloadMode::ControlMenu);
  });
  window.Commands().EditRecallDialog();
  EXPECT_EQ(caption, "Edit Y-axis");
}

TEST_F(ChartFormsTest, TheChartsKeysAndTheWindowMenu) {
  frmGraph& window = Open(testing::ScatterDescription());
  ui::MenuItem& autoCascade = *window.OwnMenuBar()->Find("mnuWindowGraphsAutoCascade");
  struct Key {
    int code, shift;
    bool consumed;
  };
  // Keys that do nothing: S alone, Ctrl with other letters, Ctrl+Shift+S, Alt+F3.
  for (const Key& k : {Key{'S', 0, false}, {'X', ui::kCtrlMask, false}, {'S', ui::kCtrlMask | ui::kShiftMask, false},
                       {114, ui::kAltMask, false}, {'V', ui::kCtrlMask, false}}) {
    ui::KeyArgs key{k.code, k.shift};
    window.ChartKeyDown(key);
    EXPECT_EQ(key.KeyCode, k.code) << k.code << " " << k.shift;
  }
  EXPECT_TRUE(arranged_.empty());
  EXPECT_TRUE(copied_.isNull());
  EXPECT_TRUE(prompts_.Questions().empty());

  ui::KeyArgs tile{114, 0}, cascade{114, ui::kShiftMask}, copy{'C', ui::kCtrlMask}, print{'P', ui::kCtrlMask},
      save{'S', ui::kCtrlMask};
  window.ChartKeyDown(tile);
  EXPECT_EQ(arranged_, std::vector<GraphArrangement>{GraphArrangement::Tile});
  window.ChartKeyDown(cascade);
  EXPECT_FALSE(family_->autoCascade);
  EXPECT_FALSE(autoCascade.Checked());
  window.ChartKeyDown(copy);
  EXPECT_FALSE(copied_.isNull());
  window.ChartKeyDown(print);
  EXPECT_TRUE(printAsked_);
  prompts_.AnswerFile(std::nullopt);
  window.ChartKeyDown(save);  // as File > Save: the chooser for a window without a name
  ASSERT_EQ(prompts_.Questions().size(), 1u);
  EXPECT_EQ(prompts_.Questions()[0].file.title, "Save Graph As");
  for (const ui::KeyArgs& key : {tile, cascade, copy, print, save}) EXPECT_EQ(key.KeyCode, 0);

  for (const char* item : {"mnuWindowCascade", "mnuWindowTile", "mnuWindowMinimiseAll", "mnuWindowRestoreAll"})
    window.OwnMenuBar()->Find(item)->Trigger();
  EXPECT_EQ(arranged_, (std::vector<GraphArrangement>{GraphArrangement::Tile, GraphArrangement::Cascade,
                                                      GraphArrangement::Tile, GraphArrangement::MinimiseAll,
                                                      GraphArrangement::RestoreAll}));
  EXPECT_EQ(window.OwnMenuBar()->Find("mnuWindowTile")->Shortcut(), "F3");
  autoCascade.Trigger();
  EXPECT_TRUE(family_->autoCascade);
  EXPECT_TRUE(autoCascade.Checked());

  family_->askToSaveGraphs = false;
  ui::KeyArgs closeAll{114, ui::kCtrlMask};
  window.ChartKeyDown(closeAll);
  EXPECT_TRUE(family_->Windows().empty());
}

TEST_F(ChartFormsTest, ARightButtonPopsUpTheChartMenuAndAHistogramDisablesThePresetToolbar) {
  struct Case {
    std::string description;
    int button;
    bool popup, presetEnabled;
  };
  for (const Case& c : {Case{testing::HistogramDescription(), 2, true, false},
                        {testing::ScatterDescription(), 2, true, true},
                        {testing::HistogramDescription(), 1, false, true}}) {
    frmGraph& window = Open(c.description);
    window.ChartMouseUp({c.button, 0, 100, 100});
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup != nullptr, c.popup) << c.button;
    if (popup) popup->close();
    EXPECT_EQ(window.OwnMenuBar()->Find("mnuChartTemplates")->Enabled(), c.presetEnabled) << c.button;
    window.Unload();
  }
}

}  // namespace
}  // namespace tolvar::graphs
