// The Lotus reader: real worksheets of other programs against gnumeric's and libwps' readings
// of them, worksheets of other variants refused, and small damaged files that each break
// one rule.
#include "converter/formats/lotus/lotus_format.h"
#include "converter/core/tests/text_cut_cases.h"
#include "converter/formats/lotus/tests/lotus_test_support.h"

namespace tolvar::converter::testing {
namespace {

std::filesystem::path LotusFile(const std::string& name) {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/lotus/tests/testdata" / name;
}

lotus::LotusCells ReadLotusCells(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  auto read = lotus::ReadLotusCells(Source(bytes, name));
  if (const ReadError* error = std::get_if<ReadError>(&read)) {
    ADD_FAILURE() << name << ": " << error->message;
    return {};
  }
  return std::get<lotus::LotusCells>(read);
}

// Known differences, skipped: formula cells whose value is a text (B2 of the CRLF files):
// ssconvert computes the formula again and wks2csv prints "nan", while this reader keeps the
// stored value, which is no number, so the cell is empty; and wks2csv leaves a formula whose
// value is 0 empty (B2 of the write_ files).
TEST(LotusRead, RealFilesMatchOtherReaders) {
  const RealFile files[] = {
      {"write_L1.wks", OutsideReader::Ssconvert, {}},
      {"write_L1.wks", OutsideReader::Wks2csv, {{1, 1}}},
      {"write_L2.wk1", OutsideReader::Ssconvert, {}},
      {"write_L2.wk1", OutsideReader::Wks2csv, {{1, 1}}},
      {"crlfq9.wks", OutsideReader::Ssconvert, {}},
      {"crlfq9.wks", OutsideReader::Wks2csv, {}},
      {"CRLFR9.WK1", OutsideReader::Ssconvert, {{1, 1}}},
      {"CRLFR9.WK1", OutsideReader::Wks2csv, {{1, 1}}},
      {"crlfq9.wk1", OutsideReader::Ssconvert, {{1, 1}}},
      {"crlfq9.wk1", OutsideReader::Wks2csv, {{1, 1}}},
  };
  CompareWithOutsideReaders(files, LotusFile(""), [](const std::filesystem::path& path) {
    return ReadLotusCells(ReadBytes(path), path.filename().string()).cells;
  });
}

// The whole conversion of a real file: names from the first row, a date kept as its day number.
TEST(LotusRead, ConvertsRealFileToText) {
  TempFolder folder;
  const ConverterRun run = RunConverter({LotusFile("write_L2.wk1").string(), (folder / "out.csv").string()}, folder.path());
  EXPECT_EQ(run.exitCode, 0) << run.messages;
  const std::string csv = ReadFile(folder / "out.csv");
  EXPECT_NE(csv.find("41689"), std::string::npos) << csv;
  EXPECT_NE(csv.find("sheetjs"), std::string::npos) << csv;
}

// Files of other variants of the family: refused with a clear message, never half read.
TEST(LotusRead, OtherVariantsAreRefused) {
  struct Case {
    const char* name;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      // Works spreadsheet: Lotus BOF, then Works records past type 255.
      {"crlfw4_2.wks", 5, "Error: Not a valid Lotus file %s: record type 21509 is not of a Lotus worksheet at byte 6!\n"},
      // Works spreadsheet that begins with another record; Lotus 1-2-3 release 3.
      {"crlfw4_3.wks", 3, nullptr},
      {"write_L3.wk3", 3, nullptr},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = LotusFile(c.name).string();
    const ConverterRun run = RunConverter({path, (folder / "out.csv").string()}, folder.path());
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.messages;
    if (c.message != nullptr) {
      EXPECT_EQ(run.messages.find(Sprintf(c.message, path.c_str())), 0u) << run.messages;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "out.csv")) << c.name;
  }
}

std::string Bof(std::uint16_t version = 0x0406) { return LotusRecord(0, Word(version)); }
std::string Range(int fc, int fr, int lc, int lr) { return LotusRecord(6, Word(fc) + Word(fr) + Word(lc) + Word(lr)); }
std::string Cell(int column, int row) { return std::string(1, '\xFF') + Word(column) + Word(row); }
std::string Number(int column, int row, double v) { return LotusRecord(14, Cell(column, row) + Real(v)); }
std::string Label(int column, int row, const std::string& text) {
  return LotusRecord(15, Cell(column, row) + "'" + text + std::string(1, '\0'));
}

// A declared range that starts past A1 holds its cells where the records put them.
TEST(LotusRead, RangeThatDoesNotStartAtA1) {
  const std::string file = Bof() + Range(1, 2, 3, 4) + Label(1, 2, "Height") + Label(3, 2, "Site") + Number(1, 3, 1.5) +
                           Label(3, 3, "north") + Number(1, 4, 2.5) + Label(3, 4, "south") + LotusRecord(1, "");
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  TestState t;
  ASSERT_FALSE(ReadLotusFile(t.state, Source(bytes, "offset.wk1"))) << t.messages.str();
  ASSERT_TRUE(t.state.current);
  const DataSet& data = *t.state.current;
  ASSERT_EQ(data.ColumnCount(), 2);
  EXPECT_EQ(data.rowCount, 2);
  EXPECT_EQ(data.ColumnAt(1)->name, "Height");
  EXPECT_EQ(data.ColumnAt(1)->numbers, (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(data.ColumnAt(2)->texts[1], "south");
}

// A text longer than a cell holds is cut, trimmed or not, and its column says so once.
TEST(LotusRead, TextsCutToACellAreSaidByColumn) {
  for (const testing::TextCutCase& c : testing::TextCutCases(true)) {
    const std::string file = Bof() + Range(0, 0, 0, 2) + Label(0, 0, "Remark") + Label(0, 1, c.stored) +
                             Label(0, 2, c.stored) + LotusRecord(1, "");
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    TestState t;
    t.state.settings.trimTexts = c.trim;
    ASSERT_FALSE(ReadLotusFile(t.state, Source(bytes, "long.wk1"))) << c.what << ": " << t.messages.str();
    ASSERT_TRUE(t.state.current) << c.what;
    EXPECT_EQ(t.state.current->ColumnAt(1)->texts[0], c.kept) << c.what;
    const bool said = t.messages.str().find(testing::TextCutWarning("Remark")) != std::string::npos;
    EXPECT_EQ(said, c.cut) << c.what << ": " << t.messages.str();
  }
}

// Each damaged file breaks one rule: a clean error naming the byte, nothing read, nothing
// allocated for what the file cannot hold.
TEST(LotusRead, DamagedFilesGiveCleanErrors) {
  struct Case {
    const char* what;
    std::string bytes;
    ExitCode code;
    const char* message;
  };
  const std::string start = Bof() + Range(0, 0, 3, 3);
  const Case cases[] = {
      {"record past the end", start + Number(0, 0, 1).substr(0, 12), ExitCode::ReadFailed,
       "Error: Lotus file bad.wk1 ends inside its header, at byte 30!\n"},
      {"huge length", start + LotusRecord(14, "").substr(0, 2) + "\xFF\xFF" + "abc", ExitCode::ReadFailed,
       "Error: Lotus file bad.wk1 ends inside its header, at byte 25!\n"},
      {"header cut", start + "\x0E", ExitCode::ReadFailed, "Error: Lotus file bad.wk1 ends inside its header, at byte 19!\n"},
      {"no BOF", Range(0, 0, 1, 1), ExitCode::ReadFailed,
       "Error: Not a valid Lotus file bad.wk1: the file does not begin with a BOF record at byte 0!\n"},
      {"wrong version", Bof(0x0407) + Range(0, 0, 1, 1), ExitCode::ReadFailed,
       "Error: Not a valid Lotus file bad.wk1: BOF record of version 0x0407 at byte 0!\n"},
      {"second BOF", start + LotusRecord(0, ""), ExitCode::ReadFailed,
       "Error: Not a valid Lotus file bad.wk1: a second BOF record at byte 18!\n"},
      {"cell before RANGE", Bof() + Number(0, 0, 1), ExitCode::ReadFailed,
       "Error: Not a valid Lotus file bad.wk1: cell record before the RANGE record at byte 6!\n"},
      {"cell outside", start + Number(4, 0, 1), ExitCode::ReadFailed,
       "Error: Not a valid Lotus file bad.wk1: cell E1 outside the declared range at byte 18!\n"},
      {"cell outside, three letters", start + Number(702, 0, 1), ExitCode::ReadFailed,
       "Error: Not a valid Lotus file bad.wk1: cell AAA1 outside the declared range at byte 18!\n"},
      {"short number", start + LotusRecord(14, Cell(0, 0) + "1234"), ExitCode::ReadFailed,
       "Error: Not a valid Lotus file bad.wk1: cell record 14 shorter than its fields at byte 18!\n"},
      {"long body", start + LotusRecord(200, std::string(513, 'x')), ExitCode::ReadFailed,
       "Error: Not a valid Lotus file bad.wk1: record 200 is 513 bytes long at byte 18!\n"},
      {"too many cells", Bof() + Range(0, 0, 999, 65535) + Number(0, 0, 1), ExitCode::SheetTooLarge,
       "Error: Too much data in Lotus file for SheetMill to handle!\n"},
      {"no data", start + LotusRecord(1, ""), ExitCode::ReadFailed, ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    TestState t;
    const ReadResult result = ReadLotusFile(t.state, Source(bytes, "bad.wk1"));
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->code, c.code) << c.what;
    EXPECT_EQ(result->message, c.message) << c.what;
    EXPECT_FALSE(t.state.current) << c.what;
  }
}

// Numbers that are not numbers leave their cell empty; an INTEGER is signed.
TEST(LotusRead, NumbersKeptAsTheFormatMeansThem) {
  const std::string file = Bof() + Range(0, 0, 0, 4) + Label(0, 0, "X") +
                           LotusRecord(13, Cell(0, 1) + Word(0xFFFF)) + Number(0, 2, std::nan("")) +
                           Number(0, 3, -1e307) + Number(0, 4, 7.25);
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  TestState t;
  ASSERT_FALSE(ReadLotusFile(t.state, Source(bytes, "n.wk1")));
  ASSERT_TRUE(t.state.current);
  EXPECT_EQ(t.state.current->ColumnAt(1)->numbers, (std::vector<double>{-1, kMissingValue, kMissingValue, 7.25}));
}

// A real worksheet (A1:B2: labels in A1, B1 and A2, a formula in B2) cut short: before its
// first cell it is refused at the byte where it ends; after it the cells read are kept and
// the last of them is named.
TEST(LotusRead, CutFilesKeepTheCellsRead) {
  const std::string file = ReadFile(LotusFile("CRLFR9.WK1"));
  const struct {
    std::size_t at;
    std::string said;  // the error, or the warning when read
  } cuts[] = {
      {300, "Error: Lotus file cut.wk1 ends inside its header, at byte 300!\n"},
      {447, "Error: Lotus file cut.wk1 ends inside its header, at byte 447!\n"},
      {481, "Warning: Reading of Lotus file cut.wk1 stopped at byte 481, after cell B1 of its range A1:B2: the file "
            "ends without its end record; the cells read so far are kept!\n"},
      {490, "Warning: Reading of Lotus file cut.wk1 stopped at byte 481, after cell B1 of its range A1:B2: a record "
            "runs past the end of the file; the cells read so far are kept!\n"},
      {556, "Warning: Reading of Lotus file cut.wk1 stopped at byte 556, after cell B2 of its range A1:B2: the file "
            "ends without its end record; the cells read so far are kept!\n"},
      {file.size(), ""},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.at);
    const std::string bytes = file.substr(0, cut.at);
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    TestState t;
    const ReadResult result = ReadLotusFile(t.state, Source(data, "cut.wk1"));
    if (cut.said.starts_with("Error")) {
      ASSERT_TRUE(result);
      EXPECT_EQ(result->message, cut.said);
      continue;
    }
    EXPECT_FALSE(result);
    // The warning comes first, before the line that names the cells read.
    const std::string messages = t.messages.str();
    EXPECT_EQ(messages.substr(0, messages.find("Data read from")), cut.said);
  }
}

}  // namespace
}  // namespace tolvar::converter::testing
