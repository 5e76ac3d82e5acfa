#pragma once
// Worksheet sizes (dlg_Resize): how many strings, label columns, constants and data columns the
// worksheet holds and how long each is, the order of its matrix, and its three missing-value
// codes. It sends no command: whoever shows it (the worksheet window's resize, the Options
// dialogue, the new climatic worksheet dialogue) fills the program's exchange area
// (ProgramContext::Exchange().sizes), shows it modally and reads the area back. OK writes the
// area; Cancel, Esc and the close box leave it as it was and set its `cancelled`.

#include "frontend/dialogues/data/resize/resize_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/worksheet/view/size_exchange.h"

namespace tolvar::dialogues::data {

class dlg_Resize final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kResizeForm;
  explicit dlg_Resize(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterReset() override;
  void AfterLoad() override;
  // Writes the area from the boxes (SizesFromBoxes); nothing goes to the server.
  bool CarryOut(Trigger trigger) override;
  void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;

 private:
  worksheet::SizeExchange& Area() const;
  void ShowArea();
  void Howmany_LostFocus(int kind);
  void Howlong_LostFocus(int kind);
  void HoldMatrixOrderToColumns();

  bool written_ = false;  // OK wrote the area during this showing
};

}  // namespace tolvar::dialogues::data
