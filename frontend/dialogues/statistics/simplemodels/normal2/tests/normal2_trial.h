#pragma once
// The worksheet and list items of the two-sample normal dialogue's tests.

#include <string>
#include <string_view>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"

namespace tolvar::dialogues::statistics::normal2_testing {

// X1 "Before", X2 "After", X3 "Yield" variates; X4 "Variety" a factor labelled "A", "B", "C";
// eight empty columns.
inline worksheet::Worksheet Normal2Trial() {
  using glm::testing::Factor;
  using glm::testing::Variate;
  worksheet::Worksheet ws =
      glm::testing::TermWorksheet({Variate("Before"), Variate("After"), Variate("Yield"), Factor(3, "Variety")}, 8, 12);
  ws.labelColumns[0].labels = {"A", "B", "C"};
  ws.links.push_back({{worksheet::ElementKind::Column, 4}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}

// Item `at` of the list's items "a|b|c".
inline std::string Item(std::string_view items, int at) {
  for (int i = 0; i < at; ++i) items.remove_prefix(items.find('|') + 1);
  return std::string(items.substr(0, items.find('|')));
}

}  // namespace tolvar::dialogues::statistics::normal2_testing
