// The main window's menus and toolbar at work over a running stand-in: opening worksheets, the
// recent files, the last dialogues, recall, window positions, help and the toolbar's routing.

#include <gmock/gmock.h>

#include <QApplication>

#include <functional>
#include <memory>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/menu_map.h"
#include "frontend/shell/session_program.h"
#include "frontend/shell/worksheet_window_host.h"
#include "frontend/shell/tests/program_fixture.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/testing/user_actions.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/toolbar.h"

namespace tolvar::shell::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ui::Reply;

// A dialogue whose OK completes at once: it records itself as the main window's dialogues do.
class CompletingDialogue final : public ui::Form {
 public:
  CompletingDialogue(frmMain& main, std::string name, std::string caption)
      : Form(std::move(name)), main_(main), caption_(std::move(caption)) {}
  int shown = 0;

 protected:
  void CreateControls() override { SetCaption(caption_); }
  void Form_Load() override {
    ++shown;
    main_.DialogueCompleted(*this);
    QTimer::singleShot(0, Window(), [this] { Unload(); });
  }

 private:
  frmMain& main_;
  std::string caption_;
};

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.main->Dialogues().Register("dlg_Sort", [this] {
      auto dialogue = std::make_unique<CompletingDialogue>(*run_.main, "dlg_Sort", "Sort");
      sort_ = dialogue.get();
      return dialogue;
    });
    run_.Start();
    ASSERT_TRUE(run_.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    ASSERT_TRUE(run_.WaitUntilReady());
  }
  void Choose(std::string_view name, int index = ui::kNoIndex) {
    ui::MenuItem* item = run_.main->Menus().Find(name, index);
    ASSERT_NE(item, nullptr) << name;
    item->Trigger();
  }
  std::string MakeWorksheet(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    const std::size_t before = run_.Recorded().size();
    run_.main->Link()->SendCommand("CREate @" + path);
    EXPECT_TRUE(WaitFor([&] { return run_.Recorded().size() > before; }));
    EXPECT_TRUE(run_.WaitUntilReady());
    return path;
  }

  Installation installation_;
  ProgramRun run_{installation_};
  CompletingDialogue* sort_ = nullptr;
};

TEST_F(MenusTest, OpeningWorksheetsFillsTheRecentFilesAndGivesASecondOfTheSameNameItsOwnCopy) {
  const std::string a = MakeWorksheet(installation_.Root().string() + "/a/crops.wor");
  const std::string b = MakeWorksheet(installation_.Root().string() + "/b/crops.wor");
  run_.main->Link()->SendCommand("CLOse");
  ASSERT_TRUE(run_.WaitForPanel("ws", "No Current Worksheet "));

  run_.prompts.AnswerFile(a);
  Choose("mnuFileOpenWorksheet");
  EXPECT_EQ(run_.prompts.Questions().back().file.title, "Open file for input");
  ASSERT_TRUE(run_.WaitForPanel("ws", "Current Worksheet: crops.wor "));
  EXPECT_THAT(run_.Recorded(), EndsWith("OPEn @" + installation_.TransferFolder() + "crops.wor;TEMP:DED ON\r\n\r\n"));

  // The server works on the copy "crops.wor": another file of that name gets a copy of its own.
  run_.prompts.AnswerFile(b);
  Choose("mnuFileOpenWorksheet");
  ASSERT_TRUE(run_.WaitForPanel("ws", "Current Worksheet: crops_2.wor "));
  EXPECT_THAT(run_.Recorded(), EndsWith("OPEn @" + installation_.TransferFolder() + "crops_2.wor;TEMP:DED ON\r\n\r\n"));
  ASSERT_EQ(run_.main->Config().fileList.size(), 2u);
  EXPECT_EQ(run_.main->Menus().Find("mnuFileList", 1)->Tag(), b + ":DED ON");
  EXPECT_EQ(run_.main->Menus().Find("mnuFileList", 2)->Tag(), a + ":DED ON");

  // A recent file that is gone says so and stays in the list.
  fs::remove(b);
  run_.prompts.Answer(Reply::Ok, "The requested worksheet no longer exists");
  Choose("mnuFileList", 1);
  EXPECT_EQ(run_.main->Config().fileList.size(), 2u);

  run_.prompts.Answer(Reply::Ok, "The specified worksheet does not exist");
  run_.main->OpenWorksheetFile("gone.wor", false, false);
}

