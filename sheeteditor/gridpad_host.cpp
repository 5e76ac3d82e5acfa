/*
 * Answers a worksheet window's requests by showing message boxes, file choosers and text prompts
 * through the shared prompts object. A request for sizes is handed to the function supplied at
 * construction, after the configured limits have been filled in. Yes/no/cancel questions and text
 * requests return an optional, so callers must check for a missing answer before using the value.
 */
#include "sheeteditor/gridpad_host.h"

#include "platform/ui/prompts.h"

namespace tolvar::gridpad {
namespace {

constexpr const char* kWorksheetFilter = "Worksheets (*.wor)|*.wor";

}  // namespace

// The prompts are held by reference and must outlive the host; the folders and the size settings
// are its own copies.
GridpadHost::GridpadHost(ui::Prompts& prompts, GridpadFolders folders, worksheet::SizeExchange newWorksheet,
                         std::function<void(worksheet::SizeExchange&)> sizesDialogue)
    : prompts_(prompts),
      folders_(std::move(folders)),
      newWorksheet_(newWorksheet),
      sizesDialogue_(std::move(sizesDialogue)) {}

void GridpadHost::ShowMessage(std::string_view text, std::string_view title) {
  prompts_.MessageBox(std::string(text), ui::MessageButtons::Ok, ui::MessageIcon::None, std::string(title));
}

bool GridpadHost::AskYesNo(std::string_view text, std::string_view title) {
  return prompts_.MessageBox(std::string(text), ui::MessageButtons::YesNo, ui::MessageIcon::None, std::string(title)) ==
         ui::Reply::Yes;
}

std::optional<bool> GridpadHost::AskYesNoCancel(std::string_view text, std::string_view title) {
  switch (prompts_.MessageBox(std::string(text), ui::MessageButtons::YesNoCancel, ui::MessageIcon::None,
                              std::string(title))) {
    case ui::Reply::Yes: return true;
    case ui::Reply::No: return false;
    // Cancel, like any reply other than Yes or No, gives no value; false means that No was chosen.
    default: return std::nullopt;
  }
}

void GridpadHost::ShowSizesDialogue(worksheet::SizeExchange& area) {
  // Overwrites whatever limits the caller set, so the dialogue works with those from the settings.
  area.limits = newWorksheet_.limits;
  // With no dialogue function to call, the request ends as cancelled.
  if (!sizesDialogue_) {
    area.cancelled = true;
    return;
  }
  sizesDialogue_(area);
}

std::string GridpadHost::ChooseWorksheetToSave(const std::string& name) {
  ui::FileRequest request;
  request.mode = ui::FileMode::Save;
  request.title = "Save Worksheet As";
  request.filter = kWorksheetFilter;
  request.initialFolder = folders_.working;
  request.fileName = name;
  request.defaultExtension = ".wor";
  request.flags = ui::kFileOverwritePrompt | ui::kFileHideReadOnly | ui::kFilePathMustExist;
  return prompts_.ChooseFile(request).path;
}

std::string GridpadHost::ChooseWorksheetToEdit(const std::string& folder) {
  ui::FileRequest request;
  request.title = "Edit Worksheet";
  request.filter = kWorksheetFilter;
  // An empty folder, the default in frmMain::OpenWorksheet, means the working folder.
  request.initialFolder = folder.empty() ? folders_.working : folder;
  request.defaultExtension = ".wor";
  request.flags = ui::kFileMustExist | ui::kFileHideReadOnly;
  request.helpContextId = kEditWorksheetHelp;
  return prompts_.ChooseFile(request).path;
}

std::optional<std::string> GridpadHost::AskText(std::string_view prompt, std::string_view title) {
  const std::string typed = prompts_.InputBox(std::string(prompt), std::string(title));
  // Empty text counts as no answer, so a returned string has at least one character.
  if (typed.empty()) return std::nullopt;
  return typed;
}

}  // namespace tolvar::gridpad
