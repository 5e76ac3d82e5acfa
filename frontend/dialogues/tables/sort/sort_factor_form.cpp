#include "frontend/dialogues/tables/sort/sort_factor_form.h"

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/dialogues/tables/sort/sort_factor_command.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::dialogues::tables {
namespace {

// The factors that can be sorted, the table's first factor (shown or hidden) in the box; a kept
// factor stays.
std::optional<ListOffer> SortFactorOffer(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return ListOffer{};
  const TablesBackend& engine = window->Engine();
  ListOffer offer{.items = SortableFactors(engine), .keptAtOpening = true};
  if (engine.Factor->Count() > 0) offer.text = engine.Factor->Item(1)->Name;
  return offer;
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Factor", .at = {120, 120, 2400, 240}},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 360, 2400, 315}},
    {.name = "optAscending", .kind = kOptionButton, .caption = "Ascending", .at = {2760, 240, 1500, 285}, .value = "1"},
    {.name = "optDescending", .kind = kOptionButton, .caption = "Descending", .at = {2760, 540, 1500, 285}},
    {.name = "lblLevel", .kind = kLabel, .caption = "Levels of other factors", .at = {120, 900, 2400, 240}},
    {.name = "fg", .kind = kGrid, .at = {120, 1140, 4140, 1935},
     .grid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kFactorLevelColumns}, .cellValues = true},
};
constexpr std::string_view kKept[] = {"cboFactor", "optAscending", "optDescending"};
constexpr FormRule kRules[] = {
    RefillFromProgram<SortFactorOffer>("cboFactor", ""),
    OkWhileFilled("cboFactor"),
    // The other factors, again whenever the factor changes, each with the level picked for it
    // while the dialogue is open, else its default; a level cell offers the levels of its row's
    // factor.
    GridFromWindow<SortOtherFactorsGrid>("fg", "cboFactor"),
    KeepsGridPicks("fg"),
    CellPicksFromWindow<SortLevelPicks, 1>("fg"),
    // Cancel, Escape and closing the dialogue all cancel.
    CancelledUntilOk(),
};
// clang-format on

}  // namespace

constinit const DialogueForm kSortFactorForm = {.name = "dlg_SortFactor", .caption = "Sort Table by Factor",
                                                .size = {0, 0, 5880, 3600}, .controls = kControls, .kept = kKept,
                                                .rules = kRules, .build = SortFactorCommand};

}  // namespace tolvar::dialogues::tables
