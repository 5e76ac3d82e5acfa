#pragma once
// A worksheet window model over a recording host, and a worksheet with something of every
// kind, written with the worksheet file library's writer into a private temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frontend/worksheet/file/worksheet_file.h"
#include "frontend/worksheet/model/worksheet_window_model.h"
#include "testing/temporary_folder.h"

namespace tolvar::worksheet::test {

inline constexpr double kM0 = -9999.0;
inline constexpr double kM1 = -9998.0;
inline constexpr double kM2 = -9997.0;

// Records what the window model asks of the program; the program-wide values are fields.
class RecordingHost final : public WorksheetHost {
 public:
  struct Message {
    std::string text;
    std::string title;
  };
  void SubmitCommand(std::string_view text, bool discard) override {
    commands.push_back(std::string(text) + (discard ? " [discard]" : ""));
  }
  void ShowMessage(std::string_view text, std::string_view title) override {
    messages.push_back({std::string(text), std::string(title)});
  }
  bool AskYesNo(std::string_view text, std::string_view title) override {
    messages.push_back({std::string(text), std::string(title)});
    return answerYes;
  }
  // The sizes dialogue: `sizesDialogue` plays the user (nothing set: Cancel).
  void ShowSizesDialogue(SizeExchange& area) override {
    ++sizesDialogueShown;
    area.cancelled = !sizesDialogue;
    if (sizesDialogue) sizesDialogue(area);
  }
  bool ServerClosedWorksheet() const override { return serverClosed; }
  void SetServerClosedWorksheet(bool closed) override { serverClosed = closed; }
  std::string CurrentWorksheetPath() const override { return currentPath; }
  std::string TransferFolder() const override { return transferFolder; }
  std::string WorkingFolder() const override { return workingFolder; }
  bool FactorLevelsAsOrdinals() const override { return ordinals; }
  std::string LogFileName() const override { return logFile; }
  bool WarningsOn() const override { return warningsOn; }

  // Saving and closing: the save and open boxes choose `chosenFile` ("" cancels), each asked
  // name recorded; the input box answers `typedText` (nothing: cancelled).
  std::string ChooseWorksheetToSave(const std::string& name) override {
    proposedNames.push_back(name);
    return chosenFile;
  }
  std::string ChooseWorksheetToEdit(const std::string& folder) override {
    proposedNames.push_back(folder);
    return chosenFile;
  }
  void AddToRecentFiles(const std::string& path) override { recentFiles.push_back(path); }
  // A path with ";" cannot be given to the server.
  std::string ServerPathName(const std::string& path) const override {
    return path.find(';') == std::string::npos ? "short:" + path : std::string();
  }
  void DiscardWorksheetCopy(const std::string& path) override { discarded.push_back(path); }
  std::string WorkingCopyOrigin(const std::string& copy) const override {
    const auto found = copyOrigins.find(copy);
    return found == copyOrigins.end() ? std::string() : found->second;
  }
  bool KeepWorksheetCopy() const override { return keepCopy; }
  void ClearKeepWorksheetCopy() override { keepCopy = false; }
  void ClearCurrentWorksheetPath() override { currentPath.clear(); }
  SizeExchange StandardSizes() const override { return standardSizes; }
  std::optional<std::string> AskText(std::string_view prompt, std::string_view title) override {
    messages.push_back({std::string(prompt), std::string(title)});
    return typedText;
  }

