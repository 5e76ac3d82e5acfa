// Feeds arbitrary bytes to the stand-in server's command parser. The first byte picks the part:
// the command text (lines, commands, word, options, tokens, "@" files), element lists over a
// small worksheet, or the data notation of ENTer, whose values never pass their maximum.

#include "server/command_text.h"
#include "server/data_notation.h"
#include "server/element_list.h"
#include "server/errors.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tolvar;
using namespace tolvar::standin;

namespace {

// The same constant is the limit given to ParseDataValues and the bound checked afterwards, so a
// change here moves both together.
constexpr std::size_t kMaximumValues = 100000;
constexpr std::string_view kRestOfLineOptions[] = {"DATa"};

// Built on the first call and then shared by later inputs. It is const, so no input can alter what
// the next one is parsed against. Column 1 has a name and three values, column 3 only a name.
const worksheet::Worksheet& SmallWorksheet() {
  static const worksheet::Worksheet ws = [] {
    worksheet::WorksheetSizes sizes;
    sizes.strings = 2, sizes.labelColumns = 2, sizes.constants = 3, sizes.columns = 5, sizes.columnLength = 10;
    worksheet::Worksheet made = worksheet::NewWorksheet(sizes);
    made.columns[0].name = "Height";
    made.columns[0].values = {1, 2, 3};
    made.columns[2].name = "Site";
    made.constants[0] = 2.5;
    return made;
  }();
  return ws;
}

// No result is compared here: the run fails only by a crash or an exception that escapes.
// CommandError is caught around ParseAtFile alone, so one thrown by another call here would end
// the run.
void CommandText(std::string_view text) {
  for (const std::string& line : SplitLines(text)) {
    for (const std::string& command : SplitCommands(line)) {
      const ParsedCommand parsed = ParseCommand(command, kRestOfLineOptions);
      (void)parsed.Find("TEMP");
      (void)parsed.RestOfText();
      for (const std::string& token : Tokenize(parsed.arguments)) (void)Unquote(token);
      for (const Option& option : parsed.options) (void)Tokenize(option.arguments);
      try {
        (void)ParseAtFile(parsed.arguments, "a file");
      } catch (const CommandError&) {
      }
    }
  }
}

void ElementLists(std::string_view text) {
  try {
    // Element numbers start at 1, so 0 is as wrong as a number past the count for its kind.
    for (const worksheet::ElementRef& ref : ParseElementList(text, SmallWorksheet()))
      if (ref.number < 1 || ref.number > ElementCount(SmallWorksheet(), ref.kind)) std::abort();
  } catch (const CommandError&) {
  }
  // A separate try, so that a text refused as an element list is still tried as a column list.
  try {
    (void)ParseColumnList(text, SmallWorksheet(), "PRInt");
  } catch (const CommandError&) {
  }
}

void DataValues(std::string_view text) {
  try {
    if (ParseDataValues(text, SmallWorksheet(), kMaximumValues).size() > kMaximumValues) std::abort();
  } catch (const CommandError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no byte to choose by, and size - 1 would wrap round to a huge length.
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The remainder spreads all byte values over the three parts: 7 gives 1, an element list.
  switch (data[0] % 3) {
    case 0: CommandText(text); break;
    case 1: ElementLists(text); break;
    default: DataValues(text); break;
  }
  return 0;
}
