/*
 * Keeps the fitted probabilities box in step with the order box: loading and each change of the
 * order run the same proposal, which overwrites what the box held.
 */
#include "frontend/dialogues/climatic/markov/spell_lengths/dlg_spell_lengths.h"

#include "frontend/dialogues/climatic/markov/common/markov_names.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic::markov {

void dlg_Mspells::WireControls() {
  OnChange("txtOrderProb", [this] { ProposeFittedColumns(); });
}

void dlg_Mspells::AfterLoad() { ProposeFittedColumns(); }

void dlg_Mspells::ProposeFittedColumns() {
  const std::optional<int> order = TypedOrder(Named<ui::TextBox>("txtOrderProb").Text());
  // No order read, or no columns found for it, empties the box, so columns of an earlier order
  // cannot linger.
  Named<ui::TextBox>("txtData").SetText(order ? FittedProbabilityColumns(Worksheet(), *order).value_or("") : "");
}

}  // namespace tolvar::dialogues::climatic::markov
