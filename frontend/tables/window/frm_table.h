#pragma once
// The table window frmTable: an MDI child showing one summary table in the grid control `fg`,
// with its own menu bar while it is active. Most windows hold a table engine (`Backend`, shared
// with the windows duplicated from it) that lays the table out in the grid; a window read from a
// table file has only the saved grid. Any number may be open; TableWindowList (table_windows.h)
// makes them, keeps them and is what the program reaches them through.
//
// Creating one (every creator keeps this order): TableWindowList::NewWindow, set WithBackend
// and Backend, use fg() (the first use loads the window), let the engine lay the table out,
// set the caption, AdjustWindowSizeToTable, Show.
//
// The window is the TableHost of the table dialogues: the dialogues of its menus are made for it
// (TableWindowContext::showDialogue) and kept by it (ShowOwnDialogue) until it closes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/tables/engine/tables_backend.h"
#include "frontend/tables/window/model/table_data.h"
#include "frontend/tables/window/model/table_host.h"
#include "frontend/tables/window/model/value_tips.h"
#include "platform/grid/grid_model.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/mdi.h"

class QImage;

namespace tolvar::tables::window {

class TableWindowList;

inline constexpr std::string_view kTableCaption = "Multi-way Table";
inline constexpr std::string_view kSaveFilter =
    "Tolvar table format (*.ttb)|*.ttb|ASCII Text File (*.txt)|*.txt|Comma separated ASCII (*.csv)|*.csv|"
    "Rich Text Format (*.rtf)|*.rtf|Web Pages (*.htm;*.html)|*.htm;*.html";
inline constexpr std::string_view kLoadFilter = "Tolvar table format (*.ttb)|*.ttb";
inline constexpr std::int64_t kTableHelpContext = 8846566;

// The window's menu items that show a dialogue of the table window's catalogue, made for the
// window (TableWindowContext::showDialogue), and whether a table with an engine must be valid
// before it opens. The menus are built from it.
struct TableMenuDialogue {
  std::string_view menuItem;
  std::string_view dialogue;
  bool checksTable;
};
inline constexpr TableMenuDialogue kTableMenuDialogues[] = {
    {"mnuFileExportTolvar", "dlg_TableTolvar", true},
    {"mnuStructureSetFactorLists", "dlg_TablesSetFactorLists", true},
    {"mnuStructureLevelOrder", "dlg_TablesLevelOrder", true},
    {"mnuStructureMergeLevels", "dlg_TablesMergeLevels", true},
    {"mnuStructureMargins", "dlg_TablesMargins", true},
    {"mnuStructureSort", "dlg_SortFactor", false},
    {"mnuStructureInteractive", "dlg_TablesInteractive", true},
    {"mnuDataWeights", "dlg_TablesWeights", true},
    {"mnuDataScale", "dlg_TablesScale", true},
    {"mnuDataMissing", "dlg_TablesMissing", true},
    {"mnuPlotGraphFromSummaries", "dlg_GraphFromTableSummaries", false},
    {"mnuPlotGraphFromData", "dlg_GraphFromTableData", false},
};

class frmTable final : public ui::ChildForm, public TableHost {
 public:
  explicit frmTable(TableWindowList& list);
  ~frmTable() override;

  // ---- public state ----
  bool WithBackend = false;
  std::shared_ptr<TablesBackend> Backend;
  std::string FileName;        // the file last saved to; set only after a successful write
  ui::Form* LastDialog = nullptr;
  bool Cancelled = false;

  // The grid the engine lays tables out in; the first use loads the window.
  grid::GridModel& fg();
  ui::FlexGrid* GridControl() const { return grid_; }
  // A table file's grid in place of the window's own, before the window loads.
  void TakeGrid(std::unique_ptr<grid::GridModel> grid);

  // ---- public operations ----
  void mnuFileSave_Click();
  void mnuFilePrint_Click();
  void mnuEditCopy_Click() { Copy(); }
  // The copied text onto the clipboard, and the table's picture as well (TableWindowContext).
  void Copy();
  // The whole table drawn as the grid shows it (hidden rows and columns left out); a null
  // image for a table without cells. A very large table is drawn smaller.
  QImage Picture() const;
  void mnuEditDuplicate_Click();
  bool SortSeriesByFactor(const std::string& factorVar, KeyValueList& indecies, std::int32_t sortType);
  static bool CheckValue(double currentValue, double newValue, std::int32_t sortType) {
    return window::CheckValue(currentValue, newValue, sortType);
  }
  void FillSeriesFromValues(ChartSeriesTarget& newGraph, std::int32_t seriesNumber, const std::string& catVar,
                            KeyValueList& indecies);
  bool FillSeriesWithData(ChartSeriesTarget& newGraph, std::int32_t& seriesNumber, const std::string& catVar,
                          const KeyValueList& indecies, const std::string& seriesTitle, bool noCluster);
  void mnuHelpContents_Click();
  void ResetSize();
  void AdjustWindowSizeToTable() override;

