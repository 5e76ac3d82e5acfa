// The Window menu's arrangement of the document windows and the toolbar's routing to the active
// window's own handler before the main window's.

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <memory>
#include <set>

#include "frontend/shell/frm_output.h"
#include "frontend/shell/tests/program_fixture.h"
#include "platform/ui/mdi.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/user_actions.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/twips.h"

namespace tolvar::shell::test {
namespace {

// Opens bare child windows in a real main window and checks how the Window menu, the zoom box, the
// toolbar's Copy and the Find items respond to them. A window's form name is what sets it apart:
// the tests pass "frmGraph" or "frmWorksheet" where the main window should treat it as that kind,
// and "frmTable" otherwise. Open shows each window and enters it in the main window's window list,
// which the tiling test reads back. The other window tests call ActivateChild and then look at
// what changed. TearDown takes the windows off that list before unloading them.
class DocumentWindow final : public ui::ChildForm {
 public:
  DocumentWindow(std::string caption, ui::MdiFrame& frame, std::string name = "frmTable")
      : ChildForm(std::move(name), frame), caption_(std::move(caption)) {}

 protected:
  // The zoom test looks this control up by name and dereferences the result, so a graph window
  // must have it.
  void CreateControls() override {
    SetCaption(caption_);
    if (Name() == "frmGraph") Add<ui::Label>("MSChart1").Move(0, 0, 1500, 1500);  // the chart
  }

 private:
  std::string caption_;
};

class WindowMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.Start();
    ASSERT_TRUE(run_.WaitUntilReady());
    run_.main->Move(0, 0, 12000, 9000);
  }
  void TearDown() override {
    for (auto& window : windows_) {
      run_.main->Families().windowList.Remove(*window);
      window->Unload();
    }
  }
  // The windows are held by pointer, so a returned reference stays good when a later Open makes
  // the vector grow.
  DocumentWindow& Open(const std::string& caption, std::string name = "frmTable") {
    windows_.push_back(std::make_unique<DocumentWindow>(caption, *run_.main, std::move(name)));
    windows_.back()->Show();
    run_.main->Families().windowList.Add(caption, *windows_.back());
    return *windows_.back();
  }
  void Choose(std::string_view name) { run_.main->Menus().Find(name)->Trigger(); }

  Installation installation_;
  ProgramRun run_{installation_};
  // Declared after run_ so that it is destroyed first: the windows were built on run_'s main
  // window.
  std::vector<std::unique_ptr<DocumentWindow>> windows_;
};

TEST_F(WindowMenuTest, FiveWindowsTileInTwoRowsOfThree) {
  // The output window and four more.
  for (const char* caption : {"Table 1", "Table 2", "Table 3", "Table 4"}) Open(caption);
  ASSERT_EQ(run_.main->Families().windowList.Windows().size(), 5u);
  Choose("mnuWindowTileVertical");
  // Sets fold equal positions together, so five windows on a grid of three by two leave three
  // lefts and two tops, with one cell empty.
  std::set<int> lefts, tops;
  const int width = run_.main->ScaleWidth(), height = run_.main->ScaleHeight();
  for (ui::ChildForm* window : run_.main->Families().windowList.Windows()) {
    lefts.insert(window->Left());
    tops.insert(window->Top());
    EXPECT_NEAR(window->Width(), width / 3, 60) << window->Caption();
    EXPECT_NEAR(window->Height(), height / 2, 60) << window->Caption();
  }
  EXPECT_EQ(lefts.size(), 3u);  // three columns
  EXPECT_EQ(tops.size(), 2u);   // two rows

  Choose("mnuWindowTileHorizontal");
  for (ui::ChildForm* window : run_.main->Families().windowList.Windows()) {
    EXPECT_EQ(window->Left(), 0);
    // With five windows stacked in one column, each gets a fifth of the height.
    EXPECT_NEAR(window->Height(), height / 5, 60);
  }
}

// Spaces around the number and one percent sign after it are accepted; zero, negative and very
// large numbers give no value, just as text does.
TEST(ZoomPercentTest, ReadsAWholePercentageAndNothingElse) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"150", 150}, {"150%", 150}, {" 75% ", 75}, {"400%", 400}, {"abc", std::nullopt}, {"%", std::nullopt},
      {"", std::nullopt}, {"0", std::nullopt}, {"-50%", std::nullopt}, {"99999", std::nullopt}, {"12%%", std::nullopt}};
  for (const auto& [text, percent] : cases) EXPECT_EQ(ZoomPercent(text), percent) << text;
}

