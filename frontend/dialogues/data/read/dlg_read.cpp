#include "frontend/dialogues/data/read/dlg_read.h"

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/file_filters.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

// Browse: the read-only box hidden, the file must exist, and a flag of the platform's box that
// the windows' code passes as well.
constexpr std::uint32_t kBrowseFlags = ui::kFileHideReadOnly | ui::kFileMustExist | 0x40000;
constexpr std::string_view kBrowseFilter =
    "All Files (*.*)|*.*|Data files (*.dat)|*.dat|Comma separated files (*.csv)|*.csv|"
    "Output files (*.out)|*.out|Rich Text Format (*.rtf)|*.rtf|Text files (*.txt)|*.txt|Macro files (*.tlv)|*.tlv";
constexpr std::string_view kBrowseTitle = "Select ASCII File for Import";

}  // namespace

void dlg_Read::WireControls() {
  // The one field of a single column cannot be edited (its rules set it and disable it).
  OnClick("OptType", [this](int index) { Named<ui::TextBox>("txtColumns").SetLocked(index == 1); });
  OnClick("cmdBrowseImport", [this] { cmdBrowseImport_Click(); });
}

void dlg_Read::cmdBrowseImport_Click() {
  const std::string chosen = Services().program.Choosers().ChooseFile(
      ui::FileMode::Open, kBrowseFlags, lastImportFolder_, "*", std::string(kBrowseFilter), 1, std::string(kBrowseTitle), 0);
  // A cancelled box empties the field, and OK waits for a file.
  Named<ui::TextBox>("txtImportFile").SetText(chosen);
  if (const std::string folder = FolderOfPath(chosen); !folder.empty()) lastImportFolder_ = folder;
}

}  // namespace tolvar::dialogues::data