TEST_F(MenusTest, CompletedDialoguesFillTheLastDialoguesAndRecall) {
  EXPECT_FALSE(run_.main->Menus().Find("mnuEditRecall", 1)->Enabled());
  Choose("mnuManageSort");
  ASSERT_NE(sort_, nullptr);
  EXPECT_EQ(sort_->shown, 1);
  EXPECT_TRUE(run_.main->Menus().Find("mnuEditRecall", 1)->Enabled());
  EXPECT_TRUE(run_.main->ToolBar().Button("EditLastDlg")->Enabled());
  const ui::MenuItem* first = run_.main->Menus().Find("mnuLastDialogItem", 1);
  EXPECT_TRUE(first->Visible());
  EXPECT_EQ(first->Caption(), "Sort");
  EXPECT_FALSE(run_.main->Menus().Find("mnuLastDialogItem", 2)->Visible());

  Choose("mnuLastDialogItem", 1);  // shows it again
  EXPECT_EQ(sort_->shown, 2);
  Choose("mnuEditRecall", 1);  // Last Dialog
  EXPECT_EQ(sort_->shown, 3);

  run_.prompts.Answer(Reply::No, "Are you sure you want to clear the last dialogues list?");
  Choose("mnuLastDialoguesClear");
  EXPECT_EQ(run_.prompts.Questions().back().title, "Clear last dialogues list");
  EXPECT_TRUE(run_.main->Menus().Find("mnuLastDialogItem", 1)->Visible());
  run_.prompts.Answer(Reply::Yes);
  Choose("mnuLastDialoguesClear");
  EXPECT_FALSE(run_.main->Menus().Find("mnuLastDialogItem", 1)->Visible());
  EXPECT_TRUE(run_.main->Menus().Find("mnuEditRecall", 1)->Enabled());  // Last Dialog stays
}

TEST_F(MenusTest, RecallPutsTheLastCommandIntoTheOutputWindowAndFlagsSwitchWarnings) {
  run_.main->Link()->SendCommand("NOTe first\r\nTITle 'Rain'");
  ASSERT_TRUE(run_.WaitUntilReady());
  Choose("mnuEditRecall", 0);
  EXPECT_THAT(run_.main->OutputForm().OutputBox()->Text(), EndsWith("TITle 'Rain'"));
  // The user edits it there: the output window is active and its text has the focus.
  EXPECT_EQ(run_.main->ActiveChild(), &run_.main->OutputForm());
  if (QApplication::focusWidget()) {
    EXPECT_EQ(QApplication::focusWidget(), run_.main->OutputForm().OutputBox()->Editor());
  }

  Choose("mnuEditFlags", 2);  // factor levels as ordinals: a check mark that toggles
  EXPECT_TRUE(run_.main->Menus().Find("mnuEditFlags", 2)->Checked());
  Choose("mnuEditFlags", 2);
  EXPECT_FALSE(run_.main->Menus().Find("mnuEditFlags", 2)->Checked());

  // With no log or spool file reported, View asks for a file in the working folder.
  run_.prompts.AnswerFile(std::nullopt).AnswerFile(std::nullopt);
  Choose("mnuEditLog", 2);
  Choose("mnuEditSpool", 2);
  ASSERT_EQ(run_.prompts.Questions().size(), 2u);
  EXPECT_EQ(run_.prompts.Questions()[0].file.title, "Log File");
  EXPECT_EQ(run_.prompts.Questions()[1].file.title, "Spool File");

  Choose("mnuEditFlags", 0);  // warnings are on: the item turns them off
  EXPECT_TRUE(WaitFor([&] { return run_.Recorded().ends_with("WARn Off\r\n\r\n"); }));
  EXPECT_EQ(run_.main->Menus().Find("mnuEditFlags", 0)->Caption(), "Enable &Warnings");
  ASSERT_TRUE(run_.WaitForPanel("warn", "Warnings Off "));
}

