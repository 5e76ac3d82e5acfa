// The command and text windows over a running stand-in: what the Submit menu sends (the exact
// command texts the server receives), interactive mode and the interrupt, loading and saving
// text files byte for byte, closing a changed window, and the Edit menu on each kind of window.

#include <gmock/gmock.h>

#include <QTextCursor>
#include <QTextEdit>

#include <cstdlib>
#include <memory>
#include <random>

#include "frontend/shell/frm_input.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/tests/program_fixture.h"
#include "frontend/shell/worksheet_window_host.h"
#include "platform/ui/help.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/testing/user_actions.h"
#include "platform/ui/toolbar.h"
#include "testing/files.h"

namespace tolvar::shell::test {
namespace {

using ::testing::HasSubstr;
using ui::Reply;

// At the end of a test the changed text windows are closed without saving.
void KeepChangedTextsUnsaved(frmMain& main, ui::test::ScriptedPrompts& prompts) {
  for (frmInput* window : main.TextWindows()) {
    if (window->Changed()) prompts.Answer(Reply::No, "Do you want to save  the edited text?");
    window->Unload();
  }
}

class TextWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A slow command, to interrupt a macro while it runs.
    const std::string fixtures = Write("fixtures.txt", "when SLOw*\n  delay 3000\nend\n");
    ::setenv("TLVSTART_FIXTURES", fixtures.c_str(), 1);
    run_.Start();
    ::unsetenv("TLVSTART_FIXTURES");
    ASSERT_TRUE(run_.WaitUntilReady());
  }
  void TearDown() override { KeepChangedTextsUnsaved(*run_.main, run_.prompts); }
  void Choose(std::string_view name, int index = ui::kNoIndex) {
    ui::MenuItem* item = run_.main->Menus().Find(name, index);
    ASSERT_NE(item, nullptr) << name;
    item->Trigger();
  }
  // A new command window (View/Edit Text > New) holding `text`, active, with the focus in it.
  frmInput& CommandWindow(std::string_view text) {
    Choose("mnuEditText", 0);
    frmInput* window = run_.main->TextWindows().back();
    if (!text.empty()) window->InputBox()->SetText(text);
    Focus(*window);
    return *window;
  }
  void Focus(frmInput& window) {
    ui::test::ShowAndActivate(window);
    window.InputBox()->SetFocus();
    ui::test::ProcessEvents();
  }
  // What the server receives when the menu item is chosen.
  std::string Sent(std::string_view item) {
    const std::size_t before = run_.Recorded().size();
    Choose(item);
    EXPECT_TRUE(WaitFor([&] { return run_.Recorded().size() > before; })) << item;
    EXPECT_TRUE(run_.WaitUntilReady());
    return run_.Recorded().substr(before);
  }
  // Saves a picture of the main window to $TOLVAR_SCREENSHOTS/<file>.png when that is set.
  void SaveScreenshot(const std::string& file) {
    const char* folder = std::getenv("TOLVAR_SCREENSHOTS");
    if (!folder || !*folder) return;
    ui::test::ProcessEvents();
    ASSERT_TRUE(run_.main->Window()->grab().save(QString::fromStdString(std::string(folder) + "/" + file + ".png")));
  }
  std::string Write(const std::string& name, std::string_view bytes) {
    const std::string path = (installation_.Root() / name).string();
    testkit::WriteWholeFile(path, bytes);
    return path;
  }

  Installation installation_;
  ProgramRun run_{installation_};
};

