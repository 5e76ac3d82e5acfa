#pragma once
// The Import ASCII dialogue (read_form.h) with what its table cannot say: the number of fields of
// a single column is locked, and Browse chooses the file from the folder last chosen.

#include <string>

#include "frontend/dialogues/data/read/read_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Read final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kReadForm;
  explicit dlg_Read(DialogueServices& services) : Dialogue(kForm, services) {}

  // The folder of the text file last chosen with Browse ("" at first), kept while the program
  // runs.
  const std::string& LastImportFolder() const { return lastImportFolder_; }

 protected:
  void WireControls() override;

 private:
  void cmdBrowseImport_Click();

  std::string lastImportFolder_;
};

}  // namespace tolvar::dialogues::data