// Edit > Run Worksheet Editor starts Gridpad from the program folder, not waiting, with the
// working folder and the settings folder as two arguments; without the program it says so.
TEST_F(MenusTest, RunWorksheetEditorStartsGridpadWithTheTwoFolders) {
  run_.prompts.Answer(Reply::Ok, "Could not load Worksheet Editor");
  Choose("mnuEditRunGridpad");
  ASSERT_FALSE(run_.prompts.Questions().empty());
  EXPECT_EQ(run_.prompts.Questions().back().text, "Could not load Worksheet Editor");
  const fs::path program = fs::path(installation_.environment.programFolder) / "Gridpad";
  const fs::path record = installation_.Root() / "gridpad arguments.txt";
  testkit::WriteWholeFile(program, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" '" + record.string() + "'\n");
  fs::permissions(program, fs::perms::owner_all);
  Choose("mnuEditRunGridpad");
  ASSERT_TRUE(WaitFor([&] { return fs::exists(record); }));
  EXPECT_EQ(testkit::ReadWholeFile(record), run_.main->Config().workingFolder.saved + "|" + installation_.SettingsFolder() + "|");
}

TEST_F(MenusTest, WindowPositionsHelpAndTheToolbar) {
  config::Configuration& config = run_.main->Config();
  const config::WindowGeometry saved = config.savedWindowPositions[2];
  run_.main->OutputForm().Move(0, 0, 3000, 2000);
  run_.prompts.Answer(Reply::No, "Do you wish to save the current window positions as defaults?");
  Choose("mnuWindowSaveWindowPositions");
  EXPECT_NE(config.windowPositions[2], saved);  // new windows open where the present ones stand
  EXPECT_EQ(config.savedWindowPositions[2], saved);
  Choose("mnuWindowResetDefaultPositions");
  EXPECT_EQ(config.windowPositions[2], saved);

  // No help is installed: each item says so once, and its folder.
  run_.prompts.Answer(Reply::Ok, "The help is not installed on this computer.")
      .Answer(Reply::Ok, "The help is not installed on this computer.");
  Choose("mnuHelpContents");
  Choose("mnuHelpTeaching", 1);
  EXPECT_NE(run_.prompts.Questions().back().text.find(fs::path(run_.main->Session().Folders().helpFolder).parent_path().string()),
            std::string::npos);
  std::vector<std::string> calls;
  for (const ui::Help::Call& call : run_.HelpService().Calls())
    calls.push_back(fs::path(call.file).filename().string() + " " + call.topic + std::to_string(call.context));
  EXPECT_THAT(calls, ElementsAre("Tolvar.chm tolvar.htm0", "Tolvar.chm teaching_guide.htm0", "Teaching.hlp 600"));

  // The toolbar's Save goes to the active window: the output window asks for its file.
  run_.main->ActivateChild(run_.main->OutputForm());
  run_.prompts.AnswerFile(std::nullopt);
  run_.main->ToolBar().Click("Save");
  EXPECT_EQ(run_.prompts.Questions().back().file.title, "Save Commands and Output As");
}

TEST_F(MenusTest, HelpItemsOpenTheInstalledPageOrSayOnceThatNoneIsInstalled) {
  std::size_t asked = run_.prompts.Questions().size();
  run_.prompts.Answer(Reply::Ok, "The help is not installed on this computer.");
  Choose("mnuHelpGettingStarted");  // neither the page nor the help file: one message
  EXPECT_EQ(run_.prompts.Questions().size(), asked + 1);
  EXPECT_EQ(run_.prompts.Questions().back().icon, ui::MessageIcon::Information);

  testkit::WriteWholeFile(run_.main->Session().Folders().helpFolder + "Tolvar/getting_started.htm", "<p>Start</p>");
  asked = run_.prompts.Questions().size();
  Choose("mnuHelpGettingStarted");
  EXPECT_EQ(run_.prompts.Questions().size(), asked);
  ASSERT_FALSE(run_.HelpService().Calls().empty());
  EXPECT_THAT(run_.HelpService().Calls().back().opened, EndsWith("getting_started.htm"));
}

