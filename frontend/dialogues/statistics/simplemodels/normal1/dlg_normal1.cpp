#include "frontend/dialogues/statistics/simplemodels/normal1/dlg_normal1.h"

#include <string>

#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::statistics {

void dlg_Normal1::WireControls() {
  OnClick("cboLayout", [this] {
    if (Normal1Layout(CurrentValues()) != kNormal1AfterAnova) return;
    // Written with "." whatever the locale: the box is read back with "." as the decimal point.
    const AnovaError error = Services().program.LastAnovaError();
    if (error.meanSquare != 0) Named<ui::TextBox>("txtSummary", 2).SetText(conv::CStr(error.meanSquare));
    if (error.df != 0) Named<ui::TextBox>("txtSummary", 3).SetText(std::to_string(error.df));
  });
}

}  // namespace tolvar::dialogues::statistics
