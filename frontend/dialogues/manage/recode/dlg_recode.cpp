#include "frontend/dialogues/manage/recode/dlg_recode.h"

#include <algorithm>

#include <QWidget>

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

constexpr std::int32_t kColumnWidth = 1110;  // twips: the three fit beside the scroll bar
constexpr std::string_view kHeadings[] = {"Range Start", "Range End", "New Value"};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label1", .kind = kLabel, .index = 0, .caption = "From", .at = {120, 120, 1740, 255}},
    {.name = "cboFrom", .kind = kComboBox, .at = {120, 375, 1740, 315}, .comboStyle = ComboStyle::DropDownList},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Into", .at = {2100, 120, 1740, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {2100, 375, 1740, 315}, .comboStyle = ComboStyle::DropDownList},
    {.name = "chkFactor", .kind = kCheckBox, .caption = "Make result a factor", .at = {120, 4020, 2400, 285}},
    {.name = "chkLabel", .kind = kCheckBox, .caption = "with label", .at = {360, 4380, 1260, 285}, .visible = false},
    {.name = "cboLabel", .kind = kComboBox, .at = {1680, 4365, 1200, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
};

constexpr std::string_view kKept[] = {"cboFrom", "chkFactor", "chkLabel"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Recode::kForm = {
    "dlg_Recode", "Recode", kHelpContents, {0, 0, 5520, 5220}, kControls, kKept};

ui::FlexGrid& dlg_Recode::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_Recode::WireControls() {
  auto& grid = Add<ui::FlexGrid>("fg");
  grid.Move(120, 840, 3720, 3000);
  grid::GridModel& model = grid.Model();
  model.SetCols(3);
  model.SetRows(kValueRows + 1);
  model.SetFixedRows(1);
  model.SetFixedCols(0);
  for (std::int32_t col = 0; col < 3; ++col) {
    model.SetColWidth(col, kColumnWidth);
    model.SetTextMatrix(0, col, kHeadings[col]);
  }
  model.Select(1, 0, 1, 0);

  // Enter and Tab walk the cells, also out of an open editor; Ctrl+V pastes a block.
  grid.OnKeyDown = [this](ui::KeyArgs& key) {
    if (key.KeyCode == ui::kKeyReturn && key.Shift == 0) MoveFrom(GridKey::kEnter);
    else if (key.KeyCode == ui::kKeyTab && key.Shift == 0) MoveFrom(GridKey::kTab);
    else if (key.KeyCode == 'V' && key.Shift == ui::kCtrlMask) PasteBlock(Services().program.Clipboard().Text());
    else return;
    key.KeyCode = 0;
  };
  grid.OnKeyDownEdit = [this](std::int32_t, std::int32_t, ui::KeyArgs& key) {
    if (key.Shift != 0 || (key.KeyCode != ui::kKeyReturn && key.KeyCode != ui::kKeyTab)) return;
    if (Grid().FinishEditing(true)) MoveFrom(key.KeyCode == ui::kKeyReturn ? GridKey::kEnter : GridKey::kTab);
    key.KeyCode = 0;
  };

  OkWhileFilled({"cboFrom", "cboInto"});
  OnClick("chkFactor", [this] { LabelBoxes(); });
  OnClick("chkLabel", [this] {
    auto& label = Named<ui::ComboBox>("cboLabel");
    label.SetVisible(Ticked("chkLabel"));
    FillElementList(label, Worksheet(), kLabelColumns, {.withData = false, .locked = false},
                    {.clearFirst = true, .selectIndex = 0});
  });
}

void dlg_Recode::FillLists() {
  auto& from = Named<ui::ComboBox>("cboFrom");
  auto& into = Named<ui::ComboBox>("cboInto");
  from.Clear();
  into.Clear();
  FillElementList(from, Worksheet(), kColumns, {.withData = true}, {.selectIndex = -1});
  FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false}, {.selectIndex = 0});
}

void dlg_Recode::LabelBoxes() {
  const bool factor = Ticked("chkFactor");
  NamedControl("chkLabel").SetVisible(factor);
  if (factor) return;
  NamedControl("cboLabel").SetVisible(false);
  Named<ui::CheckBox>("chkLabel").SetValue(0);
}

void dlg_Recode::AfterReset() {
  grid::GridModel& model = Grid().Model();
  for (std::int32_t row = 1; row < model.Rows(); ++row)
    for (std::int32_t col = 0; col < model.Cols(); ++col) model.SetTextMatrix(row, col, "");
  model.Select(1, 0, 1, 0);
  PasteBlock(savedGridText_);
}

void dlg_Recode::PasteBlock(std::string_view text) {
  grid::GridModel& model = Grid().Model();
  const std::int32_t top = std::max(model.Row(), model.FixedRows());
  const std::int32_t left = std::max(model.Col(), model.FixedCols());
  std::int32_t row = top;
  for (const std::vector<std::string>& cells : RangeTextCells(text)) {
    if (row >= model.Rows()) break;
    std::int32_t col = left;
    for (const std::string& cell : cells) {
      if (col >= model.Cols()) break;
      model.SetTextMatrix(row, col++, cell);
    }
    ++row;
  }
}

std::vector<RecodeRow> dlg_Recode::Rows() const {
  const grid::GridModel& model = Grid().Model();
  std::vector<RecodeRow> rows;
  for (std::int32_t row = 1; row < model.Rows(); ++row)
    rows.push_back({model.TextMatrix(row, 0), model.TextMatrix(row, 1), model.TextMatrix(row, 2)});
  return rows;
}

void dlg_Recode::MoveFrom(GridKey key) {
  ui::FlexGrid& grid = Grid();
  grid::GridModel& model = grid.Model();
  const auto [row, col] = NextRecodeCell(key, model.Row(), model.Col(), model.Rows(), model.Cols());
  if (row == model.Row() && col == model.Col()) return;
  model.Select(row, col, row, col);
  // Only a grid on screen knows what it shows; one that is not yet shown scrolls when it shows.
  if (grid.Widget() && grid.Widget()->isVisible()) grid.ShowCell(row, col);
  // The three columns always fit side by side: the grid never scrolls sideways.
  model.SetLeftCol(0);
}

CommandOutcome dlg_Recode::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return RecodeCommand(values, Rows());
}

bool dlg_Recode::CarryOut() {
  if (Grid().IsEditing() && !Grid().FinishEditing(true)) return false;
  if (!Dialogue::CarryOut()) return false;
  savedGridText_ = RecodeRangeText(Rows());
  return true;
}

}  // namespace tolvar::dialogues::manage
