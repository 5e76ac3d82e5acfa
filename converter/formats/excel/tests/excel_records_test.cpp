// Small hand-made workbooks, each showing one rule of the format that the real files do not
// reach: strings whose width changes in a CONTINUE record, long notes, the default grid,
// large directories and allocation tables, and damaged records with their exact messages.
#include "converter/core/state.h"
#include "converter/formats/excel/biff_bytes.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/excel/ole2.h"
#include "converter/formats/excel/tests/excel_test_support.h"

#include <gtest/gtest.h>

#include <bit>

namespace tolvar::converter {
namespace {

using namespace testing;
using Bytes = std::vector<std::uint8_t>;

// Builds Excel workbooks byte by byte and checks the cells, messages and exit codes that come out.
// Records are joined from little-endian pieces, Book makes a workbook stream of them and Compound
// wraps it in a compound file. The bytes are then read directly, or written to a temporary folder
// and put through RunConverter. Record lengths matter throughout: sheet positions and the byte
// numbers in expected messages follow from them, so changing a helper's layout shifts both.
Bytes Le16(unsigned v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }
Bytes Le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }
// The length word is taken from the body. A test that needs a false length, such as a record
// running past the end, has to join the pieces with Cat instead.
Bytes Rec(unsigned type, const Bytes& body) { return Cat({Le16(type), Le16(static_cast<unsigned>(body.size())), body}); }

Bytes Bof(unsigned version, unsigned kind) {
  // The Excel 97 form has two more 32-bit fields, so the whole record takes 20 bytes there and 12
  // in the older form.
  return version == 0x0600 ? Rec(0x0809, Cat({Le16(version), Le16(kind), Le16(0), Le16(0), Le32(0), Le32(6)}))
                           : Rec(0x0809, Cat({Le16(version), Le16(kind), Le16(0), Le16(0)}));
}
const Bytes kEof = Rec(0x000A, {});

// A workbook stream: globals (given records, then one BOUNDSHEET per sheet) and the sheets.
Bytes Book(unsigned version, const Bytes& globals, const std::vector<Bytes>& sheets) {
  const bool biff8 = version == 0x0600;
  Bytes head = Cat({Bof(version, 5), globals});
  // Each BOUNDSHEET holds the stream position of its sheet's BOF, so the length of all the globals
  // must be known before the first one is written. For one sheet, version 0x0600 and no other
  // globals it is 20 + 4 + 13 = 37.
  std::size_t size = head.size() + kEof.size();
  // Record header, then position, flags and name length, a width byte in version 0x0600 only, and
  // a one-letter name. This must match the record built below, or the positions are wrong.
  for (std::size_t i = 0; i < sheets.size(); ++i) size += 4 + 7 + (biff8 ? 1 : 0) + 1;
  Bytes out = head;
  std::size_t position = size;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const Bytes name = Text(std::string(1, static_cast<char>('A' + i)));
    out = Cat({out, Rec(0x0085, Cat({Le32(static_cast<std::uint32_t>(position)), Le16(0), Bytes{1},
                                     biff8 ? Bytes{0} : Bytes{}, name}))});
    position += sheets[i].size();
  }
  out = Cat({out, kEof});
  for (const Bytes& s : sheets) out = Cat({out, s});
  return out;
}

Bytes Compound(const std::u16string& name, Bytes stream, std::size_t extraEntries = 0) {
  std::vector<excel::WriteEntry> entries(1);
  entries[0].entry.name = u"Root Entry";
  entries[0].entry.type = excel::EntryType::Root;
  for (std::size_t k = 0; k <= extraEntries; ++k) {
    excel::WriteEntry w;
    w.entry.type = excel::EntryType::Stream;
    w.entry.name = k == extraEntries ? name : u"Dummy" + std::u16string(1, static_cast<char16_t>(u'A' + k % 26)) +
                                                   std::u16string(1, static_cast<char16_t>(u'a' + k / 26));
    w.data = k == extraEntries ? stream : Bytes(10, static_cast<std::uint8_t>(k));
    entries.push_back(std::move(w));
  }
  // A directory tree that is a simple chain of right siblings.
  entries[0].entry.child = 1;
  // The last entry gets no right sibling: a link onwards from it would name an entry that does not
  // exist.
  for (std::size_t i = 1; i + 1 < entries.size(); ++i) entries[i].entry.right = static_cast<std::uint32_t>(i + 1);
  return excel::WriteCompoundFile(std::move(entries));
}

