// Reading Quattro Pro notebooks: real ".qpw" files (their cells compared with what
// libwps's wks2csv reads from them), the way through the Excel reader's compound file, and
// small notebook streams built here record by record for the cases the real files lack.
#include "converter/core/cell_text.h"
#include "converter/core/driver.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/ole2.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/formats.h"
#include "converter/formats/quattro_pro/quattro_pro_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace tolvar::converter {
namespace {

using namespace testing;

std::filesystem::path Notebook(const std::string& name) {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/quattro_pro/tests/testdata" / name;
}

// The notebook stream of a compound file.
std::vector<std::uint8_t> NotebookStream(const std::vector<std::uint8_t>& file) {
  const excel::CompoundFile compound(file);
  const excel::DirectoryEntry* entry = compound.FindStream("NativeContent_MAIN");
  if (entry == nullptr) return {};
  std::vector<std::uint8_t> storage;
  const auto bytes = compound.ReadStream(*entry, storage, 1u << 26);
  return {bytes.begin(), bytes.end()};
}

// wks2csv's output: a heading line "Col1,Col2,...", then one line per row, every field
// quoted ("" inside a field is one quote).
std::vector<std::vector<std::string>> ParseQuotedCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = text.find('\n');
  if (at == std::string::npos) return rows;
  ++at;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (quoted) {
      if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') field.push_back('"'), ++at;
      else if (c == '"') quoted = false;
      else field.push_back(c);
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
    }
  }
  return rows;
}

// A date as wks2csv writes it ("02/19/14") as a day number counted from 30 December 1899.
std::optional<double> DayNumber(const std::string& text) {
  int m, d, y;
  char tail;
  if (std::sscanf(text.c_str(), "%2d/%2d/%2d%c", &m, &d, &y, &tail) != 3) return std::nullopt;
  y += y < 50 ? 2000 : 1900;
  // Days from civil (proleptic Gregorian), then the offset of 1899-12-30.
  y -= m <= 2;
  const int era = y / 400, yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + 25569.0;
}

TEST(QuattroProRead, FirstSheetOfEveryNotebookMatchesWks2csv) {
  if (!std::filesystem::exists("/usr/bin/wks2csv")) GTEST_SKIP() << "wks2csv (libwps-tools) is not installed";
  for (const char* name : {"write_9.qpw", "q9test.qpw", "q10test.qpw"}) {
    SCOPED_TRACE(name);
    const ProcessRun run = RunProcess({"/usr/bin/wks2csv", Notebook(name).string()});
    ASSERT_EQ(run.exitCode, 0);
    const auto expected = ParseQuotedCsv(run.output);
    ASSERT_FALSE(expected.empty());

    const auto stream = NotebookStream(ReadBytes(Notebook(name)));
    TestState t;
    t.state.settings.trimTexts = false;
    const auto cells = quattro_pro::ReadSheetCells(t.state, ByteSource{name, stream}, 0);
    ASSERT_TRUE(cells.has_value());
    std::map<std::pair<int, int>, quattro_pro::Cell> got;
    for (const auto& c : *cells) got[{c.row, c.column}] = c;

    std::size_t compared = 0;
    for (std::size_t r = 0; r < expected.size(); ++r) {
      for (std::size_t k = 0; k < expected[r].size(); ++k) {
        const std::string& want = expected[r][k];
        const auto it = got.find({static_cast<int>(r), static_cast<int>(k)});
        // A formula cell of write_9.qpw stores the value 0; wks2csv evaluates its formula to
        // an empty text. The stored value is what the notebook holds.
        if (std::string(name) == "write_9.qpw" && r == 1 && k == 1) {
          EXPECT_EQ(got.at({1, 1}).number, 0.0);
          ++compared;
          continue;
        }
        if (want.empty()) {
          EXPECT_TRUE(it == got.end() || (it->second.isText && it->second.text.empty())) << "R" << r << "C" << k;
          continue;
        }
        ASSERT_NE(it, got.end()) << "no cell at R" << r << "C" << k << " (" << want << ")";
        ++compared;
        char* end = nullptr;
        const double number = std::strtod(want.c_str(), &end);
        if (it->second.isText) {
          EXPECT_EQ(it->second.text, Utf8Prefix(want, kMaxTextLength)) << "R" << r << "C" << k;
        } else if (const auto day = DayNumber(want)) {
          EXPECT_EQ(it->second.number, *day) << "R" << r << "C" << k;
        } else {
          ASSERT_EQ(*end, '\0') << "R" << r << "C" << k << ": " << want << " is a number here";
          // wks2csv writes six significant digits.
          EXPECT_NEAR(it->second.number, number, std::fabs(number) * 6e-6) << "R" << r << "C" << k;
        }
      }
    }
    EXPECT_EQ(compared, got.size());
  }
}

