// Editing a graph window's series from the main toolbar's chart buttons: the series choice, the
// symbol editor and the line and fill editors, driven by name as a user works them, EditLastDlg
// running the whole command again, and the undo back to the finished chart.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

#include "frontend/graphs/render/chart_painter.h"
#include "frontend/graphs/window/editing/series_forms.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/empty_main_frame.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::graphs {
namespace {

using ui::test::FormDriver;
using ui::test::ScriptedPrompts;

constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kRed{255, 0, 0};

// Six points at x 0 to 5 on a slope of 1.5: with offset 1 they run from y 1 to 8.5. The result
// depends on the arguments alone, so tests can build the same series again as the expected value.
Series LineSeries(std::string title, double offset) {
  Series s;
  s.title = std::move(title);
  s.colour = kNavy;
  for (int i = 0; i < 6; ++i) s.points.push_back({double(i), i * 1.5 + offset});
  s.pointer = {true, PointerShape::Circle, 5, 5, kNavy, false};
  return s;
}

Series PieSeries() {
  Series s;
  s.kind = SeriesKind::Pie;
  s.title = "Share";
  s.points = {{0, 3}, {1, 5}};
  s.outlineColour = kNavy;
  return s;
}

// One step of a user inside a modal dialogue: it waits until `form` is showing, then acts.
struct Step {
  ui::Form* form;
  std::function<void(FormDriver&)> act;
};

// Fixture that plays a user against modal dialogues. Run queues the steps and calls a command,
// which blocks while its dialogues are open; Next polls from a timer inside that blocked call and
// lets the front step act on its form. Colour, file and message questions are answered beforehand
// through prompts_.
class SeriesEditingTest : public ::testing::Test {
 protected:
  // The frame is shown and sized before the family is built on it. The placement callback puts a
  // window it is called with at 9000 by 6000, inside the 14000 by 10000 frame.
  void SetUp() override {
    frame_.Show();
    frame_.Move(0, 0, 14000, 10000);
    family_ = std::make_unique<GraphWindowFamily>(GraphWindowServices{
        frame_, prompts_, [] { return nullptr; }, {}, {},
        [](ui::Form& window, int, bool) { window.Move(0, 0, 9000, 6000); }, {}, {}, [] { return std::string(); },
        {}, {}});
  }
  // A step left in the queue means its dialogue never showed, so the test fails even where its own
  // checks passed.
  void TearDown() override {
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps of the user never found their dialogue";
    userSteps_.reset();  // a step still waiting must not run as the windows go
    family_.reset();
  }

  // The chart must be in place before Finish, because UndoChanges returns to the chart as it stood
  // then. Tests may replace the chart later through MutableChart without calling this again.
  frmGraph& Window(Chart chart) {
    frmGraph& window = family_->NewWindow();
    window.MutableChart() = std::move(chart);
    window.Finish();
    window.Show();
    return window;
  }
  Chart TwoLines() {
    Chart chart;
    chart.series = {LineSeries("Yield", 0), LineSeries("Fit", 1)};
    return chart;
  }
  // Two line series and, third, bars.
  Chart LinesAndBars() {
    Chart chart = TwoLines();
    Series bars = PieSeries();
    bars.kind = SeriesKind::Bar;
    chart.series.push_back(bars);
    return chart;
  }
  SeriesEditingForms& Forms() { return family_->SeriesForms(); }

