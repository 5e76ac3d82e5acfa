// The text family's registry entry: delimited text in, plain, comma-separated and
// tab-separated text out, and the output option /n (no names line).
#include "converter/formats/text/delimited_text.h"

namespace tolvar::converter {
namespace {

// Length of a well-formed UTF-8 sequence of two to four bytes starting at i, or 0.
std::size_t Utf8SequenceAt(const DetectionSample& s, std::size_t i, std::size_t end) {
  const std::uint8_t c = s.b[i];
  std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    // A sequence cut off by the end of the sample still counts.
    if (i + k >= end) return n;
    if ((s.b[i + k] & 0xC0) != 0x80) return 0;
  }
  return n;
}

// Text: printable characters, tabs, form feeds, line ends and UTF-8 letters in the first 55
// bytes; a zero byte ends the sample, which is text only when it held a line end.
bool IsText(const DetectionSample& s) {
  bool lineEnd = false;
  std::size_t i = 0;
  constexpr std::size_t kTextSample = 55;
  // A UTF-8 byte order mark.
  if (s.b[0] == 0xEF && s.b[1] == 0xBB && s.b[2] == 0xBF) i = 3;
  while (i < kTextSample) {
    const std::uint8_t c = s.b[i];
    if (c == '\n' || c == '\r') lineEnd = true;
    if (c == 0) return lineEnd;
    if ((c >= 32 && c <= 127) || c == 9 || c == 12 || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    // Letters of UTF-8 text; a lone byte above 127 is not text.
    const std::size_t n = Utf8SequenceAt(s, i, kTextSample);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

void ApplyNoNamesLine(std::string& s, ConverterState& state) {
  if (TakeFlag(s, "/n")) TextStateOf(state).noNamesLine = true;
}

}  // namespace

FormatFamily TextFamily() {
  return {"text",
          {{FileType::DelimitedText, IsText, ReadDelimitedText, StreamDelimitedText}},
          {{.type = FileType::TabText, .endings = {".tab"}, .columnLimit = 2048, .write = WriteDelimitedText,
            .openBlocks = OpenTextBlocks},
           // Comma-separated text (".csv") and plain text (".txt", and a name without an ending).
           {.type = FileType::Text, .endings = {".csv", ".txt"}, .columnLimit = 2048, .write = WriteDelimitedText,
            .openBlocks = OpenTextBlocks}},
          {{ArgumentSide::Output, 120, 'n', ScanFlag, ApplyNoNamesLine}}};
}

}  // namespace tolvar::converter