std::vector<excel::SheetValues> ReadSheets(const Bytes& file) {
  TestState t;
  auto sheets = excel::ReadAllSheets(t.state, Source(file, "hand.xls"));
  // A function that returns a value cannot use ASSERT, so a failed read is only recorded here. The
  // caller gets an empty list and fails at its own check of the sheet count.
  EXPECT_TRUE(sheets.has_value()) << t.messages.str();
  return sheets ? *sheets : std::vector<excel::SheetValues>{};
}

// Each CONTINUE starts with a new width byte, which is not a character of the string. The first
// string announces 6 characters and finds 3 in the SST record. The second begins in the middle of
// the first CONTINUE, right after the f, with a length and width byte of its own.
TEST(ExcelRecords, SharedStringsChangeWidthInContinueRecords) {
  // "abcdéf": three one-byte characters, then a CONTINUE with 16-bit ones; "Ωxyz": 16-bit,
  // then a CONTINUE with one-byte ones.
  const Bytes sst = Cat({Rec(0x00FC, Cat({Le32(2), Le32(2), Le16(6), Bytes{0}, Text("abc")})),
                         Rec(0x003C, Cat({Bytes{1}, Le16('d'), Le16(0xE9), Le16('f'), Le16(4), Bytes{1}, Le16(0x03A9)})),
                         Rec(0x003C, Cat({Bytes{0}, Text("xyz")}))});
  const Bytes sheet = Cat({Bof(0x0600, 0x10), Rec(0x00FD, Cat({Le16(0), Le16(0), Le16(15), Le32(0)})),
                           Rec(0x00FD, Cat({Le16(1), Le16(0), Le16(15), Le32(1)})), kEof});
  const auto sheets = ReadSheets(Compound(u"Workbook", Book(0x0600, sst, {sheet})));
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_EQ(sheets[0].cells.size(), 2u);
  EXPECT_EQ(sheets[0].cells[0].text, "abcdéf");
  EXPECT_EQ(sheets[0].cells[1].text, "Ωxyz");
}

