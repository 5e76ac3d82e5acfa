/*
 * Gives the log and spool dialogues one shared Browse: the chosen file goes into the name box, and
 * its folder is where the next Browse starts.
 */
#include "frontend/dialogues/options/log_spool/dlg_start_file.h"

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/file_filters.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::options {

dlg_LogStart::dlg_LogStart(DialogueServices& services)
    : StartFileDialogue(kForm, services, kLogKind, "Log", "Log files (*.log)|*.log") {}

dlg_SpoolStart::dlg_SpoolStart(DialogueServices& services)
    : StartFileDialogue(kForm, services, kSpoolKind, "Spool", "Spool files (*.spo)|*.spo") {}

// The kind and the two views are kept without a copy, so what they refer to must outlive the
// dialogue; the constants and literals passed above do.
StartFileDialogue::StartFileDialogue(const DialogueForm& form, DialogueServices& services, const StartFileKind& kind,
                                     std::string_view browseTitle, std::string_view browseFilter)
    : Dialogue(form, services), kind_(kind), browseTitle_(browseTitle), browseFilter_(browseFilter) {
  SetTag("NoWorksheet");
}

void StartFileDialogue::WireControls() { OnClick("cmdBrowse", [this] { cmdBrowse_Click(); }); }

void StartFileDialogue::cmdBrowse_Click() {
  ProgramContext& program = Services().program;
  const std::string chosen =
      program.Choosers().ChooseFile(ui::FileMode::Open, ui::kFileHideReadOnly, browseFolder_, std::string(kind_.extension),
                                    std::string(browseFilter_), 1, std::string(browseTitle_), 0);
  // An empty answer means no choice: the typed name and the folder last browsed both stay.
  if (chosen.empty()) return;
  auto& box = Named<ui::TextBox>("txtFileName");
  box.SetText(chosen);
  browseFolder_ = FolderOfPath(chosen);
  box.SetSelStart(static_cast<int>(chosen.size()));
}

}  // namespace tolvar::dialogues::options
