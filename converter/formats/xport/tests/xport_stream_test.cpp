// The SAS transport stream function: its blocks give what the whole reader gives, whole and
// cut short anywhere, with the blank padding after the last observation, a second member,
// overflows, dates and cut texts.
#include "converter/formats/testing/row_blocks.h"
#include "converter/formats/xport/tests/xport_file_builder.h"
#include "converter/formats/xport/xport_format.h"

namespace tolvar::converter::testing {
namespace {

// Nine observations of 23 bytes (a number, a date, a 4-byte number, a text of 3): the last
// record ends in blanks that are padding, not rows.
std::string NineRows() {
  const std::vector<XportVariable> variables = {{1, 8, "X", "A number", "", 2, 0},
                                                {1, 8, "D", "", "DATE", 0, 8},
                                                {1, 4, "SHORT", "", "", 0, 16},
                                                {2, 3, "T", "", "", 0, 20}};
  std::string rows;
  for (int r = 0; r < 9; ++r) {
    const std::string x = r == 2   ? std::string(8, '\xFF')
                          : r == 5 ? std::string("\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)
                          : r == 7 ? std::string(".\0\0\0\0\0\0\0", 8)
                                   : Ibm(r * 1.25);
    rows += x + Ibm(r * 400.0 - 1000) + Ibm(r).substr(0, 4) + (r % 3 == 0 ? std::string("   ") : "t" + std::to_string(r) + " ");
  }
  return XportFile(variables, rows);
}

// Observations with a text of 120 characters, cut to 90.
std::string LongTexts() {
  std::string rows;
  for (int r = 0; r < 5; ++r) rows += Ibm(r) + std::string(r == 3 ? 120 : 30, static_cast<char>('a' + r)) + std::string(r == 3 ? 0 : 90, ' ');
  return XportFile({{1, 8, "N", "", "", 0, 0}, {2, 120, "LONG", "", "", 0, 8}}, rows);
}

TEST(XportStream, BlocksGiveTheWholeRead) {
  const std::string nine = NineRows();
  std::string second = XportFile({{1, 8, "X", "", "", 0, 0}}, Ibm(3));
  second.erase(0, 3 * 80);  // a member follows the library headers once
  const std::pair<std::string, std::string> files[] = {
      {"nine.xpt", nine},
      {"members.xpt", nine + second},
      {"long.xpt", LongTexts()},
      {"sample.xpt", ReadFile(std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/xport/tests/testdata/sample.xpt")}};
  for (const auto& [name, file] : files) {
    for (const std::int32_t blockRows : {1, 2, 3, 8192}) {
      EXPECT_TRUE(ExpectBlocksGiveWholeRead(ReadSasTransportFile, StreamSasTransportFile, Bytes(file, name), blockRows));
      ExpectBlocksGiveWholeRead(ReadSasTransportFile, StreamSasTransportFile, Bytes(file, name), blockRows,
                                [](ConverterState& state) { state.columnLimit = 2; });
    }
    // Cut anywhere: refused, or the whole observations kept and the cut said.
    for (std::size_t n = 0; n < file.size(); ++n)
      ExpectBlocksGiveWholeRead(ReadSasTransportFile, StreamSasTransportFile, Bytes(file.substr(0, n), name), 2);
  }
  ExpectStreamStopsWhenTold(StreamSasTransportFile, Bytes(nine, "nine.xpt"));
}

// The notes for the other package's command file come from a whole read, once.
TEST(XportStream, OverflowNotesAreLeftByTheWholeReadOnly) {
  const std::string nine = NineRows();
  TestState t;
  GatheringSink muted, heard;
  muted.blockRows = heard.blockRows = t.state.blockRows = 4;
  t.state.Mute(true);
  ASSERT_FALSE(StreamSasTransportFile(t.state, Bytes(nine, "nine.xpt"), muted));
  EXPECT_TRUE(t.state.commandFileNotes.empty());
  t.state.Mute(false);
  ASSERT_FALSE(StreamSasTransportFile(t.state, Bytes(nine, "nine.xpt"), heard));
  EXPECT_EQ(t.state.commandFileNotes,
            (std::vector<std::string>{"      SAS Transport: Exponent overflow in Column X at row 3\n",
                                      "      SAS Transport: Exponent overflow in Column X at row 6\n"}));
}

}  // namespace
}  // namespace tolvar::converter::testing
