/*
 * Drives the Run macro and Edit macro dialogues and the help window both open. Choosing a folder,
 * choosing a recent macro or changing the name ends in FileNameChanged, which looks for a help
 * file, keeps its name and enables the help button to match. ShowAid later opens the file of that
 * name. The shared base leaves it to each dialogue which help files count, which flags Browse uses
 * and what OK does. Paths are built from the folder box, so that box must be set before a help
 * file is looked for.
 */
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

constexpr std::string_view kMacroFilter = "Macros (*.tlv)|*.tlv";

constexpr ControlRow kAidControls[] = {{.name = "txtAid", .kind = kTextBox, .multiLine = true}};
// The box fills the window (Form_Resize); the window has no buttons.
constinit const FormLayout kAidForm = {.name = "dlg_RunMacroAid", .caption = "Help for macro", .size = {0, 0, 6000, 4500},
                                       .controls = kAidControls, .buttons = {.ok = {}, .cancel = {}, .help = {}, .reset = {}}};

}  // namespace

// ---- The help window --------------------------------------------------------------------------

dlg_RunMacroAid::dlg_RunMacroAid(const std::string& text) : TableForm(kAidForm), text_(text) {}

// The text is read at load rather than in the constructor: text_ refers to the host's string,
// which can change after this window is constructed.
void dlg_RunMacroAid::AfterLoad() {
  txtAid = &Named<ui::TextBox>("txtAid");
  txtAid->SetText(text_);
}

void dlg_RunMacroAid::Form_Resize() {
  // Find may give no box, in which case a resize does nothing.
  if (auto* box = Find<ui::TextBox>("txtAid")) box->Move(0, 0, ScaleWidth(), ScaleHeight());
}

// ---- What both dialogues share ----------------------------------------------------------------

MacroDialogue::MacroDialogue(const DialogueForm& form, DialogueServices& services)
    : Dialogue(form, services), host_(AreaService(services.macros, form.name)), aid_(host_.MacroHelpText()) {}

void MacroDialogue::WireControls() {
  OnClick("optDirectory", [this] { DirectoryChosen(); });
  OnChange("txtFileName", [this] { FileNameChanged(); });
  OnClick("cboFileName", [this] { RecentChosen(); });
  OnClick("cmdBrowse", [this] { Browse(); });
  OnClick("cmdAid", [this] { ShowAid(); });
}

// DirectoryChosen fills the folder box from the chosen option, which also settles the help button
// for the name already in the form.
void MacroDialogue::AfterLoad() {
  DirectoryChosen();
  FillMacroFileList();
}

std::string MacroDialogue::FolderOf(MacroFolder folder) { return host_.MacroFolderOf(folder); }

std::string MacroDialogue::CurrentMacroFolder() const { return Named<ui::TextBox>("txtMacroFolder").Text(); }

void MacroDialogue::SetMacroFolder(const std::string& folder) { Named<ui::TextBox>("txtMacroFolder").SetText(folder); }

void MacroDialogue::DirectoryChosen() {
  // The folder goes into its box first, because FileNameChanged tests for the help file in the
  // folder that box shows.
  SetMacroFolder(FolderOf(ChosenMacroFolder(CurrentValues())));
  FileNameChanged();
}

void MacroDialogue::FileNameChanged() {
  const std::string name = Named<ui::TextBox>("txtFileName").Text();
  // An empty aidFileName_ means "no help file"; the button's state and the guard in ShowAid both
  // depend on it. An empty name is not looked up at all.
  aidFileName_ = name.empty() ? std::string() : AidFileFor(name, ChosenMacroFolder(CurrentValues()));
  Named<ui::CommandButton>("cmdAid").SetEnabled(!aidFileName_.empty());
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
  const std::string& path = *entries[static_cast<std::size_t>(chosen)];
  // Only the folder box changes here. The folder option stays as it was, and AidFileFor still
  // receives that option while paths use the box.
  SetMacroFolder(FolderOfPath(path));
  Named<ui::TextBox>("txtFileName").SetText(FileNameFromPath(path));
  FileNameChanged();  // the help file of the macro's own folder
}

void BrowseForMacroInto(FileChoosers& choosers, std::uint32_t flags, const std::string& folder, ui::TextBox& box) {
  const std::string chosen =
      choosers.ChooseFile(ui::FileMode::Open, flags, folder, ".tlv", std::string(kMacroFilter), 1, "Macro", 0);
  // An empty result means no file was chosen, and the box keeps its text.
  if (chosen.empty()) return;
  // The full path: the macro is taken from the folder where the user found it.
  box.SetText(chosen);
  box.SetSelStart(static_cast<int>(chosen.size()));
}

