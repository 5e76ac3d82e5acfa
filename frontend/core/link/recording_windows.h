#pragma once
// A stand-in for every window the server link calls: it records each call as one line of text
// in the order of the calls. Tests compare those lines; the program uses it for the windows
// that are not there yet (the calls are then kept, and nothing is shown).
//
//   LinkCallLog log;
//   ServerLink link(settings, services, log.Windows());
//   ...
//   EXPECT_THAT(log.Calls(), Contains("UpdateWorksheet(/w/a.wor, 3, 1, \"!!\")"));

#include <string>
#include <utility>
#include <vector>

#include "frontend/core/link/link_interfaces.h"

namespace tolvar::link {

class LinkCallLog final : public WorksheetWindow,
                          public OutputWindow,
                          public GraphWindows,
                          public TableWindows,
                          public TextWindows,
                          public LinkEvents {
 public:
  LinkWindows Windows() { return {*this, *this, *this, *this, *this}; }

  // Every call, e.g. `ReadCurrent(/w/a.wor, /w/a.wor, true)`, `OnStatusPanel(server, "Server ready")`.
  const std::vector<std::string>& Calls() const { return calls_; }
  // The calls whose text starts with `prefix`.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const;
  // Forgets the calls, the output and what the graph and table windows were given.
  void Clear();

  // Everything appended to the output window, in order.
  const std::string& OutputText() const { return output_; }
  // What each graph description file held when it was handed over (the link deletes it afterwards).
  const std::vector<std::string>& GraphFileContents() const { return graphFiles_; }
  // The table descriptions shown, as they were at the call.
  const std::vector<tables::TableStructure>& TablesShown() const { return tablesShown_; }
  // What ShowTable answers (true: the table was built), and the engine's reason when it is not.
  void SetTablesBuild(bool build, std::string refusal = {}) {
    tablesBuild_ = build;
    tablesRefusal_ = std::move(refusal);
  }

  // WorksheetWindow
  void ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create) override;
  void UpdateWorksheet(const std::string& wsName, int dataType, int noOfChanges, const std::string& changeString) override;
  void DisplayWindow(int state) override;
  void ResetOrigin(int kindIndex, std::int32_t row, std::int32_t number, bool moveIfVisible) override;
  void SetColumnFormat(std::int32_t column, const std::string& format) override;
  void SetColumnAlignment(std::int32_t column, std::int32_t alignment, std::int32_t columnWidth) override;
  void Unload() override;
  // OutputWindow
  void AppendText(const std::string& text, const std::string& fontName, int fontSizeIncrease, bool bold) override;
  // GraphWindows
  void ShowGraphFile(const std::string& graphFile) override;
  void OpenGraphWindow(const std::string& messageLine) override;
  // TableWindows
  bool ShowTable(const tables::TableStructure& structure, std::string& refusal) override;
  // TextWindows
  void DisplayFileInCommandWindow(const DisplayFileRequest& request) override;
  void DisplayFileInNewWindow(const DisplayFileRequest& request) override;
  void DisplayTextInNewWindow(const std::string& text, const std::string& caption, bool readOnly) override;
  // LinkEvents
  void OnStatusPanel(StatusPanel panel, const std::string& text) override;
  void OnServerState(ServerState state) override;
  void OnInterruptMacroEnabled(bool enabled) override;
  void OnWorksheetMenusEnabled(bool enabled) override;
  void OnWorkingFolderChanged(const std::string& folder) override;
  void OnReopenWorksheet(const std::string& worksheetCopy) override;
  void OnShutDown() override;
  void OnExitRequested() override;
  void OnUnexpectedError(const std::string& context, std::int32_t number, const std::string& description) override;

 private:
  std::vector<std::string> calls_;
  std::string output_;
  std::vector<std::string> graphFiles_;
  std::vector<tables::TableStructure> tablesShown_;
  bool tablesBuild_ = true;
  std::string tablesRefusal_;
};

}  // namespace tolvar::link
