/*
 * Lets the user browse for a second worksheet file and tells whether a typed name leads to an
 * existing one.
 */
#include "frontend/dialogues/support/frame/other_worksheet_choice.h"

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"

namespace tolvar::dialogues {
namespace {

constexpr std::string_view kWorksheetFilter = "Tolvar Worksheet Files (*.wor)|*.wor|";

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // For " \tA.wor " the first kept index is 2 and the last 6, so 6 - 2 + 1 = 5 characters remain.
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

std::string BrowseForWorksheet(DialogueServices& services, const std::string& title) {
  return services.program.Choosers().ChooseInputFile(std::nullopt, ui::kFileCreatePrompt,
                                                     services.program.WorkingFolder(), "wor",
                                                     std::string(kWorksheetFilter), 1, title, 0);
}

bool OtherWorksheetExists(const DialogueServices& services, std::string_view typed) {
  const std::string name = Trim(typed);
  // The empty test comes first, since InWorkingFolder would turn an empty name into the working
  // folder itself.
  return !name.empty() && FileExists(InWorkingFolder(services.program, name));
}

}  // namespace tolvar::dialogues
