#pragma once
// Worksheets of the random samples tests: `columns` data columns of `length` rows, the columns
// listed in `withData` holding 10 values (`lengths`: others), the rest empty, four constants (the first `constantsHeld`
// holding a value) and `locked` columns locked.

#include <cstdint>
#include <utility>
#include <vector>

#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::statistics::testing {

struct GenSheet {
  std::int32_t columns = 40;
  std::int32_t length = 1000;
  std::vector<std::int32_t> withData{};
  std::int32_t constantsHeld = 0;
  std::vector<std::int32_t> locked{};
  std::vector<std::pair<std::int32_t, const char*>> names{};
  std::vector<std::pair<std::int32_t, std::int32_t>> lengths{};  // columns of other lengths than 10
};

inline worksheet::Worksheet GenWorksheet(const GenSheet& s) {
  worksheet::WorksheetSizes sizes;
  sizes.strings = 2;
  sizes.labelColumns = 2;
  sizes.constants = 4;
  sizes.columns = s.columns;
  sizes.columnLength = s.length;
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  for (const std::int32_t c : s.withData) {
    worksheet::Column& column = ws.columns[static_cast<std::size_t>(c) - 1];
    for (std::int32_t v = 1; v <= 10; ++v) column.values.push_back(v);
    column.type = worksheet::kVariate;
  }
  for (const auto& [c, n] : s.lengths) {
    worksheet::Column& column = ws.columns[static_cast<std::size_t>(c) - 1];
    column.values.clear();
    for (std::int32_t v = 1; v <= n; ++v) column.values.push_back(v);
    column.type = worksheet::kVariate;
  }
  for (const auto& [c, name] : s.names) ws.columns[static_cast<std::size_t>(c) - 1].name = name;
  for (const std::int32_t c : s.locked) ws.columns[static_cast<std::size_t>(c) - 1].lock = 1;
  for (std::int32_t k = 0; k < s.constantsHeld; ++k) ws.constants[static_cast<std::size_t>(k)] = 1.5;
  return ws;
}

inline std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
  std::vector<std::int32_t> r;
  for (std::int32_t c = from; c <= to; ++c) r.push_back(c);
  return r;
}

}  // namespace tolvar::dialogues::statistics::testing
