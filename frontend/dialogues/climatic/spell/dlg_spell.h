#pragma once
// The spell lengths dialogue (spell_form.h) and what its table cannot say: the month box offers
// a blank after "December" and opens at the climatic year's start month, and the result columns
// are proposed afresh, as many free columns as the entries call for (SpellResultCount), at
// opening and after each change of the data, the kind of result or the periods.

#include "frontend/dialogues/climatic/spell/spell_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Spell final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSpellForm;
  explicit dlg_Spell(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;

 private:
  void SuggestIntoColumns();
};

}  // namespace tolvar::dialogues::climatic
