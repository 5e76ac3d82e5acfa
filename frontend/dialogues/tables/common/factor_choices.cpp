/*
 * Refills factor lists on the controls themselves after the text that governs them has changed.
 */
#include "frontend/dialogues/tables/common/factor_choices.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::tables {

void OfferFactorsAgain(ui::ListBox& list, std::string_view boxText, const WorksheetView& ws) {
  if (!boxText.empty()) return;
  list.Clear();
  FillElementList(list, ws, kColumns, {.withData = true, .factor = true});
}

// The position is read before Clear, which would lose it. It is the place that is kept, not the
// name: position 1 of A, B becomes C when the factors are now A, C.
void OfferNamedFactors(ui::ComboBox& combo, std::string_view factors, bool keepPosition) {
  // A text put back by Reset names its item without choosing it.
  const int position = !keepPosition ? -1 : combo.ListIndex() >= 0 ? combo.ListIndex() : FindListIndex(combo, combo.Text());
  combo.Clear();
  for (const std::string& name : ElementNames(factors)) combo.AddItem(name);
  if (position >= 0 && position < combo.ListCount()) combo.SetListIndex(position);
}

}  // namespace tolvar::dialogues::tables
