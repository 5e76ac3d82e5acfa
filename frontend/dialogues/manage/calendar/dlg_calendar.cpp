#include "frontend/dialogues/manage/calendar/dlg_calendar.h"

#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

// Until OK the answer is "": Cancel, and closing the window in any other way, give no day
// number, also none from an earlier use.
void dlg_Calendar::FillLists() { gstrDayNumber.clear(); }

bool dlg_Calendar::CarryOut(Trigger /*trigger*/) {
  if (const CommandOutcome check = BuildOutcome(); check.Refused()) return Send(check);
  gstrDayNumber = Named<ui::TextBox>("txtDayNumber").Text();
  return true;
}

}  // namespace tolvar::dialogues::manage
