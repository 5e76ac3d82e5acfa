#pragma once
// The scatter plot and stem-and-leaf dialogues (scatter_forms.h). The scatter plot's X list
// follows its Y column: each change or choice of Y refills it with the columns of Y's length
// but Y itself, keeping what is typed there. Neither echoes a heading before its command.

#include "frontend/dialogues/graphics/scatter/scatter_forms.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::graphics {

class dlg_Scatter final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kScatterForm;
  explicit dlg_Scatter(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
  void WireControls() override;

 private:
  void cboYvar_Change();
};

class dlg_StemLeaf final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kStemLeafForm;
  explicit dlg_StemLeaf(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
};

}  // namespace tolvar::dialogues::graphics
