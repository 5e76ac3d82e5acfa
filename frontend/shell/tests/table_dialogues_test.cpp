// The table dialogues in the program: Statistics > Tables > Summary... over a worksheet of R's
// warpbreaks opens one table window whose cells equal the engine's peer values (pandas
// pivot_table, R's quantile type 6), with and without weights; Cancel makes no window; the table
// window's menus open the dialogues of the tables catalogue made for that window, which never
// outlive it.

#include <gmock/gmock.h>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/tables/catalogue.h"
#include "frontend/dialogues/tables/common/table_request.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "frontend/shell/dialogue_catalogue.h"
#include "frontend/shell/tests/program_fixture.h"
#include "frontend/shell/menu_map.h"
#include "frontend/shell/table_windows_host.h"
#include "frontend/shell/worksheet_window_host.h"
#include "frontend/tables/tests/table_test_support.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::shell::test {
namespace {

using dialogues::testing::DialogueDriver;
using tables::testing::ReadPeerCsv;
using tables::window::TableHost;
using tables::window::frmTable;

// warpbreaks as a worksheet: breaks (X1), the factors wool (X2: A, B) and tension (X3: L, M,
// H), and the frequency weights of the peer data (X4).
std::string WarpbreaksWorksheet(const fs::path& folder) {
  const std::vector<std::vector<std::string>> rows = ReadPeerCsv("warpbreaks.csv");
  worksheet::WorksheetSizes sizes;
  sizes.columns = 6;
  sizes.columnLength = static_cast<std::int32_t>(rows.size());
  sizes.labelColumns = 2;
  sizes.labelsPerColumn = 3;
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  ws.title = "warpbreaks";
  ws.labelColumns[0].labels = {"A", "B"};
  ws.labelColumns[1].labels = {"L", "M", "H"};
  ws.columns[0] = {{}, worksheet::kVariate, 0, 0, "breaks"};
  ws.columns[1] = {{}, worksheet::kFactor, 0, 1, "wool"};
  ws.columns[2] = {{}, worksheet::kFactor, 0, 2, "tension"};
  ws.columns[3] = {{}, worksheet::kVariate, 0, 0, "weight"};
  for (const std::vector<std::string>& row : rows)
    for (std::size_t c = 0; c < 4; ++c) ws.columns[c].values.push_back(conv::CDbl(row.at(c)));
  ws.links = {{{worksheet::ElementKind::Column, 2}, {worksheet::ElementKind::LabelColumn, 1}},
              {{worksheet::ElementKind::Column, 3}, {worksheet::ElementKind::LabelColumn, 2}}};
  fs::create_directories(folder);
  const std::string path = (folder / "warpbreaks.wor").string();
  worksheet::SaveWorksheetFile(ws, path);
  return path;
}

// Saves a picture of the widget to $TOLVAR_SCREENSHOTS/<name>.png when that names a folder.
void SaveScreenshot(QWidget* widget, const std::string& name) {
  const char* folder = std::getenv("TOLVAR_SCREENSHOTS");
  if (!folder || !*folder || !widget) return;
  fs::create_directories(folder);
  widget->grab().save(QString::fromStdString((fs::path(folder) / (name + ".png")).string()));
}

// Runs `user` inside the modal loop that `open` starts; a form still open after the steps is
// a failure and is closed, so that the test never hangs.
void WhileModal(const std::function<void()>& user, const std::function<void()>& open,
                const std::function<ui::Form*()>& form) {
  QObject userSteps;  // ends the steps with this call
  QTimer::singleShot(0, &userSteps, [&] {
    try {
      user();
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    if (ui::Form* shown = form(); shown && shown->IsLoaded()) {
      ADD_FAILURE() << shown->Name() << " is still open after the test's steps";
      shown->Unload();
    }
  });
  open();
}

class TableDialoguesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Start();
    ASSERT_TRUE(run.WaitUntilReady());
    run.main->Move(0, 0, 15000, 11000);
    run.main->OpenWorksheetFile(WarpbreaksWorksheet(installation.Root() / "data"), false, false);
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: warpbreaks.wor "));
    ASSERT_TRUE(WaitFor([&] { return run.main->Link()->State() == link::ServerState::Ready; }));
  }
  void TearDown() override { Tables().CloseAll(); }

