#pragma once
// The wind rose dialogue (windrose_form.h) with what its direction decides: each change or
// choice of the direction refills the By list with the factor columns other than the direction
// (its choice cleared), and a factor direction fixes the sectors at its number of levels.
// No heading is echoed before the command.

#include "frontend/dialogues/graphics/windrose/windrose_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::graphics {

class dlg_WindroseChart final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kWindroseForm;
  explicit dlg_WindroseChart(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
  void WireControls() override;

 private:
  void cboDirection_Change();
};

}  // namespace tolvar::dialogues::graphics
