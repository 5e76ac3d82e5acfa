#include <QString>

#include "frontend/dialogues/manage/duplicate_columns/dlg_duplicate.h"

#include "frontend/dialogues/manage/duplicate_columns/copy_columns_command.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

constexpr std::int32_t kHelpContents = 0;
constexpr std::string_view kWorksheetFilter = "Worksheets (*.wor)|*.wor|Backups (*.bak)|*.bak";

}  // namespace

void dlg_Duplicate::WireControls() { OnClick("cmdBrowse", [this] { Browse(); }); }

void dlg_Duplicate::Browse() {
  const std::string chosen = Services().program.Choosers().ChooseFile(
      ui::FileMode::Open, ui::kFileMustExist | ui::kFileHideReadOnly, browseFolder_, ".wor", std::string(kWorksheetFilter),
      1, "Worksheet", kHelpContents);
  if (chosen.empty()) return;
  auto& file = Named<ui::TextBox>("txtFileName");
  file.SetText(chosen);
  file.SetSelStart(static_cast<int>(QString::fromStdString(chosen).size()));
  if (const std::size_t slash = chosen.find_last_of('/'); slash != std::string::npos)
    browseFolder_ = chosen.substr(0, slash + 1);
}

// The question has OK and Cancel, which the outcome's Yes/No question cannot give.
bool dlg_Duplicate::CarryOut(Trigger trigger) {
  if (CopiesIntoAFilledWorksheet(CurrentValues(), Worksheet()) && !BuildOutcome().Refused() &&
      ShowMessage(Services().prompts, std::string(kReceiverNotEmptyMessage), 1, Caption()) != ui::Reply::Ok)
    return false;
  return Dialogue::CarryOut(trigger);
}

}  // namespace tolvar::dialogues::manage
