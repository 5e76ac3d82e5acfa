#pragma once
// The Markov counts and totals dialogue (counts_form.h) and what its table cannot say: the
// columns carried over from an earlier command are dropped when it opens, and the columns for
// the results are proposed from the free columns: the counts (2, 4 or 8 for the order) at
// opening and with each order, the amount columns at opening and with each change of the
// order or the use of amounts; a change of what goes beside the totals proposes only the sums'
// columns, after the totals.

#include "frontend/dialogues/climatic/markov/counts/counts_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic::markov {

class dlg_Markov final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kCountsForm;
  explicit dlg_Markov(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  void ProposeCounts();
  // The amount boxes take ProposedAmountColumns, keeping the boxes of `keep`.
  void ProposeAmounts(std::uint32_t keep = 0);
};

}  // namespace tolvar::dialogues::climatic::markov
