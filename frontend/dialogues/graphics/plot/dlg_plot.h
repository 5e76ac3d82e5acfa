#pragma once
// The plot dialogue (plot_form.h) and what its table cannot say: the two settings grids get a
// row for each plotted column, with the settings the program's chart colours start from, and
// Enter and Tab walk their cells; OK also leaves the X column for the graph windows
// (DataExchange::plotXColumn).

#include "frontend/dialogues/graphics/plot/plot_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::graphics {

class dlg_Plot final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kPlotForm;
  explicit dlg_Plot(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  bool CarryOut(Trigger trigger) override;

 private:
  void FillColumnGrids();
};

}  // namespace tolvar::dialogues::graphics
