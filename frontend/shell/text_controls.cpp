/*
 * Reads and edits the text of Qt text boxes, line edits and editable combo boxes. Reading climbs
 * from the given widget through its parents until a control matches, then copies its text,
 * selection and caret line into a ControlText. Editing takes the widget as given, without
 * climbing, and maps an action name to the control's own operation.
 */
#include "frontend/shell/text_controls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace tolvar::shell {
namespace {

// A document's text as the controls give it: paragraphs joined by CR LF, line breaks inside a
// paragraph as LF.
std::string FromDocumentText(QString text) {
  // Qt marks these breaks with U+2029 and U+2028, so "a", U+2029, "b", U+2028, "c" becomes
  // "a\r\nb\nc".
  text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text.toStdString();
}

// Goes block by block because toPlainText() turns both kinds of break into a line feed, which
// would lose the difference. Blocks "a", "" and "b" give "a\r\n\r\nb".
std::string WholeDocument(const QTextDocument& document) {
  std::string text;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) text += "\r\n";
    text += FromDocumentText(block.text());
  }
  return text;
}

// The caret line is the whole paragraph at the cursor's position, however it wraps on screen.
ControlText OfCursor(const QTextDocument& document, const QTextCursor& cursor) {
  return {WholeDocument(document), FromDocumentText(cursor.selectedText()), FromDocumentText(cursor.block().text())};
}

// The line edit of a text box or of an editable combo box.
QLineEdit* LineEditOf(QWidget* widget) {
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line;
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->lineEdit();
  return nullptr;
}

// A template because QTextEdit and QPlainTextEdit share these operations by name but not through a
// common base. An unknown action changes nothing.
template <class Edit>
void EditDocument(Edit& edit, std::string_view action) {
  if (action == "Copy") {
    edit.copy();
  } else if (action == "SelectAll") {
    edit.selectAll();
  } else if (edit.isReadOnly()) {
    return;
  } else if (action == "Undo") {
    edit.undo();
  } else if (action == "Cut") {
    edit.cut();
  } else if (action == "Paste") {
    edit.paste();
  } else if (action == "Clear") {
    // textCursor() returns a copy: editing through it changes the document, and setTextCursor()
    // then places the visible caret.
    QTextCursor cursor = edit.textCursor();
    if (cursor.hasSelection())
      cursor.removeSelectedText();
    else
      cursor.deleteChar();
    edit.setTextCursor(cursor);
  }
}

}  // namespace

std::optional<ControlText> TextOfControl(const QWidget* widget) {
  // The viewport of a text box is part of it.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* rich = qobject_cast<const QTextEdit*>(w)) return OfCursor(*rich->document(), rich->textCursor());
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return OfCursor(*plain->document(), plain->textCursor());
    if (auto* list = qobject_cast<const QAbstractItemView*>(w)) {
      // A combo box's drop-down list belongs to the combo box.
      if (!qobject_cast<const QComboBox*>(list->parentWidget())) return ControlText{{}, {}, {}, false};
    }
    if (auto* line = LineEditOf(const_cast<QWidget*>(w))) {
      const std::string text = line->text().toStdString();
      return ControlText{text, line->selectedText().toStdString(), text};
    }
    // Tested last, so a control that is itself a window still matches, while a dialogue never
    // reports text from its parent window.
    if (w->isWindow()) break;
  }
  return std::nullopt;
}

// True means the widget is a text control, even if it is read-only and the action was ignored.
bool EditTextControl(QWidget* widget, std::string_view action) {
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    EditDocument(*rich, action);
    return true;
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    EditDocument(*plain, action);
    return true;
  }
  if (QLineEdit* line = LineEditOf(widget)) {
    if (action == "Copy") {
      line->copy();
    } else if (action == "SelectAll") {
      line->selectAll();
    } else if (line->isReadOnly()) {
      return true;
    } else if (action == "Undo") {
      line->undo();
    } else if (action == "Cut") {
      line->cut();
    } else if (action == "Paste") {
      line->paste();
    } else if (action == "Clear") {
      line->del();  // the selection, else the character after the caret
    }
    return true;
  }
  return false;
}

}  // namespace tolvar::shell