// The driver: the compound file goes to the Excel reader, which hands the notebook stream on.
struct Conversion {
  int code = -1;
  std::string messages, output;
};
Conversion Convert(std::vector<std::string> args, const std::string& outputName = "out.csv") {
  TempFolder folder;
  Conversion run;
  std::ostringstream messages;
  const FormatRegistry formats = BuiltInFormats();
  args.insert(args.begin() + 1, (folder / outputName).string());
  run.code = SheetmillMain(args, messages, formats, DriverSettings{folder / "warnings.err"});
  run.messages = messages.str();
  run.output = ReadFile(folder / outputName);
  return run;
}

TEST(QuattroProRead, NotebooksConvertThroughTheCompoundFile) {
  const std::string q9 = Notebook("q9test.qpw").string();
  Conversion run = Convert({Notebook("write_9.qpw").string()});
  EXPECT_EQ(run.code, 0) << run.messages;
  EXPECT_NE(run.messages.find("Data read from " + Notebook("write_9.qpw").string() + " - A:"), std::string::npos)
      << run.messages;
  EXPECT_NE(run.output.find("sheetjs"), std::string::npos) << run.output;

  // /w lists every sheet of the count the notebook gives, named where it names them.
  run = Convert({q9 + "/w"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.messages.find("File: " + q9 + "\nSheets: 256\nNumbers\nWords\nLogic\nErrors\nE\n"), std::string::npos)
      << run.messages.substr(0, 300);
  EXPECT_NE(run.messages.find("Named Ranges: 0\n"), std::string::npos);

  // The second sheet: texts of up to 4,000 characters kept to 90.
  run = Convert({q9, "2"});
  EXPECT_EQ(run.code, 0) << run.messages;
  EXPECT_NE(run.messages.find(" - B:"), std::string::npos) << run.messages;
  EXPECT_NE(run.output.find("sesquipedalia is, in one sense of the word"), std::string::npos) << run.output;
}

// ---- Streams built record by record ---------------------------------------------------------

class StreamBuilder {
 public:
  StreamBuilder& Record(std::uint16_t type, const std::string& body) {
    U16(bytes_, type);
    U16(bytes_, static_cast<std::uint16_t>(body.size()));
    bytes_ += body;
    return *this;
  }
  StreamBuilder& Start(std::int16_t sheets) {
    std::string b = "QPW9";
    U16(b, 0);
    b += std::string(6, '\0');
    U16(b, static_cast<std::uint16_t>(sheets));
    return Record(1, b);
  }
  StreamBuilder& Sheet(std::uint16_t number, std::uint16_t firstColumn, std::uint16_t lastColumn,
                       std::uint32_t firstRow, std::uint32_t lastRow, const std::string& name = "") {
    std::string b;
    U16(b, number), U16(b, firstColumn), U16(b, lastColumn), U32(b, firstRow), U32(b, lastRow), U32(b, 0);
    if (!name.empty()) U16(b, static_cast<std::uint16_t>(name.size())), b += '\0', b += name, b += '\0';
    return Record(1537, b);
  }
  StreamBuilder& Column(std::uint16_t column) {
    std::string b;
    U16(b, column), U16(b, 0), U16(b, 0), U32(b, 0);
    return Record(2561, b);
  }
  StreamBuilder& Cells(std::uint32_t firstRow, std::uint32_t count, const std::string& groups) {
    std::string b;
    U32(b, firstRow), U32(b, count);
    return Record(3073, b + groups);
  }
  std::vector<std::uint8_t> bytes() const { return {bytes_.begin(), bytes_.end()}; }

  static void U16(std::string& s, std::uint16_t v) { s += static_cast<char>(v), s += static_cast<char>(v >> 8); }
  static void U32(std::string& s, std::uint32_t v) { U16(s, static_cast<std::uint16_t>(v)), U16(s, v >> 16); }
  static std::string Real(double v) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
  }
  // One string of the table (or a text cell's text): length, flags, characters, a zero.
  static std::string Text(const std::string& chars, std::uint8_t flags = 0, std::size_t length = std::string::npos) {
    std::string s;
    U16(s, static_cast<std::uint16_t>(length == std::string::npos ? chars.size() : length));
    s += static_cast<char>(flags);
    return s + chars + '\0';
  }
  static std::string Strings(const std::vector<std::string>& texts) {
    std::string b;
    U32(b, static_cast<std::uint32_t>(texts.size())), U32(b, 0), U32(b, 0);
    for (const std::string& t : texts) b += t;
    while (b.size() < 18) b += '\0';
    return b;
  }
  // A cell record: column, row (32 bits), then `rest`.
  static std::string Place(std::uint16_t column, std::uint32_t row, const std::string& rest) {
    std::string b;
    U16(b, column), U32(b, row);
    return b + rest;
  }

 private:
  std::string bytes_;
};
using SB = StreamBuilder;

