/*
 * Creates, tracks and closes the graph windows of one family. A chart comes from a description
 * file, a worksheet command line, a file the user picks or a finished Chart; each path gets a
 * window from NewWindow, fills it and takes the undo snapshot with Finish, or unloads the window
 * if filling it failed. windows_ owns the window objects, while loaded_ lists the open ones in
 * load order and is kept up to date by Loaded and Unloaded. An unloaded window stays allocated
 * until NewWindow next runs DropUnloaded, so references to it outlive Unload.
 */
#include "frontend/graphs/window/graph_windows.h"

#include <algorithm>
#include <string_view>

#include "frontend/graphs/charts/box_plot.h"
#include "frontend/graphs/charts/factor_chart.h"
#include "frontend/graphs/charts/wind_rose.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/graphs/window/editing/series_forms.h"
#include "frontend/graphs/window/editing/chart_forms.h"
#include "frontend/graphs/window/frm_graph.h"
#include "platform/conventions/ascii_case.h"
#include "platform/ui/prompts.h"

namespace tolvar::graphs {
namespace {

enum class DataChart { None, Box, Factor, WindRose };

// BOX and FPL are known by the line's first three characters trimmed and upper-cased, ROS by
// its first three as they are.
DataChart DataChartOf(std::string_view line) {
  // Leading spaces go before three characters are taken, so "  box" gives BOX. In a blank line
  // find_first_not_of returns npos, which min cuts to the line's length, leaving an empty key.
  std::string_view trimmed = line;
  trimmed.remove_prefix(std::min(trimmed.find_first_not_of(' '), trimmed.size()));
  const std::string key = conv::AsciiUpper(trimmed.substr(0, 3));
  if (key == "BOX") return DataChart::Box;
  if (key == "FPL") return DataChart::Factor;
  // Tests the untrimmed line, so " ROS" and "ros" both end as None, which OpenGraphWindow answers
  // with the file chooser.
  if (line.substr(0, 3) == "ROS") return DataChart::WindRose;
  return DataChart::None;
}

}  // namespace

GraphWindowFamily::GraphWindowFamily(GraphWindowServices services) : services_(std::move(services)) {}

GraphWindowFamily::~GraphWindowFamily() {
  // The program is ending: no questions, and the main window's lists and toolbar are left alone.
  askToSaveGraphs = saveAllGraphs = false;
  services_.toolbarForGraph = {};
  services_.added = {};
  services_.removed = {};
  for (auto& window : windows_)
    if (window->IsLoaded()) window->Unload();
}

SeriesEditingForms& GraphWindowFamily::SeriesForms() {
  if (!seriesForms_) seriesForms_ = std::make_unique<SeriesEditingForms>(services_.prompts);
  return *seriesForms_;
}

// Made on first use and then shared by the family's windows, which is why a window sets Caller
// before it shows a form.
ChartForms& GraphWindowFamily::Editors() {
  if (!editors_) editors_ = std::make_unique<ChartForms>(ChartFormServices{services_.prompts, services_.dialogueHelp});
  return *editors_;
}

void GraphWindowFamily::DropUnloaded() {
  windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [](const auto& w) { return !w->IsLoaded(); }),
                 windows_.end());
}

// DropUnloaded has to come first: the new window does not count as loaded until Load, so a later
// call would erase it as well. Holding the windows by unique_ptr keeps their addresses fixed when
// the vector grows.
frmGraph& GraphWindowFamily::NewWindow() {
  DropUnloaded();
  windows_.push_back(std::make_unique<frmGraph>(*this, services_.frame));
  frmGraph& window = *windows_.back();
  window.Load();
  return window;
}

void GraphWindowFamily::DiscardRefused(frmGraph& window) {
  // The number is given back only if this window took the latest one. With captionCounter at 6,
  // "Graph5" sets it back to 5, while "Graph3" leaves it alone, so that a number taken since is
  // not handed out twice.
  const bool lastNumber = captionCounter > 1 && window.BaseCaption() == "Graph" + std::to_string(captionCounter - 1);
  window.Unload();
  if (lastNumber) --captionCounter;
}