TEST(ExcelRecords, LongNoteIsReadWholeAndTheSheetGoesOn) {
  // A factor whose note (labels in their order, then a description) runs on in a second
  // NOTE record, as notes longer than one record do.
  const std::string note = "!T(b,a)\nWhere the plants grew";
  // The first record announces all 29 characters but carries 10. The second has row 0xFFFF, which
  // marks it as a continuation, and announces only its own 19. The split falls inside a word, so a
  // lost piece shows in the description.
  const Bytes first = Text(note.substr(0, 10)), rest = Text(note.substr(10));
  // The RK values 6 and 10 are the integers 1 and 2. These cells stand behind the notes, so the
  // row count of 3 shows that reading found its place again after the second NOTE.
  const Bytes sheet =
      Cat({Bof(0x0500, 0x10), Rec(0x0204, Cat({Le16(0), Le16(0), Le16(15), Le16(5), Text("Site!")})),
           Rec(0x001C, Cat({Le16(0), Le16(0), Le16(static_cast<unsigned>(note.size())), first})),
           Rec(0x001C, Cat({Le16(0xFFFF), Le16(0), Le16(static_cast<unsigned>(rest.size())), rest})),
           Rec(0x027E, Cat({Le16(1), Le16(0), Le16(15), Le32(6)})), Rec(0x027E, Cat({Le16(2), Le16(0), Le16(15), Le32(10)})),
           Rec(0x027E, Cat({Le16(3), Le16(0), Le16(15), Le32(6)})), kEof});
  const Bytes file = Compound(u"Book", Book(0x0500, {}, {sheet}));
  TestState t;
  ASSERT_TRUE(Succeeded(ReadExcelFile(t.state, Source(file, "hand.xls")), t.state));
  const DataSet& ds = *t.state.current;
  ASSERT_EQ(ds.rowCount, 3);
  const DataColumn& site = *ds.columns[1];
  ASSERT_EQ(site.kind, ColumnKind::Factor);
  EXPECT_EQ(site.labels, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(site.description, "Where the plants grew");
}

TEST(ExcelRecords, DefaultGridHas65536Rows) {
  // There is no DIMENSIONS record, and the second cell sits in the last row a 16-bit field can
  // name. Row 0 has to count as data too, or the row count would be 65535.
  const Bytes sheet = Cat({Bof(0x0600, 0x10), Rec(0x027E, Cat({Le16(0), Le16(0), Le16(15), Le32(6)})),
                           Rec(0x027E, Cat({Le16(65535), Le16(1), Le16(15), Le32(10)})), kEof});
  const Bytes file = Compound(u"Workbook", Book(0x0600, {}, {sheet}));
  TestState t;
  t.state.options.noNamesRow = true;
  ASSERT_TRUE(Succeeded(ReadExcelFile(t.state, Source(file, "hand.xls")), t.state));
  EXPECT_EQ(t.state.current->rowCount, 65536);
  EXPECT_EQ(t.state.current->columns[2]->numbers.back(), 2.0);
}

TEST(ExcelRecords, WorkbookEntryDeepInALargeDirectory) {
  bool biff8 = false;
  // The stream comes from a real workbook, so only the directory around it is new. With the root
  // and 40 others before it there are 42 entries of 128 bytes, four to a 512-byte sector, which
  // makes 11 sectors.
  const auto stream = excel::WorkbookStream(ReadBytes(Workbook("gnumeric_biff8.xls")), biff8);
  ASSERT_TRUE(stream.has_value());
  // 40 entries before it: the directory runs over several sectors.
  const auto sheets = ReadSheets(Compound(u"Workbook", *stream, 40));
  EXPECT_EQ(sheets.size(), 3u);
}

TEST(ExcelRecords, AllocationTableBeyond109SectorsThroughTheDifatChain) {
  // The header has room for 109 allocation table sectors, each covering 128 sectors of 512 bytes.
  // This stream alone needs 110, so at least one must be listed in a DIFAT sector.
  Bytes big(110 * 128 * 512, 0);
  // 4099 is 8 * 512 + 3, so successive marks move through their sectors three bytes at a time. A
  // marked sector read into the wrong place fails the comparison.
  for (std::size_t i = 0; i < big.size(); i += 4099) big[i] = static_cast<std::uint8_t>(i);
  const Bytes file = Compound(u"Big", big);
  EXPECT_GT(U32At(file, 72), 0u);  // DIFAT sectors
  const excel::CompoundFile compound(file);
  // The stream was stored as Big: the search must ignore case.
  const excel::DirectoryEntry* entry = compound.FindStream("big");
  ASSERT_NE(entry, nullptr);
  Bytes storage;
  const auto bytes = compound.ReadStream(*entry, storage, big.size());
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), big.begin(), big.end()));
}

