// Damaged workbooks: every real workbook cut at each 512-byte boundary and with random bytes
// changed must be refused or read in part, never crash or hang; the reader, the sheet list
// and the adding of a sheet are all run on them, in this process.
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/formats/excel/biff_write.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/excel/tests/excel_test_support.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tolvar::converter
