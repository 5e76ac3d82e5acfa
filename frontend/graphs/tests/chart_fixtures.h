#pragma once
// Charts the graph window tests draw: made by the interpreter from small descriptions.

#include <string>

#include "frontend/graphs/model/graph_interpreter.h"

namespace tolvar::graphs::testing {

// Lines written with "|" for TAB, each ended by CR LF.
inline std::string Description(std::initializer_list<std::string> lines) {
  std::string text;
  for (std::string line : lines) {
    for (char& c : line)
      if (c == '|') c = '\t';
    text += line + "\r\n";
  }
  return text;
}

inline std::string ScatterDescription() {
  return Description({"PLO", "TIT|Height|Weight|Weight of plants", "COL|1|0|4|7|12|0|8", "LEG|1", "HRE|45",
                      "DAT|8|Growth", "SYM|11|3|64", "LIN|1|1|64", "1.5|20", "2|31", "2.5|40", "3|38", "3.5|60",
                      "4|52", "4.5|71", "5|66", "", "FUN|2|Trend", "SYM|0|0|0", "LIN|1|2|65", "1.5|22", "5|72", ""});
}

inline std::string HistogramDescription() {
  return Description({"HIS", "TIT|Rainfall (mm)||", "COL|4|0|0|7|0|0|8", "DAT|6|Rainfall", "0|3", "10|8", "20|12",
                      "30|7", "40|4", "50|1", ""});
}

inline Chart ChartOf(const std::string& description) {
  Chart chart;
  InterpretGraphDescription(description, "Graph1", {}, chart);
  return chart;
}

inline Chart ScatterWithReference() { return ChartOf(ScatterDescription()); }
inline Chart Histogram() { return ChartOf(HistogramDescription()); }

}  // namespace tolvar::graphs::testing
