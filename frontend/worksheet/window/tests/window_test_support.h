#pragma once
// A main window for the worksheet window to live in, offscreen; typing into a window's grid
// control as a user does, and reading numbers off copied text.

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/worksheet/window/frm_worksheet.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/mdi.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::worksheet::test {

class MainFrame final : public ui::MdiFrame {
 public:
  MainFrame() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override {
    SetCaption("Tolvar");
    Move(0, 0, 14000, 10000);
  }
};

// Selects cell (row, col) of the columns grid, opens its editor, types `text` and leaves the
// cell: true when the grid took it.
inline bool TypeIntoCell(frmWorksheet& window, std::int32_t row, std::int32_t col, const std::string& text) {
  window.Model().Grid(kColumnsGrid).Select(row, col, row, col);
  ui::FlexGrid* control = window.GridControl(kColumnsGrid);
  if (control == nullptr || !control->EditCell()) return false;
  control->SetEditText(text);
  return control->FinishEditing(true);
}

// How many lines of a copied column read as the decimal typed in that place.
inline std::size_t LinesReadingAsTyped(const std::string& copied, const std::vector<std::string>& typed) {
  std::istringstream lines(copied);
  std::size_t same = 0;
  std::string line;
  for (std::size_t i = 0; i < typed.size() && std::getline(lines, line, '\r'); ++i)
    if (!line.empty() && std::strtod(line.c_str(), nullptr) == std::strtod(typed[i].c_str(), nullptr)) ++same;
  return same;
}

// The values of rows 2 to `rows` of grid column `column` as `copy` puts them on `clipboard`,
// which becomes the window's.
inline std::string CopiedValues(frmWorksheet& window, ui::MemoryClipboard& clipboard, std::int32_t column,
                                std::int32_t rows, const std::function<void()>& copy) {
  window.SetClipboard(clipboard);
  window.GridControl(kColumnsGrid)->SetFocus();  // the title box has it first
  ui::test::ProcessEvents();
  window.Model().Grid(kColumnsGrid).Select(2, column, rows, column);
  copy();
  return clipboard.Text();
}

}  // namespace tolvar::worksheet::test
