/*
 * Once the form is loaded, limits the choice between summary and plots by looking up the
 * worksheet's Date column and its length.
 */
#include "frontend/dialogues/climatic/markov/prepare/dlg_mar_prep.h"

#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues::climatic::markov {

void dlg_MarPrep::AfterLoad() {
  const std::int32_t date = WsGetColumnNoFromName(Worksheet(), "Date");
  if (date == 0) {
    Named<ui::OptionButton>("optPlot", kPlotsOnly).SetEnabled(false);
  } else if (WsGetElementLength(Worksheet(), kColumns, date) < kDaysOfYear) {
    // A Date column of 366 rows leaves both choices open; 365 rows leave only the plots.
    Named<ui::OptionButton>("optPlot", kSummaryAndPlots).SetEnabled(false);
    Named<ui::OptionButton>("optPlot", kPlotsOnly).SetValue(true);
  }
}

}  // namespace tolvar::dialogues::climatic::markov