std::map<std::pair<int, int>, quattro_pro::Cell> CellsOf(const std::vector<std::uint8_t>& stream, int sheet = 0) {
  TestState t;
  const auto cells = quattro_pro::ReadSheetCells(t.state, ByteSource{"built", stream}, sheet);
  std::map<std::pair<int, int>, quattro_pro::Cell> out;
  if (!cells) return out;
  for (const auto& c : *cells) out[{c.row, c.column}] = c;
  return out;
}

TEST(QuattroProRead, ColumnGroupsSeriesStringsAndMissingValues) {
  // Wide "Jan" (two bytes a character), then "Feb".
  const std::string jan = SB::Text(std::string("J\0a\0n\0", 6), 1, 3);
  std::string groups;
  groups += static_cast<char>(0x65);  // series (bit 5), repeat (bit 6), real
  SB::U16(groups, 4);
  groups += SB::Real(1.5) + SB::Real(0.5);
  groups += static_cast<char>(0x07), SB::U32(groups, 0);  // string number 0: empty
  groups += static_cast<char>(0x07), SB::U32(groups, 9);  // beyond the table: empty
  groups += static_cast<char>(0x87), SB::U16(groups, 0x1234), SB::U32(groups, 1);  // format word, then string 1
  groups += static_cast<char>(0x06), SB::U16(groups, 2);  // 16-bit string number
  groups += static_cast<char>(0x04), SB::U32(groups, 0x3FF00001);  // RK 0.01
  const auto stream = SB()
                          .Start(1)
                          .Record(1031, SB::Strings({jan, SB::Text("Feb")}))
                          .Sheet(0, 0, 3, 0, 20)
                          .Column(1)
                          .Cells(2, 9, groups)
                          .Record(2562, "")
                          // Stored missing value: empty in a value cell, kept in a formula's value.
                          .Record(3189, SB::Place(2, 0, std::string(2, '\0') + SB::Real(-1e307)))
                          .Record(3190, SB::Place(3, 0, std::string(2, '\0') + SB::Real(-1e307)))
                          .Record(3187, SB::Place(2, 1, std::string(2, '\0') + "\xFE\xFF"))
                          .Record(3186, SB::Place(3, 1, std::string(2, '\0') + SB::Text("  x  y ")))
                          .Record(1538, "")
                          .bytes();
  const auto cells = CellsOf(stream);
  const auto number = [&](int r, int c) { return cells.at({r, c}).number; };
  EXPECT_EQ(number(2, 1), 1.5);
  EXPECT_EQ(number(3, 1), 2.0);
  EXPECT_EQ(number(4, 1), 2.5);
  EXPECT_EQ(number(5, 1), 3.0);
  EXPECT_FALSE(cells.contains({6, 1}));
  EXPECT_FALSE(cells.contains({7, 1}));
  EXPECT_EQ(cells.at({8, 1}).text, "Jan");
  EXPECT_EQ(cells.at({9, 1}).text, "Feb");
  EXPECT_DOUBLE_EQ(number(10, 1), 0.01);
  EXPECT_FALSE(cells.contains({0, 2}));
  EXPECT_EQ(number(0, 3), -1e307);
  EXPECT_EQ(number(1, 2), -2.0);
  EXPECT_EQ(cells.at({1, 3}).text, "x y");
}

