#pragma once
// Add Macro to Menu and Remove Macro from Menu (Submit menu): the user macro items at the end
// of the Submit and Climatic menus. Adding inserts an item before a chosen one (or after the
// last) with the macro's tag (macro_commands.h); removing hides every item of the chosen
// caption. The main window shows the change at once, and its configuration keeps the visible
// items for the next start. Their forms: macro_forms.h.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/text/macros/macro_forms.h"
#include "frontend/dialogues/text/macros/macro_host.h"

namespace tolvar::dialogues::text {

class dlg_AddMacro final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kAddMacroForm;
  explicit dlg_AddMacro(DialogueServices& services);

 protected:
  void WireControls() override;
  void FillLists() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void MenuChosen();
  std::string ChosenFolder() const;

  MacroHost& host_;
};

class dlg_RemoveMacro final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kRemoveMacroForm;
  explicit dlg_RemoveMacro(DialogueServices& services);

 protected:
  void WireControls() override;
  void FillLists() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void MenuChosen();

  MacroHost& host_;
};

}  // namespace tolvar::dialogues::text
