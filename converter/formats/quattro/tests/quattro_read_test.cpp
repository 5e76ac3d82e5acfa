// The Quattro reader: real WQ1 files and notebooks of other programs against gnumeric's and
// libwps' readings, the sheet and range arguments on a notebook of two sheets, both label
// layouts, and small damaged files that each break one rule.
#include "converter/formats/lotus/tests/lotus_test_support.h"
#include "converter/formats/quattro/quattro_format.h"

namespace tolvar::converter::testing {
namespace {

std::filesystem::path QuattroFile(const std::string& name) {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/quattro/tests/testdata" / name;
}

quattro::Notebook ReadBook(const std::string& bytes, const std::string& name) {
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  auto read = quattro::ReadNotebook(Source(data, name), name);
  if (const ReadError* error = std::get_if<ReadError>(&read)) {
    ADD_FAILURE() << name << ": " << error->message;
    return {};
  }
  return std::get<quattro::Notebook>(std::move(read));
}

// Known differences, skipped: B2 is a formula. In the WQ1 files and in write_qpw.wb1 wks2csv
// leaves a formula whose value is 0 empty or prints "nan" for one whose value is a text,
// which this reader takes from the STRING record after the formula (as ssconvert does).
TEST(QuattroRead, RealFilesMatchOtherReaders) {
  const RealFile files[] = {
      {"write_qpdos.wq1", OutsideReader::Wks2csv, {{1, 1}}},  // ssconvert cannot read WQ1
      {"crlfq9.wq1", OutsideReader::Wks2csv, {{1, 1}}},
      {"write_qpw.wb1", OutsideReader::Ssconvert, {}},
      {"write_qpw.wb1", OutsideReader::Wks2csv, {{1, 1}}},
      {"crlfq9.wb1", OutsideReader::Ssconvert, {}},
      {"crlfq9.wb2", OutsideReader::Ssconvert, {}},
      {"write_6.wb2", OutsideReader::Ssconvert, {}},
  };
  CompareWithOutsideReaders(files, QuattroFile(""), [](const std::filesystem::path& path) {
    return ReadBook(ReadFile(path), path.filename().string()).cells;
  });
}

// Whole conversions: a WQ1 file, a notebook, and the notebook stream of a compound file
// (handed over by the Excel reader).
TEST(QuattroRead, ConvertsRealFiles) {
  TempFolder folder;
  for (const char* name : {"write_qpdos.wq1", "write_6.wb2", "write_8.wb3", "crlfq9.wb3"}) {
    std::filesystem::remove(folder / "out.csv");
    const ConverterRun run = RunConverter({QuattroFile(name).string(), (folder / "out.csv").string()}, folder.path());
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.messages;
    const std::string csv = ReadFile(folder / "out.csv");
    EXPECT_NE(csv.find(std::string(name).find("crlf") == 0 ? "abcdef" : "sheetjs"), std::string::npos) << name << csv;
  }
}

// The first `n` tab-separated fields of each line of a text.
std::vector<std::string> FirstColumns(const std::string& text, std::size_t n) {
  std::vector<std::string> fields;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream cells(line);
    std::string cell;
    for (std::size_t k = 0; k < n && std::getline(cells, cell, '\t'); ++k) fields.push_back(cell);
  }
  return fields;
}

std::string Bof(std::uint16_t version) { return LotusRecord(0, Word(version)); }
std::string Range(int fc, int fr, int lc, int lr) { return LotusRecord(6, Word(fc) + Word(fr) + Word(lc) + Word(lr)); }
std::string Byte(int v) { return std::string(1, static_cast<char>(v)); }

// Notebook cells: the column word carries the sheet in its high byte.
std::string Number(int sheet, int column, int row, double v) {
  return LotusRecord(14, Word(static_cast<std::uint16_t>(sheet << 8 | column)) + Word(row) + Word(0) + Real(v));
}
std::string Label(int sheet, int column, int row, const std::string& text) {
  return LotusRecord(15, Word(static_cast<std::uint16_t>(sheet << 8 | column)) + Word(row) + Word(0) + "'" + text + Byte(0));
}
std::string Name(const std::string& name, int sheet, int fc, int fr, int lc, int lr) {
  return LotusRecord(11, Word(0) + Byte(1) + Byte(static_cast<int>(name.size())) + name + Word(0x1000) + Byte(fc) +
                             Byte(sheet) + Word(fr) + Byte(lc) + Byte(sheet) + Word(lr));
}
std::string Sheet(int number, const std::string& name, const std::string& cells) {
  return LotusRecord(202, Byte(number)) + LotusRecord(204, name) + cells + LotusRecord(203, Byte(number));
}

// Two sheets of a value column X and a column Y; sheet 2 has the named range PLOTS (B2:B3).
std::string TwoSheets() {
  std::string first = Label(0, 0, 0, "X") + Label(0, 1, 0, "Y");
  std::string second = first;
  for (int r = 1; r <= 3; ++r) {
    first += Number(0, 0, r, r) + Number(0, 1, r, 10 * r);
    second += Number(1, 0, r, 100 + r) + Number(1, 1, r, 1000 + r);
  }
  return Bof(0x1002) + Range(0x0000, 0, 0x0103, 9) + Sheet(0, "Budget", first) + Sheet(1, "Budget2", second) +
         Name("plots", 1, 1, 1, 1, 2) + LotusRecord(1, "");
}

// What the sheet and range arguments read from the notebook: the first column's values.
TEST(QuattroRead, SheetAndRangeArguments) {
  struct Case {
    const char* sheet;
    const char* range;
    std::vector<double> firstColumn;
  };
  const Case cases[] = {
      {"", "", {1, 2, 3}},
      {"2", "", {101, 102, 103}},
      {"S:BUDGET2", "", {101, 102, 103}},
      {"s:budget", "", {1, 2, 3}},
      {"R:PLOTS", "A1:A4", {1001, 1002}},  // a named range brings its sheet and bounds
      {"2", "B2:B3", {1001, 1002}},
      {"1", "A3", {2, 3}},
      {"1", "2:3", {1, 2}},
  };
  const std::string file = TwoSheets();
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  for (const Case& c : cases) {
    TestState t;
    t.state.sheet = c.sheet;
    t.state.range = c.range;
    ASSERT_FALSE(ReadQuattroFile(t.state, Source(bytes, "two.wb2"))) << c.sheet << t.messages.str();
    ASSERT_TRUE(t.state.current) << c.sheet << " " << c.range;
    EXPECT_EQ(t.state.current->ColumnAt(1)->numbers, c.firstColumn) << c.sheet << " " << c.range;
  }
}

TEST(QuattroRead, ChoosesSheetByArgument) {
  SheetSelection selection;
  for (const char* name : {"BUDGET", "BUDGET2", "COSTS"}) selection.AddSheet(name, 0, 0);
  selection.AddNamedRange("PLOTS", 0, 0, 0, 1, 1);
  const std::pair<const char*, std::int32_t> cases[] = {
      {"", 0},          {"2", 1},     {"9", 3},          {"S:BUDGET2", 1}, {"S:BUDGET", 0}, {"budget2", 1},
      {"R:PL", 3},      {"PLOTS", 3}, {"S:PLOTS", 0},    {"C", 2},         {"Z", 3},        {"02", 0},
  };
  for (const auto& [argument, chosen] : cases) EXPECT_EQ(quattro::ChooseSheet(selection, argument), chosen) << argument;
}

TEST(QuattroRead, ListsSheetsAndNamedRanges) {
  TestState t;
  t.state.options.listSheets = true;
  const std::string file = TwoSheets();
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  ASSERT_FALSE(ReadQuattroFile(t.state, Source(bytes, "/data/two.wb2")));
  EXPECT_EQ(t.messages.str(), "File: /data/two.wb2\nSheets: 2\nBUDGET\nBUDGET2\nNamed Ranges: 1\nPLOTS\n");

  TestState w;
  w.state.options.listSheets = true;
  const auto wq1 = ReadBytes(QuattroFile("write_qpdos.wq1"));
  ASSERT_FALSE(ReadQuattroFile(w.state, Source(wq1, "/data/budget.wq1")));
  EXPECT_EQ(w.messages.str(), "File: /data/budget.wq1\nSheets: 1\nbudget (WQ1 File)\nNamed Ranges: 0\n");
}

// Quattro DOS writes a count byte before a label's text, Lotus ends the text with a zero
// byte, this program does both. All read the same.
TEST(QuattroRead, BothLabelLayouts) {
  auto cell = [](int column, int row) { return Byte(0xFF) + Word(column) + Word(row); };
  const std::string file = Bof(quattro::kWq1Version) + Range(0, 0, 2, 1) +
                           LotusRecord(15, cell(0, 0) + "'" + Byte(3) + "abc") +
                           LotusRecord(15, cell(1, 0) + "'" + "abc" + Byte(0)) +
                           LotusRecord(15, cell(2, 0) + "'" + Byte(3) + "abc" + Byte(0)) +
                           LotusRecord(51, cell(0, 1) + Byte(4) + "a\r\nb") + LotusRecord(51, cell(1, 1) + "xyz" + Byte(0));
  const quattro::Notebook book = ReadBook(file, "labels.wq1");
  ASSERT_EQ(book.cells.size(), 5u);
  for (std::size_t k : {0, 1, 2}) EXPECT_EQ(book.cells[k].text, "abc") << k;
  EXPECT_EQ(book.cells[3].text, "a\r\nb");
  EXPECT_EQ(book.cells[4].text, "xyz");
}

TEST(QuattroRead, DamagedFilesGiveCleanErrors) {
  struct Case {
    const char* what;
    std::string bytes;
    ExitCode code;
    const char* message;
  };
  const std::string start = Bof(0x1002) + Range(0, 0, 3, 3);  // 18 bytes
  const std::string prefix = "Error: Not a valid Quattro file bad.wb2: ";
  const Case cases[] = {
      {"record past the end", start + Number(0, 0, 0, 1).substr(0, 12), ExitCode::ReadFailed,
       "Error: Quattro file bad.wb2 ends inside its header, at byte 30!\n"},
      {"huge length", start + Word(14) + Word(0xFFFF) + "abc", ExitCode::ReadFailed,
       "Error: Quattro file bad.wb2 ends inside its header, at byte 25!\n"},
      {"no BOF", Range(0, 0, 1, 1), ExitCode::ReadFailed, "the file does not begin with a BOF record at byte 0!\n"},
      {"second BOF", start + Bof(0x1002), ExitCode::ReadFailed, "a second BOF record at byte 18!\n"},
      {"type above 1200", start + LotusRecord(1201, ""), ExitCode::ReadFailed,
       "record type 1201 is not of a Quattro file at byte 18!\n"},
      {"long body", start + LotusRecord(300, std::string(8193, 'x')), ExitCode::ReadFailed,
       "record 300 is 8193 bytes long at byte 18!\n"},
      {"sheet record length", start + LotusRecord(202, "ab"), ExitCode::ReadFailed,
       "sheet record not 1 byte long at byte 18!\n"},
      {"name outside a sheet", start + LotusRecord(204, "X"), ExitCode::ReadFailed,
       "sheet name outside a sheet at byte 18!\n"},
      {"cell before RANGE", Bof(0x1002) + Number(0, 0, 0, 1), ExitCode::ReadFailed,
       "cell record before the RANGE record at byte 6!\n"},
      {"cell outside", start + Number(0, 0, 4, 1), ExitCode::ReadFailed, "cell A5 outside the declared range at byte 18!\n"},
      {"short cell", start + LotusRecord(14, Word(0) + Word(0) + Word(0) + "1234"), ExitCode::ReadFailed,
       "cell record 14 shorter than its fields at byte 18!\n"},
      {"no RANGE", Bof(0x1002) + LotusRecord(1, ""), ExitCode::ReadFailed, "no RANGE record at byte 10!\n"},
      {"too many cells", Bof(quattro::kWq1Version) + Range(0, 0, 999, 65535), ExitCode::SheetTooLarge,
       "Error: Too much data in Quattro file for SheetMill to handle!\n"},
      {"password", start + LotusRecord(75, "xx"), ExitCode::ReadFailed,
       "Error: Quattro file bad.wb2 is protected by a password!\n"},
      {"no data", start + LotusRecord(1, ""), ExitCode::ReadFailed, ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    TestState t;
    const ReadResult result = ReadQuattroFile(t.state, Source(bytes, "bad.wb2"));
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->code, c.code) << c.what;
    const std::string expected = std::string(c.message).rfind("Error:", 0) == 0 || *c.message == '\0'
                                     ? std::string(c.message)
                                     : prefix + c.message;
    EXPECT_EQ(result->message, expected) << c.what;
    EXPECT_FALSE(t.state.current) << c.what;
  }
}

// Quattro Pro's WQ1 file (A1:D4, its cells column by column from byte 1163, the end record
// at 1365) cut short: before its first cell it is refused at the byte where it ends; after
// it the cells read are converted and the last of them is named.
TEST(QuattroRead, CutFilesKeepTheCellsRead) {
  const std::string file = ReadFile(QuattroFile("write_qpdos.wq1"));
  ASSERT_EQ(file.size(), 1369u);
  const struct {
    std::size_t at;
    std::string said;  // the error, or the warning when read
  } cuts[] = {
      {60, "Error: Quattro file CUT ends inside its header, at byte 60!\n"},
      {1163, "Error: Quattro file CUT ends inside its header, at byte 1163!\n"},
      {1288, "Warning: Reading of Quattro file CUT stopped at byte 1288, after cell C1 of its range A1:D4: the file "
             "ends without its end record; the cells read so far are kept!\n"},
      {1360, "Warning: Reading of Quattro file CUT stopped at byte 1348, after cell D2 of its range A1:D4: a record "
             "runs past the end of the file; the cells read so far are kept!\n"},
      {1365, "Warning: Reading of Quattro file CUT stopped at byte 1365, after cell D3 of its range A1:D4: the file "
             "ends without its end record; the cells read so far are kept!\n"},
      {1369, ""},
  };
  TempFolder folder;
  const ConverterRun whole = RunConverter({QuattroFile("write_qpdos.wq1").string(), (folder / "whole.tab").string()},
                                          folder.path());
  ASSERT_EQ(whole.exitCode, 0);
  const std::string all = ReadFile(folder / "whole.tab");
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.at);
    WriteFile(folder / "cut.wq1", file.substr(0, cut.at));
    std::filesystem::remove(folder / "cut.tab");
    const ConverterRun run = RunConverter({(folder / "cut.wq1").string(), (folder / "cut.tab").string()}, folder.path());
    const std::string name = (folder / "cut.wq1").string();
    std::string said = cut.said;
    if (const std::size_t at = said.find("CUT"); at != std::string::npos) said.replace(at, 3, name);
    if (cut.said.starts_with("Error")) {
      EXPECT_EQ(run.exitCode, 5);
      EXPECT_EQ(run.messages, said + " Error: No valid data in input file " + name + "!\n");
      continue;
    }
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.messages.starts_with(said)) << run.messages;
    // The first two columns are whole from the first cut on, and the last cut loses nothing.
    const std::string kept = ReadFile(folder / "cut.tab");
    EXPECT_EQ(FirstColumns(kept, 2), FirstColumns(all, 2));
    if (cut.at >= 1365) {
      EXPECT_EQ(kept, all);
    }
  }
}

}  // namespace
}  // namespace tolvar::converter::testing
