#pragma once
// The worksheet window frmWorksheet: an MDI child with the title box, the tabs "Columns",
// "Constants", "Strings" and "Labels", and one grid control per tab, drawing the four grids of
// its WorksheetWindowModel. The model holds the worksheet and everything the rest of the
// program reads (Model()); the window adds what needs widgets: showing, tabs, scrolling to an
// element, fonts, and the grids' events.
//
// The program keeps one worksheet window and hands out references to it; the server link
// reaches it through WorksheetLinkAdapter (link_adapter.h).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "frontend/worksheet/model/worksheet_window_model.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/mdi.h"

namespace tolvar::worksheet {

// Program-wide numbering of worksheet windows: the first is captioned "Worksheet1".
struct WorksheetWindowCounters {
  std::int32_t next = 1;
  std::int32_t open = 0;
};

class frmWorksheet final : public ui::ChildForm {
 public:
  frmWorksheet(ui::MdiFrame& frame, WorksheetHost& host, WorksheetWindowCounters& counters);
  ~frmWorksheet() override;

  WorksheetWindowModel& Model() { return model_; }
  const WorksheetWindowModel& Model() const { return model_; }
  // The grid control of grid 0-3 while the window is loaded, else nullptr.
  ui::FlexGrid* GridControl(int index) const;

  // Loading and refreshing (the window loads itself and shows when the main window shows).
  void ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create);
  void UpdateWorksheet(const std::string& wsName, int dataType, int noOfChanges, const std::string& changeString);
  void RefreshDisplay();

  // 0 normal, 1 minimised, 2 maximised; nothing while a reload is pending.
  void DisplayWindow(int state);
  // Shows grid `dataType` (-1: the one showing) scrolled to item `row` of element `col`;
  // without `moveIfVisible` only when it is not on screen already.
  void ResetOrigin(int dataType, std::int32_t row, std::int32_t col, bool moveIfVisible = true);
  void SetColumnFormat(std::int32_t column, const std::string& format) { model_.SetColumnFormat(column, format); }
  void SetConstantFormat(std::int32_t constant, const std::string& format) { model_.SetConstantFormat(constant, format); }
  void SetColumnAlignment(std::int32_t column, int alignment, std::int32_t width) {
    model_.SetColumnAlignment(column, alignment, width);
  }
  // Manage > Resize Worksheet: the sizes dialogue, then the worksheet resized (the model's
  // ResizeWorksheet); true when it changed.
  bool ResizeWorksheet();
  // Makes room for a matrix of order `size` and returns once the server has reopened the
  // worksheet. Throws std::runtime_error when the window does not show the server's worksheet
  // or the server does not reopen it in time.
  void ResizeSSPMatrix(std::int32_t size);
  // Sends the edits typed since the last submission to the server (a cell still being edited is
  // ended first, as if the user had left it); see WorksheetWindowModel::SubmitGridChanges.
  // Called when the window loses the activation and before the worksheet is saved.
  void SubmitGridChanges();


  // Saving and closing (the model's members, with the window's state): File > Save and Save As,
  // and the window losing the activation. The File menu reaches them as the window's commands.
  bool SaveForm();
  bool SaveFormAs(const std::string& fileName = "");
  void Deactivate();
  // The stand-alone mode: a new worksheet of the sizes the sizes dialogue gives, or a worksheet
  // file (asked for when `fileName` is empty; cancelling the box unloads the window).
  bool EditNew();
  bool EditExisting(const std::string& fileName = "", const std::string& directory = "");
  // Called as the window unloads, with whether it was minimised (the main window marks its
  // first recent file with it).
  std::function<void(bool minimised)> OnClosed;
  // The Edit menu's members, offered to the main window through Commands(): on the title box
  // while it has the focus, on the cell editor's text while a grid edits a cell, otherwise on
  // the selected block of the grid that shows (WorksheetWindowModel's clipboard members).
  void Copy();
  void Cut(bool sendToClipboard = true);
  void Clear();
  void Undo();
  void Paste();
  void SelectAll();
  // The clipboard the members use (the desktop's unless a test sets another).
  void SetClipboard(ui::Clipboard& clipboard) { clipboard_ = &clipboard; }

  // Font and text colour (a COLORREF) of all four grids.
  void SetFont(double fontSize, const std::string& fontName, bool bold, bool italic, std::uint32_t colour);

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
  void Form_Unload(bool& cancel) override;

 private:
  struct GridFont {
    double size = 0;
    std::string name;
    bool bold = false;
    bool italic = false;
    std::uint32_t colour = 0;
  };
  void TabStrip1_Click();
  void txtTitleBox_Change();
  void flgGrid_EnterCell(int index);
  void flgGrid_BeforeEdit(int index, std::int32_t row, std::int32_t col, bool& cancel);
  void flgGrid_KeyDown(int index, ui::KeyArgs& args, bool editing);
  void flgGrid_ValidateEdit(int index, std::int32_t row, std::int32_t col, bool& cancel);
  void ShowGrid(int index);
  void ShowModelState();
  bool WindowNormal() const;
  void EnableTextSearchItems(bool enabled);
  void DetachGrids();
  // The grid whose cell editor is open, if any; whether the title box has the focus.
  ui::FlexGrid* EditingGrid() const;
  bool TitleHasFocus() const;

  WorksheetWindowModel model_;
  WorksheetHost& host_;
  WorksheetWindowCounters& counters_;
  std::optional<GridFont> font_;
  bool showingTitle_ = false;
  std::string ownName_;  // "Worksheet1", the caption Form_Load gives
  ui::Clipboard* clipboard_ = &ui::SystemClipboard();

  ui::Label* txtTitleLabel = nullptr;
  ui::TextBox* txtTitleBox = nullptr;
  ui::TabContainer* TabStrip1 = nullptr;
  std::array<ui::FlexGrid*, kGridCount> flgGrid{};
};

}  // namespace tolvar::worksheet
