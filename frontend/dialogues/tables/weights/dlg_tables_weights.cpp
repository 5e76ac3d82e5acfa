#include "frontend/dialogues/tables/weights/dlg_tables_weights.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr std::int32_t kWeightCol = 1;
constexpr std::int32_t kGridColumnWidth = 1300;  // twips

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
};

constexpr std::string_view kKept[] = {"cboWeights", "OptNumStats"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

// The columns in use that are not factors, of the length when there is one, and an empty item.
void FillColumns(ui::ComboBox& combo, const WorksheetView& ws, std::int32_t length) {
  combo.Clear();
  FillElementList(combo, ws, kColumns, {.withData = true, .length = length >= 1 ? length : 0, .factor = false});
}

}  // namespace

constinit const DialogueForm dlg_TablesWeights::kForm = {
    "dlg_TablesWeights", "Weights or Filters for current table ", kHelpContents, {0, 0, 6600, 2760}, kControls, kKept};

void dlg_TablesWeights::WireControls() {
  ui::FlexGrid& grid = AddGrid({120, 480, 4860, 1680}, 2, false);
  grid::GridModel& model = grid.Model();
  model.SetColWidth(0, kGridColumnWidth);
  model.SetColWidth(kWeightCol, kGridColumnWidth);
  model.SetTextMatrix(0, 0, "Statistic");
  model.SetTextMatrix(0, kWeightCol, "Weight column");
  OnClick("OptNumStats", [this](int) { ShowMode(); });
}

void dlg_TablesWeights::ShowMode() {
  const int mode = Ticked("OptNumStats", 2) ? 2 : Ticked("OptNumStats", 1) ? 1 : 0;
  NamedControl("FraOverall").SetVisible(mode == 0);
  Grid().SetVisible(mode == 1);
  NamedControl("FraFilter").SetVisible(mode == 2);
}

void dlg_TablesWeights::FillFromTable() {
  std::int32_t responseLength = 0;
  std::string problem;  // shown once the form is loaded
  const std::int32_t length = TableLength(problem, &responseLength);
  auto& weights = Named<ui::ComboBox>("cboWeights");
  auto& filter = Named<ui::ComboBox>("cboFilter");
  FillColumns(weights, Worksheet(), length);
  FillColumns(filter, Worksheet(), length);
  // The grid offers the same columns and a blank; the user may also type.
  std::string pickList;
  for (const std::string& item : GetListItems(weights)) pickList += "|" + item;
  Grid().Model().SetColComboList(kWeightCol, pickList + "| |");
  weights.AddItem("");
  filter.AddItem("");

  opening_ = WeightsOpeningOf(Engine(), [this](std::int32_t column) { return WsGetColumnName(Worksheet(), column); });
  ShowRespondentWeights(responseLength);
  NamedControl("OptNumStats", 1).SetEnabled(opening_.separateOffered);
  ShowMode();
}

void dlg_TablesWeights::ShowRespondentWeights(std::int32_t responseLength) {
  const bool respondent = opening_.respondentWeighting;
  Named<ui::Label>("lblweights", 0).SetCaption(respondent ? "Respondent level weights " : "Weight column");
  NamedControl("lblweights", 1).SetVisible(respondent);
  auto& responseWeights = Named<ui::ComboBox>("CboRWeights");
  responseWeights.SetVisible(respondent);
  if (!respondent) return;
  FillColumns(responseWeights, Worksheet(), responseLength);
  responseWeights.AddItem("");
  responseWeights.SetText(opening_.values.Text("CboRWeights"));
}

void dlg_TablesWeights::AfterRestore() {
  // A restored "Separate weights" is not taken where the table offers none (several
  // statistics, no multiple responses).
  if (!opening_.separateOffered && Ticked("OptNumStats", 1)) RestoreControlValue(NamedControl("OptNumStats", 0), "1");
  if (Engine().FilterColumn > 0) Named<ui::ComboBox>("cboFilter").SetText(opening_.values.Text("cboFilter"));
  // The weights come from the engine, whatever was restored.
  Named<ui::ComboBox>("cboWeights").SetText(opening_.values.Text("cboWeights"));
  ClearGridRows();
  for (const WeightRow& row : opening_.rows) AppendGridRow({row.name, row.weight}, std::to_string(row.statistic));
  CursorToFirstRow(kWeightCol);
  ShowMode();
}

std::vector<WeightRow> dlg_TablesWeights::GridRows() const {
  const grid::GridModel& model = Grid().Model();
  std::vector<WeightRow> rows;
  for (std::int32_t r = model.FixedRows(); r < model.Rows(); ++r)
    rows.push_back({model.TextMatrix(r, 0), model.TextMatrix(r, kWeightCol), static_cast<std::int32_t>(conv::Val(model.RowData(r)))});
  return rows;
}

bool dlg_TablesWeights::ApplyToTable() {
  const WeightsChange change =
      WeightsFilterChange(CurrentValues(), GridRows(), Engine().NumStatistics, opening_.respondentWeighting);
  if (change.Refused()) {
    ShowBox(change.refusal, BoxStyle::kInformation);
    return false;
  }
  const WeightsChange before = WeightsFilterOf(Engine());
  ApplyWeightsFilter(Engine(), change);
  std::string problem;
  if (TableLength(problem) < 1) {
    // A table the check refuses could not be opened again to mend it: the old choice stays.
    ApplyWeightsFilter(Engine(), before);
    ShowBox(problem, BoxStyle::kInformation);
    return false;
  }
  if (!RebuildTable()) return false;
  for (int k = 0; k < 3; ++k) NamedControl("OptNumStats", k).SetEnabled(false);
  return true;
}

void dlg_TablesWeights::AfterOk(const ControlValues& values) {
  Engine().ReportToOutputWindow(values.Ticked("OptNumStats", 2) ? 2 : 1, "");
}

}  // namespace tolvar::dialogues::tables