  tables::window::TableWindowList& Tables() { return run.main->TableWindows().List(); }
  std::size_t FamilySize() { return run.main->Families().tableWindows.Count(); }

  // Statistics > Tables > Summary..., with `user` filling the open dialogue.
  void ChooseSummaryTables(const std::function<void(DialogueDriver&)>& user) {
    const auto dialogue = [&] { return run.main->Dialogues().Instance("dlg_SummaryTables"); };
    WhileModal(
        [&] {
          ui::Form* form = dialogue();
          ASSERT_TRUE(form && form->IsShown());
          DialogueDriver driver(*form);
          user(driver);
        },
        [&] { run.main->Menus().Find("mnuStatisticsTablesSummary")->Trigger(); }, dialogue);
  }

  // Counts, means, quartiles, medians and standard deviations of breaks by wool x tension.
  static void FillWarpbreaks(DialogueDriver& d, bool weighted) {
    d.SetText("txtFactor", "X2 X3");
    d.SetText("txtData", "X1");
    d.Tick("chkCounts");
    for (const int box : {1, 3, 4, 5, 7}) d.Tick("chkStats", box);
    d.SetText("txtDecimal", "2");
    if (weighted) {
      d.Tick("ChkWeights");
      d.SetText("cboWeights", "X4");
    }
  }

  Installation installation;
  ProgramRun run{installation, WithWorksheetWindow()};
};

TEST_F(TableDialoguesTest, SummaryTablesOfWarpbreaksEqualPandasAndR) {
  for (const int weighted : {0, 1}) {
    SCOPED_TRACE(weighted ? "weighted" : "unweighted");
    const std::vector<frmTable*> before = Tables().Windows();
    ChooseSummaryTables([&](DialogueDriver& d) {
      FillWarpbreaks(d, weighted);
      if (weighted) d.SaveScreenshot("dlg_SummaryTables");
      d.PressOk();
    });
    const std::vector<frmTable*> after = Tables().Windows();
    ASSERT_EQ(after.size(), before.size() + 1);
    frmTable& window = *after.back();
    EXPECT_TRUE(window.IsShown());
    ASSERT_TRUE(window.HasEngine());
    tables::TablesBackend& engine = window.Engine();
    EXPECT_EQ(window.Caption(), engine.Title);

    // The statistics in the order the dialogue adds them: counts, then the boxes by index.
    const char* const kOrder[] = {"count", "mean", "lqu", "median", "uqu", "sd"};
    std::map<std::string, std::string> label;
    for (const dialogues::tables::StatisticLevel& level : dialogues::tables::StatisticLevels(engine))
      label[kOrder[level.statistic]] = level.name;
    ASSERT_EQ(label.size(), 6u);

    const std::string margin = run.main->Config().tableMarginHeading.current;
    int compared = 0;
    for (const char* file : {"expected_pandas.csv", "expected_r.csv"})
      for (const std::vector<std::string>& x : ReadPeerCsv(file)) {
        if (x[0] != "warpbreaks" || x[1] != std::to_string(weighted) || !label.count(x[2])) continue;
        const auto level = [&](const std::string& name) { return name == "All" ? margin : name; };
        std::int32_t r = 0, c = 0;
        ASSERT_TRUE(engine.FindCell(window.fg(), {{"wool", level(x[3])}, {"tension", level(x[4])}, {"Summary", label[x[2]]}},
                                    r, c))
            << x[2] << " " << x[3] << " " << x[4];
        const double expected = conv::CDbl(x[5]);
        EXPECT_NEAR(engine.GetTotalValue(window.fg().CellData(r, c)).number, expected,
                    1e-9 * std::max(1.0, std::fabs(expected)))
            << x[2] << " " << x[3] << " " << x[4];
        ++compared;
      }
    EXPECT_EQ(compared, 12 * 4 + 12 * 3);  // pandas: count, mean, sd, median; R: lqu, median, uqu
  }
  ui::test::ProcessEvents();
  SaveScreenshot(run.main->Window(), "frmTable_in_main");
}

TEST_F(TableDialoguesTest, CancelMakesNoWindow) {
  const std::int32_t counter = Tables().Counter();
  const std::size_t family = FamilySize();
  ChooseSummaryTables([](DialogueDriver& d) {
    FillWarpbreaks(d, false);
    d.PressCancel();
  });
  EXPECT_TRUE(Tables().Windows().empty());
  EXPECT_EQ(Tables().Counter(), counter);
  EXPECT_EQ(FamilySize(), family);
}

