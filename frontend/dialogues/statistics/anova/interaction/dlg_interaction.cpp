/*
 * Redoes the proposal of result columns on each change of the factor list, from the number of
 * factors and the chosen way of joining them.
 */
#include "frontend/dialogues/statistics/anova/interaction/dlg_interaction.h"

#include "frontend/dialogues/statistics/anova/interaction/interaction_command.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::statistics {

void dlg_Interaction::WireControls() {
  OnChange("txtFactor", [this] {
    const std::int32_t factors = CountElements(Named<ui::TextBox>("txtFactor").Text());
    // Comes before the count, so that three factors propose four columns rather than the one of a
    // combination.
    if (factors != 2) Named<ui::OptionButton>("optInteraction").SetValue(true);
    const std::int32_t needed = InteractionResultCount(factors, Ticked("optCombine"));
    Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, needed));
  });
}

}  // namespace tolvar::dialogues::statistics
