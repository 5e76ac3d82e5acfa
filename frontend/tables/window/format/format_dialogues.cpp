#include "frontend/tables/window/format/format_dialogues.h"

#include <QSlider>

#include <algorithm>
#include <cmath>

#include "frontend/tables/window/frm_table.h"
#include "platform/conventions/typed_whole_number.h"
#include "platform/grid/grid_types.h"

namespace tolvar::tables::window {
namespace {

constexpr std::string_view kDayOfYear = "Day of year";
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kFormats[] = {"0",           "0.0",       "0.00",        "0.000",     "0.0000",
                                    "General Date", "Long Date", "Medium Date", "Short Date"};

// A font size typed into the box: a number from 1 to 72 written with "." as the grid reads its
// cells, to the nearest whole number; else nothing.
std::optional<std::int32_t> TypedFontSize(const std::string& text) {
  return conv::TypedWholeNumber(text, 1, 72,
                                {.reading = conv::TypedReading::kPointNumber, .rangeBeforeRounding = true});
}

}  // namespace

void MakeSampleCell(grid::GridModel& sample) {
  sample.SetRows(1);
  sample.SetCols(1);
  sample.SetFixedRows(0);
  sample.SetFixedCols(0);
  sample.SetAllowSelection(false);
  sample.SetHighLight(grid::HighLight::Never);
  sample.SetColFormat(0, "###.#");
}

// ---- Cell width and height ----

void dlg_TableFormatGrid::CreateControls() {
  SetCaption("Cell width and height");
  Move(0, 0, 5880, 3720);
  SldHeight = &Add<ui::Slider>("SldHeight");
  if (auto* slider = qobject_cast<QSlider*>(SldHeight->Widget())) slider->setOrientation(Qt::Vertical);
  SldHeight->Move(120, 120, 420, 2400);
  SldHeight->SetMin(100);
  SldHeight->SetMax(1500);
  SldHeight->SetSmallChange(15);
  SldHeight->SetLargeChange(150);
  fg = &Add<ui::FlexGrid>("fg");
  fg->Move(660, 120, 2880, 2400);
  SldWidth = &Add<ui::Slider>("SldWidth");
  SldWidth->Move(660, 2640, 2880, 360);
  SldWidth->SetMin(200);
  SldWidth->SetMax(4000);
  SldWidth->SetSmallChange(15);
  SldWidth->SetLargeChange(150);
  auto& lblFontSize = Add<ui::Label>("lblFontSize");
  lblFontSize.SetCaption("Font size");
  lblFontSize.Move(660, 3120, 900, 255);
  txtFontSize = &Add<ui::TextBox>("txtFontSize");
  txtFontSize->Move(1620, 3090, 960, 315);
  txtFontSize->SetText("10");
  UpDown8 = &Add<ui::UpDown>("UpDown8");
  UpDown8->Move(2580, 3090, 255, 315);
  UpDown8->SetMin(1);
  UpDown8->SetMax(72);
  UpDown8->SetBuddy(txtFontSize);
  cmdApply = &Add<ui::CommandButton>("cmdApply");
  cmdApply->SetCaption("Apply");
  cmdOK = &Add<ui::CommandButton>("cmdOK");
  cmdOK->SetCaption("OK");
  cmdOK->SetDefault(true);
  cmdCancel = &Add<ui::CommandButton>("cmdCancel");
  cmdCancel->SetCaption("&Cancel");
  cmdCancel->SetCancel(true);
  auto& cmdHelp = Add<ui::CommandButton>("cmdHelp");
  cmdHelp.SetCaption("&Help");
  cmdResetFormats = &Add<ui::CommandButton>("cmdResetFormats");
  cmdResetFormats->SetCaption("Reset to automatic");
  cmdResetFormats->SetToolTipText("Return to the default formats");
  int top = 120;
  for (ui::CommandButton* b : {cmdApply, cmdOK, cmdCancel, &cmdHelp}) {
    b->Move(3720, top, 1935, 375);
    top += 480;
  }
  cmdResetFormats->Move(3720, 2640, 1935, 375);

  SldHeight->OnChange = [this] {
    rowHeight_ = SldHeight->Value();
    for (std::int32_t r = 0; r < fg->Model().Rows(); ++r) fg->Model().SetRowHeight(r, rowHeight_);
  };
  SldWidth->OnChange = [this] {
    columnWidth_ = SldWidth->Value();
    for (std::int32_t c = 0; c < fg->Model().Cols(); ++c) fg->Model().SetColWidth(c, columnWidth_);
  };
  txtFontSize->OnChange = [this] {
    // A text that is no size leaves the last good one in force.
    if (const auto size = TypedFontSize(txtFontSize->Text())) {
      fontSize_ = *size;
      fg->Model().SetFontSize(fontSize_);
    }
  };
  cmdApply->OnClick = [this] { cmdApply_Click(); };
  cmdOK->OnClick = [this] {
    cmdApply_Click();
    Hide();
  };
  cmdCancel->OnClick = [this] { Hide(); };
  cmdResetFormats->OnClick = [this] { cmdResetFormats_Click(); };
}

void dlg_TableFormatGrid::ShowGridSettings() {
  grid::GridModel& sample = fg->Model();
  MakeSampleCell(sample);
  sample.SetTextMatrix(0, 0, "30");
  if (!Caller) return;
  grid::GridModel& table = Caller->fg();
  const std::int32_t row = std::min(table.FrozenRows(), table.Rows() - 1);
  const std::int32_t col = std::min(table.FrozenCols(), table.Cols() - 1);
  rowHeight_ = row >= 0 ? table.RowHeight(row) : grid::GridModel::kDefaultRowHeight;
  columnWidth_ = col >= 0 ? table.ColWidth(col) : grid::GridModel::kDefaultColWidth;
  double size = table.FontSize();
  if (table.Rows() > 0 && table.Cols() > 0) size = table.Style(table.Row(), table.Col()).fontSize.value_or(size);
  fontSize_ = static_cast<std::int32_t>(std::nearbyint(size));
  if (resetFontSize_ == 0) {
    resetFontSize_ = Caller->Backend && Caller->Backend->InitialFontSize > 0 ? Caller->Backend->InitialFontSize : fontSize_;
  }
  sample.SetRowHeight(0, rowHeight_);
  sample.SetColWidth(0, columnWidth_);
  SldWidth->SetValue(columnWidth_);
  SldHeight->SetValue(rowHeight_);
  sample.SetFontSize(fontSize_);
  UpDown8->SetValue(fontSize_);
  txtFontSize->SetText(std::to_string(fontSize_));
}

void dlg_TableFormatGrid::cmdApply_Click() {
  if (!Caller) return;
  grid::GridModel& table = Caller->fg();
  if (Caller->WithBackend && Caller->Backend) {
    TablesBackend& engine = *Caller->Backend;
    engine.TableColumnWidth = columnWidth_;
    engine.TableRowHeight = rowHeight_;
    engine.AutomaticTableSizing = false;
    if (engine.AddFormat("", "", std::to_string(fontSize_), 1, 12)) {
      engine.ApplyFormats(table);
      engine.TableFontSize = fontSize_;
    }
    engine.SetupTwoWayGrid(table);
  } else {
    for (std::int32_t c = table.FixedCols(); c < table.Cols(); ++c) table.SetColWidth(c, columnWidth_);
    for (std::int32_t r = 0; r < table.Rows(); ++r) table.SetRowHeight(r, rowHeight_);
    table.SetFontSize(fontSize_);
    if (table.Rows() > table.FixedRows() && table.Cols() > table.FixedCols())
      table.SetCell(grid::CellProperty::FontSize, table.FixedRows(), table.FixedCols(), table.Rows() - 1,
                    table.Cols() - 1, static_cast<double>(fontSize_));
    table.SetMergeCells(grid::MergeMode::Never);
  }
  Caller->AdjustWindowSizeToTable();
}

void dlg_TableFormatGrid::cmdResetFormats_Click() {
  if (!Caller) return;
  grid::GridModel& table = Caller->fg();
  if (Caller->WithBackend && Caller->Backend) {
    TablesBackend& engine = *Caller->Backend;
    if (engine.AddFormat("", "", std::to_string(resetFontSize_), 1, 12)) {
      engine.ApplyFormats(table);
      engine.TableFontSize = resetFontSize_;
    }
    engine.AutomaticTableSizing = true;
    engine.SetupTwoWayGrid(table);
  } else if (table.Cols() > 0 && table.Rows() > 0) {
    table.AutoSizeColumns(0, table.Cols() - 1);
    table.AutoSizeRows(0, table.Rows() - 1, 0);
  }
  Caller->AdjustWindowSizeToTable();
  ShowGridSettings();
}

// ---- Formatting of data in tables ----

void dlg_TableFormatData::CreateControls() {
  SetCaption("Formatting of data in tables");
  Move(0, 0, 4800, 2400);
  auto& label = Add<ui::Label>("Label1");
  label.SetCaption("Required format");
  label.Move(120, 180, 1500, 255);
  cboFormat = &Add<ui::ComboBox>("cboFormat");
  cboFormat->SetStyle(ui::ComboStyle::DropDownCombo);
  cboFormat->Move(1680, 120, 1500, 315);
  for (const char* f : kFormats) cboFormat->AddItem(f);
  lblMonth = &Add<ui::Label>("lblMonth");
  lblMonth->SetCaption("Starting Month:");
  lblMonth->Move(120, 660, 1500, 255);
  cboMonth = &Add<ui::ComboBox>("cboMonth");
  cboMonth->SetStyle(ui::ComboStyle::DropDownList);
  cboMonth->Move(1680, 600, 1500, 315);
  for (const char* m : kMonths) cboMonth->AddItem(m);
  cmdOkay = &Add<ui::CommandButton>("cmdOkay");
  cmdOkay->SetCaption("&OK");
  cmdOkay->SetDefault(true);
  cmdCancel = &Add<ui::CommandButton>("cmdCancel");
  cmdCancel->SetCaption("&Cancel");
  cmdCancel->SetCancel(true);
  auto& cmdHelp = Add<ui::CommandButton>("cmdHelp");
  cmdHelp.SetCaption("&Help");
  cmdReset = &Add<ui::CommandButton>("cmdReset");
  cmdReset->SetCaption("Reset");
  int top = 120;
  for (ui::CommandButton* b : {cmdOkay, cmdCancel, &cmdHelp, cmdReset}) {
    b->Move(3360, top, 1215, 375);
    top += 480;
  }
  cboFormat->OnChange = [this] { cboFormat_Click(); };
  cboFormat->OnClick = [this] { cboFormat_Click(); };
  cmdOkay->OnClick = [this] { cmdOkay_Click(); };
  cmdCancel->OnClick = [this] { Hide(); };
  cmdReset->OnClick = [this] { cmdReset_Click(); };
}

void dlg_TableFormatData::cboFormat_Click() {
  const bool dayOfYear = cboFormat->Text() == kDayOfYear;
  cboMonth->SetVisible(dayOfYear);
  lblMonth->SetVisible(dayOfYear);
}

std::string dlg_TableFormatData::ChosenFormat() const {
  std::string f = cboFormat->Text();
  if (f == kDayOfYear) f += std::to_string(cboMonth->ListIndex() + 1);
  return f;
}

void dlg_TableFormatData::cmdOkay_Click() {
  if (!Caller) return;
  const std::string f = ChosenFormat();
  grid::GridModel& table = Caller->fg();
  if (Caller->WithBackend && Caller->Backend) {
    Caller->Backend->DecPlace = f;
    Caller->Backend->SetupTwoWayGrid(table);
    Caller->AdjustWindowSizeToTable();
  } else {
    for (std::int32_t c = std::max(table.FrozenCols(), std::int32_t{0}); c < table.Cols(); ++c) table.SetColFormat(c, f);
  }
  savedFormat_ = cboFormat->Text();
  savedWorksheet_ = Caller->Backend ? Caller->Backend->TableWorksheet : "";
  Hide();
}

void dlg_TableFormatData::cmdReset_Click() {
  const std::string worksheet = Caller && Caller->Backend ? Caller->Backend->TableWorksheet : "";
  cboFormat->SetText(!savedFormat_.empty() && worksheet == savedWorksheet_ ? savedFormat_ : "");
  cboFormat_Click();
}

}  // namespace tolvar::tables::window
