// The real boxes, answered by a timer inside their modal loop (a watchdog closes any box a test
// left open, so nothing waits for a user).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/ui/qt_prompts.h"
#include "platform/ui/testing/qt_application.h"
#include "testing/scratch_folder.h"

namespace tolvar::ui::test {
namespace {

using testkit::ScratchFolder;

class QtPromptsTest : public ::testing::Test {
 protected:
  // Runs `answer` on the box once it is up, and closes whatever is still open after a while.
  // Both end with the test: neither reaches a later test's boxes.
  template <class Box>
  void AnswerBox(std::function<void(Box&)> answer) {
    QTimer::singleShot(0, &answering_, [answer] {
      auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
      if (!box) {
        ADD_FAILURE() << "no box of the expected kind is up";
        if (QWidget* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      answer(*box);
    });
    QTimer::singleShot(3000, &answering_, [] {
      if (QWidget* left = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a box was left open";
        left->close();
      }
    });
  }

 private:
  QObject answering_;
};

TEST_F(QtPromptsTest, AMessageBoxShowsTheRequestAndGivesTheButtonPressed) {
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

// A short message does not make a box too narrow for its title: the whole title fits beside
// room for the title bar's icon and three buttons.
TEST_F(QtPromptsTest, AShortMessageBoxIsWideEnoughForItsTitle) {
  QtPrompts prompts;
  int width = 0;
  int titleWidth = 0;
  int lineHeight = 0;
  AnswerBox<QMessageBox>([&](QMessageBox& box) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    titleWidth = QFontMetrics(font).horizontalAdvance(box.windowTitle());
    lineHeight = QFontMetrics(font).height();
    width = box.width();
    if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"))
      box.grab().save(QString::fromStdString(std::string(folder) + "/short_message_box.png"));
    box.button(QMessageBox::Ok)->click();
  });
  prompts.MessageBox("Done.", MessageButtons::Ok, MessageIcon::Information, "Tolvar+ for Windows");
  EXPECT_GE(width, titleWidth + 4 * lineHeight) << "the box is " << width << " pixels wide for a title of " << titleWidth;
}

// The font dialogue starts from the font the text is shown in: a family this computer lacks is
// shown in its substitute, which the dialogue then starts from, with the size and style given.
TEST_F(QtPromptsTest, TheFontDialogueStartsFromTheFontShown) {
  QtPrompts prompts;
  const QString shown = QFontInfo(QFont(QStringLiteral("Courier New"))).family();
  QFont started;
  AnswerBox<QFontDialog>([&](QFontDialog& box) {
    started = box.currentFont();
    box.reject();
  });
  EXPECT_FALSE(prompts.ChooseFont(FontChoice{.name = "Courier New", .size = 14, .bold = true}, "Font").has_value());
  EXPECT_EQ(started.family().toStdString(), shown.toStdString());
  EXPECT_EQ(started.pointSize(), 14);
  EXPECT_TRUE(started.bold());
}

// OK without a change gives back the font the dialogue was opened on: an upright font whose
// family also holds oblique and condensed faces ("DejaVu Sans") is not answered as one of those.
TEST_F(QtPromptsTest, AnUnchangedFontDialogueGivesTheFontItWasOpenedOn) {
  QtPrompts prompts;
  for (const FontChoice& initial : {FontChoice{.name = "DejaVu Sans", .size = 10},
                                    FontChoice{.name = "DejaVu Sans", .size = 12, .bold = true},
                                    FontChoice{.name = "DejaVu Sans", .size = 9, .italic = true}}) {
    AnswerBox<QFontDialog>([upright = !initial.bold && !initial.italic](QFontDialog& box) {
      if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"); folder && upright)
        box.grab().save(QString::fromStdString(std::string(folder) + "/font_dialogue.png"));
      box.accept();
    });
    const std::optional<FontChoice> chosen = prompts.ChooseFont(initial, "Font");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, initial) << initial.size << (initial.bold ? " bold" : "") << (initial.italic ? " italic" : "")
                                << " came back as " << chosen->name << " " << chosen->size
                                << (chosen->bold ? " bold" : "") << (chosen->italic ? " italic" : "");
  }
}

TEST_F(QtPromptsTest, EscAnswersCancelAndAnInputBoxGivesNothingOnCancel) {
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

// Esc and the close box answer the escape button (No) unless the question tells them apart,
// as one does whose No destroys something.
TEST_F(QtPromptsTest, EscAndTheCloseBoxAreToldApartFromNoOnlyWhenAsked) {
  struct Case {
    const char* what;
    std::function<void(QMessageBox&)> answer;
    bool tellDismissed;
    Reply expected;
  };
  const auto press = [](QMessageBox::StandardButton button) {
    return [button](QMessageBox& box) { box.button(button)->click(); };
  };
  const auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
  const auto closeBox = [](QMessageBox& box) { box.close(); };
  // clang-format off
  const Case cases[] = {
      {"No", press(QMessageBox::No), true, Reply::No},
      {"Yes", press(QMessageBox::Yes), true, Reply::Yes},
      {"Esc", escape, true, Reply::Dismissed},
      {"the close box", closeBox, true, Reply::Dismissed},
      {"Esc, not told apart", escape, false, Reply::No},
      {"the close box, not told apart", closeBox, false, Reply::No},
  };
  // clang-format on
  QtPrompts prompts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnswerBox<QMessageBox>(c.answer);
    MessageRequest request;
    request.text = "Do you want to re-open the worksheet survey.wor?";
    request.buttons = MessageButtons::YesNo;
    request.tellDismissed = c.tellDismissed;
    EXPECT_EQ(prompts.MessageBox(request), c.expected);
  }
}

TEST_F(QtPromptsTest, AFileBoxUsesTheFiltersAndReportsTheChoice) {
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

// A save box proposing a pattern ("*.tgt") starts with it in the name field; saving with a
// pattern in that field names no file, so the box stays until a name is given.
TEST_F(QtPromptsTest, ASaveBoxStartsWithTheProposedPatternAndTakesOnlyAName) {
  ScratchFolder folder;
  QtPrompts prompts;
  FileRequest request;
  request.mode = FileMode::Save;
  request.title = "Save Graph As";
  request.filter = "Tolvar 3.x Graphs (*.tgt)|*.tgt|All Files (*.*)|*.*";
  request.filterIndex = 1;
  request.fileName = "*.tgt";
  request.defaultExtension = ".tgt";
  request.initialFolder = folder.Path().string();
  std::string shown;
  bool shownAgain = false;
  // Looks for the box still (or again) shown until it finds it; stops with the test.
  QTimer retry;
  retry.setInterval(50);
  QObject::connect(&retry, &QTimer::timeout, &retry, [&] {
    auto* again = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!again) return;
    retry.stop();
    shownAgain = true;
    if (auto* name = again->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(QStringLiteral("Rain"));
    static_cast<QDialog*>(again)->accept();
  });
  AnswerBox<QFileDialog>([&](QFileDialog& box) {
    if (auto* name = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) shown = name->text().toStdString();
    if (const char* shots = std::getenv("TOLVAR_SCREENSHOTS"))
      box.grab().save(QString::fromStdString(std::string(shots) + "/save_graph_as.png"));
    static_cast<QDialog&>(box).accept();  // Save with the pattern as it stands
    retry.start();
  });
  const FileChoice choice = prompts.ChooseFile(request);
  EXPECT_EQ(shown, "*.tgt");
  EXPECT_TRUE(shownAgain) << "a pattern was taken as the file's name";
  EXPECT_FALSE(choice.cancelled);
  EXPECT_EQ(choice.path, (folder.Path() / "Rain.tgt").string());
}

}  // namespace
}  // namespace tolvar::ui::test
