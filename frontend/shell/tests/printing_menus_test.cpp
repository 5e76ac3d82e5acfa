// File > Print and Print Preview on the output window and the worksheet window, printed to a
// PDF file and read back with pdftotext (poppler-utils).

#include <gtest/gtest.h>

#include <QDate>
#include <QStandardPaths>
#include <QTimer>

#include <cstdlib>

#include "frontend/shell/frm_input.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/tests/program_fixture.h"
#include "frontend/shell/worksheet_window_host.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/menus.h"
#include "platform/ui/printing/dlg_printer.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/printing/printout.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/testing/printed_text.h"

namespace tolvar::shell::test {
namespace {

using ui::Reply;

using ui::test::InOrder;
using ui::test::PdfText;

// pdftotext ends each page with a form feed, so this returns what lies between the first and the
// second one. For "A\fB\fC", first is 1 and the next feed is at 3, so one character from position
// 2 gives "B". With no form feed the result is empty; with only one, the count wraps to a huge
// value and substr stops at the end of the text.
std::string SecondPage(const std::string& text) {
  const std::size_t first = text.find('\f');
  if (first == std::string::npos) return {};
  return text.substr(first + 1, text.find('\f', first + 1) - first - 1);
}

// Starts a program with its worksheet window for each test. A test queues its answers in
// run.prompts before it calls Choose, because the questions come up while the menu item is being
// triggered; only afterwards does it read the PDF.
class PrintingMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip returns from SetUp at once, so program stays null; GoogleTest then leaves out the
    // test body that would dereference it.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
      GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    MainWindowOptions options = Quiet();
    options.worksheetWindowFactory = ProgramWorksheetWindow();
    program = std::make_unique<ProgramRun>(installation, std::move(options));
    program->Start();
    // The panel shows the untitled worksheet before the program is ready for commands, so both
    // waits are needed.
    ASSERT_TRUE(program->WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    ASSERT_TRUE(program->WaitUntilReady());
  }
  // The ASSERT leaves only this function, not the test that called it; after a missing menu item
  // the test goes on and fails at its later checks as well.
  void Choose(std::string_view name) {
    ui::MenuItem* item = program->main->Menus().Find(name);
    ASSERT_NE(item, nullptr) << name;
    item->Trigger();
  }
  const std::string runningLine = ui::printing::RunningLineText(QDate::currentDate());
  // Declared before program, so that it is destroyed after it: the program is built on this
  // installation.
  Installation installation;
  std::unique_ptr<ProgramRun> program;
};

TEST_F(PrintingMenusTest, TheOutputWindowPrintsToAPdfFileUnderTheRunningLine) {
  ProgramRun& run = *program;
  frmOutput& output = run.main->OutputForm();
  for (int i = 1; i <= 120; ++i) output.AppendText("Result line " + std::to_string(1000 + i) + "\r\n");
  run.main->ActivateChild(output);
  const fs::path pdf = installation.Root() / "output.pdf";
  // The print choice names no file here, so a second question asks for it; the answers are queued
  // in that order.
  run.prompts.AnswerPrint(ui::test::PrintToFileChoice()).AnswerFile(pdf.string());
  Choose("mnuFilePrint");
  const std::string text = PdfText(pdf);
  EXPECT_TRUE(InOrder(text, {runningLine, "Page 1", "Result line 1001", "Result line 1002"})) << text;
  // No line number is expected on the second page, since where the page breaks depends on the font
  // and the page size.
  EXPECT_TRUE(InOrder(SecondPage(text), {runningLine, "Page 2", "Result line"}));
  EXPECT_TRUE(InOrder(text, {"Result line 1001", "Result line 1060", "Result line 1120"}));
}

// A line of output longer than the page wraps on paper instead of being cut at its edge. The
// print dialogue that names the file (as Qt's does) is the only question about the file.
TEST_F(PrintingMenusTest, LongOutputLinesWrapAndAFileNamedInThePrintDialogueIsAskedForOnce) {
  ProgramRun& run = *program;
  frmOutput& output = run.main->OutputForm();
  std::string line;
  // Sixty words of nine characters, value101 to value160, make one line of 540 characters. A line
  // cut at the page's edge would lose the last words, which the test looks for.
  for (int i = 1; i <= 60; ++i) line += "value" + std::to_string(100 + i) + " ";
  output.AppendText("Results\r\n" + line + "\r\nEnd of results\r\n");
  run.main->ActivateChild(output);
  const fs::path pdf = installation.Root() / "long.pdf";
  ui::PrintChoice choice = ui::test::PrintToFileChoice();
  choice.fileName = pdf.string();
  // Counted beforehand, so that the check below sees only what printing asks: one question, the
  // print dialogue, and none for a file.
  const std::size_t asked = run.prompts.Questions().size();
  run.prompts.AnswerPrint(choice);
  Choose("mnuFilePrint");
  ASSERT_EQ(run.prompts.Questions().size(), asked + 1);
  EXPECT_EQ(run.prompts.Questions().back().kind, ui::test::ScriptedPrompts::Kind::Print);
  const std::string text = PdfText(pdf);
  EXPECT_TRUE(InOrder(text, {"Results", "value101", "value130", "value159", "value160", "End of results"})) << text;
}

// A factor column prints its labels apart from the numbers in the column beside it.
TEST_F(PrintingMenusTest, AFactorsLabelsPrintApartFromTheNumbersBesideThem) {
  ProgramRun& run = *program;
  const fs::path data = installation.Root() / "data" / "heights.wor";
  fs::create_directories(data.parent_path());
  run.main->Link()->SendCommand("CREate @" + data.string() + ";COLumns 3 10");
  ASSERT_TRUE(WaitFor([&] { return run.Panel("ws").find("heights.wor") != std::string::npos; })) << run.Panel("ws");
  ASSERT_TRUE(run.WaitUntilReady());
  // Each command waits for the one before it to finish. FACtor ties the codes 1 2 1 in X2 to the
  // labels F and M in L1, so the three rows should print F, M, F beside 162.5, 181 and 170.25.
  for (const char* command : {"ENTer X1;DATa 162.5 181 170.25", "ENTer L1\r\n\"F\"\r\n\"M\"\r\n",
                              "ENTer X2;DATa 1 2 1", "FACtor X2 L1"}) {
    run.main->Link()->SendCommand(command);
    ASSERT_TRUE(run.WaitUntilReady()) << command;
  }
  ui::ChildForm& window = run.main->WorksheetWindow()->Window();
  ASSERT_TRUE(WaitFor([&] { return window.IsShown(); }));
  run.main->ActivateChild(window);
  const fs::path pdf = installation.Root() / "heights.pdf";
  run.prompts.AnswerPrint(ui::test::PrintToFileChoice()).AnswerFile(pdf.string());
  Choose("mnuFilePrint");
  // pdftotext reads texts without a visible gap between them as one word.
  const std::string text = ui::test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).out;
  EXPECT_TRUE(InOrder(text, {"162.5", "F", "181", "M", "170.25", "F"})) << text;
  // Finding the texts in order is not enough, because "162.5F" would satisfy that too; the joined
  // forms must be absent.
  for (const char* joined : {"162.5F", "181M", "170.25F"}) EXPECT_EQ(text.find(joined), std::string::npos) << text;
  run.main->Link()->SendCommand("CLOse");
  EXPECT_TRUE(WaitFor([&] { return !window.IsLoaded(); }));
}

