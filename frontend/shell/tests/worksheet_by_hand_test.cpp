// The worksheet as a user meets it: the real main window and worksheet window, the real
// converter and the stand-in server recording what it receives; keys and mouse clicks go to the
// widgets, and the boxes are answered by the scripted prompts. A text file opened is imported as
// it stands and sends nothing; an edit made as the server dies reaches the restarted server; and
// after File > New, Save As and a clean exit the next start asks nothing.

#include <gmock/gmock.h>

#include <signal.h>
#include <stdlib.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <sstream>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/tests/program_fixture.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "frontend/worksheet/window/frm_worksheet.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/menus.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::shell::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ScriptedKind = ui::test::ScriptedPrompts::Kind;
using ui::Reply;
using worksheet::kColumnsGrid;

constexpr const char* kSaveQuestion = "Do you want to save  the changes to the current worksheet?";

// Whether the process has ended (a zombie nobody has collected yet counts), looked at without
// handling any window event, so that the program has not noticed yet.
bool ProcessEnded(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// The worksheet files left in a folder.
std::vector<std::string> WorksheetFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".wor" || entry.path().extension() == ".WOR")
      names.push_back(entry.path().filename().string());
  return names;
}

class WorksheetByHand : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_symlink(SHEETMILL_PATH, fs::path(installation.environment.programFolder) / "Sheetmill");
    fs::create_directories(installation.WorkingFolder());
    StartProgram();
  }
  void TearDown() override { ::unsetenv("TLVSTART_RECORD"); }

  void StartProgram() {
    run = std::make_unique<ProgramRun>(installation, WithWorksheetWindow());
    run->Start();
    ASSERT_TRUE(run->WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    ASSERT_TRUE(run->WaitUntilReady());
    ui::test::ShowAndActivate(*run->main);
    // The servers started from here on (restarts) record into the same file.
    ::setenv("TLVSTART_RECORD", run->RecordFile().c_str(), 1);
  }

  link::ServerLink& Link() { return *run->main->Link(); }
  worksheet::frmWorksheet& Window() {
    return dynamic_cast<worksheet::frmWorksheet&>(run->main->WorksheetWindow()->Window());
  }
  std::string Transfer(const std::string& name) const { return installation.TransferFolder() + name; }
  // What the columns grid shows in one of its cells (grid rows and columns).
  std::string Shown(std::int32_t row, std::int32_t col) { return Window().Model().Grid(kColumnsGrid).TextMatrix(row, col); }

  // A shortcut key of the main window, as the user presses it.
  void PressShortcut(Qt::Key key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : run->main->Window();
    QTest::keyClick(target, key, Qt::ControlModifier);
  }
  // Clicks a cell of the columns grid, types `text` and presses Enter.
  void TypeIntoCell(std::int32_t row, std::int32_t col, std::string_view text) {
    ui::FlexGrid* grid = Window().GridControl(kColumnsGrid);
    ASSERT_NE(grid, nullptr);
    const QRect cell = grid->View().CellRect(row, col);
    ASSERT_FALSE(cell.isEmpty()) << "row " << row << " column " << col << " is not on screen";
    QTest::mouseClick(grid->View().viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ui::test::ProcessEvents();
    ASSERT_EQ(run->main->ActiveChild(), static_cast<ui::ChildForm*>(&Window()));
    for (const char c : text) QTest::keyClicks(QApplication::focusWidget(), QString(QChar(c)));
    ui::test::PressKey(Qt::Key_Return);
    ASSERT_EQ(Shown(row, col), text);
  }
  // A click into the output window, which takes the activation from the worksheet window.
  void ClickTheOutputWindow() {
    QWidget* box = run->main->OutputForm().OutputBox()->Widget();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) box = area->viewport();  // where the text is
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    ui::test::ProcessEvents();
    ASSERT_EQ(run->main->ActiveChild(), static_cast<ui::ChildForm*>(&run->main->OutputForm()));
  }
  // Clicks OK in the import dialogue as soon as it shows (a click not made ends with the test).
  void PressOkInTheImportDialogue() {
    QTimer::singleShot(50, &userSteps, [this] {
      auto* import = dynamic_cast<dialogues::Dialogue*>(run->main->Dialogues().Instance("dlg_Import"));
      if (import && import->IsShown()) ui::test::ClickLikeUser(*import->cmdOkay);
    });
  }
  // The questions that were message boxes (not file boxes, nor the converter's waits).
  std::vector<std::string> MessagesAsked() const {
    std::vector<std::string> texts;
    for (const auto& q : run->prompts.Questions())
      if (q.kind == ScriptedKind::Message) texts.push_back(q.text);
    return texts;
  }
  void SaveScreenshot(const std::string& name) {
    const char* folder = std::getenv("TOLVAR_SCREENSHOTS");
    if (!folder || !*folder) return;
    ui::test::ProcessEvents();
    ASSERT_TRUE(run->main->Window()->grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png")));
  }
  // Sends the command and waits until the server has carried it out.
  void Run(const std::string& command) {
    Link().SendCommand(command);
    ASSERT_TRUE(WaitFor([&] { return Link().State() == link::ServerState::Ready; })) << command;
  }

  Installation installation;
  std::unique_ptr<ProgramRun> run;
  QObject userSteps;
};

// File > Open of a text file: the converter's worksheet is shown as it stands, trailing missing
// values included, and nothing goes back to the server; closing it asks nothing.
TEST_F(WorksheetByHand, AnImportedWorksheetIsShownAsItStandsAndNothingIsSent) {
  const std::string csv = installation.WorkingFolder() + "survey.csv";
  std::ofstream(csv) << "A,B\n1,10\n2,\n3,30\n4,\n";
  const std::string converted = installation.WorkingFolder() + "survey.wor";
  run->prompts.AnswerFile(csv);
  PressOkInTheImportDialogue();
  PressShortcut(Qt::Key_O);
  ASSERT_TRUE(run->WaitForPanel("ws", "Current Worksheet: survey.wor "));
  ASSERT_TRUE(run->WaitUntilReady());
  ASSERT_TRUE(fs::exists(converted));
  ui::test::ShowAndActivate(*run->main);  // the main window is active again once the dialogue went
  const std::string convertedBytes = testkit::ReadWholeFile(converted);

  // Rows 2 to 5 of the grid hold the values; B's last is missing, shown "*".
  std::vector<std::string> b;
  for (std::int32_t row = 2; row <= 5; ++row) b.push_back(Shown(row, 2));
  EXPECT_THAT(b, ElementsAre("10", "*", "30", "*"));
  EXPECT_EQ(Shown(5, 1), "4");
  EXPECT_EQ(run->main->WorksheetWindow()->View().GetElementLength(3, 2), 4);
  EXPECT_EQ(Window().Model().Data().columns[1].values.size(), 4u);
  SaveScreenshot("worksheet_after_import");

  // Leaving the window sends nothing: the server's worksheet is the converter's.
  ClickTheOutputWindow();
  ASSERT_TRUE(run->WaitUntilReady());
  const std::string recorded = run->Recorded();
  EXPECT_THAT(recorded, HasSubstr("NOTe Transfer from \"" + csv + "\" to \"" + converted + "\""));
  EXPECT_THAT(recorded, Not(HasSubstr("ENT")));
  EXPECT_FALSE(run->main->WorksheetWindow()->HasUnsavedChanges());
  const worksheet::Worksheet served = worksheet::LoadWorksheetFile(Transfer("survey.wor")).worksheet;
  EXPECT_EQ(served.columns.at(1).values.size(), 4u);

  // Closing asks nothing and leaves the converted file as it was.
  run->main->Menus().Find("mnuFileCloseWorksheet")->Trigger();
  ASSERT_TRUE(run->WaitForPanel("ws", "No Current Worksheet "));
  EXPECT_THAT(MessagesAsked(), IsEmpty());
  EXPECT_EQ(testkit::ReadWholeFile(converted), convertedBytes);
}

// The server dies while the window holds an edit: the edit goes to the dead server when the
// window loses the activation before anybody noticed, or it still waits in the window. Either
// way the restarted server's worksheet holds it.
TEST_F(WorksheetByHand, AnEditMadeAsTheServerDiesReachesTheRestartedServer) {
  struct Road {
    const char* what;
    std::int32_t row;  // of X1's values
    const char* typed;
    bool sentToTheDeadServer;
  };
  const Road roads[] = {
      {"sent to the server as it died", 1, "41", true},
      {"still waiting in the window", 2, "42", false},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    const std::size_t asked = MessagesAsked().size();
    TypeIntoCell(road.row + 1, 1, road.typed);
    const pid_t old = Link().ServerProcessId();
    ASSERT_EQ(::kill(old, SIGKILL), 0);
    const auto deadline = std::chrono::steady_clock::now() + kBoundedWait;
    while (!ProcessEnded(old) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(ProcessEnded(old));
    if (road.sentToTheDeadServer) {
      const std::int32_t before = Link().Counters().command;
      ClickTheOutputWindow();
      ASSERT_EQ(Link().Counters().command, before + 1) << "the edit was not sent";
      ASSERT_EQ(MessagesAsked().size(), asked) << "the death was noticed before the edit went";
    }
    run->prompts.Answer(Reply::Yes, "The Tolvar Server is not running.");
    ASSERT_TRUE(WaitFor([&] { return Link().ServerProcessId() != old; }));
    ASSERT_TRUE(run->WaitUntilReady());
    ASSERT_TRUE(run->WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));

    // The new server writes its worksheet as it holds it after a command of its own.
    Run("NAMe X2 'After'");
    const worksheet::Worksheet served = worksheet::LoadWorksheetFile(Transfer("UNTITLED.WOR")).worksheet;
    ASSERT_GE(served.columns.at(0).values.size(), static_cast<std::size_t>(road.row));
    EXPECT_EQ(conv::CStr(served.columns[0].values[static_cast<std::size_t>(road.row) - 1]), road.typed);
    EXPECT_EQ(served.columns[1].name, "After");
    EXPECT_EQ(Shown(road.row + 1, 1), road.typed);
    EXPECT_FALSE(Window().Model().HasPendingGridChanges());
  }
  // The first edit survived the second restart too.
  EXPECT_EQ(worksheet::LoadWorksheetFile(Transfer("UNTITLED.WOR")).worksheet.columns[0].values.at(0), 41);
}

// Copies of worksheets the user replaced (File > New, Save As) go, and a clean exit takes the
// last one: the next start finds none and asks nothing, and the edits declined are gone.
TEST_F(WorksheetByHand, AfterNewSaveAsAndACleanExitTheNextStartAsksNothing) {
  const std::string data = installation.Root().string() + "/data/";
  fs::create_directories(data);
  worksheet::WorksheetSizes sizes;
  sizes.columns = 4;
  sizes.columnLength = 10;
  const std::string file = data + "survey.wor";
  worksheet::SaveWorksheetFile(worksheet::NewWorksheet(sizes), file);
  const std::string fileBytes = testkit::ReadWholeFile(file);

  run->prompts.AnswerFile(file);
  PressShortcut(Qt::Key_O);
  ASSERT_TRUE(run->WaitForPanel("ws", "Current Worksheet: survey.wor "));
  ASSERT_TRUE(run->WaitUntilReady());
  ASSERT_TRUE(fs::exists(Transfer("survey.wor")));
  TypeIntoCell(2, 1, "7");

  // File > New, declining to save the edit: the copy goes once the server has the new worksheet.
  run->prompts.Answer(Reply::No, kSaveQuestion);
  PressShortcut(Qt::Key_N);
  ASSERT_TRUE(run->WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
  ASSERT_TRUE(run->WaitUntilReady());
  EXPECT_FALSE(fs::exists(Transfer("survey.wor")));

  // Save As: the server goes on with the saved file, and the untitled copy goes.
  TypeIntoCell(2, 1, "8");
  const std::string saved = data + "kept.wor";
  run->prompts.AnswerFile(saved);
  run->main->ActivateChild(Window());
  run->main->Menus().Find("mnuFileSaveAs")->Trigger();
  ASSERT_TRUE(WaitFor([&] { return Link().CurrentWorksheetPath() == saved; }));
  ASSERT_TRUE(run->WaitUntilReady());
  EXPECT_EQ(worksheet::LoadWorksheetFile(saved).worksheet.columns[0].values.at(0), 8);
  EXPECT_THAT(WorksheetFilesIn(installation.TransferFolder()), IsEmpty());

  // File > Exit.
  run->main->Config().saveOutputOnExit.current = false;
  run->main->Menus().Find("mnuFileExit")->Trigger();
  ASSERT_TRUE(WaitFor([&] { return !run->main->IsLoaded(); }));
  EXPECT_THAT(MessagesAsked(), ElementsAre(kSaveQuestion));
  EXPECT_THAT(WorksheetFilesIn(installation.TransferFolder()), IsEmpty());
  run.reset();

  StartProgram();
  EXPECT_THAT(run->prompts.Questions(), IsEmpty());
  EXPECT_EQ(testkit::ReadWholeFile(file), fileBytes);  // the edit declined is nowhere
}

// A number the worksheet cannot hold: the message says why and what range it holds, the editor
// stays open on the cell with the text, and nothing is stored or sent.
TEST_F(WorksheetByHand, ANumberTooLargeForTheWorksheetIsRefusedWithItsRange) {
  ui::FlexGrid* grid = Window().GridControl(kColumnsGrid);
  const QRect cell = grid->View().CellRect(2, 1);
  QTest::mouseClick(grid->View().viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  ui::test::ProcessEvents();
  run->prompts.Answer(Reply::Ok, "This number is too large to be contained in a worksheet. \r\n"
                                 "It should be between 1E+35 and -1E+35");
  for (const char c : std::string_view("1e300")) QTest::keyClicks(QApplication::focusWidget(), QString(QChar(c)));
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_EQ(run->prompts.Unanswered(), 0u);
  EXPECT_TRUE(grid->IsEditing());
  EXPECT_EQ(grid->EditText(), "1e300");
  EXPECT_EQ(Shown(2, 1), "");
  ui::test::PressKey(Qt::Key_Escape);
  EXPECT_FALSE(run->main->WorksheetWindow()->HasUnsavedChanges());
}

}  // namespace
}  // namespace tolvar::shell::test