TEST_F(TextWindowTest, SubmitSendsTheWholeTextTheCaretsLineOrTheSelection) {
  // Positions count each line break as two characters.
  const std::string text = "NOTe one\r\nNOTe two\r\n\r\nNOTe four";
  struct Case {
    const char* what;
    int start;
    int length;
    const char* item;
    std::string sent;
  } cases[] = {
      {"the whole window", 14, 0, "mnuSubmitInputWindow", text + "\r\n\r\n"},
      {"the window's selection", 5, 13, "mnuSubmitInputWindow", "one\r\nNOTe two\r\n\r\n"},
      {"the first line", 0, 0, "mnuSubmitCurrentLine", "NOTe one\r\n\r\n"},
      {"a middle line", 14, 0, "mnuSubmitCurrentLine", "NOTe two\r\n\r\n"},
      {"the caret at a line's end", 18, 0, "mnuSubmitCurrentLine", "NOTe two\r\n\r\n"},
      {"an empty line", 20, 0, "mnuSubmitCurrentLine", "\r\n\r\n"},
      {"the last line, without a line break", 31, 0, "mnuSubmitCurrentLine", "NOTe four\r\n\r\n"},
      {"a selection over lines", 5, 13, "mnuSubmitSelection", "one\r\nNOTe two\r\n\r\n"},
      {"no selection", 14, 0, "mnuSubmitSelection", "\r\n\r\n"},
  };
  frmInput& window = CommandWindow(text);
  for (const Case& c : cases) {
    window.InputBox()->SetSelStart(c.start);
    window.InputBox()->SetSelLength(c.length);
    EXPECT_EQ(Sent(c.item), c.sent) << c.what;
  }

  // The toolbar's Submit key (hidden until something shows it) sends as Submit > Current Window.
  ui::ToolbarButton& submit = *run_.main->ToolBar().Button("Submit");
  submit.SetVisible(true);
  window.InputBox()->SetSelStart(14);
  window.InputBox()->SetSelLength(0);
  const std::size_t beforeKey = run_.Recorded().size();
  run_.main->ToolBar().Click("Submit");
  ASSERT_TRUE(WaitFor([&] { return run_.Recorded().size() > beforeKey; }));
  EXPECT_TRUE(run_.WaitUntilReady());
  EXPECT_EQ(run_.Recorded().substr(beforeKey), text + "\r\n\r\n");
  submit.SetVisible(false);

  // Files with CR LF and with LF line ends send the same commands.
  for (const char* bytes : {"NOTe one\r\nNOTe two\r\n", "NOTe one\nNOTe two\n"}) {
    run_.main->OpenTextWindow(Write("lines.tlv", bytes), false);
    frmInput& file = *run_.main->TextWindows().back();
    Focus(file);
    EXPECT_EQ(Sent("mnuSubmitInputWindow"), "NOTe one\r\nNOTe two\r\n\r\n");
    file.InputBox()->SetSelStart(12);
    EXPECT_EQ(Sent("mnuSubmitCurrentLine"), "NOTe two\r\n\r\n");
    EXPECT_FALSE(file.Changed());
  }

  // Two texts sent at once reach the server one after the other, each whole.
  Focus(window);
  window.InputBox()->SetSelStart(0);
  const std::size_t before = run_.Recorded().size();
  Choose("mnuSubmitCurrentLine");
  Choose("mnuSubmitInputWindow");
  ASSERT_TRUE(WaitFor([&] { return run_.Recorded().size() >= before + 12 + text.size() + 4; }))
      << run_.Recorded().substr(before);
  EXPECT_EQ(run_.Recorded().substr(before), "NOTe one\r\n\r\n" + text + "\r\n\r\n");
  EXPECT_TRUE(run_.prompts.Questions().empty());
}

TEST_F(TextWindowTest, SubmitRefusesACharacterTheServerCannotReadAndTakesTheOutputWindowsLine) {
  CommandWindow("caf\u00E9 \u4E2D");
  run_.prompts.Answer(Reply::Ok, "\u4E2D");
  const std::size_t before = run_.Recorded().size();
  Choose("mnuSubmitInputWindow");
  EXPECT_EQ(run_.prompts.Questions().size(), 1U);
  EXPECT_EQ(run_.main->Link()->State(), link::ServerState::Ready);
  EXPECT_EQ(run_.Recorded().size(), before);
  // The output window is a text control too.
  ui::test::ShowAndActivate(run_.main->OutputForm());
  run_.main->OutputForm().OutputBox()->SetFocus();
  ui::test::ProcessEvents();
  run_.main->OutputForm().OutputBox()->SetSelStart(0);
  EXPECT_THAT(Sent("mnuSubmitCurrentLine"), ::testing::StartsWith("Tolvar+ for Windows"));
}

