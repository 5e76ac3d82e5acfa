#pragma once
// The layout check of forms: a shown window lies inside the screen (an MDI child inside its main
// window's inner area), no visible control overlaps a visible sibling, no caption is wider than
// its control, and no control inside a frame reaches up into the frame's caption and border.
// Tests look at a form as it opens and again with every check box ticked, since ticking shows
// the controls that belong to it.

#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace tolvar::ui::test {

// The layout faults of the form as it stands now, one text each ("chkA overlaps txtB").
std::vector<std::string> LayoutFindings(const Form& form);
// The shown window reaching out of the screen (an MDI child out of its main window's inner
// area), as a finding; "" when it lies inside, does not show, or is larger than the screen.
std::string PlacementFinding(const Form& form);

// Ticks every check box the user could tick now, each as the user would, until none is left.
void TickEveryBox(Form& form);

// The controls the Tab key visits from the form's focus, once round, as Qt's focus chain gives
// them: widgets that take the focus by Tab, shown and enabled, each named by its control; empty
// when no control has the focus.
std::vector<Control*> TabStops(const Form& form);

}  // namespace tolvar::ui::test
