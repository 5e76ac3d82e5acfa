/*
 * Prepares a dialogue that changes its window's table: it picks where the kept values live, and
 * sets OK and Apply after showing any message of the offer.
 */
#include "frontend/dialogues/tables/common/table_window_opening.h"

#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/table_form.h"

namespace tolvar::dialogues::tables {

DialogueState& KeptByWindow(TableHost& window, std::string_view form, DialogueState& own) {
  DialogueState* kept = window.KeptDialogueState(form);
  // Returned by reference, so what the caller writes lands in the chosen state itself.
  return kept ? *kept : own;
}

void OfferChanges(ui::TableForm& dialogue, DialogueServices& services, TableHost& window, FailedTable failed) {
  const ChangesOffered offered = ChangesOfferedFor(window, failed);
  if (!offered.problem.empty()) ShowMessage(services.prompts, offered.problem, 0, std::string(kProgramTitle));
  dialogue.cmdOkay->SetEnabled(offered.ok);
  dialogue.cmdApply->SetEnabled(offered.apply);
}

}  // namespace tolvar::dialogues::tables
