#include "frontend/dialogues/tables/margins/dlg_tables_margins.h"

#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr std::string_view kShown = "True";
constexpr std::string_view kHidden = "False";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "OptDisplay", .kind = kOptionButton, .index = 0, .caption = "Simple ", .at = {120, 120, 1500, 285}, .value = "1"},
    {.name = "OptDisplay", .kind = kOptionButton, .index = 1, .caption = "Detailed", .at = {1740, 120, 1500, 285}},
    {.name = "fraMargins", .kind = kFrame, .caption = "Display Margins", .at = {120, 480, 3360, 1440}},
    {.name = "optMargin", .kind = kOptionButton, .index = 0, .caption = "All", .at = {240, 300, 2000, 285}, .in = "fraMargins"},
    {.name = "optMargin", .kind = kOptionButton, .index = 1, .caption = "Outside", .at = {240, 660, 2000, 285}, .in = "fraMargins", .value = "1"},
    {.name = "optMargin", .kind = kOptionButton, .index = 2, .caption = "None", .at = {240, 1020, 2000, 285}, .in = "fraMargins"},
    {.name = "fraOuterMargin", .kind = kFrame, .caption = "Show outer margins", .at = {120, 2400, 3360, 720}, .visible = false},
    {.name = "chkRowMargins", .kind = kCheckBox, .caption = "Rows", .at = {240, 300, 1300, 285}, .in = "fraOuterMargin"},
    {.name = "chkColMargins", .kind = kCheckBox, .caption = "Columns", .at = {1740, 300, 1400, 285}, .in = "fraOuterMargin"},
};

constexpr std::string_view kKept[] = {"OptDisplay", "optMargin", "chkColMargins", "chkRowMargins"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_TablesMargins::kForm = {
    "dlg_TablesMargins", "Margins", kHelpContents, {0, 0, 5160, 3720}, kControls, kKept};

void dlg_TablesMargins::WireControls() {
  ui::FlexGrid& grid = AddGrid({120, 480, 3360, 1800}, 2, false);
  grid::GridModel& model = grid.Model();
  model.SetColWidth(0, 1200);
  model.SetColWidth(1, 2040);
  model.SetTextMatrix(0, 1, "Visible Inner Margins");
  // A cell is True or False: chosen from the two, or flipped with the space bar.
  model.SetColComboList(1, std::string(kShown) + "|" + std::string(kHidden));
  grid.OnKeyDown = [this](ui::KeyArgs& key) {
    if (key.KeyCode != ui::kKeySpace || key.Shift != 0) return;
    FlipCell();
    key.KeyCode = 0;
  };
  OnClick("OptDisplay", [this](int) { ShowView(); });
}

void dlg_TablesMargins::ShowView() {
  const bool detailed = Ticked("OptDisplay", 1);
  NamedControl("fraMargins").SetVisible(!detailed);
  Grid().SetVisible(detailed);
  NamedControl("fraOuterMargin").SetVisible(detailed);
}

void dlg_TablesMargins::FlipCell() {
  grid::GridModel& model = Grid().Model();
  const std::int32_t row = model.Row();
  if (row < model.FixedRows() || row >= model.Rows()) return;  // never the header
  model.SetTextMatrix(row, 1, model.TextMatrix(row, 1) == kShown ? kHidden : kShown);
}

void dlg_TablesMargins::FillFromTable() {
  ClearGridRows();
  for (const MarginRow& row : MarginRows(Engine())) AppendGridRow({row.key, row.shown ? kShown : kHidden}, row.key);
  CursorToFirstRow(1);
  const ControlValues opening = MarginsOpeningValues(Engine());
  for (const char* name : {"chkRowMargins", "chkColMargins"}) RestoreControlValue(NamedControl(name), opening.Text(name));
}

std::vector<MarginRow> dlg_TablesMargins::GridRows() const {
  const grid::GridModel& model = Grid().Model();
  std::vector<MarginRow> rows;
  for (std::int32_t r = model.FixedRows(); r < model.Rows(); ++r)
    rows.push_back({model.RowData(r), model.TextMatrix(r, 1) == kShown});
  return rows;
}

bool dlg_TablesMargins::ApplyToTable() {
  ApplyMargins(Engine(), MarginsChange(CurrentValues(), GridRows()));
  Engine().ApplyHide(Host().Grid());
  Host().AdjustWindowSizeToTable();
  return true;
}

}  // namespace tolvar::dialogues::tables
