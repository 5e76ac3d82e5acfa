#pragma once
// The Markov preparation dialogue (prepare_form.h) and what its table cannot say, all at
// opening: the data list offers the columns of 366 days that hold values and are not locked;
// both month boxes start at the climatic year's start month (before Reset may put saved months
// back); the day numbers go into the first free column; a worksheet without a column named Date
// cannot give "Plots only", and one whose Date column was already summarised (fewer than 366
// rows) can give nothing else; and the columns the counts dialogue left
// (DataExchange::carriedOverColumns) fill the data box, compressed, in place of the saved data.

#include "frontend/dialogues/climatic/markov/prepare/prepare_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic::markov {

class dlg_MarPrep final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kMarPrepForm;
  explicit dlg_MarPrep(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void FillLists() override;
  void AfterLoad() override;
};

}  // namespace tolvar::dialogues::climatic::markov
