// Feeds arbitrary bytes to the reader of a help folder's map files ("contexts.txt": a context id
// and a page; "keywords.txt": a keyword, a TAB and a page), looking up a few ids and keywords
// the windows pass. A page found is one line's text, trimmed.

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/help_map.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace tolvar;

namespace {

void CheckPage(const std::optional<std::string>& page) {
  if (!page) return;
  if (page->empty() || page->find('\n') != std::string::npos) std::abort();
  if (page->front() == ' ' || page->front() == '\t' || page->back() == ' ' || page->back() == '\t') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view map(reinterpret_cast<const char*>(data), size);
  for (const char* id : {"8808279", "42", "0", "-1"})
    CheckPage(conv::HelpMapPage(map, ' ', [id](std::string_view key) { return key == id; }));
  for (const char* keyword : {"REG", "pl", "A"})
    CheckPage(conv::HelpMapPage(map, '\t', [keyword](std::string_view key) {
      return conv::StartsWithIgnoreCase(key, keyword);
    }));
  CheckPage(conv::HelpMapPage(map, '\t', [](std::string_view) { return true; }));
  return 0;
}
