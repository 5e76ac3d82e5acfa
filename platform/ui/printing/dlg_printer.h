#pragma once
// The window "Print Preview": the laid-out pages in Qt's preview control `vp` above a strip of
// buttons (Print, Page Setup, Printer Setup, Help, Cancel). Print asks as printing without
// preview does and closes the window once printed; a cancelled print dialogue or file choice
// leaves the window open.


#include "platform/ui/form.h"
#include "platform/ui/printing/printout.h"

class QPrinter;
class QPrintPreviewWidget;

namespace tolvar::ui {
class CommandButton;
}

namespace tolvar::ui::printing {

class PrintService;

class dlg_Printer final : public Form {
 public:
  dlg_Printer(PrintService& service, Printout& printout);
  ~dlg_Printer() override;

  QPrintPreviewWidget* Preview() const { return vp_; }
  int PageCount() const;
  bool Printed() const { return printed_; }

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Resize() override;

 private:
  void cmdPrint_Click();
  void LayOutAgain();

  PrintService& service_;
  Printout& printout_;
  std::unique_ptr<QPrinter> printer_;
  QPrintPreviewWidget* vp_ = nullptr;  // a child of the window
  CommandButton* cmdPrint = nullptr;
  CommandButton* cmdPageSetup = nullptr;
  CommandButton* cmdPrinterSetup = nullptr;
  CommandButton* cmdHelp = nullptr;
  CommandButton* cmdCancel = nullptr;
  bool printed_ = false;
};

}  // namespace tolvar::ui::printing
