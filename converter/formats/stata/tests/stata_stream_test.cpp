// The Stata stream function: its blocks give what the whole reader gives, with and without
// labelled variables, whole and cut short anywhere.
#include "converter/formats/stata/stata_format.h"
#include "converter/formats/stata/tests/stata_file_builder.h"
#include "converter/formats/testing/row_blocks.h"

#include <cmath>

namespace tolvar::converter::testing {
namespace {

// Seven observations of every type: missing codes, a date, texts with blanks and a text of
// 95 characters (cut to 90); with `labelled`, a variable whose table names its values (a
// factor) and one whose table misses one of them (numbers, the labels said dropped).
StataFile SevenRows(int release, bool big, bool labelled) {
  StataFile f;
  f.release = release;
  f.bigEndian = big;
  f.dataLabel = "Seven rows";
  f.variables = {Var('i', "count"),        Var('f', "ratio"), Var('d', "big", "%10.0g", "", "Large values"),
                 Var(127 + 100, "word", "%100s"), Var('b', "answer", "%8.0g", labelled ? "yesno" : ""),
                 Var('b', "other", "%8.0g", "nosuch"), Var('l', "day", "%d")};
  const double p127 = std::ldexp(1.0, 127), p1023 = std::ldexp(1.0, 1023);
  for (int i = 0; i < 7; ++i)
    f.rows.push_back({i == 0 ? 32767.0 : i * 7.0, i == 1 ? p127 : i / 4.0, i == 2 ? p1023 : i * 1e150,
                      i == 3 ? std::string(95, 'w') : std::string(i % 3, ' ') + "w " + std::to_string(i),
                      i == 2 ? 127.0 : static_cast<double>(i % 2), i == 5 ? 6.0 : 5.0,
                      i == 4 ? 2147483647.0 : i * 1000.0});
  f.tables = {{"YesNo", {{0, "no"}, {1, "yes"}}}};
  if (labelled) f.tables.push_back({"nosuch", {{5, "five"}}});
  return f;
}

TEST(StataStream, BlocksGiveTheWholeRead) {
  for (int release : {104, 105, 108, 110}) {
    for (bool big : {false, true}) {
      for (bool labelled : {false, true}) {
        const std::string file = SevenRows(release, big, labelled).Bytes();
        const ByteSource input = Bytes(file, "seven.dta");
        for (const std::int32_t blockRows : {1, 2, 3, 8192}) {
          EXPECT_TRUE(ExpectBlocksGiveWholeRead(ReadStataFile, StreamStataFile, input, blockRows));
          ExpectBlocksGiveWholeRead(ReadStataFile, StreamStataFile, input, blockRows, [](ConverterState& state) {
            state.settings.trimTexts = false;
            state.columnLimit = 4;
          });
        }
        // Cut anywhere: refused, or the whole observations kept and the rest said.
        for (std::size_t n = 0; n < file.size(); ++n)
          ExpectBlocksGiveWholeRead(ReadStataFile, StreamStataFile, Bytes(file.substr(0, n), "cut.dta"), 2);
      }
    }
  }
  ExpectStreamStopsWhenTold(StreamStataFile, Bytes(SevenRows(110, false, false).Bytes(), "seven.dta"));
}

}  // namespace
}  // namespace tolvar::converter::testing
