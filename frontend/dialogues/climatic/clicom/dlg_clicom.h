#pragma once
// The daily import dialogue: its form is all table (clicom_form.h); the class adds the two
// file choosers and the folder the data file was last chosen from.

#include <string>

#include "frontend/dialogues/climatic/clicom/clicom_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Clicom final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kClicomForm;
  explicit dlg_Clicom(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  // The values come back whatever the worksheet: they describe files, not columns.

 private:
  void BrowseImport();
  void BrowseMacro();
  std::string MacroFolder() const;

  std::string lastImportFolder_;  // where the data file was last chosen; "" before the first
};

}  // namespace tolvar::dialogues::climatic
