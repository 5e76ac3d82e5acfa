// The macro items of the menus: View/Edit Macro > New, the user macro items of the Submit and
// Climatic menus and what the macro dialogues reach of the main window; and Edit > Find and
// Edit > Replace over the active window's rich text box.

#include "frontend/shell/macro_menus.h"

#include "frontend/core/link/server_link.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/text/replace/dlg_replace.h"
#include "frontend/shell/frm_input.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/recent_files.h"
#include "platform/ui/menus.h"
#include "platform/ui/prompts.h"
#include "platform/ui/richtext/rich_text_box.h"

namespace tolvar::shell {

using dialogues::text::MacroFolder;
using dialogues::text::UserMacroMenu;

namespace {

// Any menu but the climatic one maps to the Submit array. UserMacros makes the same choice, which
// keeps each list with its own menu items.
std::string_view ArrayOf(UserMacroMenu menu) {
  return menu == UserMacroMenu::kClimatic ? dialogues::text::kClimaticUserMacroArray
                                          : dialogues::text::kSubmitUserMacroArray;
}

}  // namespace

// Entry i goes to item i + 1 of the array, because item 0 is the separator above the macros.
void ShowUserMacroMenu(ui::MenuBar& menus, std::string_view array, const std::vector<config::MenuListEntry>& items) {
  bool anyShown = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    ui::MenuItem* item = menus.Find(array, index);
    // Items are created the first time the list is long enough to need them and are found and
    // reused after that.
    if (!item) item = &menus.LoadArrayItem(array, index);
    item->SetCaption(MenuCaptionOf(items[i].caption));
    // RunUserMacro reads the macro back from this tag, so the tag must be set along with the
    // caption.
    item->SetTag(items[i].tag);
    item->SetVisible(items[i].visible);
    anyShown |= items[i].visible;
  }
  // The separator shows only when at least one entry is visible, so it does not stand alone at the
  // end of the menu.
  if (ui::MenuItem* separator = menus.Find(array, 0)) separator->SetVisible(anyShown);
}

// ---- The macro services -----------------------------------------------------------------------

std::string MainMacroHost::MacroFolderOf(MacroFolder folder) const {
  const config::ProgramFolders& folders = main_.Session().Folders();
  switch (folder) {
    case MacroFolder::kLocal: return folders.localLibraryFolder;
    case MacroFolder::kGeneral: return folders.macroLibraryFolder;
    case MacroFolder::kClimatic: return folders.climaticLibraryFolder;
    // The current folder leaves the switch for the return below, which asks the program for its
    // working folder at each call.
    case MacroFolder::kCurrent: break;
  }
  return main_.Program().WorkingFolder();
}

// Hands out the configuration's own list, so the caller's edits change it directly. The menu does
// not follow until UserMacrosChanged is called.
std::vector<config::MenuListEntry>& MainMacroHost::UserMacros(UserMacroMenu menu) {
  config::Configuration& config = main_.Config();
  return menu == UserMacroMenu::kClimatic ? config.climaticList : config.macroList;
}

void MainMacroHost::UserMacrosChanged(UserMacroMenu menu) {
  ShowUserMacroMenu(main_.Menus(), ArrayOf(menu), UserMacros(menu));
}

void MainMacroHost::OpenTextWindow(const dialogues::text::MacroTextWindow& window) {
  DisplayFileOptions options;
  options.fileName = window.path;
  options.filter = window.filter;
  options.caption = window.caption;
  main_.NewTextWindow().DisplayFile(options);
}

// ---- The main window's handlers ---------------------------------------------------------------

dialogues::text::MacroHost& frmMain::Macros() {
  // Made on first use and kept, so later callers share one host. It works on this window and must
  // not outlive it.
  if (!macroHost_) macroHost_ = std::make_unique<MainMacroHost>(*this);
  return *macroHost_;
}

bool frmMain::RunMacroMenu(const std::string& name, int index) {
  // Another index of mnuEditMacro matches no later name either and ends as not handled.
  if (name == "mnuEditMacro" && index == 0) OpenTextWindow("", false);
  else if (name == dialogues::text::kSubmitUserMacroArray || name == dialogues::text::kClimaticUserMacroArray) {
    // Index 0 is the separator: the name is still reported as handled, but no macro runs.
    if (index > 0) RunUserMacro(name, index);
  } else if (name == "mnuEditFind") mnuEditFind_Click(false);
  else if (name == "mnuEditReplace") mnuEditFind_Click(true);
  else return false;
  return true;
}

void frmMain::RunUserMacro(std::string_view array, int index) {
  const ui::MenuItem* item = Menus().Find(array, index);
  link::ServerLink* link = Link();
  // Checked before the prompts, so the user is not asked for values that could not be sent.
  if (!item || !link) return;
  const dialogues::text::UserMacroTag tag = dialogues::text::ReadUserMacroTag(item->Tag());
  // Every prompt is answered before anything is sent; a cancelled one gives an empty value.
  std::vector<std::string> answers;
  // One answer is stored for each prompt in the order of the tag, so answers and prompts
  // correspond by position.
  for (const std::string& prompt : tag.prompts)
    answers.push_back(services_.prompts.InputBox(prompt, std::string(link::kProgramTitle)));
  // Builds the command from the tag and the answers; the callback turns a path into the form the
  // server uses.
  const dialogues::CommandOutcome outcome = dialogues::text::UserMacroCommand(
      tag, answers, [this](const std::string& path) { return Program().ServerPathName(path); });
  // A refusal is shown with its reason, and nothing reaches the server.
  if (outcome.Refused()) {
    services_.prompts.MessageBox(outcome.refusal, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation,
                                 std::string(link::kProgramTitle));
    return;
  }
  link->SubmitCommand(outcome.text, false);
}

ui::RichTextBox* frmMain::ActiveRichTextBox() {
  ui::ChildForm* active = ActiveChild();
  if (!active) return nullptr;
  // The box with the focus wins, which matters in a window with several. If the focus is
  // elsewhere, or nowhere, the cast gives null and the first rich text box among the controls is
  // taken.
  if (auto* focused = dynamic_cast<ui::RichTextBox*>(active->ActiveControl())) return focused;
  for (ui::Control* control : active->Controls())
    if (auto* box = dynamic_cast<ui::RichTextBox*>(control)) return box;
  return nullptr;
}

void frmMain::mnuEditFind_Click(bool replace) {
  ui::RichTextBox* box = ActiveRichTextBox();
  if (!box) return;
  // One dialogue serves both Find and Replace and is kept between uses.
  if (!replaceDialogue_) replaceDialogue_ = std::make_unique<dialogues::text::dlg_Replace>(services_.prompts);
  // Open over the window that is active now.
  if (replaceDialogue_->IsLoaded()) replaceDialogue_->Unload();
  replaceDialogue_->SetTarget(*box);
  // Find and Replace differ only in this step, which works the dialogue's own replace button
  // before it is shown.
  if (replace) replaceDialogue_->cmdRepOptn_Click();
  replaceDialogue_->Show();
}

}  // namespace tolvar::shell
