#pragma once
// The plot dialogue (plot_form.h) and what its table cannot say: the lists that follow the Y
// list (the X, factor and weight lists of the first Y column's length, the overlay lists), the
// two settings grids rebuilt for the plotted columns with their pick lists and their Enter and
// Tab movement, the legend box that follows the Y list and the factor, the settings' colours at
// opening, and the grids' settings that OK keeps and Reset writes back. OK also leaves the X
// column for the graph windows (DataExchange::plotXColumn).

#include <vector>

#include "frontend/dialogues/graphics/plot/plot_command.h"
#include "frontend/dialogues/graphics/plot/plot_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::ui {
struct KeyArgs;
}

namespace tolvar::dialogues::graphics {

class dlg_Plot final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kPlotForm;
  explicit dlg_Plot(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  bool CarryOut(Trigger trigger) override;
  void AfterOk() override;

 private:
  void txtYvar_Change();
  void cboOYvar_Change();
  void FillColumnGrids();
  void UpdateLegendCheck();

  // The grids' settings cells (columns 1 to 3 of each row) as the last OK left them.
  std::vector<SettingsRow> savedLineSettings_;
  std::vector<SettingsRow> savedSymbolSettings_;
};

}  // namespace tolvar::dialogues::graphics
