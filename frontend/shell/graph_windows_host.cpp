// The main window's side of the graph windows: their family, what they take from the program,
// the main toolbar while one is active, and Graphics > Load Graph.

#include <optional>
#include <string>

#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/frame/window_arrangement.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/graph_windows_host.h"
#include "frontend/shell/session_program.h"
#include "frontend/shell/window_placement.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "frontend/worksheet/view/column_source.h"
#include "frontend/worksheet/view/worksheet_view.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/toolbar.h"

namespace tolvar::shell {
namespace {

// Index of the graph windows' record, the same in windowPositions (where a window goes now) and in
// savedWindowPositions (what a reset goes back to).
constexpr std::size_t GraphRecord() { return static_cast<std::size_t>(config::WindowKind::Graph); }

// A column as a graph description or the last plot names it: a reference (X3, the list item
// X3(Height)) or a name; nothing without a worksheet or when the worksheet has no such column.
std::optional<graphs::DescribedColumn> DescribeColumn(const WorksheetWindowHost& worksheet, const std::string& name) {
  const worksheet::WorksheetView& view = worksheet.View();
  // The lookup accepts a reference as well as a name. Its result is checked against 1 to the
  // worksheet's column capacity before use, so the reads below only get a number inside that
  // range.
  const std::int32_t number = worksheet::ElementNumberFromReference(view, name);
  if (number < 1 || number > worksheet::WsGetElementCapacity(view, worksheet::kColumns)) return std::nullopt;
  graphs::DescribedColumn column;
  column.format = worksheet.GetColumnFormat(number);
  const worksheet::ColumnSource* columns = worksheet.Columns();
  // Only a column of type "F" gets levels: its positions are its level count, and levelNames
  // labels them. Without a column source the description still goes out, with the format alone and
  // not as a factor.
  if (columns && columns->ColumnType(number) == "F") {
    column.factor = true;
    column.positions = columns->LevelCount(number);
    column.levelNames = columns->LevelLabels(number);
  }
  return column;
}

}  // namespace

int ProgramGraphWindows::PresentationMode() const {
  // The settings callback may be empty, which counts as mode 0. Otherwise it is called afresh, so
  // the answer follows a change of mode made after this object was created.
  const auto& settings = family_.Services().interpreterSettings;
  return settings ? settings().presentationMode : 0;
}

void ProgramGraphWindows::ShowChart(graphs::Chart chart, const std::string& title, int legendFlag) {
  family_.ShowChart(std::move(chart), title, legendFlag);
}

// Builds the family first and then the maker, which keeps a reference to it; the family must
// therefore outlive the maker. The callbacks capture this window and the session's configuration
// by reference, so both must outlive the family too.
void frmMain::CreateGraphWindows() {
  config::Configuration& config = session_.Config();
  // The services are filled in by position: an entry added, removed or moved here has to match the
  // order of the members of GraphWindowServices. The bare braces among them leave one member at
  // its default.
  graphs_ = std::make_unique<graphs::GraphWindowFamily>(graphs::GraphWindowServices{
      *this,
      services_.prompts,
      [this] { return print_.get(); },
      [](const QImage& picture) { ui::PutPictureOnSystemClipboard(picture); },
      [this, &config] {
        // Built anew at each call, so a changed default or presentation mode counts from the next
        // query without recreating the family.
        graphs::InterpreterSettings settings;
        settings.defaultLineType = config.graphLineType.current;
        settings.defaultLineStyle = config.graphLineStyle.current;
        settings.defaultSymbolType = config.graphSymbolType.current;
        settings.defaultSymbolSize = config.graphSymbolSize.current;
        settings.presentationMode = presentationMode_ ? 1 : 0;
        settings.plotXColumn = Program().Exchange().plotXColumn;
        settings.column = [this](const std::string& name) -> std::optional<graphs::DescribedColumn> {
          // Tested when a column is asked for and not when the settings are made, because the
          // worksheet may be absent at that moment.
          if (!worksheet_) return std::nullopt;
          return DescribeColumn(*worksheet_, name);
        };
        return settings;
      },
      [this, &config](ui::Form& window, int cascade, bool reset) {
        // A reset overwrites the current record with the saved one before placing, so the
        // placement below and later ones start from the saved position.
        if (reset) config.windowPositions[GraphRecord()] = config.savedWindowPositions[GraphRecord()];
        PlaceChildWindow(window, *this, config.windowPositions[GraphRecord()], cascade);
      },
      [this](const std::string& key, ui::ChildForm& window) { families_.graphWindows.Add(key, window); },
      [this](ui::ChildForm& window) { families_.graphWindows.Remove(window); },
      [&config] { return config.workingFolder.current; },
      [this](bool active) { ToolbarForGraph(active); },
      {},
      [this](graphs::GraphArrangement how) { ArrangeGraphWindows(how); },
      [this](std::int32_t context) {
        dialogues::ShowDialogueHelpTopic(services_.help, session_.Folders().helpFolder, context);
      },
      [this]() -> const worksheet::WorksheetView* {
        // A worksheet window whose current worksheet path is empty counts as no worksheet, so the
        // callers have to handle a null view.
        return worksheet_ && !worksheet_->View().CurrentWorksheetPath().empty() ? &worksheet_->View() : nullptr;
      },
      [this]() -> const worksheet::ColumnSource* { return worksheet_ ? worksheet_->Columns() : nullptr; }});
  graphMaker_ = std::make_unique<ProgramGraphWindows>(*graphs_);
}

// While a graph window is active the worksheet buttons are off and the chart buttons show.
void frmMain::ToolbarForGraph(bool active) {
  ui::Toolbar& toolbar = ToolBar();
  // These buttons stay in place and are only disabled, whereas the chart buttons below are shown
  // and hidden. A key missing from the toolbar is passed over.
  for (const char* key : {"New", "Open", "OpenExcel", "Cut", "Paste", "Delete", "Submit"})
    if (ui::ToolbarButton* button = toolbar.Button(key)) button->SetEnabled(!active);
  if (!active)
    if (ui::ToolbarButton* button = toolbar.Button("EditLastDlg")) button->SetEnabled(true);
  if (active)
    if (ui::ToolbarButton* button = toolbar.Button("Sep4")) button->SetVisible(true);
  for (const char* key : {"Undo", "ChartGrid", "FillStyle", "LineStyle", "SymbolStyle", "XAxis", "YAxis", "Axes",
                          "Titles", "Legend", "Sep5"})
    if (ui::ToolbarButton* button = toolbar.Button(key)) button->SetVisible(active);
}

// The graph window's Window menu arranges the graph windows only.
void frmMain::ArrangeGraphWindows(graphs::GraphArrangement how) {
  // Windows in the family that are not loaded are left out, and with none loaded nothing is
  // arranged.
  std::vector<ui::ChildForm*> windows;
  for (ui::ChildForm* window : families_.graphWindows.Windows())
    if (window->IsLoaded()) windows.push_back(window);
  if (windows.empty()) return;
  switch (how) {
    case graphs::GraphArrangement::Cascade: dialogues::CascadeWindows(windows, *this, services_.prompts); break;
    case graphs::GraphArrangement::Tile:
      dialogues::TileWindows(windows, *this, services_.prompts, false, false);
      break;
    case graphs::GraphArrangement::MinimiseAll: dialogues::MinimiseWindows(windows); break;
    case graphs::GraphArrangement::RestoreAll:
      // The size is restored by each window's own ResetSize command, since the windows know their
      // sizes and this function does not.
      dialogues::RestoreWindowSizes(windows, services_.prompts,
                                    [](ui::ChildForm& window) { ui::Offer(window.Commands().ResetSize); });
      break;
  }
}

bool frmMain::RunGraphMenu(const std::string& name) {
  // False means the item was not handled here, either because the name is another one or because
  // the family has not been created yet.
  if (name != "mnuLoadGraph" || !graphs_) return false;
  graphs_->LoadGraph();
  return true;
}

}  // namespace tolvar::shell