// A window that a dialogue made and never showed goes without a trace; the counter, which
// only grows, keeps the key of one whose grid was used.
TEST_F(TableDialoguesTest, ADroppedWindowLeavesNoTrace) {
  ProgramTableWindows& maker = run.main->TableWindows();
  const std::int32_t counter = Tables().Counter();

  TableHost& untouched = maker.NewTableWindow();
  EXPECT_TRUE(untouched.HasEngine());
  maker.DropTableWindow(untouched);
  EXPECT_EQ(Tables().Counter(), counter);

  TableHost& loaded = maker.NewTableWindow();
  loaded.Grid();
  EXPECT_EQ(FamilySize(), 1u);
  ASSERT_EQ(Tables().Windows().size(), 1u);
  maker.DropTableWindow(loaded);
  EXPECT_EQ(FamilySize(), 0u);
  EXPECT_TRUE(Tables().Windows().empty());
  EXPECT_EQ(Tables().Counter(), counter + 1);
}

// A window dialogue of the test's own, under the name the Structure > Margins item opens.
class dlg_WindowDialogue final : public ui::Form {
 public:
  dlg_WindowDialogue(dialogues::DialogueServices& /*services*/, TableHost& table) : Form("dlg_TablesMargins") {
    madeFor = &table;
    ++alive;
  }
  ~dlg_WindowDialogue() override { --alive; }
  static inline TableHost* madeFor = nullptr;
  static inline int alive = 0;

 protected:
  void CreateControls() override { SetCaption("Margins"); }
};

const dialogues::CatalogueEntry kWindowDialogues[] = {
    {"dlg_TablesMargins", "",
     [](dialogues::DialogueServices& services) -> std::unique_ptr<ui::Form> {
       return std::make_unique<dlg_WindowDialogue>(services, *services.table);
     }},
};

TEST_F(TableDialoguesTest, AWindowMenuOpensItsDialogueMadeForThatWindow) {
  ChooseSummaryTables([](DialogueDriver& d) {
    FillWarpbreaks(d, false);
    d.PressOk();
  });
  ASSERT_EQ(Tables().Windows().size(), 1u);
  frmTable& window = *Tables().Windows().front();

  // The program's own catalogue: a name it lacks is not shown (the window keeps its "not
  // available" box), and each of its window dialogues opens made for this window.
  EXPECT_FALSE(Tables().Context().showDialogue(window, "dlg_NotInTheCatalogue"));
  for (const dialogues::CatalogueEntry& entry : dialogues::tables::TableWindowDialogues()) {
    WhileModal([&] { ASSERT_TRUE(window.LastDialog && window.LastDialog->IsShown()); window.LastDialog->Unload(); },
               [&] { EXPECT_TRUE(Tables().Context().showDialogue(window, entry.form)) << entry.form; },
               [&] { return window.LastDialog; });
    ASSERT_TRUE(window.LastDialog);
    EXPECT_EQ(window.LastDialog->Name(), entry.form);
  }

  // Structure > Margins through a catalogue of the test's own.
  Tables().Context().showDialogue = [&](frmTable& table, std::string_view name) {
    return ShowWindowDialogue(*run.main, table, name, kWindowDialogues);
  };
  for (int opening = 0; opening < 2; ++opening) {
    WhileModal(
        [&] {
          ASSERT_TRUE(window.LastDialog && window.LastDialog->IsShown());
          window.LastDialog->Unload();
        },
        [&] { window.Menu("mnuStructureMargins")->Trigger(); }, [&] { return window.LastDialog; });
    EXPECT_EQ(dlg_WindowDialogue::madeFor, static_cast<TableHost*>(&window));
    ASSERT_TRUE(window.LastDialog);
    EXPECT_EQ(window.LastDialog->Name(), "dlg_TablesMargins");
    EXPECT_EQ(dlg_WindowDialogue::alive, 1) << "each opening replaces the closed one";
  }

  // Shown without waiting, it stays while the window lives, and goes with the window.
  dialogues::DialogueServices services = run.main->DialogueServicesFor();
  dialogues::NameWindow(services, window);
  ui::Form& open = window.ShowOwnDialogue(kWindowDialogues[0].make(services), false);
  EXPECT_TRUE(open.IsShown());
  EXPECT_EQ(dlg_WindowDialogue::alive, 1);
  window.Unload();
  EXPECT_FALSE(open.IsLoaded());
  Tables().DropWindow(Tables().NewWindow());  // the closed window goes when the next is made
  EXPECT_EQ(dlg_WindowDialogue::alive, 0);
}

