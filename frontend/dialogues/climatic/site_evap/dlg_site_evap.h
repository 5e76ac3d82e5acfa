#pragma once
// The site dialogue (site_evap_form.h) and what its table cannot say: at each opening it starts
// on "Specified in column" with the worksheet's column named Date when there is one (else on
// "Daily"); choosing "Specified in column" offers that column again; and the note under the day
// column says what will become of the chosen column, with the choice between renaming and
// copying a column of another name.

#include "frontend/dialogues/climatic/site_evap/site_evap_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_SiteEvap final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSiteEvapForm;
  explicit dlg_SiteEvap(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;

 private:
  void OfferDateColumn();
  void ShowDayColumnNote();
};

}  // namespace tolvar::dialogues::climatic
