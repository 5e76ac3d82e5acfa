#include "frontend/dialogues/graphics/windrose/dlg_windrose_chart.h"

namespace tolvar::dialogues::graphics {

// Out of line: the class's virtual table lives here.
bool dlg_WindroseChart::EchoesCaption() const { return false; }

}  // namespace tolvar::dialogues::graphics