  // Runs `command` while the steps act, each in the dialogue the steps before it opened. A
  // dialogue that no step closes is closed after a while, failing the test, so nothing hangs.
  void Run(const std::function<void()>& command, std::vector<Step> steps) {
    for (Step& step : steps) steps_.push_back(std::move(step));
    // The first step has to be waiting before the command starts: the command returns only when
    // its dialogues are closed, and the timers fire in the event loop that runs meanwhile.
    Next();
    // Lives on the stack, so a command that returns in time destroys the timer and its 4 seconds
    // end with it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      // A dialogue may stand on top of another, so all four are tried and each loaded one is
      // unloaded; that ends the blocked call and lets Run return.
      for (ui::Form* form : {static_cast<ui::Form*>(&Forms().selectSeries), static_cast<ui::Form*>(&Forms().symbol),
                             static_cast<ui::Form*>(&Forms().pen), static_cast<ui::Form*>(&Forms().brush)})
        if (form->IsLoaded()) {
          ADD_FAILURE() << form->Name() << " was left open";
          form->Unload();
        }
    });
    watchdog.start(4000);
    command();
  }
  // The symbol command on the first series: `inSymbolEditor` acts in the symbol editor and each
  // of `inBorderEditor` in the line editor that one click on "Border..." opens.
  void EditFirstSymbols(frmGraph& window, std::function<void(FormDriver&)> inSymbolEditor,
                        const std::vector<std::function<void(FormDriver&)>>& inBorderEditor) {
    // The queue order follows the nesting: choice, symbol editor, then one pen step for each click
    // on cmdBorder. Two border steps therefore need two clicks in `inSymbolEditor`; a spare step
    // stays queued and fails TearDown.
    std::vector<Step> steps{{&Forms().selectSeries, [](FormDriver& d) { d.Click("OKButton"); }},
                            {&Forms().symbol, std::move(inSymbolEditor)}};
    for (const auto& act : inBorderEditor) steps.push_back({&Forms().pen, act});
    Run([&] { window.EditChart("SymbolStyle"); }, std::move(steps));
  }
  // Handles the front step only, and re-arms itself. The first look comes as soon as an event loop
  // runs, later ones 10 ms apart, while the form is not loaded or not yet shown.
  void Next(int tries = 0) {
    if (steps_.empty()) return;
    QTimer::singleShot(tries == 0 ? 0 : 10, userSteps_.get(), [this, tries] {
      if (steps_.empty()) return;
      Step& step = steps_.front();
      if (!step.form->IsLoaded() || !step.form->IsShown()) {
        // After 300 retries, about 3 seconds, it gives up and leaves the step in the queue, where
        // TearDown reports it. That is less than the watchdog's 4 seconds.
        if (tries < 300) Next(tries + 1);
        return;
      }
      // The step leaves the queue before it acts, because its click may open another dialogue and
      // block right there. The next step must by then be at the front, and `now` keeps the
      // function alive while it runs. In EditFirstSymbols the pen step acts while the symbol step
      // is still inside Click.
      const Step now = std::move(step);
      steps_.pop_front();
      Next();  // waits for the dialogue this one may open
      FormDriver d(*now.form);
      now.act(d);
    });
  }

  // Declared before family_, which is given both, so the frame and the prompts outlive it.
  ui::test::EmptyMainFrame frame_;
  ScriptedPrompts prompts_;
  std::unique_ptr<GraphWindowFamily> family_;
  std::deque<Step> steps_;
  QTemporaryDir dir_;
  std::unique_ptr<QObject> userSteps_ = std::make_unique<QObject>();  // the context of the steps' timers
};

TEST_F(SeriesEditingTest, TheSeriesChoiceListsEverySeriesAndADoubleClickEditsTheOneClicked) {
  frmGraph& window = Window(TwoLines());
  // No series has number 99, so the 1 expected below also proves that the line editor's step ran.
  std::size_t penSeries = 99;
  Run([&] { window.EditChart("LineStyle"); },
      {{&Forms().selectSeries,
        [&](FormDriver& d) {
          auto& list = static_cast<ui::ListBox&>(d.Control("lstSeries"));
          EXPECT_EQ(list.List(0), "Series0:Yield");
          EXPECT_EQ(list.List(1), "Series1:Fit");
          EXPECT_EQ(d.Text("lstSeries"), "Series0:Yield") << "the first entry is selected";
          // No OK is clicked: the double click alone has to accept the choice and open the line
          // editor for series 1.
          d.Choose("lstSeries", "Series1:Fit");
          d.DoubleClick("lstSeries");
        }},
       {&Forms().pen, [&](FormDriver& d) {
          penSeries = Forms().pen.SeriesNum;
          d.Click("CancelButton");
        }}});
  EXPECT_EQ(penSeries, 1u);
  EXPECT_EQ(window.CurrentChart(), TwoLines()) << "Cancel changes nothing";
  EXPECT_EQ(window.LastDialog, &Forms().selectSeries) << "the line editor is no dialogue of its own to recall";
}