// The zoom box shows only while a graph window is active; it sizes the active graph's chart
// from the window's own size, and a text that is not a number changes nothing.
TEST_F(WindowMenuTest, TheZoomBoxShowsForGraphWindowsAndScalesTheirChart) {
  // The toolbar button and the combo box share one name: the button carries the visibility, the
  // combo box the text.
  ui::ToolbarButton& box = *run_.main->ToolBar().Button("cmbZoom");
  auto& zoom = *run_.main->Find<ui::ComboBox>("cmbZoom");
  EXPECT_FALSE(box.Visible());
  EXPECT_EQ(zoom.Text(), "100%");
  std::vector<std::string> items;
  for (int i = 0; i < zoom.ListCount(); ++i) items.push_back(zoom.List(i));
  // The order matters further down, where "25%" is chosen by its index 6, counted from 0.
  EXPECT_EQ(items, (std::vector<std::string>{"400%", "200%", "150%", "100%", "75%", "50%", "25%"}));

  DocumentWindow& table = Open("Table 1");
  DocumentWindow& graph = Open("Graph 1", "frmGraph");
  graph.Move(0, 0, 4000, 3000);
  run_.main->ActivateChild(graph);
  EXPECT_TRUE(box.Visible());
  ui::test::ProcessEvents();
  EXPECT_TRUE(zoom.Widget()->isVisible());
  if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"))
    run_.main->ToolBar().Widget()->grab().save(QString::fromStdString(std::string(folder) + "/toolbar_zoom.png"));

  ui::Control& chart = *graph.FindControl("MSChart1");
  // Zoom is reckoned from this frame, not from the chart's present size. With a frame 400 pixels
  // wide, 150% gives 600 and a later 25% gives 100, not a quarter of 600.
  const QRect outer = graph.Window()->frameGeometry();
  zoom.SetText(" 150 ");
  zoom.OnLostFocus(nullptr);  // leaving the box
  EXPECT_EQ(chart.Width(), ui::PixelsToTwips(outer.width() * 3 / 2));
  EXPECT_EQ(chart.Height(), ui::PixelsToTwips(outer.height() * 3 / 2));
  zoom.SetText("abc");
  zoom.OnLostFocus(nullptr);
  // Still the 150% width: the unreadable text left the chart alone.
  EXPECT_EQ(chart.Width(), ui::PixelsToTwips(outer.width() * 3 / 2));
  // Choosing from the list takes effect without the lost-focus call that typed text gets above.
  ui::test::ChooseLikeUser(zoom, 6);  // "25%"
  EXPECT_EQ(chart.Width(), ui::PixelsToTwips(outer.width() / 4));

  run_.main->ActivateChild(table);
  EXPECT_FALSE(box.Visible());
  EXPECT_EQ(zoom.Text(), "25%") << "the box keeps its text between graph windows";
  run_.main->ActivateChild(graph);
  EXPECT_TRUE(box.Visible());
  run_.main->ActivateChild(run_.main->OutputForm());
  EXPECT_FALSE(box.Visible());
}

TEST_F(WindowMenuTest, TheToolbarsCopyGoesToTheActiveWindowsOwnHandlerElseTheMainWindows) {
  DocumentWindow& own = Open("Own handler");
  DocumentWindow& plain = Open("Main window's handler");
  int ownHandler = 0, ownCopy = 0, plainCopy = 0;
  // This window has both a click handler and a Copy command, so the counters show that the handler
  // runs instead of Copy, not as well as it.
  own.Commands().mnuEditCopy_Click = [&] { ++ownHandler; };
  own.Commands().Copy = [&] { ++ownCopy; };
  plain.Commands().Copy = [&] { ++plainCopy; };

  run_.main->ActivateChild(own);
  run_.main->ToolBar().Click("Copy");
  EXPECT_EQ(ownHandler, 1);
  EXPECT_EQ(ownCopy, 0);

  // No handler of its own: the main window's Edit > Copy, which copies in the active window.
  run_.main->ActivateChild(plain);
  run_.main->ToolBar().Click("Copy");
  EXPECT_EQ(plainCopy, 1);
  // Still 1: the second click did not reach the window that was active before.
  EXPECT_EQ(ownHandler, 1);
}

TEST_F(WindowMenuTest, FindAndReplaceAreOffWhileTheWorksheetWindowIsActive) {
  DocumentWindow& worksheet = Open("Worksheet", "frmWorksheet");
  // Looks the item up at each call, so it reports the state after the latest activation.
  const auto enabled = [&](const char* name) { return run_.main->Menus().Find(name)->Enabled(); };
  run_.main->ActivateChild(worksheet);
  EXPECT_FALSE(enabled("mnuEditFind"));
  EXPECT_FALSE(enabled("mnuEditReplace"));
  run_.main->ActivateChild(run_.main->OutputForm());
  EXPECT_TRUE(enabled("mnuEditFind"));
  EXPECT_TRUE(enabled("mnuEditReplace"));
}

}  // namespace
}  // namespace tolvar::shell::test