// Help > Printable Guides opens the guide in the desktop's viewer, and says why when it cannot:
// the guide is not installed (and where it is looked for), or nothing shows PDF files.
TEST_F(MenusTest, PrintableGuidesOpenTheGuideOrSayWhyNot) {
  const std::string folder = run_.main->Session().Folders().helpFolder;
  run_.prompts.Answer(Reply::Ok, "The printable guide Tutorial.pdf is not installed on this computer.");
  Choose("mnuHelpPDF", 1);
  EXPECT_NE(run_.prompts.Questions().back().text.find(fs::path(folder).parent_path().string()), std::string::npos);
  EXPECT_TRUE(run_.opened.empty());

  testkit::WriteWholeFile(folder + "Intro.pdf", "%PDF-1.4\n");
  const std::size_t asked = run_.prompts.Questions().size();
  Choose("mnuHelpPDF", 0);
  EXPECT_EQ(run_.prompts.Questions().size(), asked);
  ASSERT_EQ(run_.opened.size(), 1u);
  EXPECT_THAT(run_.opened[0], EndsWith("Intro.pdf"));

  run_.viewerTakes = false;
  run_.prompts.Answer(Reply::Ok, "could not be opened: no program on this computer shows PDF files");
  Choose("mnuHelpPDF", 0);
}

// Help > About shows the About box without waiting, with the program's version; Details opens
// the getting-started help and OK closes the box.
TEST_F(MenusTest, AboutShowsTheVersionAndOpensTheGettingStartedHelp) {
  Choose("mnuHelpAbout");  // returns at once: the box is not modal
  ui::Form* about = run_.main->Dialogues().Instance("dlg_About");
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(about->IsShown());
  EXPECT_EQ(about->Caption(), "About Tolvar");
  auto caption = [&](std::string_view name) { return about->Find<ui::Label>(name)->Caption(); };
  EXPECT_EQ(caption("lblTitle"), "Tolvar+ for Windows");
  EXPECT_EQ(caption("lblDescription"), "The Windows version of Tolvar, \n- an interactive statistics package");
  EXPECT_EQ(caption("lblVersion"), " " + run_.main->Config().versionText);
  EXPECT_THAT(caption("lblVersion"), ::testing::StartsWith(" Version "));
  if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"))
    about->Window()->grab().save(QString::fromStdString(std::string(folder) + "/dlg_About.png"));

  run_.prompts.Answer(Reply::Ok, "The help is not installed on this computer.");
  ui::test::ClickLikeUser(*about->Find<ui::CommandButton>("cmdMore"));
  ASSERT_FALSE(run_.HelpService().Calls().empty());
  EXPECT_EQ(run_.HelpService().Calls().back().file, run_.main->Session().Folders().helpFolder + "GetStart.hlp");
  EXPECT_EQ(run_.HelpService().Calls().back().kind, ui::Help::Kind::Contents);
  ui::test::ClickLikeUser(*about->Find<ui::CommandButton>("cmdOK"));
  EXPECT_FALSE(about->IsLoaded());
}

TEST_F(MenusTest, F1InTheOutputWindowSearchesForTheTypedCommandOtherwiseOpensTheContents) {
  ui::test::ShowAndActivate(*run_.main);
  run_.main->ActivateChild(run_.main->OutputForm());
  ui::test::TypeLikeUser(*run_.main->OutputForm().OutputBox(), "DESc");
  run_.prompts.Answer(Reply::Ok, "The help is not installed").Answer(Reply::Ok, "The help is not installed");
  ui::test::PressKey(Qt::Key_F1);
  ui::test::TypeLikeUser(*run_.main->OutputForm().OutputBox(), "\r");
  ASSERT_TRUE(run_.WaitUntilReady());
  ui::test::PressKey(Qt::Key_F1);
  std::vector<std::string> calls;
  for (const ui::Help::Call& call : run_.HelpService().Calls())
    calls.push_back(fs::path(call.file).filename().string() + " " + call.topic);
  EXPECT_THAT(calls, ElementsAre("Refguide.hlp DES", "Tolvar.chm tolvar.htm"));
}

// Chooses the menu item and gives the caption of the dialogue `form` while it shows (it is then
// closed); "" when it does not show.
std::string CaptionShownBy(ProgramRun& run, ui::MenuItem& item, std::string_view form) {
  std::string caption;
  QObject userSteps;  // ends the step with this call, also when the dialogue did not show
  QTimer::singleShot(100, &userSteps, [&] {
    ui::Form* dialogue = run.main->Dialogues().Instance(form);
    if (dialogue && dialogue->IsShown()) caption = dialogue->Caption();
    if (dialogue) dialogue->Unload();
  });
  item.Trigger();
  return caption;
}

