#pragma once
// The Export dialogue (export_form.h) on the frame: its Browse buttons remember their folders,
// it proposes the current worksheet, and OK runs the converter and waits for it; the server
// gets a note of the export once the file is written, and a failure is shown with the
// converter's own words.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/data/export/export_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Export final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kExportForm;
  explicit dlg_Export(DialogueServices& services);

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;

 private:
  // The open box of a Browse button; a chosen file replaces the box's text and its folder
  // becomes where that button starts next time.
  void Browse(std::string_view textBox, std::string& lastFolder, std::uint32_t flags, const char* extension,
              std::string_view filter, const char* title);
  // The folders of the files last chosen with the Browse buttons, for the next Browse.
  std::string lastWorksheetFolder_;
  std::string lastExportFolder_;
};

}  // namespace tolvar::dialogues::data