TEST_F(SeriesEditingTest, CancelAndTheFramesCloseLeaveTheSymbolAsItWas) {
  frmGraph& window = Window(TwoLines());
  // An accepted edit first: what it answered is no answer of the next showing.
  Run([&] { window.EditChart("SymbolStyle"); },
      {{&Forms().selectSeries, [](FormDriver& d) { d.Click("OKButton"); }},
       {&Forms().symbol, [](FormDriver& d) { d.Choose("TreeView1", "Rectangle"), d.Click("OKButton"); }}});
  Chart accepted = TwoLines();
  accepted.series[0].pointer.shape = PointerShape::Rectangle;
  ASSERT_EQ(window.CurrentChart(), accepted);
  // Puts the circle back without a new window, so the same editors are shown again after an
  // accepted edit.
  window.MutableChart() = TwoLines();
  const std::function<void(FormDriver&)> cancels[] = {
      [](FormDriver& d) { d.Click("CancelButton"); },
      [this](FormDriver&) { ui::test::CloseWithCloseBox(Forms().symbol); },
  };
  // The first round leaves Diamond and 9 in the boxes, yet the second must again find Circle and
  // 5, so the editor has to fill itself from the series at each showing.
  for (const auto& cancel : cancels) {
    Run([&] { window.EditChart("SymbolStyle"); },
        {{&Forms().selectSeries, [](FormDriver& d) { d.Click("OKButton"); }},
         {&Forms().symbol, [&](FormDriver& d) {
            EXPECT_EQ(d.Text("TreeView1"), "Circle") << "the list starts at the series' own shape";
            EXPECT_EQ(d.Text("txtWidth"), "5");
            // The colour chooser opens at the swatch's colour, and its Cancel keeps it.
            prompts_.AnswerColour(std::nullopt);
            d.Click("lblColor");
            EXPECT_EQ(prompts_.Questions().back().colour, (ui::Colour{0, 0, 128}));
            EXPECT_EQ(Forms().symbol.CurrentValues().Text("lblColor"), std::to_string(ColourNumberOf(kNavy)));
            // Real changes are made before leaving, so a Cancel or close that applied them would
            // show as Diamond with width 9.
            d.Choose("TreeView1", "Diamond");
            d.SetText("txtWidth", "9");
            cancel(d);
          }}});
    EXPECT_EQ(window.CurrentChart(), TwoLines());
  }
}

TEST_F(SeriesEditingTest, TheSymbolEditorsAnswerBecomesTheSeriesSymbols) {
  frmGraph& window = Window(TwoLines());
  struct Case {
    const char* entry;
    bool filled;
    Pointer expected;
  };
  // Each case compares the whole pointer, so a wrong value in a field the case is not about shows
  // as well. "Nothing" hides the symbol but still takes the size 6 and the red.
  const Case cases[] = {
      {"Star", false, {true, PointerShape::Star, 6, 6, kRed, false}},  // the seventh entry: style 6
      {"Diamond", true, {true, PointerShape::Diamond, 6, 6, kRed, true}},
      {"Diamond", false, {true, PointerShape::Diamond, 6, 6, kRed, false}},
      {"Nothing", false, {false, PointerShape::Nothing, 6, 6, kRed, false}},
  };
  for (const Case& c : cases) {
    // Each round starts from circles again, and queues its own colour answer because it clicks the
    // swatch once.
    window.MutableChart() = TwoLines();
    prompts_.AnswerColour(ui::Colour{255, 0, 0});
    Run([&] { window.EditChart("SymbolStyle"); },
        {{&Forms().selectSeries, [](FormDriver& d) { d.Click("OKButton"); }},
         {&Forms().symbol, [&](FormDriver& d) {
            d.Choose("TreeView1", c.entry);
            d.SetText("txtWidth", "6");
            d.SetText("txtHeight", "6");
            d.Click("lblColor");
            d.SetValue("chkFilled", c.filled ? 1 : 0);
            d.Click("OKButton");
          }}});
    EXPECT_EQ(window.CurrentChart().series[0].pointer, c.expected) << c.entry;
    EXPECT_EQ(window.CurrentChart().series[1], TwoLines().series[1]);
  }
  EXPECT_EQ(window.LastDialog, &Forms().symbol);
}

