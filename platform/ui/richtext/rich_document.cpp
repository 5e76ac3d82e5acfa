/*
 * Converts between plain text and paragraphs of runs: PlainText joins them, Append splits text at
 * its paragraph ends, and FromPlainText is Append on a document with one empty paragraph.
 */
#include "platform/ui/richtext/rich_document.h"

namespace tolvar::ui::richtext {

std::string RichDocument::PlainText() const {
  std::string text;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) text += "\r\n";
    for (const TextRun& run : paragraphs[i].runs) text += run.text;
  }
  return text;
}

// The first piece continues the last paragraph: "a\r\nb" added to "x" gives the paragraphs "xa"
// and "b". Text ending in CR LF leaves an empty paragraph, which the next call fills.
void RichDocument::Append(std::string_view text, const CharFormat& format) {
  if (paragraphs.empty()) paragraphs.emplace_back();
  std::size_t start = 0;
  for (;;) {
    // CR LF and a CR alone end a paragraph; a line feed alone stays in the text.
    std::size_t end = text.find('\r', start);
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
    if (!piece.empty()) {
      std::vector<TextRun>& runs = paragraphs.back().runs;
      if (!runs.empty() && runs.back().format == format)
        runs.back().text += piece;
      else
        runs.push_back({std::string(piece), format});
    }
    if (end == std::string_view::npos) return;
    // Steps over the LF of a CR LF, which would otherwise begin the next paragraph.
    if (end + 1 < text.size() && text[end + 1] == '\n') ++end;
    paragraphs.emplace_back();
    start = end + 1;
  }
}

RichDocument RichDocument::FromPlainText(std::string_view text, const CharFormat& format) {
  RichDocument document;
  document.paragraphs.emplace_back();
  document.Append(text, format);
  return document;
}

}  // namespace tolvar::ui::richtext
