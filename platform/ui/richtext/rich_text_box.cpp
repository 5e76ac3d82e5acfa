#include "platform/ui/richtext/rich_text_box.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

#include <algorithm>

#include "platform/ui/qt_text.h"
#include "platform/ui/richtext/rtf.h"

namespace tolvar::ui {
namespace {

using richtext::CharFormat;
using richtext::RichDocument;
using richtext::TextRun;

// A line feed inside a line is the editor's line separator; both directions.
QString LineFeedsToSeparators(QString text) { return text.replace(QLatin1Char('\n'), QChar::LineSeparator); }
std::string SeparatorsToLineFeeds(QString text) { return text.replace(QChar::LineSeparator, QLatin1Char('\n')).toStdString(); }

QTextCharFormat QtFormat(const CharFormat& format) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{QString::fromStdString(format.fontName)});
  f.setFontPointSize(format.size);
  f.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(format.italic);
  if (format.colour != 0)
    f.setForeground(QColor(format.colour & 0xFF, (format.colour >> 8) & 0xFF, (format.colour >> 16) & 0xFF));
  else
    f.clearForeground();  // the editor's own text colour
  return f;
}

// Starts from `defaults` and overwrites only what the Qt format really sets, so text without a
// font or colour of its own reports the default one. Weights below QFont::Bold, such as DemiBold,
// read as not bold.
CharFormat FormatOf(const QTextCharFormat& f, const CharFormat& defaults) {
  CharFormat result = defaults;
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.first().isEmpty()) result.fontName = families.first().toStdString();
  if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0) result.size = f.fontPointSize();
  if (f.hasProperty(QTextFormat::FontWeight)) result.bold = f.fontWeight() >= QFont::Bold;
  if (f.hasProperty(QTextFormat::FontItalic)) result.italic = f.fontItalic();
  if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
    const QColor c = f.foreground().color();
    // Packs red into the lowest byte, the reverse of QtFormat: pure red becomes 0x0000FF.
    result.colour = static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
                    (static_cast<std::uint32_t>(c.blue()) << 16);
  }
  return result;
}

// Inserts text at the cursor: CR LF and CR start a new paragraph, a lone LF is a line break.
void InsertText(QTextCursor& cursor, std::string_view text, const QTextCharFormat* format) {
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\r', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
    if (!line.empty()) {
      // Without a format the text takes the one the cursor has at that place; SetSelText relies on
      // this.
      if (format)
        cursor.insertText(LineFeedsToSeparators(ToQt(line)), *format);
      else
        cursor.insertText(LineFeedsToSeparators(ToQt(line)));
    }
    if (end == std::string_view::npos) return;
    if (end + 1 < text.size() && text[end + 1] == '\n') ++end;
    cursor.insertBlock();
    start = end + 1;
  }
}

// The formatted text between two positions of a document.
RichDocument DocumentBetween(const QTextDocument& document, int from, int to, const CharFormat& defaults) {
  RichDocument result;
  result.paragraphs.emplace_back();
  // A block that starts exactly at `to` is still visited, because its paragraph break lies inside
  // the range. With paragraphs "ab" and "cd", which start at 0 and 3, the range 1 to 3 gives "b"
  // and an empty paragraph, that is "b\r\n".
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
    if (block.position() > from) result.paragraphs.emplace_back();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Cuts the fragment to the range: a fragment at 0 of length 5 and a range 2 to 4 give two
      // characters from offset 2. Fragments wholly outside are skipped, so no empty run is made.
      const int begin = std::max(fragment.position(), from);
      const int end = std::min(fragment.position() + fragment.length(), to);
      if (begin >= end) continue;
      const QString text = fragment.text().mid(begin - fragment.position(), end - begin);
      const CharFormat format = FormatOf(fragment.charFormat(), defaults);
      std::vector<TextRun>& runs = result.paragraphs.back().runs;
      const std::string piece = SeparatorsToLineFeeds(text);
      // Qt may split text over properties that CharFormat does not hold; such neighbours become
      // one run again here.
      if (!runs.empty() && runs.back().format == format)
        runs.back().text += piece;
      else
        runs.push_back({piece, format});
    }
  }
  return result;
}

}  // namespace

RichTextBox::RichTextBox(const ControlSite& site)
    : Control(site, ControlKind::TextBox, new QTextEdit(site.parent)), edit_(static_cast<QTextEdit*>(Widget())) {
  // Pasted text comes in plain, without the formatting of its source.
  edit_->setAcceptRichText(false);
  edit_->setUndoRedoEnabled(true);
  SetDefaultFormat(defaultFormat_);
  QObject::connect(edit_, &QTextEdit::textChanged, Context(), [this] { RaiseFromUser(OnChange); });
  // This signal comes from the document, not the editor, so it still arrives while Replace blocks
  // the editor's signals. The flag gathers with |= because one replacement can send several
  // signals.
  QObject::connect(edit_->document(), &QTextDocument::contentsChange, Context(),
                   [this](int, int removed, int added) { contentsChanged_ |= removed != 0 || added != 0; });
}

