#pragma once
// The confidence level's rows of a simple model's golden table. Every simple model reads the
// level by the number it starts with: 95, however written ("95.0", "95%", "9.5E1"), sends no
// ";con"; any other level goes as typed ("99%", " 99" with its blank), a decimal comma as a
// point; an empty box sends ";con " with nothing after it; a text that is no level is refused
// naming the box.
//
//   ExpectGolden(kNormal1Form, ConfidenceRows({{"cboData", "X1"}}, "TINt X1", "\r\n"), *view);

#include <string>
#include <vector>

#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics::simple_testing {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

// The rows over `base` (a layout that sends): the command is `start`, the level's option, `end`.
inline std::vector<GoldenRow> ConfidenceRows(const Changes& base, const std::string& start, const std::string& end) {
  const auto level = [&base](const char* typed) {
    Changes changes = base;
    changes["cboConfidence"] = typed;
    return changes;
  };
  const std::string kRefused = "The confidence level must be a number";
  return {
      {level("95"), start + end},
      {level("95.0"), start + end},
      {level("95%"), start + end},
      {level("95 %"), start + end},
      {level(" 95"), start + end},
      {level("9.5E1"), start + end},
      {level("95,0"), start + end},
      {level("99%"), start + ";con 99%" + end},
      {level("99 %"), start + ";con 99 %" + end},
      {level("99"), start + ";con 99" + end},
      {level(" 99"), start + ";con  99" + end},
      {level("99.0"), start + ";con 99.0" + end},
      {level("9.9E1"), start + ";con 9.9E1" + end},
      {level("97.5"), start + ";con 97.5" + end},
      {level("97,5"), start + ";con 97.5" + end},
      {level("97,5%"), start + ";con 97.5%" + end},
      {level(""), start + ";con " + end},
      {level("abc"), {}, kRefused},
      {level("99x"), {}, kRefused},
      {level("99%%"), {}, kRefused},
      {level("1e300"), {}, kRefused},
  };
}

}  // namespace tolvar::dialogues::statistics::simple_testing
