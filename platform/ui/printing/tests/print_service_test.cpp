// The print service end to end: printouts written as PDF files and read back with pdftotext
// (poppler-utils), the questions it asks through the prompt service, and the preview window.

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/printing/dlg_printer.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/testing/printed_text.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "testing/files.h"
#include "testing/locales.h"
#include "testing/scratch_folder.h"

namespace tolvar::ui::printing {
namespace {

namespace fs = std::filesystem;
using test::InOrder;
using test::PdfText;
using test::ScriptedPrompts;
using testkit::ScratchFolder;

// Day and month both have one digit and the year ends in 07, so missing zero padding would show in
// the running line.
const QDate kDay(2007, 3, 5);

// Each test scripts the answers to the questions it expects, prints, then reads the PDF back.
// Without pdftotext there is nothing to read back with, so SetUp skips the test before its body
// runs.
class PrintServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
      GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
  }
  // Declared before the service, which keeps a reference to it: members are built in this order
  // and destroyed in reverse, so the prompts outlive the service.
  ScriptedPrompts prompts;
  PrintService service{prompts, [] { return kDay; }};
  ScratchFolder folder;
};

std::unique_ptr<QTextDocument> OutputLines(int count) {
  auto document = std::make_unique<QTextDocument>();
  QString text;
  for (int i = 1; i <= count; ++i) text += QStringLiteral("Output line %1 of the run\n").arg(i, 3, 10, QChar('0'));
  document->setPlainText(text);
  return document;
}

TEST(RunningLineTest, TheDateIsDayMonthYearInEnglishWhateverTheLocale) {
  testkit::UnderEachLocale([] {
    EXPECT_EQ(RunningLineText(QDate(2007, 3, 5)), "Tolvar+ Printout on 05-Mar-07");
    // December takes the last entry of the month table, index 11.
    EXPECT_EQ(DayMonthYear(QDate(2010, 12, 31)), "31-Dec-10");
  });
}

TEST_F(PrintServiceTest, RichTextToAPdfFileHasTheRunningLineOnEveryPageAndTheLinesInOrder) {
  const fs::path pdf = folder.Path() / "output.pdf";
  // The answers follow the order of the questions: first the print dialogue, which chooses a file,
  // then the box that asks for its name. The file does not exist yet, so no question about
  // replacing it comes, and the count below stays at two.
  prompts.AnswerPrint(test::PrintToFileChoice()).AnswerFile(pdf.string());
  // 150 lines are more than one page holds, which the checks on later pages depend on.
  const auto document = OutputLines(150);
  EXPECT_EQ(service.PrintRichText(*document), PrintOutcome::Printed);
  ASSERT_EQ(prompts.Questions().size(), 2u);
  EXPECT_EQ(prompts.Questions()[1].title, "Print to file");
  const std::vector<std::string> pages = test::PdfPages(PdfText(pdf));
  ASSERT_GE(pages.size(), 2u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_NE(pages[i].find("Tolvar+ Printout on 05-Mar-07"), std::string::npos) << "page " << i + 1;
    EXPECT_NE(pages[i].find("Page " + std::to_string(i + 1)), std::string::npos) << "page " << i + 1;
  }
  const std::string all = PdfText(pdf);
  EXPECT_TRUE(InOrder(all, {"Output line 001", "Output line 002", "Output line 075", "Output line 150"}));
  // The running line is painted before the body and stands above it, so its page number must come
  // first in the page's text.
  EXPECT_TRUE(InOrder(pages[1], {"Page 2", "Output line"}));
}

TEST_F(PrintServiceTest, AGridPrintsItsCellsInOrderOverPages) {
  // One heading row and 120 rows of data. Row r holds h1000 + r and w2000 + r, so row 1 reads
  // h1001 and w2001, and each text tells both its row and its column.
  tolvar::grid::GridModel grid(121, 3, 1, 1);
  grid.SetTextMatrix(0, 1, "Height");
  grid.SetTextMatrix(0, 2, "Weight");
  for (int r = 1; r < 121; ++r) {
    grid.SetTextMatrix(r, 0, std::to_string(r));
    grid.SetTextMatrix(r, 1, "h" + std::to_string(1000 + r));
    grid.SetTextMatrix(r, 2, "w" + std::to_string(2000 + r));
  }
  const fs::path pdf = folder.Path() / "grid.pdf";
  prompts.AnswerPrint(test::PrintToFileChoice()).AnswerFile(pdf.string());
  EXPECT_EQ(service.PrintTable(grid, ui::grid::GridLook{}), PrintOutcome::Printed);
  const std::vector<std::string> pages = test::PdfPages(PdfText(pdf));
  ASSERT_GE(pages.size(), 2u);
  EXPECT_TRUE(InOrder(pages[0], {"Tolvar+ Printout on 05-Mar-07", "Page 1", "Height", "Weight", "h1001", "w2001",
                                 "h1002", "w2002"}));
  // The headings come again on the second page, then the rows it continues with.
  EXPECT_TRUE(InOrder(pages[1], {"Page 2", "Height", "Weight"}));
  // The first, a middle and the last data row, searched over the whole file: rows lost or shuffled
  // at a page break would upset this order.
  EXPECT_TRUE(InOrder(PdfText(pdf), {"h1001", "h1060", "h1120"}));
}