  std::vector<std::string> commands;
  std::vector<Message> messages;
  std::string chosenFile;
  std::vector<std::string> proposedNames;
  std::vector<std::string> recentFiles;
  bool keepCopy = false;
  std::vector<std::string> discarded;  // the working copies handed back
  std::map<std::string, std::string> copyOrigins;  // working copy -> the file it was made from
  SizeExchange standardSizes = WorksheetHost::StandardSizes();
  std::optional<std::string> typedText;
  bool serverClosed = false;
  std::string currentPath;
  std::string transferFolder = "/nonexistent/Transfer/";
  std::string workingFolder = "/nonexistent/Working/";
  bool ordinals = false;
  bool answerYes = true;
  std::string logFile;
  bool warningsOn = false;
  std::function<void(SizeExchange&)> sizesDialogue;
  int sizesDialogueShown = 0;
};

// S1 "Hello", S2 empty, S3 "two words"; L1 Low/High, L2 a/b/c locked; K1 2.5, K2 empty, K3 -7;
// X1 Height 5 3 M0 9 (10 rows), X2 Sex a factor with L1, X3 locked filter 1 0 -1 0.5, X4 the
// three codes, X5 a factor of 3 levels without labels, X6 the interaction of X2 and X5,
// X7 empty; a stored matrix of order 2, locked, formed from X1 and X3.
inline Worksheet SampleWorksheet() {
  WorksheetSizes sizes;
  sizes.strings = 3;
  sizes.stringLength = 20;
  sizes.labelColumns = 3;
  sizes.labelsPerColumn = 6;
  sizes.constants = 3;
  sizes.columns = 7;
  sizes.columnLength = 10;
  sizes.matrixOrder = 4;
  Worksheet ws = NewWorksheet(sizes, kM0);
  ws.title = "Sample survey";
  ws.missingCodes = {kM0, kM1, kM2};
  ws.header[13] = 3;
  ws.header[9] = 1;
  ws.strings = {"Hello", "", "two words"};
  ws.labelColumns[0].labels = {"Low", "High"};
  ws.labelColumns[1].labels = {"a", "b", "c"};
  ws.labelColumns[1].lock = 1;
  ws.constants = {2.5, std::nullopt, -7.0};
  Column& x1 = ws.columns[0];
  x1 = {{5, 3, kM0, 9}, kVariate, 0, 0, "Height"};
  ws.columns[1] = {{1, 2, 1, 1}, kFactor, 0, 1, "Sex"};
  ws.columns[2] = {{1, 0, -1, 0.5}, kVariate, 1, 0, "Filter"};
  ws.columns[3] = {{kM0, kM1, kM2, 4.25}, kVariate, 0, 0, "Codes"};
  ws.columns[4] = {{1, 2, 3, 2}, kFactor, 0, 2, ""};
  ws.columns[5] = {{1, 2, 3, 4}, kInteraction, 0, 0, "Both"};
  ws.columns[6] = {{}, kUntyped, 0, 0, ""};
  ws.links = {{{ElementKind::Column, 2}, {ElementKind::LabelColumn, 1}},
              {{ElementKind::Column, 6}, {ElementKind::Column, 2}},
              {{ElementKind::Column, 6}, {ElementKind::Column, 5}}};
  ws.matrix.order = 2;
  ws.matrix.lock = 1;
  ws.matrix.formedFrom = std::string(1, static_cast<char>(32 + 1)) + std::string(1, static_cast<char>(32 + 3)) + "   ";
  ws.matrix.packed.assign(static_cast<std::size_t>(PackedMatrixBytes(2)), 0);
  return ws;
}

// A private folder with worksheet files, and a model with its host.
class ModelFixture : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder.Path().string() + "/" + name; }
  std::string Write(const Worksheet& ws, const std::string& name = "sample.wor") const {
    const std::string path = Path(name);
    SaveWorksheetFile(ws, path);
    return path;
  }
  // The server created the worksheet at `path`.
  void Open(const std::string& path) {
    host.currentPath = path;
    model.ReadCurrent(path, path, true);
  }
  std::string Shown(std::int32_t column, std::int32_t item) const {
    return model.Grid(kColumnsGrid).TextMatrix(item + 1, column);
  }

  testkit::TemporaryFolder folder{"worksheet-test"};
  RecordingHost host;
  WorksheetWindowModel model{host};
};

}  // namespace tolvar::worksheet::test
