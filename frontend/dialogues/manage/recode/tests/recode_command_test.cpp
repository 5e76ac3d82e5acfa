// The Recode command: columns, factor boxes and the cells of the grid in, the exact command text
// out, under the C locale and under a locale with "," as the decimal separator; the range text
// the table is kept and pasted as.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/recode/recode_command.h"
#include "frontend/dialogues/manage/recode/recode_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

using Rows = std::vector<RecodeRow>;

const Rows kExampleRows = {{"1", "10", "1"}, {"11", "20", "2"}, {"99", "", "3"}, {"", "", ""}};

// From X1 into X5 with these value rows in the grid, changed by `changes`.
Changes Table(const Rows& rows, Changes changes = {}) {
  changes.emplace("cboFrom", "X1");
  changes.emplace("cboInto", "X5");
  changes["fg[]"] = std::to_string(rows.size() + 1);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::int32_t c = 0; c < 3; ++c) changes[ui::CellKey("fg", static_cast<std::int32_t>(r) + 1, c)] = rows[r][c];
  return changes;
}

TEST(RecodeCommand, GoldenCommands) {
  const GoldenRow cases[] = {
      // The worked example: five lines, the last one empty.
      {Table(kExampleRows, {{"chkFactor", "1"}, {"chkLabel", "1"}, {"cboLabel", "L2"}}),
       "RECode X1 X5;FAC L2\r\n1 10 1\r\n11 20 2\r\n99 3\r\n\r\n"},
      {Table(kExampleRows), "RECode X1 X5\r\n1 10 1\r\n11 20 2\r\n99 3\r\n\r\n"},
      // A row without a start is left out whatever else it holds; no row at all.
      {Table({{"", "10", "1"}, {"5", "", "2"}}), "RECode X1 X5\r\n5 2\r\n\r\n"},
      {Table({}), "RECode X1 X5\r\n\r\n"},
      {Table({{" ", "", "7"}}), "RECode X1 X5\r\n\r\n"},
      // A row without a new value keeps its blank.
      {Table({{"3", "", ""}}), "RECode X1 X5\r\n3 \r\n\r\n"},
      // "with label" without a label column; the label box counts only for a factor.
      {Table({{"1", "", "2"}}, {{"chkFactor", "1"}, {"chkLabel", "1"}}), "RECode X1 X5;FAC\r\n1 2\r\n\r\n"},
      {Table({{"1", "", "2"}}, {{"chkLabel", "1"}, {"cboLabel", "L2"}}), "RECode X1 X5\r\n1 2\r\n\r\n"},
      // Numbers typed with "," go with "."; named columns by their reference; other texts as typed.
      {Table({{"0,5", "1,75", "1"}, {" 2.5 ", "", "-1,5"}}, {{"cboFrom", "X1(Height)"}}),
       "RECode X1 X5\r\n0.5 1.75 1\r\n2.5 -1.5\r\n\r\n"},
      {Table({{"*", "", "0"}}), "RECode X1 X5\r\n* 0\r\n\r\n"},
      {Table({}, {{"cboInto", "X5;FAC"}}), {},
       "The column for the result cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kRecodeForm, cases);
  const CommandOutcome example = BuildFrom(kRecodeForm, Table(kExampleRows));
  ASSERT_TRUE(example.scrollTo);
  EXPECT_EQ(example.scrollTo->elements, "X5");
}

TEST(RecodeCommand, ACellThatWouldEndTheDataLinesIsRefused) {
  for (const std::string cell : {"1\r\nQUIt", "1\n", "\r", "2\x1b"}) {
    for (std::size_t column = 0; column < 3; ++column) {
      RecodeRow row = {"1", "2", "3"};
      row[column] = cell;
      const CommandOutcome outcome = BuildFrom(kRecodeForm, Table({row}));
      EXPECT_EQ(outcome.refusal, "A value of the recoding table cannot contain a line break");
      EXPECT_EQ(outcome.text, "");
    }
  }
}

TEST(RecodeCommand, RangeTextsKeepAndPasteTheTable) {
  const Rows rows = {{"1", "10", "1"}, {"", "", ""}, {"99", "", "3"}};
  EXPECT_EQ(RecodeRangeText(rows), "1\t10\t1\r\t\t\r99\t\t3\r");
  using Cells = std::vector<std::vector<std::string>>;
  EXPECT_EQ(RangeTextCells(RecodeRangeText(rows)), (Cells{{"1", "10", "1"}, {"", "", ""}, {"99", "", "3"}}));
  // A block copied from a spreadsheet or a text: LF or CR LF row ends, short and long rows.
  EXPECT_EQ(RangeTextCells("1\t10\t1\r\n11\t20\n99\t\t3\t4\t5\n"),
            (Cells{{"1", "10", "1"}, {"11", "20"}, {"99", "", "3"}}));
  EXPECT_EQ(RangeTextCells(""), Cells{});
}

}  // namespace
}  // namespace tolvar::dialogues::manage
