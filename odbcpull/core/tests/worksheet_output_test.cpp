// The worksheet of a fetched data set: limits, factors the file cannot hold, missing values.
#include "converter/core/byte_io.h"
#include "converter/core/state.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "odbcpull/core/retrieval_file.h"
#include "odbcpull/core/worksheet_output.h"
#include "platform/conventions/codepage.h"
#include "testing/non_ascii_path.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include <fstream>
#include <set>
#include <sstream>

namespace tolvar::odbcpull {
namespace {

class RecordingUi final : public RetrievalUi {
 public:
  void Error(const std::string& text) override { messages.push_back(text); }
  void Note(const std::string& text) override { messages.push_back(text); }
  void ShowDiagnostics(const std::vector<Diagnostic>&, bool) override {}
  bool Ask(const std::string& question, const std::string&, const std::string&) override {
    messages.push_back(question);
    return overwrite;
  }
  std::optional<std::string> ChooseConnection() override { return std::nullopt; }
  std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
  void SelectData(QueryContext&) override {}
  void EditSql(QueryContext&) override {}
  std::optional<std::string> ChooseRetrievalFile(const std::string&, const std::string&) override { return std::nullopt; }
  std::vector<std::string> messages;
  bool overwrite = false;  // the answer to the overwrite question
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
  EXPECT_EQ(ui.messages.back(),
            "Error: Too many columns in ODBC.WOR to save.\nTolvar has a maximum of 127 columns.\n"
            "Use a columns selection to save.");
  EXPECT_FALSE(std::filesystem::exists(folder / "rows.wor"));
  EXPECT_FALSE(std::filesystem::exists(folder / "columns.wor"));
  auto most = Numbers(50175, 1);
  EXPECT_TRUE(WriteOdbcWorksheet(*most, folder / "most.wor", ui));
}

// The error once, then a warning for each column made level numbers, each a message of its own.
// The overwrite question names the worksheet by at most 60 bytes of its path, a failed write
// by at most 100: a long path of non-ASCII letters is cut before a letter, not inside it.
TEST(OdbcWorksheet, AMessageCutsALongPathBeforeALetterNotInsideIt) {
  testkit::TemporaryFolder folder("odbcpull-wor");
  auto numbers = Numbers(3, 1);
  RecordingUi ui;
  const std::filesystem::path existing = testkit::PathSplitAt(folder.Path(), 60, ".wor");
  std::ofstream(existing) << "keep me";
  EXPECT_FALSE(WriteOdbcWorksheet(*numbers, existing, ui));
  const std::filesystem::path nowhere = testkit::PathSplitAt(folder.Path(), 100, "") / "q.wor";
  EXPECT_FALSE(WriteOdbcWorksheet(*numbers, nowhere, ui));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{
                             "Warning: Overwriting " + existing.string().substr(0, 59) +
                                 " will lose the Tolvar Strings, Constants and SSP matrix!\n\n"
                                 "Are you sure you want to do this?",
                             "Error: In Write TOLVAR File - could not open file " + nowhere.string().substr(0, 99) +
                                 " (No such file or directory)"}));
  for (const std::string& message : ui.messages) EXPECT_TRUE(conv::IsValidUtf8(message)) << message;
}