// "Border..." opens the line editor on the symbols' outline; its OK changes the chart at once, the
// swatch takes the outline's colour, and the symbol editor's OK keeps the pen. The edit is undone
// with the rest, and a saved chart loads with the same outline.
TEST_F(SeriesEditingTest, TheBorderButtonEditsTheSymbolsOutlineWhichIsSavedAndUndone) {
  frmGraph& window = Window(TwoLines());
  prompts_.AnswerColour(ui::Colour{255, 0, 0});
  EditFirstSymbols(
      window,
      [&](FormDriver& d) {
        // Click returns once the pen step below has closed the line editor, so the next two lines
        // already see its result while the symbol editor is still open.
        d.Click("cmdBorder");
        EXPECT_EQ(window.CurrentChart().series[0].pointer.outlinePen, (Pen{true, 1, 3})) << "on the chart at once";
        EXPECT_EQ(Forms().symbol.CurrentValues().Text("lblColor"), std::to_string(ColourNumberOf(kRed)));
        d.Click("OKButton");
      },
      {[this](FormDriver& d) {
        EXPECT_EQ(Forms().pen.Caption(), "Edit Border");
        EXPECT_EQ(d.Text("cboStyle"), "Solid");
        EXPECT_EQ(d.Text("txtWidth"), "1");
        d.Choose("cboStyle", "Dash");
        d.SetText("txtWidth", "3");
        d.Click("cmdColour");
        d.Click("OKButton");
      }});
  Chart edited = TwoLines();
  edited.series[0].pointer.outline = kRed;
  edited.series[0].pointer.outlinePen = {true, 1, 3};
  ASSERT_EQ(window.CurrentChart(), edited);
  EXPECT_EQ(window.LastDialog, &Forms().symbol);

  const std::string path = dir_.filePath("outline.tgt").toStdString();
  // Saving and loading each ask for a file, so the same path is answered twice, each time just
  // before the question.
  prompts_.AnswerFile(path);
  window.SaveForm();
  prompts_.AnswerFile(path);
  frmGraph* loaded = family_->LoadGraph();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->CurrentChart(), edited);

  // The edit is undone in the first window; saving it did not move the state Undo returns to.
  window.UndoChanges();
  EXPECT_EQ(window.CurrentChart(), TwoLines());
}

// The outline's editor acts on the chart by itself: Cancel of the symbol editor keeps what it
// did, and whatever its answer the swatch shows the outline's colour again.
TEST_F(SeriesEditingTest, CancelAfterABorderEditKeepsTheOutline) {
  frmGraph& window = Window(TwoLines());
  prompts_.AnswerColour(ui::Colour{255, 0, 0});
  EditFirstSymbols(
      window,
      [&](FormDriver& d) {
        // Makes the swatch red without touching the outline. Cancelling the border editor then has
        // to bring it back to the outline's navy, which is how the check tells a refreshed swatch
        // from a stale one.
        d.Click("lblColor");
        d.Click("cmdBorder");  // its editor cancelled
        EXPECT_EQ(Forms().symbol.CurrentValues().Text("lblColor"), std::to_string(ColourNumberOf(kNavy)));
        d.Click("cmdBorder");
        // Dropped by the Cancel that follows: the expected chart still has a circle, with only the
        // outline's visibility changed.
        d.Choose("TreeView1", "Diamond");
        d.Click("CancelButton");
      },
      {[](FormDriver& d) { d.Click("CancelButton"); },
       [](FormDriver& d) {
         d.Untick("chkVisible");
         d.Click("OKButton");
       }});
  Chart kept = TwoLines();
  kept.series[0].pointer.outlinePen.visible = false;
  EXPECT_EQ(window.CurrentChart(), kept);
}

