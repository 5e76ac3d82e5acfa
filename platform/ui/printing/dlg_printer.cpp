/*
 * Shows a printout in Qt's preview control and offers to print it or change the page. Controls are
 * created first, then the window is placed at load and its contents are laid out at each resize.
 * The page settings belong to the print service: after a change they are copied to the preview's
 * printer and the pages are drawn again. Printing also goes through the service, which opens its
 * own output device, and the result is left for the service to read once the window has closed.
 */
#include "platform/ui/printing/dlg_printer.h"

#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/twips.h"

namespace tolvar::ui::printing {
namespace {

// With these sizes a button has (660 - 375) / 2 = 142 twips free above it.
constexpr int kButtonStrip = 660;  // twips below the preview
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 120;

}  // namespace

dlg_Printer::dlg_Printer(PrintService& service, Printout& printout)
    : Form("dlg_Printer"), service_(service), printout_(printout) {}

dlg_Printer::~dlg_Printer() = default;

void dlg_Printer::CreateControls() {
  SetCaption("Print Preview");
  Window()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint);
  // The preview control keeps a pointer to this printer without owning it, so the printer is made
  // first and held by the form.
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setDocName(QString::fromLatin1(kDocumentName));
  printer_->setPageLayout(service_.PageLayout());
  vp_ = new QPrintPreviewWidget(printer_.get(), Window());
  vp_->setObjectName(QStringLiteral("vp"));
  // Qt asks for the pages again each time the preview is rebuilt, so the printout must be able to
  // paint repeatedly. The painter ends with the call.
  QObject::connect(vp_, &QPrintPreviewWidget::paintRequested, vp_, [this](QPrinter* printer) {
    QPainter painter(printer);
    printout_.Paint(*printer, painter, service_.Today());
  });

  const auto button = [this](const char* name, const char* caption) {
    CommandButton& made = Add<CommandButton>(name);
    made.SetCaption(caption);
    return &made;
  };
  cmdPrint = button("cmdPrint", "&Print");
  cmdPageSetup = button("cmdPageSetup", "Page &Setup");
  cmdPrinterSetup = button("cmdPrinterSetup", "P&rinter Setup");
  cmdHelp = button("cmdHelp", "&Help");
  cmdCancel = button("cmdCancel", "&Cancel");
  cmdCancel->SetCancel(true);
  cmdPrint->OnClick = [this] { cmdPrint_Click(); };
  cmdPageSetup->OnClick = [this] {
    // PageSetup is false for a cancelled dialogue and for unchanged settings; the pages then stay
    // as they are.
    if (service_.PageSetup("Page Setup")) LayOutAgain();
  };
  cmdPrinterSetup->OnClick = [this] {
    if (service_.PageSetup("Printer Setup")) LayOutAgain();
  };
  cmdHelp->OnClick = [this] { service_.ShowHelp(*this); };
  cmdCancel->OnClick = [this] { Unload(); };
}

void dlg_Printer::Form_Load() {
  QRect place(QPoint(0, 0), QSize(900, 700));
  if (QWidget* owner = Window()->parentWidget() ? Window()->parentWidget()->window() : nullptr)
    place.moveCenter(owner->geometry().center());
  // Over a small main window the preview would reach above the screen, its title bar with it.
  if (const QScreen* screen = Window()->screen()) {
    const QRect area = screen->availableGeometry();
    // Shrunk before it is moved: a window larger than the screen would give std::clamp an upper
    // bound below its lower one, which is undefined.
    place.setSize(place.size().boundedTo(area.size()));
    // QRect's right edge is left + width - 1, hence the + 1. On an area from 0 to 1919 a window
    // 900 wide can start at 1020 at most.
    place.moveLeft(std::clamp(place.left(), area.left(), area.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), area.top(), area.bottom() + 1 - place.height()));
  }
  Window()->resize(place.size());
  Window()->move(place.topLeft());
  vp_->fitToWidth();
  Form_Resize();
}

void dlg_Printer::Form_Resize() {
  if (!vp_) return;
  const int width = Window()->width();
  const int strip = TwipsToPixels(kButtonStrip);
  vp_->setGeometry(0, 0, width, std::max(0, Window()->height() - strip));
  // The buttons in one row, centred in the strip.
  CommandButton* buttons[] = {cmdPrint, cmdPageSetup, cmdPrinterSetup, cmdHelp, cmdCancel};
  const int count = static_cast<int>(std::size(buttons));
  const int row = count * kButtonWidth + (count - 1) * kButtonGap;
  // Five buttons and four gaps take 7755 twips. In a window 13500 wide the row starts at 2872; in
  // one narrower than the row it starts at 0 and runs off the right.
  int left = std::max(0, PixelsToTwips(width) - row) / 2;
  const int top = PixelsToTwips(Window()->height()) - kButtonStrip + (kButtonStrip - kButtonHeight) / 2;
  for (CommandButton* b : buttons) {
    b->Move(left, top, kButtonWidth, kButtonHeight);
    left += kButtonWidth + kButtonGap;
  }
}

int dlg_Printer::PageCount() const { return vp_ ? vp_->pageCount() : 0; }

void dlg_Printer::LayOutAgain() {
  // The layout must be set before the update, which paints on this same printer.
  printer_->setPageLayout(service_.PageLayout());
  vp_->updatePreview();
}

void dlg_Printer::cmdPrint_Click() {
  if (service_.Print(printout_) != PrintOutcome::Printed) return;
  // Set before unloading, since ShowOrPrint reads it as soon as the modal call returns. A
  // cancelled or failed print returns above and leaves the window open.
  printed_ = true;
  Unload();
}

}  // namespace tolvar::ui::printing
