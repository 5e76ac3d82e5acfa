// The folder chooser: where it opens, what OK and Cancel return, and creating a folder, with its
// questions answered by the scripted prompt service.

#include <gtest/gtest.h>

#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/folder_browse.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"
#include "testing/scratch_folder.h"

namespace tolvar::ui::test {
namespace {

namespace fs = std::filesystem;
using testkit::ScratchFolder;

class FolderBrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root.Path() / "data" / "b");
    fs::create_directories(root.Path() / "data" / "a");
    start = (root.Path() / "data").string();
  }
  // Shows the chooser on `from` and runs `user` in it; gives FolderBrowseResult afterwards.
  std::string Browse(const std::string& from, const std::function<void(dlg_FolderBrowse&)>& user) {
    chooser.FolderBrowseResult = from;
    RunModal(chooser, [&] { user(chooser); });
    return chooser.FolderBrowseResult;
  }
  void Click(std::string_view button) { ClickLikeUser(*chooser.Find<CommandButton>(button)); }
  ListBox& Dir1() { return *chooser.Find<ListBox>("Dir1"); }

  ScratchFolder root;
  std::string start;
  ScriptedPrompts prompts;
  dlg_FolderBrowse chooser{prompts};
};

TEST_F(FolderBrowseTest, OkReturnsTheHighlightedFolderAndCancelNothing) {
  std::vector<std::string> lines;
  EXPECT_EQ(Browse(start, [&](dlg_FolderBrowse& d) {
              EXPECT_EQ(d.Caption(), "Browse for Folder");
              for (int i = 0; i < Dir1().ListCount(); ++i) lines.push_back(Dir1().List(i));
              Click("btnOK");
            }),
            start)
      << "OK without a change returns the folder opened";
  ASSERT_GE(lines.size(), 3u);
  const std::size_t n = lines.size();
  EXPECT_EQ(lines[n - 3], std::string(2 * (n - 3), ' ') + "data") << "the open folder after its ancestors";
  EXPECT_EQ(lines[n - 2], std::string(2 * (n - 2), ' ') + "a") << "then its subfolders in order, one step in";
  EXPECT_EQ(lines[n - 1], std::string(2 * (n - 2), ' ') + "b");

  EXPECT_EQ(Browse(start, [&](dlg_FolderBrowse&) {
              ChooseLikeUser(Dir1(), Dir1().ListCount() - 1);
              Click("btnOK");
            }),
            (fs::path(start) / "b").string());
  EXPECT_EQ(Browse(start, [&](dlg_FolderBrowse&) { Click("btnCancel"); }), "");
  EXPECT_EQ(Browse(start, [&](dlg_FolderBrowse& d) { CloseWithCloseBox(d); }), "") << "the close box cancels too";
  // An invalid start folder is ignored: the chooser opens on the current folder.
  EXPECT_EQ(Browse((root.Path() / "missing").string(), [&](dlg_FolderBrowse&) { Click("btnOK"); }),
            fs::current_path().string());
  EXPECT_EQ(prompts.Questions().size(), 0u);
}

TEST_F(FolderBrowseTest, CreatesOneNewFolderInTheHighlightedOneOrSaysWhyNot) {
  const std::string made = Browse(start, [&](dlg_FolderBrowse& d) {
    ChooseLikeUser(Dir1(), Dir1().ListCount() - 2);  // "a"
    prompts.AnswerInput("results", "Give the name of the new folder in " + (fs::path(start) / "a").string());
    Click("btnCreate");
    EXPECT_EQ(d.Path(), (fs::path(start) / "a" / "results").string());
    if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"))
      d.Window()->grab().save(QString::fromStdString(std::string(folder) + "/dlg_FolderBrowse.png"));
    Click("btnOK");
  });
  EXPECT_EQ(made, (fs::path(start) / "a" / "results").string());
  EXPECT_TRUE(fs::is_directory(made));
  EXPECT_EQ(prompts.Questions().at(0).title, "Create new folder");

  // A cancelled name makes nothing; a folder that exists, a path instead of a name and ".."
  // are refused with the message, and nothing is made outside the highlighted folder.
  prompts.AnswerInput(std::nullopt);
  for (const std::string name : {"a", "x/y", "..", "../outside"})
    prompts.AnswerInput(name).Answer(Reply::Ok, "Unable to create the folder \r\n" + (fs::path(start) / name).string());
  Browse(start, [&](dlg_FolderBrowse&) {
    for (int i = 0; i < 5; ++i) Click("btnCreate");
    Click("btnCancel");
  });
  EXPECT_EQ(prompts.Questions().back().icon, MessageIcon::Exclamation);
  EXPECT_FALSE(fs::exists(fs::path(start) / "x"));
  EXPECT_FALSE(fs::exists(root.Path() / "outside"));
  EXPECT_EQ(prompts.Unanswered(), 0u);
}

}  // namespace
}  // namespace tolvar::ui::test
