// The Recode command: columns, factor boxes and the rows of the table in, the exact command text
// out, under the C locale and under a locale with "," as the decimal separator; the range text
// the table is kept and pasted as; and where Enter and Tab move the grid's cursor.

#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/recode/recode_command.h"
#include "frontend/dialogues/support/tests/comma_locale.h"

namespace tolvar::dialogues::manage {
namespace {

ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = {{"cboFrom", "X1"}, {"cboInto", "X5"}, {"chkFactor", "0"}, {"chkLabel", "0"}, {"cboLabel", ""}};
  for (const auto& [key, value] : changes) {
    if (!values.Find(key)) ADD_FAILURE() << "the builder reads no control " << key;
    values.Set(key, value);
  }
  return values;
}

using Rows = std::vector<RecodeRow>;

const Rows kExampleRows = {{"1", "10", "1"}, {"11", "20", "2"}, {"99", "", "3"}, {"", "", ""}};

struct Golden {
  std::map<std::string, std::string> changes;
  Rows rows;
  std::string command;
};

TEST(RecodeCommand, GoldenCommands) {
  const std::vector<Golden> cases = {
      // The worked example: five lines, the last one empty.
      {{{"chkFactor", "1"}, {"chkLabel", "1"}, {"cboLabel", "L2"}}, kExampleRows,
       "RECode X1 X5;FAC L2\r\n1 10 1\r\n11 20 2\r\n99 3\r\n\r\n"},
      {{}, kExampleRows, "RECode X1 X5\r\n1 10 1\r\n11 20 2\r\n99 3\r\n\r\n"},
      // A row without a start is left out whatever else it holds; no row at all.
      {{}, {{"", "10", "1"}, {"5", "", "2"}}, "RECode X1 X5\r\n5 2\r\n\r\n"},
      {{}, {}, "RECode X1 X5\r\n\r\n"},
      {{}, {{" ", "", "7"}}, "RECode X1 X5\r\n\r\n"},
      // A row without a new value keeps its blank.
      {{}, {{"3", "", ""}}, "RECode X1 X5\r\n3 \r\n\r\n"},
      // "with label" without a label column; the label box counts only for a factor.
      {{{"chkFactor", "1"}, {"chkLabel", "1"}}, {{"1", "", "2"}}, "RECode X1 X5;FAC\r\n1 2\r\n\r\n"},
      {{{"chkLabel", "1"}, {"cboLabel", "L2"}}, {{"1", "", "2"}}, "RECode X1 X5\r\n1 2\r\n\r\n"},
      // Numbers typed with "," go with "."; named columns by their reference; other texts as typed.
      {{{"cboFrom", "X1(Height)"}, {"cboInto", "X5"}}, {{"0,5", "1,75", "1"}, {" 2.5 ", "", "-1,5"}},
       "RECode X1 X5\r\n0.5 1.75 1\r\n2.5 -1.5\r\n\r\n"},
      {{}, {{"*", "", "0"}}, "RECode X1 X5\r\n* 0\r\n\r\n"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const Golden& c : cases) {
      const CommandOutcome outcome = RecodeCommand(Values(c.changes), c.rows);
      EXPECT_EQ(outcome.refusal, "") << c.command;
      EXPECT_EQ(outcome.text, c.command);
      ASSERT_TRUE(outcome.scrollTo);
      EXPECT_EQ(outcome.scrollTo->elements, "X5");
    }
  });
}

TEST(RecodeCommand, ACellThatWouldEndTheDataLinesIsRefused) {
  for (const std::string cell : {"1\r\nQUIt", "1\n", "\r", "2\x1b"}) {
    for (std::size_t column = 0; column < 3; ++column) {
      RecodeRow row = {"1", "2", "3"};
      row[column] = cell;
      const Rows rows = {row};
      const CommandOutcome outcome = RecodeCommand(Values({}), rows);
      EXPECT_EQ(outcome.refusal, "A value of the recoding table cannot contain a line break");
      EXPECT_EQ(outcome.text, "");
    }
  }
  EXPECT_EQ(RecodeCommand(Values({{"cboInto", "X5;FAC"}}), {}).refusal,
            "The column for the result cannot contain \":\" or \";\" outside a name in apostrophes");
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

TEST(RecodeCommand, EnterGoesDownAndTabGoesRightAroundTheGrid) {
  // 21 rows (heading and 20 value rows), 3 columns.
  struct Move {
    GridKey key;
    std::int32_t row, col, toRow, toCol;
  };
  const std::vector<Move> moves = {
      {GridKey::kEnter, 1, 0, 2, 0},  {GridKey::kEnter, 20, 0, 1, 1}, {GridKey::kEnter, 20, 2, 1, 0},
      {GridKey::kTab, 1, 0, 1, 1},    {GridKey::kTab, 1, 2, 2, 0},    {GridKey::kTab, 20, 2, 1, 0},
      {GridKey::kEnter, 0, 1, 1, 1},  // from the heading
  };
  for (const Move& m : moves) {
    const auto [row, col] = NextRecodeCell(m.key, m.row, m.col, 21, 3);
    EXPECT_EQ(row, m.toRow) << m.row << "," << m.col;
    EXPECT_EQ(col, m.toCol) << m.row << "," << m.col;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::manage
