// The real boxes, answered by a timer inside their modal loop (a watchdog closes any box a test
// left open, so nothing waits for a user).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/ui/qt_prompts.h"
#include "platform/ui/testing/qt_application.h"
#include "testing/scratch_folder.h"

namespace tolvar::ui::test {
namespace {

using testkit::ScratchFolder;

// Runs `answer` on the box once it is up, and closes whatever is still open after a while.
template <class Box>
void AnswerBox(std::function<void(Box&)> answer) {
  QTimer::singleShot(0, [answer] {
    auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no box of the expected kind is up";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    answer(*box);
  });
  QTimer::singleShot(3000, [] {
    if (QWidget* left = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "a box was left open";
      left->close();
    }
  });
}

TEST(QtPromptsTest, AMessageBoxShowsTheRequestAndGivesTheButtonPressed) {
  QtPrompts prompts;
  AnswerBox<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle().toStdString(), "Recode");
    EXPECT_EQ(box.text().toStdString(), "Save the changes?");
    EXPECT_EQ(box.icon(), QMessageBox::Question);
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No)) << "the second button is the default";
    box.button(QMessageBox::No)->click();
  });
  EXPECT_EQ(prompts.MessageBox(MessageFromStyle("Save the changes?", 3 + 32 + 256, "Recode")), Reply::No);
}

TEST(QtPromptsTest, EscAnswersCancelAndAnInputBoxGivesNothingOnCancel) {
  QtPrompts prompts;
  AnswerBox<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_EQ(prompts.MessageBox("Go on?", MessageButtons::OkCancel, MessageIcon::Exclamation, "Options"), Reply::Cancel);
  AnswerBox<QInputDialog>([](QInputDialog& box) {
    EXPECT_EQ(box.textValue().toStdString(), "New");
    box.reject();
  });
  EXPECT_EQ(prompts.InputBox("Give the name of the new folder", "Create new folder", "New"), "");
  AnswerBox<QInputDialog>([](QInputDialog& box) {
    box.setTextValue(QStringLiteral("Rain"));
    box.accept();
  });
  EXPECT_EQ(prompts.InputBox("Give the name of the new folder", "Create new folder"), "Rain");
}

TEST(QtPromptsTest, AFileBoxUsesTheFiltersAndReportsTheChoice) {
  ScratchFolder folder;
  std::ofstream(folder.Path() / "RAIN.WOR") << "x";
  QtPrompts prompts;
  FileRequest request;
  request.title = "Open Worksheet";
  request.filter = "Text (*.txt)|*.txt|Worksheets (*.wor)|*.wor|All Files (*.*)|*.*";
  request.filterIndex = 2;
  request.initialFolder = folder.Path().string();
  request.defaultExtension = ".wor";
  request.flags = kFileMustExist;
  AnswerBox<QFileDialog>([](QFileDialog& box) {
    EXPECT_EQ(box.nameFilters().size(), 3);
    EXPECT_EQ(box.selectedNameFilter().toStdString(), "Worksheets (*.wor)");
    EXPECT_EQ(box.defaultSuffix().toStdString(), "wor");
    box.selectNameFilter(box.nameFilters().at(2));  // the user picks "All Files"
    box.selectFile(QStringLiteral("RAIN.WOR"));
    static_cast<QDialog&>(box).accept();  // as the Open button does
  });
  const FileChoice choice = prompts.ChooseFile(request);
  EXPECT_FALSE(choice.cancelled);
  EXPECT_EQ(choice.path, (folder.Path() / "RAIN.WOR").string());
  EXPECT_EQ(choice.filterIndex, 3);

  AnswerBox<QFileDialog>([](QFileDialog& box) { box.reject(); });
  EXPECT_TRUE(prompts.ChooseFile(request).cancelled);
}

}  // namespace
}  // namespace tolvar::ui::test
