// The throwaway format through the whole program: detection, reader, writer, its option.
#include "converter/core/driver.h"
#include "converter/core/tests/test_support.h"
#include "converter/formats/formats.h"
#include "converter/formats/lines/lines_format.h"

#include <gtest/gtest.h>

namespace tolvar::converter {
namespace {

TEST(LinesFormat, ThroughTheProgram) {
  testing::TempFolder folder;
  testing::WriteFile(folder / "in.csv", "v\n1.5\n2\n");
  const FormatRegistry formats = BuiltInFormats();
  std::ostringstream messages;
  const DriverSettings settings{folder / "TxtToNum.ERR"};
  // The option is attached directly to the output path, giving "out.lines/z".
  const std::vector<std::string> toLines = {(folder / "in.csv").string(), (folder / "out.lines").string() + "/z"};
  ASSERT_EQ(SheetmillMain(toLines, messages, formats, settings), 0) << messages.str();
  // The two decimals show that /z reached the writer; without it the lines would be 1.5 and 2.
  EXPECT_EQ(testing::ReadFile(folder / "out.lines"), "#LINES\n1.50\n2.00\n");
  // Reading the written file back has no type given, so the run depends on detection by the
  // "#LINES" heading.
  const std::vector<std::string> back = {(folder / "out.lines").string(), (folder / "back.csv").string()};
  ASSERT_EQ(SheetmillMain(back, messages, formats, settings), 0) << messages.str();
  testing::WriteFile(folder / "bad.lines", "#LINES\nx\n");
  // A stream of its own keeps the messages of the earlier runs out of the exact comparison below.
  // The reader's error comes first, then the program's own line, and the exit code is 5.
  std::ostringstream bad;
  EXPECT_EQ(SheetmillMain(std::vector<std::string>{(folder / "bad.lines").string(), (folder / "o.csv").string()}, bad,
                          formats, settings),
            5);
  EXPECT_EQ(bad.str(), "Error: not a number: x\n Error: No valid data in input file " + (folder / "bad.lines").string() + "!\n");
}

}  // namespace
}  // namespace tolvar::converter
