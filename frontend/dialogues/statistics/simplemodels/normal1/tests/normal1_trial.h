#pragma once
// The worksheet of the one-sample normal dialogue's tests: X1 to X10 hold data (X3 "Height", X4
// the factor "Site" with the levels "A", "B", "C"), and `free` empty columns follow (X11 on).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"

namespace tolvar::dialogues::statistics::normal1_testing {

inline worksheet::Worksheet Trial(std::int32_t free = 117) {
  using glm::testing::Factor;
  using glm::testing::Variate;
  std::vector<glm::testing::TermColumn> columns = {Variate(), Variate(), Variate("Height"), Factor(3, "Site")};
  columns.resize(10, Variate());
  worksheet::Worksheet ws = glm::testing::TermWorksheet(columns, free, 12);
  ws.labelColumns[0].labels = {"A", "B", "C"};
  ws.links.push_back({{worksheet::ElementKind::Column, 4}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}

// Item `at` of a list's "|"-separated items (the layouts, the analyses).
inline std::string Item(std::string_view items, int at) {
  for (; at > 0; --at) items.remove_prefix(items.find('|') + 1);
  return std::string(items.substr(0, items.find('|')));
}

}  // namespace tolvar::dialogues::statistics::normal1_testing
