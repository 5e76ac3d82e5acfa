#pragma once
// The sample size and power dialogue (sample_size_form.h): what the table cannot say. Its save
// list offers the empty data columns and then the empty constants, the first chosen; choosing a
// data kind moves the function off the calculation that kind lacks (the difference is the means',
// the relative risk the proportions').

#include "frontend/dialogues/statistics/distributions/sample_size/sample_size_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_SampleSize final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSampleSizeForm;
  explicit dlg_SampleSize(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void FillLists() override;
  void WireControls() override;
};

}  // namespace tolvar::dialogues::statistics
