#include "frontend/shell/frm_output.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <utility>

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/shell/document_members.h"
#include "frontend/shell/keyword_help_key.h"
#include "frontend/shell/window_families.h"
#include "frontend/shell/window_placement.h"
#include "platform/conventions/atomic_file.h"
#include "platform/ui/help.h"
#include "platform/ui/prompts.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/richtext/text_file.h"

namespace tolvar::shell {
namespace {

namespace richtext = ui::richtext;

constexpr std::string_view kProgramCaption = "Tolvar+ for Windows";
constexpr std::string_view kOutputFilter = "Output files (*.out)|*.out|Rich Text Format (*.rtf)|*.rtf";
constexpr double kOutputFontSize = 10;
constexpr int kBreaksBetweenOutputs = 2;  // one blank line

constexpr std::size_t OutputWindowRecord() { return static_cast<std::size_t>(config::WindowKind::Output); }

std::string Banner(const std::string& versionText) {
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  std::string banner(kProgramCaption);
  banner.append(" - ").append(versionText).append("\r\n started on ");
  banner.append(locale.toString(now.date(), QLocale::ShortFormat).toStdString()).append(" at ");
  // The regional time with its seconds, without the time zone.
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  timeFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
  banner.append(locale.toString(now.time(), timeFormat.trimmed()).toStdString()).append("\r\n\r\n");
  return banner;
}

// The line breaks (CR LF, LF or CR) that start `text`: their number, and the text after them.
std::string_view LeadingBreaks(std::string_view text, int& count) {
  std::size_t at = 0;
  count = 0;
  while (at < text.size() && (text[at] == '\r' || text[at] == '\n')) {
    at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    ++count;
  }
  return text.substr(at);
}

// Where two outputs meet there is at most the one blank line that the link puts between a
// command's output and the next (two line breaks in a row): the breaks that would make more are
// dropped from the new text's start, and a run at its end is cut to two. `breaksBefore` is the
// number of line breaks the output already ends with.
std::string JoinedOutput(std::string_view text, int breaksBefore) {
  int leading = 0;
  std::string_view rest = LeadingBreaks(text, leading);
  const int keptLeading = std::clamp(kBreaksBetweenOutputs - breaksBefore, 0, std::min(leading, kBreaksBetweenOutputs));
  std::string joined;
  for (int i = 0; i < keptLeading; ++i) joined += "\r\n";
  // The run of breaks at the end: everything after the last character that is not one.
  const std::size_t last = rest.find_last_not_of("\r\n");
  if (last == std::string_view::npos) return joined;
  joined += rest.substr(0, last + 1);
  int trailing = 0;
  LeadingBreaks(rest.substr(last + 1), trailing);
  for (int i = 0; i < std::min(trailing, kBreaksBetweenOutputs); ++i) joined += "\r\n";
  return joined;
}

}  // namespace

frmOutput::frmOutput(ui::MdiFrame& frame, OutputWindowServices services)
    : ChildForm("frmOutput", frame), services_(std::move(services)) {
  OfferDocumentMembers(commands_, *this);
}

frmOutput::~frmOutput() = default;

void frmOutput::CreateControls() {
  SetCaption(std::string(kOutputCaption));
  rtbOutput = &Add<ui::RichTextBox>("rtbOutput");
  richtext::CharFormat design;
  design.fontName = "Courier New";
  design.size = kOutputFontSize;
  rtbOutput->SetDefaultFormat(design);
  rtbOutput->SetWrapAtWindow(false);  // columns of output keep their lines
  rtbOutput->OnChange = [this] { rtbOutput_Change(); };
  rtbOutput->OnKeyDown = [this](ui::KeyArgs& key) { rtbOutput_KeyDown(key); };
  rtbOutput->OnKeyPress = [this](int& keyAscii) { rtbOutput_KeyPress(keyAscii); };
  keywordHelpKey_ = std::make_unique<KeywordHelpKey>(
      [this] { return outputEnd_ && QString::fromStdString(TypedCommand()).size() >= 3; });
  rtbOutput->Editor()->installEventFilter(keywordHelpKey_.get());
}

void frmOutput::Form_Load() {
  services_.families.windowList.Add(std::string(kOutputCaption), *this);
  PlaceChildWindow(*this, Frame(), services_.config.windowPositions[OutputWindowRecord()], 0);
  SetChanged(false);
  typing_ = false;
  loading_ = true;
  rtbOutput->SetText(Banner(services_.config.versionText));
  outputEnd_ = std::make_unique<QTextCursor>(rtbOutput->Editor()->document());
  outputEnd_->setKeepPositionOnInsert(true);
  SetOutputEnd(DocumentLength());
  rtbOutput->SetSelStart(rtbOutput->TextLength());
}

void frmOutput::Form_Activate() {
  if (services_.onActivation) services_.onActivation(true);
}

void frmOutput::Form_Deactivate() {
  if (services_.onActivation) services_.onActivation(false);
}

void frmOutput::Form_Resize() {
  if (rtbOutput) rtbOutput->Move(0, 0, ScaleWidth(), ScaleHeight());
}

void frmOutput::Form_QueryUnload(bool& cancel, ui::UnloadMode mode) {
  // The log of the run stays open until the program ends.
  if (mode == ui::UnloadMode::ControlMenu || mode == ui::UnloadMode::Code)
    cancel = true;
  else
    cancel = !CloseForm();
}

void frmOutput::Form_Unload(bool& /*cancel*/) {
  services_.families.windowList.Remove(std::string(kOutputCaption));
  outputEnd_.reset();
}

int frmOutput::BreaksBefore(int documentPosition) const {
  const QTextDocument& document = *rtbOutput->Editor()->document();
  int breaks = 0;
  for (int at = documentPosition - 1; breaks < kBreaksBetweenOutputs; --at, ++breaks) {
    if (at < 0) return kBreaksBetweenOutputs;  // the top of the window needs no blank line
    const QChar c = document.characterAt(at);
    if (c != QChar::ParagraphSeparator && c != QChar::LineSeparator) break;
  }
  return breaks;
}

int frmOutput::DocumentLength() const { return rtbOutput->Editor()->document()->characterCount() - 1; }

void frmOutput::SetOutputEnd(int documentPosition) {
  outputEnd_->setPosition(std::clamp(documentPosition, 0, DocumentLength()));
}

int frmOutput::OutputEnd() const {
  if (!outputEnd_ || !rtbOutput) return 0;
  // In the box's positions: every line break before it counts two.
  QTextCursor probe(*outputEnd_);
  return probe.position() + probe.block().blockNumber();
}

void frmOutput::AppendText(const std::string& text, const std::string& fontName, int fontSizeIncrease, bool bold) {
  AppendText(std::string_view(text), fontName, fontSizeIncrease, bold ? std::optional<bool>(true) : std::nullopt);
}

void frmOutput::AppendText(std::string_view text, std::string_view fontName, int fontSizeIncrease,
                           std::optional<bool> bold, std::optional<bool> italic) {
  if (text.empty()) return;
  if (!IsLoaded()) Load();
  ui::RichTextBox& box = *rtbOutput;
  QTextEdit& edit = *box.Editor();

  // What the user types next keeps the format it had.
  const std::optional<std::string> keptName = box.SelFontName();
  const std::optional<double> keptSize = box.SelFontSize();
  const std::optional<bool> keptBold = box.SelBold();
  const std::optional<bool> keptItalic = box.SelItalic();
  const std::optional<std::uint32_t> keptColour = box.SelColor();

  const int end = std::min(outputEnd_->position(), DocumentLength());
  QTextCursor caret(edit.document());
  caret.setPosition(end);
  edit.setTextCursor(caret);
  const std::string joined = JoinedOutput(text, BreaksBefore(end));
  text = joined;

  if (DocumentLength() != end && typing_) {
    // A command is being typed: the output goes in before it, unformatted.
    const int before = DocumentLength();
    box.SetSelText(text);
    SetOutputEnd(end + (DocumentLength() - before));
  } else {
    // Whatever follows the output (a command submitted with Enter) is replaced.
    caret.setPosition(DocumentLength(), QTextCursor::KeepAnchor);
    edit.setTextCursor(caret);
    box.SetSelText(text);
    const int newEnd = DocumentLength();
    // Formatting: the new text without its last character.
    QTextCursor formatted(edit.document());
    formatted.setPosition(end);
    formatted.setPosition(std::max(end, newEnd - 1), QTextCursor::KeepAnchor);
    edit.setTextCursor(formatted);
    if (bold) box.SetSelBold(*bold);
    if (italic) box.SetSelItalic(*italic);
    if (!fontName.empty()) box.SetSelFontName(fontName);
    if (fontSizeIncrease != 0)
      if (const std::optional<double> size = box.SelFontSize()) box.SetSelFontSize(*size + fontSizeIncrease);
    SetOutputEnd(newEnd);
  }

  QTextCursor atEnd(edit.document());
  atEnd.movePosition(QTextCursor::End);
  edit.setTextCursor(atEnd);
  if (keptName) box.SetSelFontName(*keptName);
  if (keptSize) box.SetSelFontSize(*keptSize);
  if (keptBold) box.SetSelBold(*keptBold);
  if (keptItalic) box.SetSelItalic(*keptItalic);
  if (keptColour) box.SetSelColor(*keptColour);
  edit.ensureCursorVisible();
  loading_ = false;
}

void frmOutput::SetFont(double fontSize, std::string_view fontName, bool bold, bool italic, std::uint32_t colour) {
  if (!IsLoaded()) Load();
  SetSelectionFont(*rtbOutput, fontSize, fontName, bold, italic, colour);
}

bool frmOutput::SaveForm() {
  if (!IsLoaded()) return false;
  if (fileName_.empty()) fileName_ = ChooseSaveFile({});
  return WriteToFile();
}

bool frmOutput::SaveFormAs() {
  // A cancelled box leaves the window without a file: the next Save asks again.
  const std::string current = std::exchange(fileName_, {});
  if (!IsLoaded()) return false;
  fileName_ = ChooseSaveFile(current);
  return WriteToFile();
}

std::string frmOutput::ChooseSaveFile(const std::string& current) {
  const SaveBoxStart start = SaveBoxStartFor(current);
  return services_.files.ChooseOutputFile(0, start.folder, start.name, ".out", std::string(kOutputFilter), 1,
                                          "Save " + std::string(kOutputCaption) + " As", 0);
}

bool frmOutput::WriteToFile() {
  if (fileName_.empty()) return false;
  // The selection when there is one, else everything, exactly as shown: no line break is added.
  const richtext::RichDocument document = rtbOutput->SelLength() > 0 ? rtbOutput->SelDocument() : rtbOutput->Document();
  try {
    conv::WriteFileAtomically(fileName_, richtext::FileFromDocument(fileName_, document));
  } catch (const std::exception& error) {
    services_.prompts.MessageBox("The output could not be saved.\r\n" + std::string(error.what()),
                                 ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
    return false;
  }
  SetChanged(false);
  ShowSaved(*this, fileName_);
  return true;
}

bool frmOutput::CloseForm() {
  if (!changed_ || !services_.config.saveOutputOnExit.current) return true;
  switch (services_.prompts.MessageBox("Do you want to save  the session output file?", ui::MessageButtons::YesNoCancel,
                                       ui::MessageIcon::None, "Close")) {
    case ui::Reply::Yes:
      SaveForm();
      return true;
    case ui::Reply::Cancel:
      return false;
    default:
      return true;
  }
}

void frmOutput::SetChanged(bool changed) {
  changed_ = changed;
  ShowEditedMark(*this, changed);
}

void frmOutput::ResetSize() {
  services_.config.windowPositions[OutputWindowRecord()] = services_.config.savedWindowPositions[OutputWindowRecord()];
  if (IsLoaded()) PlaceChildWindow(*this, Frame(), services_.config.windowPositions[OutputWindowRecord()], 0);
}

void frmOutput::rtbOutput_Change() {
  if (!loading_) SetChanged(true);
}

std::string frmOutput::TypedCommand() const {
  QTextCursor typed(rtbOutput->Editor()->document());
  typed.setPosition(std::min(outputEnd_->position(), DocumentLength()));
  typed.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  QString text = typed.selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text.toStdString();
}

void frmOutput::rtbOutput_KeyDown(ui::KeyArgs& key) {
  const bool ctrl = (key.Shift & ui::kCtrlMask) != 0;
  if (key.KeyCode == ui::kKeyF1) {
    const std::string typed = TypedCommand();
    if (QString::fromStdString(typed).size() >= 3) {
      dialogues::ShowHelpKeyword(services_.help, services_.helpFolder, "Refguide",
                                 QString::fromStdString(typed).left(3).toStdString());
      key.KeyCode = 0;
    }
  } else if (key.KeyCode == ui::kKeyBack && !ctrl) {
    // Nothing typed: the output is not eaten from its end.
    if (DocumentLength() <= outputEnd_->position()) key.KeyCode = 0;
  }
  // Cut and Delete need nothing here: the end of the output follows any text removed before it.
}

void frmOutput::rtbOutput_KeyPress(int& keyAscii) {
  typing_ = true;
  QTextEdit& edit = *rtbOutput->Editor();
  if (edit.textCursor().selectionStart() < outputEnd_->position()) {
    // Typing always goes to the end, never into the output.
    QTextCursor atEnd(edit.document());
    atEnd.movePosition(QTextCursor::End);
    edit.setTextCursor(atEnd);
  }
  if (keyAscii != '\r') return;
  std::string command;
  if (DocumentLength() < outputEnd_->position())
    SetOutputEnd(DocumentLength());
  else
    command = TypedCommand();
  typing_ = false;
  // The Enter key goes on to the box, which ends the line; the next output replaces both.
  if (services_.submitCommand) services_.submitCommand(command);
}

}  // namespace tolvar::shell
