#pragma once
// Recode (Manage > Manipulate > Recode...): the user types ranges of values and their new values
// into a grid; OK sends one "RECode" command that maps the values of one data column into
// another, optionally as a factor with a label column. Enter and Tab walk the grid's cells; a
// block of cells pasted from the clipboard (Ctrl+V) fills the grid from the cursor. The table
// of the last OK comes back at the next opening, on any worksheet.

#include <string>
#include <vector>

#include "frontend/dialogues/manage/recode/recode_command.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::manage {

class dlg_Recode final : public Dialogue {
 public:
  static const DialogueForm kForm;
  static constexpr std::int32_t kValueRows = 20;
  explicit dlg_Recode(DialogueServices& services) : Dialogue(kForm, services) {}

  ui::FlexGrid& Grid() const;
  // The value rows of the grid as typed.
  std::vector<RecodeRow> Rows() const;
  // The cells of a range text go into the grid from the cursor cell on (what does not fit is
  // left out).
  void PasteBlock(std::string_view text);

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  bool EchoesCaption() const override { return false; }
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void MoveFrom(GridKey key);
  void LabelBoxes();

  std::string savedGridText_;  // the grid of the last OK, as a range text
};

}  // namespace tolvar::dialogues::manage