// The program with its worksheet window, started on an untitled worksheet.
class ProgramDialoguesTest : public ::testing::Test {
 protected:
  bool Start() {
    MainWindowOptions options = Quiet();
    options.worksheetWindowFactory = ProgramWorksheetWindow();
    program = std::make_unique<ProgramRun>(installation, std::move(options));
    program->Start();
    return program->WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR ");
  }

  Installation installation;
  std::unique_ptr<ProgramRun> program;
};

TEST_F(ProgramDialoguesTest, ManageDisplayOpensTheDisplayDialogueOverTheWorksheetWindow) {
  ASSERT_TRUE(Start());
  ProgramRun& run = *program;
  ASSERT_NE(run.main->WorksheetWindow(), nullptr);
  EXPECT_TRUE(WaitFor([&] { return run.main->WorksheetWindow()->Window().IsShown(); }));
  EXPECT_TRUE(run.main->Families().windowList.Contains(run.main->WorksheetWindow()->Window().Caption()));

  EXPECT_EQ(CaptionShownBy(run, *run.main->Menus().Find("mnuManageDisplay"), "dlg_Display"), "Display data");
  EXPECT_EQ(run.main->LastDialogueForm()->Name(), "dlg_Display");
  EXPECT_TRUE(run.prompts.Questions().empty());
}

// The Options dialogue is registered: Edit > Options opens it, the Climatic menu's Options on its
// Climatic tab. Log > Start opens the log dialogue.
TEST_F(ProgramDialoguesTest, OptionsAndLogDialoguesOpenFromTheirMenus) {
  ASSERT_TRUE(Start());
  ProgramRun& run = *program;
  ASSERT_TRUE(run.WaitUntilReady());
  EXPECT_EQ(CaptionShownBy(run, *run.main->Menus().Find("mnuEditConfiguration"), "dlg_Configuration"), "Options");
  int tab = 0;
  QObject userSteps;  // ends the step below with the test
  QTimer::singleShot(100, &userSteps, [&] {
    ui::Form* dialogue = run.main->Dialogues().Instance("dlg_Configuration");
    if (auto* tabs = dynamic_cast<ui::TabContainer*>(dialogue ? dialogue->FindControl("TabStrip1") : nullptr))
      tab = tabs->CurrTab() + 1;
    if (dialogue) dialogue->Unload();
  });
  run.main->Menus().Find("mnuClimaticFileConfiguration")->Trigger();
  EXPECT_EQ(tab, 4);
  EXPECT_EQ(CaptionShownBy(run, *run.main->Menus().Find("mnuEditLog", 0), "dlg_LogStart"),
            "Start Logging Commands to a File");
  EXPECT_TRUE(run.prompts.Questions().empty());
}

// The Edit menu's items act on the worksheet window's grid through the window's own members,
// its cell editor included; Paste leaves something to undo, Copy nothing.
TEST_F(ProgramDialoguesTest, PresentationModeEnlargesTheGridsAndTheOutputTextAndEditFontReachesTheGrids) {
  ASSERT_TRUE(Start());
  ProgramRun& run = *program;
  ASSERT_TRUE(WaitFor([&] { return run.main->WorksheetWindow()->Window().IsShown(); }));
  ui::ChildForm& worksheet = run.main->WorksheetWindow()->Window();
  ASSERT_TRUE(worksheet.IsLoaded());
  std::vector<const ui::FlexGrid*> grids;
  for (const ui::Control* control : worksheet.Controls())
    if (const auto* grid = dynamic_cast<const ui::FlexGrid*>(control)) grids.push_back(grid);
  ASSERT_EQ(grids.size(), 4u);
  const double gridSize = grids[3]->FontSize();
  const std::string gridFont = grids[0]->FontName();
  ui::RichTextBox& output = *run.main->OutputForm().OutputBox();
  const double outputSize = output.SelFontSize().value_or(0);

  run.main->Menus().Find("mnuEditFlags", 1)->Trigger();
  EXPECT_TRUE(run.main->Menus().Find("mnuEditFlags", 1)->Checked());
  EXPECT_TRUE(run.main->PresentationModeFlag());
  for (const ui::FlexGrid* grid : grids) EXPECT_EQ(grid->FontSize(), gridSize + 2);
  EXPECT_EQ(output.SelFontSize(), outputSize + 2);
  run.main->Menus().Find("mnuEditFlags", 1)->Trigger();
  EXPECT_FALSE(run.main->Menus().Find("mnuEditFlags", 1)->Checked());
  EXPECT_FALSE(run.main->PresentationModeFlag());
  for (const ui::FlexGrid* grid : grids) EXPECT_EQ(grid->FontSize(), gridSize);
  EXPECT_EQ(output.SelFontSize(), outputSize);

  // Edit > Font over the worksheet window: the dialogue opens with its first grid's font, and
  // the choice goes to every grid.
  run.main->ActivateChild(worksheet);
  run.prompts.AnswerFont(ui::FontChoice{.name = "Courier New", .size = 14, .bold = true});
  run.main->Menus().Find("mnuEditOutputFont")->Trigger();
  ASSERT_EQ(run.prompts.Questions().back().kind, ui::test::ScriptedPrompts::Kind::Font);
  EXPECT_EQ(run.prompts.Questions().back().font.name, gridFont);
  EXPECT_EQ(run.prompts.Questions().back().font.size, gridSize);
  for (const ui::FlexGrid* grid : grids) {
    EXPECT_EQ(grid->FontName(), "Courier New");
    EXPECT_EQ(grid->FontSize(), 14);
    EXPECT_TRUE(grid->FontBold());
  }
}

