#pragma once
// What Gridpad's worksheet windows reach of the program: no server (nothing is sent, no server
// worksheet is ever current), the message boxes and file boxes through the prompt service, the
// worksheet sizes dialogue for a new worksheet, and the worksheet editor's rules
// (WorksheetEditor).

#include <functional>
#include <string>

#include "frontend/worksheet/model/worksheet_host.h"
#include "sheeteditor/gridpad_start.h"

namespace tolvar::ui {
class Prompts;
}

namespace tolvar::gridpad {

inline constexpr std::int32_t kEditWorksheetHelp = 869687079;

class GridpadHost final : public worksheet::WorksheetHost {
 public:
  // `sizesDialogue` shows the sizes dialogue over an area (its limits filled in).
  GridpadHost(ui::Prompts& prompts, GridpadFolders folders, worksheet::SizeExchange newWorksheet,
              std::function<void(worksheet::SizeExchange&)> sizesDialogue);

  void SubmitCommand(std::string_view, bool) override {}  // there is no server
  void ShowMessage(std::string_view text, std::string_view title) override;
  bool AskYesNo(std::string_view text, std::string_view title) override;
  std::optional<bool> AskYesNoCancel(std::string_view text, std::string_view title) override;
  void ShowSizesDialogue(worksheet::SizeExchange& area) override;
  bool ServerClosedWorksheet() const override { return false; }
  void SetServerClosedWorksheet(bool) override {}
  std::string CurrentWorksheetPath() const override { return {}; }
  std::string TransferFolder() const override { return folders_.working; }
  std::string WorkingFolder() const override { return folders_.working; }
  bool FactorLevelsAsOrdinals() const override { return false; }
  std::string ChooseWorksheetToSave(const std::string& name) override;
  std::string ChooseWorksheetToEdit(const std::string& folder) override;
  worksheet::SizeExchange StandardSizes() const override { return newWorksheet_; }
  std::optional<std::string> AskText(std::string_view prompt, std::string_view title) override;
  bool WorksheetEditor() const override { return true; }

 private:
  ui::Prompts& prompts_;
  GridpadFolders folders_;
  worksheet::SizeExchange newWorksheet_;
  std::function<void(worksheet::SizeExchange&)> sizesDialogue_;
};

}  // namespace tolvar::gridpad