// Files that each break one rule, run through the whole program.
TEST(ExcelRecords, DamagedWorkbooksEndWithTheirOwnMessages) {
  const Bytes sheet = Cat({Bof(0x0500, 0x10), Rec(0x0203, Cat({Le16(0), Le16(0), Le16(15), Bytes(8, 0)})), kEof});
  const Bytes good = Book(0x0500, {}, {sheet});
  // The cut falls inside the BOUNDSHEET record, after 12 bytes of BOF, 4 of header and 4 of its
  // 8-byte body.
  Bytes truncated(good.begin(), good.begin() + 20);
  // A complete workbook follows the bad record, so the error has to come from the record itself
  // and not from bytes that run out. The same holds for badType.
  Bytes longRecord = Cat({Bof(0x0500, 5), Rec(0x00E0, Bytes(8300, 0)), good});
  Bytes badType = Cat({Bof(0x0500, 5), Rec(0x8001, {}), good});
  // The high byte of the flags is the sheet type, and 2 is a chart: the book lists a sheet but no
  // worksheet.
  Bytes chartOnly = Cat({Bof(0x0500, 5), Rec(0x0085, Cat({Le32(0), Le16(0x0200), Bytes{1}, Text("C")})), kEof});
  // An Excel 4 worksheet has no compound file around it; its records are the file. The dimensions
  // are first row, row after the last, first column and column after the last, so 5, 2, 3, 1 is
  // inverted both ways.
  auto plain = [](const Bytes& dimensions) {
    return Cat({Rec(0x0409, Cat({Le16(0), Le16(0x10), Le16(0)})), Rec(0x0200, dimensions), kEof});
  };
  const Bytes dims8Huge = Book(0x0600, {}, {Cat({Bof(0x0600, 0x10), Rec(0x0200, Cat({Le32(0), Le32(100'000'000), Le16(0), Le16(200), Le16(0)})), kEof})});
  Bytes loop = Compound(u"Book", good);
  // Header offset 48 holds the first directory sector, here 1. The allocation table is sector 0,
  // right behind the 512-byte header, so the entry for sector 1 lies at 512 + 4 * 1 = 516 and now
  // names sector 1 again.
  excel::SetU32(loop, 512 + 4 * U32At(loop, 48), U32At(loop, 48));  // directory points at itself
  Bytes farFat = Compound(u"Book", good);
  // Offset 76 is the first of the header's 109 allocation table locations.
  excel::SetU32(farFat, 76, 9999);
  // Records of the globals shorter than the fields they hold.
  const Bytes sheet8 = Cat({Bof(0x0600, 0x10), kEof});
  auto shortGlobals = [&](unsigned version, const Bytes& record) {
    return version == 0x0600 ? Compound(u"Workbook", Book(version, record, {sheet8}))
                             : Compound(u"Book", Book(version, record, {sheet}));
  };
  // Announces a one-letter name and a formula of 11 bytes, of which the "name formula" case
  // supplies only 3.
  const Bytes nameHead = Cat({Le16(0), Bytes{0}, Bytes{1}, Le16(11), Bytes(8, 0), Text("R")});

  struct Case {
    std::string name;
    Bytes file;
    int exitCode;
    std::string messages;
  };
  const std::string empty = " Warning: No valid data found in file or specified sheet/range!\n";
  // The shared-string cases print the exact reason before the general header error. Byte 20 is
  // where the BOF record ends. A string cut off in the middle does not count as read, hence 0 of 1
  // when 5 characters are announced and 2 are there.
  const std::vector<Case> cases = {
      {"truncated", Compound(u"Book", truncated), 14, "Error reading Excel Global header!\n"},
      {"long", Compound(u"Book", longRecord), 12, "Error: Invalid Excel record length!\n"},
      {"type", Compound(u"Book", badType), 14, "Error: Invalid Excel record code!\n"},
      {"charts", Compound(u"Book", chartOnly), 15, "Empty Excel spreadsheet - no valid worksheets!\n"},
      {"empty", plain(Cat({Le16(0), Le16(0), Le16(0), Le16(0), Le16(0)})), 10, "Error: Excel Sheet is empty!\n"},
      {"inverted", plain(Cat({Le16(5), Le16(2), Le16(3), Le16(1), Le16(0)})), 10,
       "Error: Invalid Excel file Dimension record!\n"},
      {"huge", Compound(u"Workbook", dims8Huge), 9, "Error: Too much data in Excel file for SheetMill to handle!\n"},
      {"loop", loop, 4, "Error: Cannot read the compound file @: the directory chain loops at sector 1!\n" + empty},
      {"far", farFat, 4, "Error: Cannot read the compound file @: allocation table sector 9999 lies beyond the end of the file!\n" + empty},
      {"boundsheet", shortGlobals(0x0500, Rec(0x0085, Cat({Le32(0), Le16(0)}))), 14, "Error reading Excel Global header!\n"},
      {"sheet name", shortGlobals(0x0600, Rec(0x0085, Cat({Le32(0), Le16(0), Bytes{5}, Bytes{0}, Text("AB")}))), 14,
       "Error reading Excel Global header!\n"},
      {"name", shortGlobals(0x0500, Rec(0x0018, Cat({Le16(0), Bytes{0}, Bytes{1}, Le16(0)}))), 14,
       "Error reading Excel Global header!\n"},
      {"name formula", shortGlobals(0x0500, Rec(0x0018, Cat({nameHead, Bytes{0x3B, 0xFF, 0xFF}}))), 14,
       "Error reading Excel Global header!\n"},
      {"supbook", shortGlobals(0x0600, Rec(0x01AE, Le16(1))), 14, "Error reading Excel Global header!\n"},
      {"externsheet", shortGlobals(0x0600, Rec(0x0017, Bytes{1})), 14, "Error reading Excel Global header!\n"},
      // A shared-string table that announces three strings and holds one.
      {"shared strings", shortGlobals(0x0600, Rec(0x00FC, Cat({Le32(3), Le32(3), Le16(1), Bytes{0}, Text("a")}))), 14,
       "Error: The shared-string table of @ (record at byte 20) cannot be read after 1 of its 3 strings!\n"
       "Error reading Excel Global header!\n"},
      {"shared string cut", shortGlobals(0x0600, Rec(0x00FC, Cat({Le32(1), Le32(1), Le16(5), Bytes{0}, Text("ab")}))), 14,
       "Error: The shared-string table of @ (record at byte 20) cannot be read after 0 of its 1 strings!\n"
       "Error reading Excel Global header!\n"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const auto path = folder / (c.name + ".xls");
    WriteFile(path, std::string(c.file.begin(), c.file.end()));
    const ConverterRun run = RunConverter({path.string(), (folder / "out.csv").string()}, folder.path());
    std::string want = c.messages;
    // No message in this table has more than one @, so a single replacement is enough.
    if (const std::size_t at = want.find('@'); at != std::string::npos) want.replace(at, 1, path.string());
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(run.messages, want) << c.name;
  }
}

// A cell, note or bounds record shorter than the fields it holds ends the reading of its
// sheet: the cells before it are kept, those after it are not read.
TEST(ExcelRecords, SheetRecordsCutShortEndTheSheet) {
  auto number = [](unsigned row, double value) {
    // The double is written as two 32-bit halves, low half first: 1.5 is 0x3FF8000000000000, which
    // gives 0 and then 0x3FF80000.
    return Rec(0x0203, Cat({Le16(row), Le16(0), Le16(15), Le32(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value))),
                            Le32(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value) >> 32))}));
  };
  // Row, column and format, the head that the cell records share. Each body below lacks at least
  // one byte of its fields, such as 7 bytes for an 8-byte number. Rec still writes the true
  // length, so the next record could be found, and the test makes sure that it is not read.
  const Bytes cell = Cat({Le16(2), Le16(0), Le16(15)});
  struct Case {
    std::string name;
    unsigned version;
    Bytes record;
  };
  const std::vector<Case> cases = {
      {"NUMBER", 0x0500, Rec(0x0203, Cat({cell, Bytes(7, 0)}))},
      {"RK", 0x0500, Rec(0x027E, Cat({cell, Bytes(3, 0)}))},
      {"MULRK", 0x0600, Rec(0x00BD, Cat({cell, Bytes(5, 0)}))},
      {"BOOLERR", 0x0500, Rec(0x0205, Cat({cell, Bytes{1}}))},
      {"FORMULA", 0x0600, Rec(0x0006, Cat({cell, Bytes(7, 0)}))},
      {"LABEL", 0x0500, Rec(0x0204, Cat({cell, Bytes{1}}))},
      {"LABEL of Excel 97", 0x0600, Rec(0x0204, Cat({cell, Bytes{1}}))},
      {"LABELSST", 0x0600, Rec(0x00FD, Cat({cell, Bytes(3, 0)}))},
      {"DIMENSIONS", 0x0600, Rec(0x0200, Cat({Le32(0), Le32(3), Le16(0), Bytes{1}}))},
      {"NOTE", 0x0500, Rec(0x001C, Cat({Le16(0), Le16(0), Bytes{1}}))},
      {"TXO", 0x0600, Rec(0x01B6, Bytes(17, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Exactly one cell must come out: none would mean that the good cell was lost, more that the
    // damaged record was kept or that reading went on to row 1.
    const Bytes sheet = Cat({Bof(c.version, 0x10), number(0, 1.5), c.record, number(1, 2.5), kEof});
    const auto sheets = ReadSheets(Compound(c.version == 0x0600 ? u"Workbook" : u"Book", Book(c.version, {}, {sheet})));
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].cells.size(), 1u);
    EXPECT_EQ(sheets[0].cells[0].row, 0);
    EXPECT_EQ(sheets[0].cells[0].number, 1.5);
  }
}

