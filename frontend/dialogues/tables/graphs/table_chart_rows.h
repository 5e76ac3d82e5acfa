#pragma once
// The rows both chart-from-table forms share: the category and By factors, the title, and the
// grid of the other factors' levels; each form adds its chart type box between the factors and
// the title, and what else it has.

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/tables/common/table_window_change.h"

namespace tolvar::dialogues::tables {

// clang-format off
inline constexpr ControlRow kChartFactorRows[] = {
    {.name = "lblCategory", .kind = kLabel, .caption = "Category factor", .at = {120, 120, 2640, 240}},
    {.name = "cboCategory", .kind = kComboBox, .at = {120, 360, 2640, 315}},
    {.name = "lblCluster", .kind = kLabel, .caption = "By", .at = {120, 780, 2640, 240}},
    {.name = "cboCluster", .kind = kComboBox, .at = {120, 1020, 2640, 315}},
    {.name = "lblChartType", .kind = kLabel, .caption = "Chart type", .at = {120, 1440, 2640, 240}},
};
inline constexpr ControlRow kChartTitleAndLevelRows[] = {
    {.name = "lblTitle", .kind = kLabel, .caption = "Title:", .at = {120, 2100, 2640, 240}},
    {.name = "txtTitle", .kind = kTextBox, .at = {120, 2340, 2640, 315}},
    {.name = "lblLevels", .kind = kLabel, .caption = "Levels of other factors", .at = {2940, 120, 5220, 240}},
    {.name = "fg", .kind = kGrid, .at = {2940, 360, 5220, 2295},
     .grid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kFactorLevelColumns}, .cellValues = true},
};
// clang-format on

// The rules both forms share: the grid of the other factors refilled whenever either box
// changes, keeping the level picked for a factor while the dialogue is open, a level cell
// offering the levels of its row's factor; until OK runs the window counts as cancelled.
template <std::optional<GridFill> (*Grid)(const CommandInputs&), std::string (*Picks)(const CommandInputs&, std::int32_t)>
inline constexpr FormRule kChartGridRules[] = {
    GridFromWindow<Grid>("fg", "cboCategory|cboCluster"),
    KeepsGridPicks("fg"),
    CellPicksFromWindow<Picks, 1>("fg"),
    CancelledUntilOk(),
};

}  // namespace tolvar::dialogues::tables
