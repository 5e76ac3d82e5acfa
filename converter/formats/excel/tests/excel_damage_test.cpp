// Damaged workbooks: every real workbook cut at each 512-byte boundary and with random bytes
// changed must be refused or read in part, never crash or hang; the reader, the sheet list
// and the adding of a sheet are all run on them, in this process.
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_records.h"
#include "converter/formats/excel/biff_write.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/excel/tests/excel_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tolvar::converter {
namespace {

using namespace testing;

std::vector<std::filesystem::path> AllWorkbooks() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(ExcelDataFolder())) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".xls" || ext == ".XLS") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Reads, lists and adds to the bytes; only the converter's own errors may come out.
void Exercise(const std::vector<std::uint8_t>& bytes, const std::string& what) {
  const ByteSource input = Source(bytes, "damaged.xls");
  for (int mode = 0; mode < 2; ++mode) {
    TestState t;
    t.state.options.listSheets = mode == 1;
    try {
      Succeeded(ReadExcelFile(t.state, input), t.state);
    } catch (const ConversionAbort& abort) {
      const int code = static_cast<int>(abort.code());
      EXPECT_TRUE(code == 7 || (code >= 9 && code <= 15)) << what << ": exit code " << code;
    } catch (const std::exception& e) {
      ADD_FAILURE() << what << ": " << e.what();
    }
  }
  TestState t;
  t.state.columnLimit = 255;
  DataSet& ds = t.state.NewCurrentDataSet();
  ds.rowCount = 2;
  CreateRowIndex(ds);
  DataColumn& c = *NewColumnWithValues(ds, ColumnKind::Variate, "v", 2);
  c.numbers = {1.5, 2.5};
  excel::SheetPlan plan;
  plan.dataSet = &ds;
  plan.columns = {&c};
  std::vector<std::uint8_t> result;
  try {
    if (excel::AddSheetToBytes(t.state, plan, "New", "damaged.xls", input.bytes, result)) {
      // What we write must read back, with the new sheet last.
      TestState list;
      list.state.options.listSheets = true;
      ASSERT_TRUE(Succeeded(ReadExcelFile(list.state, Source(result, "added.xls")), list.state)) << what;
      const std::string text = list.messages.str();
      const std::size_t at = text.find("Sheets: ");
      ASSERT_NE(at, std::string::npos) << what << ": " << text;
      TestState back;
      back.state.sheet = std::to_string(std::stoi(text.substr(at + 8)));
      ASSERT_TRUE(Succeeded(ReadExcelFile(back.state, Source(result, "added.xls")), back.state)) << what << ": " << back.messages.str();
      ASSERT_NE(back.state.current, nullptr) << what;
      EXPECT_EQ(back.state.current->columns[1]->numbers, (std::vector<double>{1.5, 2.5})) << what;
    }
  } catch (const ConversionAbort& abort) {
    ADD_FAILURE() << what << ": adding a sheet ended with " << abort.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << what << ": " << e.what();
  }
}

TEST(ExcelDamage, TruncatedAtEvery512ByteBoundary) {
  for (const auto& path : AllWorkbooks()) {
    const auto bytes = ReadBytes(path);
    for (std::size_t cut = 0; cut < bytes.size(); cut += 512) {
      const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      Exercise(part, path.filename().string() + " cut at " + std::to_string(cut));
    }
  }
}

TEST(ExcelDamage, RandomBytesChanged) {
  std::mt19937 random(20240612);
  for (const auto& path : AllWorkbooks()) {
    const auto bytes = ReadBytes(path);
    for (int round = 0; round < 40; ++round) {
      std::vector<std::uint8_t> changed = bytes;
      const int flips = 1 + static_cast<int>(random() % 8);
      for (int f = 0; f < flips; ++f) changed[random() % changed.size()] = static_cast<std::uint8_t>(random());
      Exercise(changed, path.filename().string() + " round " + std::to_string(round));
    }
  }
}

// Where the shared-string table (the SST record, header and body) of a workbook lies in the
// file's bytes; the table of the small workbooks lies in one piece there.
std::pair<std::size_t, std::size_t> SharedStringTableIn(const std::vector<std::uint8_t>& file) {
  bool biff8 = false;
  const auto stream = excel::WorkbookStream(file, biff8);
  EXPECT_TRUE(stream && biff8);
  if (!stream) return {0, 0};
  excel::RecordStream records(*stream);
  excel::Record r;
  while (records.Next(r) && r.type != excel::rec::kSst) {
  }
  EXPECT_EQ(r.type, excel::rec::kSst);
  const auto begin = stream->begin() + static_cast<std::ptrdiff_t>(r.offset);
  const auto end = begin + 4 + static_cast<std::ptrdiff_t>(r.body.size());
  const auto at = std::search(file.begin(), file.end(), begin, end);
  EXPECT_NE(at, file.end());
  return {static_cast<std::size_t>(at - file.begin()), static_cast<std::size_t>(end - begin)};
}

