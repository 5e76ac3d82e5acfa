/*
 * Keeps the proposed model in step with the order and the kind of model chosen. Loading and both
 * control handlers lead to ProposeFittedModel, which rewrites all its boxes each time, so anything
 * typed there is lost at the next change.
 */
#include "frontend/dialogues/climatic/markov/totals/dlg_totals.h"

#include <vector>

#include "frontend/dialogues/climatic/markov/common/markov_names.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic::markov {

void dlg_mstats::WireControls() {
  OnChange("txtOrderProb", [this] { ProposeFittedModel(); });
  // The index is ignored because ProposeFittedModel reads optType1 itself.
  OnClick("optType", [this](int) { ProposeFittedModel(); });
}

void dlg_mstats::AfterLoad() { ProposeFittedModel(); }

// The means and shape of amounts of order 0: fm with the one shape value in estk.
void dlg_mstats::ProposeFittedModel() {
  const std::optional<int> order = TypedOrder(Named<ui::TextBox>("txtOrderProb").Text());
  // An unreadable order, or one without fitted columns, empties the box.
  Named<ui::TextBox>("txtData").SetText(order ? FittedProbabilityColumns(Worksheet(), *order).value_or("") : "");
  Named<ui::ComboBox>("cboData0").SetText("");
  const bool amounts = Named<ui::OptionButton>("optType1").Value();
  // Without the amounts model the list stays empty, which clears means left from an earlier
  // choice.
  const std::vector<std::string> means = amounts ? FittedMeanColumns(Worksheet(), 0) : std::vector<std::string>();
  Named<ui::ComboBox>("cboData1").SetText(means.empty() ? "" : means.front());
  const std::vector<std::string> shapes = amounts ? ShapeValues(Worksheet(), 1) : std::vector<std::string>();
  Named<ui::TextBox>("txtFit1").SetText(shapes.empty() ? "" : shapes.front());
}

}  // namespace tolvar::dialogues::climatic::markov
