#include "frontend/dialogues/graphics/scatter/dlg_scatter.h"

namespace tolvar::dialogues::graphics {

// Out of line: the class's virtual table lives here.
bool dlg_Scatter::EchoesCaption() const { return false; }

}  // namespace tolvar::dialogues::graphics
