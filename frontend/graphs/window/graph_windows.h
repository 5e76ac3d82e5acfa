#pragma once
// The open graph windows and what they share: the caption counter, Auto Cascade, the
// once-per-close question about saving, and the services the windows use. The server link
// reaches it as its `GraphWindows`; the main window as the owner of the graph windows.

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frontend/core/link/link_interfaces.h"
#include "frontend/graphs/model/chart.h"
#include "frontend/graphs/model/graph_interpreter.h"

namespace tolvar::ui {
class ChildForm;
class Form;
class MdiFrame;
class Prompts;
namespace printing {
class PrintService;
}
}  // namespace tolvar::ui
namespace tolvar::worksheet {
class ColumnSource;
class WorksheetView;
}  // namespace tolvar::worksheet

namespace tolvar::graphs {

class frmGraph;
struct SeriesEditingForms;
struct ChartForms;

// The Window menu's arrangements of the graph windows.
enum class GraphArrangement { Cascade, Tile, MinimiseAll, RestoreAll };

// What the graph windows take from the main program.
struct GraphWindowServices {
  ui::MdiFrame& frame;
  ui::Prompts& prompts;
  std::function<ui::printing::PrintService*()> printing;             // null: no print service
  std::function<void(const QImage&)> copyPicture;          // the picture onto the clipboard
  std::function<InterpreterSettings()> interpreterSettings;  // defaults, presentation mode, columns
  // Places a window by the graph windows' geometry, `cascade` steps along; `reset` first makes
  // the default geometry the current one.
  std::function<void(ui::Form&, int cascade, bool reset)> place;
  std::function<void(const std::string& key, ui::ChildForm&)> added;  // the main window's lists
  std::function<void(ui::ChildForm&)> removed;
  std::function<std::string()> workingFolder;
  std::function<void(bool graphActive)> toolbarForGraph;  // Activate/Deactivate's main toolbar changes
  std::function<void()> showHelp;
  std::function<void(GraphArrangement)> arrange;            // Cascade, Tile, Minimise, Restore
  std::function<void(std::int32_t context)> dialogueHelp;  // an editing dialogue's help page
  // The current worksheet that box plots, factor charts and wind roses read; null without one.
  std::function<const worksheet::WorksheetView*()> worksheetView;
  std::function<const worksheet::ColumnSource*()> worksheetColumns;
};

class GraphWindowFamily final : public link::GraphWindows {
 public:
  explicit GraphWindowFamily(GraphWindowServices services);
  ~GraphWindowFamily() override;

  // HIS and PLO: a new window reads the description, is finished and shown.
  void ShowGraphFile(const std::string& graphFile) override;
  // BOX and FPL (the line's first three characters trimmed and upper-cased) and ROS (its first
  // three as they are): a new window with the box plot, factor chart or wind rose drawn from
  // the current worksheet, finished and shown; a chart that cannot be drawn is reported and
  // leaves no window. Any other line, or none, is Load Graph.
  void OpenGraphWindow(const std::string& messageLine) override;
  // Load Graph: a new window and the graph file chooser; a chooser left without a file (or a
  // file that cannot be read) closes the new window again.
  frmGraph* LoadGraph();
  frmGraph& NewWindow();
  // A chart built elsewhere (the table windows' charts): a new window holds it, captioned with
  // its base caption and ": " `title` (when there is one), with its LegendFlag; finished, then
  // shown.
  frmGraph& ShowChart(Chart chart, const std::string& title, int legendFlag);

  // The loaded windows in the order they opened.
  std::vector<frmGraph*> Windows() const;
  void CloseAllGraphs();
  void SaveAllGraphs();

  GraphWindowServices& Services() { return services_; }
  // The series editing dialogues, made at their first use, one each for the run.
  SeriesEditingForms& SeriesForms();
  // The editing dialogues of all graph windows, made at their first use.
  ChartForms& Editors();

  // Shared state of the windows.
  std::int32_t captionCounter = 1;
  std::int32_t openCount = 0;
  bool autoCascade = true;
  bool askToSaveGraphs = false;
  bool saveAllGraphs = false;
  std::string lastFolder;
  // The dots' jitter of the box and dot plots drawn from data.
  std::mt19937 jitter;

 private:
  friend class frmGraph;
  void Loaded(frmGraph& window);
  void Unloaded(frmGraph& window);
  void DropUnloaded();
  // Unloads the window of a chart that could not be drawn; its caption number goes back when it
  // was the last one given, so refused charts leave no gap in the numbers.
  void DiscardRefused(frmGraph& window);

  GraphWindowServices services_;
  std::vector<std::unique_ptr<frmGraph>> windows_;  // unloaded ones go at the next opening
  std::vector<frmGraph*> loaded_;
  std::unique_ptr<SeriesEditingForms> seriesForms_;
  std::unique_ptr<ChartForms> editors_;
};

}  // namespace tolvar::graphs
