#pragma once
// The probability plot dialogue (probability_plot_form.h): all table but for the plot dialogues'
// one difference from the frame, no heading echoed before the plot's macro.

#include "frontend/dialogues/graphics/probability/probability_plot_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::graphics {

class dlg_ProbabilityPlot final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kProbabilityPlotForm;
  explicit dlg_ProbabilityPlot(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
};

}  // namespace tolvar::dialogues::graphics
