// The Format data dialogue's calls of the worksheet window: control values in, the exact calls
// out, under the C locale and under a locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include "frontend/dialogues/data/column_format/column_format_calls.h"
#include "frontend/dialogues/data/column_format/column_format_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/comma_locale.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::Changes;

FormatOutcome ColumnFormatCallsCallsFor(const Changes& changes) { return ColumnFormatCalls(dialogues::testing::ValuesFrom(kColumnFormatForm, changes)); }

// The calls as the worksheet window's recorder writes them.
std::vector<std::string> Calls(const FormatOutcome& outcome) {
  std::vector<std::string> calls;
  for (const FormatCall& call : outcome.calls)
    calls.push_back((call.constant ? "SetConstantFormat " : "SetColumnFormat ") + std::to_string(call.number) + " " +
                    call.format);
  return calls;
}

TEST(ColumnFormatCalls, GoldenCalls) {
  const std::vector<std::pair<Changes, std::vector<std::string>>> cases = {
      {{{"txtData", "X1-X3 K2"}, {"cboFormat", "0.00"}},
       {"SetColumnFormat 1 0.00", "SetColumnFormat 2 0.00", "SetColumnFormat 3 0.00", "SetConstantFormat 2 0.00"}},
      // The month box's position is appended to "Day of year" only.
      {{{"txtData", "X4"}, {"cboFormat", "Day of year"}, {"cboMonth", "July"}}, {"SetColumnFormat 4 Day of year7"}},
      {{{"txtData", "X4"}, {"cboFormat", "Day of year"}, {"cboMonth", ""}}, {"SetColumnFormat 4 Day of year0"}},
      {{{"txtData", "X4"}, {"cboFormat", "Day of year5"}, {"cboMonth", "July"}}, {"SetColumnFormat 4 Day of year5"}},
      {{{"txtData", "X4"}, {"cboFormat", "Scientific"}, {"cboMonth", "July"}}, {"SetColumnFormat 4 Scientific"}},
      // Typed patterns go over unchanged; an empty one brings the default display back.
      {{{"txtData", "x2, k1"}, {"cboFormat", "\"0\".000E+"}}, {"SetColumnFormat 2 \"0\".000E+", "SetConstantFormat 1 \"0\".000E+"}},
      {{{"txtData", "X2"}, {"cboFormat", ""}}, {"SetColumnFormat 2 "}},
      {{{"txtData", "X5(Height)"}, {"cboFormat", "2 sig figs"}}, {"SetColumnFormat 5 2 sig figs"}},
      // A column by name has no number: nothing.
      {{{"txtData", "'Height' X1"}, {"cboFormat", "0"}}, {"SetColumnFormat 1 0"}},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, calls] : cases) {
      const FormatOutcome outcome = ColumnFormatCallsCallsFor(changes);
      EXPECT_EQ(outcome.refusal, "") << changes.begin()->second;
      EXPECT_EQ(Calls(outcome), calls) << changes.begin()->second;
    }
  });
}

// Formatting the data column of an S, L or V element's number would change the wrong element.
TEST(ColumnFormatCalls, ElementsThatAreNeitherColumnsNorConstantsAreRefused) {
  for (const char* list : {"L2", "X1 S3", "V1", "K1-K2 L1"}) {
    const FormatOutcome outcome = ColumnFormatCallsCallsFor({{"txtData", list}, {"cboFormat", "0.0"}});
    EXPECT_TRUE(outcome.calls.empty()) << list;
    EXPECT_NE(outcome.refusal.find("Only data columns (X) and constants (K) can be formatted"), std::string::npos) << list;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::data
