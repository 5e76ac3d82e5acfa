#pragma once
// Start Logging Commands to a File (dlg_LogStart) and Start Spooling Output to a File
// (dlg_SpoolStart): their forms and commands are start_file_forms.h and start_file_command.h;
// the server then writes the log, or tells the program to write the spool file. Both need no
// worksheet (tag "NoWorksheet") and remember the last OK's values and the folder last browsed
// for the whole run.

#include <string>
#include <string_view>

#include "frontend/dialogues/options/log_spool/start_file_command.h"
#include "frontend/dialogues/options/log_spool/start_file_forms.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::options {

class StartFileDialogue : public Dialogue {
 protected:
  StartFileDialogue(const DialogueForm& form, DialogueServices& services, const StartFileKind& kind,
                    std::string_view browseTitle, std::string_view browseFilter);

  void WireControls() override;

 private:
  void cmdBrowse_Click();

  const StartFileKind& kind_;
  std::string_view browseTitle_;
  std::string_view browseFilter_;
  std::string browseFolder_;  // the folder of the file last chosen with Browse
};

class dlg_LogStart final : public StartFileDialogue {
 public:
  static constexpr const DialogueForm& kForm = kLogStartForm;
  explicit dlg_LogStart(DialogueServices& services);
};

class dlg_SpoolStart final : public StartFileDialogue {
 public:
  static constexpr const DialogueForm& kForm = kSpoolStartForm;
  explicit dlg_SpoolStart(DialogueServices& services);
};

}  // namespace tolvar::dialogues::options
