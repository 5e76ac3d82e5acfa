#pragma once
// What the server link tells and asks the windows of the program. The link owns the transfer
// folder and the server's state; everything it shows goes through these interfaces (and every
// question through the prompt service), so the link itself never opens a window.
//
// The worksheet, output, graph, table and text windows come with their own parts of the
// program; until they exist, LinkCallLog (recording_windows.h) stands in and records the calls.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/core/tablemessage/table_message.h"

namespace tolvar::link {

// The server's state as the status bar shows it.
enum class ServerState {
  None,        // program start: no server has answered yet
  Busy,        // a command runs
  Ready,       // every command submitted has ended
  NotRunning,  // the server could not be started
};
// "", "busy", "ready", "not running".
std::string_view ServerStateText(ServerState state);

// The panels of the main window's status bar that the link writes.
enum class StatusPanel {
  Server,     // key "server": the server state, or a status text of the server
  Worksheet,  // key "ws": the current worksheet
  Warnings,   // key "warn": whether the server's warnings are on
};
std::string_view StatusPanelKey(StatusPanel panel);

// Events for the main window. Each has an empty default, so a host overrides what it shows.
class LinkEvents {
 public:
  virtual ~LinkEvents() = default;
  virtual void OnStatusPanel(StatusPanel /*panel*/, const std::string& /*text*/) {}
  // The state was set (also when it was already that state: each ended command reports Ready).
  virtual void OnServerState(ServerState /*state*/) {}
  // The Submit menu's Interrupt Macro item.
  virtual void OnInterruptMacroEnabled(bool /*enabled*/) {}
  // The menu items that need a current worksheet.
  virtual void OnWorksheetMenusEnabled(bool /*enabled*/) {}
  virtual void OnWorkingFolderChanged(const std::string& /*folder*/) {}
  // Around the server's questions and worksheet changes: keep and give back the focus.
  virtual void OnSaveFocus() {}
  virtual void OnRestoreFocus() {}
  // After a restart of the server: have the new server open `worksheetCopy`, the working copy
  // in the transfer folder that the old server had open (it holds every change made so far).
  virtual void OnReopenWorksheet(const std::string& /*worksheetCopy*/) {}
  // Unload the main window, which ends the program (the server said QUI, or the user chose to
  // stop instead of running without a server).
  virtual void OnShutDown() {}
  // File > Exit (the user chose not to go on after lost output).
  virtual void OnExitRequested() {}
  // The unexpected-error box of the main window, e.g. context "when handling internal messages";
  // `number` is the old runtime's error number (UnexpectedErrorNumber, transfer_files.h).
  virtual void OnUnexpectedError(const std::string& /*context*/, std::int32_t /*number*/,
                                 const std::string& /*description*/) {}
};

// The worksheet window: the only reader of the worksheet file besides the server.
class WorksheetWindow {
 public:
  virtual ~WorksheetWindow() = default;
  // The server created (create true) or opened the worksheet `currentWs`; `originalWs` is the
  // file the user opened (they differ for a worksheet kept as a copy).
  virtual void ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create) = 0;
  // Re-read the elements of kind `dataType` (0 S, 1 L, 2 K, 3 X, 4 V) marked "!" in
  // `changeString`; kind -1 with an empty string: compare every column.
  virtual void UpdateWorksheet(const std::string& wsName, int dataType, int noOfChanges,
                               const std::string& changeString) = 0;
  // 0: show the window normally, 1: minimise it.
  virtual void DisplayWindow(int state) = 0;
  // Move the grid's view to element `number` of kind `kindIndex` (-1: no kind) at `row`.
  virtual void ResetOrigin(int kindIndex, std::int32_t row, std::int32_t number, bool moveIfVisible) = 0;
  virtual void SetColumnFormat(std::int32_t column, const std::string& format) = 0;
  virtual void SetColumnAlignment(std::int32_t column, std::int32_t alignment, std::int32_t columnWidth) = 0;
  // The server closed the worksheet: close the window (which removes the worksheet's copy in
  // the transfer folder unless the link's KeepWorksheetCopy says otherwise).
  virtual void Unload() = 0;
};

// The output window.
class OutputWindow {
 public:
  virtual ~OutputWindow() = default;
  // Appends text; an empty font name and a size increase of 0 keep the window's font.
  virtual void AppendText(const std::string& text, const std::string& fontName, int fontSizeIncrease, bool bold) = 0;
};

// Graph windows and the charts drawn from worksheet data.
class GraphWindows {
 public:
  virtual ~GraphWindows() = default;
  // HIS and PLO: a new graph window reads the server's graph description file and finishes
  // the chart. The link deletes the file when this returns.
  virtual void ShowGraphFile(const std::string& graphFile) = 0;
  // BOX, FPL and ROS: a new graph window draws the chart the message line describes from
  // worksheet data.
  virtual void OpenGraphWindow(const std::string& messageLine) = 0;
};

// Table windows.
class TableWindows {
 public:
  virtual ~TableWindows() = default;
  // A table window whose engine sets itself up from the description; false when the table
  // cannot be built (the link then says so: `refusal` when the engine gave its own reason
  // there, such as a table past its cell limit, else its general message).
  virtual bool ShowTable(const tables::TableStructure& structure, std::string& refusal) = 0;
};

// How a text window shows a file (the command window's DisplayFile arguments).
struct DisplayFileRequest {
  std::string fileName;
  std::string filter;
  std::string extension;
  std::string caption;
  bool update = false;
  bool readOnly = false;
};

// The command and text windows.
class TextWindows {
 public:
  virtual ~TextWindows() = default;
  // EDI: the command window (the one default instance) shows the file for editing.
  virtual void DisplayFileInCommandWindow(const DisplayFileRequest& request) = 0;
  // VIE: a new text window shows the file.
  virtual void DisplayFileInNewWindow(const DisplayFileRequest& request) = 0;
  // VIE of the spool file: a new text window shows the text.
  virtual void DisplayTextInNewWindow(const std::string& text, const std::string& caption, bool readOnly) = 0;
};

// The main window's timer `Polling`, whose ticks call ServerLink::PollingTick.
class PollingTimer {
 public:
  virtual ~PollingTimer() = default;
  // Stops the timer, sets the interval and starts it again: the next tick comes `interval`
  // from now.
  virtual void Restart(std::chrono::milliseconds interval) = 0;
};

// The window-side services the link calls, passed in together.
struct LinkWindows {
  WorksheetWindow& worksheet;
  OutputWindow& output;
  GraphWindows& graphs;
  TableWindows& tables;
  TextWindows& text;
};

}  // namespace tolvar::link
