#include "frontend/dialogues/text/macros/dlg_macros.h"

#include "frontend/core/text/text_files.h"
#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::text {
namespace {

constexpr std::string_view kNoWorksheetTag = "NoWorksheet";
constexpr std::string_view kMacroFilter = "Macros (*.tlv)|*.tlv";
constexpr std::int32_t kHelpContents = 0;

using ui::ComboStyle;

// clang-format off
#define TOLVAR_MACRO_FILE_CONTROLS(aidCaption)                                                                          \
    {.name = "lblFileName", .kind = kLabel, .caption = "Macro file name", .at = {120, 120, 3000, 255}},                  \
    {.name = "txtFileName", .kind = kTextBox, .at = {120, 375, 3000, 315}},                                              \
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 375, 1455, 315}},                 \
    {.name = "cboFileName", .kind = kComboBox, .at = {120, 780, 3000, 315}, .comboStyle = ComboStyle::DropDownList},      \
    {.name = "cmdAid", .kind = kCommandButton, .caption = aidCaption, .at = {3240, 780, 1455, 315}},                     \
    {.name = "fraDirectory", .kind = kFrame, .caption = "Directory", .at = {120, 1260, 2160, 1500}},                     \
    {.name = "optDirectory", .kind = kOptionButton, .index = 0, .caption = "Current", .at = {120, 270, 1800, 255}, .in = "fraDirectory", .value = "1"}, \
    {.name = "optDirectory", .kind = kOptionButton, .index = 1, .caption = "Local", .at = {120, 570, 1800, 255}, .in = "fraDirectory"},   \
    {.name = "optDirectory", .kind = kOptionButton, .index = 2, .caption = "General", .at = {120, 870, 1800, 255}, .in = "fraDirectory"}, \
    {.name = "optDirectory", .kind = kOptionButton, .index = 3, .caption = "Climatic", .at = {120, 1170, 1800, 255}, .in = "fraDirectory"}

constexpr ControlRow kRunControls[] = {
    TOLVAR_MACRO_FILE_CONTROLS("Help on macro"),
    {.name = "fraParameters", .kind = kFrame, .caption = "Parameters", .at = {2400, 1260, 2295, 1500}},
    {.name = "optNone", .kind = kOptionButton, .caption = "None", .at = {120, 270, 2000, 255}, .in = "fraParameters", .value = "1"},
    {.name = "optRuntime", .kind = kOptionButton, .caption = "Parameter values", .at = {120, 570, 2000, 255}, .in = "fraParameters"},
    {.name = "txtPrompts", .kind = kTextBox, .at = {120, 2880, 4575, 1095}, .visible = false},
};
constexpr std::string_view kRunKept[] = {"optDirectory", "optNone", "optRuntime", "txtFileName", "txtPrompts"};

constexpr ControlRow kEditControls[] = {
    TOLVAR_MACRO_FILE_CONTROLS("Help on Macro"),
};
constexpr std::string_view kEditKept[] = {"optDirectory"};
#undef TOLVAR_MACRO_FILE_CONTROLS
// clang-format on

MacroFolder FolderOfIndex(int index) { return static_cast<MacroFolder>(std::clamp(index, 0, 3)); }

}  // namespace

constinit const DialogueForm dlg_RunMacro::kForm = {"dlg_RunMacro", "Run macro", kHelpContents, {0, 0, 6480, 4440},
                                                    kRunControls, kRunKept};
constinit const DialogueForm dlg_EditMacro::kForm = {"dlg_EditMacro", "Edit macro", kHelpContents, {0, 0, 6480, 3300},
                                                     kEditControls, kEditKept};

// ---- The help window --------------------------------------------------------------------------

void dlg_RunMacroAid::CreateControls() {
  SetCaption("Help for macro");
  txtAid = &Add<ui::TextBox>("txtAid");
  txtAid->SetMultiLine(true);
  Move(0, 0, 6000, 4500);
}

