// The rules of a dialogue that edits an open window (model/window_rules.h): what it shows of
// the window at opening, the grid filled from the window's model, the window's kept values and
// its cancelled state.

#include "frontend/dialogues/support/model/window_rules.h"

#include <algorithm>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "platform/forms/edited_window.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues {

DialogueState& Dialogue::KeptState() {
  if (services_.window && HasFlag(kKeptPerWindow))
    if (DialogueState* kept = services_.window->KeptDialogueState(form_.name)) return *kept;
  return TableForm::KeptState();
}

void Dialogue::HostOpening(OpeningStep step) {
  RunOpeningRules(step == OpeningStep::kListsFilled ? HostRuleRow::Step::kListsFilled : HostRuleRow::Step::kOpened);
}

// Once the lists are filled, before the kept values come back.
void Dialogue::OpenFromWindow(const FormRule& rule) {
  const WindowOpening opening = WithInputs(CurrentValues(), HostFunction<WindowOpeningFunction>(rule.hostData));
  for (const std::string& key : opening.values.Keys()) RestoreControlValue(NamedControl(key), *opening.values.Find(key));
  for (const auto& [key, shown] : opening.visible) NamedControl(key).SetVisible(shown);
  for (const auto& [key, enabled] : opening.enabled) NamedControl(key).SetEnabled(enabled);
  for (const auto& [key, caption] : opening.captions) ui::SetCaptionOf(NamedControl(key), caption);
  for (const auto& [key, tip] : opening.tips) NamedControl(key).SetToolTipText(tip);
}

// Once the dialogue is open.
void Dialogue::OfferFromWindow(const FormRule& rule) {
  const WindowOffer offer = WithInputs(CurrentValues(), HostFunction<WindowOfferFunction>(rule.hostData));
  if (!offer.problem.empty()) ShowMessage(services_.prompts, offer.problem, 0, std::string(kProgramTitle));
  cmdOkay->SetEnabled(offer.ok);
  if (cmdApply) cmdApply->SetEnabled(offer.apply);
}

void Dialogue::CountCancelledUntilOk(const FormRule& /*rule*/) {
  if (services_.window) services_.window->SetCancelled(true);
}

void Dialogue::WireGridFromWindow(const FormRule& rule) {
  (void)Named<ui::FlexGrid>(rule.target);  // the grid is there
  OnEachClickOrChange(rule.source, [this, rule] { FillGridFromWindow(rule); });
}

void Dialogue::FillGridFromWindow(const FormRule& rule) {
  const std::optional<GridFill> fill =
      WithInputs(WithGridPicks(CurrentValues(), rule.target), HostFunction<GridFillFunction>(rule.hostData));
  if (fill) ShowGridFill(rule.target, *fill);
}

}  // namespace tolvar::dialogues
