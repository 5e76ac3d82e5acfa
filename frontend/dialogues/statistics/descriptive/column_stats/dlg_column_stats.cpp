#include "frontend/dialogues/statistics/descriptive/column_stats/dlg_column_stats.h"

#include <algorithm>
#include <string>

#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::statistics {

void dlg_ColumnStats::WireControls() {
  // The percentages (or values) take "," as a blank, the caret staying where it was; the text
  // set raises the box's Change again, which proposes the save columns.
  OnChange("txtPercentiles", [this] {
    auto& box = Named<ui::TextBox>("txtPercentiles");
    std::string text = box.Text();
    if (text.find(',') == std::string::npos) return;
    const int caret = box.SelStart();
    std::replace(text.begin(), text.end(), ',', ' ');
    box.SetText(text);
    box.SetSelStart(caret);
  });
}

}  // namespace tolvar::dialogues::statistics
