#pragma once
// The worksheet window (frontend/worksheet/window) as the main window takes it: made once the
// server link exists, reached by the link through its adapter, placed where the configuration
// keeps it and arranged with the output window by the Window menu.

#include "frontend/shell/worksheet_window_hook.h"

namespace tolvar::shell {

WorksheetWindowFactory ProgramWorksheetWindow();

}  // namespace tolvar::shell
