#pragma once
// The water balance dialogue (water_form.h) and what its table cannot say: the month box offers a
// blank after "December" and opens at the climatic year's start month; the result columns are
// proposed afresh (WaterResultCount) at opening and after each change of the data, the kind of
// result or the earliest days; the conditional balance's spinner goes no higher than the
// capacity; the reference lines follow the top of the y axis; and the defaults the command read
// for blank boxes are written into them by Preview and by OK.

#include "frontend/dialogues/climatic/water/water_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Water final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kWaterForm;
  explicit dlg_Water(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void SuggestIntoColumns();
  void CapacityChanged();
  void WriteDefaults(const ControlValues& values);
};

}  // namespace tolvar::dialogues::climatic
