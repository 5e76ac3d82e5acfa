#include "frontend/dialogues/options/log_spool/dlg_start_file.h"

#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/file_filters.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::options {
namespace {

// clang-format off
constexpr ControlRow kLogControls[] = {
    {.name = "Label1", .kind = kLabel, .caption = "Log file name", .at = {120, 180, 2400, 255}},
    {.name = "txtFileName", .kind = kTextBox, .at = {120, 450, 4320, 315}},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 870, 1200, 375}},
    {.name = "chkAppend", .kind = kCheckBox, .caption = "Append to the file", .at = {120, 1380, 4320, 285}},
    {.name = "chkAll", .kind = kCheckBox, .caption = "Include invalid commands in log", .at = {120, 1740, 4320, 285}},
    {.name = "chkPast", .kind = kCheckBox, .caption = "Include recent commands in log ", .at = {120, 2100, 4320, 285}},
};
constexpr std::string_view kLogKept[] = {"txtFileName", "chkAppend", "chkAll", "chkPast"};

constexpr ControlRow kSpoolControls[] = {
    {.name = "Label1", .kind = kLabel, .caption = "Spool file name", .at = {120, 180, 2400, 255}},
    {.name = "txtFileName", .kind = kTextBox, .at = {120, 450, 4320, 315}},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 870, 1200, 375}},
    {.name = "chkAppend", .kind = kCheckBox, .caption = "Append to the file", .at = {120, 1380, 4320, 285}},
};
constexpr std::string_view kSpoolKept[] = {"txtFileName", "chkAppend"};
// clang-format on

// The dialogues have no help topic of their own, so Help opens the contents.
constexpr std::int32_t kHelpContents = 0;
constexpr std::string_view kNoWorksheetTag = "NoWorksheet";

}  // namespace

constinit const DialogueForm dlg_LogStart::kForm = {
    "dlg_LogStart", "Start Logging Commands to a File", kHelpContents, {0, 0, 6180, 2880}, kLogControls, kLogKept};
constinit const DialogueForm dlg_SpoolStart::kForm = {
    "dlg_SpoolStart", "Start Spooling Output to a File", kHelpContents, {0, 0, 6180, 2400}, kSpoolControls, kSpoolKept};

dlg_LogStart::dlg_LogStart(DialogueServices& services)
    : StartFileDialogue(kForm, services, kLogKind, "Log", "Log files (*.log)|*.log") {}

dlg_SpoolStart::dlg_SpoolStart(DialogueServices& services)
    : StartFileDialogue(kForm, services, kSpoolKind, "Spool", "Spool files (*.spo)|*.spo") {}

StartFileDialogue::StartFileDialogue(const DialogueForm& form, DialogueServices& services, const StartFileKind& kind,
                                     std::string_view browseTitle, std::string_view browseFilter)
    : Dialogue(form, services), kind_(kind), browseTitle_(browseTitle), browseFilter_(browseFilter) {
  SetTag(std::string(kNoWorksheetTag));
}

void StartFileDialogue::WireControls() {
  OkWhileFilled({"txtFileName"});
  OnClick("cmdBrowse", [this] { cmdBrowse_Click(); });
}

void StartFileDialogue::AfterLoad() {
  // Recall may open the dialogue while no worksheet is current.
  SetTag(std::string(kNoWorksheetTag));
}

void StartFileDialogue::cmdBrowse_Click() {
  ProgramContext& program = Services().program;
  const std::string chosen =
      program.Choosers().ChooseFile(ui::FileMode::Open, ui::kFileHideReadOnly, browseFolder_, std::string(kind_.extension),
                                    std::string(browseFilter_), 1,
                                    std::string(browseTitle_), 0);
  if (chosen.empty()) return;
  auto& box = Named<ui::TextBox>("txtFileName");
  box.SetText(chosen);
  browseFolder_ = FolderOfPath(chosen);
  box.SetSelStart(static_cast<int>(chosen.size()));
}

CommandOutcome StartFileDialogue::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return StartFileCommand(kind_, values, [this](const std::string& path) { return Services().program.ServerPathName(path); });
}

}  // namespace tolvar::dialogues::options
