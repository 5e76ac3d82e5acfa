#pragma once
// The box plot and dot plot dialogues (boxplot_form.h): all table but for the plot dialogues'
// one difference from the frame, no heading echoed before the command.

#include "frontend/dialogues/graphics/boxplot/boxplot_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::graphics {

class dlg_Boxplot final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kBoxPlotForm;
  explicit dlg_Boxplot(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
};

class dlg_Dotplot final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kDotPlotForm;
  explicit dlg_Dotplot(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
};

}  // namespace tolvar::dialogues::graphics
