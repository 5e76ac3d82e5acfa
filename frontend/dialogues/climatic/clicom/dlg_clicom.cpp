/*
 * Opens a file chooser for each of the two Browse buttons and writes the choice into the matching
 * text box, from which the command is later built.
 */
#include "frontend/dialogues/climatic/clicom/dlg_clicom.h"

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/text/macros/dlg_macros.h"
#include "frontend/dialogues/text/macros/macro_host.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues::climatic {

void dlg_Clicom::WireControls() {
  OnClick("cmdBrowseImport", [this] { BrowseImport(); });
  OnClick("cmdBrowseMacro", [this] { BrowseMacro(); });
}

void dlg_Clicom::BrowseImport() {
  ProgramContext& program = Services().program;
  const std::string folder = Ticked("chkLibrary") ? program.Settings().libraryFolder.current : lastImportFolder_;
  const std::string chosen =
      program.Choosers().ChooseFile(ui::FileMode::Open, ui::kFileMustExist | ui::kFileHideReadOnly, folder, "*",
                                    std::string(kClicomImportFilter), 1, std::string(kClicomImportTitle), 0);
  // A cancelled choice comes back empty and leaves the box, the remembered folder and the library
  // tick alone.
  if (chosen.empty()) return;
  auto& box = Named<ui::TextBox>("txtImportFile");
  box.SetText(chosen);
  box.SetSelStart(static_cast<int>(chosen.size()));
  // The slash is kept: "/work/stations/daily.dat" gives "/work/stations/".
  if (const std::size_t slash = chosen.find_last_of("/\\"); slash != std::string::npos)
    lastImportFolder_ = chosen.substr(0, slash + 1);
  // Unticked so that the next Browse starts in the folder just remembered, not in the library
  // again.
  Named<ui::CheckBox>("chkLibrary").SetValue(0);
}

std::string dlg_Clicom::MacroFolder() const {
  // The button's index doubles as the MacroFolder value, so both must keep the same order. Without
  // a macro host, the working folder is used.
  for (int index = 0; index < 4; ++index)
    if (Ticked("optDirectory", index) && Services().macros)
      return Services().macros->MacroFolderOf(static_cast<text::MacroFolder>(index));
  return Services().program.WorkingFolder();
}

void dlg_Clicom::BrowseMacro() {
  text::BrowseForMacroInto(Services().program.Choosers(), ui::kFileMustExist | ui::kFileHideReadOnly, MacroFolder(),
                           Named<ui::TextBox>("txtMacroName"));
}

}  // namespace tolvar::dialogues::climatic
