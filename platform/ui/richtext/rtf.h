#pragma once
// The rich text format (RTF) subset of the output and command windows: fonts, sizes, bold,
// italic, colour, paragraphs and line breaks. The writer produces plain RTF 1 that word
// processors read; the reader takes that and the common run of RTF files (it skips pictures,
// style sheets, document information and every destination it does not know).
//
// Text is written in Windows-1252 where it fits and as \u characters where it does not, so no
// character is lost.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/conventions/markup_text.h"
#include "platform/ui/richtext/rich_document.h"

namespace tolvar::ui::richtext {

class RtfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string WriteRtf(const RichDocument& document);

// RTF text escapes (platform/conventions/markup_text.h).
using conv::AppendRtfText;

// Throws RtfError when the text is not RTF ("{\rtf" at its start) or its groups do not close.
RichDocument ReadRtf(std::string_view rtf);

// Whether a file's name says it holds rich text: its extension is ".rtf" (any letter case).
bool IsRtfFileName(std::string_view path);

}  // namespace tolvar::ui::richtext
