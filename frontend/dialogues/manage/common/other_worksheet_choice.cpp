/*
 * Connects the "Other" worksheet field of a dialogue to the program's services. FilesOf packs path
 * conversion, file lookup and the current name for the code that words commands, while
 * MayWriteInto relies on OtherWorksheetExists to decide whether the user must be asked.
 */
#include "frontend/dialogues/manage/common/other_worksheet_choice.h"

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::manage {
namespace {

constexpr std::string_view kWorksheetFilter = "Tolvar Worksheet Files (*.wor)|*.wor|";

// Strips spaces and tabs at both ends; a blank text gives "". For " a.wor " the first kept index
// is 1 and the last 5, so 5 characters are copied.
std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

WorksheetFiles FilesOf(const DialogueServices& services) {
  // The lambdas hold a reference to the program, so the result must not outlive it.
  const ProgramContext& program = services.program;
  return {[&program](const std::string& path) { return program.ServerPathName(path); },
          [&program](const std::string& path) { return FileExists(InWorkingFolder(program, path)); },
          CurrentWorksheetName(services.worksheet)};
}

std::string BrowseForWorksheet(DialogueServices& services, const std::string& title) {
  return services.program.Choosers().ChooseInputFile(std::nullopt, ui::kFileCreatePrompt,
                                                     services.program.WorkingFolder(), "wor",
                                                     std::string(kWorksheetFilter), 1, title, 0);
}

bool OtherWorksheetExists(const DialogueServices& services, std::string_view typed) {
  const std::string name = Trim(typed);
  // A blank name stops here and never reaches the file check.
  return !name.empty() && FileExists(InWorkingFolder(services.program, name));
}

bool MayWriteInto(DialogueServices& services, std::string_view typed, const std::string& caption) {
  if (!OtherWorksheetExists(services, typed)) return true;
  return services.prompts.MessageBox(OverwriteQuestion(typed), ui::MessageButtons::YesNo, ui::MessageIcon::Question,
                                     caption) == ui::Reply::Yes;
}

}  // namespace tolvar::dialogues::manage