// The output window does not wrap its lines; on paper a line longer than the page is wrapped,
// never cut at the paper's edge.
TEST_F(PrintServiceTest, LinesLongerThanThePageWrapOntoTheNextLine) {
  QTextDocument document;
  QString line;
  // Sixty words of seven characters with their space make a line of 420 characters, too long for
  // the page's width.
  for (int i = 1; i <= 60; ++i) line += QStringLiteral("word%1 ").arg(i, 2, 10, QChar('0'));
  document.setPlainText(QStringLiteral("Short line\n") + line + QStringLiteral("\nLast line"));
  QTextOption noWrap = document.defaultTextOption();
  noWrap.setWrapMode(QTextOption::NoWrap);  // as the output window keeps it
  document.setDefaultTextOption(noWrap);
  const fs::path pdf = folder.Path() / "long.pdf";
  prompts.AnswerPrint(test::PrintToFileChoice()).AnswerFile(pdf.string());
  EXPECT_EQ(service.PrintRichText(document), PrintOutcome::Printed);
  const std::string text = PdfText(pdf);
  EXPECT_TRUE(InOrder(text, {"Short line", "word01", "word30", "word59", "word60", "Last line"})) << text;
  // Wrapped: the line's words stand on more than one printed line.
  const std::size_t first = text.find("word01");
  ASSERT_NE(first, std::string::npos);
  // If the long line were printed as one, the first line break after word01 would come after
  // word60. The check above has already found word60, so a missing word cannot make this pass.
  EXPECT_LT(text.find('\n', first), text.find("word60")) << text;
  // The window's own document still does not wrap.
  EXPECT_EQ(document.defaultTextOption().wrapMode(), QTextOption::NoWrap);
}

// A number and the factor label in the cell beside it print apart, as on the screen.
TEST_F(PrintServiceTest, NeighbouringCellsPrintWithRoomBetweenTheirTexts) {
  // Column 1 ends in right-aligned numbers just where column 2 begins with left-aligned texts, the
  // place where two neighbours come closest.
  tolvar::grid::GridModel grid(4, 3, 1, 1);
  grid.SetTextMatrix(0, 1, "Height");
  grid.SetTextMatrix(0, 2, "Sex");
  const char* rows[][2] = {{"162.5", "F"}, {"181", "M"}, {"170.25", "F"}};
  for (int r = 1; r <= 3; ++r) {
    grid.SetTextMatrix(r, 1, rows[r - 1][0]);  // numbers stand at the right of their cells
    grid.SetTextMatrix(r, 2, rows[r - 1][1]);  // texts at the left of theirs
  }
  const fs::path pdf = folder.Path() / "factor.pdf";
  prompts.AnswerPrint(test::PrintToFileChoice()).AnswerFile(pdf.string());
  EXPECT_EQ(service.PrintTable(grid, ui::grid::GridLook{}), PrintOutcome::Printed);
  // pdftotext reads texts without a visible gap as one word.
  const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).out;
  for (const char* joined : {"162.5F", "181M", "170.25F"}) EXPECT_EQ(text.find(joined), std::string::npos) << text;
  EXPECT_TRUE(InOrder(text, {"162.5", "F", "181", "M", "170.25", "F"})) << text;
}

// The print dialogue that names the file (as Qt's does when printing to a file) is the only
// question about it: no file box follows, and no second question about replacing it.
TEST_F(PrintServiceTest, AFileNamedInThePrintDialogueIsNotAskedForAgain) {
  const auto document = OutputLines(3);
  const fs::path pdf = folder.Path() / "named.pdf";
  // The file exists beforehand, so a question about replacing it would have its occasion; the
  // single recorded question shows that none was asked.
  testkit::WriteWholeFile(pdf, "old");
  PrintChoice choice = test::PrintToFileChoice();
  // The name given here is what lets the service pass over its own file box; the tests that leave
  // it out have to script an answer for that box.
  choice.fileName = pdf.string();
  prompts.AnswerPrint(choice);
  EXPECT_EQ(service.PrintRichText(*document), PrintOutcome::Printed);
  ASSERT_EQ(prompts.Questions().size(), 1u);
  EXPECT_EQ(prompts.Questions()[0].kind, ScriptedPrompts::Kind::Print);
  EXPECT_NE(PdfText(pdf).find("Output line 003"), std::string::npos);
}