void dlg_RunMacroAid::Form_Load() { txtAid->SetText(text_); }

void dlg_RunMacroAid::Form_Resize() {
  if (txtAid) txtAid->Move(0, 0, ScaleWidth(), ScaleHeight());
}

// ---- What both dialogues share ----------------------------------------------------------------

MacroDialogue::MacroDialogue(const DialogueForm& form, DialogueServices& services)
    : Dialogue(form, services), host_(AreaService(services.macros, form.name)), aid_(host_.MacroHelpText()) {
  SetTag(std::string(kNoWorksheetTag));
}

void MacroDialogue::WireControls() {
  OkWhileFilled({"txtFileName"});
  OnClick("optDirectory", [this](int index) { DirectoryChosen(index); });
  OnChange("txtFileName", [this] { FileNameChanged(); });
  OnClick("cboFileName", [this] { RecentChosen(); });
  OnClick("cmdBrowse", [this] { Browse(); });
  OnClick("cmdAid", [this] { ShowAid(); });
}

void MacroDialogue::AfterLoad() {
  DirectoryChosen(static_cast<int>(SelectedFolder()));
  FillMacroFileList();
}

std::string MacroDialogue::FolderOf(MacroFolder folder) { return host_.MacroFolderOf(folder); }

MacroFolder MacroDialogue::SelectedFolder() const {
  for (int index = 0; index < 4; ++index)
    if (Ticked("optDirectory", index)) return FolderOfIndex(index);
  return MacroFolder::kCurrent;
}

void MacroDialogue::DirectoryChosen(int index) {
  macroFolder_ = FolderOf(FolderOfIndex(index));
  FileNameChanged();
}

void MacroDialogue::FileNameChanged() {
  const std::string name = Named<ui::TextBox>("txtFileName").Text();
  auto& aid = Named<ui::CommandButton>("cmdAid");
  bool visible = true;
  aidFileName_ = name.empty() ? std::string() : AidFileFor(name, SelectedFolder(), visible);
  aid.SetVisible(visible);
  aid.SetEnabled(!aidFileName_.empty());
}

void MacroDialogue::RecentChosen() {
  auto& list = Named<ui::ComboBox>("cboFileName");
  const int chosen = list.ListIndex();
  if (chosen < 0) return;
  // The list holds the non-empty entries in order, so item n is entry n.
  std::vector<const std::string*> entries;
  for (const std::string& entry : recent_)
    if (!entry.empty()) entries.push_back(&entry);
  if (static_cast<std::size_t>(chosen) >= entries.size()) return;
  macroFolder_ = FolderOfPath(*entries[static_cast<std::size_t>(chosen)]);
  auto& name = Named<ui::TextBox>("txtFileName");
  name.SetText(FileNameFromPath(*entries[static_cast<std::size_t>(chosen)]));
  FileNameChanged();  // the help file of the macro's own folder
}

void BrowseForMacroInto(FileChoosers& choosers, std::uint32_t flags, const std::string& folder, ui::TextBox& box) {
  const std::string chosen =
      choosers.ChooseFile(ui::FileMode::Open, flags, folder, ".tlv", std::string(kMacroFilter), 1, "Macro", kHelpContents);
  if (chosen.empty()) return;
  // The full path: the macro is taken from the folder where the user found it.
  box.SetText(chosen);
  box.SetSelStart(static_cast<int>(chosen.size()));
}

void MacroDialogue::Browse() {
  BrowseForMacroInto(Services().program.Choosers(), BrowseFlags(), macroFolder_, Named<ui::TextBox>("txtFileName"));
}

FileErrorReport MacroDialogue::WarningReport() const {
  return [this](const std::string& message) {
    Services().prompts.MessageBox(message, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation,
                                  std::string(kProgramTitle));
  };
}

