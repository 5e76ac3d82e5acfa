#pragma once
// What the command tests of the proportion dialogues check of a plot: the analysis line first,
// with its results column, then the plot's macro, and the removal of the plot's label column
// last; and the plot's refusal where too few columns are free.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics::binomial_tests {

inline void ExpectPlotAround(const DialogueForm& form, const dialogues::testing::Changes& plot,
                             const WorksheetView& roomy, const std::string& line, const WorksheetView& crowded) {
  const CommandOutcome out = dialogues::testing::BuildFrom(form, plot, roomy);
  ASSERT_EQ(out.refusal, "");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < out.text.size();) {
    const std::size_t end = out.text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(out.text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines.front(), line);
  EXPECT_EQ(lines[1], "REStore:COM OFF:WARn OFF:Note Running macro for plot");
  EXPECT_EQ(lines.back(), "REMove L2");
  EXPECT_EQ(dialogues::testing::BuildFrom(form, plot, crowded).refusal,
            "No free columns and last ones are locked\r\nEither unlock, or remove columns, or increase size of worksheet");
}

}  // namespace tolvar::dialogues::statistics::binomial_tests
