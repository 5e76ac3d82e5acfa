#pragma once
// Import (shown by the main window's opening of a file that is not a worksheet): the converter
// turns the file in the exchange area's importFilePath into a worksheet file. For a spreadsheet
// the dialogue first has the converter list its sheets and named ranges; the user picks one, a
// cell range and the numbers that count as missing. OK runs the converter and waits for it; on
// success the server gets a note, importFilePath holds the new worksheet and
// worksheetJustImported is set; otherwise importFilePath is left empty.

#include <string>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Import final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Import(DialogueServices& services);

 protected:
  void WireControls() override;
  // The loading: the file, the proposed worksheet, the sheet lists, the missing values.
  void FillLists() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
  bool CarryOut() override;
  bool EchoesCaption() const override { return false; }
  void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;

 private:
  void ShowSheetOrRange();
  void NameOutputAfterSheet();
  void ListSheets(const std::string& importPath);

  std::vector<std::string> sheetNames_;
  std::vector<std::string> rangeNames_;
  bool imported_ = false;
};

}  // namespace tolvar::dialogues::data
