/*
 * Turns rich text, tables, pictures and drawings into printouts and takes each to a preview window
 * or straight to the print dialogue. Both roads end in Print, which counts the pages, asks for the
 * choices and then writes a PDF file or paints on a printer. The page settings are kept here and
 * converted afresh for each use, so the preview, the page count and the output follow the same
 * ones. Questions and failure messages go through the prompts object, and callers get only an
 * outcome. Saving a grid follows the same pattern, with true or false as its result.
 */
#include "platform/ui/printing/print_service.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextEdit>

#include <exception>
#include <system_error>

#include "platform/conventions/atomic_file.h"
#include "platform/ui/printing/dlg_printer.h"
#include "platform/ui/richtext/grid_table.h"
#include "platform/ui/richtext/rich_text_box.h"

namespace tolvar::ui::printing {
namespace {

namespace fs = std::filesystem;

// Shared by the page count and the PDF file, so the number given to the dialogue is laid out at
// the resolution the file will have.
constexpr int kPdfResolution = 1200;

// The pages a printout takes with `layout`, laid out on a PDF writer that writes nowhere.
int CountPages(Printout& printout, const QPageLayout& layout) {
  // Declared before the writer, which uses it until its own destruction.
  QBuffer nowhere;
  nowhere.open(QIODevice::WriteOnly);
  QPdfWriter writer(&nowhere);
  writer.setResolution(kPdfResolution);
  writer.setPageLayout(layout);
  return printout.PageCount(writer);
}

}  // namespace

// The date is held as a function and asked for at each printing, so a program left open past
// midnight prints the new day.
PrintService::PrintService(Prompts& prompts, std::function<QDate()> today)
    : prompts_(prompts), today_(std::move(today)) {}

PrintService::~PrintService() = default;

QPageLayout PrintService::PageLayout() const {
  // With FuzzyMatch a size close to a standard one is taken as that standard size. The orientation
  // turns the sheet: 210 by 297 mm in landscape is 297 wide and 210 high.
  const QPageSize size(QSizeF(page_.widthMm, page_.heightMm), QPageSize::Millimeter, QString::fromStdString(page_.paper),
                       QPageSize::FuzzyMatch);
  return QPageLayout(size, page_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(page_.leftMm, page_.topMm, page_.rightMm, page_.bottomMm), QPageLayout::Millimeter);
}

PrintOutcome PrintService::PrintRichText(const RichTextBox& box, bool preview) {
  return PrintRichText(*box.Editor()->document(), preview);
}

PrintOutcome PrintService::PrintRichText(const QTextDocument& document, bool preview) {
  return ShowOrPrint(Printout::RichText(document), preview);
}

PrintOutcome PrintService::PrintTable(const tolvar::grid::GridModel& grid, const grid::GridLook& look, bool preview) {
  return ShowOrPrint(Printout::Table(grid, look), preview);
}

PrintOutcome PrintService::PrintPicture(const QImage& picture, bool preview) {
  return ShowOrPrint(Printout::Picture(picture), preview);
}

PrintOutcome PrintService::PrintDrawing(Printout::Painting paint, QSizeF shape, bool preview) {
  return ShowOrPrint(Printout::Drawing(std::move(paint), shape), preview);
}

// The printout is taken by value because the preview holds only a reference to it; this copy lives
// until the modal window is gone.
PrintOutcome PrintService::ShowOrPrint(Printout printout, bool preview) {
  if (!preview) return Print(printout);
  if (preview_) return PrintOutcome::Cancelled;  // one preview at a time; it is modal
  preview_ = std::make_unique<dlg_Printer>(*this, printout);
  // Empties preview_ however the function is left, by an exception too; otherwise every later
  // preview would be refused as a second one. The return value is worked out before this runs,
  // while the window still exists.
  struct Gone {
    std::unique_ptr<dlg_Printer>& window;
    ~Gone() { window.reset(); }
  } gone{preview_};
  preview_->ShowModal();
  return preview_->Printed() ? PrintOutcome::Printed : PrintOutcome::Cancelled;
}

// True only when the settings really changed, which tells the preview whether to lay out its pages
// again.
bool PrintService::PageSetup(const std::string& title) {
  const std::optional<PageSettings> chosen = prompts_.ChoosePageSetup(page_, title);
  if (!chosen || *chosen == page_) return false;
  page_ = *chosen;
  return true;
}

PrintOutcome PrintService::Print(Printout& printout) {
  PrintRequest request;
  request.title = "Print";
  // Counted before the dialogue opens, with the current page settings, so that the request can
  // carry the number of pages.
  request.pageCount = CountPages(printout, PageLayout());
  const std::optional<PrintChoice> choice = prompts_.ChoosePrint(request);
  if (!choice) return PrintOutcome::Cancelled;
  return choice->toFile ? PrintToFile(printout, *choice) : PrintOnPrinter(printout, *choice);
}

PrintOutcome PrintService::PrintToFile(Printout& printout, const PrintChoice& choice) {
  // The print dialogue may have named the file already (and asked about replacing it): then it
  // is not asked for a second time.
  std::string path = choice.fileName;
  if (path.empty()) {
    FileRequest request;
    request.mode = FileMode::Save;
    request.title = "Print to file";
    request.filter = "PDF files (*.pdf)|*.pdf";
    request.filterIndex = 1;
    request.defaultExtension = ".pdf";
    const FileChoice file = prompts_.ChooseFile(request);
    if (file.cancelled || file.path.empty()) return PrintOutcome::Cancelled;
    path = file.path;
    // With an error code fs::exists does not throw. If the check itself fails, it counts as no
    // file: no question is asked, and any trouble is left to the write below.
    std::error_code error;
    if (fs::exists(fs::u8path(path), error) &&
        prompts_.MessageBox("The file " + path + " already exists.\r\nDo you want to replace it?", MessageButtons::YesNo,
                            MessageIcon::Exclamation, "Print to file") != Reply::Yes)
      return PrintOutcome::Cancelled;
  }

  // Drawn whole first, then written over the file as every file is.
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  {
    // The inner block ends the painter first and the writer next, which completes the PDF in the
    // buffer. Read before that, the bytes could lack the end of the document.
    QPdfWriter writer(&out);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(PageLayout());
    writer.setTitle(QString::fromLatin1(kDocumentName));
    writer.setCreator(QStringLiteral("Tolvar+"));
    QPainter painter(&writer);
    printout.Paint(writer, painter, today_(), choice.fromPage, choice.toPage);
  }
  try {
    // The view points into the buffer without copying, so `out` has to stay untouched until the
    // write is over. Only a FileWriteError becomes a message; other exceptions pass to the caller.
    const QByteArray& bytes = out.data();
    conv::WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const conv::FileWriteError& failure) {
    prompts_.MessageBox("Unable to print to the file " + path + "\r\n" + failure.reason(), MessageButtons::Ok,
                        MessageIcon::Exclamation, "Print to file");
    return PrintOutcome::Failed;
  }
  return PrintOutcome::Printed;
}

PrintOutcome PrintService::PrintOnPrinter(Printout& printout, const PrintChoice& choice) {
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  if (printers.isEmpty()) {
    prompts_.MessageBox("No printer is installed.\r\nChoose printing to a file to make a PDF file instead.",
                        MessageButtons::Ok, MessageIcon::Exclamation, "Print");
    return PrintOutcome::Failed;
  }
  const QString name = QString::fromStdString(choice.printer);
  // The name comes from the dialogue's answer and is checked against the printers present now, so
  // an unknown one gets its own message rather than a general failure.
  if (!printers.contains(name)) {
    prompts_.MessageBox("The printer \"" + choice.printer + "\" is not available.", MessageButtons::Ok,
                        MessageIcon::Exclamation, "Print");
    return PrintOutcome::Failed;
  }
  QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
  printer.setDocName(QString::fromLatin1(kDocumentName));
  printer.setPageLayout(PageLayout());
  // A count of 0 or less prints one copy.
  printer.setCopyCount(std::max(1, choice.copies));
  // Created without a device so that the result of begin can be tested. It is declared after the
  // printer and is thus destroyed before it.
  QPainter painter;
  if (!printer.isValid() || !painter.begin(&printer)) {
    prompts_.MessageBox("Unable to print on the printer \"" + choice.printer + "\".", MessageButtons::Ok,
                        MessageIcon::Exclamation, "Print");
    return PrintOutcome::Failed;
  }
  printout.Paint(printer, painter, today_(), choice.fromPage, choice.toPage);
  // Ended by hand, since the destructor would drop the result, and a failure at this last step
  // would pass for a printed document.
  if (!painter.end()) {
    prompts_.MessageBox("Printing on \"" + choice.printer + "\" failed.", MessageButtons::Ok, MessageIcon::Exclamation,
                        "Print");
    return PrintOutcome::Failed;
  }
  return PrintOutcome::Printed;
}

// The result is false in every case, so that a caller can report and return in one statement.
bool PrintService::ReportSaveFailure(const fs::path& file, const std::string& reason) {
  prompts_.MessageBox("Unable to save the file " + file.string() + "\r\n" + reason, MessageButtons::Ok,
                      MessageIcon::Exclamation);
  return false;
}

bool PrintService::SaveGridAsRtf(const tolvar::grid::GridModel& grid, const fs::path& file) {
  try {
    // The qualifier picks the free function; the bare name would find this member instead.
    richtext::SaveGridAsRtf(grid, file);
    return true;
  } catch (const std::exception& error) {
    return ReportSaveFailure(file, error.what());
  }
}

// As with RTF, any standard exception ends in a message, so a caller that gets false need not show
// its own.
bool PrintService::SaveGridAsHtml(const tolvar::grid::GridModel& grid, const fs::path& file) {
  try {
    richtext::SaveGridAsHtml(grid, file);
    return true;
  } catch (const std::exception& error) {
    return ReportSaveFailure(file, error.what());
  }
}

}  // namespace tolvar::ui::printing
