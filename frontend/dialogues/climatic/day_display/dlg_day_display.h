#pragma once
// The daily display (day_display_form.h) and what its table cannot say: a command with graphs
// tells the graph windows to show the x axis as days of the year (DataExchange::plotXColumn,
// the column 'Day').

#include "frontend/dialogues/climatic/day_display/day_display_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_DayDisplay final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kDayDisplayForm;
  explicit dlg_DayDisplay(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool CarryOut(Trigger trigger) override;
};

}  // namespace tolvar::dialogues::climatic
