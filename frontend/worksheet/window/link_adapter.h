#pragma once
// The worksheet window beside the server link: the link calls the window through
// WorksheetLinkAdapter at a command's end (and when the server opens, closes or moves the
// worksheet), and the window reaches the link's commands and program-wide values through
// LinkWorksheetHost. The link is made before the window, so the adapter is attached later:
//
//   WorksheetLinkAdapter adapter;
//   ServerLink link(settings, services, {adapter, output, graphs, tables, text});
//   LinkWorksheetHost host(link, prompts, flags, &serverPaths);
//   frmWorksheet worksheet(frame, host, counters);
//   adapter.Attach(worksheet);

#include <functional>
#include <string>

#include "frontend/core/link/link_interfaces.h"
#include "frontend/core/link/server_link.h"
#include "frontend/worksheet/model/worksheet_host.h"
#include "frontend/worksheet/window/frm_worksheet.h"

namespace tolvar::sys {
class ServerPaths;
}
namespace tolvar::ui {
class Prompts;
}

namespace tolvar::worksheet {

class WorksheetLinkAdapter final : public link::WorksheetWindow {
 public:
  WorksheetLinkAdapter() = default;
  explicit WorksheetLinkAdapter(frmWorksheet& window) : window_(&window) {}
  // Calls before a window is attached do nothing.
  void Attach(frmWorksheet& window) { window_ = &window; }

  void ReadCurrent(const std::string& currentWs, const std::string& originalWs, bool create) override;
  void UpdateWorksheet(const std::string& wsName, int dataType, int noOfChanges, const std::string& changeString) override;
  void DisplayWindow(int state) override;
  void ResetOrigin(int kindIndex, std::int32_t row, std::int32_t number, bool moveIfVisible) override;
  void SetColumnFormat(std::int32_t column, const std::string& format) override;
  void SetColumnAlignment(std::int32_t column, std::int32_t alignment, std::int32_t columnWidth) override;
  void Unload() override;

 private:
  frmWorksheet* window_ = nullptr;
};

class LinkWorksheetHost final : public WorksheetHost {
 public:
  LinkWorksheetHost(link::ServerLink& link, ui::Prompts& prompts, WorksheetFlags& flags,
                    sys::ServerPaths* paths = nullptr);

  void SubmitCommand(std::string_view text, bool discard) override;
  void ShowMessage(std::string_view text, std::string_view title) override;
  bool AskYesNo(std::string_view text, std::string_view title) override;
  // The main window shows the sizes dialogue (the window's layer has no dialogues); until it
  // says how, the resize is cancelled.
  void SetSizesDialogue(std::function<void(SizeExchange&)> show) { sizesDialogue_ = std::move(show); }
  void ShowSizesDialogue(SizeExchange& area) override;
  // What the main window does for saving: the save box and the recent files (none: saving an
  // untitled worksheet is cancelled, nothing joins the list), and the standard sizes.
  void SetSaveCalls(std::function<std::string(const std::string&)> chooseWorksheetToSave,
                    std::function<void(const std::string&)> addToRecentFiles,
                    std::function<SizeExchange()> standardSizes = {}) {
    chooseWorksheetToSave_ = std::move(chooseWorksheetToSave);
    addToRecentFiles_ = std::move(addToRecentFiles);
    standardSizes_ = std::move(standardSizes);
  }
  std::string ChooseWorksheetToSave(const std::string& name) override;
  void AddToRecentFiles(const std::string& path) override;
  std::string ServerPathName(const std::string& path) const override;
  void DiscardWorksheetCopy(const std::string& path) override { link_.DiscardWorksheetCopy(path); }
  std::string WorkingCopyOrigin(const std::string& copy) const override { return link_.WorksheetCopyOrigin(copy); }
  bool KeepWorksheetCopy() const override;
  void ClearKeepWorksheetCopy() override;
  void ClearCurrentWorksheetPath() override;
  SizeExchange StandardSizes() const override;
  std::optional<std::string> AskText(std::string_view prompt, std::string_view title) override;
  bool ServerClosedWorksheet() const override;
  void SetServerClosedWorksheet(bool closed) override;
  std::string CurrentWorksheetPath() const override;
  std::string TransferFolder() const override;
  std::string WorkingFolder() const override;
  bool FactorLevelsAsOrdinals() const override { return flags_.factorLevelsAsOrdinals; }
  std::string LongPathName(const std::string& path) const override;
  std::string LogFileName() const override;
  bool WarningsOn() const override;

 private:
  link::ServerLink& link_;
  ui::Prompts& prompts_;
  WorksheetFlags& flags_;
  sys::ServerPaths* paths_;
  std::function<void(SizeExchange&)> sizesDialogue_;
  std::function<std::string(const std::string&)> chooseWorksheetToSave_;
  std::function<void(const std::string&)> addToRecentFiles_;
  std::function<SizeExchange()> standardSizes_;
};

}  // namespace tolvar::worksheet
