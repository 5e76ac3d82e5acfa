#include "frontend/dialogues/tables/level_order/level_order_form.h"

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/dialogues/tables/level_order/level_order_command.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::dialogues::tables {
namespace {

// The levels of the factor chosen (its name heads them), whether each is excluded and shown.
constexpr ui::GridColumn kLevelColumns[] = {{}, {.heading = "Exclude"}, {.heading = "Visible"}};

// The factors of the table, the first in the box.
std::optional<ListOffer> LevelOrderFactors(const CommandInputs& in) {
  ListOffer offer;
  if (TableHost* window = WindowWithEngine(in))
    for (const auto& factor : *window->Engine().Factor) offer.items.push_back(factor->Name);
  if (!offer.items.empty()) offer.text = offer.items.front();
  return offer;
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblFactor", .kind = kLabel, .caption = "Factors in table", .at = {120, 120, 2400, 240}},
    {.name = "CboFactor", .kind = kComboBox, .at = {120, 360, 2400, 315}},
    {.name = "lblLevel", .kind = kLabel, .caption = "Levels of chosen factor", .at = {120, 780, 2400, 240}},
    {.name = "txtExplain", .kind = kTextBox, .at = {120, 3900, 4440, 735},
     .value = "Choose the factor. Then drag the levels to the required order.  Levels can also be excluded from the table.",
     .multiLine = true, .readOnly = true},
    {.name = "fg", .kind = kGrid, .at = {120, 1020, 4440, 2760},
     .grid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kLevelColumns}, .cellValues = true},
};
constexpr FormRule kRules[] = {
    RefillFromProgram<LevelOrderFactors>("CboFactor", ""),
    // The chosen factor's levels as the table has them; a click switches an Exclude or Visible
    // cell, a level dragged by its name moves there (never past the margin).
    GridFromWindow<LevelOrderGrid>("fg", "CboFactor"),
    GridClickEdits<LevelOrderClick>("fg"),
    GridDragMoves<LevelOrderDrag>("fg"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kLevelOrderForm = {
    .name = "dlg_TablesLevelOrder", .caption = "Order and visibility of factor levels", .size = {0, 0, 6240, 5160},
    .controls = kControls, .rules = kRules, .buttons = {.reset = {}, .apply = "cmdApply"}, .build = LevelOrderCommand};

}  // namespace tolvar::dialogues::tables