// The PDF holds a single page, yet its running line says "Page 2": a range selects pages without
// numbering them again. The 150 lines make sure that a second page exists, as a range beyond the
// end would be pulled back to the last page.
TEST_F(PrintServiceTest, APageRangePrintsOnlyThosePages) {
  const fs::path pdf = folder.Path() / "range.pdf";
  PrintChoice choice = test::PrintToFileChoice();
  choice.fromPage = 2;
  choice.toPage = 2;
  prompts.AnswerPrint(choice).AnswerFile(pdf.string());
  const auto document = OutputLines(150);
  EXPECT_EQ(service.PrintRichText(*document), PrintOutcome::Printed);
  const std::vector<std::string> pages = test::PdfPages(PdfText(pdf));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Page 2"), std::string::npos);
}

TEST_F(PrintServiceTest, AFileThatExistsIsReplacedOnlyWhenTheUserSaysSo) {
  const fs::path pdf = folder.Path() / "kept.pdf";
  testkit::WriteWholeFile(pdf, "not a pdf");
  const auto document = OutputLines(3);
  // Declining counts as cancelling, not as failing, and the bytes on disk must be exactly those
  // written above.
  prompts.AnswerPrint(test::PrintToFileChoice()).AnswerFile(pdf.string()).Answer(Reply::No, "already exists");
  EXPECT_EQ(service.PrintRichText(*document), PrintOutcome::Cancelled);
  EXPECT_EQ(testkit::ReadWholeFile(pdf), "not a pdf");

  // The same questions again with the other reply; now the old contents must give way to a PDF
  // that can be read.
  prompts.AnswerPrint(test::PrintToFileChoice()).AnswerFile(pdf.string()).Answer(Reply::Yes, "already exists");
  EXPECT_EQ(service.PrintRichText(*document), PrintOutcome::Printed);
  EXPECT_NE(PdfText(pdf).find("Output line 003"), std::string::npos);
}

