#include "frontend/dialogues/tables/common/table_window_dialogue.h"

#include <utility>

#include "frontend/dialogues/tables/common/dialogue_grids.h"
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

void TableWindowDialogue::LayOutTable() {
  table_.Engine().MakeTwoWayGrid(table_.Grid());
  table_.AdjustWindowSizeToTable();
}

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

ui::FlexGrid& ApplyingTableDialogue::AddGrid(Bounds at, std::int32_t cols, bool visible) {
  auto& grid = Add<ui::FlexGrid>("fg");
  grid.Move(at.left, at.top, at.width, at.height);
  grid::GridModel& model = grid.Model();
  model.SetCols(cols);
  model.SetRows(1);
  model.SetFixedRows(1);
  model.SetFixedCols(1);  // the names: never edited
  if (!visible) grid.SetVisible(false);
  return grid;
}

void ApplyingTableDialogue::ClearGridRows() const { Grid().Model().SetRows(Grid().Model().FixedRows()); }

void ApplyingTableDialogue::AppendGridRow(std::initializer_list<std::string_view> cells, std::string_view data) const {
  grid::GridModel& model = Grid().Model();
  const std::int32_t row = model.Rows();
  model.SetRows(row + 1);
  std::int32_t col = 0;
  for (const std::string_view cell : cells) model.SetTextMatrix(row, col++, cell);
  model.SetRowData(row, data);
}

void ApplyingTableDialogue::CursorToFirstRow(std::int32_t col) const {
  grid::GridModel& model = Grid().Model();
  if (model.Rows() > model.FixedRows()) model.Select(model.FixedRows(), col, model.FixedRows(), col);
}

bool ApplyingTableDialogue::FinishGridEdit() const {
  ui::FlexGrid* grid = Find<ui::FlexGrid>("fg");
  return !grid || !grid->IsEditing() || grid->FinishEditing(true);
}

std::int32_t ApplyingTableDialogue::TableLength(std::string& problem, std::int32_t* secondLength) const {
  std::int32_t second = 0, number = 0;
  problem.clear();
  const std::int32_t length = Engine().GetLength(second, problem, number);
  if (secondLength) *secondLength = second;
  if (length < 1 && problem.empty()) problem = "The table cannot be made";
  return length;
}

bool ApplyingTableDialogue::RebuildTable() {
  const bool made = Engine().MakeTwoWayGridWithData(Host().Grid());
  Host().SetCaption(Engine().Title);
  Host().AdjustWindowSizeToTable();
  return made;
}

void ApplyingTableDialogue::FillLists() {
  savedAtOpening_ = SavedState();
  // OK applies (unless Apply just did), saves and closes; what follows a closing OK comes after.
  cmdOkay->OnClick = [this, ok = std::move(cmdOkay->OnClick)] {
    const ControlValues values = CurrentValues();
    ok();
    if (!IsLoaded()) AfterOk(values);
  };
  if (!table_.HasEngine()) {
    // A table read from a file has no engine to change.
    cmdOkay->SetEnabled(false);
    cmdApply->SetEnabled(false);
    return;
  }
  FillFromTable();
}

void ApplyingTableDialogue::AfterReset() {
  const DialogueState* kept = table_.KeptDialogueState(Table().name);
  if (kept && !kept->worksheet.empty() && kept->worksheet == CurrentWorksheetName(Worksheet())) {
    std::vector<ui::Control*> controls;
    for (const std::string_view name : Table().kept)
      for (ui::Control* control : NamedControls(name)) controls.push_back(control);
    RestoreControlValues(kept->values, controls);
  }
  if (table_.HasEngine()) AfterRestore();
}

void ApplyingTableDialogue::AfterLoad() {
  if (!table_.HasEngine() || OnFailedTable() == FailedTable::kNotChecked) return;
  std::string problem;
  if (TableLength(problem) >= 1) return;
  ShowBox(problem, BoxStyle::kInformation);
  cmdOkay->SetEnabled(false);
  if (OnFailedTable() == FailedTable::kCancelOnly) cmdApply->SetEnabled(false);
}

bool ApplyingTableDialogue::CarryOut() { return table_.HasEngine() && FinishGridEdit() && ApplyToTable(); }

void ApplyingTableDialogue::Form_Unload(bool& /*cancel*/) {
  const DialogueState& saved = SavedState();
  if (saved.values == savedAtOpening_.values && saved.worksheet == savedAtOpening_.worksheet) return;
  if (DialogueState* kept = table_.KeptDialogueState(Table().name)) *kept = saved;
}

}  // namespace tolvar::dialogues::tables
