#include "frontend/graphs/macros/tolvar_plot.h"

namespace tolvar::graphs::macros {}  // namespace tolvar::graphs::macros
