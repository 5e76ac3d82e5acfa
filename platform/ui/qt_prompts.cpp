#include "platform/ui/qt_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "platform/ui/folder_browse.h"
#include "platform/ui/waiting.h"

namespace tolvar::ui {
namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// The room a title bar takes beside its title (the window's icon, minimise, maximise and close
// buttons, margins), in lines of the title's font.
constexpr int kTitleBarDecorationLines = 8;

QWidget* Owner() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : QApplication::activeWindow();
}

std::vector<QMessageBox::StandardButton> ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MessageButtons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MessageButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MessageButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MessageButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    case MessageButtons::Ok: break;
  }
  return {QMessageBox::Ok};
}

Reply ReplyOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Cancel: return Reply::Cancel;
    case QMessageBox::Abort: return Reply::Abort;
    case QMessageBox::Retry: return Reply::Retry;
    case QMessageBox::Ignore: return Reply::Ignore;
    case QMessageBox::Yes: return Reply::Yes;
    case QMessageBox::No: return Reply::No;
    default: return Reply::Ok;
  }
}

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// "Worksheets (*.wor)" with the patterns *.wor -> the Qt form; the description is shown as it
// stands (HideNameFilterDetails drops the pattern part that Qt reads).
QString QtFilter(const FilterEntry& entry) {
  QStringList patterns;
  for (const std::string& pattern : entry.patterns) patterns << ToQt(pattern);
  return ToQt(entry.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Window systems cut a title that is wider than its box ("Tolva... dows"), and a short message
// makes a narrow box: the box is made wide enough for its whole title, in a bold title font,
// beside the system's icon and buttons, but never wider than most of the screen.
void MakeRoomForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  int width = metrics.horizontalAdvance(box.windowTitle()) + kTitleBarDecorationLines * metrics.height();
  if (const QScreen* screen = box.screen()) width = std::min(width, screen->availableGeometry().width() * 4 / 5);
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// A message box that knows whether Esc or the close box ended it: both otherwise report its
// escape button as pressed, which a question may give another meaning.
class MessageWindow final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool Dismissed() const { return dismissed_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel) && escapeButton()) dismissed_ = true;
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (!clickedButton() && escapeButton()) dismissed_ = true;  // a box without one stays up
    QMessageBox::closeEvent(event);
  }

 private:
  bool dismissed_ = false;
};

}  // namespace

