#pragma once
// The wind rose dialogue (windrose_form.h): all table but for the plot dialogues' one difference
// from the frame, no heading echoed before the command.

#include "frontend/dialogues/graphics/windrose/windrose_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::graphics {

class dlg_WindroseChart final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kWindroseForm;
  explicit dlg_WindroseChart(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override;
};

}  // namespace tolvar::dialogues::graphics
