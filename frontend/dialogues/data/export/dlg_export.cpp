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

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraImport", .kind = kFrame, .caption = "Worksheet from which data will be exported", .at = {120, 60, 5640, 780}},
    {.name = "lblImportFile", .kind = kLabel, .caption = "Worksheet:", .at = {120, 345, 1020, 255}, .in = "fraImport"},
    {.name = "txtWorksheet", .kind = kTextBox, .at = {1200, 300, 3120, 315}, .in = "fraImport"},
    {.name = "cmdBrowseWorksheet", .kind = kCommandButton, .caption = "Browse...", .at = {4440, 285, 1080, 345}, .in = "fraImport"},
    {.name = "fraSaveAs", .kind = kFrame, .caption = "File to which data will be exported", .at = {120, 960, 5640, 780}},
    {.name = "lblSaveAsFile", .kind = kLabel, .caption = "Export file:", .at = {120, 345, 1020, 255}, .in = "fraSaveAs"},
    {.name = "txtExport", .kind = kTextBox, .at = {1200, 300, 3120, 315}, .in = "fraSaveAs"},
    {.name = "cmdBrowseExport", .kind = kCommandButton, .caption = "Browse...", .at = {4440, 285, 1080, 345}, .in = "fraSaveAs"},
};

constexpr std::string_view kKept[] = {"txtWorksheet", "txtExport"};
// clang-format on

// The folder of a chosen file, with its "/"; "" when it has none.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

constinit const DialogueForm dlg_Export::kForm = {"dlg_Export", "Export", 0, {0, 0, 7440, 2340}, kControls, kKept};

dlg_Export::dlg_Export(DialogueServices& services) : Dialogue(kForm, services) { SetTag("NoWorksheet"); }

void dlg_Export::WireControls() {
  OkWhileFilled({"txtWorksheet", "txtExport"});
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

CommandOutcome dlg_Export::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  // OK runs the converter (CarryOut); the note goes only once the export is written.
  return CommandOutcome::Refuse("Export sends no command of its own");
}

bool dlg_Export::CarryOut() {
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
