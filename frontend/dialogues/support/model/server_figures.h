#pragma once
// Figures of the server's last answers that the server link keeps and dialogues read.

#include <cstdint>

namespace tolvar::dialogues {

// The error mean square and its degrees of freedom of the last analysis of variance, as the
// server's ANO message reported them (0 and 0 until one came): the regression dialogues offer
// them as the pure error of their lack-of-fit test.
struct AnovaError {
  double meanSquare = 0;
  std::int32_t df = 0;
  friend bool operator==(const AnovaError&, const AnovaError&) = default;
};

}  // namespace tolvar::dialogues