void GraphWindowFamily::ShowGraphFile(const std::string& graphFile) {
  frmGraph& window = NewWindow();
  // A description file that cannot be read leaves no empty window behind.
  if (!window.ReadGraphFile(graphFile)) {
    window.Unload();
    return;
  }
  window.Finish();
  window.Show();
}

void GraphWindowFamily::OpenGraphWindow(const std::string& messageLine) {
  const DataChart kind = DataChartOf(messageLine);
  if (kind == DataChart::None) {
    LoadGraph();
    return;
  }
  // An unset hook counts as no open worksheet. This is checked before NewWindow, so a refusal here
  // has no window to clean up.
  const worksheet::WorksheetView* view = services_.worksheetView ? services_.worksheetView() : nullptr;
  const worksheet::ColumnSource* columns = services_.worksheetColumns ? services_.worksheetColumns() : nullptr;
  if (!view || !columns) {
    services_.prompts.MessageBox(charts::CommandErrorMessage("no worksheet is open"));
    return;
  }
  frmGraph& window = NewWindow();
  const int presentationMode = services_.interpreterSettings ? services_.interpreterSettings().presentationMode : 0;
  Chart& chart = window.MutableChart();
  SetDefaults(chart, false, presentationMode);
  const charts::ChartSources sources{*view, *columns, presentationMode, &jitter};
  charts::ChartOutcome outcome;
  switch (kind) {
    case DataChart::Box:
      outcome = charts::CreateBoxPlot(messageLine, sources, window.BaseCaption(), chart, window.BoxPlot());
      break;
    case DataChart::Factor:
      outcome = charts::HandleFactorPlotCommand(messageLine, sources, window.BaseCaption(), chart);
      break;
    case DataChart::WindRose:
      outcome = charts::CreateWindrose(messageLine, sources, window.BaseCaption(), chart);
      break;
    // None has already returned above; the case only completes the switch.
    case DataChart::None: break;
  }
  if (!outcome.Drawn()) {
    // No half-made chart is shown.
    DiscardRefused(window);
    services_.prompts.MessageBox(outcome.error);
    return;
  }
  window.SetCaption(outcome.caption);
  window.Refresh();
  window.Finish();
  window.Show();
}

// The family keeps ownership of the window it returns.
frmGraph* GraphWindowFamily::LoadGraph() {
  frmGraph& window = NewWindow();
  if (!window.OpenGraphFile()) {
    window.Unload();
    return nullptr;
  }
  window.Finish();
  return &window;
}

frmGraph& GraphWindowFamily::ShowChart(Chart chart, const std::string& title, int legendFlag) {
  frmGraph& window = NewWindow();
  window.MutableChart() = std::move(chart);
  window.LegendFlag = legendFlag;
  // The base caption stays in front: "Graph2" with the title "Sales" reads "Graph2: Sales".
  window.SetCaption(title.empty() ? window.BaseCaption() : window.BaseCaption() + ": " + title);
  window.Refresh();
  window.Finish();
  window.Show();
  return window;
}

// Returns a copy, which lets CloseAllGraphs unload windows while Unloaded erases them from
// loaded_.
std::vector<frmGraph*> GraphWindowFamily::Windows() const { return loaded_; }

// A window whose CloseForm returns false stays open, and the loop goes on to the next.
void GraphWindowFamily::CloseAllGraphs() {
  for (frmGraph* window : Windows())
    if (window->CloseForm()) {
      // The close check runs once more during the unload and saves again only when asked to.
      window->Unload();
    }
}

void GraphWindowFamily::SaveAllGraphs() {
  for (frmGraph* window : Windows()) window->SaveForm();
}

void GraphWindowFamily::Loaded(frmGraph& window) {
  loaded_.push_back(&window);
  ++openCount;
  if (services_.added) services_.added(window.BaseCaption(), window);
}

// The editors are told to forget the window because a Caller may still point at it; testing
// editors_ directly avoids building the forms just for this. The removed hook runs last, when list
// and count no longer include the window.
void GraphWindowFamily::Unloaded(frmGraph& window) {
  loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), &window), loaded_.end());
  if (editors_) editors_->Forget(window);
  --openCount;
  if (services_.removed) services_.removed(window);
}

}  // namespace tolvar::graphs
