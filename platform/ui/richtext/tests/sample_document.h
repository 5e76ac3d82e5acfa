#pragma once
// A rich document with what the output window holds, for the rich text tests.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/ui/richtext/rich_document.h"

namespace tolvar::ui::richtext::test {

inline CharFormat Format(std::string font, double size, bool bold = false, bool italic = false, std::uint32_t colour = 0) {
  return {std::move(font), size, bold, italic, colour};
}

// A document with what the output window holds: a banner, an echoed title in a larger bold
// font, columns of output, coloured and italic text, characters inside and outside
// Windows-1252, RTF's own special characters, tabs and a line break inside a paragraph.
inline RichDocument SampleDocument() {
  const CharFormat plain;
  RichDocument d;
  d.Append("Tolvar+ for Windows - Version 0.1\r\n started on 13/12/2024 at 08:00\r\n\r\n", plain);
  d.Append("Simple Linear Regression", Format("Arial", 14, true));
  d.Append("\r\n\r\n", plain);
  d.Append("  X1     12.5   caf\u00E9 \u20AC {brace} back\\slash\ttab ", plain);
  d.Append("red italic", Format("Courier New", 10, false, true, 0x0000FF));
  d.Append("\r\nline\nbreak \u4E2D \u0416\u0436 \U0001F600 end\r\n", plain);
  return d;
}

}  // namespace tolvar::ui::richtext::test
