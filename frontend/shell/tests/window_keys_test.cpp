// Where the main window's child windows and dialogues stand, and which keys they answer: no key
// has two owners in any window (Ctrl+W submits the command window's text), new windows cascade
// inside the main window's inner area, and Find and Replace opens over the main window.

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/dialogues/text/replace/dlg_replace.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "frontend/shell/frm_input.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/table_windows_host.h"
#include "frontend/shell/tests/program_fixture.h"
#include "frontend/shell/worksheet_window_hook.h"
#include "frontend/shell/worksheet_window_host.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/menus.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::shell::test {
namespace {

// The main window over the stand-in, with the program's worksheet window.
MainWindowOptions WithWorksheetWindow() {
  MainWindowOptions options = Quiet();
  options.worksheetWindowFactory = ProgramWorksheetWindow();
  return options;
}

class WindowKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    ASSERT_TRUE(run.WaitUntilReady());
    run.main->Move(0, 0, 12000, 9000);
  }
  void TearDown() override {
    for (frmInput* window : run.main->TextWindows()) {
      if (window->Changed()) run.prompts.Answer(ui::Reply::No, "Do you want to save  the edited text?");
      window->Unload();
    }
    if (!run.main->GraphWindows().Windows().empty())
      run.prompts.Answer(ui::Reply::No, "Do you want to save any of the graphs?");
  }
  frmInput& NewTextWindow() {
    run.main->Menus().Find("mnuEditText", 0)->Trigger();
    return *run.main->TextWindows().back();
  }
  // The clashing keys of the main window while `child` is the active one.
  std::vector<std::string> ClashesWith(ui::ChildForm& child) {
    ui::test::ShowAndActivate(child);
    run.main->ActivateChild(child);
    ui::test::ProcessEvents();
    return ui::test::ShortcutClashes(*run.main);
  }

  Installation installation;
  ProgramRun run{installation, WithWorksheetWindow()};
};

TEST_F(WindowKeysTest, NoKeyHasTwoOwnersWhicheverWindowIsActive) {
  ASSERT_NE(run.main->WorksheetWindow(), nullptr);
  EXPECT_EQ(ClashesWith(run.main->WorksheetWindow()->Window()), std::vector<std::string>{}) << "worksheet";
  EXPECT_EQ(ClashesWith(run.main->OutputForm()), std::vector<std::string>{}) << "output";
  EXPECT_EQ(ClashesWith(NewTextWindow()), std::vector<std::string>{}) << "text window";
  EXPECT_EQ(ClashesWith(run.main->GraphWindows().NewWindow()), std::vector<std::string>{}) << "graph";
  tables::window::TableHost& table = run.main->TableWindows().NewTableWindow();
  table.ShowTable();
  ASSERT_NE(run.main->ActiveChild(), nullptr);
  EXPECT_EQ(run.main->ActiveChild()->Name(), "frmTable");
  EXPECT_EQ(ClashesWith(*run.main->ActiveChild()), std::vector<std::string>{}) << "table";
}

// Ctrl+W (Submit > Current Window) with the focus in a command window sends its whole text.
TEST_F(WindowKeysTest, CtrlWSubmitsTheCommandWindowsText) {
  frmInput& window = NewTextWindow();
  window.InputBox()->SetText("NOTe first\r\nNOTe second");
  ui::test::ShowAndActivate(window);
  window.InputBox()->SetFocus();
  ui::test::ProcessEvents();
  const std::size_t before = run.Recorded().size();
  ui::test::PressKey(Qt::Key_W, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([&] { return run.Recorded().size() > before; })) << "Ctrl+W sent nothing";
  EXPECT_TRUE(run.WaitUntilReady());
  EXPECT_EQ(run.Recorded().substr(before), "NOTe first\r\nNOTe second\r\n\r\n");
  EXPECT_TRUE(window.IsLoaded()) << "Ctrl+W closed the window";
}

// Text windows opened one after another stand one step further down and right each, always
// inside the main window's inner area (their close boxes in reach), and start again at the top
// once the next step would leave less than half of a window inside.
TEST_F(WindowKeysTest, NewWindowsCascadeInsideTheMainWindow) {
  std::vector<int> lefts;
  for (int i = 0; i < 30; ++i) {
    frmInput& window = NewTextWindow();
    EXPECT_EQ(ui::test::PlacementFinding(window), "") << "text window " << i + 1;
    lefts.push_back(window.Left());
  }
  EXPECT_EQ(lefts[0], 0);
  EXPECT_NEAR(lefts[1] - lefts[0], 350, 15);
  EXPECT_NEAR(lefts[2] - lefts[1], 350, 15);
  EXPECT_NE(std::count(lefts.begin() + 1, lefts.end(), lefts[0]), 0) << "the cascade never wrapped";
  for (int i = 0; i < 4; ++i) {
    graphs::frmGraph& graph = run.main->GraphWindows().NewWindow();
    graph.Show();
    EXPECT_EQ(ui::test::PlacementFinding(graph), "") << "graph window " << i + 1;
  }
  if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"))
    run.main->Window()->grab().save(QString::fromStdString(std::string(folder) + "/child_window_cascade.png"));
}

// Find and Replace opens over the middle of the main window, inside the screen.
TEST_F(WindowKeysTest, FindAndReplaceOpensOverTheMainWindow) {
  frmInput& window = NewTextWindow();
  window.InputBox()->SetText("NOTe one");
  ui::test::ShowAndActivate(window);
  run.main->Menus().Find("mnuEditFind")->Trigger();
  dialogues::text::dlg_Replace* find = run.main->ReplaceDialogue();
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(find->IsShown());
  EXPECT_EQ(ui::test::PlacementFinding(*find), "");
  const QPoint offset = find->Window()->frameGeometry().center() - run.main->Window()->frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 8) << "Find opens away from the middle of the main window";
  if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS")) {
    find->Window()->grab().save(QString::fromStdString(std::string(folder) + "/find_replace.png"));
    run.main->Window()->grab().save(QString::fromStdString(std::string(folder) + "/find_replace_main.png"));
  }
  find->Unload();
}

}  // namespace
}  // namespace tolvar::shell::test
