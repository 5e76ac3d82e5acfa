// Feeds arbitrary bytes to the rich text reader. Every run it makes keeps the document's rule
// (UTF-8, no CR, never empty; font names likewise); what it reads is written, and the written
// text reads back to the same document and writes again to the same text.

#include "platform/conventions/codepage.h"
#include "platform/ui/richtext/rtf.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tolvar;
using namespace tolvar::ui::richtext;

namespace {

void CheckRuns(const RichDocument& document) {
  if (document.paragraphs.empty()) std::abort();
  for (const Paragraph& paragraph : document.paragraphs)
    for (const TextRun& run : paragraph.runs) {
      if (run.text.empty() || run.text.find('\r') != std::string::npos || !conv::IsValidUtf8(run.text)) std::abort();
      if (run.format.fontName.empty() || !conv::IsValidUtf8(run.format.fontName)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RichDocument document;
  try {
    document = ReadRtf({reinterpret_cast<const char*>(data), size});
  } catch (const RtfError&) {
    return 0;
  }
  CheckRuns(document);
  const std::string written = WriteRtf(document);
  try {
    const RichDocument again = ReadRtf(written);
    if (!(again == document) || WriteRtf(again) != written) std::abort();
  } catch (const RtfError&) {
    std::abort();  // our own rich text must read
  }
  return 0;
}
