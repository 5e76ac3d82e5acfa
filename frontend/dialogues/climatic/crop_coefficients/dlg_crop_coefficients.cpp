/*
 * Keeps the stage grid in step with the number of stages and sets how the keyboard walks its
 * cells. WireControls ties StagesChanged to the box; on a change the grid's texts are copied out,
 * rearranged by RebuiltCropStages and written back.
 */
#include "frontend/dialogues/climatic/crop_coefficients/dlg_crop_coefficients.h"

#include <string>
#include <vector>

#include "frontend/dialogues/support/frame/grid_walk_keys.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::climatic {

ui::FlexGrid& dlg_CropCoefficients::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_CropCoefficients::WireControls() {
  ui::FlexGrid& grid = Grid();
  grid::GridModel& model = grid.Model();
  model.Select(1, 1, 1, 1);
  WalkCellsWithEnterAndTab(grid, {.otherKeys = {}, .columnsFit = true});
  OnChange("txtStages", [this] { StagesChanged(); });
}

void dlg_CropCoefficients::StagesChanged() {
  const std::string typed = Named<ui::TextBox>("txtStages").Text();
  // A text that is no number (yet) leaves the grid as it is: OK refuses it.
  if (!conv::TrimBlanks(typed).empty() && !conv::IsNumeric(typed)) return;
  // Blank text counts as 0 stages, leaving the heading and End. "abc" would also count as 0 and
  // drop the typed stages, hence the check before this.
  const std::optional<std::int32_t> stages = CropStageCount(typed);
  if (!stages) {
    ShowBox(std::string(kCropStagesMessage), BoxStyle::kInformation);
    return;
  }
  grid::GridModel& model = Grid().Model();
  std::vector<CropStageRow> rows(static_cast<std::size_t>(model.Rows()));
  for (std::int32_t row = 0; row < model.Rows(); ++row)
    for (std::int32_t col = 0; col < 3; ++col)
      rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = model.TextMatrix(row, col);
  // From 2 stages to 3, the 4 rows become 5: row 3, until now End, keeps its coefficient but loses
  // its "0", and row 4 becomes End.
  rows = RebuiltCropStages(std::move(rows), *stages);
  model.SetRows(static_cast<std::int32_t>(rows.size()));
  for (std::int32_t row = 0; row < model.Rows(); ++row)
    for (std::int32_t col = 0; col < 3; ++col)
      model.SetTextMatrix(row, col, rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
}

}  // namespace tolvar::dialogues::climatic
