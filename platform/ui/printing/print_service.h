#pragma once
// The print service: every printout of the program, its preview, page setup and printing to a
// file (a PDF), and saving a grid as rich text or as a web page.
//
// The document windows hand it what they show: the output and command windows their rich text
// box, the worksheet and table windows their grid, the graph windows the painting of their chart. Without preview
// it goes straight to the print dialogue; with preview it shows the window "Print Preview"
// (dlg_Printer), whose Print button does the same. Every question goes through the prompt
// service: the print dialogue, the file to print to (a file that exists is replaced only when
// the user says so), page setup, and the failures (no printer, a file that cannot be written),
// which are reported, never passed over.

#include <QDate>
#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/grid/grid_model.h"
#include "platform/ui/grid/grid_painter.h"
#include "platform/ui/printing/printout.h"
#include "platform/ui/prompts.h"

class QPageLayout;
class QTextDocument;

namespace tolvar::ui {
class Form;
class RichTextBox;
}  // namespace tolvar::ui

namespace tolvar::ui::printing {

class dlg_Printer;

enum class PrintOutcome { Printed, Cancelled, Failed };

class PrintService {
 public:
  // `today` gives the date of the running line (tests fix it).
  explicit PrintService(Prompts& prompts, std::function<QDate()> today = &QDate::currentDate);
  ~PrintService();
  PrintService(const PrintService&) = delete;
  PrintService& operator=(const PrintService&) = delete;

  // What the preview window's Help button shows: the help of `window` (the preview) at its help
  // context, as every dialogue's Help button does.
  void SetHelp(std::function<void(const Form& window)> showHelp) { showHelp_ = std::move(showHelp); }

  PrintOutcome PrintRichText(const RichTextBox& box, bool preview = false);
  PrintOutcome PrintRichText(const QTextDocument& document, bool preview = false);
  PrintOutcome PrintTable(const tolvar::grid::GridModel& grid, const grid::GridLook& look, bool preview = false);
  PrintOutcome PrintPicture(const QImage& picture, bool preview = false);
  // A drawing painted straight onto the page (Printout::Drawing): the graph windows' charts.
  PrintOutcome PrintDrawing(Printout::Painting paint, QSizeF shape, bool preview = false);

  // False when the file could not be written (the user was told).
  bool SaveGridAsRtf(const tolvar::grid::GridModel& grid, const std::filesystem::path& file);
  bool SaveGridAsHtml(const tolvar::grid::GridModel& grid, const std::filesystem::path& file);

  // The page-setup dialogue; true when the user changed the page.
  bool PageSetup(const std::string& title = "Page Setup");
  const PageSettings& Page() const { return page_; }
  QPageLayout PageLayout() const;

  // The print dialogue and the printing of `printout` (the preview's Print button).
  PrintOutcome Print(Printout& printout);

  // The preview window while it is shown; null otherwise.
  dlg_Printer* PreviewWindow() const { return preview_.get(); }
  QDate Today() const { return today_(); }
  void ShowHelp(const Form& window) const {
    if (showHelp_) showHelp_(window);
  }

 private:
  PrintOutcome ShowOrPrint(Printout printout, bool preview);
  PrintOutcome PrintToFile(Printout& printout, const PrintChoice& choice);
  PrintOutcome PrintOnPrinter(Printout& printout, const PrintChoice& choice);
  bool ReportSaveFailure(const std::filesystem::path& file, const std::string& reason);

  Prompts& prompts_;
  std::function<QDate()> today_;
  std::function<void(const Form& window)> showHelp_;
  PageSettings page_;
  std::unique_ptr<dlg_Printer> preview_;
};

}  // namespace tolvar::ui::printing