Reply QtPrompts::AskMessage(const MessageRequest& request) {
  MessageWindow box(IconOf(request.icon), ToQt(request.title), ToQt(request.text), QMessageBox::NoButton, Owner());
  MakeRoomForTitle(box);
  const std::vector<QMessageBox::StandardButton> buttons = ButtonsOf(request.buttons);
  for (QMessageBox::StandardButton button : buttons) box.addButton(button);
  const auto chosenDefault = static_cast<std::size_t>(request.defaultButton);
  box.setDefaultButton(buttons[chosenDefault < buttons.size() ? chosenDefault : 0]);
  // Esc answers Cancel, or No, when the box has one; otherwise the box cannot be escaped.
  for (QMessageBox::StandardButton escape : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
    if (std::find(buttons.begin(), buttons.end(), escape) != buttons.end()) {
      box.setEscapeButton(escape);
      break;
    }
  box.exec();
  if (box.Dismissed()) return Reply::Dismissed;
  // A box closed without a button press otherwise (reject) counts as its escape button.
  QAbstractButton* pressed = box.clickedButton() ? box.clickedButton() : box.escapeButton();
  return ReplyOf(box.standardButton(pressed));
}

std::optional<std::string> QtPrompts::AskInput(const InputRequest& request) {
  bool accepted = false;
  const QString text = QInputDialog::getText(Owner(), ToQt(request.title), ToQt(request.prompt), QLineEdit::Normal,
                                             ToQt(request.defaultText), &accepted);
  if (!accepted) return std::nullopt;
  return text.toStdString();
}

FileChoice QtPrompts::AskFile(const FileRequest& request) {
  QFileDialog box(Owner(), ToQt(request.title), ToQt(request.initialFolder));
  box.setOption(QFileDialog::DontUseNativeDialog);  // filters match without regard to case
  box.setOption(QFileDialog::HideNameFilterDetails);
  const bool save = request.mode == FileMode::Save;
  box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  box.setFileMode(save || !(request.flags & kFileMustExist) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save && !(request.flags & kFileOverwritePrompt)) box.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  QStringList descriptions;  // what the box shows and reports for each filter
  for (const FilterEntry& entry : ParseFilter(request.filter)) {
    filters << QtFilter(entry);
    descriptions << ToQt(entry.description);
  }
  if (!filters.isEmpty()) {
    box.setNameFilters(filters);
    const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
    box.selectNameFilter(filters.at(index - 1));
  }
  QString extension = ToQt(request.defaultExtension);
  if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
  if (!extension.isEmpty()) box.setDefaultSuffix(extension);
  if (!request.fileName.empty()) box.selectFile(ToQt(request.fileName));

  FileChoice choice;
  choice.flags = request.flags & ~static_cast<std::uint32_t>(kFileReadOnlyChecked);
  choice.filterIndex = request.filterIndex;
  // A pattern in the name field ("*.tgt", as proposed) names no file: the box stays up.
  const auto isPattern = [](const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
  };
  do {
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return choice;
  } while (isPattern(box.selectedFiles().front()));
  choice.cancelled = false;
  choice.path = box.selectedFiles().front().toStdString();
  const QString selected = box.selectedNameFilter();
  for (qsizetype i = 0; i < filters.size(); ++i)
    if (filters.at(i) == selected || descriptions.at(i) == selected) {
      choice.filterIndex = static_cast<int>(i) + 1;
      break;
    }
  return choice;
}

std::optional<std::string> QtPrompts::AskFolder(const FolderRequest& request) {
  dlg_FolderBrowse chooser(*this);
  chooser.FolderBrowseResult = request.startFolder;
  chooser.ShowModal();
  if (chooser.FolderBrowseResult.empty()) return std::nullopt;
  return chooser.FolderBrowseResult;
}

std::optional<FontChoice> QtPrompts::AskFont(const FontChoice& initial, const std::string& title) {
  QFont font(ToQt(initial.name));
  // A font this computer lacks ("Courier New") is shown in the one the system puts in its place:
  // the dialogue starts from that one, which it lists, not from whatever stands first in its list.
  if (!QFontDatabase::hasFamily(font.family())) font.setFamily(QFontInfo(font).family());
  font.setPointSizeF(initial.size);
  font.setBold(initial.bold);
  font.setItalic(initial.italic);
  font.setUnderline(initial.underline);
  font.setStrikeOut(initial.strikethrough);
  // The dialogue selects its starting face by style name, and knows an upright face only as
  // "Normal" or "Regular": one called "Book" would leave it on the first face it lists, an
  // oblique one. The name of the face the font is drawn in is found whatever it is called.
  const QString face = QFontInfo(font).styleName();
  if (!face.isEmpty() && QFontDatabase::styles(font.family()).contains(face)) font.setStyleName(face);
  bool accepted = false;
  const QFont chosen = QFontDialog::getFont(&accepted, font, Owner(), ToQt(title));
  if (!accepted) return std::nullopt;
  return FontChoice{chosen.family().toStdString(), chosen.pointSizeF(), chosen.bold(), chosen.italic(),
                    chosen.underline(), chosen.strikeOut()};
}

std::optional<Colour> QtPrompts::AskColour(const Colour& initial, const std::string& title) {
  const QColor chosen = QColorDialog::getColor(QColor(initial.red, initial.green, initial.blue), Owner(), ToQt(title));
  if (!chosen.isValid()) return std::nullopt;
  return Colour{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                static_cast<std::uint8_t>(chosen.blue())};
}

bool QtPrompts::AskWait(const WaitRequest& request, const std::function<bool()>& running) {
  // A busy bar with Cancel, shown only when the wait lasts (a quick conversion shows nothing).
  QProgressDialog progress(ToQt(request.text), QObject::tr("&Cancel"), 0, 0, Owner());
  progress.setWindowTitle(ToQt(request.title));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(400);
  progress.setAutoReset(false);
  progress.setValue(0);
  while (running()) {
    if (progress.wasCanceled()) return false;
    Pause(std::chrono::milliseconds(20));
  }
  return true;
}

std::optional<PrintChoice> QtPrompts::AskPrint(const PrintRequest& request) {
  QPrinter printer;
  QPrintDialog dialog(&printer, Owner());
  dialog.setWindowTitle(ToQt(request.title));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                    QAbstractPrintDialog::PrintShowPageSize);
  dialog.setMinMax(1, std::max(1, request.pageCount));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  PrintChoice choice;
  choice.printer = printer.printerName().toStdString();
  choice.toFile = printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
  choice.fileName = printer.outputFileName().toStdString();
  if (printer.printRange() == QPrinter::PageRange) {
    choice.fromPage = printer.fromPage();
    choice.toPage = printer.toPage();
  }
  choice.copies = printer.copyCount();
  return choice;
}

std::optional<PageSettings> QtPrompts::AskPageSetup(const PageSettings& initial, const std::string& title) {
  QPrinter printer;
  const QPageSize size(QSizeF(initial.widthMm, initial.heightMm), QPageSize::Millimeter);
  printer.setPageLayout(QPageLayout(size, initial.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(initial.leftMm, initial.topMm, initial.rightMm, initial.bottomMm),
                                    QPageLayout::Millimeter));
  QPageSetupDialog dialog(&printer, Owner());
  dialog.setWindowTitle(ToQt(title));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QPageLayout layout = printer.pageLayout();
  const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  PageSettings chosen;
  chosen.paper = layout.pageSize().name().toStdString();
  chosen.widthMm = mm.width();
  chosen.heightMm = mm.height();
  chosen.landscape = layout.orientation() == QPageLayout::Landscape;
  chosen.leftMm = margins.left();
  chosen.topMm = margins.top();
  chosen.rightMm = margins.right();
  chosen.bottomMm = margins.bottom();
  return chosen;
}

}  // namespace tolvar::ui
