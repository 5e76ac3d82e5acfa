#pragma once
// Recode (recode_form.h): what the form's table cannot say. Enter and Tab walk the grid's cells;
// a block of cells pasted from the clipboard (Ctrl+V) fills the grid from the cursor. The table
// of the last OK comes back at the next opening, on any worksheet.

#include <string>
#include <vector>

#include "frontend/dialogues/manage/recode/recode_command.h"
#include "frontend/dialogues/manage/recode/recode_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::manage {

class dlg_Recode final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kRecodeForm;
  explicit dlg_Recode(DialogueServices& services) : Dialogue(kForm, services) {}

  ui::FlexGrid& Grid() const;
  // The value rows of the grid as typed.
  std::vector<RecodeRow> Rows() const;
  // The cells of a range text go into the grid from the cursor cell on (what does not fit is
  // left out).
  void PasteBlock(std::string_view text);

 protected:
  void WireControls() override;
  void AfterReset() override;
  // OK keeps the table it sent.
  bool CarryOut(Trigger trigger) override;

 private:
  std::string savedGridText_;  // the grid of the last OK, as a range text
};

}  // namespace tolvar::dialogues::manage
