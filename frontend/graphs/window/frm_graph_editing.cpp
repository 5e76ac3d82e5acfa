// The graph window's chart-wide editing: the Chart menu (data table, axis editor, chart editor
// pages, legend editor), the Window menu, and the chart control's keys and popup menu.

#include <QWidget>

#include "frontend/graphs/render/chart_painter.h"
#include "frontend/graphs/window/chart_control.h"
#include "frontend/graphs/window/editing/chart_forms.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "platform/ui/menus.h"

namespace tolvar::graphs {
namespace {

// Compared with KeyArgs::KeyCode in ChartKeyDown, where letter keys are matched by their capital
// character, such as 'C'.
constexpr int kKeyF3 = 114;

}  // namespace

// Keeps two pointers for ChartMouseUp: chartMenu_, which it pops up over the chart, and
// presetItem_, which it may disable first.
void frmGraph::BuildChartMenu(ui::MenuBar& menus) {
  auto item = [&](ui::MenuItem& menu, const char* name, const char* caption, std::function<void()> run) {
    menus.AddItem(menu, name, caption).OnClick = std::move(run);
  };
  ui::MenuItem& chart = menus.AddMenu(nullptr, "mnuChart", "&Chart");
  chartMenu_ = &chart;
  item(chart, "mnuChartDataTable", "&Data Table...", [this] { ShowDataTable(); });
  item(chart, "mnuChartSeries", "&Series...", [this] { ShowChartEditor(ChartPage::Series); });
  // Passing the Chart menu as parent nests Axes inside it; the top-level menus pass nullptr
  // instead.
  ui::MenuItem& axes = menus.AddMenu(&chart, "mnuChartAxesDummy", "&Axes");
  item(axes, "mnuChartXaxis", "&X-axis...", [this] { ShowAxisEditor(true); });
  item(axes, "mnuChartYaxis", "&Y-axis...", [this] { ShowAxisEditor(false); });
  item(axes, "mnuChartAxes", "&General...", [this] { ShowChartEditor(ChartPage::Axes); });
  item(chart, "mnuChartTitles", "&Titles...", [this] { ShowChartEditor(ChartPage::Titles); });
  item(chart, "mnuChartLegend", "&Legend...", [this] { ShowLegendEditor(); });
  item(chart, "mnuChartBackGround", "&Background...", [this] { ShowChartEditor(ChartPage::Background); });
  menus.AddItem(chart, "mnuChartSep1", "-").SetVisible(false);
  menus.AddItem(chart, "mnuChartExport", "&Export...").SetVisible(false);
  presetItem_ = &menus.AddItem(chart, "mnuChartTemplates", "Pr&eset Toolbar");
  presetItem_->OnClick = [this] { TogglePresetToolbar(); };
  presetItem_->SetVisible(false);
}

void frmGraph::BuildWindowMenu(ui::MenuBar& menus) {
  ui::MenuItem& window = menus.AddMenu(nullptr, "mnuWindow", "&Window");
  // Returns the new item, unlike the helper in BuildChartMenu, because autoCascadeItem_ has to be
  // kept for ToggleAutoCascade to change its tick.
  auto item = [&](const char* name, const char* caption, std::function<void()> run, const char* shortcut = "") {
    ui::MenuItem& made = menus.AddItem(window, name, caption, shortcut);
    made.OnClick = std::move(run);
    return &made;
  };
  item("mnuWindowCascade", "&Cascade", [this] { Arrange(GraphArrangement::Cascade); });
  item("mnuWindowTile", "&Tile", [this] { Arrange(GraphArrangement::Tile); }, "F3");
  item("mnuWindowMinimiseAll", "&Minimise All Graphs", [this] { Arrange(GraphArrangement::MinimiseAll); });
  item("mnuWindowRestoreAll", "&Restore All Graphs", [this] { Arrange(GraphArrangement::RestoreAll); });
  item("mnuWindowResetSize", "R&eset Size", [this] { ResetSize(); });
  autoCascadeItem_ = item("mnuWindowGraphsAutoCascade", "&Auto Cascade", [this] { ToggleAutoCascade(); }, "Shift+F3");
  autoCascadeItem_->SetChecked(true);
  ListWindowsIn(window);
}

// The arranging is left to the family's optional arrange hook; with none set, the command does
// nothing.
void frmGraph::Arrange(GraphArrangement how) {
  if (family_.Services().arrange) family_.Services().arrange(how);
}

void frmGraph::ToggleAutoCascade() {
  family_.autoCascade = !family_.autoCascade;
  autoCascadeItem_->SetChecked(family_.autoCascade);
}

// Falls back to 800 x 500 pixels at 96 dots per inch while the control is missing or no more than
// 10 pixels wide, so a layout can be had before the window shows. The last argument is pixels per
// point: 96 / 72 is about 1.33, so a 12-point size takes 16 pixels.
ChartLayout frmGraph::ShownLayout() const {
  QSize size(800, 500);
  double dotsPerInch = 96;
  if (MSChart1 && MSChart1->Widget() && MSChart1->Widget()->width() > 10) {
    size = MSChart1->Widget()->size();
    dotsPerInch = MSChart1->Widget()->logicalDpiX();
  }
  return LayOutChart(chart_, size.width(), size.height(), FontMeasure(dotsPerInch), dotsPerInch / 72.0);
}

// One axis editor serves the whole family, so an editor still loaded from an earlier call is
// unloaded first. Caller and AxisType (1 for X, 0 for Y) are set before Load so that they are in
// place when its load code runs.
dlg_PlotEditAxis& frmGraph::PrepareAxisEditor(bool xAxis) {
  dlg_PlotEditAxis& editor = family_.Editors().axisEditor;
  if (editor.IsLoaded()) editor.Unload();
  editor.Caller = this;
  editor.AxisType = xAxis ? 1 : 0;
  editor.Load();
  return editor;
}

// Remembered for EditLastDlg as the whole command: the editor is readied for the axis again.
void frmGraph::ShowAxisEditor(bool xAxis) {
  // A command already in runningEdit_ is left there, so the outer command is the one remembered,
  // not this inner step. Only with nothing running does this method enter itself, with the axis
  // captured by value. The old value goes back once the modal editor has closed.
  const auto outer = runningEdit_;
  if (!runningEdit_) runningEdit_ = [this, xAxis] { ShowAxisEditor(xAxis); };
  ShowEditDialog(PrepareAxisEditor(xAxis), true);
  runningEdit_ = outer;
}

// StartPage and Caller are set before ShowModal, which returns only when the editor closes.
// Refresh then runs however it was closed, so the window shows whatever was changed in the chart.
void frmGraph::ShowChartEditor(ChartPage page) {
  dlg_ChartEditor& editor = family_.Editors().chartEditor;
  if (editor.IsLoaded()) editor.Unload();
  editor.Caller = this;
  editor.StartPage = page;
  editor.ShowModal();
  Refresh();
}

// Takes the family's shared editor over from whichever window used it last, hence the unload
// before Caller changes.
void frmGraph::ShowLegendEditor() {
  dlg_LegendEditor& editor = family_.Editors().legendEditor;
  if (editor.IsLoaded()) editor.Unload();
  editor.Caller = this;
  editor.ShowModal();
}

void frmGraph::ShowDataTable() {
  dlg_ChartGrid& table = family_.Editors().dataTable;
  if (table.IsLoaded()) table.Unload();
  table.Caller = this;
  table.ShowModal();
}

void frmGraph::ChartKeyDown(ui::KeyArgs& key) {
  // Keeps just the Shift, Ctrl and Alt bits, so other bits cannot upset the exact comparisons
  // below. Ctrl+Shift+C matches none of them, because two bits are set.
  const int shift = key.Shift & (ui::kShiftMask | ui::kCtrlMask | ui::kAltMask);
  bool done = true;
  if (key.KeyCode == kKeyF3 && shift == 0) Arrange(GraphArrangement::Tile);
  else if (key.KeyCode == kKeyF3 && shift == ui::kShiftMask) ToggleAutoCascade();
  else if (key.KeyCode == kKeyF3 && shift == ui::kCtrlMask) family_.CloseAllGraphs();
  else if (key.KeyCode == 'C' && shift == ui::kCtrlMask) CopyToClipboard();
  else if (key.KeyCode == 'S' && shift == ui::kCtrlMask) SaveForm();
  else if (key.KeyCode == 'P' && shift == ui::kCtrlMask) PrintThisForm(false);
  else done = false;
  if (done) key.KeyCode = 0;
}

void frmGraph::ChartMouseUp(const ui::MouseArgs& mouse) {
  // Button 2 is the right one. Until BuildChartMenu has run chartMenu_ is null and the release is
  // ignored; past this test presetItem_ is set too.
  if (mouse.Button != 2 || !chartMenu_) return;
  // The empty test comes first because front() needs at least one series; the first series' kind
  // stands for the whole chart.
  if (!chart_.series.empty() && chart_.series.front().kind == SeriesKind::Histogram) presetItem_->SetEnabled(false);
  chartMenu_->PopupMenu();
}

}  // namespace tolvar::graphs
