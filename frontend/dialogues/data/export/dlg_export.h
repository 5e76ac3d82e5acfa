#pragma once
// Export (File > Import/Export > Export as...): the converter writes a worksheet file out in the
// format that the export file's extension names. OK waits for it; the server gets a note of
// the export once the file is written, and a failure is shown with the converter's own words.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Export final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Export(DialogueServices& services);

 protected:
  void WireControls() override;
  void AfterLoad() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
  bool CarryOut() override;
  bool EchoesCaption() const override { return false; }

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
