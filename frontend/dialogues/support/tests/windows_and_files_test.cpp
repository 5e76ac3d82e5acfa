// The arrangement of child windows in the main window, the file choosers, saving a window's
// text, the help calls and the other dialogue services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/window_arrangement.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/mdi.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"
#include "testing/files.h"

namespace tolvar::dialogues {
namespace {

using ::testing::ElementsAre;

// A main window with a fixed outer size. The tests still measure against ScaleWidth and
// ScaleHeight, because child windows are placed within the inner area, not the outer 12000 by
// 9000.
class Frame final : public ui::MdiFrame {
 public:
  Frame() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override {
    SetCaption("Tolvar");
    Move(0, 0, 12000, 9000);
  }
};

// A child window whose caption is its own name; the same name identifies it in the list that the
// reset callback fills.
class Child final : public ui::ChildForm {
 public:
  Child(std::string name, ui::MdiFrame& frame) : ChildForm(std::move(name), frame) {}

 protected:
  void CreateControls() override { SetCaption(Name()); }
};

// The order left, top, width, height must match the fields of WindowRect, which is filled by
// position.
WindowRect RectOf(const ui::Form& form) { return {form.Left(), form.Top(), form.Width(), form.Height()}; }

// The steps build on one another: b is minimised after the tiling, stays so through the cascade,
// and comes back only with RestoreWindowSizes. A step moved or removed changes what the later ones
// find.
TEST(WindowArrangement, TileAndCascadeTheNormalWindows) {
  Frame frame;
  frame.Load();
  ui::test::ShowAndActivate(frame);
  Child a("A", frame), b("B", frame), c("C", frame);
  for (Child* child : {&a, &b, &c}) child->Show();
  ui::test::ProcessEvents();
  const std::vector<ui::ChildForm*> windows = {&a, &b, &c};
  // Nothing is queued for the tiling, since with all three windows normal there is no question
  // about minimised ones to answer.
  ui::test::ScriptedPrompts prompts;

  TileWindows(windows, frame, prompts, false, false);
  // The expected places come from TileLayout itself, with all three windows marked as normal. This
  // checks that TileWindows applies the layout to the right windows, not that the layout's own
  // numbers are right.
  const std::vector<PlacedWindow> expected = TileLayout({true, true, true}, false, false, frame.ScaleWidth(), frame.ScaleHeight());
  ASSERT_EQ(expected.size(), 3u);
  for (const PlacedWindow& p : expected) {
    // The layout names a window by its index in the list passed in, so `windows` must keep the
    // order given to TileWindows.
    const WindowRect actual = RectOf(*windows[p.window]);
    EXPECT_NEAR(actual.left, p.rect.left, 15) << p.window;  // twips round through pixels
    EXPECT_NEAR(actual.top, p.rect.top, 15) << p.window;
    EXPECT_NEAR(actual.width, p.rect.width, 15) << p.window;
  }

  // A minimised window, and the answer No: it stays minimised and the others cascade, sized
  // for all three.
  b.SetWindowState(ui::WindowState::Minimized);
  // The reply is queued before the call that asks, together with the question it belongs to.
  prompts.Answer(ui::Reply::No, "Do you want to include minimized graphs?");
  CascadeWindows(windows, frame, prompts);
  EXPECT_EQ(b.GetWindowState(), ui::WindowState::Minimized);
  // With b left out, a takes the first place and c the second, one step in. The width still gives
  // up two steps, one less than the three windows in the list, though only two are placed.
  EXPECT_NEAR(c.Left(), kCascadeStep, 15);
  EXPECT_NEAR(c.Width(), frame.ScaleWidth() - 2 * kCascadeStep, 15);
  EXPECT_EQ(frame.ActiveChild(), &c);

  // RestoreWindowSizes asks again, and Yes brings the minimised window back.
  prompts.Answer(ui::Reply::Yes, "Do you want to include minimized graphs?");
  std::vector<std::string> reset;
  // The callback gets each window in list order, b included, and not just the one that was
  // minimised.
  RestoreWindowSizes(windows, prompts, [&](ui::ChildForm& w) { reset.push_back(w.Name()); });
  EXPECT_THAT(reset, ElementsAre("A", "B", "C"));

  // The position is given in ten-thousandths of the frame's inner size: left 5000 is half the
  // width and height 10000 the full height. GetWindowGeometry turns the placed window back into
  // the same units, so its tolerance of 20 is not in twips; 15 twips of a height of 9000 are about
  // 17 such units.
  PlaceChildWindow(a, {5000, 0, 5000, 10000}, frame.ScaleWidth(), frame.ScaleHeight());
  EXPECT_NEAR(a.Left(), frame.ScaleWidth() / 2, 15);
  const WindowGeometry stored = GetWindowGeometry(a, frame.ScaleWidth(), frame.ScaleHeight());
  EXPECT_NEAR(stored.left, 5000, 20);
  EXPECT_NEAR(stored.height, 10000, 20);
  MinimiseWindows(windows);
  EXPECT_EQ(a.GetWindowState(), ui::WindowState::Minimized);
  // The children were made on this frame, so they are unloaded before it.
  for (Child* child : {&a, &b, &c}) child->Unload();
  frame.Unload();
}

// One FileChoosers object serves all the calls, because the folder it remembers between them is
// part of what is checked; their order matters.
TEST(FileChoosers, FiltersTitlesAndTheRememberedFolders) {
  ui::test::ScriptedPrompts prompts;
  // The function supplies the folder to start in while no chosen file has set another.
  FileChoosers files(prompts, [] { return std::string("/work/"); });

  prompts.AnswerFile("/data/survey/a.wor");
  // An empty title gives the standard one, and two standard entries are added behind the caller's
  // filter. With no value for the first argument the read-only box is hidden; the next call passes
  // true and gets it ticked.
  EXPECT_EQ(files.ChooseInputFile(std::nullopt, 0, "", ".wor", "Worksheets (*.wor)|*.wor", 1, "", 0), "/data/survey/a.wor");
  const ui::FileRequest first = prompts.Questions().back().file;
  EXPECT_EQ(first.title, "Open file for input");
  EXPECT_EQ(first.initialFolder, "/work/");
  EXPECT_EQ(first.flags, ui::kFileMustExist | ui::kFileHideReadOnly);
  EXPECT_EQ(first.filter, "Worksheets (*.wor)|*.wor|Tolvar 1.x and 2.x Graphs (*.tgr)|*.tgr|All Files (*.*)|*.*|");

  // The second starts in the first one's folder; a call given a folder keeps out of it.
  prompts.AnswerFile("/elsewhere/b.wor");
  // An empty filter stays empty, without the standard entries, and a help number other than 0 adds
  // the help button.
  files.ChooseInputFile(true, 0, "/given/", ".wor", "", 1, "Worksheet", 4711);
  const ui::FileRequest given = prompts.Questions().back().file;
  EXPECT_EQ(given.initialFolder, "/given/");
  EXPECT_EQ(given.filter, "");
  EXPECT_EQ(given.flags, ui::kFileMustExist | ui::kFileReadOnlyChecked | ui::kFileShowHelp);
  EXPECT_EQ(given.helpContextId, 4711);
  prompts.AnswerFile(std::nullopt);
  // Cancelling returns an empty path. The folder is that of the first choice, not /elsewhere/,
  // since the second call named its own folder.
  EXPECT_EQ(files.ChooseInputFile(false, 0, "", "", "", 1, "", 0), "");
  EXPECT_EQ(prompts.Questions().back().file.initialFolder, "/data/survey/");

  prompts.AnswerFile(std::nullopt);
  // Without a file name the box starts with a pattern made from the extension, so ".prn" becomes
  // "*.prn".
  files.ChooseOutputFile(0, "", "", ".prn", "", 1, "", 0);
  const ui::FileRequest output = prompts.Questions().back().file;
  EXPECT_EQ(output.fileName, "*.prn");
  EXPECT_EQ(output.title, "Open file for output");
  EXPECT_EQ(output.flags, 0x8006u);

  prompts.AnswerFile("/x/y.txt");
  // Here the title is the word for the mode followed by the caller's text, and only the All Files
  // entry is added to the filter.
  files.ChooseFile(ui::FileMode::Save, 0, "", ".txt", "Text (*.txt)|*.txt", 1, "Output", 0);
  EXPECT_EQ(prompts.Questions().back().file.title, "Save Output");
  EXPECT_EQ(prompts.Questions().back().file.filter, "Text (*.txt)|*.txt|All Files (*.*)|*.*|");
}

TEST(FileChoosers, SaveWindowTextWritesTheFileOnlyWhenAPathIsChosen) {
  testkit::TemporaryFolder folder("dialogue-files");
  ui::test::ScriptedPrompts prompts;
  FileChoosers files(prompts, [] { return std::string("/work/"); });
  std::string path;
  prompts.AnswerFile(std::nullopt);
  // A cancelled choice returns false; the title is built around the window's name, "Output".
  EXPECT_FALSE(files.SaveWindowText("text", path, "Output", ".out", "", "", 0));
  EXPECT_EQ(prompts.Questions().back().file.title, "Save Output Window As");

  const std::string chosen = (folder.Path() / "out.txt").string();
  prompts.AnswerFile(chosen);
  EXPECT_TRUE(files.SaveWindowText("Größe", path, "Output", ".out", "", "", 0));
  EXPECT_EQ(path, chosen);
  // The file holds one byte for each accented letter, F6 and DF, and a line end the text did not
  // have. The literal is split because the "e" would otherwise be read as another hex digit of
  // \xDF.
  EXPECT_EQ(testkit::ReadWholeFile(chosen), "Gr\xF6\xDF" "e\r\n");
}

TEST(DialogueServices, HelpNumbersFilesAndGroupsOfControls) {
  testing::DialogueBench bench;
  // The bench records the help calls in order. Keyword and topic help open a .hlp file, while the
  // contents open a .chm file at a page named after it in lower case.
  ShowHelpKeyword(bench.help, "/h/", "Refguide", "REG");
  ShowHelpContents(bench.help, "/h/", "Tolvar");
  ShowWinHelpTopic(bench.help, "/h/", "Climatic");
  ASSERT_EQ(bench.help.Calls().size(), 3u);
  EXPECT_EQ(bench.help.Calls()[0].file, "/h/Refguide.hlp");
  EXPECT_EQ(bench.help.Calls()[0].topic, "REG");
  EXPECT_EQ(bench.help.Calls()[1].file, "/h/Tolvar.chm");
  EXPECT_EQ(bench.help.Calls()[1].topic, "tolvar.htm");
  EXPECT_EQ(bench.help.Calls()[2].file, "/h/Climatic.hlp");

  // Point and comma both serve as the decimal sign, and neither text raises a message.
  EXPECT_EQ(ParseNumber(bench.prompts, bench.services.worksheet, "2.5", "The value"), 2.5);
  EXPECT_EQ(ParseNumber(bench.prompts, bench.services.worksheet, "2,5", "The value"), 2.5);
  // A text that is no number is refused naming its box.
  bench.prompts.Answer(ui::Reply::Ok, "The percentile must be a number");
  EXPECT_EQ(ParseNumber(bench.prompts, bench.services.worksheet, "abc", "The percentile"), 0.0);  // no worksheet: 0
  bench.OpenWorksheet(testing::WorksheetWithColumns({{"", 1}}));
  bench.prompts.Answer(ui::Reply::Ok, "The priority must be a number");
  // Once a worksheet is open, a refused text gives -9999 instead of 0. "1..2" is refused as a
  // whole, not read as far as its first valid part.
  EXPECT_EQ(ParseNumber(bench.prompts, bench.services.worksheet, "1..2", "The priority"), -9999.0);
  EXPECT_EQ(bench.prompts.Questions().back().title, "Tolvar");

  bench.prompts.Answer(ui::Reply::Ok);
  ReportError(bench.prompts, "when opening or reading a worksheet", "Edit Worksheet", 53, "File not found");
  // The message joins number, circumstance and description; the dialogue's name, "Edit Worksheet",
  // is not in the text.
  EXPECT_EQ(bench.prompts.Questions().back().text, "Error 53 when opening or reading a worksheet: File not found");
  EXPECT_EQ(bench.prompts.Questions().back().icon, ui::MessageIcon::Exclamation);

  const std::string file = (bench.Folder() / "sample.wor").string();
  EXPECT_TRUE(FileExists(file));
  // A pattern counts as existing when at least one file matches it.
  EXPECT_TRUE(FileExists((bench.Folder() / "*.wor").string()));
  EXPECT_FALSE(FileExists((bench.Folder() / "*.txt").string()));
  EXPECT_FALSE(FileExists(bench.Folder().string()));  // a folder counts as missing
}

}  // namespace
}  // namespace tolvar::dialogues