void RichTextBox::SetDefaultFormat(const CharFormat& format) {
  defaultFormat_ = format;
  QFont font(QString::fromStdString(format.fontName));
  font.setPointSizeF(format.size);
  font.setBold(format.bold);
  font.setItalic(format.italic);
  edit_->document()->setDefaultFont(font);
  // Only for an empty document: with a selection, setCurrentCharFormat would reformat the selected
  // text. The colour is passed on here too, as a QFont has none.
  if (edit_->document()->isEmpty()) edit_->setCurrentCharFormat(QtFormat(format));
}

// Adds one for each paragraph break before the position, as CR LF counts two. With "ab" and "cd",
// the "c" is at 3 in the document and at 4 in the text. The last valid position is
// characterCount() - 1, since Qt counts a closing separator.
int RichTextBox::ToTextPosition(int documentPosition) const {
  const QTextDocument* document = edit_->document();
  documentPosition = std::clamp(documentPosition, 0, document->characterCount() - 1);
  return documentPosition + document->findBlock(documentPosition).blockNumber();
}

// The reverse of ToTextPosition. Block n starts at text position position() + n, which rises with
// n, so the block can be found by halving.
int RichTextBox::ToDocumentPosition(int textPosition) const {
  const QTextDocument* document = edit_->document();
  textPosition = std::max(textPosition, 0);
  int low = 0;
  int high = document->blockCount() - 1;
  while (low < high) {  // the last block that starts at or before the text position
    // Rounded up so that low = middle always moves on; rounded down, low 0 and high 1 would repeat
    // for ever.
    const int middle = (low + high + 1) / 2;
    if (document->findBlockByNumber(middle).position() + middle <= textPosition)
      low = middle;
    else
      high = middle - 1;
  }
  const QTextBlock block = document->findBlockByNumber(low);
  // block.length() includes the separator, so the clamp stops at the end of the line. With "ab"
  // and "cd", text position 3, between CR and LF, gives 2, the end of "ab"; a position past the
  // text gives its end.
  const int offset = std::clamp(textPosition - (block.position() + low), 0, block.length() - 1);
  return block.position() + offset;
}

void RichTextBox::Replace(const std::function<void()>& change) {
  contentsChanged_ = false;
  {
    // The inner scope ends the silence before OnChange is raised, so edits made by a handler are
    // signalled as usual.
    const QSignalBlocker quiet(edit_);
    change();
  }
  if (contentsChanged_) Raise(OnChange);
}

std::string RichTextBox::Text() const {
  std::string text;
  for (QTextBlock block = edit_->document()->begin(); block.isValid(); block = block.next()) {
    if (block != edit_->document()->begin()) text += "\r\n";
    text += SeparatorsToLineFeeds(block.text());
  }
  return text;
}

void RichTextBox::SetText(std::string_view text) {
  Replace([&] {
    edit_->clear();
    QTextCursor cursor(edit_->document());
    const QTextCharFormat format = QtFormat(defaultFormat_);
    cursor.setCharFormat(format);
    InsertText(cursor, text, &format);
    // A new cursor stands at 0, so the caret goes to the start and nothing is selected.
    edit_->setTextCursor(QTextCursor(edit_->document()));
  });
}

RichDocument RichTextBox::Document() const {
  return DocumentBetween(*edit_->document(), 0, edit_->document()->characterCount() - 1, defaultFormat_);
}

void RichTextBox::SetDocument(const RichDocument& document) {
  Replace([&] {
    edit_->clear();
    QTextCursor cursor(edit_->document());
    for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
      // A cleared document still has one block, which takes the first paragraph; a break is needed
      // only before the later ones.
      if (p > 0) cursor.insertBlock();
      for (const TextRun& run : document.paragraphs[p].runs) {
        const QTextCharFormat format = QtFormat(run.format);
        InsertText(cursor, run.text, &format);
      }
    }
    edit_->setTextCursor(QTextCursor(edit_->document()));
  });
}

std::string RichTextBox::TextRTF() const { return richtext::WriteRtf(Document()); }

// The RTF is read in full before SetDocument clears anything, so an RtfError leaves the box as it
// was.
void RichTextBox::SetTextRTF(std::string_view rtf) { SetDocument(richtext::ReadRtf(rtf)); }

// Counts UTF-16 units, not the bytes of Text(): "é" is 1 here and two bytes there.
int RichTextBox::TextLength() const { return ToTextPosition(edit_->document()->characterCount() - 1); }

int RichTextBox::SelStart() const { return ToTextPosition(edit_->textCursor().selectionStart()); }

// Both ends are converted before subtracting, so each break inside the selection counts two: all
// of "ab" and "cd" is 6, though Qt spans 5.
int RichTextBox::SelLength() const {
  const QTextCursor cursor = edit_->textCursor();
  return ToTextPosition(cursor.selectionEnd()) - ToTextPosition(cursor.selectionStart());
}

