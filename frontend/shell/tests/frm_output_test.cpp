/*
 * Drives the window for commands and output on its own, inside an empty frame and without a
 * server. Text passed to AppendText plays the server's part and simulated keys play the user's,
 * while the fixture collects submitted commands, the active state, questions and help calls. The
 * window keeps a boundary, OutputEnd, between output and typed text, so many checks compare the
 * whole text with a copy taken before. The order of appends matters: the first text that is not
 * empty ends loading, and only a later one marks the output as changed.
 */
#include "frontend/shell/frm_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTextEdit>

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/shell/window_families.h"
#include "platform/system/desktop.h"
#include "platform/ui/help.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/richtext/text_file.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"
#include "testing/files.h"

namespace tolvar::shell {
namespace {

namespace richtext = ui::richtext;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ui::Reply;

// The least frame that can hold the output window as its child; it adds no controls, only a
// caption.
class EmptyFrame final : public ui::MdiFrame {
 public:
  EmptyFrame() : MdiFrame("frmFrame") {}

 protected:
  void CreateControls() override { SetCaption("Frame"); }
};

// Members are built in the order of their declaration and destroyed in reverse. The output window
// stands last because it is given the others, and it must go before them.
class OutputWindowTest : public ::testing::Test {
 protected:
  // The desktop callback opens nothing and returns false, so a help request leaves its entry in
  // the help object's calls without starting a viewer.
  OutputWindowTest()
      : desktop_([](const QUrl&) { return false; }),
        help_(desktop_),
        files_(prompts_, [this] { return folder_.path().toStdString() + "/"; }),
        output_(frame_, {prompts_, help_, files_, families_, config_, "/opt/Help/",
                         [this](std::string_view command) { submitted_.emplace_back(command); },
                         [this](bool active) { copySpecialEnabled_ = active; }}) {
    // Set before the window is shown, because the banner repeats it.
    config_.versionText = "Version 0.1";
    frame_.Show();
    ui::test::ShowAndActivate(output_);
  }
  // A test may end with changed output and no scripted answer, so the save question is switched
  // off before unloading. The child goes before its frame.
  ~OutputWindowTest() override {
    config_.saveOutputOnExit.current = false;
    output_.Unload(ui::UnloadMode::MdiForm);
    frame_.Unload();
  }

  ui::RichTextBox& Box() { return *output_.OutputBox(); }
  std::string Text() { return Box().Text(); }
  std::string Path(const char* name) { return folder_.filePath(name).toStdString(); }

