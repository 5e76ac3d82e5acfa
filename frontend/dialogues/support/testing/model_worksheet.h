#pragma once
// The worksheet window model with a worksheet file read into it, as dialogues see the current
// worksheet in the program (through the model's WorksheetView), for tests of dialogues.

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/worksheet/model/worksheet_host.h"
#include "frontend/worksheet/model/worksheet_view.h"
#include "frontend/worksheet/model/worksheet_window_model.h"

namespace tolvar::dialogues::testing {

class ModelWorksheet {
 public:
  ModelWorksheet() = default;
  ModelWorksheet(const ModelWorksheet&) = delete;
  ModelWorksheet& operator=(const ModelWorksheet&) = delete;

  // The server opened `path`: the model reads it and it is the current worksheet.
  void Open(const std::filesystem::path& path);
  // No worksheet is current (the model keeps what it showed, as the window does).
  void Close() { host_.currentPath.clear(); }
  const worksheet::WorksheetView& View() const { return view_; }
  // A command changed the worksheet file `path`: the model re-reads what the change string
  // marks, as the window does when the link tells it at the command's end.
  void Update(const std::string& path, int dataType, int noOfChanges, const std::string& changes) {
    model_.UpdateWorksheet(path, dataType, noOfChanges, changes);
  }
  const worksheet::WorksheetWindowModel& Model() const { return model_; }
  // For tests that edit the grids as the worksheet window does (pasting, typing).
  worksheet::WorksheetWindowModel& Model() { return model_; }
  // Messages the model showed (a file it could not read).
  const std::vector<std::string>& Messages() const { return host_.messages; }

 private:
  class Host final : public worksheet::WorksheetHost {
   public:
    void SubmitCommand(std::string_view, bool) override {}
    void ShowMessage(std::string_view text, std::string_view) override { messages.emplace_back(text); }
    bool ServerClosedWorksheet() const override { return serverClosed; }
    void SetServerClosedWorksheet(bool closed) override { serverClosed = closed; }
    std::string CurrentWorksheetPath() const override { return currentPath; }
    std::string TransferFolder() const override { return "/nonexistent/Transfer/"; }
    std::string WorkingFolder() const override { return "/nonexistent/Working/"; }
    bool FactorLevelsAsOrdinals() const override { return false; }

    std::string currentPath;
    std::vector<std::string> messages;
    bool serverClosed = false;
  };

  Host host_;
  worksheet::WorksheetWindowModel model_{host_};
  worksheet::WorksheetModelView view_{model_, host_};
};

}  // namespace tolvar::dialogues::testing
