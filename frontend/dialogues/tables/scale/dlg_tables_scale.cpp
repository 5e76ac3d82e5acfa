#include "frontend/dialogues/tables/scale/dlg_tables_scale.h"

#include "frontend/tables/engine/tables_backend.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr std::int32_t kOriginCol = 1;
constexpr std::int32_t kScaleCol = 2;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "OptNumStats", .kind = kOptionButton, .index = 0, .caption = "Overall", .at = {120, 120, 1200, 285}, .value = "1"},
    {.name = "OptNumStats", .kind = kOptionButton, .index = 1, .caption = "For individual statistics", .at = {1440, 120, 2640, 285}},
    {.name = "FraOverall", .kind = kFrame, .at = {120, 480, 3960, 1200}},
    {.name = "Label1", .kind = kLabel, .caption = "Scale", .at = {240, 300, 960, 255}, .in = "FraOverall"},
    {.name = "TxtScale", .kind = kTextBox, .at = {1320, 270, 1440, 315}, .in = "FraOverall", .value = "1"},
    {.name = "ChkOrigin", .kind = kCheckBox, .caption = "Origin", .at = {240, 720, 1000, 285}, .in = "FraOverall"},
    {.name = "TxtOrigin", .kind = kTextBox, .at = {1320, 705, 1440, 315}, .in = "FraOverall", .value = "0", .visible = false},
};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

// Nothing is kept from one opening to the next: the engine holds the scales and origins.
constinit const DialogueForm dlg_TablesScale::kForm = {
    "dlg_TablesScale", "Scaling of data in table", kHelpContents, {0, 0, 5760, 3240}, kControls, {}};

void dlg_TablesScale::WireControls() {
  ui::FlexGrid& grid = AddGrid({120, 480, 3960, 2160}, 3, false);
  grid::GridModel& model = grid.Model();
  model.SetColWidth(0, 1560);
  model.SetColWidth(kOriginCol, 1000);
  model.SetColWidth(kScaleCol, 1000);
  model.SetTextMatrix(0, kOriginCol, "Origin");
  model.SetTextMatrix(0, kScaleCol, "Scale");
  ShowWhileTicked("ChkOrigin", {"TxtOrigin"});
  OnClick("OptNumStats", [this](int) { ShowMode(); });
}

void dlg_TablesScale::ShowMode() {
  const bool individual = Ticked("OptNumStats", 1);
  NamedControl("FraOverall").SetVisible(!individual);
  Grid().SetVisible(individual);
}

void dlg_TablesScale::FillFromTable() {
  const std::vector<ScaleRow> rows = ScaleRows(Engine());
  const ControlValues opening = ScaleOpeningValues(Engine());
  for (const char* name : {"TxtScale", "TxtOrigin"}) RestoreControlValue(NamedControl(name), opening.Text(name));
  if (rows.size() == 1) {
    RestoreControlValue(NamedControl("OptNumStats", 0), "1");
    NamedControl("OptNumStats", 1).SetEnabled(false);
  }
  ClearGridRows();
  for (const ScaleRow& row : rows) AppendGridRow({row.name, row.origin, row.scale}, std::to_string(row.statistic));
  CursorToFirstRow(kOriginCol);
  ShowMode();
}

std::vector<ScaleRow> dlg_TablesScale::GridRows() const {
  const grid::GridModel& model = Grid().Model();
  std::vector<ScaleRow> rows;
  for (std::int32_t r = model.FixedRows(); r < model.Rows(); ++r) {
    rows.push_back({model.TextMatrix(r, 0), model.TextMatrix(r, kOriginCol), model.TextMatrix(r, kScaleCol),
                    static_cast<std::int32_t>(conv::Val(model.RowData(r)))});
  }
  return rows;
}

bool dlg_TablesScale::ApplyToTable() {
  const ScaleChange change = ScalingChange(CurrentValues(), GridRows(), Engine().NumStatistics);
  if (change.Refused()) {
    if (change.refusedRow >= 0) {
      // The cursor goes to the refused cell, as the focus goes back to a refused box.
      const std::int32_t r = Grid().Model().FixedRows() + change.refusedRow;
      const std::int32_t c = change.refusedScale ? kScaleCol : kOriginCol;
      Grid().Model().Select(r, c, r, c);
    }
    ShowBox(change.refusal, BoxStyle::kInformation);
    return false;
  }
  ApplyScaling(Engine(), change);
  return RebuildTable();
}

void dlg_TablesScale::AfterOk(const ControlValues& /*values*/) { Engine().ReportToOutputWindow(3, ""); }

}  // namespace tolvar::dialogues::tables