TEST_F(ProgramDialoguesTest, EditMenuCopiesPastesAndUndoesInTheWorksheetGrid) {
  ASSERT_TRUE(Start());
  ProgramRun& run = *program;
  ASSERT_TRUE(run.WaitUntilReady());
  ui::ChildForm& window = run.main->WorksheetWindow()->Window();
  ASSERT_TRUE(WaitFor([&] { return window.IsShown(); }));
  auto* grid = dynamic_cast<ui::FlexGrid*>(window.FindControl("flgGrid", 3));
  ASSERT_NE(grid, nullptr);
  grid->SetFocus();
  ui::test::ProcessEvents();
  ui::MenuItem& undo = *run.main->Menus().Find("mnuEditUndo");
  const worksheet::WorksheetView& view = run.main->WorksheetWindow()->View();

  grid->Model().Select(2, 1, 2, 1);  // X1, value 1
  ui::SystemClipboard().SetText("1.5\n-2\n");
  run.main->Menus().Find("mnuEditPaste")->Trigger();
  EXPECT_EQ(view.GetDataValue(3, 1, 2), worksheet::WorksheetValue(-2.0));
  EXPECT_TRUE(undo.Enabled());

  // Undo in the cell editor abandons the edit: the cell keeps its value.
  ASSERT_TRUE(grid->EditCell());
  grid->SetEditText("7");
  undo.Trigger();
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_EQ(view.GetDataValue(3, 1, 1), worksheet::WorksheetValue(1.5));
  // Outside the editor it puts back what the paste overwrote.
  undo.Trigger();
  EXPECT_EQ(view.GetElementLength(3, 1), 0);

  grid->Model().Select(2, 1, 2, 1);
  ui::SystemClipboard().SetText("8\n");
  run.main->Menus().Find("mnuEditPaste")->Trigger();
  ui::SystemClipboard().SetText("");
  run.main->Menus().Find("mnuEditCopy")->Trigger();
  EXPECT_EQ(ui::SystemClipboard().Text(), "8\r");
  EXPECT_FALSE(undo.Enabled());
  EXPECT_TRUE(run.prompts.Questions().empty());
}

