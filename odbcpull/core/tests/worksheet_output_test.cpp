// The worksheet of a fetched data set: limits, factors the file cannot hold, missing values.
#include "converter/core/byte_io.h"
#include "converter/core/state.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "odbcpull/core/worksheet_output.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace tolvar::odbcpull {
namespace {

class RecordingUi final : public RetrievalUi {
 public:
  void Error(const std::string& text) override { messages.push_back(text); }
  void Note(const std::string& text) override { messages.push_back(text); }
  void ShowDiagnostics(const std::vector<Diagnostic>&, bool) override {}
  bool Ask(const std::string&, const std::string&, const std::string&) override { return false; }
  std::optional<std::string> ChooseConnection() override { return std::nullopt; }
  std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
  void SelectData(QueryContext&) override {}
  void EditSql(QueryContext&) override {}
  std::optional<std::string> ChooseRetrievalFile(const std::string&, const std::string&) override { return std::nullopt; }
  std::vector<std::string> messages;
};

std::unique_ptr<converter::DataSet> Numbers(std::int32_t rows, std::int32_t columns) {
  converter::ConverterSettings settings;
  auto set = converter::NewDataSet(settings, 250);
  set->missingValue = converter::kMissingValue;
  set->name = set->sourcePath = "ODBC.WOR";
  set->rowCount = rows;
  converter::CreateRowIndex(*set);
  for (std::int32_t c = 0; c < columns; ++c) {
    converter::DataColumn* column = converter::NewColumn(*set, converter::ColumnKind::Variate, "v" + std::to_string(c), 25);
    column->numbers.assign(static_cast<std::size_t>(rows), c);
  }
  return set;
}

TEST(OdbcWorksheet, RowsAndColumnsBeyondTheFileAreRefusedAndNothingIsWritten) {
  testkit::TemporaryFolder folder("odbcpull-wor");
  RecordingUi ui;
  auto rows = Numbers(50176, 2);
  EXPECT_FALSE(WriteOdbcWorksheet(*rows, folder / "rows.wor", ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("Too many rows"), std::string::npos);
  EXPECT_NE(ui.messages[0].find("50175"), std::string::npos);
  auto columns = Numbers(3, 128);
  EXPECT_FALSE(WriteOdbcWorksheet(*columns, folder / "columns.wor", ui));
  EXPECT_NE(ui.messages.back().find("Too many columns"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "rows.wor"));
  EXPECT_FALSE(std::filesystem::exists(folder / "columns.wor"));
  auto most = Numbers(50175, 1);
  EXPECT_TRUE(WriteOdbcWorksheet(*most, folder / "most.wor", ui));
}

TEST(OdbcWorksheet, TextsOfManyValuesBecomeLevelNumbersWithOneWarningAndMissingStaysMissing) {
  testkit::TemporaryFolder folder("odbcpull-wor");
  RecordingUi ui;
  auto set = Numbers(300, 1);
  set->columns[1]->numbers[5] = converter::kMissingValue;
  converter::DataColumn* text = converter::NewColumn(*set, converter::ColumnKind::Text, "t", 80);
  text->texts = converter::TextValues(300);
  for (std::size_t i = 0; i < 300; ++i) text->texts.Set(i, "value " + std::to_string(i));
  ASSERT_TRUE(WriteOdbcWorksheet(*set, folder / "many.wor", ui));
  ASSERT_EQ(ui.messages.size(), 1u) << ui.messages.size();
  EXPECT_NE(ui.messages[0].find("more than 223 labels"), std::string::npos);

  std::ostringstream said;
  converter::ConverterState state(said, std::filesystem::path());
  converter::FileBytes bytes;
  std::string error;
  ASSERT_TRUE(bytes.Load(folder / "many.wor", error));
  ASSERT_FALSE(converter::ReadWorksheetFile(state, converter::ByteSource{"many.wor", bytes.bytes()}));
  const converter::DataSet& back = *state.current;
  EXPECT_EQ(back.columns[2]->kind, converter::ColumnKind::Variate);
  EXPECT_TRUE(back.IsMissing(back.columns[1]->numbers[5]));
  EXPECT_EQ(back.columns[1]->numbers[6], 0);
}

TEST(OdbcWorksheet, ManyLongNamesAreShortenedToFitTheNameBlocksAndStayDistinct) {
  testkit::TemporaryFolder folder("odbcpull-wor");
  RecordingUi ui;
  auto set = Numbers(4, 127);
  for (std::size_t c = 1; c < set->columns.size(); ++c)
    set->columns[c]->name = "measurement_of_the_day_number_" + std::to_string(c);
  ASSERT_TRUE(WriteOdbcWorksheet(*set, folder / "names.wor", ui));
  std::ostringstream said;
  converter::ConverterState state(said, std::filesystem::path());
  converter::FileBytes bytes;
  std::string error;
  ASSERT_TRUE(bytes.Load(folder / "names.wor", error));
  ASSERT_FALSE(converter::ReadWorksheetFile(state, converter::ByteSource{"names.wor", bytes.bytes()}));
  const converter::DataSet& back = *state.current;
  ASSERT_EQ(back.ColumnCount(), 127);
  EXPECT_EQ(back.columns[127]->numbers, (std::vector<double>{126, 126, 126, 126}));
  EXPECT_LT(back.columns[127]->name.size(), 30u);
  std::set<std::string> distinct;
  for (std::size_t c = 1; c < back.columns.size(); ++c) distinct.insert(back.columns[c]->name);
  EXPECT_EQ(distinct.size(), 127u);
  EXPECT_EQ(back.columns[1]->name.rfind("measu", 0), 0u);
}

}  // namespace
}  // namespace tolvar::odbcpull
