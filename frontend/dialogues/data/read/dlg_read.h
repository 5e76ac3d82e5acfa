#pragma once
// Import ASCII (File > Import/Export > Import ASCII...): the user names a text file, whether it
// holds one case per line or values for one column, the target columns and the options for
// skipping lines, reading some lines, taking some fields, fixed-width fields and recoding short
// texts; OK sends one command text and the server reads the file (read_command.h). No heading
// is echoed to the output window.

#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Read final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Read(DialogueServices& services) : Dialogue(kForm, services) {}

  // The folder of the text file last chosen with Browse ("" at first), kept while the program
  // runs.
  const std::string& LastImportFolder() const { return lastImportFolder_; }

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  void AfterLoad() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void optType_Click(int index);
  void txtColumns_Change();
  void cmdBrowseImport_Click();
  void UpdateOkButton();

  std::string lastImportFolder_;
};

}  // namespace tolvar::dialogues::data
