#include "frontend/dialogues/text/macros/dlg_user_macros.h"

#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/text/macros/dlg_macros.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::text {
namespace {

// The visible captions of the menu that cboMenus names, then one empty entry.
void FillCaptions(ui::ComboBox& list, MacroHost& host, const ControlValues& values) {
  list.Clear();
  for (const std::string& caption : VisibleCaptions(host.UserMacros(ChosenUserMacroMenu(values)))) list.AddItem(caption);
  list.AddItem("");
}

}  // namespace

// ---- Add Macro to Menu ------------------------------------------------------------------------

dlg_AddMacro::dlg_AddMacro(DialogueServices& services)
    : Dialogue(kForm, services), host_(AreaService(services.macros, kForm.name)) {}

void dlg_AddMacro::WireControls() {
  OnClick("cboMenus", [this] { MenuChosen(); });
  OnClick("cmdBrowse", [this] {
    BrowseForMacroInto(Services().program.Choosers(), ui::kFileMustExist | ui::kFileHideReadOnly, ChosenFolder(),
                       Named<ui::TextBox>("txtFileName"));
  });
}

void dlg_AddMacro::FillLists() { MenuChosen(); }

void dlg_AddMacro::MenuChosen() { FillCaptions(Named<ui::ComboBox>("cboBefore"), host_, CurrentValues()); }

std::string dlg_AddMacro::ChosenFolder() const { return host_.MacroFolderOf(ChosenMacroFolder(CurrentValues())); }

// OK changes the menu; nothing goes to the server.
bool dlg_AddMacro::CarryOut(Trigger /*trigger*/) {
  UserMacroItem item = AddMacroItem(CurrentValues(), ChosenFolder());
  if (!item.refusal.empty())
    return Send(CommandOutcome::Refuse(item.refusal, BoxStyle::kInformation).FocusOn(item.focus));
  // The item's position among equal captions, which the chosen text cannot tell.
  const auto& before = Named<ui::ComboBox>("cboBefore");
  InsertUserMacro(host_.UserMacros(item.menu), std::move(item.entry), before.Text().empty() ? -1 : before.ListIndex());
  host_.UserMacrosChanged(item.menu);
  return true;
}

// ---- Remove Macro from Menu -------------------------------------------------------------------

dlg_RemoveMacro::dlg_RemoveMacro(DialogueServices& services)
    : Dialogue(kForm, services), host_(AreaService(services.macros, kForm.name)) {}

void dlg_RemoveMacro::WireControls() { OnClick("cboMenus", [this] { MenuChosen(); }); }

void dlg_RemoveMacro::FillLists() { MenuChosen(); }

void dlg_RemoveMacro::MenuChosen() { FillCaptions(Named<ui::ComboBox>("cboItemName"), host_, CurrentValues()); }

// OK hides the items; nothing goes to the server.
bool dlg_RemoveMacro::CarryOut(Trigger /*trigger*/) {
  const ControlValues values = CurrentValues();
  const UserMacroMenu menu = ChosenUserMacroMenu(values);
  HideUserMacros(host_.UserMacros(menu), values.Text("cboItemName"));
  host_.UserMacrosChanged(menu);
  return true;
}

}  // namespace tolvar::dialogues::text