// Moves the anchor along with the caret, so set the start before the length.
void RichTextBox::SetSelStart(int start) {
  QTextCursor cursor = edit_->textCursor();
  cursor.setPosition(ToDocumentPosition(start));
  edit_->setTextCursor(cursor);
}

// A negative length counts as 0 and one past the end stops at the end. The start stays the anchor
// and the caret goes to the end.
void RichTextBox::SetSelLength(int length) {
  QTextCursor cursor = edit_->textCursor();
  const int start = cursor.selectionStart();
  const int end = ToDocumentPosition(ToTextPosition(start) + std::max(length, 0));
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  edit_->setTextCursor(cursor);
}

std::string RichTextBox::SelText() const {
  QString selected = edit_->textCursor().selectedText();
  selected.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
  return SeparatorsToLineFeeds(selected);
}

void RichTextBox::SetSelText(std::string_view text) {
  Replace([&] {
    QTextCursor cursor = edit_->textCursor();
    // Makes the removal and the insertion a single undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertText(cursor, text, nullptr);
    cursor.endEditBlock();
    // textCursor() returns a copy, so the editor's caret must be set; it ends after the new text
    // with nothing selected.
    edit_->setTextCursor(cursor);
  });
}

RichDocument RichTextBox::SelDocument() const {
  const QTextCursor cursor = edit_->textCursor();
  return DocumentBetween(*edit_->document(), cursor.selectionStart(), cursor.selectionEnd(), defaultFormat_);
}

std::string RichTextBox::SelRTF() const { return richtext::WriteRtf(SelDocument()); }

// Reads one property from each selected run and gives up at the first that differs: sizes 10, 10
// give 10, sizes 10, 12 give nothing.
template <class T, class Read>
std::optional<T> RichTextBox::Uniform(const Read& read) const {
  const QTextCursor cursor = edit_->textCursor();
  if (!cursor.hasSelection()) return read(FormatOf(edit_->currentCharFormat(), defaultFormat_));
  const RichDocument selected = SelDocument();
  std::optional<T> value;
  for (const richtext::Paragraph& paragraph : selected.paragraphs)
    for (const TextRun& run : paragraph.runs) {
      const T here = read(run.format);
      if (value && !(*value == here)) return std::nullopt;
      value = here;
    }
  // A selection of just a paragraph break has no runs; the format at the cursor answers then.
  return value ? value : std::optional<T>(read(FormatOf(cursor.charFormat(), defaultFormat_)));
}

// Each of these getters compares its own property alone, so a selection in one font but two sizes
// still has a font name.
std::optional<std::string> RichTextBox::SelFontName() const {
  return Uniform<std::string>([](const CharFormat& f) { return f.fontName; });
}
std::optional<double> RichTextBox::SelFontSize() const {
  return Uniform<double>([](const CharFormat& f) { return f.size; });
}
std::optional<bool> RichTextBox::SelBold() const {
  return Uniform<bool>([](const CharFormat& f) { return f.bold; });
}
std::optional<bool> RichTextBox::SelItalic() const {
  return Uniform<bool>([](const CharFormat& f) { return f.italic; });
}
std::optional<std::uint32_t> RichTextBox::SelColor() const {
  return Uniform<std::uint32_t>([](const CharFormat& f) { return f.colour; });
}

// The format passed on holds one property only, and merging leaves the others as they are; the
// setters below work the same way.
void RichTextBox::SetSelFontName(std::string_view name) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{ToQt(name)});
  edit_->mergeCurrentCharFormat(f);
}

void RichTextBox::SetSelFontSize(double points) {
  // Sizes of zero or less are ignored, as FormatOf accepts only sizes above zero.
  if (points <= 0) return;
  QTextCharFormat f;
  f.setFontPointSize(points);
  edit_->mergeCurrentCharFormat(f);
}

void RichTextBox::SetSelBold(bool bold) {
  QTextCharFormat f;
  f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  edit_->mergeCurrentCharFormat(f);
}

void RichTextBox::SetSelItalic(bool italic) {
  QTextCharFormat f;
  f.setFontItalic(italic);
  edit_->mergeCurrentCharFormat(f);
}

// Colour 0 sets an explicit black here, whereas QtFormat turns it into the editor's own text
// colour.
void RichTextBox::SetSelColor(std::uint32_t colour) {
  QTextCharFormat f;
  f.setForeground(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  edit_->mergeCurrentCharFormat(f);
}

// Read-only stops the user's typing; SetText and the other setters still work.
void RichTextBox::SetLocked(bool locked) {
  locked_ = locked;
  edit_->setReadOnly(locked);
}

void RichTextBox::SetWrapAtWindow(bool wrap) {
  edit_->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

}  // namespace tolvar::ui