TEST(QuattroProRead, OnlyTheChosenSheetIsRead) {
  std::string one, two;
  one += static_cast<char>(0x02), SB::U16(one, 11);
  two += static_cast<char>(0x02), SB::U16(two, 22);
  const auto stream = SB()
                          .Start(3)
                          .Sheet(0, 0, 0, 0, 0, "First")
                          .Column(0)
                          .Cells(0, 1, one)
                          .Record(1538, "")
                          .Sheet(1, 0, 0, 0, 0)
                          .Column(0)
                          .Cells(0, 1, two)
                          .Record(1538, "")
                          .bytes();
  EXPECT_EQ(CellsOf(stream, 0).at({0, 0}).number, 11);
  EXPECT_EQ(CellsOf(stream, 1).at({0, 0}).number, 22);
  EXPECT_TRUE(CellsOf(stream, 2).empty());  // a sheet of the count without a sheet record

  TestState t;
  t.state.sheet = "R:";  // the last sheet: it has no cells
  ASSERT_FALSE(ReadQuattroProFile(t.state, ByteSource{"n.qpw", stream}));
  EXPECT_EQ(t.state.current, nullptr);
  TestState second;
  second.state.sheet = "2";
  ASSERT_FALSE(ReadQuattroProFile(second.state, ByteSource{"n.qpw", stream}));
  ASSERT_NE(second.state.current, nullptr);
  EXPECT_EQ(second.state.current->columns.at(1)->numbers.at(0), 22);
}

// Cells of a repeated group name one string of the table: each keeps its text.
TEST(QuattroProRead, CellsThatShareAStringEachKeepIt) {
  std::string groups;
  groups += static_cast<char>(0x47), SB::U16(groups, 3);  // three string numbers, all 1
  for (int k = 0; k < 3; ++k) SB::U32(groups, 1);
  const auto stream = SB()
                          .Start(1)
                          .Record(1031, SB::Strings({SB::Text("north")}))
                          .Sheet(0, 0, 0, 0, 2)
                          .Column(0)
                          .Cells(0, 3, groups)
                          .Record(2562, "")
                          .Record(1538, "")
                          .bytes();
  TestState t;
  t.state.options.noNamesRow = true;
  const ReadResult result = ReadQuattroProFile(t.state, ByteSource{"shared.qpw", stream});
  ASSERT_FALSE(result) << result->message;
  ASSERT_NE(t.state.current, nullptr) << t.messages.str();
  ASSERT_EQ(t.state.current->rowCount, 3);
  for (std::int64_t r = 0; r < 3; ++r) EXPECT_EQ(*GetCellText(*t.state.current, 1, r), "north") << r;
}