TEST_F(TextWindowTest, InteractiveModeSendsTheCaretsWholeLineOnEnter) {
  frmInput& window = CommandWindow("NOTe one\r\nNOTe two");
  ui::MenuItem& interactive = *run_.main->Menus().Find("mnuSubmitInteractive");
  EXPECT_TRUE(interactive.Visible());
  Choose("mnuSubmitInteractive");
  EXPECT_EQ(window.Caption(), "Interactive Editing [Unnamed]");
  EXPECT_TRUE(interactive.Checked());
  SaveScreenshot("frm_input");

  window.InputBox()->SetSelStart(14);  // "NOTe| two"
  const std::size_t before = run_.Recorded().size();
  ui::test::PressKey(Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return run_.Recorded().size() > before; }));
  EXPECT_EQ(run_.Recorded().substr(before), "NOTe two\r\n\r\n");
  EXPECT_EQ(window.InputBox()->Text(), "NOTe one\r\nNOTe\r\n two");  // the key then broke the line
  ASSERT_TRUE(run_.WaitUntilReady());

  // A second command window has its own mode; the check mark follows the active window.
  frmInput& second = CommandWindow("");
  EXPECT_FALSE(interactive.Checked());
  EXPECT_EQ(second.Caption(), "Editing [Unnamed]");
  Focus(window);
  EXPECT_TRUE(interactive.Checked());
  Choose("mnuSubmitInteractive");
  EXPECT_EQ(window.Caption(), "Editing [Unnamed]");
  const std::size_t after = run_.Recorded().size();
  ui::test::PressKey(Qt::Key_Return);
  ui::test::ProcessEvents();
  EXPECT_EQ(run_.Recorded().size(), after);  // Enter only edits now

  // F1 looks up the caret line's first three letters; on a shorter line it opens the contents.
  // No help is installed here: each says so.
  run_.prompts.Answer(Reply::Ok, "The help is not installed on this computer.")
      .Answer(Reply::Ok, "The help is not installed on this computer.");
  window.InputBox()->SetSelStart(0);
  ui::test::PressKey(Qt::Key_F1);
  window.InputBox()->SetText("ab");
  ui::test::PressKey(Qt::Key_F1);
  std::vector<std::string> calls;
  for (const ui::Help::Call& call : run_.HelpService().Calls())
    calls.push_back(fs::path(call.file).filename().string() + " " + call.topic);
  EXPECT_THAT(calls, ::testing::ElementsAre("Refguide.hlp NOT", "Tolvar.chm tolvar.htm"));

  // With the output window active the item is hidden and does nothing.
  ui::test::ShowAndActivate(run_.main->OutputForm());
  EXPECT_FALSE(interactive.Visible());
}

TEST_F(TextWindowTest, InterruptStopsARunningMacroAndWhileNothingRunsLeavesTheNextOneAlone) {
  const std::string macro = Write("three.tlv", "NOTe first\r\nSLOw down\r\nNOTe third\r\n");
  ui::MenuItem& interrupt = *run_.main->Menus().Find("mnuSubmitInterruptMacro");
  ui::RichTextBox& output = *run_.main->OutputForm().OutputBox();
  interrupt.SetEnabled(true);
  interrupt.Trigger();
  EXPECT_FALSE(fs::exists(installation_.TransferFolder() + "ESCAPE.TRA"));

  CommandWindow("@" + macro);
  Sent("mnuSubmitInputWindow");
  EXPECT_THAT(output.Text(), HasSubstr("third"));
  EXPECT_THAT(output.Text(), ::testing::Not(HasSubstr("The macro was interrupted.")));

  // While the slow line runs, the interrupt stops the macro before its last line.
  output.SetText("");
  Choose("mnuSubmitInputWindow");
  ASSERT_TRUE(WaitFor([&] { return output.Text().find("first") != std::string::npos; }));
  EXPECT_TRUE(interrupt.Enabled());
  interrupt.Trigger();
  ASSERT_TRUE(run_.WaitUntilReady());
  EXPECT_THAT(output.Text(), HasSubstr("The macro was interrupted."));
  EXPECT_THAT(output.Text(), ::testing::Not(HasSubstr("third")));
  EXPECT_FALSE(interrupt.Enabled());
}

