#pragma once
// The scatter plot and stem-and-leaf dialogues (scatter_forms.h): all table but for the plot
// dialogues' one difference from the frame, no heading echoed before the command.

#include "frontend/dialogues/graphics/scatter/scatter_forms.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::graphics {

class dlg_Scatter final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kScatterForm;
  explicit dlg_Scatter(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override;
};

class dlg_StemLeaf final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kStemLeafForm;
  explicit dlg_StemLeaf(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
};

}  // namespace tolvar::dialogues::graphics
