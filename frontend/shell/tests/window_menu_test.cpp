// The Window menu's arrangement of the document windows and the toolbar's routing to the active
// window's own handler before the main window's.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "frontend/shell/frm_output.h"
#include "frontend/shell/tests/program_fixture.h"
#include "platform/ui/mdi.h"
#include "platform/ui/menus.h"
#include "platform/ui/toolbar.h"

namespace tolvar::shell::test {
namespace {

class DocumentWindow final : public ui::ChildForm {
 public:
  DocumentWindow(std::string caption, ui::MdiFrame& frame, std::string name = "frmTable")
      : ChildForm(std::move(name), frame), caption_(std::move(caption)) {}

 protected:
  void CreateControls() override { SetCaption(caption_); }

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
  DocumentWindow& Open(const std::string& caption, std::string name = "frmTable") {
    windows_.push_back(std::make_unique<DocumentWindow>(caption, *run_.main, std::move(name)));
    windows_.back()->Show();
    run_.main->Families().windowList.Add(caption, *windows_.back());
    return *windows_.back();
  }
  void Choose(std::string_view name) { run_.main->Menus().Find(name)->Trigger(); }

  Installation installation_;
  ProgramRun run_{installation_};
  std::vector<std::unique_ptr<DocumentWindow>> windows_;
};

TEST_F(WindowMenuTest, FiveWindowsTileInTwoRowsOfThree) {
  // The output window and four more.
  for (const char* caption : {"Table 1", "Table 2", "Table 3", "Table 4"}) Open(caption);
  ASSERT_EQ(run_.main->Families().windowList.Windows().size(), 5u);
  Choose("mnuWindowTileVertical");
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
    EXPECT_NEAR(window->Height(), height / 5, 60);
  }
}

TEST_F(WindowMenuTest, TheToolbarsCopyGoesToTheActiveWindowsOwnHandlerElseTheMainWindows) {
  DocumentWindow& own = Open("Own handler");
  DocumentWindow& plain = Open("Main window's handler");
  int ownHandler = 0, ownCopy = 0, plainCopy = 0;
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
  EXPECT_EQ(ownHandler, 1);
}

TEST_F(WindowMenuTest, FindAndReplaceAreOffWhileTheWorksheetWindowIsActive) {
  DocumentWindow& worksheet = Open("Worksheet", "frmWorksheet");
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
