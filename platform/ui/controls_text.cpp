/*
 * Puts a Qt line edit or plain text edit behind one interface for text and selection. One of line_
 * and multi_ is set at a time, and the methods choose their path by it. Inside, text and positions
 * use LF; the multi-line path converts to and from CR LF at the public methods. Changes by code
 * block the widget's signals and raise OnChange themselves, while typing reaches it through
 * ConnectChange.
 */
#include "platform/ui/controls_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"

namespace tolvar::ui {
namespace {

// Positions in text with CR LF line breaks <-> positions in the widget's text with LF alone.
int ToCrLfPosition(const QString& lfText, int position) {
  // In "a\nb" position 2, just after the break, becomes 3, as one LF precedes it.
  position = std::clamp(position, 0, static_cast<int>(lfText.size()));
  return position + static_cast<int>(lfText.left(position).count(QLatin1Char('\n')));
}

int FromCrLfPosition(const QString& lfText, int position) {
  // Counts each LF as two until the position is reached. In "a\nb" position 3 gives 2, and so does
  // 2, which falls between CR and LF. A negative position gives 0, one past the end the text's
  // size.
  int crlf = 0;
  int i = 0;
  for (; i < lfText.size() && crlf < position; ++i) crlf += lfText.at(i) == QLatin1Char('\n') ? 2 : 1;
  return i;
}

}  // namespace

TextBox::TextBox(const ControlSite& site)
    : Control(site, ControlKind::TextBox, new QLineEdit(site.parent)), line_(static_cast<QLineEdit*>(Widget())) {
  ConnectChange();
}

// A connection belongs to one widget, so SetMultiLine calls this again after the swap.
void TextBox::ConnectChange() {
  if (line_) QObject::connect(line_, &QLineEdit::textChanged, Context(), [this] { RaiseFromUser(OnChange); });
  if (multi_) QObject::connect(multi_, &QPlainTextEdit::textChanged, Context(), [this] { RaiseFromUser(OnChange); });
}

QString TextBox::QtText() const { return line_ ? line_->text() : multi_->toPlainText(); }

std::string TextBox::Text() const {
  QString text = QtText();
  if (multi_) text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return text.toStdString();
}

void TextBox::SetText(std::string_view text) {
  QString value = ToQt(text);
  if (multi_) value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // Compared after the line breaks are converted, so setting the text already shown raises
  // nothing.
  if (value == QtText()) return;
  if (line_) {
    const QSignalBlocker quiet(line_);
    line_->setText(value);
  } else {
    const QSignalBlocker quiet(multi_);
    multi_->setPlainText(value);
  }
  Raise(OnChange);
}

int TextBox::CaretPosition() const { return line_ ? line_->cursorPosition() : multi_->textCursor().position(); }

int TextBox::AnchorPosition() const {
  if (multi_) return multi_->textCursor().anchor();
  if (!line_->hasSelectedText()) return line_->cursorPosition();
  // The anchor is the end of the selection where the caret is not: with 2 to 5 selected and the
  // caret at 2, it is 5.
  const int start = line_->selectionStart();
  const int end = start + static_cast<int>(line_->selectedText().size());
  return line_->cursorPosition() == start ? end : start;
}

void TextBox::Select(int start, int length) {
  const int size = static_cast<int>(QtText().size());
  // start is clamped first because the room for length depends on it: in 10 characters, start 8
  // and length 5 select 2.
  start = std::clamp(start, 0, size);
  length = std::clamp(length, 0, size - start);
  if (line_) {
    line_->setSelection(start, length);
    if (length == 0) line_->setCursorPosition(start);
  } else {
    QTextCursor cursor = multi_->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    multi_->setTextCursor(cursor);
  }
}

int TextBox::SelStart() const {
  const int start = std::min(CaretPosition(), AnchorPosition());
  return multi_ ? ToCrLfPosition(QtText(), start) : start;
}

int TextBox::SelLength() const {
  const int a = CaretPosition();
  const int b = AnchorPosition();
  if (!multi_) return std::abs(a - b);
  const QString text = QtText();
  // Both ends are converted before subtracting, so a selected break counts as two.
  return std::abs(ToCrLfPosition(text, a) - ToCrLfPosition(text, b));
}

void TextBox::SetSelStart(int start) {
  const int position = multi_ ? FromCrLfPosition(QtText(), start) : start;
  Select(position, 0);
}

void TextBox::SetSelLength(int length) {
  const QString text = QtText();
  const int start = std::min(CaretPosition(), AnchorPosition());
  if (!multi_) {
    Select(start, length);
    return;
  }
  // The end is found in CR LF positions and converted back. In "a\nb" with start 1, a length of 2
  // ends at 3, which is 2 in the widget, so one LF is selected.
  const int end = FromCrLfPosition(text, ToCrLfPosition(text, start) + std::max(length, 0));
  Select(start, end - start);
}

std::string TextBox::SelText() const {
  QString selected = line_ ? line_->selectedText() : multi_->textCursor().selectedText();
  // QTextCursor gives selected line breaks as U+2029, not LF.
  if (multi_) selected.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
  return selected.toStdString();
}

void TextBox::SetSelText(std::string_view text) {
  QString value = ToQt(text);
  if (multi_) value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // Kept for comparison, as replacing a selection with the same text is no change.
  const QString before = QtText();
  if (line_) {
    const QSignalBlocker quiet(line_);
    line_->insert(value);
  } else {
    const QSignalBlocker quiet(multi_);
    QTextCursor cursor = multi_->textCursor();
    cursor.insertText(value);
    multi_->setTextCursor(cursor);
  }
  if (QtText() != before) Raise(OnChange);
}

void TextBox::SetLocked(bool locked) {
  locked_ = locked;
  if (line_) line_->setReadOnly(locked);
  if (multi_) multi_->setReadOnly(locked);
}

void TextBox::SetMultiLine(bool multiLine) {
  if (multiLine == MultiLine()) return;
  // Read before the pointers change, because QtText reads whichever widget is set.
  const QString text = QtText();
  QWidget* replacement = nullptr;
  if (multiLine) {
    multi_ = new QPlainTextEdit;
    multi_->setPlainText(text);
    multi_->setReadOnly(locked_);
    line_ = nullptr;
    replacement = multi_;
  } else {
    line_ = new QLineEdit;
    line_->setText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    line_->setReadOnly(locked_);
    multi_ = nullptr;
    replacement = line_;
  }
  ReplaceWidget(replacement);
  ConnectChange();
}

void TextBox::SetMaxLength(int length) {
  if (line_) line_->setMaxLength(length > 0 ? length : 32767);
}

}  // namespace tolvar::ui
