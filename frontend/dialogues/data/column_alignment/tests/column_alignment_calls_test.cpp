// The alignment dialogue's calls of the worksheet window and the width it proposes, under the C
// locale and under a locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/data/column_alignment/column_alignment_calls.h"
#include "frontend/dialogues/data/column_alignment/dlg_column_alignment.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/comma_locale.h"

namespace tolvar::dialogues::data {
namespace {

ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_ColumnAlignment::kForm);
  values.Set("txtWidth", "");  // not kept, but read at OK
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

std::vector<std::string> Calls(const AlignmentOutcome& outcome) {
  std::vector<std::string> calls;
  for (const AlignmentCall& call : outcome.calls)
    calls.push_back("SetColumnAlignment " + std::to_string(call.column) + " " + std::to_string(call.alignment) + " " +
                    std::to_string(call.width));
  return calls;
}

struct Golden {
  std::map<std::string, std::string> changes;
  std::vector<std::string> calls;
};

TEST(ColumnAlignmentCalls, GoldenCalls) {
  const std::vector<Golden> cases = {
      // No alignment chosen and width 2000: only the widths change.
      {{{"txtData", "X1-X2"}, {"cboAlign", ""}, {"txtWidth", "2000"}},
       {"SetColumnAlignment 1 -1 2000", "SetColumnAlignment 2 -1 2000"}},
      // "Right" and an empty width: only the alignment changes.
      {{{"txtData", "X3"}, {"cboAlign", "Right"}, {"txtWidth", ""}}, {"SetColumnAlignment 3 2 0"}},
      {{{"txtData", "X1"}, {"cboAlign", "Left"}, {"txtWidth", " 1200 "}}, {"SetColumnAlignment 1 0 1200"}},
      {{{"txtData", "X1"}, {"cboAlign", "Centre"}, {"txtWidth", "0"}}, {"SetColumnAlignment 1 1 0"}},
      {{{"txtData", "X1"}, {"cboAlign", "General"}, {"txtWidth", "32767"}}, {"SetColumnAlignment 1 3 32767"}},
      // Fractions go to the nearest whole twip, with "." or ",".
      {{{"txtData", "X1"}, {"cboAlign", ""}, {"txtWidth", "1500.6"}}, {"SetColumnAlignment 1 -1 1501"}},
      {{{"txtData", "X1"}, {"cboAlign", ""}, {"txtWidth", "1500,4"}}, {"SetColumnAlignment 1 -1 1500"}},
      {{{"txtData", "X7(Height), 'Site'"}, {"cboAlign", "Right"}}, {"SetColumnAlignment 7 2 0"}},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const Golden& c : cases) {
      const AlignmentOutcome outcome = ColumnAlignmentCalls(Values(c.changes));
      EXPECT_EQ(outcome.refusal, "") << c.changes.at("txtData");
      EXPECT_EQ(Calls(outcome), c.calls) << c.changes.at("txtData");
    }
  });
}

// A width the grid cannot take is refused before any column changes, where a 16-bit
// conversion would wrap 40000 to a negative width or fail.
TEST(ColumnAlignmentCalls, WidthsOutsideTheRangeAndOtherElementsAreRefused) {
  for (const char* width : {"40000", "32767.6", "-1", "abc", "12abc", "1e400"}) {
    const AlignmentOutcome outcome = ColumnAlignmentCalls(Values({{"txtData", "X1"}, {"txtWidth", width}}));
    EXPECT_TRUE(outcome.calls.empty()) << width;
    EXPECT_EQ(outcome.refusal, kWidthMessage) << width;
  }
  const AlignmentOutcome label = ColumnAlignmentCalls(Values({{"txtData", "X1 L2"}, {"cboAlign", "Left"}}));
  EXPECT_TRUE(label.calls.empty());
  EXPECT_EQ(label.refusal, "Only data columns (X) can be aligned: L2 is not one");
}

TEST(ColumnAlignmentCalls, ProposedWidthIsTheWidthAllColumnsShare) {
  dialogues::testing::RecordingWorksheetWindow window;
  window.widths = {{1, 1200}, {2, 1200}, {3, 1500}};
  testing::UnderCAndCommaLocale([&] {
    EXPECT_EQ(ProposedColumnWidth("X1-X2", "", window), "1200");
    EXPECT_EQ(ProposedColumnWidth("X1-X3", "", window), "");  // emptied at X3
    EXPECT_EQ(ProposedColumnWidth("X3", "", window), "1500");
    EXPECT_EQ(ProposedColumnWidth("X1", "1200", window), "1200");
    EXPECT_EQ(ProposedColumnWidth("X1", "2000", window), "");  // a typed width the column lacks
    EXPECT_EQ(ProposedColumnWidth("X1", "wide", window), "");  // no number: differs
    EXPECT_EQ(ProposedColumnWidth("", "2000", window), "2000");
  });
}

}  // namespace
}  // namespace tolvar::dialogues::data
