#pragma once
// The crop performance index dialogue (crop_form.h) with what its table cannot say: the result
// columns proposed as saving asks for them (leaving out the irrigation parameter column), the
// spin buttons' highest values from the lengths of the first rainfall column and the coefficient
// column and from the capacity, the columns of starting periods (one value a year), the
// Irrigation tab's column list for "Create new " or "Edit existing" and the values of a column
// chosen to edit, and the rainfall value shown without the sign the command gave a fraction.

#include "frontend/dialogues/climatic/crop/crop_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Crop final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kCropForm;
  explicit dlg_Crop(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void RainfallChanged();
  void SuggestIntoColumns();
  void CoefficientsChanged();
  void CapacityChanged();
  void IrrigationModeChosen(int mode);
  void IrrigationColumnChanged();
};

}  // namespace tolvar::dialogues::climatic
