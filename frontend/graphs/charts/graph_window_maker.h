#pragma once
// Where a chart built away from a graph window goes: a new graph window that shows it. The
// table window's chart dialogues build their chart as a value (SetDefaults, series, titles,
// legend) and hand it over; the main window's family of graph windows implements it, tests
// record what they are given. No Qt.

#include <string>

#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs::charts {

class GraphWindowMaker {
 public:
  virtual ~GraphWindowMaker() = default;
  // The presentation mode new charts take (SetDefaults): 1 thickens lines and markers.
  virtual int PresentationMode() const = 0;
  // A new graph window holding `chart`, captioned with its base caption (and ": " and `title`
  // when there is one), its LegendFlag `legendFlag`; finished and shown, not modally.
  virtual void ShowChart(Chart chart, const std::string& title, int legendFlag) = 0;
};

}  // namespace tolvar::graphs::charts
