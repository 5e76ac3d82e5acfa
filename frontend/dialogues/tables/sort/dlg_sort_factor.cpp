#include "frontend/dialogues/tables/sort/dlg_sort_factor.h"

#include "frontend/dialogues/tables/common/dialogue_grids.h"
#include "frontend/dialogues/tables/sort/sort_factor_command.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Factor", .at = {120, 120, 2400, 240}},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 360, 2400, 315}},
    {.name = "optAscending", .kind = kOptionButton, .caption = "Ascending", .at = {2760, 240, 1500, 285}, .value = "1"},
    {.name = "optDescending", .kind = kOptionButton, .caption = "Descending", .at = {2760, 540, 1500, 285}},
    {.name = "lblLevel", .kind = kLabel, .caption = "Levels of other factors", .at = {120, 900, 2400, 240}},
};

constexpr std::string_view kKept[] = {"cboFactor", "optAscending", "optDescending"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_SortFactor::kForm = {
    "dlg_SortFactor", "Sort Table by Factor", kHelpContents, {0, 0, 5880, 3600}, kControls, kKept};

ui::FlexGrid& dlg_SortFactor::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_SortFactor::WireControls() {
  auto& grid = Add<ui::FlexGrid>("fg");
  grid.Move(120, 1140, 4140, 1935);
  grid::GridModel& g = grid.Model();
  g.SetRows(1);
  g.SetCols(2);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetTextMatrix(0, 0, "Factor");
  g.SetTextMatrix(0, 1, "Level");
  // A level cell offers the levels of its row's factor; the choice is kept for that factor.
  grid.OnBeforeEdit = [this](std::int32_t row, std::int32_t col, bool& cancel) {
    grid::GridModel& m = Grid().Model();
    const std::string list = col == 1 && table_.HasEngine() ? LevelPickList(table_.Engine(), m.TextMatrix(row, 0)) : "";
    if (list.empty()) cancel = true;
    else m.SetColComboList(1, list);
  };
  grid.OnValidateEdit = [this](std::int32_t row, std::int32_t /*col*/, bool& /*cancel*/) {
    const std::string factor = Grid().Model().TextMatrix(row, 0);
    if (table_.HasEngine() && table_.Engine().Factor->IsIndex(factor)) choices_[factor] = Grid().EditText();
  };
  OnChange("cboFactor", [this] { FactorChanged(); });
  OnClick("cboFactor", [this] { FactorChanged(); });
}

void dlg_SortFactor::FillLists() {
  auto& factors = Named<ui::ComboBox>("cboFactor");
  factors.Clear();
  if (!table_.HasEngine()) return;
  const TablesBackend& engine = table_.Engine();
  for (const std::string& name : SortableFactors(engine)) factors.AddItem(name);
  // The first factor of the table, shown or hidden.
  if (engine.Factor->Count() > 0) factors.SetText(engine.Factor->Item(1)->Name);
}

void dlg_SortFactor::AfterLoad() {
  table_.SetCancelled(true);  // until OK runs: Cancel, Escape and closing the window all cancel
  choices_.clear();
  FactorChanged();
}

void dlg_SortFactor::FactorChanged() {
  cmdOkay->SetEnabled(!Named<ui::ComboBox>("cboFactor").Text().empty());
  FillOtherFactorsGrid();
}

void dlg_SortFactor::FillOtherFactorsGrid() {
  grid::GridModel& g = Grid().Model();
  g.SetRows(1);
  if (!table_.HasEngine()) return;
  for (const auto& [factor, level] : OtherFactorLevels(table_.Engine(), Named<ui::ComboBox>("cboFactor").Text())) {
    const std::int32_t r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, 0, factor);
    g.SetTextMatrix(r, 1, level);
  }
  FitColumns(g, 0, 1);
}

bool dlg_SortFactor::CarryOut() {
  table_.SetCancelled(false);
  const std::string factor = Named<ui::ComboBox>("cboFactor").Text();
  if (table_.HasEngine() && table_.Engine().Factor->IsIndex(factor)) {
    table_.SortSeriesByFactor(factor, SortLevelTable(table_.Engine(), choices_), SortType(CurrentValues()));
  }
  return true;  // OK closes whether or not anything was sorted
}

}  // namespace tolvar::dialogues::tables
