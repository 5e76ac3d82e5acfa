#include "frontend/dialogues/tables/weights/weights_form.h"

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/dialogues/tables/weights/weights_command.h"

namespace tolvar::dialogues::tables {
namespace {

// Each statistic with its weight column, picked from the columns cboWeights offers.
constexpr ui::GridColumn kWeightColumns[] = {{.heading = "Statistic", .width = 1300}, {.heading = "Weight column", .width = 1300}};
static_assert(kWeightCol == 1);

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "OptNumStats", .kind = kOptionButton, .index = 0, .caption = "Overall weights", .at = {120, 120, 1800, 285}, .value = "1"},
    {.name = "OptNumStats", .kind = kOptionButton, .index = 1, .caption = "Separate weights", .at = {1980, 120, 2040, 285}},
    {.name = "OptNumStats", .kind = kOptionButton, .index = 2, .caption = "Filter", .at = {4080, 120, 900, 285}},
    {.name = "FraOverall", .kind = kFrame, .at = {120, 480, 4860, 1680}},
    {.name = "lblweights", .kind = kLabel, .index = 0, .caption = "Weight column", .at = {120, 300, 2160, 255}, .in = "FraOverall"},
    {.name = "cboWeights", .kind = kComboBox, .at = {2460, 240, 2220, 315}, .in = "FraOverall"},
    {.name = "lblweights", .kind = kLabel, .index = 1, .caption = "Response level weights", .at = {120, 720, 2160, 255}, .in = "FraOverall", .visible = false},
    {.name = "CboRWeights", .kind = kComboBox, .at = {2460, 660, 2220, 315}, .in = "FraOverall", .visible = false},
    {.name = "Label2", .kind = kLabel, .caption = "Leave blank to remove weights", .at = {120, 1200, 4200, 255}, .in = "FraOverall"},
    {.name = "FraFilter", .kind = kFrame, .at = {120, 480, 4860, 1680}, .visible = false},
    {.name = "lblfilter", .kind = kLabel, .caption = "Filter column", .at = {120, 300, 2160, 255}, .in = "FraFilter"},
    {.name = "cboFilter", .kind = kComboBox, .at = {2460, 240, 2220, 315}, .in = "FraFilter"},
    {.name = "Label1", .kind = kLabel, .caption = "Leave blank to remove filter", .at = {120, 720, 4200, 255}, .in = "FraFilter"},
    {.name = "fg", .kind = kGrid, .at = {120, 480, 4860, 1680}, .visible = false,
     .grid = {.rows = 1, .fixedRows = 1, .fixedCols = 1, .columns = kWeightColumns}, .cellValues = true},
};
// The columns in use that are not factors, of the length when there is one, and an empty item to
// choose no column.
ListOffer WeightsColumnsOfLength(const CommandInputs& in, std::int32_t length) {
  const ElementFilters filters{.withData = true, .length = length >= 1 ? length : 0, .factor = false};
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, filters), .blankInEditable = true};
}
// The weight and filter columns: of the table's length.
std::optional<ListOffer> WeightsColumns(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return std::nullopt;
  std::string problem;  // the opening shows it
  return WeightsColumnsOfLength(in, TableLength(window->Engine(), problem));
}
// The response-level weights of a table of responses kept in a separate table: of the responses'
// length, the engine's in the box. Other tables leave the (hidden) list alone.
std::optional<ListOffer> WeightsResponseColumns(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return std::nullopt;
  const WeightsOpening opening = WeightsOpeningIn(window->Engine(), in.worksheet);
  if (!opening.respondentWeighting) return std::nullopt;
  std::string problem;
  std::int32_t responseLength = 0;
  TableLength(window->Engine(), problem, &responseLength);
  ListOffer offer = WeightsColumnsOfLength(in, responseLength);
  offer.text = opening.values.Text("CboRWeights");
  return offer;
}

// The grid: a row per statistic with its weight column, picked from the columns cboWeights offers
// or a blank (the user may also type); the first weight chosen.
std::optional<GridFill> WeightsGrid(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return std::nullopt;
  GridFill fill;
  for (const WeightRow& row : WeightsOpeningIn(window->Engine(), in.worksheet).rows) fill.rows.push_back({row.name, row.weight});
  if (!fill.rows.empty()) fill.select = {1, kWeightCol};
  std::string pickList;
  const std::optional<ListOffer> columns = WeightsColumns(in);
  for (const std::string& item : columns->items)
    if (!item.empty()) pickList += "|" + item;
  fill.pickLists.emplace_back(kWeightCol, pickList + "| |");
  return fill;
}

constexpr std::string_view kKept[] = {"cboWeights", "OptNumStats"};
constexpr FormRule kRules[] = {
    KeptPerWindow(),
    OpensFromWindow<WeightsOpeningShown>(),
    KeptGivesWayToWindow<WeightsAsTheTableHas>(),
    GridFromWindow<WeightsGrid>("fg", "cmdReset"),  // Reset brings back the engine's weights too
    OffersFromWindow<WeightsOffer>(),
    DisabledAfterApply("OptNumStats"),  // the mode stays as applied
    AfterOkOnWindow<ReportWeights>(),
    RefillFromProgram<WeightsColumns>("cboWeights", ""),
    RefillFromProgram<WeightsColumns>("cboFilter", ""),
    RefillFromProgram<WeightsResponseColumns>("CboRWeights", ""),
    ShowWhile(Ticked("OptNumStats0"), "FraOverall"),
    ShowWhile(Ticked("OptNumStats1"), "fg"),
    ShowWhile(Ticked("OptNumStats2"), "FraFilter"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kWeightsForm = {.name = "dlg_TablesWeights", .caption = "Weights or Filters for current table ",
                                             .size = {0, 0, 6600, 2760}, .controls = kControls, .kept = kKept,
                                             .rules = kRules, .buttons = kWithApply, .build = WeightsCommand};

}  // namespace tolvar::dialogues::tables
