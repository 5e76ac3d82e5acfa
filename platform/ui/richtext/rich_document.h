#pragma once
// Formatted text as the output and command windows keep it: paragraphs of runs, each run with
// its font, size, bold, italic and colour. No Qt, so that the rich text format's writer and
// reader can be tested and used anywhere.
//
// The plain text of a document is its paragraphs joined by CR LF; a text that ends with CR LF has
// an empty last paragraph. A line feed alone inside a paragraph is part of its text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::ui::richtext {

struct CharFormat {
  std::string fontName = "Courier New";
  double size = 10;         // points
  bool bold = false;
  bool italic = false;
  std::uint32_t colour = 0;  // red in the lowest byte, then green, then blue
  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

struct TextRun {
  std::string text;  // UTF-8, no CR; never empty in a document made by the readers
  CharFormat format;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct Paragraph {
  std::vector<TextRun> runs;
  friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct RichDocument {
  std::vector<Paragraph> paragraphs;  // at least one for any text, even the empty one

  // Paragraphs joined by CR LF.
  std::string PlainText() const;
  // A document of one format: every CR LF or CR ends a paragraph.
  static RichDocument FromPlainText(std::string_view text, const CharFormat& format = {});
  // Adds text at the end in `format`, joining runs of the same format.
  void Append(std::string_view text, const CharFormat& format);
  friend bool operator==(const RichDocument&, const RichDocument&) = default;
};

}  // namespace tolvar::ui::richtext
