/*
 * Gives the table window dialogues their shared parts. The base answers OK with an empty command
 * and lays the table out through the window; RowGridDialogue adds the grid and passes its mouse
 * events to the derived class's ClickCell and DragRow.
 */
#include "frontend/dialogues/tables/common/table_window_dialogue.h"

#include <utility>

#include "frontend/dialogues/tables/common/dialogue_grids.h"
#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {

ui::FlexGrid& TableWindowDialogue::Grid() const { return Named<ui::FlexGrid>("fg"); }

CommandOutcome TableWindowDialogue::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // the change goes to the table (CarryOut); no command goes to the server
}

// The qualifier is needed because the member of the same name hides the free function.
void TableWindowDialogue::LayOutTable() { tables::LayOutTable(table_); }

void RowGridDialogue::WireControls() {
  auto& grid = Add<ui::FlexGrid>("fg");
  grid.Move(gridAt_.left, gridAt_.top, gridAt_.width, gridAt_.height);
  WatchGridMouse(grid, {[this](std::int32_t row, std::int32_t col) { ClickCell(row, col); },
                        [this](std::int32_t from, std::int32_t to) { DragRow(from, to); }});
  auto& explain = Named<ui::TextBox>("txtExplain");
  explain.SetMultiLine(true);
  explain.SetLocked(true);
  // Reset is hidden, not removed, because LayOutStandardButtons still reads its position.
  cmdReset->SetVisible(false);
}

void RowGridDialogue::LayOutStandardButtons() {
  // The base layout must run first: it places Reset, whose position Help then takes.
  Dialogue::LayOutStandardButtons();
  cmdHelp->Move(cmdReset->Left(), cmdReset->Top());  // into the place of the Reset it lacks
}

}  // namespace tolvar::dialogues::tables