  // ---- what the table dialogues know of the window (TableHost) ----
  bool HasEngine() const override { return WithBackend && Backend; }
  // The window's Backend; std::logic_error for a window without one.
  TablesBackend& Engine() override;
  grid::GridModel& Grid() override { return fg(); }
  void SetCaption(const std::string& caption) override { ChildForm::SetCaption(caption); }
  // Shown as a document window of the main window.
  void ShowTable() override { Show(); }
  void SortSeriesByFactor(const std::string& factor, const std::vector<std::pair<std::string, std::string>>& levels,
                          int sortType) override;
  void RestartTableNumbers() override;
  ui::DialogueState* KeptDialogueState(std::string_view form) override;
  void SetCancelled(bool cancelled) override { Cancelled = cancelled; }

  // File > Save (the window's FileName) and Save As (""): asks for a name when there is none;
  // true when the table was written. Every failure is reported; a failed write keeps FileName.
  bool SaveTable(const std::string& name);
  void mnuFileSaveAs_Click() { SaveTable(""); }
  void mnuFilePrintPreview_Click();
  void mnuEditSelectAll_Click();
  void mnuEditFixedRows_Click();
  void mnuDataRebuild_Click();
  void mnuDataShow_Click();
  void mnuDataSort_Click();
  // The gate of the dialogues that need a valid table: false (the engine's message shown) when
  // its length is negative.
  bool CheckTableValid();
  // Records the dialogue as LastDialog and shows it; the toolbar's "EditLastDlg" is enabled after.
  void ShowTableDialogue(ui::Form& dialogue, bool modal = true);
  // A dialogue made for this window: kept (the earlier one of its name replaced, unless that one
  // is still open, which is shown again instead) and shown with ShowTableDialogue. The window
  // unloads its dialogues when it unloads and they go with it: none outlives its window.
  ui::Form& ShowOwnDialogue(std::unique_ptr<ui::Form> dialogue, bool modal = true);

  // The tooltip of the cell under the pointer (row, col; -1 for none), as the grid's tooltip
  // update finds it; the text the grid shows.
  void UpdateTooltip(std::int32_t row, std::int32_t col);
  const std::string& TooltipText() const { return tooltip_; }

  const std::string& WindowKey() const { return windowKey_; }
  std::int32_t WindowIndex() const { return windowIndex_; }
  const ValueTipState& ValueTips() const { return tips_; }
  const std::string& ClipboardText() const { return clipboardText_; }
  ui::MenuItem* Menu(std::string_view name) const;

  // The main toolbar's buttons a table window switches off while it is active.
  static constexpr std::string_view kDisabledButtons[] = {"New", "Open", "OpenExcel", "Cut", "Paste", "Delete", "Submit"};

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  void Form_Unload(bool& cancel) override;
  void ShowWindowWidget() override;

 private:
  void BuildMenus();
  void RefitScrollBars();
  void UpdateTableMenus();
  void EnableToolbarButtons(bool enable, bool lastDialogue);
  void ShowValueTipMenus();
  void ReportTooltipFailure();
  void Report(const std::string& text);
  void MenuDialogue(std::string_view name, bool gate);

  TableWindowList& list_;
  std::unique_ptr<grid::GridModel> model_ = std::make_unique<grid::GridModel>();
  ui::FlexGrid* grid_ = nullptr;
  std::string windowKey_;
  std::int32_t windowIndex_ = 0;
  ValueTipState tips_;
  std::int32_t savedFixedCols_ = 0, savedFixedRows_ = 0;
  std::string clipboardText_;
  std::string tooltip_;
  std::int32_t lastTipRow_ = -2, lastTipCol_ = -2;
  bool sizePending_ = false;
  class TooltipFilter;
  std::unique_ptr<TooltipFilter> tooltipFilter_;
  std::vector<std::unique_ptr<ui::Form>> ownDialogues_;
};

}  // namespace tolvar::tables::window