// A filled symbol's outline and fill each keep their own colour: a new outline colour from
// "Border..." leaves the fill as it was after the symbol editor's Cancel, in the picture and in a
// saved chart; the symbol editor's OK gives both the swatch's colour.
TEST_F(SeriesEditingTest, ABorderColourLeavesAFilledSymbolsFillAsItWas) {
  Chart filled = TwoLines();
  filled.series[0].pointer.filled = true;
  filled.series[0].pointer.shape = PointerShape::Rectangle;
  filled.series[0].pointer.width = filled.series[0].pointer.height = 40;
  filled.series[0].pointer.outlinePen.width = 3;
  // One point only, so the first point of the first run in the layout is this symbol's centre.
  filled.series[0].points = {{1, 1}};
  frmGraph& window = Window(filled);
  prompts_.AnswerColour(ui::Colour{255, 0, 0});
  EditFirstSymbols(
      window, [](FormDriver& d) { d.Click("cmdBorder"), d.Click("CancelButton"); },
      {[](FormDriver& d) { d.Click("cmdColour"), d.Click("OKButton"); }});
  const Pointer& pointer = window.CurrentChart().series[0].pointer;
  EXPECT_EQ(pointer.outline, kRed);
  // A symbol without a fill of its own would yield red here and fail, so this proves that navy was
  // stored. The same fallback at the end accepts a red fill or none of its own.
  EXPECT_EQ(pointer.fill.value_or(kRed), kNavy);
  // The middle of the symbol is navy, its edge red.
  const QImage picture = RenderChartImage(window.CurrentChart(), QSize(300, 200));
  // Laid out at the picture's own 300 by 200, so its coordinates can be used as pixels.
  const ChartLayout layout = LayOutChart(window.CurrentChart(), 300, 200, FontMeasure(96));
  const PointF centre = layout.series.at(0).runs.at(0).at(0);
  EXPECT_EQ(picture.pixelColor(int(centre.x), int(centre.y)), QColor(0, 0, 128));
  // Walks right from the centre to the first pure red pixel, up to 29 away. It stays 0 if none is
  // found, which fails the check below just as an edge too near the middle would.
  int redEdge = 0;
  for (int dx = 1; dx < 30 && !redEdge; ++dx)
    if (picture.pixelColor(int(centre.x) + dx, int(centre.y)) == QColor(255, 0, 0)) redEdge = dx;
  EXPECT_GT(redEdge, 5) << "a red outline round the navy fill";

  const std::string path = dir_.filePath("fill.tgt").toStdString();
  prompts_.AnswerFile(path);
  window.SaveForm();
  prompts_.AnswerFile(path);
  frmGraph* loaded = family_->LoadGraph();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->CurrentChart().series[0].pointer, pointer);

  EditFirstSymbols(window, [](FormDriver& d) { d.Click("OKButton"); }, {});
  EXPECT_EQ(window.CurrentChart().series[0].pointer.outline, kRed);
  EXPECT_EQ(window.CurrentChart().series[0].pointer.fill.value_or(kRed), kRed) << "OK colours both";
}

TEST_F(SeriesEditingTest, ASizeTheChartCannotDrawIsRefusedWithTheFocusOnItsBox) {
  frmGraph& window = Window(TwoLines());
  // One answer is queued for the one refusal expected: the empty width passes, 5000 is above 100,
  // and the second OK goes through.
  prompts_.Answer(ui::Reply::Ok, "The symbol height must be a number from 1 to 100.");
  Run([&] { window.EditChart("SymbolStyle"); },
      {{&Forms().selectSeries, [](FormDriver& d) { d.Click("OKButton"); }},
       {&Forms().symbol, [&](FormDriver& d) {
          d.SetText("txtWidth", "");  // an empty box is the default size
          d.SetText("txtHeight", "5000");
          d.Click("OKButton");
          EXPECT_TRUE(Forms().symbol.IsLoaded()) << "a refusal keeps the editor open";
          EXPECT_EQ(Forms().symbol.ActiveControl(), &d.Control("txtHeight"));
          d.SetText("txtHeight", "7.5");
          d.Click("OKButton");
        }}});
  EXPECT_EQ(window.CurrentChart().series[0].pointer.width, kDefaultSymbolSize);
  // 7.5 is rounded to 8. Symbol sizes accept fractions, where the line width refuses 2.5.
  EXPECT_EQ(window.CurrentChart().series[0].pointer.height, 8);
}

