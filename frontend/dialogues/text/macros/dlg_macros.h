#pragma once
// The macro dialogues: Run macro sends "@<macro> <values>" (its form and builder: macro_forms.h,
// macro_commands.h), Edit macro opens a macro file, created on request, in a text window, and
// the macro help window (dlg_RunMacroAid) shows a macro's help text ("<name>.aid", for Edit
// macro also "<name>.txt") from either of them.
//
// Each dialogue remembers for the run the four macros last run or opened (cboFileName offers
// their file names; choosing one takes its folder) and, through Reset, its last OK's choices.
// A macro chosen with Browse... keeps its full path, so it is run or opened from the folder
// where the user found it.

#include <string>

#include "frontend/core/text/text_files.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/text/macros/macro_commands.h"
#include "frontend/dialogues/text/macros/macro_forms.h"
#include "frontend/dialogues/text/macros/macro_host.h"
#include "platform/ui/forms/table_form.h"

namespace tolvar::ui {
class TextBox;
}

namespace tolvar::dialogues {
class FileChoosers;
}

namespace tolvar::dialogues::text {

// Browse...: the Open box for a macro ("Open Macro", ".tlv", "Macros (*.tlv)|*.tlv") from
// `folder`; a chosen file goes into `box` with its full path, caret at the end.
void BrowseForMacroInto(FileChoosers& choosers, std::uint32_t flags, const std::string& folder, ui::TextBox& box);

// The macro help window: one multi-line box over the whole window.
class dlg_RunMacroAid final : public ui::TableForm {
 public:
  explicit dlg_RunMacroAid(const std::string& text);
  ui::TextBox* txtAid = nullptr;

 protected:
  void AfterLoad() override;
  void Form_Resize() override;

 private:
  const std::string& text_;
};

// What Run macro and Edit macro share: the folder buttons, the recent macros, Browse and the
// help on the macro.
class MacroDialogue : public Dialogue {
 public:
  MacroDialogue(const DialogueForm& form, DialogueServices& services);
  const RecentMacros& Recent() const { return recent_; }
  // The folder the macro is taken from (txtMacroFolder).
  std::string CurrentMacroFolder() const;
  dlg_RunMacroAid& HelpWindow() { return aid_; }

 protected:
  void WireControls() override;
  void AfterLoad() override;

  // The folder of a button, as this dialogue reads it.
  virtual std::string FolderOf(MacroFolder folder);
  // Which help file the name has in the macro's folder, "" for none (cmdAid disabled).
  virtual std::string AidFileFor(const std::string& name, MacroFolder folder) const = 0;
  virtual std::uint32_t BrowseFlags() const = 0;

  std::string MacroPathOf(const std::string& name) const { return MacroPath(CurrentMacroFolder(), name); }
  void Remember(const std::string& path) { RememberMacro(recent_, path); }
  MacroHost& Host() const { return host_; }
  // A file error in a warning box under the program's title.
  FileErrorReport WarningReport() const;

 private:
  void SetMacroFolder(const std::string& folder);
  void DirectoryChosen();
  void FileNameChanged();
  void RecentChosen();
  void Browse();
  void ShowAid();
  void FillMacroFileList();

  MacroHost& host_;
  RecentMacros recent_;
  std::string aidFileName_;
  dlg_RunMacroAid aid_;
};

class dlg_RunMacro final : public MacroDialogue {
 public:
  static constexpr const DialogueForm& kForm = kRunMacroForm;
  explicit dlg_RunMacro(DialogueServices& services) : MacroDialogue(kForm, services) {}

 protected:
  void AfterOk() override;
  std::string AidFileFor(const std::string& name, MacroFolder folder) const override;
  std::uint32_t BrowseFlags() const override;
};

class dlg_EditMacro final : public MacroDialogue {
 public:
  static constexpr const DialogueForm& kForm = kEditMacroForm;
  explicit dlg_EditMacro(DialogueServices& services) : MacroDialogue(kForm, services) {}

 protected:
  bool CarryOut(Trigger trigger) override;
  std::string FolderOf(MacroFolder folder) override;
  std::string AidFileFor(const std::string& name, MacroFolder folder) const override;
  std::uint32_t BrowseFlags() const override { return 0; }

 private:
  std::string rememberedCurrentFolder_;  // "Current" is the working folder of its first use
};

}  // namespace tolvar::dialogues::text