// Every malformed stream is refused as a file without valid data: no crash, no large block.
// (A stream that stops inside a record is read up to it: see the damaged notebooks below.)
TEST(QuattroProRead, MalformedStreamsAreRefused) {
  std::string tooMany;
  tooMany += static_cast<char>(0x42), SB::U16(tooMany, 60000);  // 60,000 rows claimed by 3 bytes
  std::string outside;
  outside += static_cast<char>(0x02), SB::U16(outside, 1);
  std::string hugeTable;
  SB::U32(hugeTable, 0xFFFFFFFF), SB::U32(hugeTable, 0), SB::U32(hugeTable, 0), hugeTable += std::string(6, '\0');
  const struct {
    const char* what;
    std::vector<std::uint8_t> stream;
  } cases[] = {
      {"no notebook start", SB().Sheet(0, 0, 0, 0, 0).bytes()},
      {"a second start", SB().Start(1).Start(1).bytes()},
      {"no sheets", SB().Start(0).bytes()},
      {"a string count beyond the record", SB().Start(1).Record(1031, hugeTable).bytes()},
      {"a string running past its record", SB().Start(1).Record(1031, SB::Strings({SB::Text("abc", 0, 200)})).bytes()},
      {"a short sheet record", SB().Start(1).Record(1537, std::string(10, '\0')).bytes()},
      {"a grid above the size limit", SB().Start(1).Sheet(0, 0, 255, 0, 4'000'000).bytes()},
      {"cells past the column record", SB().Start(1).Sheet(0, 0, 0, 0, 100).Column(0).Cells(0, 5, tooMany).bytes()},
      {"a cell below the sheet", SB().Start(1).Sheet(0, 0, 0, 0, 0).Column(0).Cells(3, 1, outside).bytes()},
      {"a cell right of the sheet", SB().Start(1).Sheet(0, 0, 0, 0, 9).Column(4).Cells(0, 1, outside).bytes()},
      {"a short number cell", SB().Start(1).Sheet(0, 0, 0, 0, 0).Record(3189, std::string(12, '\0')).bytes()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestState t;
    const ReadResult result = ReadQuattroProFile(t.state, ByteSource{"bad.qpw", c.stream});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->code, ExitCode::ReadFailed);
    EXPECT_EQ(t.state.current, nullptr);
  }

  TestState t;
  const auto locked = SB().Start(1).Record(4, "").bytes();
  const ReadResult result = ReadQuattroProFile(t.state, ByteSource{"locked.qpw", locked});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->message, "Quattro File is Password protected - cannot read data.\n");
}

