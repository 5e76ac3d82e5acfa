#include "frontend/dialogues/climatic/markov/counts/dlg_markov.h"

#include <array>
#include <string>

#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic::markov {

namespace {
// The totals given dry and given rain, kept while only their sums change.
constexpr std::uint32_t kKeepTotals = 1u << 0 | 1u << 2;
}  // namespace

void dlg_Markov::WireControls() {
  OnClick("optType", [this](int) {
    ProposeCounts();
    ProposeAmounts();
  });
  OnClick("optAmount", [this](int) { ProposeAmounts(); });
  OnClick("optTotal", [this](int) { ProposeAmounts(kKeepTotals); });
}

void dlg_Markov::AfterLoad() {
  Services().program.Exchange().carriedOverColumns.clear();
  ProposeCounts();
  ProposeAmounts();
}

void dlg_Markov::ProposeCounts() {
  Named<ui::TextBox>("txtInto").SetText(
      FreeElementList(Worksheet(), kColumns, CountsColumnsFor(ChainOrder(CurrentValues()))));
}

void dlg_Markov::ProposeAmounts(std::uint32_t keep) {
  const std::array<std::string, 4> columns = ProposedAmountColumns(CurrentValues(), Worksheet(), keep);
  for (int k = 0; k < 4; ++k) Named<ui::ComboBox>("cboAmount", k).SetText(columns[k]);
}

}  // namespace tolvar::dialogues::climatic::markov
