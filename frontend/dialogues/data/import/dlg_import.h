#pragma once
// The Import dialogue (import_form.h) on the frame: at opening it proposes the worksheet's name
// and, for a spreadsheet, has the converter list its sheets and named ranges. OK runs the
// converter and waits for it; on success the server gets a note and importFilePath holds the
// new worksheet, which the caller opens as any worksheet file; otherwise importFilePath is left
// empty.

#include <string>
#include <vector>

#include "frontend/dialogues/data/import/import_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Import final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kImportForm;
  explicit dlg_Import(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  // The loading: the file, the proposed worksheet, the sheet lists, the missing values.
  void FillLists() override;
  bool CarryOut(Trigger trigger) override;
  void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;

 private:
  void NameOutputAfterSheet();
  void ListSheets(const std::string& importPath);

  std::vector<std::string> sheetNames_;
  std::vector<std::string> rangeNames_;
  bool imported_ = false;
};

}  // namespace tolvar::dialogues::data