// A real notebook cut anywhere, or with any length field damaged, is read or refused
// cleanly; a notebook whose stream ends before its EOF record keeps the cells before the cut
// and says where it stopped: at a record's edge by the byte, inside a record by the record's
// code and byte.
TEST(QuattroProRead, DamagedRealNotebooksAreReadOrRefusedCleanly) {
  const auto stream = NotebookStream(ReadBytes(Notebook("q9test.qpw")));
  ASSERT_FALSE(stream.empty());
  // A cut inside the notebook's first record is refused; any other cut ends the reading there.
  std::set<std::size_t> boundaries;
  for (std::size_t at = 0; at + 4 <= stream.size(); at += 4 + (stream[at + 2] | stream[at + 3] << 8))
    boundaries.insert(at);
  const std::size_t firstEnd = *std::next(boundaries.begin());
  const auto stopped = [](const std::string& where) {
    return "Warning: Reading of Quattro Pro file cut.qpw stopped at " + where + "; the cells read so far are kept!\n";
  };
  for (std::size_t cut = 1; cut < stream.size(); cut += 7) {
    SCOPED_TRACE(cut);
    std::vector<std::uint8_t> part(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
    TestState t;
    const ReadResult result = ReadQuattroProFile(t.state, ByteSource{"cut.qpw", part});
    EXPECT_EQ(result.has_value(), cut < firstEnd);
    if (result) {
      EXPECT_EQ(result->code, ExitCode::ReadFailed);
      continue;
    }
    const std::size_t record = *std::prev(boundaries.upper_bound(cut));
    const std::string code = Sprintf("record 0x%04X at ", stream[record] | stream[record + 1] << 8);
    const std::string at = "byte " + std::to_string(record) + " of the notebook stream: ";
    const std::string where = cut == record       ? at + "the bytes end before the notebook's EOF record"
                              : cut == record + 1 ? at + "a record runs past the end of the bytes"
                              : cut < record + 4  ? code + at + "the bytes end inside the record's header"
                                                  : code + at + "the record runs past the end of the bytes";
    EXPECT_TRUE(t.messages.str().starts_with(stopped(where))) << t.messages.str();
  }
  {
    // A record that runs past the end before any sheet: nothing to keep, and it is said.
    auto cutShort = SB().Start(1).Record(9, "abc").bytes();
    cutShort.resize(cutShort.size() - 1);
    TestState t;
    EXPECT_FALSE(ReadQuattroProFile(t.state, ByteSource{"cut.qpw", cutShort}));
    EXPECT_EQ(t.state.current, nullptr);
    EXPECT_EQ(t.messages.str(),
              stopped("record 0x0009 at byte 18 of the notebook stream: the record runs past the end of the bytes"));
  }
  for (std::size_t at = 0; at + 1 < stream.size(); at += 13) {
    auto damaged = stream;
    damaged[at] = 0xFF, damaged[at + 1] = 0xFF;
    TestState t;
    try {
      (void)ReadQuattroProFile(t.state, ByteSource{"damaged.qpw", damaged});
    } catch (const ConversionAbort& abort) {
      EXPECT_EQ(abort.code(), ExitCode::DataTooLarge);
    }
  }
}

// write_9.qpw holds A1..D4 on its first sheet, a column record of cells for each column; its
// notebook stream cut after column A's cells (at byte 1537, where the column's end record
// begins), or inside the records after them, keeps A1..A4 and says where the stream ended,
// the file and the byte, and the record's code when the cut is inside a record. The last
// record, the notebook's EOF record at byte 1938, cut short loses no cell and is said.
TEST(QuattroProRead, ANotebookCutShortSaysWhereItStopped) {
  const auto stream = NotebookStream(ReadBytes(Notebook("write_9.qpw")));
  ASSERT_EQ(stream.size(), 1950u);
  TempFolder folder;
  const auto convert = [&](std::size_t cut) {
    const std::vector<std::uint8_t> part(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
    const auto file = OneStreamCompoundFile(u"NativeContent_MAIN", part);
    WriteFile(folder / "cut.qpw", std::string(file.begin(), file.end()));
    return Convert({(folder / "cut.qpw").string()});
  };
  const Conversion whole = Convert({Notebook("write_9.qpw").string()});
  ASSERT_EQ(whole.code, 0) << whole.messages;
  const std::string path = (folder / "cut.qpw").string();
  const struct {
    std::size_t cut;
    const char* where;
    const char* read;
  } cuts[] = {
      {1537, "byte 1537 of the notebook stream: the bytes end before the notebook's EOF record", "A1..A4"},
      {1538, "byte 1537 of the notebook stream: a record runs past the end of the bytes", "A1..A4"},
      {1540, "record 0x0A02 at byte 1537 of the notebook stream: the bytes end inside the record's header", "A1..A4"},
      {1600, "record 0x0C01 at byte 1583 of the notebook stream: the record runs past the end of the bytes", "A1..A4"},
      {1945, "record 0x0002 at byte 1938 of the notebook stream: the record runs past the end of the bytes", "A1..D4"},
  };
  std::string columnA;
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.cut);
    const Conversion run = convert(c.cut);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.messages, "Warning: Reading of Quattro Pro file " + path + " stopped at " + c.where +
                                "; the cells read so far are kept!\n" + "Data read from " + path + " - A:" + c.read +
                                "\n 4 records transferred.\n Text Conversion Warnings are given in file: TxtToNum.ERR!\n");
    if (c.cut == 1945) EXPECT_EQ(run.output, whole.output);
    else if (columnA.empty()) columnA = run.output;
    else EXPECT_EQ(run.output, columnA);
  }
  EXPECT_NE(columnA, whole.output);
  EXPECT_EQ(columnA.find(','), std::string::npos) << columnA;
}

}  // namespace
}  // namespace tolvar::converter
