#pragma once
// The Weights and filter form (weights_form.h) on its table window: at opening, the grid's row
// per statistic, offering the columns the form lists, and the engine's weights and filter
// ("Separate weights" offered for several statistics without multiple responses; for a table of
// responses kept in a separate table, the response-level weights too); OK and Apply refused when
// the table fails the engine's check. After an Apply the mode stays as applied; after OK the
// weights or the filter are reported to the output window.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/weights/weights_command.h"
#include "frontend/dialogues/tables/weights/weights_form.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class dlg_TablesWeights final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kWeightsForm;
  explicit dlg_TablesWeights(DialogueServices& services)
      : Dialogue(kForm, services), window_(AreaService(services.table, kForm.name)) {}

  ui::FlexGrid& Grid() const;

 protected:
  void WireControls() override;
  void AfterReset() override;
  void AfterLoad() override;
  DialogueState& KeptState() override;
  bool CarryOut(Trigger trigger) override;
  void AfterOk() override;

 private:
  TableHost& window_;
  WeightsOpening opening_;
};

}  // namespace tolvar::dialogues::tables