void MacroDialogue::ShowAid() {
  if (aidFileName_.empty()) return;
  const FileErrorReport report = WarningReport();
  if (OpenFile file = OpenFileChecked(MacroPathOf(aidFileName_), FileOpenMode::Input, report))
    host_.MacroHelpText() = ReadAllText(file, report);
  aid_.ShowModal();
}

void MacroDialogue::FillMacroFileList() {
  auto& list = Named<ui::ComboBox>("cboFileName");
  if (recent_[0].empty()) return;
  list.Clear();
  for (const std::string& entry : recent_)
    if (!entry.empty()) list.AddItem(FileNameFromPath(entry));
}

// ---- Run macro --------------------------------------------------------------------------------

dlg_RunMacro::dlg_RunMacro(DialogueServices& services) : MacroDialogue(kForm, services) {}

void dlg_RunMacro::WireControls() {
  MacroDialogue::WireControls();
  Named<ui::TextBox>("txtPrompts").SetMultiLine(true);
  OnClick("optNone", [this] { SetControlsVisible(false, {&NamedControl("txtPrompts")}); });
  OnClick("optRuntime", [this] { SetControlsVisible(true, {&NamedControl("txtPrompts")}); });
}

std::string dlg_RunMacro::AidFileFor(const std::string& name, MacroFolder folder, bool& visible) const {
  // Only the working and the local library folders hold help files.
  visible = folder == MacroFolder::kCurrent || folder == MacroFolder::kLocal;
  if (!visible) return {};
  const std::string aid = AidFileName(name, ".aid");
  return FileExists(MacroPathOf(aid)) ? aid : std::string();
}

std::uint32_t dlg_RunMacro::BrowseFlags() const { return ui::kFileMustExist | ui::kFileHideReadOnly; }

CommandOutcome dlg_RunMacro::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  const std::vector<std::string> parameters =
      values.Ticked("optRuntime") ? LinesUntilEmpty(values.Text("txtPrompts")) : std::vector<std::string>();
  return MacroRunCommand(MacroPathOf(values.Text("txtFileName")), parameters,
                         [this](const std::string& path) { return Services().program.ServerPathName(path); });
}

bool dlg_RunMacro::CarryOut() {
  if (!MacroDialogue::CarryOut()) return false;
  Remember(MacroPathOf(Named<ui::TextBox>("txtFileName").Text()));
  return true;
}

// ---- Edit macro -------------------------------------------------------------------------------

dlg_EditMacro::dlg_EditMacro(DialogueServices& services) : MacroDialogue(kForm, services) {}

std::string dlg_EditMacro::FolderOf(MacroFolder folder) {
  if (folder != MacroFolder::kCurrent) return MacroDialogue::FolderOf(folder);
  if (rememberedCurrentFolder_.empty()) rememberedCurrentFolder_ = MacroDialogue::FolderOf(folder);
  return rememberedCurrentFolder_;
}

std::string dlg_EditMacro::AidFileFor(const std::string& name, MacroFolder /*folder*/, bool& visible) const {
  visible = true;
  for (const std::string_view ending : {".aid", ".txt"})
    if (const std::string aid = AidFileName(name, ending); FileExists(MacroPathOf(aid))) return aid;
  return {};
}

CommandOutcome dlg_EditMacro::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // OK opens the macro in a text window (CarryOut); nothing goes to the server
}

bool dlg_EditMacro::CarryOut() {
  std::string path = MacroPathOf(Named<ui::TextBox>("txtFileName").Text());
  if (FileNameFromPath(path).find('.') == std::string::npos) path += ".tlv";
  if (!FileExists(path)) {
    if (ShowMessage(Services().prompts, "The specified file does not exist. \r\nDo you want to create it?", 4) !=
        ui::Reply::Yes)
      return true;  // nothing opened, nothing remembered
    OpenFileChecked(path, FileOpenMode::Output, WarningReport());  // closed again at once
  }
  Remember(path);
  Hide();
  Host().OpenTextWindow(path);
  return true;
}

}  // namespace tolvar::dialogues::text
