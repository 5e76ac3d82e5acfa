// The "Other" worksheet route that shift, join and split share: the frame of commands around a
// new or existing worksheet, its title and the month names.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/model/new_worksheet_frame.h"

namespace tolvar::dialogues {
namespace {

TEST(NewWorksheetFrame, ColumnsFormAndTitles) {
  const OtherWorksheet created{"new.wor", "Rain.wor", false, ""};
  const OtherWorksheet existing{"old.wor", "Rain.wor", true, ""};
  EXPECT_EQ(FrameWithColumns("JOIn X1-X3;INTo X1", created, "5", 1098),
            "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 5 1098\r\n\r\nOPEn @Rain.wor:ded on\r\n"
            "JOIn X1-X3;INTo X1;File @new.wor\r\nOPEn @new.wor:DED on\r\n");
  EXPECT_EQ(FrameWithColumns("JOIn X1-X3;INTo X1", existing, "5", 1098),
            "JOIn X1-X3;INTo X1;File @old.wor\r\nOPEn @old.wor:DED on\r\n");
  // The title keeps the file name before its first "." and loses what would end the quotes.
  EXPECT_EQ(NewWorksheetTitle("/data/Rain.wor"), "Rain");
  EXPECT_EQ(NewWorksheetTitle("/data/Ra\"in.v2.wor"), "Rain");
  EXPECT_EQ(NewWorksheetTitle("Rainfall"), "Rainfall");
  EXPECT_EQ(MonthNumber("October"), 10);
  EXPECT_EQ(MonthName(12), "December");
}

}  // namespace
}  // namespace tolvar::dialogues
