// Feeds arbitrary bytes to the graph description interpreter (the server's I<m>.tra files and
// old ".tgr" graph files), with a column lookup that calls every third name a factor, and lays
// the chart out as a window of 800 by 500 pixels would.

#include <cstdint>
#include <string_view>

#include "frontend/graphs/model/graph_description.h"
#include "frontend/graphs/model/graph_interpreter.h"
#include "frontend/graphs/model/layout.h"

using namespace tolvar::graphs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxDescriptionBytes) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  InterpreterSettings settings;
  settings.plotXColumn = "X1";
  settings.column = [](const std::string& name) -> std::optional<DescribedColumn> {
    if (name.empty()) return std::nullopt;
    DescribedColumn column;
    const char* formats[] = {"", "3 sig figs", "Day of year3", "Percent", "Medium Date", "0.00"};
    column.format = formats[name.size() % 6];
    column.factor = name.size() % 3 == 0;
    column.positions = static_cast<int>(name.size() % 5);
    column.levelNames = {"a", "b"};
    return column;
  };
  Chart chart;
  InterpretGraphDescription(text, "Graph1", settings, chart);
  LayOutChart(chart, 800, 500, TextMeasure::Estimate(96.0 / 72.0));
  return 0;
}
