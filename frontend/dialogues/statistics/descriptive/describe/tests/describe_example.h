#pragma once
// The Describe example that the dialogue's tests enter as a user would: X3 picked from the list,
// Standard error, precision 2 in decimals, Graphics with Boxplot. OK then sends kDescribeExample.

#include <string_view>

#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kDescribeExample = "FIX 2\r\nDES X3;STE\r\nFIX\r\nbox X3;HIGh\r\n";

inline void EnterTheDescribeExample(dialogues::testing::DialogueDriver& d) {
  d.Select("lstData", {"X3"});
  d.Click("cmdData");
  d.Tick("chkAdditional");
  d.Tick("chkStats", 0);
  d.SetText("txtPrecision", "2");
  d.Tick("chkGraph");
  d.Tick("chkBoxplot");
}

}  // namespace tolvar::dialogues::statistics
