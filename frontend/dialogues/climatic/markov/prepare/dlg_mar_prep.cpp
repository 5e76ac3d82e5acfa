#include "frontend/dialogues/climatic/markov/prepare/dlg_mar_prep.h"

#include <string>

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

constexpr std::int32_t kYearDays = 366;

}  // namespace

void dlg_MarPrep::FillLists() {
  FillListControl(Named<ui::ListBox>("lstData"),
                  CollectElementNames(Worksheet(), kColumns, {.withData = true, .length = kYearDays, .locked = false}));
  const int start = Services().program.StartMonth();
  const int month = start >= 1 && start <= 12 ? start - 1 : 0;
  Named<ui::ComboBox>("cboStartMonth").SetListIndex(month);
  Named<ui::ComboBox>("cboMonths").SetListIndex(month);
}

void dlg_MarPrep::AfterLoad() {
  Named<ui::ComboBox>("cboInto").SetText(NextFreeElement(Worksheet(), kColumns));

  const std::int32_t date = WsGetColumnNoFromName(Worksheet(), "Date");
  if (date == 0) {
    Named<ui::OptionButton>("optPlot", kPlotsOnly).SetEnabled(false);
  } else if (WsGetElementLength(Worksheet(), kColumns, date) < kYearDays) {
    Named<ui::OptionButton>("optPlot", kSummaryAndPlots).SetEnabled(false);
    Named<ui::OptionButton>("optPlot", kPlotsOnly).SetValue(true);
  }

  const std::string& carried = Services().program.Exchange().carriedOverColumns;
  if (!carried.empty()) Named<ui::TextBox>("txtData").SetText(CompressElementList(carried));
}

}  // namespace tolvar::dialogues::climatic::markov