// A 1 MB file with CR LF and LF lines and Windows-1252 text, opened, saved and opened again
// three times: its bytes do not change, and a window just loaded is not changed.
TEST_F(TextWindowTest, OpeningAndSavingKeepsEveryByteOfTheFile) {
  std::string bytes;
  std::mt19937 random(29);
  const std::string words[] = {"caf\xE9", "5\xD7\xB1 2", "\x80uro", "LET X1 = 2", "\"quoted\"", "tab\there", "\xA0"};
  while (bytes.size() < 1'000'000) {
    for (int word = 0; word < 8; ++word) bytes += words[random() % std::size(words)] + " ";
    bytes += random() % 3 == 0 ? "\n" : "\r\n";
  }
  const std::string path = Write("big.txt", bytes);
  for (int cycle = 0; cycle < 3; ++cycle) {
    run_.main->OpenTextWindow(path, false);
    frmInput& window = *run_.main->TextWindows().back();
    EXPECT_FALSE(window.Changed());
    EXPECT_EQ(window.Caption(), "Editing big.txt");
    Focus(window);
    Choose("mnuFileSave");
    EXPECT_TRUE(window.Unload());  // not changed: no question
    ASSERT_EQ(testkit::ReadWholeFile(path), bytes) << "cycle " << cycle;
  }

  // A program-written text that is also UTF-8 reads back as written.
  frmInput& typed = CommandWindow("5\u00D7\u00B1 2");
  const std::string saved = (installation_.Root() / "typed.txt").string();
  run_.prompts.AnswerFile(saved);
  typed.SaveForm();
  EXPECT_EQ(typed.Caption(), "Editing typed.txt");
  run_.main->OpenTextWindow(saved, true);
  frmInput& again = *run_.main->TextWindows().back();
  EXPECT_EQ(again.InputBox()->Text(), "5\u00D7\u00B1 2");
  EXPECT_EQ(again.Caption(), "Viewing typed.txt");
  EXPECT_TRUE(again.InputBox()->Locked());
  EXPECT_EQ(run_.prompts.Questions().size(), 1U);
}

TEST_F(TextWindowTest, ClosingAChangedWindowAsksOnceAndAFailedSaveKeepsItOpen) {
  const std::string path = Write("notes.txt", "first\r\n");
  run_.main->OpenTextWindow(path, false);
  frmInput& window = *run_.main->TextWindows().back();
  Focus(window);
  window.InputBox()->SetSelStart(7);
  window.InputBox()->SetSelText("second\r\n");
  EXPECT_TRUE(window.Changed());

  // File > Close asks once; No closes without saving.
  run_.prompts.Answer(Reply::No, "Do you want to save  the edited text?");
  Choose("mnuFileClose");
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_EQ(run_.prompts.Questions().size(), 1U);
  EXPECT_EQ(testkit::ReadWholeFile(path), "first\r\n");

  // Yes, then the save box cancelled: the window stays, changed.
  frmInput& unnamed = CommandWindow("NOTe one");
  EXPECT_TRUE(unnamed.Changed());
  run_.prompts.Answer(Reply::Yes, "Do you want to save  the edited text?").AnswerFile(std::nullopt);
  Choose("mnuFileClose");
  EXPECT_TRUE(unnamed.IsLoaded());
  // Yes with a file: the whole text saved, not only the selection, without a line break added.
  unnamed.InputBox()->SetSelStart(0);
  unnamed.InputBox()->SetSelLength(4);
  const std::string saved = (installation_.Root() / "one.tlv").string();
  run_.prompts.Answer(Reply::Yes, "Do you want to save  the edited text?").AnswerFile(saved, 2);
  Choose("mnuFileClose");
  EXPECT_FALSE(unnamed.IsLoaded());
  EXPECT_EQ(testkit::ReadWholeFile(saved), "NOTe one");
  EXPECT_EQ(run_.prompts.Questions().back().file.filterIndex, 1);  // ".txt": the first filter

  // A new command window holds nothing changed and closes without a question.
  const std::size_t asked = run_.prompts.Questions().size();
  frmInput& empty = CommandWindow("");
  EXPECT_FALSE(empty.Changed());
  EXPECT_TRUE(empty.Unload(ui::UnloadMode::ControlMenu));
  EXPECT_EQ(run_.prompts.Questions().size(), asked);
}

