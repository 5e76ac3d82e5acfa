/*
 * Builds a fresh table window list for each test and records what it asks of its surroundings.
 * SetUp hands the list a context that points at the fixture's own frame, prompts, clipboard and
 * worksheet, with callbacks that write to placed, family and dialogues. A test opens windows
 * through ShowMeans or LoadedCopyOfMeans, drives them, and then reads those records. Answers to
 * prompts have to be queued before the action that asks for them. TearDown drops the list before
 * it unloads the frame.
 */
#pragma once
// The table window tests' world: a main window, the engine's services, R's warpbreaks as the
// worksheet, and a list of table windows over them with recording placement and dialogues.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/tables/window/table_windows.h"
#include "platform/system/desktop.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/help.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"
#include "testing/temporary_folder.h"

namespace tolvar::tables::window::test {

class MainWindow final : public ui::MdiFrame {
 public:
  MainWindow() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override {
    SetCaption("Tolvar+ for Windows");
    Menus().AddMenu(nullptr, "mnuFile", "&File");
    // The window tests look up frmTable::kDisabledButtons in this tool bar by key, so a key added
    // there needs a button here too.
    for (const char* key : {"New", "Open", "OpenExcel", "Cut", "Paste", "Delete", "Submit", "EditLastDlg"})
      ToolBar().AddButton(key, key);
    Move(0, 0, 14400, 10800);
  }
};

// Keeps the messages so that a test can check whether the engine spoke through this channel or
// through a prompt; output text is dropped.
class Services final : public TableServices {
 public:
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void AppendOutput(std::string_view) override {}
  std::vector<std::string> messages;
};

// R's warpbreaks: breaks by wool (A, B) and tension (L, M, H), 54 rows (the engine tests' data).
inline MemoryColumnSource Warpbreaks() {
  MemoryColumnSource ws;
  std::ifstream in(std::string(TOLVAR_SOURCE_DIR) + "/frontend/tables/tests/data/warpbreaks.csv");
  std::string line;
  std::getline(in, line);
  std::vector<double> breaks, wool, tension, weight;
  // The heading line has been read already. A missing file makes this loop end at once and leaves
  // four empty columns, without an error here.
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string f;
    std::vector<double> v;
    while (std::getline(fields, f, ',')) v.push_back(std::stod(f));
    // A short or blank line is skipped whole, which keeps the four columns equally long.
    if (v.size() < 4) continue;
    breaks.push_back(v[0]);
    wool.push_back(v[1]);
    tension.push_back(v[2]);
    weight.push_back(v[3]);
  }
  ws.AddVariate(1, "breaks", breaks);
  ws.AddFactor(2, "wool", wool, {"A", "B"});
  ws.AddFactor(3, "tension", tension, {"L", "M", "H"});
  ws.AddVariate(4, "weight", weight);
  return ws;
}

class TableWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::test::ShowAndActivate(frame);
    TableWindowContext context(frame, prompts, clipboard, printing, help, "/help/Dialogue.hlp", worksheet, services, counter);
    context.defaultGeometry = [] { return config::WindowGeometry{0, 0, 6000, 6000}; };
    context.place = [this](ui::Form& window, const config::WindowGeometry& g, int index) {
      // As the main window places its children: shares of its inner area, 350 twips a step.
      placed.push_back({g.width, g.height, index});
      // Geometry is in ten-thousandths of the inner area: a width of 6000 in a frame 14000 wide
      // gives 6000 * 14000 / 10000 = 8400. Multiplying before dividing keeps the integer
      // arithmetic from rounding the share to 0.
      const int w = frame.ScaleWidth(), h = frame.ScaleHeight();
      window.Move(g.left * w / 10000 + 350 * index, g.top * h / 10000 + 350 * index, g.width * w / 10000,
                  g.height * h / 10000);
    };
    context.added = [this](const std::string& key, ui::ChildForm&) { family.push_back(key); };
    context.removed = [this](const std::string& key) { std::erase(family, key); };
    context.showDialogue = [this](frmTable&, std::string_view name) {
      dialogues.emplace_back(name);
      return true;
    };
    // The context is moved into the list, so later changes to its hooks go through
    // list->Context().
    list = std::make_unique<TableWindowList>(std::move(context));
  }
  void TearDown() override {
    // The list goes first, while the frame its context refers to still stands; the events left
    // over from closing are then handled before the members are destroyed.
    list.reset();
    frame.Unload();
    ui::test::ProcessEvents();
  }

  // Mean breaks by wool down the rows and tension across, with margins.
  frmTable& ShowMeans() {
    auto engine = list->NewEngine();
    engine->Setup("X2 X3", "X1", kMean, "", DecimalPlacesFormat("2"), false, -1, 0, false);
    // One of the two factors goes across. Of "X2 X3" that is X3, tension, which leaves X2, wool,
    // down the rows.
    engine->NumColFac = 1;
    engine->bMargins = true;
    frmTable* window = list->ShowEngineTable(engine);
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // The means saved to a table file and read back into a window without engine.
  frmTable& LoadedCopyOfMeans() {
    frmTable& source = ShowMeans();
    const auto file = folder.Path() / "means.ttb";
    EXPECT_TRUE(source.SaveTable(file.string()));
    // The answer must be waiting before LoadTableFile asks for a file.
    prompts.AnswerFile(file.string());
    frmTable* loaded = list->LoadTableFile();
    EXPECT_NE(loaded, nullptr);
    return *loaded;
  }
  // Leaves out hidden rows and columns, so two grids compare equal when they show the same texts,
  // whatever they hide.
  static std::vector<std::vector<std::string>> VisibleTexts(const grid::GridModel& g) {
    std::vector<std::vector<std::string>> rows;
    for (std::int32_t r = 0; r < g.Rows(); ++r) {
      if (g.RowHidden(r)) continue;
      rows.emplace_back();
      for (std::int32_t c = 0; c < g.Cols(); ++c)
        if (!g.ColHidden(c)) rows.back().push_back(g.DisplayedText(r, c));
    }
    return rows;
  }

  // A picture of a window, into $TOLVAR_SCREENSHOTS (or the test's folder) to be looked at.
  void SaveShot(QWidget* widget, const std::string& name, const QImage* image = nullptr) {
    const char* dir = std::getenv("TOLVAR_SCREENSHOTS");
    const std::filesystem::path shots = dir ? dir : folder.Path().string();
    std::filesystem::create_directories(shots);
    // Pending paint and layout events are handled first so that the grab shows the finished
    // window.
    ui::test::ProcessEvents();
    const QString file = QString::fromStdString((shots / (name + ".png")).string());
    EXPECT_TRUE(image ? image->save(file) : widget->grab().save(file));
  }

  struct Placement {
    int width, height, index;
  };
  // The order of these members matters: printing is built from prompts and help from desktop, and
  // the list is declared after what its context refers to, so it would also be destroyed before
  // them.
  MainWindow frame;
  ui::test::ScriptedPrompts prompts;
  ui::MemoryClipboard clipboard;
  // A fixed day, so that the printed running line can be compared word for word.
  ui::printing::PrintService printing{prompts, [] { return QDate(2026, 12, 13); }};
  sys::Desktop desktop{[](const QUrl&) { return false; }};
  ui::Help help{desktop};
  // The tests change this copy directly, by doubling values or adding factors, and the engines see
  // the change at their next computation.
  MemoryColumnSource worksheet = Warpbreaks();
  Services services;
  TableCounter counter;
  std::unique_ptr<TableWindowList> list;
  std::vector<Placement> placed;
  // Keys of the windows now open, in order of opening: added appends a key and removed erases it.
  std::vector<std::string> family;
  std::vector<std::string> dialogues;
  testkit::TemporaryFolder folder{"table-window"};
};

}  // namespace tolvar::tables::window::test