TEST_F(ProgramDialoguesTest, ManageResizeWorksheetResizesTheServersWorksheetThroughTheSizesDialogue) {
  ASSERT_TRUE(Start());
  ProgramRun& run = *program;
  ASSERT_TRUE(run.WaitUntilReady());
  const worksheet::WorksheetView& view = run.main->WorksheetWindow()->View();
  const std::int32_t columns = view.GetAValue(3, 0);
  const std::int32_t grown = columns + 2;

  std::string caption, shownColumns;
  QObject userSteps;  // ends the step below with the test
  QTimer::singleShot(100, &userSteps, [&] {
    ui::Form* sizes = run.main->Dialogues().Instance("dlg_Resize");
    if (!sizes || !sizes->IsShown()) return;
    caption = sizes->Caption();
    auto* box = dynamic_cast<ui::TextBox*>(sizes->FindControl("Howmany", 3));
    auto* okay = dynamic_cast<ui::CommandButton*>(sizes->FindControl("cmdOkay"));
    if (!box || !okay) return;
    shownColumns = box->Text();
    box->SetText(std::to_string(grown));
    okay->Click();
  });
  run.main->Menus().Find("mnuManageResize")->Trigger();
  EXPECT_EQ(caption, "Worksheet sizes");
  EXPECT_EQ(shownColumns, std::to_string(columns));
  EXPECT_EQ(run.main->LastDialogueForm()->Name(), "dlg_Resize");
  EXPECT_EQ(view.GetAValue(3, 0), grown);

  // Every command sent has ended once the server has reopened the resized worksheet (the
  // reopening is sent while the closing command runs); its last column then takes data.
  ASSERT_TRUE(run.WaitUntilReady());
  EXPECT_EQ(run.Panel("ws"), "Current Worksheet: UNTITLED.WOR ");
  run.main->Link()->SendCommand("ENTer X" + std::to_string(grown) + ";DATa 4 5");
  EXPECT_TRUE(WaitFor([&] { return view.GetElementLength(3, grown) == 2; }));
  EXPECT_TRUE(run.main->WorksheetWindow()->Window().IsLoaded());
  EXPECT_TRUE(run.prompts.Questions().empty());
}

// The column properties dialogues reach the worksheet window itself, Copy Special the output
// window's selection and the desktop's clipboard, and Worksheet Information opens on the
// current worksheet.
TEST_F(ProgramDialoguesTest, ColumnPropertiesCopySpecialAndWorksheetInformation) {
  ASSERT_TRUE(Start());
  ProgramRun& run = *program;
  ASSERT_TRUE(run.WaitUntilReady());
  ASSERT_TRUE(WaitFor([&] { return run.main->WorksheetWindow()->Window().IsShown(); }));
  QObject userSteps;  // ends the steps below with the test
  const auto answer = [&](std::string_view form, std::function<void(ui::Form&)> fill) {
    QTimer::singleShot(100, &userSteps, [&run, form, fill] {
      ui::Form* dialogue = run.main->Dialogues().Instance(form);
      if (!dialogue || !dialogue->IsShown()) return;
      fill(*dialogue);
      if (auto* okay = dynamic_cast<ui::CommandButton*>(dialogue->FindControl("cmdOkay"))) okay->Click();
    });
  };
  answer("dlg_ColumnAlignment", [](ui::Form& dialogue) {
    dynamic_cast<ui::TextBox&>(*dialogue.FindControl("txtData")).SetText("X1");
    dynamic_cast<ui::TextBox&>(*dialogue.FindControl("txtWidth")).SetText("2000");
  });
  run.main->Menus().Find("mnuManageColumnAlignment")->Trigger();
  EXPECT_EQ(run.main->WorksheetWindow()->GetColumnWidth(1), 2000);

  ui::RichTextBox& output = *run.main->OutputForm().OutputBox();
  output.SetText("Mean    12.5     3");
  output.SetSelStart(0);
  output.SetSelLength(static_cast<int>(output.Text().size()));
  ui::SystemClipboard().SetText("");
  // Edit > Copy Special is there while the output window is the active one.
  run.main->ActivateChild(run.main->OutputForm());
  ui::test::ProcessEvents();
  ASSERT_TRUE(run.main->Menus().Find("mnuEditCopySpecial")->Enabled());
  answer("dlg_CopySpecial",
         [](ui::Form& dialogue) { dynamic_cast<ui::CheckBox&>(*dialogue.FindControl("chkTab")).SetValue(1); });
  run.main->Menus().Find("mnuEditCopySpecial")->Trigger();
  EXPECT_THAT(ui::SystemClipboard().Text(), ::testing::StartsWith("Mean\t12.5\t3"));
  EXPECT_TRUE(run.main->Menus().Find("mnuEditPaste")->Enabled());
  EXPECT_FALSE(run.main->Menus().Find("mnuEditUndo")->Enabled());

  EXPECT_EQ(CaptionShownBy(run, *run.main->Menus().Find("mnuManageInformation"), "dlg_Info"),
            "Current Worksheet Information");
  EXPECT_TRUE(run.prompts.Questions().empty());
}