TEST_F(SeriesEditingTest, EditLastDlgRunsTheWholeSymbolCommandAgainAndApplies) {
  frmGraph& window = Window(TwoLines());
  // The inner lambdas copy the two pointers, because the steps run after `edit` has returned. They
  // point at string literals, which last as long as the program.
  auto edit = [&](const char* series, const char* entry) {
    return std::vector<Step>{{&Forms().selectSeries, [=](FormDriver& d) { d.Choose("lstSeries", series), d.Click("OKButton"); }},
                             {&Forms().symbol, [=](FormDriver& d) { d.Choose("TreeView1", entry), d.Click("OKButton"); }}};
  };
  Run([&] { window.EditChart("SymbolStyle"); }, edit("Series0:Yield", "Diamond"));
  // The recall starts again at the series choice, so this run can pick another series and shape.
  // Had it gone back to the first series, series 0 would no longer be a diamond.
  Run([&] { window.Commands().EditRecallDialog(); }, edit("Series1:Fit", "Left Triangle"));
  EXPECT_EQ(window.CurrentChart().series[0].pointer.shape, PointerShape::Diamond);
  EXPECT_EQ(window.CurrentChart().series[1].pointer.shape, PointerShape::LeftTriangle);
  EXPECT_EQ(window.Commands().LastDialog(), &Forms().symbol);

  // Undo goes back to the chart as it was finished, whatever was edited since.
  window.UndoChanges();
  EXPECT_EQ(window.CurrentChart(), TwoLines());
}

TEST_F(SeriesEditingTest, ItemsOpenOnlyTheEditorsTheChosenSeriesHas) {
  Chart pie;
  pie.series = {PieSeries()};
  frmGraph& window = Window(pie);
  // Small letters are no item: nothing opens.
  Run([&] { window.EditChart("symbolstyle"); }, {});
  EXPECT_EQ(window.LastDialog, nullptr);
  // Fill on a pie: the series is chosen, and nothing follows.
  Run([&] { window.EditChart("FillStyle"); },
      {{&Forms().selectSeries, [](FormDriver& d) { d.Click("OKButton"); }}});
  EXPECT_FALSE(Forms().brush.IsLoaded());
  EXPECT_EQ(window.CurrentChart(), pie);
  // Line on a pie: the outline's editor, which has no style or width.
  prompts_.AnswerColour(ui::Colour{255, 0, 0});
  Run([&] { window.EditChart("LineStyle"); },
      {{&Forms().selectSeries, [](FormDriver& d) { d.Click("OKButton"); }},
       {&Forms().pen, [](FormDriver& d) {
          EXPECT_FALSE(d.Usable("cboStyle"));
          EXPECT_FALSE(d.Usable("txtWidth"));
          d.Untick("chkVisible");
          d.Click("cmdColour");
          d.Click("OKButton");
        }}});
  EXPECT_FALSE(window.CurrentChart().series[0].outlineVisible);
  EXPECT_EQ(window.CurrentChart().series[0].outlineColour, kRed);
}

