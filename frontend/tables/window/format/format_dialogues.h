#pragma once
// The table window's Format > Grid... and Format > Data... dialogues: "Cell width and height"
// (dlg_TableFormatGrid: the data cells' column width and row height and the table's font size,
// or back to automatic sizing) and "Formatting of data in tables" (dlg_TableFormatData: the
// display format of the data cells). With an engine they change the engine's settings and let
// it lay the grid out again; without one (a table read from a file) they change the grid itself.
// Either way the window is then sized to its table. Each is one object for the whole run; the
// table window sets `Caller` before showing it modally.

#include <cstdint>
#include <string>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::ui {
class Help;
}

namespace tolvar::tables::window {

class frmTable;

// The format dialogues' sample: one cell, not selectable, showing numbers as "###.#".
void MakeSampleCell(grid::GridModel& sample);

class dlg_TableFormatGrid final : public ui::Form {
 public:
  dlg_TableFormatGrid() : Form("dlg_TableFormatGrid") {}
  frmTable* Caller = nullptr;

  // The values shown (and applied by Apply and OK).
  std::int32_t RowHeight() const { return rowHeight_; }
  std::int32_t ColumnWidth() const { return columnWidth_; }
  std::int32_t FontSize() const { return fontSize_; }

  ui::Slider* SldWidth = nullptr;
  ui::Slider* SldHeight = nullptr;
  ui::TextBox* txtFontSize = nullptr;
  ui::UpDown* UpDown8 = nullptr;
  ui::CommandButton* cmdApply = nullptr;
  ui::CommandButton* cmdOK = nullptr;
  ui::CommandButton* cmdCancel = nullptr;
  ui::CommandButton* cmdResetFormats = nullptr;

 protected:
  void CreateControls() override;
  void Form_Load() override { ShowGridSettings(); }

 private:
  void ShowGridSettings();
  void cmdApply_Click();
  void cmdResetFormats_Click();

  ui::FlexGrid* fg = nullptr;
  std::int32_t rowHeight_ = 0, columnWidth_ = 0, fontSize_ = 10;
  std::int32_t resetFontSize_ = 0;  // the table's automatic font size, before the user's change
};

class dlg_TableFormatData final : public ui::Form {
 public:
  dlg_TableFormatData() : Form("dlg_TableFormatData") {}
  frmTable* Caller = nullptr;

  ui::ComboBox* cboFormat = nullptr;
  ui::ComboBox* cboMonth = nullptr;
  ui::Label* lblMonth = nullptr;
  ui::CommandButton* cmdOkay = nullptr;
  ui::CommandButton* cmdCancel = nullptr;
  ui::CommandButton* cmdReset = nullptr;

  // The format OK gives: the text of cboFormat; "Day of year" followed by the month number.
  std::string ChosenFormat() const;

 protected:
  void CreateControls() override;
  void Form_Load() override { cmdReset_Click(); }

 private:
  void cboFormat_Click();
  void cmdOkay_Click();
  void cmdReset_Click();

  // The saved value, offered again while the same worksheet is current.
  std::string savedFormat_;
  std::string savedWorksheet_;
};

}  // namespace tolvar::tables::window