// 20 rows under a names row: an Id (1 to 20, not in the table) and a text from the table.
constexpr std::int32_t kTableBookRows = 20;
const char* const kStopWarning = "Warning: Reading of Excel file damaged.xls stopped at ";

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Each bit of the shared-string table flipped in turn: the workbook is refused with an error,
// or read whole, or its cells before the damage are kept and one warning says where and why
// the reading stopped; it never silently gives fewer rows.
TEST(ExcelDamage, EachBitOfTheSharedStringTableFlipped) {
  const auto bytes = ReadBytes(Workbook("xlwt_strings20.xls"));
  const auto [start, length] = SharedStringTableIn(bytes);
  ASSERT_GT(length, 100u);
  int refused = 0, whole = 0, inPart = 0;
  for (std::size_t bit = 0; bit < length * 8; ++bit) {
    std::vector<std::uint8_t> changed = bytes;
    changed[start + bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    const std::string what = "bit " + std::to_string(bit % 8) + " of byte " + std::to_string(bit / 8) + " of the table";
    TestState t;
    try {
      if (const ReadResult result = ReadExcelFile(t.state, Source(changed, "damaged.xls"))) {
        EXPECT_FALSE(result->message.empty()) << what;
        ++refused;
        continue;
      }
    } catch (const ConversionAbort& abort) {
      EXPECT_NE(std::string(abort.what()), "") << what;
      ++refused;
      continue;
    }
    const std::string messages = t.messages.str();
    const DataSet* ds = t.state.current.get();
    const std::int32_t rows = ds != nullptr ? ds->rowCount : 0;
    if (rows == kTableBookRows && Occurrences(messages, kStopWarning) == 0) {
      ++whole;
      continue;
    }
    ++inPart;
    EXPECT_EQ(Occurrences(messages, kStopWarning), 1u) << what << ": " << rows << " rows\n" << messages;
    EXPECT_NE(messages.find("; the cells read so far are kept!\n"), std::string::npos) << what << "\n" << messages;
    // The rows kept are the first ones, whole.
    if (ds != nullptr) {
      ASSERT_LE(rows, kTableBookRows) << what;
      for (std::int32_t row = 0; row < rows; ++row) EXPECT_EQ(ds->columns[0]->numbers[row], row + 1) << what;
    }
  }
  // The flips reach all three outcomes.
  EXPECT_GT(refused, 0);
  EXPECT_GT(whole, 0);
  EXPECT_GT(inPart, 0);
}

// The program itself, on a workbook whose table lost its last strings: it converts the rows
// before the first cell that refers to a lost string, says where and why it stopped, and
// ends as a conversion.
TEST(ExcelDamage, ProgramKeepsTheRowsBeforeALostSharedString) {
  auto bytes = ReadBytes(Workbook("xlwt_strings20.xls"));
  const auto [start, length] = SharedStringTableIn(bytes);
  // The table announces 12 strings: the names row and the texts of rows 1 to 10.
  const std::uint8_t twelve[4] = {12, 0, 0, 0};
  std::copy(twelve, twelve + 4, bytes.begin() + static_cast<std::ptrdiff_t>(start + 8));
  TempFolder folder;
  WriteFile(folder / "damaged.xls", std::string(bytes.begin(), bytes.end()));
  const ProcessRun run = RunProcess({SHEETMILL_PATH, "damaged.xls", "damaged.csv"}, folder.path(), true);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Occurrences(run.output, kStopWarning), 1u) << run.output;
  EXPECT_NE(run.output.find("cell B12 refers to shared string 12, beyond the 12 of the table; the cells read so far "
                            "are kept!\n"),
            std::string::npos)
      << run.output;
  std::string expected = "Id,Name\r\n";
  for (int row = 1; row <= 10; ++row) expected += Sprintf("%d,name %02d\r\n", row, row);
  expected += "11,\r\n";  // the Id of row 11 comes before its text
  EXPECT_EQ(ReadFile(folder / "damaged.csv"), expected);
}

}  // namespace
}  // namespace tolvar::converter