// Save says so: the status bar names the file and the caption's edited mark goes. Save As
// starts in the folder of the window's file, with its name.
TEST_F(TextWindowTest, SavingIsToldAndSaveAsStartsAtTheWindowsFile) {
  const std::string path = Write("texts/notes.txt", "first\r\n");
  run_.main->OpenTextWindow(path, false);
  frmInput& window = *run_.main->TextWindows().back();
  Focus(window);
  const auto title = [](const ui::Form& form) { return form.Window()->windowTitle().toStdString(); };
  const auto note = [&] { return run_.main->Status().Widget()->currentMessage().toStdString(); };
  EXPECT_EQ(title(window), "Editing notes.txt");
  window.InputBox()->SetSelStart(7);
  window.InputBox()->SetSelText("second\r\n");
  EXPECT_EQ(title(window), "Editing notes.txt *");

  Choose("mnuFileSave");
  EXPECT_EQ(testkit::ReadWholeFile(path), "first\r\nsecond\r\n");
  EXPECT_EQ(note(), "Saved " + path);
  EXPECT_EQ(title(window), "Editing notes.txt");
  EXPECT_EQ(window.Caption(), "Editing notes.txt");

  const std::string copy = (installation_.Root() / "texts/copy.txt").string();
  run_.prompts.AnswerFile(copy);
  Choose("mnuFileSaveAs");
  const ui::FileRequest& asked = run_.prompts.Questions().back().file;
  EXPECT_EQ(asked.initialFolder, (installation_.Root() / "texts/").string());
  EXPECT_EQ(asked.fileName, "notes.txt");
  EXPECT_EQ(testkit::ReadWholeFile(copy), "first\r\nsecond\r\n");
  EXPECT_EQ(note(), "Saved " + copy);

  // The output window too: its Save As starts at the file it was saved to.
  frmOutput& output = run_.main->OutputForm();
  run_.main->ActivateChild(output);
  const std::string log = (installation_.Root() / "logs/run.out").string();
  fs::create_directories(fs::path(log).parent_path());
  run_.prompts.AnswerFile(log);
  Choose("mnuFileSave");
  EXPECT_EQ(note(), "Saved " + log);
  EXPECT_EQ(title(output), "Commands and Output");
  run_.prompts.AnswerFile(std::nullopt);
  Choose("mnuFileSaveAs");
  EXPECT_EQ(run_.prompts.Questions().back().file.initialFolder, (installation_.Root() / "logs/").string());
  EXPECT_EQ(run_.prompts.Questions().back().file.fileName, "run.out");
}

// At exit every changed window asks in turn, and each question names its window: by its file,
// or by how its text begins when new windows share a caption.
TEST_F(TextWindowTest, AtExitEachChangedWindowIsNamedInItsQuestion) {
  const std::string path = Write("notes.txt", "first\r\n");
  run_.main->OpenTextWindow(path, false);
  frmInput& file = *run_.main->TextWindows().back();
  file.InputBox()->SetText("changed\r\n");
  CommandWindow("PRInt X1\r\nPRInt X2\r\n");
  CommandWindow("\r\n  NOTe a second window whose first line is longer than forty letters\r\n");
  const std::size_t asked = run_.prompts.Questions().size();
  run_.main->Config().saveOutputOnExit.current = false;
  for (int i = 0; i < 3; ++i) run_.prompts.Answer(Reply::No, "Do you want to save  the edited text?");
  EXPECT_TRUE(run_.main->Unload());
  ASSERT_EQ(run_.prompts.Questions().size(), asked + 3);
  std::vector<std::string> texts;
  for (std::size_t i = asked; i < asked + 3; ++i) texts.push_back(run_.prompts.Questions()[i].text);
  EXPECT_THAT(texts, ::testing::UnorderedElementsAre(
                         "Editing notes.txt (" + path + ")\r\n\r\nDo you want to save  the edited text?",
                         "Editing [Unnamed], which begins \"PRInt X1\"\r\n\r\nDo you want to save  the edited text?",
                         "Editing [Unnamed], which begins \"NOTe a second window whose first line is...\"\r\n\r\n"
                         "Do you want to save  the edited text?"));
  EXPECT_EQ(testkit::ReadWholeFile(path), "first\r\n");
}

