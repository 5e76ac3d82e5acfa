#pragma once
// The Export dialogue (export_form.h) on the frame: it proposes the current worksheet, and OK
// runs the converter and waits for it; the server gets a note of the export once the file is
// written, and a failure is shown with the converter's own words.

#include "frontend/dialogues/data/export/export_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Export final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kExportForm;
  explicit dlg_Export(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;
};

}  // namespace tolvar::dialogues::data
