#pragma once
// The histogram dialogue (histogram_form.h) with what the table cannot know: at each opening,
// before the last OK's values come back, the colour and pattern lists show the graph settings
// the server link holds (none chosen for a setting a list has no item for). No heading is
// echoed before the command.

#include "frontend/dialogues/graphics/histogram/histogram_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::graphics {

class dlg_Histogram final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kHistogramForm;
  explicit dlg_Histogram(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
  void FillLists() override;
};

}  // namespace tolvar::dialogues::graphics
