#pragma once
// The graph window `frmGraph`: an MDI child that shows one chart on its chart control
// `MSChart1`, with its own menu bar while it is active. It reads graph descriptions and chart
// files, saves, exports, prints and copies its chart, and keeps its own undo snapshot.

#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/graphs/charts/box_plot.h"
#include "frontend/graphs/model/chart.h"
#include "frontend/graphs/model/chart_edits.h"
#include "frontend/graphs/model/graph_interpreter.h"
#include "frontend/graphs/model/layout.h"
#include "platform/ui/mdi.h"

class QToolBar;

namespace tolvar::ui {
class Prompts;
namespace printing {
class PrintService;
}
class MenuBar;
class MenuItem;
struct KeyArgs;
struct MouseArgs;
}  // namespace tolvar::ui

namespace tolvar::graphs {

class ChartControl;
class GraphWindowFamily;
class dlg_PlotEditAxis;
enum class ChartPage;
enum class GraphArrangement;

inline constexpr const char* kGraphFileFilter = "Tolvar 3.x Graphs (*.tgt)|*.tgt";
inline constexpr const char* kOldGraphFileFilter = "Tolvar 1.x and 2.x Graphs (*.tgr)|*.tgr";
inline constexpr const char* kExportFilter =
    "PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg|PDF document (*.pdf)|*.pdf";
inline constexpr const char* kGraphErrorText = "The graph cannot be displayed due to an error in the graph (.tgr) file";

class frmGraph final : public ui::ChildForm {
 public:
  frmGraph(GraphWindowFamily& family, ui::MdiFrame& frame);
  ~frmGraph() override;

  const std::string& BaseCaption() const { return baseCaption_; }
  int CascadeIndex() const { return cascadeIndex_; }
  int LegendFlag = 0;

  // The chart on show; edits go through MutableChart and Refresh.
  const Chart& CurrentChart() const { return chart_; }
  Chart& MutableChart() { return chart_; }
  void Refresh();
  // The summaries of the box plot drawn in this window (empty for other charts).
  charts::BoxPlotState& BoxPlot() { return boxPlot_; }

  // Reads a description file and draws it; a file that cannot be read, and a description with
  // errors, are reported. False when the file could not be read.
  bool ReadGraphFile(const std::string& fileName);
  // Load Graph: chooses a chart file (".tgt") or an old graph file (".tgr") and loads it.
  // False when nothing was loaded (the chooser was left, or the file could not be read).
  bool OpenGraphFile();
  // The same for a given file name.
  bool LoadGraphFrom(const std::string& path);
  // Records the finished chart as this window's undo snapshot.
  void Finish();
  // Brings back the chart of the last Finish (or load) of this window.
  void UndoChanges();
  void SaveForm();
  void SaveFormAs();
  bool CloseForm();
  void PrintThisForm(bool preview);
  void CopyToClipboard();
  void ExportPicture();
  void ResetSize();
  // The picture of the chart at the window's size.
  QImage Picture() const;
  // The size the chart shows at, in pixels (800 x 500 before it shows).
  QSize ChartSize() const;

  // Chart editing from the main toolbar's chart buttons, by key ("SymbolStyle", "XAxis", ...;
  // any other key does nothing): a series item asks which series and edits it, the others run
  // this window's Chart menu command.
  void EditChart(std::string_view key);
  // Opens the item's editor on series `index`; nothing when the series has none for it.
  void EditSeries(std::size_t index, EditItem item);
  // The editing dialogue shown last; EditLastDlg runs its whole command again.
  ui::Form* LastDialog = nullptr;

  // The save name (kept in the form's Tag).
  const std::string& SaveName() const { return Tag(); }

  // ---- Chart-wide editing (frm_graph_editing.cpp) ----
  // The layout of the chart as the window shows it now (its axes' shown limits).
  ChartLayout ShownLayout() const;
  // The axis editor made ready for this window's bottom (X) or left (Y) axis, not yet shown:
  // what the X-axis and Y-axis commands show modally.
  dlg_PlotEditAxis& PrepareAxisEditor(bool xAxis);
  // The chart control's keys: F3 Tile, Shift+F3 Auto Cascade, Ctrl+F3 Close All Graphs,
  // Ctrl+C Copy, Ctrl+S Save, Ctrl+P Print; the key is consumed when it did something.
  void ChartKeyDown(ui::KeyArgs& key);
  // A mouse button released over the chart: the right one pops up the Chart menu.
  void ChartMouseUp(const ui::MouseArgs& mouse);

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
  void Form_Unload(bool& cancel) override;

 private:
  void BuildMenus(ui::MenuBar& menus);
  bool SaveChartFile(const std::string& fileName);
  void SetCaptionForFile(const std::string& fileName);
  void TogglePresetToolbar();
  // Remembers the dialogue, and the command it belongs to, for EditLastDlg and shows it.
  void ShowEditDialog(ui::Form& dialogue, bool modal);
  void RecallEditDialog();
  void BuildChartMenu(ui::MenuBar& menus);
  void BuildWindowMenu(ui::MenuBar& menus);
  void ShowAxisEditor(bool xAxis);
  void ShowChartEditor(ChartPage page);
  void ShowLegendEditor();
  void ShowDataTable();
  void ToggleAutoCascade();
  void Arrange(GraphArrangement how);

  GraphWindowFamily& family_;
  std::string baseCaption_;
  int cascadeIndex_ = 0;
  Chart chart_;
  charts::BoxPlotState boxPlot_;
  std::optional<Chart> snapshot_;  // the chart at Finish
  ChartControl* MSChart1 = nullptr;
  QToolBar* tlbTemplates = nullptr;
  ui::MenuItem* autoCascadeItem_ = nullptr;
  ui::MenuItem* presetItem_ = nullptr;
  std::function<void()> runningEdit_;  // the editing command under way
  std::function<void()> lastEdit_;     // the command of LastDialog
  ui::MenuItem* chartMenu_ = nullptr;
};

}  // namespace tolvar::graphs
