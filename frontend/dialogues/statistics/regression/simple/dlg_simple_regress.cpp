#include "frontend/dialogues/statistics/regression/simple/dlg_simple_regress.h"

#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/regression/simple/simple_regress_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::statistics {

void dlg_SimpleRegress::WireControls() {
  AnyStatisticChosen = false;
  // A click renews the save request even when the boxes end as they were: OK sends again.
  OnClick(kSimpleRegressSaveBoxes.boxes, [this](int) {
    NoteChange();
    AnyStatisticChosen = false;
    for (const ui::Control* box : NamedControls(kSimpleRegressSaveBoxes.boxes))
      AnyStatisticChosen = AnyStatisticChosen || static_cast<const ui::CheckBox*>(box)->Value() == 1;
  });
}

void dlg_SimpleRegress::AfterLoad() {
  // The server's current model wins over the restored response; one the list lacks empties it.
  if (const std::int32_t response = WsGetCValue(Worksheet()); response != 0) {
    auto& cboYvar = Named<ui::ComboBox>("cboYvar");
    std::vector<std::string> items;
    for (int i = 0; i < cboYvar.ListCount(); ++i) items.push_back(cboYvar.List(i));
    const std::int32_t found = FindListIndexOfElement(items, response);
    if (found >= 0) cboYvar.SetListIndex(found);
    else cboYvar.SetText("");
  }
}

bool dlg_SimpleRegress::CarryOut(Trigger /*trigger*/) {
  // The command takes the number boxes as read ("99,9" as "99.9").
  const std::optional<ControlValues> values = ValuesAsRead();
  if (!values) return false;
  const ProgramFacts facts = FactsOf(Services());
  const SimpleRegression built = SimpleRegressOutcome({*values, Worksheet(), facts}, AnyStatisticChosen);
  if (!Send(built.outcome)) return false;
  if (built.statisticsNamed) AnyStatisticChosen = false;
  return true;
}

}  // namespace tolvar::dialogues::statistics
