#include "frontend/dialogues/climatic/day_display/dlg_day_display.h"

#include <algorithm>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues::climatic {

bool dlg_DayDisplay::CarryOut(Trigger /*trigger*/) {
  const CommandOutcome outcome = BuildOutcome();
  // The graph windows show the x axis of the plots against 'Day' as days of the year.
  std::string& xColumn = Services().program.Exchange().plotXColumn;
  const std::string before = xColumn;
  const bool graphs = Named<ui::CheckBox>("chkplot").Value() != 0 &&
                      std::ranges::find(outcome.notes, CommandNote{std::string(kNoDayColumnNote)}) ==
                          outcome.notes.end();
  if (!outcome.Refused() && graphs) xColumn = "day";
  const bool sent = Send(outcome);
  if (!sent) xColumn = before;
  return sent;
}

}  // namespace tolvar::dialogues::climatic
