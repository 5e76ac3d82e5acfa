#pragma once
// The crop coefficients dialogue: its form is a table (crop_coefficients_form.h); the class adds
// what the table cannot say: the grid's headings, Enter and Tab walking its cells, and the grid
// rebuilt from the number of stages (RebuiltCropStages) at each change of that number, a number
// outside 0 to 20 being refused with a message that leaves the grid as it was.

#include "frontend/dialogues/climatic/crop_coefficients/crop_coefficients_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::climatic {

class dlg_CropCoefficients final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kCropCoefficientsForm;
  explicit dlg_CropCoefficients(DialogueServices& services) : Dialogue(kForm, services) {}

  ui::FlexGrid& Grid() const;

 protected:
  void WireControls() override;

 private:
  void StagesChanged();
};

}  // namespace tolvar::dialogues::climatic