void MacroDialogue::Browse() {
  BrowseForMacroInto(Services().program.Choosers(), BrowseFlags(), CurrentMacroFolder(),
                     Named<ui::TextBox>("txtFileName"));
}

FileErrorReport MacroDialogue::WarningReport() const {
  // The report captures this dialogue, so it must not be kept longer than the dialogue lives.
  return [this](const std::string& message) {
    Services().prompts.MessageBox(message, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation,
                                  std::string(kProgramTitle));
  };
}

void MacroDialogue::ShowAid() {
  if (aidFileName_.empty()) return;
  const FileErrorReport report = WarningReport();
  // The text is written into the host's string, which the help window refers to, so this has to
  // happen before ShowModal. If the file cannot be opened, the string stays as it was.
  if (OpenFile file = OpenFileChecked(MacroPathOf(aidFileName_), FileOpenMode::Input, report))
    host_.MacroHelpText() = ReadAllText(file, report);
  aid_.ShowModal();
}

void MacroDialogue::FillMacroFileList() {
  auto& list = Named<ui::ComboBox>("cboFileName");
  // An empty first entry is taken to mean there are no recent macros, and the list is left
  // untouched.
  if (recent_[0].empty()) return;
  list.Clear();
  // Empty entries are skipped just as in RecentChosen, which maps items back to entries by
  // position. With entries "a", "" and "b", item 1 is "b" in both places; a change to one loop
  // needs the same change in the other.
  for (const std::string& entry : recent_)
    if (!entry.empty()) list.AddItem(FileNameFromPath(entry));
}

// ---- Run macro --------------------------------------------------------------------------------

std::string dlg_RunMacro::AidFileFor(const std::string& name, MacroFolder folder) const {
  // Only the working and the local library folders hold help files.
  if (folder != MacroFolder::kCurrent && folder != MacroFolder::kLocal) return {};
  const std::string aid = AidFileName(name, ".aid");
  // Returns the bare name, not the path; ShowAid adds the folder again through MacroPathOf.
  return FileExists(MacroPathOf(aid)) ? aid : std::string();
}

// Running needs a file that exists, so the chooser insists on one. Edit macro passes no flags,
// since its CarryOut can create a missing file.
std::uint32_t dlg_RunMacro::BrowseFlags() const { return ui::kFileMustExist | ui::kFileHideReadOnly; }

void dlg_RunMacro::AfterOk() {
  MacroDialogue::AfterOk();
  // The whole path is remembered, so that choosing the entry later can bring back its folder as
  // well as its name.
  Remember(MacroPathOf(Named<ui::TextBox>("txtFileName").Text()));
}

// ---- Edit macro -------------------------------------------------------------------------------

std::string dlg_EditMacro::FolderOf(MacroFolder folder) {
  if (folder != MacroFolder::kCurrent) return MacroDialogue::FolderOf(folder);
  // The first folder that is not empty is kept, and later changes of the host's current folder no
  // longer affect this dialogue. While the answer is empty, the host is asked again.
  if (rememberedCurrentFolder_.empty()) rememberedCurrentFolder_ = MacroDialogue::FolderOf(folder);
  return rememberedCurrentFolder_;
}

std::string dlg_EditMacro::AidFileFor(const std::string& name, MacroFolder /*folder*/) const {
  // The order matters: when both files exist, the ".aid" one wins. The folder option plays no
  // part, so help is found in whatever folder the box shows.
  for (const std::string_view ending : {".aid", ".txt"})
    if (const std::string aid = AidFileName(name, ending); FileExists(MacroPathOf(aid))) return aid;
  return {};
}

// OK opens the macro in a text window; nothing goes to the server.
bool dlg_EditMacro::CarryOut(Trigger /*trigger*/) {
  const std::string path = EditMacroPath(CurrentMacroFolder(), Named<ui::TextBox>("txtFileName").Text());
  if (!FileExists(path)) {
    if (ShowMessage(Services().prompts, "The specified file does not exist. \r\nDo you want to create it?", 4) !=
        ui::Reply::Yes)
      return true;  // nothing opened, nothing remembered
    // Opening for output creates the file, so that the text window below has one to open.
    OpenFileChecked(path, FileOpenMode::Output, WarningReport());  // closed again at once
  }
  // Reached for an existing file and after a request to create one, but not when the user
  // declines.
  Remember(path);
  Hide();
  Host().OpenTextWindow({.path = path, .filter = "Macro files (*.tlv)|*.tlv", .caption = "Edit macro commands"});
  return true;
}

}  // namespace tolvar::dialogues::text