// A picture into $TOLVAR_SCREENSHOTS, when that is set, to be looked at.
void SaveShot(const QImage& picture, const std::string& name) {
  if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"); folder && *folder)
    picture.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// The Plot menu's charts of a table window open in new graph windows of the main window, the
// summaries' as bars of each tension, the data's as boxes in groups by wool with the title typed.
TEST_F(TableDialoguesTest, ThePlotMenusChartsOpenInNewGraphWindows) {
  ChooseSummaryTables([](DialogueDriver& d) {
    FillWarpbreaks(d, false);
    d.PressOk();
  });
  ASSERT_EQ(Tables().Windows().size(), 1u);
  frmTable& window = *Tables().Windows().front();
  const auto plot = [&](const char* item, const std::function<void(DialogueDriver&)>& user) {
    WhileModal(
        [&] {
          ASSERT_TRUE(window.LastDialog && window.LastDialog->IsShown());
          DialogueDriver d(*window.LastDialog);
          user(d);
        },
        [&] { window.Menu(item)->Trigger(); }, [&] { return window.LastDialog; });
  };
  plot("mnuPlotGraphFromSummaries", [](DialogueDriver& d) {
    EXPECT_EQ(d.Text("cboCategory"), "wool");
    EXPECT_EQ(d.Text("cboCluster"), "tension");
    d.PressOk();
  });
  graphs::GraphWindowFamily& family = run.main->GraphWindows();
  ASSERT_EQ(family.Windows().size(), 1u);
  const graphs::frmGraph& bars = *family.Windows()[0];
  EXPECT_TRUE(bars.IsShown());
  EXPECT_EQ(bars.Caption(), bars.BaseCaption());
  EXPECT_EQ(bars.LegendFlag, 1);
  ASSERT_EQ(bars.CurrentChart().series.size(), 4u);  // L, M, H and the margin
  EXPECT_EQ(bars.CurrentChart().series[0].kind, graphs::SeriesKind::Bar);
  EXPECT_EQ(bars.CurrentChart().bottom.title.text, "wool");
  EXPECT_FALSE(window.Cancelled);
  SaveShot(bars.Picture(), "frmGraph_table_summaries");

  plot("mnuPlotGraphFromData", [](DialogueDriver& d) {
    d.SetText("cboCategory", "tension");
    d.SetText("cboCluster", "wool");
    d.Tick("chkMeans");
    d.Tick("chkConnectMeans");
    d.SetText("txtTitle", "Warp breaks");
    d.PressOk();
  });
  ASSERT_EQ(family.Windows().size(), 2u);
  const graphs::frmGraph& boxes = *family.Windows()[1];
  EXPECT_EQ(boxes.Caption(), boxes.BaseCaption() + ": Warp breaks");
  // A box for each wool (A, B, the margin) at each tension (L, M, H, the margin), and the means.
  const std::vector<graphs::Series>& series = boxes.CurrentChart().series;
  EXPECT_EQ(std::count_if(series.begin(), series.end(), [](const graphs::Series& s) { return s.kind == graphs::SeriesKind::BoxPlot; }), 12);
  EXPECT_EQ(boxes.CurrentChart().title.text, "Warp breaks");
  EXPECT_EQ(boxes.CurrentChart().bottom.title.text, "tension and wool");
  SaveShot(boxes.Picture(), "frmGraph_table_data");
  family.CloseAllGraphs();
}

// Every dialogue of the tables catalogue that makes tables opens from its main menu item.
TEST(TableDialogueCatalogue, EveryTableMakingDialogueHasItsMenuItem) {
  for (const dialogues::CatalogueEntry& entry : dialogues::tables::TableDialogues()) {
    const bool inMap = std::any_of(MainMenuMap().begin(), MainMenuMap().end(), [&](const MenuMapEntry& item) {
      return item.name == entry.menuItem && item.dialogue == TableDialogueName(entry);
    });
    EXPECT_TRUE(inMap) << entry.form << " has no menu item " << entry.menuItem;
  }
}

}  // namespace
}  // namespace tolvar::shell::test
