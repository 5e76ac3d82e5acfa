// The alignment dialogue's calls of the worksheet window and the width it proposes, under the C
// locale and under a locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/data/column_alignment/column_alignment_calls.h"
#include "frontend/dialogues/data/column_alignment/column_alignment_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/comma_locale.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ValuesFrom;

AlignmentOutcome CallsFor(const Changes& changes) { return ColumnAlignmentCalls(ValuesFrom(kColumnAlignmentForm, changes)); }

std::vector<std::string> Calls(const AlignmentOutcome& outcome) {
  std::vector<std::string> calls;
  for (const AlignmentCall& call : outcome.calls)
    calls.push_back("SetColumnAlignment " + std::to_string(call.column) + " " + std::to_string(call.alignment) + " " +
                    std::to_string(call.width));
  return calls;
}

// The worksheet window as far as the width proposal asks it.
class ColumnWidths final : public WorksheetWindowActions {
 public:
  explicit ColumnWidths(std::map<std::int32_t, std::int32_t> widths) : widths_(std::move(widths)) {}
  void ResetOrigin(int, std::int32_t, std::int32_t, bool) override {}
  void ResizeSSPMatrix(std::int32_t) override {}
  void SetColumnFormat(std::int32_t, const std::string&) override {}
  void SetConstantFormat(std::int32_t, const std::string&) override {}
  void SetColumnAlignment(std::int32_t, std::int32_t, std::int32_t) override {}
  std::int32_t GetColumnWidth(std::int32_t column) const override { return widths_.contains(column) ? widths_.at(column) : 0; }

 private:
  std::map<std::int32_t, std::int32_t> widths_;
};

TEST(ColumnAlignmentCalls, GoldenCalls) {
  const std::vector<std::pair<Changes, std::vector<std::string>>> cases = {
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
    for (const auto& [changes, calls] : cases) {
      const AlignmentOutcome outcome = CallsFor(changes);
      EXPECT_EQ(outcome.refusal, "") << changes.at("txtData");
      EXPECT_EQ(Calls(outcome), calls) << changes.at("txtData");
    }
  });
}

// A width the grid cannot take is refused before any column changes, where a 16-bit
// conversion would wrap 40000 to a negative width or fail.
TEST(ColumnAlignmentCalls, WidthsOutsideTheRangeAndOtherElementsAreRefused) {
  for (const char* width : {"40000", "32767.6", "-1", "abc", "12abc", "1e400"}) {
    const AlignmentOutcome outcome = CallsFor({{"txtData", "X1"}, {"txtWidth", width}});
    EXPECT_TRUE(outcome.calls.empty()) << width;
    EXPECT_EQ(outcome.refusal, kWidthMessage) << width;
  }
  const AlignmentOutcome label = CallsFor({{"txtData", "X1 L2"}, {"cboAlign", "Left"}});
  EXPECT_TRUE(label.calls.empty());
  EXPECT_EQ(label.refusal, "Only data columns (X) can be aligned: L2 is not one");
}

TEST(ColumnAlignmentCalls, ProposedWidthIsTheWidthAllColumnsShare) {
  const ColumnWidths window({{1, 1200}, {2, 1200}, {3, 1500}});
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
