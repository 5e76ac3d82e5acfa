#pragma once
// Display data (Manage > Display...): the user picks strings, label columns, constants and data
// columns of the current worksheet, rows and layout options; OK sends one "DIS" command and the
// server lists the data in the output window.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Display final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Display(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
};

}  // namespace tolvar::dialogues::data
