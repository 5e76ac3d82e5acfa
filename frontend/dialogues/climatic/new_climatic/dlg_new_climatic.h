#pragma once
// The new climatic worksheet dialogue (new_climatic_form.h) on the frame: at each opening the
// requested sizes are the climatic sizes in force and the code boxes show the climatic codes;
// "Specify sizes..." edits the requested sizes in the worksheet sizes dialogue; OK sends the
// command with the size options.

#include "frontend/dialogues/climatic/new_climatic/new_climatic_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/worksheet/view/size_exchange.h"

namespace tolvar::dialogues::climatic {

class dlg_NewClimatic final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kNewClimaticForm;
  explicit dlg_NewClimatic(DialogueServices& services) : Dialogue(kForm, services) {}

  // The sizes the next OK asks for.
  const worksheet::SizeRecord& RequestedSizes() const { return requested_; }

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void SpecifySizes();

  worksheet::SizeRecord requested_;
};

}  // namespace tolvar::dialogues::climatic
