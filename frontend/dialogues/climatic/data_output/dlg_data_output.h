#pragma once
// The output dialogue (data_output_form.h) on the frame: its options come back at each opening
// whatever the worksheet, the data list only for the worksheet it was sent with.

#include <string>

#include "frontend/dialogues/climatic/data_output/data_output_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_DataOutput final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kDataOutputForm;
  explicit dlg_DataOutput(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void AfterReset() override;
  void AfterOk() override;

 private:
  // The worksheet current at the last OK: the data list it saved belongs to it.
  std::string dataWorksheet_;
};

}  // namespace tolvar::dialogues::climatic
