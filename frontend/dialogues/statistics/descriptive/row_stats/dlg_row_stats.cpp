/*
 * Refills the row statistics dialogue's weights list and resets the limit of its spin control at
 * each change of the data columns.
 */
#include "frontend/dialogues/statistics/descriptive/row_stats/dlg_row_stats.h"

#include <string>

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr int kRowStatsMostObservations = 10000;

}  // namespace

void dlg_RowStats::WireControls() {
  OnChange("txtData", [this] {
    const std::string data = Named<ui::TextBox>("txtData").Text();
    const std::int32_t length = CommonColumnLength(Worksheet(), data);
    ElementFilters filters{.withData = true};
    // Weights go one to a data column: for three columns of 12 values the list offers columns of 3
    // values, while the spin control's limit becomes 12. A length of 0 leaves the filter open.
    if (length != 0) filters.length = CountElements(data);
    auto& weights = Named<ui::ComboBox>("cboData");
    weights.Clear();
    FillListControl(weights, CollectElementNames(Worksheet(), kColumns, filters), -1, true);
    Named<ui::UpDown>("UpDown3").SetMax(length != 0 ? length : kRowStatsMostObservations);
  });
}

}  // namespace tolvar::dialogues::statistics