// A file that opens but whose bytes do not go in (past a file-size limit) is said as a write
// that failed, not as a file that could not be opened; the old file stays. The worksheet and the
// retrieval file alike.
TEST(OdbcWorksheet, AWriteThatFailsIsSaidAsOneAndKeepsTheOldFile) {
  testkit::TemporaryFolder folder("odbcpull-wor");
  auto numbers = Numbers(2000, 3);
  struct Case {
    const char* what;
    std::filesystem::path file;
    std::function<std::string()> write;
    std::string said;
  };
  const Case cases[] = {
      {"a worksheet", folder / "rows.wor",
       [&] {
         RecordingUi ui;
         ui.overwrite = true;
         EXPECT_FALSE(WriteOdbcWorksheet(*numbers, folder / "rows.wor", ui));
         return ui.messages.empty() ? std::string() : ui.messages.back();
       },
       "Error: In Write TOLVAR File - could not write file " + (folder / "rows.wor").string() + " (File too large)"},
      {"a retrieval file", folder / "query.tdb",
       [&] {
         std::string error;
         EXPECT_FALSE(WriteRetrievalFile(folder / "query.tdb", "DSN=sales;", std::string(64, 'S'), error));
         return error;
       },
       "Error: In Write ODBC Retrieval File - could not write file " + (folder / "query.tdb").string() +
           " (File too large)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(c.file) << "old";
    void (*const handler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    const rlimit small{16, previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string said = c.write();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, handler);
    EXPECT_EQ(said, c.said);
    std::ifstream in(c.file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  }
}

TEST(OdbcWorksheet, TextsOfManyValuesBecomeLevelNumbersWithTheirWarningsAndMissingStaysMissing) {
  testkit::TemporaryFolder folder("odbcpull-wor");
  RecordingUi ui;
  auto set = Numbers(300, 1);
  set->columns[1]->numbers[5] = converter::kMissingValue;
  for (const char* name : {"t", "u"}) {
    converter::DataColumn* text = converter::NewColumn(*set, converter::ColumnKind::Text, name, 80);
    text->texts = converter::TextValues(300);
    for (std::size_t i = 0; i < 300; ++i) text->texts.Set(i, "value " + std::to_string(i));
  }
  ASSERT_TRUE(WriteOdbcWorksheet(*set, folder / "many.wor", ui));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Error: Factors with more than 223 labels are not supported by Tolvar!",
                                                   "Factor t converted to numeric levels",
                                                   "Factor u converted to numeric levels"}));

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

// A 32-bit integer word of the file at `offset`.
std::int32_t IntegerAt(const std::string& file, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(file[offset + i])) << (8 * i);
  return static_cast<std::int32_t>(value);
}

// The label columns are as long as the longest of them (none without labels) and their cells
// 8 characters and a CR, wider only where a label is longer, so that no label is cut; the
// constants follow the last cell, and the labels read back whole.
TEST(OdbcWorksheet, LabelCellsHoldEachLabelWholeAndTheColumnsAreAsLongAsTheLongest) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;  // one text column beside a number column; none when empty
    std::int32_t labelColumns, labelRows, cellWidth, inUse;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"numbers only", {}, 5, 0, 8, 0, {}},
      {"short labels", {"b", "a", "a ", "b"}, 6, 2, 8, 1, {"a", "b"}},
      {"a label of 8", {"eighteen", "x", "eighteen", "x"}, 6, 2, 8, 1, {"eighteen", "x"}},
      {"a longer label", {"a long label text", "x", "x", "x"}, 6, 2, 17, 1, {"a long label text", "x"}},
  };
  testkit::TemporaryFolder folder("odbcpull-wor");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingUi ui;
    auto set = Numbers(4, 1);
    if (!c.texts.empty()) {
      converter::DataColumn* text = converter::NewColumn(*set, converter::ColumnKind::Text, "t", 80);
      text->texts = converter::TextValues(c.texts.size());
      for (std::size_t i = 0; i < c.texts.size(); ++i) text->texts.Set(i, c.texts[i]);
    }
    const std::filesystem::path path = folder / "labels.wor";
    std::filesystem::remove(path);
    ASSERT_TRUE(WriteOdbcWorksheet(*set, path, ui));
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    converter::FileBytes bytes;
    std::string error;
    ASSERT_TRUE(bytes.Load(path, error));
    const std::string file(bytes.bytes().begin(), bytes.bytes().end());
    EXPECT_EQ(IntegerAt(file, 175), c.cellWidth);  // the header's label width
    const std::int32_t item = c.cellWidth + 1;
    const std::int32_t labelStart = IntegerAt(file, 200 + 2 * 5) + 810;
    const std::int32_t L[6] = {IntegerAt(file, 230), IntegerAt(file, 235), IntegerAt(file, 240),
                               IntegerAt(file, 245), IntegerAt(file, 250), IntegerAt(file, 255)};
    EXPECT_EQ((std::vector<std::int32_t>(L, L + 6)),
              (std::vector<std::int32_t>{c.labelColumns, c.labelRows, labelStart, c.labelRows * item, item, c.inUse}));
    EXPECT_EQ(IntegerAt(file, 270), labelStart + c.labelColumns * c.labelRows * item);  // the constants

    std::ostringstream said;
    converter::ConverterState state(said, std::filesystem::path());
    ASSERT_FALSE(converter::ReadWorksheetFile(state, converter::ByteSource{"labels.wor", bytes.bytes()}));
    const converter::DataSet& back = *state.current;
    ASSERT_EQ(back.ColumnCount(), c.texts.empty() ? 1 : 2);
    if (!c.texts.empty()) {
      EXPECT_EQ(back.columns[2]->labels, c.labels);
    }
  }
}

}  // namespace
}  // namespace tolvar::odbcpull
