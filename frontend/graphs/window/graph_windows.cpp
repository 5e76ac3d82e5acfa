#include "frontend/graphs/window/graph_windows.h"

#include <algorithm>

#include "frontend/graphs/window/editing/series_forms.h"
#include "frontend/graphs/window/editing/chart_forms.h"
#include "frontend/graphs/window/frm_graph.h"

namespace tolvar::graphs {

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

ChartForms& GraphWindowFamily::Editors() {
  if (!editors_) editors_ = std::make_unique<ChartForms>(ChartFormServices{services_.prompts, services_.dialogueHelp});
  return *editors_;
}

void GraphWindowFamily::DropUnloaded() {
  windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [](const auto& w) { return !w->IsLoaded(); }),
                 windows_.end());
}

frmGraph& GraphWindowFamily::NewWindow() {
  DropUnloaded();
  windows_.push_back(std::make_unique<frmGraph>(*this, services_.frame));
  frmGraph& window = *windows_.back();
  window.Load();
  return window;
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
  // Box plots, factor charts and wind roses are drawn from worksheet data by a later part of the
  // program; until then only Load Graph opens a window here.
  if (messageLine.find_first_not_of(' ') != std::string::npos) return;
  LoadGraph();
}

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
  window.SetCaption(title.empty() ? window.BaseCaption() : window.BaseCaption() + ": " + title);
  window.Refresh();
  window.Finish();
  window.Show();
  return window;
}

std::vector<frmGraph*> GraphWindowFamily::Windows() const { return loaded_; }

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

void GraphWindowFamily::Unloaded(frmGraph& window) {
  loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), &window), loaded_.end());
  --openCount;
  if (services_.removed) services_.removed(window);
}

}  // namespace tolvar::graphs
