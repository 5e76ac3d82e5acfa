#pragma once
// The graph description interpreter: a description text (graph_description.h) turned into a
// chart in the house style. Each interpretation starts from a fresh state, so a description
// read into a window never inherits the flags, names or colours of an earlier one. No Qt.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs {

// What the interpreter needs to know of a worksheet column named by a description.
struct DescribedColumn {
  std::string format;  // the worksheet's display format of the column ("" for none)
  bool factor = false;
  int positions = 0;                    // a factor's levels
  std::vector<std::string> levelNames;  // a factor's level names, level 1 first
};

struct InterpreterSettings {
  int defaultLineType = 1, defaultLineStyle = 1, defaultSymbolType = 1, defaultSymbolSize = 2;
  int presentationMode = 0;  // 1 while presentation mode is on
  // The X column of the last plot the user asked for; its format labels the bottom axis.
  std::string plotXColumn;
  // Looks a column up by name or reference; nothing when there is no such column.
  std::function<std::optional<DescribedColumn>(const std::string&)> column;
};

struct Interpretation {
  std::string kind;     // "HIS", "PLO" or empty
  std::string caption;  // the window caption (the base caption when no TIT line set one)
  int errors = 0;       // broken rules of the description: each left one step undone
  std::vector<std::string> errorTexts;
  bool show = false;    // whether the window shows itself (a description without HIS or PLO does not)
};

Interpretation InterpretGraphDescription(std::string_view text, const std::string& baseCaption,
                                         const InterpreterSettings& settings, Chart& chart);

}  // namespace tolvar::graphs
