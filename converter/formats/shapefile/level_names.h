#pragma once
// Names for the levels of a kind factor (the TYPE of a multipatch part, the Feature of a
// MapInfo object): level k, whose value v is 1 to n, is labelled names[v - 1]; other levels
// keep their number. The factor's level values, when it has them, stay.

#include "converter/core/dataset.h"
#include "converter/core/text_format.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace tolvar::converter {

inline void LabelLevelsByName(DataColumn& factor, std::span<const char* const> names) {
  factor.labels.clear();
  std::int32_t width = 0;
  for (std::int32_t level = 1; level <= factor.levelCount; ++level) {
    const bool hasValue = factor.levelKind == LevelKind::LevelValues &&
                          static_cast<std::size_t>(level) <= factor.levelValues.size();
    const double value = hasValue ? factor.levelValues[static_cast<std::size_t>(level - 1)] : level;
    std::string label = Sprintf("%li", static_cast<long>(level));
    if (value >= 1 && value <= static_cast<double>(names.size()) && value == std::floor(value))
      label = names[static_cast<std::size_t>(value) - 1];
    width = std::max(width, static_cast<std::int32_t>(Utf8Length(label)));
    factor.labels.push_back(std::move(label));
  }
  factor.labelWidth = width;
  factor.levelKind = LevelKind::TextLabels;
}

}  // namespace tolvar::converter
