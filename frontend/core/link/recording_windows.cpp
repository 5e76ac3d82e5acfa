/*
 * Writes the calls of all the window interfaces and the link events into one shared list, so the
 * order between different windows can be compared too. Output text, graph files and table
 * descriptions are also kept in lists of their own, because the call lines alone would not hold
 * them in a usable form. The answer of ShowTable is set beforehand; the other calls return nothing
 * to the link. OnSaveFocus and OnRestoreFocus are not overridden here, so they leave no line.
 */
#include "frontend/core/link/recording_windows.h"

#include <fstream>
#include <iterator>

namespace tolvar::link {
namespace {

// Makes empty text visible as a pair of quotes. Nothing is escaped: quotes and line breaks inside
// the text go in as they are, so one entry can span several lines.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
// Written as words because std::to_string would turn a bool into 1 or 0.
std::string Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

// Returns copies, which outlast a later Clear. The prefix is plain text: "DisplayFile" finds the
// calls for both the command window and the new window, and an empty prefix finds every call.
std::vector<std::string> LinkCallLog::CallsStartingWith(std::string_view prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls_)
    if (call.starts_with(prefix)) found.push_back(call);
  return found;
}

// The answer given to SetTablesBuild is a setting, not a record, and stays in force.
void LinkCallLog::Clear() {
  calls_.clear();
  output_.clear();
  graphFiles_.clear();
  tablesShown_.clear();
}

void LinkCallLog::ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create) {
  calls_.push_back("ReadCurrent(" + currentWs + ", " + originalWs + ", " + Flag(create) + ")");
}

// A refresh that names no kind shows up as UpdateWorksheet(/w/a.wor, -1, 1, "").
void LinkCallLog::UpdateWorksheet(const std::string& wsName, int dataType, int noOfChanges,
                                  const std::string& changeString) {
  calls_.push_back("UpdateWorksheet(" + wsName + ", " + std::to_string(dataType) + ", " + std::to_string(noOfChanges) +
                   ", " + Quoted(changeString) + ")");
}

void LinkCallLog::DisplayWindow(int state) { calls_.push_back("DisplayWindow(" + std::to_string(state) + ")"); }

void LinkCallLog::ResetOrigin(int kindIndex, std::int32_t row, std::int32_t number, bool moveIfVisible) {
  calls_.push_back("ResetOrigin(" + std::to_string(kindIndex) + ", " + std::to_string(row) + ", " +
                   std::to_string(number) + ", " + Flag(moveIfVisible) + ")");
}

void LinkCallLog::SetColumnFormat(std::int32_t column, const std::string& format) {
  calls_.push_back("SetColumnFormat(" + std::to_string(column) + ", " + Quoted(format) + ")");
}

void LinkCallLog::SetColumnAlignment(std::int32_t column, std::int32_t alignment, std::int32_t columnWidth) {
  calls_.push_back("SetColumnAlignment(" + std::to_string(column) + ", " + std::to_string(alignment) + ", " +
                   std::to_string(columnWidth) + ")");
}

void LinkCallLog::Unload() { calls_.push_back("Unload()"); }

void LinkCallLog::AppendText(const std::string& text, const std::string& fontName, int fontSizeIncrease, bool bold) {
  // Joined without separators or quotes, so the whole output can be compared however it was split
  // into blocks.
  output_ += text;
  calls_.push_back("AppendText(" + Quoted(text) + ", " + Quoted(fontName) + ", " + std::to_string(fontSizeIncrease) +
                   ", " + Flag(bold) + ")");
}

void LinkCallLog::ShowGraphFile(const std::string& graphFile) {
  // Read during the call because OnGraphFile deletes the file right after it. Binary mode keeps
  // the line ends as stored. A file that cannot be opened adds an empty string, so the entries
  // still match the ShowGraphFile calls one for one.
  std::ifstream in(graphFile, std::ios::binary);
  graphFiles_.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  calls_.push_back("ShowGraphFile(" + graphFile + ")");
}

void LinkCallLog::OpenGraphWindow(const std::string& messageLine) {
  calls_.push_back("OpenGraphWindow(" + Quoted(messageLine) + ")");
}

bool LinkCallLog::ShowTable(const tables::TableStructure& structure, std::string& refusal) {
  // A copy is needed because the link passes its own member, which a later table message can
  // change. The line below gives just the two counts.
  tablesShown_.push_back(structure);
  calls_.push_back("ShowTable(" + std::to_string(structure.Factors.size()) + " factors, " +
                   std::to_string(structure.Statistics.size()) + " statistics)");
  // The caller's string is left untouched when the table is built. A refusal with an empty reason
  // makes OnServerTabMessage show its general sentence.
  if (!tablesBuild_) refusal = tablesRefusal_;
  return tablesBuild_;
}

// The request's filter is not written, so a test cannot see it here; the new-window line leaves
// out the extension as well.
void LinkCallLog::DisplayFileInCommandWindow(const DisplayFileRequest& request) {
  calls_.push_back("DisplayFileInCommandWindow(" + request.fileName + ", " + Quoted(request.extension) +
                   ", readOnly " + Flag(request.readOnly) + ")");
}

void LinkCallLog::DisplayFileInNewWindow(const DisplayFileRequest& request) {
  calls_.push_back("DisplayFileInNewWindow(" + request.fileName + ", readOnly " + Flag(request.readOnly) + ")");
}

void LinkCallLog::DisplayTextInNewWindow(const std::string& text, const std::string& caption, bool readOnly) {
  calls_.push_back("DisplayTextInNewWindow(" + Quoted(text) + ", " + Quoted(caption) + ", readOnly " + Flag(readOnly) +
                   ")");
}

void LinkCallLog::OnStatusPanel(StatusPanel panel, const std::string& text) {
  calls_.push_back("OnStatusPanel(" + std::string(StatusPanelKey(panel)) + ", " + Quoted(text) + ")");
}

// Holds the state's display text, so a change to that wording changes the recorded lines.
void LinkCallLog::OnServerState(ServerState state) {
  calls_.push_back("OnServerState(" + Quoted(std::string(ServerStateText(state))) + ")");
}

void LinkCallLog::OnInterruptMacroEnabled(bool enabled) {
  calls_.push_back("OnInterruptMacroEnabled(" + Flag(enabled) + ")");
}

void LinkCallLog::OnWorksheetMenusEnabled(bool enabled) {
  calls_.push_back("OnWorksheetMenusEnabled(" + Flag(enabled) + ")");
}

void LinkCallLog::OnWorkingFolderChanged(const std::string& folder) {
  calls_.push_back("OnWorkingFolderChanged(" + folder + ")");
}

void LinkCallLog::OnReopenWorksheet(const std::string& worksheetCopy) {
  calls_.push_back("OnReopenWorksheet(" + worksheetCopy + ")");
}
void LinkCallLog::OnShutDown() { calls_.push_back("OnShutDown()"); }
// Only noted: nothing is closed, and the link carries on after the call.
void LinkCallLog::OnExitRequested() { calls_.push_back("OnExitRequested()"); }

// Errors the link catches end as a line here and are not thrown again, so a test has to look for
// this line to notice them.
void LinkCallLog::OnUnexpectedError(const std::string& context, std::int32_t number, const std::string& description) {
  calls_.push_back("OnUnexpectedError(" + Quoted(context) + ", " + std::to_string(number) + ", " + Quoted(description) +
                   ")");
}

}  // namespace tolvar::link