TEST_F(TextWindowTest, OpeningTextFilesRemembersTheFolderAndAReadOnlyFileIsSavedUnderANewName) {
  const std::string folder = (installation_.Root() / "texts/").string();
  fs::create_directories(folder);
  const std::string path = folder + "locked.txt";
  testkit::WriteWholeFile(path, "kept\r\n");
  fs::permissions(path, fs::perms::owner_read, fs::perm_options::replace);

  run_.prompts.AnswerFile(path);
  Choose("mnuEditText", 1);
  EXPECT_EQ(run_.prompts.Questions().back().file.title, "Open Text File for Editing");
  frmInput& window = *run_.main->TextWindows().back();
  EXPECT_EQ(window.InputBox()->Text(), "kept\r\n");
  EXPECT_EQ(window.FileName(), "");  // saving asks for a name, once it has said why
  Focus(window);
  run_.prompts.Answer(Reply::Ok, "The file " + path + " cannot be written: it is read-only.\r\n\r\n"
                                 "Choose another name for the text.")
      .AnswerFile(std::nullopt);
  Choose("mnuFileSave");
  EXPECT_EQ(run_.prompts.Questions().back().file.title, "Save Text File As");
  EXPECT_EQ(testkit::ReadWholeFile(path), "kept\r\n");
  run_.prompts.AnswerFile(std::nullopt);
  Choose("mnuEditText", 1);
  EXPECT_EQ(run_.prompts.Questions().back().file.initialFolder, folder);
  EXPECT_EQ(run_.main->TextWindows().size(), 1U);  // the cancelled one never showed
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
}

TEST_F(TextWindowTest, TheServerShowsAMacroInANewReadOnlyWindow) {
  fs::create_directories(installation_.WorkingFolder());
  testkit::WriteWholeFile(installation_.WorkingFolder() + "shown.tlv", "NOTe shown\r\n");
  run_.main->Link()->SendCommand("VIEw shown");
  ASSERT_TRUE(WaitFor([&] { return !run_.main->TextWindows().empty(); }));
  frmInput& window = *run_.main->TextWindows().back();
  EXPECT_EQ(window.Caption(), "Viewing shown.tlv");
  EXPECT_EQ(window.InputBox()->Text(), "NOTe shown\r\n");
  EXPECT_TRUE(window.InputBox()->Locked());
  EXPECT_FALSE(window.Changed());
}

// Copy and Paste go to the active window: the worksheet's grid, its title box, the output
// window and a command window.
class EditDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainWindowOptions options = Quiet();
    options.worksheetWindowFactory = ProgramWorksheetWindow();
    run = std::make_unique<ProgramRun>(installation, std::move(options));
    run->Start();
    ASSERT_TRUE(run->WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    ASSERT_TRUE(run->WaitUntilReady());
  }
  void TearDown() override { KeepChangedTextsUnsaved(*run->main, run->prompts); }
  void Choose(std::string_view name, int index = ui::kNoIndex) { run->main->Menus().Find(name, index)->Trigger(); }

  Installation installation;
  std::unique_ptr<ProgramRun> run;
};

