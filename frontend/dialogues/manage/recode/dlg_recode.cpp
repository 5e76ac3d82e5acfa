#include "frontend/dialogues/manage/recode/dlg_recode.h"

#include <algorithm>

#include <QWidget>

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::manage {
namespace {

constexpr std::string_view kHeadings[] = {"Range Start", "Range End", "New Value"};

}  // namespace

ui::FlexGrid& dlg_Recode::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_Recode::WireControls() {
  ui::FlexGrid& grid = Grid();
  grid::GridModel& model = grid.Model();
  for (std::int32_t col = 0; col < 3; ++col) model.SetTextMatrix(0, col, kHeadings[col]);
  model.Select(1, 0, 1, 0);

  // Enter and Tab walk the cells, also out of an open editor; Ctrl+V pastes a block.
  grid.OnKeyDown = [this](ui::KeyArgs& key) {
    if (key.KeyCode == ui::kKeyReturn && key.Shift == 0) MoveFrom(GridKey::kEnter);
    else if (key.KeyCode == ui::kKeyTab && key.Shift == 0) MoveFrom(GridKey::kTab);
    else if (key.KeyCode == 'V' && key.Shift == ui::kCtrlMask) PasteBlock(Services().program.Clipboard().Text());
    else return;
    key.KeyCode = 0;
  };
  grid.OnKeyDownEdit = [this](std::int32_t, std::int32_t, ui::KeyArgs& key) {
    if (key.Shift != 0 || (key.KeyCode != ui::kKeyReturn && key.KeyCode != ui::kKeyTab)) return;
    if (Grid().FinishEditing(true)) MoveFrom(key.KeyCode == ui::kKeyReturn ? GridKey::kEnter : GridKey::kTab);
    key.KeyCode = 0;
  };

  // A result that is no factor has no label column.
  OnClick("chkFactor", [this] {
    if (!Ticked("chkFactor")) Named<ui::CheckBox>("chkLabel").SetValue(0);
  });
  // The free label columns at the moment one is asked for.
  OnClick("chkLabel", [this] {
    FillElementList(Named<ui::ComboBox>("cboLabel"), Worksheet(), kLabelColumns, {.withData = false, .locked = false},
                    {.clearFirst = true, .selectIndex = 0});
  });
}

void dlg_Recode::AfterReset() {
  grid::GridModel& model = Grid().Model();
  for (std::int32_t row = 1; row < model.Rows(); ++row)
    for (std::int32_t col = 0; col < model.Cols(); ++col) model.SetTextMatrix(row, col, "");
  model.Select(1, 0, 1, 0);
  PasteBlock(savedGridText_);
}

void dlg_Recode::PasteBlock(std::string_view text) {
  grid::GridModel& model = Grid().Model();
  const std::int32_t top = std::max(model.Row(), model.FixedRows());
  const std::int32_t left = std::max(model.Col(), model.FixedCols());
  std::int32_t row = top;
  for (const std::vector<std::string>& cells : RangeTextCells(text)) {
    if (row >= model.Rows()) break;
    std::int32_t col = left;
    for (const std::string& cell : cells) {
      if (col >= model.Cols()) break;
      model.SetTextMatrix(row, col++, cell);
    }
    ++row;
  }
}

std::vector<RecodeRow> dlg_Recode::Rows() const { return RecodeRows(CurrentValues()); }

void dlg_Recode::MoveFrom(GridKey key) {
  ui::FlexGrid& grid = Grid();
  grid::GridModel& model = grid.Model();
  const auto [row, col] = NextRecodeCell(key, model.Row(), model.Col(), model.Rows(), model.Cols());
  if (row == model.Row() && col == model.Col()) return;
  model.Select(row, col, row, col);
  // Only a grid on screen knows what it shows; one that is not yet shown scrolls when it shows.
  if (grid.Widget() && grid.Widget()->isVisible()) grid.ShowCell(row, col);
  // The three columns always fit side by side: the grid never scrolls sideways.
  model.SetLeftCol(0);
}

bool dlg_Recode::CarryOut(Trigger trigger) {
  if (!Dialogue::CarryOut(trigger)) return false;
  savedGridText_ = RecodeRangeText(Rows());
  return true;
}

}  // namespace tolvar::dialogues::manage
