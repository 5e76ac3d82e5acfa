// Feeds arbitrary bytes to the reader of user macro item tags (the configuration keeps them
// beside the items of the Submit and Climatic menus: the macro's path, its fixed values or "|"
// and its prompt lines). A tag read and written again reads back the same; the command it runs
// (each prompt answered from the input's last line) is refused or is one command of the
// server's language, whatever the configuration held.

#include "frontend/dialogues/text/macros/macro_commands.h"
#include "platform/conventions/command_text_checks.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace tolvar;
using namespace tolvar::dialogues;
using namespace tolvar::dialogues::text;

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined.append(line).append("\r\n");
  return joined;
}

void RoundTrip(const UserMacroTag& read) {
  if (!MacroTagPathProblem(read.path).empty()) return;
  // A tag holds fixed values or prompts; one written with both keeps the prompts.
  if (!read.fixedValues.empty() && !read.prompts.empty()) return;
  const MacroParameters parameters = !read.prompts.empty()    ? MacroParameters::kRuntime
                                     : !read.fixedValues.empty() ? MacroParameters::kFixed
                                                                 : MacroParameters::kNone;
  const UserMacroTag again =
      ReadUserMacroTag(MakeUserMacroTag(read.path, parameters, read.fixedValues, JoinLines(read.prompts)));
  if (again.path != read.path || again.fixedValues != read.fixedValues || again.prompts != read.prompts) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The tag, then after a NUL the answer given to every prompt.
  const std::size_t split = text.find('\0');
  const std::string_view tagText = text.substr(0, split);
  const std::string answer(split == std::string_view::npos ? std::string_view() : text.substr(split + 1));
  const UserMacroTag tag = ReadUserMacroTag(tagText);
  RoundTrip(tag);
  // No macro exists here: the path goes as it is when a command can carry it.
  const CommandOutcome outcome = UserMacroCommand(tag, std::vector<std::string>(tag.prompts.size(), answer),
                                                  [](const std::string&) { return std::string(); });
  if (outcome.refusal.empty() && conv::TypedTextProblem(outcome.text, "The command")) std::abort();
  return 0;
}