TEST_F(EditDispatchTest, CopyAndPasteGoToTheActiveWindow) {
  ui::ChildForm& worksheet = run->main->WorksheetWindow()->Window();
  ASSERT_TRUE(WaitFor([&] { return worksheet.IsShown(); }));
  Choose("mnuEditText", 0);
  frmInput& command = *run->main->TextWindows().back();
  command.InputBox()->SetText("NOTe command");
  frmOutput& output = run->main->OutputForm();
  auto* grid = dynamic_cast<ui::FlexGrid*>(worksheet.FindControl("flgGrid", 3));
  auto* title = dynamic_cast<ui::TextBox*>(worksheet.FindControl("txtTitleBox"));
  ASSERT_TRUE(grid && title);
  title->SetText("Crops");

  struct Kind {
    const char* what;
    ui::ChildForm& window;
    std::function<void()> focusAndSelect;  // selects what Copy should copy
    std::string copied;
    std::function<std::string()> pastedInto;  // where the pasted "77" shows
  } kinds[] = {
      {"command window", command,
       [&] {
         command.InputBox()->SetFocus();
         command.InputBox()->SetSelStart(5);
         command.InputBox()->SetSelLength(7);
       },
       "command", [&] { return command.InputBox()->Text(); }},
      {"output window", output,
       [&] {
         output.OutputBox()->SetFocus();
         output.OutputBox()->SetSelStart(0);
         output.OutputBox()->SetSelLength(6);
       },
       "Tolvar", [&] { return output.OutputBox()->Text(); }},
      {"title box", worksheet,
       [&] {
         title->SetFocus();
         title->SetSelStart(0);
         title->SetSelLength(5);
       },
       "Crops", [&] { return title->Text(); }},
      {"worksheet grid", worksheet,
       [&] {
         grid->SetFocus();
         grid->Model().Select(2, 1, 2, 1);
         ui::SystemClipboard().SetText("8\n");
         Choose("mnuEditPaste");
         grid->Model().Select(2, 1, 2, 1);
       },
       "8\r", [&] { return run->main->WorksheetWindow()->View().GetDataValue(3, 1, 1) == worksheet::WorksheetValue(77.0)
                            ? std::string("77")
                            : std::string(); }},
  };
  for (Kind& kind : kinds) {
    ui::test::ShowAndActivate(kind.window);
    kind.focusAndSelect();
    ui::test::ProcessEvents();
    ui::SystemClipboard().SetText("old");
    Choose("mnuEditCopy");
    EXPECT_EQ(ui::SystemClipboard().Text(), kind.copied) << kind.what;
    EXPECT_TRUE(run->main->Menus().Find("mnuEditPaste")->Enabled()) << kind.what;
    EXPECT_FALSE(run->main->Menus().Find("mnuEditUndo")->Enabled()) << kind.what;
    ui::SystemClipboard().SetText("77");
    if (&kind.window == &worksheet && !title->HasFocus())
      run->prompts.Answer(Reply::Yes, "Do you wish to overwrite existing data?");
    Choose("mnuEditPaste");
    EXPECT_THAT(kind.pastedInto(), HasSubstr("77")) << kind.what;
    EXPECT_TRUE(run->main->Menus().Find("mnuEditUndo")->Enabled()) << kind.what;
  }
  // Clear with nothing selected takes the character after the caret; Undo puts it back.
  ui::test::ShowAndActivate(command);
  command.InputBox()->SetFocus();
  command.InputBox()->SetText("NOTe");
  command.InputBox()->SetSelStart(1);
  Choose("mnuEditClear");
  EXPECT_EQ(command.InputBox()->Text(), "NTe");
  Choose("mnuEditUndo");
  EXPECT_EQ(command.InputBox()->Text(), "NOTe");
  EXPECT_FALSE(run->main->Menus().Find("mnuEditUndo")->Enabled());
  // Edit > View/Edit Text > Selection opens the selection in a new window.
  command.InputBox()->SetSelStart(1);
  command.InputBox()->SetSelLength(2);
  Choose("mnuEditText", 3);
  EXPECT_EQ(run->main->TextWindows().back()->InputBox()->Text(), "OT");
  EXPECT_TRUE(run->main->TextWindows().back()->Changed());
}

}  // namespace
}  // namespace tolvar::shell::test
