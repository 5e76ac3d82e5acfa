// Feeds arbitrary bytes to the reading of text-window files (UTF-8 or Windows-1252, CR LF, LF
// or CR). The text is valid UTF-8, and writing it in the format that was noted gives the bytes
// back. The window's document holds the same text, where a CR alone becomes a line end.

#include "platform/conventions/codepage.h"
#include "platform/ui/richtext/text_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tolvar;
using namespace tolvar::ui::richtext;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const DecodedText decoded = DecodeTextFile(bytes);
  if (!conv::IsValidUtf8(decoded.text)) std::abort();
  if (EncodeTextFile(decoded.text, decoded.format) != bytes) std::abort();

  // In the window's document a CR alone ends a line too, so it comes back as a line end.
  std::string lines;
  for (std::size_t i = 0; i < decoded.text.size(); ++i) {
    lines += decoded.text[i];
    if (decoded.text[i] == '\r' && (i + 1 == decoded.text.size() || decoded.text[i + 1] != '\n')) lines += '\n';
  }
  TextFileFormat format;
  const RichDocument document = DocumentFromFile("fuzz.txt", bytes, CharFormat{}, &format);
  if (!(format == decoded.format) || document.PlainText() != lines) std::abort();
  if (FileFromDocument("fuzz.txt", document, format) != EncodeTextFile(lines, format)) std::abort();
  return 0;
}
