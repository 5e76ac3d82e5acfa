#pragma once
// The table window's Format > Grid... and Format > Data... dialogues: "Cell width and height"
// (dlg_TableFormatGrid: the data cells' column width and row height and the table's font size,
// or back to automatic sizing) and "Formatting of data in tables" (dlg_TableFormatData: the
// display format of the data cells). With an engine they change the engine's settings and let
// it lay the grid out again; without one (a table read from a file) they change the grid itself.
// Either way the window is then sized to its table. Each is a form from its table, one object
// for the whole run; the table window sets `Caller` before showing it modally.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/forms/table_form.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::tables::window {

class frmTable;

// The format dialogues' sample: one cell that selects nothing and shows numbers as "###.#",
// `width` by `height` twips (0: the grid's own).
constexpr ui::GridShape SampleCell(std::int32_t width = 0, std::int32_t height = 0) {
  return {.rows = 1, .cols = 1, .preview = true, .colFormat = "###.#", .colWidth = width, .rowHeight = height};
}

// A font size typed into the box: a number from 1 to 72 written with "." as the grid reads its
// cells, to the nearest whole number; else nothing.
std::optional<std::int32_t> TypedFontSize(const std::string& text);

// The format OK gives: the text of cboFormat; "Day of year" followed by the number of the
// starting month (0 while none is chosen).
std::string ChosenDataFormat(const ui::ControlValues& values);

// What the window's format dialogues keep their values for: the worksheet's name, and for none a
// name no worksheet has, so that what was kept without a worksheet comes back without one.
std::string KeptFor(std::string_view worksheet);

class dlg_TableFormatGrid final : public ui::TableForm {
 public:
  dlg_TableFormatGrid();
  frmTable* Caller = nullptr;

  // The values shown (and applied by Apply and OK).
  std::int32_t RowHeight() const { return rowHeight_; }
  std::int32_t ColumnWidth() const { return columnWidth_; }
  std::int32_t FontSize() const { return fontSize_; }

 protected:
  bool CarryOut(Trigger trigger) override;
  void WireControls() override;
  void AfterLoad() override {
    ShowGridSettings();
    automatic_ = false;
  }

 private:
  ui::FlexGrid& Sample() const;
  void ShowGridSettings();
  void ShowTableSizes();
  void ResetToAutomatic();

  // The table's sizes until a slider moves (a slider's range may not reach them), and the last
  // size typed that is one.
  std::int32_t rowHeight_ = 0, columnWidth_ = 0, fontSize_ = 10;
  std::int32_t resetFontSize_ = 0;  // the table's automatic font size, before the user's change
  // "Reset to automatic" sized the table and no size was chosen since: Apply and OK keep it so.
  bool automatic_ = false;
  bool showingSettings_ = false;  // the controls are being set to the table's sizes
};

class dlg_TableFormatData final : public ui::TableForm {
 public:
  dlg_TableFormatData();
  frmTable* Caller = nullptr;

 protected:
  bool CarryOut(Trigger trigger) override;
  std::optional<std::string> StateOwner() const override;
  void AfterReset() override;
};

}  // namespace tolvar::tables::window