TEST_F(PrintServiceTest, CancellingAnyQuestionPrintsNothing) {
  const auto document = OutputLines(3);
  // Giving up at the print dialogue must end the matter there, so one question is recorded and no
  // file box follows.
  prompts.AnswerPrint(std::nullopt);
  EXPECT_EQ(service.PrintRichText(*document), PrintOutcome::Cancelled);
  EXPECT_EQ(prompts.Questions().size(), 1u);
  prompts.AnswerPrint(test::PrintToFileChoice()).AnswerFile(std::nullopt);
  EXPECT_EQ(service.PrintRichText(*document), PrintOutcome::Cancelled);
  // Neither round may leave anything on disk, not even an empty file.
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(PrintServiceTest, AFileThatCannotBeWrittenIsReported) {
  // The parent folder is never created, so opening the file fails. Nothing exists under that name
  // either, so the next question after the file box is the failure message and not the one about
  // replacing.
  const fs::path pdf = folder.Path() / "no such folder" / "out.pdf";
  prompts.AnswerPrint(test::PrintToFileChoice()).AnswerFile(pdf.string()).Answer(Reply::Ok, "Unable to print to the file");
  const auto document = OutputLines(3);
  // A file that cannot be written gives Failed, apart from Cancelled, which stands for the user's
  // own decision.
  EXPECT_EQ(service.PrintRichText(*document), PrintOutcome::Failed);
  EXPECT_EQ(prompts.Questions().back().icon, MessageIcon::Exclamation);
}

TEST_F(PrintServiceTest, PrintingWithoutAPrinterIsReported) {
  // With a printer present the default choice below would go to it, so the test runs just where
  // none is installed.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has printers";
  prompts.AnswerPrint(PrintChoice{}).Answer(Reply::Ok, "No printer is installed");
  const auto document = OutputLines(3);
  EXPECT_EQ(service.PrintRichText(*document), PrintOutcome::Failed);
}

TEST_F(PrintServiceTest, APictureFillsThePageWidthUnderTheRunningLine) {
  // Twice as wide as high, so on an upright page the width sets the scale and the picture fits on
  // one page. The checks read text, and so cover the page count and the running line.
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  const fs::path pdf = folder.Path() / "picture.pdf";
  prompts.AnswerPrint(test::PrintToFileChoice()).AnswerFile(pdf.string());
  EXPECT_EQ(service.PrintPicture(picture), PrintOutcome::Printed);
  const std::vector<std::string> pages = test::PdfPages(PdfText(pdf));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(InOrder(pages[0], {"Tolvar+ Printout on 05-Mar-07", "Page 1"}));
}

TEST_F(PrintServiceTest, ThePreviewShowsThePagesAndStaysOpenWhenPrintingIsCancelled) {
  const auto document = OutputLines(150);
  int pagesShown = 0;
  std::string caption;
  bool stillOpen = false;
  prompts.AnswerPrint(test::PrintToFileChoice()).AnswerFile(std::nullopt);  // the user gives up at the file box
  QObject userSteps;  // ends the steps below with the test
  // Showing the preview holds PrintRichText until the window closes, so the user's steps must be
  // queued before that call. The timer of 0 fires once the preview's event loop runs, when
  // PreviewWindow() is no longer null.
  QTimer::singleShot(0, &userSteps, [&] {
    dlg_Printer* window = service.PreviewWindow();
    ASSERT_NE(window, nullptr);
    caption = window->Caption();
    pagesShown = window->PageCount();
    // Setting TOLVAR_SCREENSHOTS to a folder keeps a picture of the window, taken before any
    // button is pressed; the test's result does not depend on it.
    if (std::getenv("TOLVAR_SCREENSHOTS"))
      window->Window()->grab().save(QString::fromStdString(std::string(std::getenv("TOLVAR_SCREENSHOTS")) + "/print_preview.png"));
    window->Find<CommandButton>("cmdPrint")->Click();
    // Click() returns after the print questions have been answered, so this reads the state that
    // the cancelled file box left. The Cancel button then closes the window, without which
    // PrintRichText would not return.
    stillOpen = window->IsLoaded();
    window->Find<CommandButton>("cmdCancel")->Click();
  });
  EXPECT_EQ(service.PrintRichText(*document, true), PrintOutcome::Cancelled);
  EXPECT_EQ(caption, "Print Preview");
  EXPECT_GE(pagesShown, 2);
  EXPECT_TRUE(stillOpen);
  // The service gives up its window before it returns, so a later preview starts with a new one.
  EXPECT_EQ(service.PreviewWindow(), nullptr);
}

TEST_F(PrintServiceTest, ThePreviewsHelpButtonShowsTheHelpOfThePreviewWindow) {
  std::vector<std::string> helpAskedFor;
  // Records the caption of the form handed over, which shows that help is asked for the preview
  // itself. Comparing the whole list below also proves that one click asks once.
  service.SetHelp([&](const Form& window) { helpAskedFor.push_back(window.Caption()); });
  const auto document = OutputLines(3);
  QObject userSteps;  // ends the steps below with the test
  QTimer::singleShot(0, &userSteps, [&] {
    dlg_Printer* window = service.PreviewWindow();
    ASSERT_NE(window, nullptr);
    window->Find<CommandButton>("cmdHelp")->Click();
    // Help leaves the preview open, so it still has to be closed for the call below to return.
    window->Find<CommandButton>("cmdCancel")->Click();
  });
  EXPECT_EQ(service.PrintRichText(*document, true), PrintOutcome::Cancelled);
  EXPECT_EQ(helpAskedFor, std::vector<std::string>{"Print Preview"});
}

TEST_F(PrintServiceTest, PrintingFromThePreviewClosesItAndPageSetupLaysTheDocumentOutAgain) {
  const auto document = OutputLines(150);
  const fs::path pdf = folder.Path() / "preview.pdf";
  PageSettings landscape;
  landscape.landscape = true;
  int portraitPages = 0, landscapePages = 0;
  // Scripted in the order of the clicks: page setup first, then the print dialogue and the file
  // box that the Print button brings up.
  prompts.AnswerPageSetup(landscape).AnswerPrint(test::PrintToFileChoice()).AnswerFile(pdf.string());
  QObject userSteps;  // ends the steps below with the test
  QTimer::singleShot(0, &userSteps, [&] {
    dlg_Printer* window = service.PreviewWindow();
    ASSERT_NE(window, nullptr);
    portraitPages = window->PageCount();
    window->Find<CommandButton>("cmdPageSetup")->Click();
    // Read straight after the page setup, so the preview must have laid the document out again by
    // the time Click() returns.
    landscapePages = window->PageCount();
    // No Cancel follows here: printing that succeeds closes the preview by itself, and this lets
    // PrintRichText return.
    window->Find<CommandButton>("cmdPrint")->Click();
  });
  EXPECT_EQ(service.PrintRichText(*document, true), PrintOutcome::Printed);
  // A landscape page is lower and holds fewer of these short lines, so the same 150 need more
  // pages.
  EXPECT_GT(landscapePages, portraitPages);
  EXPECT_TRUE(service.Page().landscape);
  // The file has as many pages as the preview last showed, so printing uses the changed page and
  // not the one the preview opened with.
  EXPECT_EQ(static_cast<int>(test::PdfPages(PdfText(pdf)).size()), landscapePages);
}

}  // namespace
}  // namespace tolvar::ui::printing
