#include "frontend/tables/window/format/cell_format_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/tables/engine/lists.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables::window {

std::optional<double> ReadTypedNumber(std::string_view text) {
  const std::optional<double> value = conv::ParseNumber(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<FloodBounds> ReadFloodBounds(std::string_view from, std::string_view to) {
  const std::optional<double> low = ReadTypedNumber(from), high = ReadTypedNumber(to);
  if (!low || !high || !(*low < *high)) return std::nullopt;
  return FloodBounds{*low, *high};
}

FloodEncoding EncodeFlood(const FloodBounds& bounds, bool reverse) {
  const double mirrored = 2 * bounds.from - bounds.to;
  return reverse ? FloodEncoding{mirrored, bounds.to} : FloodEncoding{bounds.to, mirrored};
}

std::optional<DecodedFlood> DecodeFlood(double floodMax, double floodMin) {
  if (floodMax == floodMin) return std::nullopt;
  const bool reverse = floodMax < floodMin;
  return DecodedFlood{{(floodMax + floodMin) / 2, reverse ? floodMin : floodMax}, reverse};
}

double FloodPercent(double value, const FloodBounds& bounds, bool reverse) {
  if (!(bounds.to > bounds.from)) return 0;
  const double p = (value - bounds.from) / (bounds.to - bounds.from) * 100;
  return reverse ? -p : p;
}

std::optional<int> TextStylePosition(int value) {
  const auto at = std::find(kTextStyleValues.begin(), kTextStyleValues.end(), value);
  if (at == kTextStyleValues.end()) return std::nullopt;
  return static_cast<int>(at - kTextStyleValues.begin());
}

std::string ConditionProblem(std::string_view operation, std::string_view values) {
  const std::vector<std::string> items = SplitList(values, ',');
  for (const std::string& item : items) {
    if (!ReadTypedNumber(item)) return std::string(kConditionValuesMessage);
  }
  const bool pair = operation == "Between" || operation == "Outside";
  const std::size_t wanted = pair ? 2 : 1;
  if (items.size() != wanted) {
    return "\"" + std::string(operation) + (pair ? "\" needs two values separated by a comma" : "\" needs one value");
  }
  return {};
}

}  // namespace tolvar::tables::window