TEST_F(PrintingMenusTest, ACommandWindowPrintsItsText) {
  ProgramRun& run = *program;
  run.main->OpenTextWindow("", false);
  // Guards back(), which is undefined on an empty list.
  ASSERT_FALSE(run.main->TextWindows().empty());
  frmInput& window = *run.main->TextWindows().back();
  std::string text;
  for (int i = 1; i <= 90; ++i) text += "PRInt X" + std::to_string(i) + "\r\n";
  window.InputBox()->SetText(text);
  run.main->ActivateChild(window);
  const fs::path pdf = installation.Root() / "commands.pdf";
  run.prompts.AnswerPrint(ui::test::PrintToFileChoice()).AnswerFile(pdf.string());
  Choose("mnuFilePrint");
  const std::string printed = PdfText(pdf);
  EXPECT_TRUE(InOrder(printed, {runningLine, "Page 1", "PRInt X1", "PRInt X2"})) << printed;
  EXPECT_TRUE(InOrder(SecondPage(printed), {runningLine, "Page 2", "PRInt X"}));
  // The answer is queued only if the window counts as changed, as the question is about saving
  // edited text.
  if (window.Changed()) run.prompts.Answer(ui::Reply::No, "Do you want to save  the edited text?");
}

TEST_F(PrintingMenusTest, TheWorksheetGridPrintsItsCellsInOrderAndPreviewsFirst) {
  ProgramRun& run = *program;
  std::string values;
  // Each value brings its own leading space, so the list can follow "DATa" directly. The values
  // 5001 to 5150 fill the 150 rows the worksheet is created with.
  for (int i = 1; i <= 150; ++i) values += " " + std::to_string(5000 + i);
  const fs::path data = installation.Root() / "data" / "print.wor";
  fs::create_directories(data.parent_path());
  run.main->Link()->SendCommand("CREate @" + data.string() + ";COLumns 3 150");
  ASSERT_TRUE(WaitFor([&] { return run.Panel("ws").find("print.wor") != std::string::npos; })) << run.Panel("ws");
  ASSERT_TRUE(run.WaitUntilReady());
  run.main->Link()->SendCommand("ENTer X1;DATa" + values);
  ASSERT_TRUE(run.WaitUntilReady());
  ui::ChildForm& window = run.main->WorksheetWindow()->Window();
  ASSERT_TRUE(WaitFor([&] { return window.IsShown(); }));
  run.main->ActivateChild(window);

  const fs::path pdf = installation.Root() / "grid.pdf";
  // Help in the preview shows the dialogue help (not installed here: the user is told).
  run.prompts.Answer(Reply::Ok, "The help is not installed on this computer.")
      .AnswerPrint(ui::test::PrintToFileChoice())
      .AnswerFile(pdf.string());
  int previewPages = 0;
  QObject userSteps;  // ends the step below with the test
  // Choose does not return while the preview is open, so the clicks must be scheduled before it
  // and run from the event loop. If the preview is missing, the ASSERT leaves only the lambda, and
  // previewPages stays 0 and fails the page check below.
  QTimer::singleShot(0, &userSteps, [&] {
    ui::printing::dlg_Printer* preview = run.main->Printing().PreviewWindow();
    ASSERT_NE(preview, nullptr);
    // Read before cmdPrint is clicked, since printing closes the preview.
    previewPages = preview->PageCount();
    // Saves a picture of the preview only when the environment names a folder for it.
    if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"))
      preview->Window()->grab().save(QString::fromStdString(std::string(folder) + "/print_preview_worksheet.png"));
    preview->Find<ui::CommandButton>("cmdHelp")->Click();
    preview->Find<ui::CommandButton>("cmdPrint")->Click();
  });
  Choose("mnuFilePrintPreview");
  EXPECT_EQ(run.main->Printing().PreviewWindow(), nullptr);
  ASSERT_FALSE(run.HelpService().Calls().empty());
  EXPECT_EQ(run.HelpService().Calls().back().kind, ui::Help::Kind::Context);
  // The file name is appended to helpFolder with no separator between them.
  EXPECT_EQ(run.HelpService().Calls().back().file, run.main->Session().Folders().helpFolder + "Dialogue.hlp");
  const std::string text = PdfText(pdf);
  EXPECT_GE(previewPages, 2);
  EXPECT_TRUE(InOrder(text, {runningLine, "Page 1", "X1", "5001", "5002", "5003"})) << text;
  // The column heading X1 is expected again on the second page, not just above the first rows.
  EXPECT_TRUE(InOrder(SecondPage(text), {runningLine, "Page 2", "X1"}));
  // The first, a middle and the last value show that the rows run on across the pages without
  // losing the end.
  EXPECT_TRUE(InOrder(text, {"5001", "5075", "5150"}));
  // Closes the worksheet and waits for its window to unload before the fixture is taken down.
  run.main->Link()->SendCommand("CLOse");
  EXPECT_TRUE(WaitFor([&] { return !window.IsLoaded(); }));
}

}  // namespace
}  // namespace tolvar::shell::test