  QTemporaryDir folder_;
  ui::test::ScriptedPrompts prompts_;
  sys::Desktop desktop_;
  ui::Help help_;
  dialogues::FileChoosers files_;
  WindowFamilies families_;
  // The window looks at this same configuration, so a test can change a setting after construction
  // and the window follows it.
  config::Configuration config_ = config::DefaultConfiguration();
  std::vector<std::string> submitted_;
  // Holds the last state reported; the constructor activates the window, so a test normally begins
  // with true.
  bool copySpecialEnabled_ = false;
  EmptyFrame frame_;
  frmOutput output_;
};

TEST_F(OutputWindowTest, StartsWithTheBannerAndJoinsTheWindowList) {
  EXPECT_EQ(output_.Caption(), "Commands and Output");
  EXPECT_THAT(Text(), ::testing::StartsWith("Tolvar+ for Windows - Version 0.1\r\n started on "));
  EXPECT_THAT(Text(), ::testing::EndsWith("\r\n\r\n"));
  // With nothing typed, the output reaches to the end of the text.
  EXPECT_EQ(output_.OutputEnd(), Box().TextLength());
  EXPECT_TRUE(families_.windowList.Contains("Commands and Output"));
  EXPECT_TRUE(copySpecialEnabled_);
  EXPECT_FALSE(output_.Changed());
}

TEST_F(OutputWindowTest, OnlyTheSecondAppendMakesTheOutputChanged) {
  output_.AppendText("");
  EXPECT_TRUE(output_.Loading());  // an empty text changes nothing
  output_.AppendText("Tolvar server ready\r\n");
  EXPECT_FALSE(output_.Loading());
  // The first real text, here the server's greeting, ends loading but is not worth a save
  // question.
  EXPECT_FALSE(output_.Changed());
  output_.AppendText("more\r\n");
  EXPECT_TRUE(output_.Changed());
  EXPECT_THAT(Text(), ::testing::EndsWith("\r\n\r\nTolvar server ready\r\nmore\r\n"));
  EXPECT_EQ(output_.OutputEnd(), Box().TextLength());
}

// Where outputs meet there stands at most one blank line, however many line breaks they bring
// (the link's line break before each command's end, commands that print nothing, dialogue
// titles); the blank lines inside one output stay as they are.
TEST_F(OutputWindowTest, AtMostOneBlankLineStandsBetweenOutputs) {
  const std::string before = Text();  // the banner ends with a blank line
  // The breaks in front vanish because the banner already ends with a blank line. Of the four
  // behind "first", one ends the line, one gives the blank line, and two have no effect on the
  // result.
  output_.AppendText("\r\n\r\nfirst\r\n\r\n\r\n\r\n");
  output_.AppendText("\r\n");  // commands that printed nothing
  output_.AppendText("\r\n");
  output_.AppendText("\r\nSort\r\n\r\n", "Arial", 4, true);
  // The two blank lines between "second" and "third" lie inside one output and stay.
  output_.AppendText("\r\n\r\nsecond\r\n\r\n\r\nthird\r\n");
  output_.AppendText("last");
  // "last" had no line break of its own, so the first break here ends its line, the second makes
  // the blank line and the third is dropped.
  output_.AppendText("\r\n\r\n\r\nend\r\n");
  EXPECT_EQ(Text(), before + "first\r\n\r\nSort\r\n\r\nsecond\r\n\r\n\r\nthird\r\nlast\r\n\r\nend\r\n");
  EXPECT_EQ(output_.OutputEnd(), Box().TextLength());
}

TEST_F(OutputWindowTest, OutputArrivingWhileTypingGoesBeforeTheTypedText) {
  const std::string before = Text();
  ui::test::TypeLikeUser(Box(), "DES");
  // Arrives with title formatting on purpose; the loop below checks that bold is ignored while
  // letters are waiting.
  output_.AppendText("X1 has 10 values\r\n", "Arial", 4, true);
  EXPECT_EQ(Text(), before + "X1 has 10 values\r\nDES");
  EXPECT_EQ(Box().SelStart(), Box().TextLength());  // the caret after the typed letters
  EXPECT_TRUE(output_.Typing());
  // Not formatted while a command is being typed.
  const richtext::RichDocument document = Box().Document();
  for (const richtext::Paragraph& paragraph : document.paragraphs)
    for (const richtext::TextRun& run : paragraph.runs) EXPECT_FALSE(run.format.bold) << run.text;

  // Enter submits what was typed after the output; the next output replaces it.
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_THAT(submitted_, ElementsAre("DES"));
  EXPECT_FALSE(output_.Typing());
  // The submitted line stays visible until output comes. The echo "DEScribe X1" then takes the
  // place of "DES" and its line break, so the command does not stand there twice.
  EXPECT_EQ(Text(), before + "X1 has 10 values\r\nDES\r\n");
  output_.AppendText("DEScribe X1\r\n");
  EXPECT_EQ(Text(), before + "X1 has 10 values\r\nDEScribe X1\r\n");

  // Enter with nothing typed submits an empty command.
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_THAT(submitted_, ElementsAre("DES", ""));
}

TEST_F(OutputWindowTest, TypingInsideTheOutputGoesToTheEnd) {
  const std::string before = Text();
  ui::test::TypeLikeUser(Box(), "a");  // focus first, so the caret can be placed afterwards
  // Puts the caret inside the banner; the next letter must still land behind the "a" at the end.
  Box().SetSelStart(3);
  ui::test::PressKey(Qt::Key_B);
  EXPECT_EQ(Text(), before + "ab");
  // Backspace with nothing typed does not eat the output.
  ui::test::PressKey(Qt::Key_Backspace);
  ui::test::PressKey(Qt::Key_Backspace);
  // The first two strokes remove "b" and "a"; this third one finds nothing typed and must leave
  // the banner whole.
  ui::test::PressKey(Qt::Key_Backspace);
  EXPECT_EQ(Text(), before);
}

TEST_F(OutputWindowTest, FormattedTitleLeavesItsLastLineFeedAndTheCaretPlain) {
  output_.AppendText("first block\r\n");
  output_.AppendText("\r\nSimple Linear Regression\r\n\r\n", "Arial", 4, true);
  output_.AppendText("after\r\n");
  const richtext::RichDocument document = Box().Document();
  const auto& paragraphs = document.paragraphs;
  const auto title = std::find_if(paragraphs.begin(), paragraphs.end(), [](const richtext::Paragraph& p) {
    return !p.runs.empty() && p.runs[0].text == "Simple Linear Regression";
  });
  ASSERT_NE(title, paragraphs.end());
  EXPECT_EQ(title->runs[0].format.fontName, "Arial");
  // The append was given 4 and the title comes out at 14, so that argument is not the font size
  // itself.
  EXPECT_EQ(title->runs[0].format.size, 14);
  EXPECT_TRUE(title->runs[0].format.bold);
  // One paragraph further is the blank line that ends the title, two further is the next output.
  const richtext::Paragraph& after = *(title + 2);
  ASSERT_EQ(after.runs.size(), 1u);
  EXPECT_EQ(after.runs[0].text, "after");
  EXPECT_FALSE(after.runs[0].format.bold);
  EXPECT_EQ(after.runs[0].format.fontName, "Courier New");
  EXPECT_EQ(Box().SelBold(), false);  // what is typed next is plain
}

TEST_F(OutputWindowTest, SavesTheSelectionOrAllExactlyAsTextOrRichText) {
  output_.AppendText("line one\r\nline two \u00E9\r\n");
  // The selection alone.
  Box().SetSelStart(Box().TextLength() - 12);
  // "line two é" with its CR LF takes 12 positions, the accented letter counting as one. Starting
  // 12 before the end, 8 characters give exactly "line two".
  Box().SetSelLength(8);
  prompts_.AnswerFile(Path("part.out"));
  ASSERT_TRUE(output_.SaveForm());
  EXPECT_EQ(testkit::ReadWholeFile(Path("part.out")), "line two");
  EXPECT_EQ(prompts_.Questions().back().file.title, "Save Commands and Output As");
  EXPECT_EQ(prompts_.Questions().back().file.filter,
            "Output files (*.out)|*.out|Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*|");
  // Saving only a selection also clears the changed mark.
  EXPECT_FALSE(output_.Changed());

  // Everything, without a line break added; rich text only for the ".rtf" extension.
  Box().SetSelStart(0);
  const std::string text = Text();
  // The folder name contains ".rtf" but the file ends in ".out", so a search through the whole
  // path would wrongly choose rich text.
  QDir().mkpath(folder_.filePath("x.rtf.d"));
  prompts_.AnswerFile(Path("x.rtf.d/all.out"));
  ASSERT_TRUE(output_.SaveFormAs());
  EXPECT_EQ(testkit::ReadWholeFile(Path("x.rtf.d/all.out")), richtext::EncodeTextFile(text));
  // The extension in capitals must count as rich text too.
  prompts_.AnswerFile(Path("all.RTF"));
  ASSERT_TRUE(output_.SaveFormAs());
  EXPECT_THAT(testkit::ReadWholeFile(Path("all.RTF")), ::testing::StartsWith("{\\rtf1"));
  EXPECT_EQ(output_.FileName(), Path("all.RTF"));

  // Save As cancelled: no file name, so the next Save asks again.
  prompts_.AnswerFile(std::nullopt);
  // Cancelling also forgets the name of the earlier successful save, which is why the Save below
  // needs another scripted answer.
  EXPECT_FALSE(output_.SaveFormAs());
  EXPECT_EQ(output_.FileName(), "");
  prompts_.AnswerFile(std::nullopt);
  EXPECT_FALSE(output_.SaveForm());
}

TEST_F(OutputWindowTest, SavedFilesRoundTripThroughTheBoxByteForByte) {
  // The euro sign and the accented letter bring characters outside ASCII into the comparison, and
  // the title adds formatting for the rich text file.
  output_.AppendText("  X1     12.5\r\n\u20AC and caf\u00E9\r\n");
  output_.AppendText("\r\nTitle\r\n\r\n", "Arial", 4, true, true);
  for (const char* name : {"cycle.out", "cycle.rtf"}) {
    prompts_.AnswerFile(Path(name));
    ASSERT_TRUE(output_.SaveFormAs());
    const std::string first = testkit::ReadWholeFile(Path(name));
    std::string bytes = first;
    for (int cycle = 0; cycle < 3; ++cycle) {
      richtext::TextFileFormat format;
      // The file is not read again: the bytes go through the box, and the format found on reading
      // is handed back for writing.
      Box().SetDocument(richtext::DocumentFromFile(name, bytes, Box().DefaultFormat(), &format));
      bytes = richtext::FileFromDocument(name, Box().Document(), format);
      // Compared with the first save rather than the previous cycle, so a small change that adds
      // up would show as well.
      EXPECT_EQ(bytes, first) << name << " cycle " << cycle;
    }
  }
}

TEST_F(OutputWindowTest, RefusesTheCloseBoxAndAsksToSaveAtTheEnd) {
  ui::test::CloseWithCloseBox(output_);
  EXPECT_TRUE(output_.IsLoaded());
  EXPECT_FALSE(output_.Unload(ui::UnloadMode::Code));  // File > Close leaves it open too

  // Returning true does not close the window, which goes on taking output below.
  EXPECT_TRUE(output_.CloseForm());  // nothing changed: no question
  output_.AppendText("a\r\n");
  // A second append is needed, since the first alone does not mark the output as changed.
  output_.AppendText("b\r\n");
  prompts_.Answer(Reply::Cancel, "Do you want to save  the session output file?");
  EXPECT_FALSE(output_.Unload(ui::UnloadMode::MdiForm));
  EXPECT_EQ(prompts_.Questions().back().title, "Close");
  config_.saveOutputOnExit.current = false;
  // The output is still changed, but with the setting off the window agrees without a question.
  EXPECT_TRUE(output_.CloseForm());
}

TEST_F(OutputWindowTest, F1SearchesTheReferenceGuideForTheFirstThreeLettersTyped) {
  ui::test::TypeLikeUser(Box(), "RE");
  ui::test::PressKey(Qt::Key_F1);
  // Continues the same word to "REGress", whose first three letters are "REG".
  ui::test::TypeLikeUser(Box(), "Gress");
  ui::test::PressKey(Qt::Key_F1);
  std::vector<std::string> keywords;
  for (const ui::Help::Call& call : help_.Calls())
    if (call.kind == ui::Help::Kind::Keyword) keywords.push_back(call.file + " " + call.topic);
  // Exactly one search is expected from two presses of F1, so the first, with only "RE" typed,
  // must not have looked up a keyword.
  EXPECT_THAT(keywords, ElementsAre("/opt/Help/Refguide.hlp REG"));
}

}  // namespace
}  // namespace tolvar::shell