TEST_F(ProgramDialoguesTest, ImportAsciiOpensTheReadDialogue) {
  ASSERT_TRUE(Start());
  ProgramRun& run = *program;
  ui::MenuItem* item = run.main->Menus().Find("mnuFileImpExp", 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(MenuPathOf(*item), "File > Import/Export > Import ASCII");
  EXPECT_TRUE(item->Enabled());

  EXPECT_EQ(CaptionShownBy(run, *item, "dlg_Read"), "Import data from an ASCII file into the current worksheet");
  EXPECT_EQ(run.main->LastDialogueForm()->Name(), "dlg_Read");
  EXPECT_TRUE(run.prompts.Questions().empty());
}

TEST_F(ProgramDialoguesTest, OpeningATextFileImportsItAndTheServerOpensTheWorksheet) {
  fs::create_symlink(SHEETMILL_PATH, fs::path(installation.environment.programFolder) / "Sheetmill");
  ASSERT_TRUE(Start());
  ProgramRun& run = *program;
  ASSERT_TRUE(run.WaitUntilReady());
  fs::create_directories(installation.WorkingFolder());
  const std::string csv = installation.WorkingFolder() + "crops; 2:a.csv";
  std::ofstream(csv) << "Height,Site\n1.5,10\n2.25,20\n,30\n";

  std::string shownFile;
  QObject userSteps;  // ends the step below with the test
  QTimer::singleShot(100, &userSteps, [&] {
    auto* import = dynamic_cast<dialogues::Dialogue*>(run.main->Dialogues().Instance("dlg_Import"));
    if (!import || !import->IsShown()) return;
    shownFile = import->Find<ui::TextBox>("txtImportFile")->Text();
    import->cmdOkay->Click();
  });
  run.main->OpenWorksheetFile(csv, false, false);
  EXPECT_EQ(shownFile, csv);
  const std::string worksheet = installation.WorkingFolder() + "crops; 2:a.wor";
  ASSERT_TRUE(fs::exists(worksheet));
  EXPECT_EQ(run.main->Program().Exchange().importFilePath, worksheet);

  // The note first, then the converted worksheet is opened and its columns shown.
  // The server gets the worksheet under an alias, since its name holds ";" and ":".
  ASSERT_TRUE(WaitFor([&] { return run.Panel("ws") == "Current Worksheet: 1_crops__2_a.wor "; })) << run.Panel("ws");
  ASSERT_TRUE(run.WaitUntilReady());
  const std::string recorded = run.Recorded();
  const std::size_t note = recorded.find("NOTe Transfer from \"" + csv + "\" to \"" + worksheet + "\"\r\n");
  const std::size_t open = recorded.find("OPEn @");
  ASSERT_NE(note, std::string::npos) << recorded;
  EXPECT_GT(recorded.find("OPEn @", note), note);
  EXPECT_NE(open, std::string::npos);
  const worksheet::WorksheetView& view = run.main->WorksheetWindow()->View();
  EXPECT_TRUE(WaitFor([&] { return view.GetColumnName(1) == "Height"; }));
  EXPECT_EQ(view.GetColumnName(2), "Site");
  EXPECT_EQ(std::get<double>(view.GetDataValue(3, 2, 3)), 30);
  // The converter's worksheet as it is: Height ends with a missing value.
  EXPECT_EQ(view.GetElementLength(3, 1), 3);
  EXPECT_EQ(view.GetElementLength(3, 2), 3);
  ASSERT_FALSE(run.main->Config().fileList.empty());
  EXPECT_EQ(run.main->Config().fileList.front().tag, worksheet + ":DED ON");  // the worksheet, not the text file
  EXPECT_TRUE(run.prompts.Questions().size() == 1 && run.prompts.Questions()[0].kind == ui::test::ScriptedPrompts::Kind::Wait);
}

TEST(StartupTest, TheSettingsFileIsKeptWhenTheWorkingFolderHoldsIt) {
  Installation installation;
  const std::string settings = installation.SettingsFolder();
  fs::create_directories(settings);
  fs::copy_file(installation.environment.programFolder + "Tlvdata.bbc", settings + "Tlvdata.bbc");
  std::ofstream(settings + "Tlvdata.dat", std::ios::binary) << "[Directory]\r\nWorking=" << settings << "\r\n";
  {
    ProgramRun run(installation);
    run.Start();
    ASSERT_TRUE(run.WaitUntilReady());
  }
  EXPECT_TRUE(fs::is_regular_file(settings + "Tlvdata.bbc"));
}

}  // namespace
}  // namespace tolvar::shell::test
