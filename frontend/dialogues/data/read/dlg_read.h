#pragma once
// The Import ASCII dialogue (read_form.h) with what its table cannot say: the number of fields
// proposes as many free columns as targets; a single column takes one field and drops the
// options of data columns; Browse chooses the file from the folder last chosen. No heading is
// echoed to the output window.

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
  // The target columns are not kept: the number of fields proposes fresh ones at every opening.
  void AfterReset() override { ProposeTargets(); }
  bool EchoesCaption() const override { return false; }

 private:
  void ProposeTargets();
  void optType_Click(int index);
  void cmdBrowseImport_Click();

  std::string lastImportFolder_;
};

}  // namespace tolvar::dialogues::data
