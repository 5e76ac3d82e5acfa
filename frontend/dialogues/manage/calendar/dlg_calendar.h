#pragma once
// The calendar picker (calendar_form.h: the month and day and the day number follow each other
// by its rules); the climatic dialogues read `gstrDayNumber` after showing it.

#include <string>

#include "frontend/dialogues/manage/calendar/calendar_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Calendar final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kCalendarForm;
  explicit dlg_Calendar(DialogueServices& services) : Dialogue(kForm, services) {}

  // The day number chosen with OK, as typed; "" when the picker was cancelled or closed without
  // OK (set at every showing).
  std::string gstrDayNumber;

 protected:
  void FillLists() override;
  // OK leaves the day number for the dialogue that showed the picker; nothing is sent.
  bool CarryOut(Trigger trigger) override;
};

}  // namespace tolvar::dialogues::manage
