/*
 * Moves between a file's bytes and text with CR LF line ends, taking the RTF or the plain text
 * path by the file's name. Decoding a plain file records its encoding, mark and line end in a
 * TextFileFormat; the same format has to be given back on encoding for the bytes to come out as
 * they were. RTF leaves that format untouched.
 */
#include "platform/ui/richtext/text_file.h"

#include "platform/conventions/codepage.h"
#include "platform/ui/richtext/rtf.h"

namespace tolvar::ui::richtext {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Goes on behind each match, so "\n" to "\r\n" does not meet its own result. from must not be
// empty, or start would not move on.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    result.append(text.substr(start, at - start));
    result.append(to);
    start = at + from.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace

DecodedText DecodeTextFile(std::string_view bytes) {
  DecodedText decoded;
  std::string text = conv::TextFileToUtf8(bytes, &decoded.format.utf8, &decoded.format.byteOrderMark);

  // One CR LF is enough to leave the text alone, lone line feeds included, so that saving does not
  // turn those into CR LF.
  if (text.find("\r\n") == std::string::npos) {
    if (text.find('\n') != std::string::npos) {
      decoded.format.lineEnd = "\n";
      text = Replace(text, "\n", "\r\n");
    } else if (text.find('\r') != std::string::npos) {
      decoded.format.lineEnd = "\r";
      text = Replace(text, "\r", "\r\n");
    }
  }
  decoded.text = std::move(text);
  return decoded;
}

std::string EncodeTextFile(std::string_view text, const TextFileFormat& format) {
  std::string lines = format.lineEnd == "\r\n" ? std::string(text) : Replace(text, "\r\n", format.lineEnd);
  if (!format.utf8) {
    // No value means a character outside Windows-1252, and UTF-8 is used instead.
    if (std::optional<std::string> cp1252 = conv::Utf8ToCp1252(lines)) {
      bool multibyte = false;
      // Bytes that are also UTF-8 would be read as UTF-8.
      if (!(conv::IsValidUtf8(*cp1252, &multibyte) && multibyte)) return std::move(*cp1252);
    }
  }
  // UTF-8 was asked for, or Windows-1252 would not read back: nothing is replaced. A text that
  // begins with the mark's character keeps it behind a mark of its own.
  const bool mark = format.byteOrderMark || lines.starts_with(kByteOrderMark);
  return (mark ? std::string(kByteOrderMark) : std::string()) + lines;
}

RichDocument DocumentFromFile(std::string_view path, std::string_view bytes, const CharFormat& textFormat,
                              TextFileFormat* format) {
  if (IsRtfFileName(path)) return ReadRtf(bytes);
  DecodedText decoded = DecodeTextFile(bytes);
  if (format) *format = decoded.format;
  return RichDocument::FromPlainText(decoded.text, textFormat);
}

std::string FileFromDocument(std::string_view path, const RichDocument& document, const TextFileFormat& format) {
  if (IsRtfFileName(path)) return WriteRtf(document);
  return EncodeTextFile(document.PlainText(), format);
}

}  // namespace tolvar::ui::richtext
