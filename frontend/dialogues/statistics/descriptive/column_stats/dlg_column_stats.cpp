#include "frontend/dialogues/statistics/descriptive/column_stats/dlg_column_stats.h"

#include <algorithm>
#include <string>

#include "frontend/dialogues/statistics/descriptive/common/summary_options.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::statistics {
std::string dlg_ColumnStats::AllSaveNames() {
  std::string names;
  for (int i = 0; i < static_cast<int>(std::size(kColumnStatsTags)); ++i)
    names += Named<ui::ComboBox>("cboStatInto", i).Text() + " ";
  return names + Named<ui::ComboBox>("cboFittedInto").Text() + " " + Named<ui::ComboBox>("cboDevInto").Text() + " " +
         Named<ui::TextBox>("txtPercentInto").Text();
}

void dlg_ColumnStats::ProposePercentColumns() {
  auto& into = Named<ui::TextBox>("txtPercentInto");
  into.SetText("");
  const bool asked =
      Named<ui::CheckBox>("chkPercentiles").Value() == 1 || Named<ui::CheckBox>("chkProportions").Value() == 1;
  const int count = std::min(CountBlankSeparated(Named<ui::TextBox>("txtPercentiles").Text()), kColumnStatsMostPercentages);
  if (asked && count > 0) into.SetText(FreeElementList(Worksheet(), kColumns, count, AllSaveNames()));
}

void dlg_ColumnStats::WireControls() {
  OnChange("txtPercentiles", [this] {
    auto& box = Named<ui::TextBox>("txtPercentiles");
    std::string text = box.Text();
    if (text.find(',') != std::string::npos) {
      const int caret = box.SelStart();
      std::replace(text.begin(), text.end(), ',', ' ');
      box.SetText(text);  // raises this handler again, which proposes the columns
      box.SetSelStart(caret);
      return;
    }
    ProposePercentColumns();
  });
  OnClick("chkPercentiles", [this] { ProposePercentColumns(); });
  OnClick("chkProportions", [this] { ProposePercentColumns(); });

  OnClick("chkSaveFitted", [this] {
    if (Named<ui::CheckBox>("chkSaveFitted").Value() != 1) return;
    for (const char* name : {"cboFittedInto", "cboDevInto"}) Named<ui::ComboBox>(name).SetText("");
    for (const char* name : {"cboFittedInto", "cboDevInto"})
      Named<ui::ComboBox>(name).SetText(NextFreeElement(Worksheet(), kColumns, AllSaveNames()));
  });

  OnChange("txtData", [this] {
    const std::string data = Named<ui::TextBox>("txtData").Text();
    ElementFilters filters = LeavingOut(Worksheet(), {.withData = true, .factor = true}, data);
    filters.length = CommonColumnLength(Worksheet(), data);
    auto& factor = Named<ui::ComboBox>("cboByFactor");
    const std::string reads = factor.Text();
    factor.Clear();
    FillListControl(factor, CollectElementNames(Worksheet(), kColumns, filters), -1, true);
    factor.SetText(reads);
  });
}

}  // namespace tolvar::dialogues::statistics
