/*
 * Hooks the layout list so that a choice of layout 3 or 4 copies the error mean square and degrees
 * of freedom of the last analysis of variance into the first row of summary boxes.
 */
#include "frontend/dialogues/statistics/simplemodels/normal2/dlg_normal2.h"

#include <string>

#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::statistics {

void dlg_Normal2::WireControls() {
  OnClick("cboLayout", [this] {
    const int layout = Normal2Layout(CurrentValues());
    if (layout != 3 && layout != 4) return;
    // Read at the moment of the choice, not when the dialogue opens.
    const AnovaError error = Services().program.LastAnovaError();
    if (error.meanSquare != 0) Named<ui::TextBox>("txtSummary", 2).SetText(conv::CStr(error.meanSquare));
    if (error.df != 0) Named<ui::TextBox>("txtSummary", 3).SetText(std::to_string(error.df));
  });
}

}  // namespace tolvar::dialogues::statistics