TEST_F(SeriesEditingTest, TheLineAndFillEditorsChangeTheirPartAndRefuseWhatCannotBeDrawn) {
  frmGraph& window = Window(LinesAndBars());

  // One answer for each width refused below, "0" and "2.5"; neither closes the editor, so the
  // third try with 3 runs in the same showing.
  for (int refused = 0; refused < 2; ++refused)
    prompts_.Answer(ui::Reply::Ok, "The line width must be a whole number from 1 to 20.");
  // EditSeries goes straight to the editor of the numbered series, so no step for the series
  // choice is queued.
  Run([&] { window.EditSeries(0, EditItem::LineStyle); },
      {{&Forms().pen, [](FormDriver& d) {
          EXPECT_EQ(d.Text("cboStyle"), "Solid");
          d.Choose("cboStyle", "Dash Dot");
          for (const char* width : {"0", "2.5"}) {
            d.SetText("txtWidth", width);
            d.Click("OKButton");
          }
          d.SetText("txtWidth", "3");
          d.Click("OKButton");
        }}});
  EXPECT_EQ(window.CurrentChart().series[0].line, (Pen{true, 3, 3}));

  prompts_.AnswerColour(ui::Colour{255, 0, 0});
  Run([&] { window.EditSeries(2, EditItem::FillStyle); },
      {{&Forms().brush, [](FormDriver& d) {
          d.Choose("cboStyle", "Diagonal Cross");
          d.Click("cmdColour");
          d.Click("OKButton");
        }}});
  EXPECT_EQ(window.CurrentChart().series[2].fillStyle, 7);
  EXPECT_EQ(window.CurrentChart().series[2].fillColour, kRed);

  // A symbol's fill is its outline's colour, solid or none.
  prompts_.Answer(ui::Reply::Ok, "Symbols are filled solid or not at all");
  Run([&] { window.EditSeries(1, EditItem::FillStyle); },
      {{&Forms().brush, [](FormDriver& d) {
          EXPECT_FALSE(d.Usable("cmdColour"));
          // Cross is refused with the message queued above and the editor stays open, so Solid can
          // be chosen in it.
          d.Choose("cboStyle", "Cross");
          d.Click("OKButton");
          d.Choose("cboStyle", "Solid");
          d.Click("OKButton");
        }}});
  EXPECT_TRUE(window.CurrentChart().series[1].pointer.filled);
  EXPECT_EQ(window.CurrentChart().series[1].pointer.outline, kNavy);
}

TEST_F(SeriesEditingTest, TheOtherChartButtonsRunTheChartMenusItemsByName) {
  frmGraph& window = Window(TwoLines());
  const std::pair<const char*, const char*> cases[] = {
      {"ChartGrid", "mnuChartDataTable"}, {"Legend", "mnuChartLegend"}, {"XAxis", "mnuChartXaxis"},
      {"YAxis", "mnuChartYaxis"},         {"Titles", "mnuChartTitles"}, {"Axes", "mnuChartAxes"},
  };
  std::vector<std::string> ran;
  // Replaces each menu item's own handler with one that records its name, so no real menu command
  // runs. The items are enabled too, because a disabled one runs nothing, as the end of the test
  // shows.
  for (const auto& [key, item] : cases) {
    ui::MenuItem* command = window.OwnMenuBar()->Find(item);
    ASSERT_NE(command, nullptr) << item;
    command->SetEnabled(true);
    command->OnClick = [&ran, item = std::string(item)] { ran.push_back(item); };
  }
  for (const auto& [key, item] : cases) {
    window.EditChart(key);
    ASSERT_FALSE(ran.empty()) << key;
    EXPECT_EQ(ran.back(), item) << key;
  }
  const std::size_t before = ran.size();
  window.OwnMenuBar()->Find("mnuChartLegend")->SetEnabled(false);
  // Four keys that must do nothing: a disabled item, the wrong case, a key with no item, and an
  // empty one.
  for (const char* key : {"Legend", "legend", "Series", ""}) window.EditChart(key);
  EXPECT_EQ(ran.size(), before) << "an item the menu does not offer, or no item, runs nothing";
}

