// Cells far apart in the spreadsheet readers that share the cell grid (Excel, Lotus, Quattro):
// two cells at the corners of the largest sheet give the range from corner to corner and the
// two values, at the cost of two cells. The files are built here, record by record: the
// Excel one is the 50-byte worksheet file of BOF, two NUMBER records and EOF.
#include "converter/core/tests/test_support.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/lotus/lotus_format.h"
#include "converter/formats/lotus/tests/lotus_test_support.h"
#include "converter/formats/quattro/quattro_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tolvar::converter::testing {
namespace {

using testing::M;

// A BIFF2 worksheet: BOF, a NUMBER record per cell, EOF.
std::string Biff2Sheet(const std::vector<std::tuple<int, int, double>>& cells) {
  std::string file = LotusRecord(0x0009, Word(2) + Word(0x10));
  for (const auto& [row, column, value] : cells)
    file += LotusRecord(0x0003, Word(static_cast<std::uint16_t>(row)) + Word(static_cast<std::uint16_t>(column)) +
                                    std::string(3, '\0') + Real(value));
  return file + LotusRecord(0x000A, "");
}

// A Lotus (WK1) or Quattro (WQ1) worksheet: BOF, RANGE, a NUMBER record per cell, EOF.
std::string LotusSheet(std::uint16_t version, int lastColumn, int lastRow,
                       const std::vector<std::tuple<int, int, double>>& cells) {
  std::string file = LotusRecord(0, Word(version)) + LotusRecord(6, Word(0) + Word(0) + Word(lastColumn) + Word(lastRow));
  for (const auto& [row, column, value] : cells)
    file += LotusRecord(14, std::string(1, '\xFF') + Word(static_cast<std::uint16_t>(column)) +
                                Word(static_cast<std::uint16_t>(row)) + Real(value));
  return file + LotusRecord(1, "");
}

struct FarCase {
  const char* reader;
  std::string file;
  std::function<ReadResult(ConverterState&, const ByteSource&)> read;
  std::string range;   // the line that says what was read
  std::int32_t rows;   // every row of the range
  double firstTop, lastBottom;  // column A's first value, column IV's last; every other is missing
};

std::int64_t Present(const std::vector<double>& numbers) {
  return std::count_if(numbers.begin(), numbers.end(), [](double v) { return v != M; });
}

TEST(FarCells, CornersOfTheLargestSheetCostTwoCells) {
  const std::vector<std::tuple<int, int, double>> corners = {{0, 0, 1.5}, {65535, 255, 2.5}};
  const std::vector<FarCase> cases = {
      {"Excel", Biff2Sheet(corners), ReadExcelFile, "Data read from far.xls [far (Excel 2)]A1:IV65536\n", 65536, 1.5,
       2.5},
      {"Lotus", LotusSheet(0x0406, 255, 65535, corners), ReadLotusFile, "Data read from far.xls - A:A1..IV65536\n",
       65536, 1.5, 2.5},
      {"Quattro", LotusSheet(quattro::kWq1Version, 255, 65535, corners), ReadQuattroFile,
       "Data read from far.xls - A:A1..IV65536\n", 65536, 1.5, 2.5},
  };
  for (const FarCase& c : cases) {
    SCOPED_TRACE(c.reader);
    const std::vector<std::uint8_t> bytes(c.file.begin(), c.file.end());
    TestState t;
    ASSERT_FALSE(c.read(t.state, ByteSource{"far.xls", bytes})) << t.messages.str();
    ASSERT_TRUE(t.state.current) << t.messages.str();
    const DataSet& data = *t.state.current;
    EXPECT_EQ(t.messages.str(), c.range);
    EXPECT_EQ(data.rowCount, c.rows);
    ASSERT_EQ(data.ColumnCount(), 2);  // the 254 empty columns between are not made
    const std::vector<double>& first = data.ColumnAt(1)->numbers;
    const std::vector<double>& last = data.ColumnAt(2)->numbers;
    EXPECT_EQ(first.front(), c.firstTop);
    EXPECT_EQ(last.back(), c.lastBottom);
    EXPECT_EQ(Present(first), 1);
    EXPECT_EQ(Present(last), 1);
  }
}

}  // namespace
}  // namespace tolvar::converter::testing
