#include "frontend/dialogues/tables/level_order/dlg_level_order.h"

#include "frontend/dialogues/tables/common/dialogue_grids.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblFactor", .kind = kLabel, .caption = "Factors in table", .at = {120, 120, 2400, 240}},
    {.name = "CboFactor", .kind = kComboBox, .at = {120, 360, 2400, 315}},
    {.name = "lblLevel", .kind = kLabel, .caption = "Levels of chosen factor", .at = {120, 780, 2400, 240}},
    {.name = "txtExplain", .kind = kTextBox, .at = {120, 3900, 4440, 735},
     .value = "Choose the factor. Then drag the levels to the required order.  Levels can also be excluded from the table."},
};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

std::string_view TruthText(bool value) { return value ? "True" : "False"; }

}  // namespace

constinit const DialogueForm dlg_TablesLevelOrder::kForm = {
    "dlg_TablesLevelOrder", "Order and visibility of factor levels", kHelpContents, {0, 0, 6240, 5160}, kControls, {}};

dlg_TablesLevelOrder::dlg_TablesLevelOrder(DialogueServices& services)
    : RowGridDialogue(kForm, services, {120, 1020, 4440, 2760}) {}

void dlg_TablesLevelOrder::WireControls() {
  RowGridDialogue::WireControls();
  OnClick("CboFactor", [this] { FillLevelGrid(); });
}

void dlg_TablesLevelOrder::FillLists() {
  factor_.clear();
  auto& factors = Named<ui::ComboBox>("CboFactor");
  factors.Clear();
  if (table_.HasEngine()) {
    for (const auto& factor : *table_.Engine().Factor) factors.AddItem(factor->Name);
  }
  if (factors.ListCount() > 0) factors.SetText(factors.List(0));
  grid::GridModel& g = Grid().Model();
  g.SetRows(1);
  g.SetCols(3);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetTextMatrix(0, 1, "Exclude");
  g.SetTextMatrix(0, 2, "Visible");
  g.SetAllowSelection(false);
  FillLevelGrid();
}

void dlg_TablesLevelOrder::FillLevelGrid() {
  const std::string chosen = Named<ui::ComboBox>("CboFactor").Text();
  if (chosen == factor_) return;
  factor_ = chosen;
  levels_ = table_.HasEngine() && !factor_.empty() ? LevelGridOf(table_.Engine(), factor_) : LevelGrid{};
  ShowLevels();
}

void dlg_TablesLevelOrder::ShowLevels() {
  grid::GridModel& g = Grid().Model();
  g.SetRedraw(false);
  g.SetRows(1);
  g.SetTextMatrix(0, 0, factor_);
  for (const LevelOrderRow& level : levels_.rows) {
    const std::int32_t r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, 0, level.name);
    g.SetTextMatrix(r, 1, TruthText(level.excluded));
    g.SetTextMatrix(r, 2, TruthText(level.visible));
    g.SetRowData(r, level.data);
    g.SetRowHidden(r, level.hidden);
  }
  g.SetColHidden(1, !levels_.excludeShown);
  FitColumns(g, 0, 2);
  g.SetRedraw(true);
}

void dlg_TablesLevelOrder::ClickCell(std::int32_t row, std::int32_t col) {
  if (row < 1 || static_cast<std::size_t>(row) > levels_.rows.size()) return;
  ClickLevelCell(levels_, static_cast<std::size_t>(row - 1), col);
  NoteChange();
  ShowLevels();
}

void dlg_TablesLevelOrder::DragRow(std::int32_t from, std::int32_t to) {
  if (from < 1 || to < 1 || !table_.HasEngine()) return;
  const auto a = static_cast<std::size_t>(from - 1), b = static_cast<std::size_t>(to - 1);
  if (!LevelMoveAllowed(levels_, a, b, table_.Engine().MarginName)) return;
  MoveItem(levels_.rows, a, b);
  NoteChange();
  ShowLevels();
}

bool dlg_TablesLevelOrder::CarryOut() {
  if (!table_.HasEngine() || factor_.empty()) return true;
  if (const std::string problem = ApplyLevelOrder(table_.Engine(), factor_, levels_); !problem.empty()) {
    ShowBox(problem, BoxStyle::kInformation);
    return false;
  }
  LayOutTable();
  return true;
}

}  // namespace tolvar::dialogues::tables
