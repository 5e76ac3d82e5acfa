/*
 * Adds keyboard walking, block paste and a remembered table to the grid of the Recode form.
 * PasteBlock serves both the clipboard and the remembered table, so both use the same range text.
 * CarryOut stores the table after a successful OK, and AfterReset puts it back after emptying the
 * cells.
 */
#include "frontend/dialogues/manage/recode/dlg_recode.h"

#include <algorithm>

#include "frontend/dialogues/support/frame/grid_walk_keys.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::manage {

ui::FlexGrid& dlg_Recode::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_Recode::WireControls() {
  ui::FlexGrid& grid = Grid();
  grid::GridModel& model = grid.Model();
  model.Select(1, 0, 1, 0);

  // Enter and Tab walk the cells, also out of an open editor; Ctrl+V pastes a block. The three
  // columns always fit side by side.
  WalkCellsWithEnterAndTab(grid, {.otherKeys =
                                      [this](ui::KeyArgs& key) {
                                        // Shift must equal Ctrl exactly, so Ctrl+Shift+V is no
                                        // paste.
                                        if (key.KeyCode != 'V' || key.Shift != ui::kCtrlMask) return;
                                        PasteBlock(Services().program.Clipboard().Text());
                                        key.KeyCode = 0;
                                      },
                                  .columnsFit = true});
}

void dlg_Recode::AfterReset() {
  grid::GridModel& model = Grid().Model();
  for (std::int32_t row = 1; row < model.Rows(); ++row)
    for (std::int32_t col = 0; col < model.Cols(); ++col) model.SetTextMatrix(row, col, "");
  // PasteBlock writes from the cursor on, so the cursor has to be at the first value cell or the
  // saved table would come back shifted. Before the first OK the saved text is empty and pastes
  // nothing.
  model.Select(1, 0, 1, 0);
  PasteBlock(savedGridText_);
}

void dlg_Recode::PasteBlock(std::string_view text) {
  grid::GridModel& model = Grid().Model();
  // Moves the start below the heading when the cursor is in it, so that a paste cannot overwrite
  // the heading.
  const std::int32_t top = std::max(model.Row(), model.FixedRows());
  const std::int32_t left = std::max(model.Col(), model.FixedCols());
  std::int32_t row = top;
  for (const std::vector<std::string>& cells : RangeTextCells(text)) {
    if (row >= model.Rows()) break;
    std::int32_t col = left;
    for (const std::string& cell : cells) {
      // From column 1, a row of three cells fills columns 1 and 2 and loses its third.
      if (col >= model.Cols()) break;
      model.SetTextMatrix(row, col++, cell);
    }
    ++row;
  }
}

std::vector<RecodeRow> dlg_Recode::Rows() const { return RecodeRows(CurrentValues()); }

bool dlg_Recode::CarryOut(Trigger trigger) {
  // The base class goes first: if it returns false, the table of the previous OK stays saved.
  if (!Dialogue::CarryOut(trigger)) return false;
  savedGridText_ = RecodeRangeText(Rows());
  return true;
}

}  // namespace tolvar::dialogues::manage
