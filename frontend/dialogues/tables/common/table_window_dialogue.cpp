#include "frontend/dialogues/tables/common/table_window_dialogue.h"

#include "frontend/dialogues/tables/common/dialogue_grids.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {

CommandOutcome TableWindowDialogue::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // the change goes to the table (CarryOut); no command goes to the server
}

void TableWindowDialogue::LayOutTable() {
  table_.Engine().MakeTwoWayGrid(table_.Grid());
  table_.AdjustWindowSizeToTable();
}

ui::FlexGrid& RowGridDialogue::Grid() const { return Named<ui::FlexGrid>("fg"); }

void RowGridDialogue::WireControls() {
  auto& grid = Add<ui::FlexGrid>("fg");
  grid.Move(gridAt_.left, gridAt_.top, gridAt_.width, gridAt_.height);
  WatchGridMouse(grid, {[this](std::int32_t row, std::int32_t col) { ClickCell(row, col); },
                        [this](std::int32_t from, std::int32_t to) { DragRow(from, to); }});
  auto& explain = Named<ui::TextBox>("txtExplain");
  explain.SetMultiLine(true);
  explain.SetLocked(true);
  cmdReset->SetVisible(false);
}

void RowGridDialogue::LayOutStandardButtons() {
  Dialogue::LayOutStandardButtons();
  cmdHelp->Move(cmdReset->Left(), cmdReset->Top());  // into the place of the Reset it lacks
}

}  // namespace tolvar::dialogues::tables
