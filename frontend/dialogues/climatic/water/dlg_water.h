#pragma once
// The water balance dialogue (water_form.h) and what its table cannot say: the defaults the
// command read for blank boxes (WaterDefaultsToWrite) are written into them by Preview and by OK.

#include "frontend/dialogues/climatic/water/water_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Water final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kWaterForm;
  explicit dlg_Water(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void WriteDefaults(const ControlValues& values);
};

}  // namespace tolvar::dialogues::climatic
