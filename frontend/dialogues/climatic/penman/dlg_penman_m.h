#pragma once
// Penman-Monteith evaporation (penman_form.h): what the table cannot say. Choosing a quantity's
// form offers, in its boxes, the columns that already carry the names that form looks for
// ("X5(tmax)"; a temperature box keeps its text when there is none), and a worksheet holding
// columns named mjo (else suh), msc, tmean or ed opens on the forms that need no conversion,
// whatever was saved. The Names frame shows while a chosen column would be renamed or copied
// (PenmanRenameNeeded).

#include "frontend/dialogues/climatic/penman/penman_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Penman_M final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kPenmanForm;
  explicit dlg_Penman_M(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool HostHolds(const Condition& condition, const ControlValues& values) const override;

 private:
  // The columns of the names the form looks for go into its boxes.
  void Offer(PenmanQuantity quantity, int option);
};

}  // namespace tolvar::dialogues::climatic