TEST_F(SeriesEditingTest, EveryStyleNameOfTheEditorsListsMapsToItsNumber) {
  frmGraph& window = Window(LinesAndBars());
  // The editors are opened here without a window command, so the caller, series and part they work
  // on are filled in first. The bars at index 2 have a fill; the line at 0 has a pen.
  Forms().pen.Caller = Forms().brush.Caller = &window;
  Forms().pen.SeriesNum = 0, Forms().pen.Part = SeriesPart::Line;
  Forms().brush.SeriesNum = 2, Forms().brush.Part = SeriesPart::Fill;
  FormDriver pen(Forms().pen), brush(Forms().brush);
  pen.Open();
  brush.Open();
  // A name's place in the list is its style number: the third entry must read back as 2.
  for (int style = 0; style < kPenStyleCount; ++style) {
    pen.Choose("cboStyle", kPenStyleNames[style]);
    EXPECT_EQ(PenChoiceFrom(Forms().pen.CurrentValues()).style, style);
  }
  for (int style = 0; style < kFillStyleCount; ++style) {
    brush.Choose("cboStyle", kFillStyleNames[style]);
    EXPECT_EQ(BrushChoiceFrom(Forms().brush.CurrentValues()).style, style);
  }
  Forms().pen.Unload();
  Forms().brush.Unload();
}

TEST_F(SeriesEditingTest, EveryFormPassesTheLayoutCheckAndIsPictured) {
  Chart chart = TwoLines();
  chart.series[0].pointer = {true, PointerShape::SmallDot, 8, 8, kRed, true};
  chart.series[1].pointer = {true, PointerShape::LeftTriangle, 9, 9, kNavy, true};
  Series third = LineSeries("Right", 2);
  third.pointer = {true, PointerShape::RightTriangle, 9, 9, {0, 128, 0}, false};
  chart.series.push_back(third);
  chart.series[0].pointer.shape = PointerShape::Nothing;
  chart.series[0].pointer.visible = false;
  frmGraph& window = Window(chart);
  if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"); folder && *folder)
    window.Picture().save(QString::fromUtf8(folder) + "/chart_shapes_9_to_11.png");

  Run([&] { window.EditChart("SymbolStyle"); },
      {{&Forms().selectSeries, [&](FormDriver& d) {
          EXPECT_EQ(ui::test::LayoutFindings(Forms().selectSeries), std::vector<std::string>{});
          d.SaveScreenshot("series_choice");
          d.Choose("lstSeries", "Series1:Fit");
          d.Click("OKButton");
        }},
       {&Forms().symbol,
        [&](FormDriver& d) {
          EXPECT_EQ(ui::test::LayoutFindings(Forms().symbol), std::vector<std::string>{});
          d.SaveScreenshot("symbol_editor");
          // Opens the line editor inside the symbol editor's step; the third step checks and
          // cancels it before the next line clicks Cancel here.
          d.Click("cmdBorder");
          d.Click("CancelButton");
        }},
       {&Forms().pen, [&](FormDriver& d) {
          EXPECT_EQ(ui::test::LayoutFindings(Forms().pen), std::vector<std::string>{});
          d.SaveScreenshot("symbol_border_editor");
          d.Click("CancelButton");
        }}});
  Run([&] { window.EditSeries(2, EditItem::LineStyle); },
      {{&Forms().pen, [&](FormDriver& d) {
          EXPECT_EQ(ui::test::LayoutFindings(Forms().pen), std::vector<std::string>{});
          d.SaveScreenshot("pen_editor");
          d.Click("CancelButton");
        }}});
  Run([&] { window.EditSeries(2, EditItem::FillStyle); },
      {{&Forms().brush, [&](FormDriver& d) {
          EXPECT_EQ(ui::test::LayoutFindings(Forms().brush), std::vector<std::string>{});
          d.SaveScreenshot("brush_editor");
          d.Click("CancelButton");
        }}});
  if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"); folder && *folder) {
    Chart outlined = TwoLines();
    outlined.series[0].pointer = {true, PointerShape::Circle, 14, 14, kRed, false, {true, kSolidPen, 3}};
    outlined.series[1].pointer = {true, PointerShape::Rectangle, 14, 14, kNavy, false, {true, 1, 2}};
    window.MutableChart() = outlined;
    window.Picture().save(QString::fromUtf8(folder) + "/chart_symbol_outlines.png");
  }
}

}  // namespace
}  // namespace tolvar::graphs