// A sheet whose reading stops before its EOF record keeps the cells before the stop and says
// once, with the file, the record and the reason, where it stopped.
TEST(ExcelRecords, SheetReadingThatStopsSaysWhereAndWhy) {
  auto rk = [](unsigned row, unsigned column, std::uint32_t value) {
    // Bit 1 set and bit 0 clear mark an integer held in the upper 30 bits: 1 becomes 6 and 2
    // becomes 10.
    return Rec(0x027E, Cat({Le16(row), Le16(column), Le16(15), Le32(value << 2 | 2)}));
  };
  const Bytes header = Cat({rk(0, 0, 1), rk(1, 0, 2)});
  // Book(0x0600, {}, {sheet}) puts the sheet at byte 37, its first record after the BOF at 57
  // (16 bytes later with the shared strings); the two RK records take 14 bytes each.
  struct Case {
    std::string name;
    Bytes globals, records;
    // Leaves out the later cell and the EOF record, so that the stream's bytes run out right after
    // `records`.
    bool cutEof;
    std::string warning;
  };
  const Bytes sst = Rec(0x00FC, Cat({Le32(1), Le32(1), Le16(1), Bytes{0}, Text("a")}));
  const std::string ahead = "Warning: Reading of Excel file @ stopped at ";
  // The stop is at 57 + 2 * 14 = 85, or at 101 behind the string table. B3 is row 2, column 1
  // counted from 0. With half a type word there is no type to name, so that warning gives only the
  // byte.
  const std::vector<Case> cases = {
      {"index beyond the table", sst, Rec(0x00FD, Cat({Le16(2), Le16(1), Le16(15), Le32(1)})), false,
       "record 0x00FD at byte 101 of the workbook stream: cell B3 refers to shared string 1, beyond the 1 of the table"},
      {"short record", {}, Rec(0x0203, Cat({Le16(2), Le16(0), Le16(15), Bytes(7, 0)})), false,
       "record 0x0203 at byte 85 of the workbook stream: the record is shorter than its fields"},
      {"type above 32766", {}, Rec(0x8000, {}), false,
       "record 0x8000 at byte 85 of the workbook stream: its type is above 32766"},
      {"text object", {}, Rec(0x01B6, Bytes(17, 0)), false,
       "record 0x01B6 at byte 85 of the workbook stream: a text object record of 17 bytes, not 18"},
      {"no EOF record", {}, {}, true,
       "byte 85 of the workbook stream: the bytes end before the sheet's EOF record"},
      {"record past the end", {}, Cat({Le16(0x0203), Le16(14), Bytes(4, 0)}), true,
       "record 0x0203 at byte 85 of the workbook stream: the record runs past the end of the bytes"},
      {"header past the end", {}, Cat({Le16(0x0203), Bytes{14}}), true,
       "record 0x0203 at byte 85 of the workbook stream: the bytes end inside the record's header"},
      {"half a type word", {}, Bytes{3}, true, "byte 85 of the workbook stream: a record runs past the end of the bytes"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cell holding 4 would appear as another data row if reading went on past the stop.
    Bytes sheet = Cat({Bof(0x0600, 0x10), header, c.records, rk(3, 0, 4), kEof});
    if (c.cutEof) sheet = Cat({Bof(0x0600, 0x10), header, c.records});
    const auto path = folder / "stops.xls";
    const Bytes file = Compound(u"Workbook", Book(0x0600, c.globals, {sheet}));
    WriteFile(path, std::string(file.begin(), file.end()));
    const ConverterRun run = RunConverter({path.string(), (folder / "out.csv").string()}, folder.path());
    EXPECT_EQ(run.exitCode, 0);
    std::string want = ahead + c.warning +
                       "; the cells read so far are kept!\nData read from @ [A]A1:A2\n 2 records transferred.\n"
                       " Text Conversion Warnings are given in file: TxtToNum.ERR!\n";
    // The path occurs twice here, in the warning and in the line on the data read, so one
    // replacement would not do.
    for (std::size_t at; (at = want.find('@')) != std::string::npos;) want.replace(at, 1, path.string());
    EXPECT_EQ(run.messages, want);
    // The two rows before the stop, not the one after it.
    EXPECT_EQ(ReadFile(folder / "out.csv"), "C1\r\n1\r\n2\r\n");
  }
}

}  // namespace
}  // namespace tolvar::converter
