#include "frontend/dialogues/data/export/dlg_export.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/data/exchange/converter_call.h"
#include "frontend/dialogues/data/export/export_command.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

// Open box flags: hide the read-only box, the file must exist, short names in old-style boxes.
constexpr std::uint32_t kWorksheetChooserFlags = 0x41004;
// Ask before overwriting, hide the read-only box.
constexpr std::uint32_t kExportChooserFlags = 6;

// The folder of a chosen file, with its "/"; "" when it has none.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

dlg_Export::dlg_Export(DialogueServices& services) : Dialogue(kForm, services) { SetTag("NoWorksheet"); }

void dlg_Export::WireControls() {
  OnClick("cmdBrowseWorksheet", [this] {
    Browse("txtWorksheet", lastWorksheetFolder_, kWorksheetChooserFlags, ".wor", kWorksheetFilter,
           "Select Worksheet for Export");
  });
  OnClick("cmdBrowseExport", [this] {
    Browse("txtExport", lastExportFolder_, kExportChooserFlags, "*", kExportFilter, "Select Export File");
  });
}

void dlg_Export::Browse(std::string_view textBox, std::string& lastFolder, std::uint32_t flags, const char* extension,
                        std::string_view filter, const char* title) {
  const std::string chosen = Services().program.Choosers().ChooseFile(ui::FileMode::Open, flags, lastFolder, extension,
                                                                      std::string(filter), 1, title, 0);
  if (chosen.empty()) return;  // cancelled: the text stays
  Named<ui::TextBox>(textBox).SetText(chosen);
  if (const std::string folder = FolderOf(chosen); !folder.empty()) lastFolder = folder;
}

void dlg_Export::AfterLoad() {
  auto& worksheet = Named<ui::TextBox>("txtWorksheet");
  if (!worksheet.Text().empty()) return;
  // Without a current worksheet the box stays empty, so OK waits for one to be given.
  if (const std::string current = CurrentWorksheetName(Worksheet()); !current.empty())
    worksheet.SetText(Services().program.LongPathName(current));
}

// OK runs the converter; the note goes only once the export is written.
bool dlg_Export::CarryOut(Trigger /*trigger*/) {
  ProgramContext& program = Services().program;
  const ExportPlan plan = PlanExport(CurrentValues(), program.WorkingFolder());
  if (!plan.refusal.empty()) {
    ShowBox(plan.refusal);
    return false;
  }
  if (FindConverter(program).empty()) {
    ShowBox(std::string(kConverterMissingMessage));
    return false;
  }
  const ConverterCall call =
      CallConverter(Services(), plan.arguments, "Sheetmill is exporting " + FileNameFromPath(plan.worksheet), plan.output);
  if (call.cancelled) return false;
  if (call.exitCode != 0) {
    ShowBox(ConverterFailureText(kExportErrorLead, call));
    return false;
  }
  SendConversionNote(Services(), plan.note, Caption());
  return true;
}

}  // namespace tolvar::dialogues::data
