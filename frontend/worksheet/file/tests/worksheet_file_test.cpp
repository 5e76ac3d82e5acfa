/*
 * Writes worksheets to bytes in memory, reads them back, and checks both directions against each
 * other and against a layout spelled out by hand. The helpers find integers by position: header
 * words from byte 115 and table words from byte 200, five bytes each, followed from byte 350 by
 * strings that end with CR. The tolerance test writes the sample once, patches a copy through
 * these positions for each case, and checks what the reader makes of it. Other tests cover
 * single-element reads, the defaults of a new worksheet, and missing-value codes.
 */
#include "platform/conventions/number_word.h"
#include "frontend/worksheet/file/tests/sample_worksheet.h"
#include "frontend/worksheet/file/worksheet_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace tolvar::worksheet {
namespace {

using samples::SampleWorksheet;

// The table is stored row by row, six words per kind. The column offset, for example, is word 6 x
// 3 + 2 = 20 and starts at byte 300.
std::int32_t TableEntry(const std::vector<std::uint8_t>& file, ElementKind kind, int entry) {
  return ReadInt32(file, static_cast<std::size_t>(200 + 5 * (6 * static_cast<int>(kind) + entry)));
}
// Overwrites one word in place and adjusts nothing else, so a test can make the table disagree
// with the blocks it describes.
void SetTableEntry(std::vector<std::uint8_t>& file, ElementKind kind, int entry, std::int32_t value) {
  WriteInt32(value, file, static_cast<std::size_t>(200 + 5 * (6 * static_cast<int>(kind) + entry)));
}
std::int32_t HeaderInteger(const std::vector<std::uint8_t>& file, int c) {
  return ReadInt32(file, static_cast<std::size_t>(115 + 5 * c));
}

// Where the name-length string starts: after the 25 attribute strings and two link strings.
std::size_t NameLengthsOffset(const std::vector<std::uint8_t>& file) {
  // The strings start right after the table: 200 + 30 words x 5 bytes = 350.
  std::size_t position = 350;
  // Each pass stops just after a CR. The search has no bound of its own, so the file must still
  // hold its 27 terminators.
  for (int item = 0; item < 27; ++item)
    while (file[position++] != 13) {}
  return position;
}

// Compares what a round trip must keep. Block offsets and in-use entries are left out because the
// writer recomputes them, and of the header only the listed integers are compared.
void ExpectSameWorksheet(const Worksheet& a, const Worksheet& b) {
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.missingCodes, b.missingCodes);
  for (int c : {0, 5, 6, 9, 10, 12, 13}) EXPECT_EQ(a.header[c], b.header[c]) << "C" << c;
  for (int k = 0; k < kKindCount; ++k) {
    EXPECT_EQ(a.table[k].count, b.table[k].count) << k;
    EXPECT_EQ(a.table[k].length, b.table[k].length) << k;
  }
  EXPECT_EQ(a.strings, b.strings);
  // The sizes are asserted because the loop indexes both vectors. A failed ASSERT leaves only this
  // helper; the calling test goes on.
  ASSERT_EQ(a.labelColumns.size(), b.labelColumns.size());
  for (std::size_t i = 0; i < a.labelColumns.size(); ++i) {
    EXPECT_EQ(a.labelColumns[i].labels, b.labelColumns[i].labels) << "L" << i + 1;
    EXPECT_EQ(a.labelColumns[i].lock, b.labelColumns[i].lock) << "L" << i + 1;
  }
  EXPECT_EQ(a.constants, b.constants);
  ASSERT_EQ(a.columns.size(), b.columns.size());
  for (std::size_t i = 0; i < a.columns.size(); ++i) {
    SCOPED_TRACE("X" + std::to_string(i + 1));
    // The doubles are compared exactly, so the sample may hold only values that the file's number
    // form keeps. A NaN would not even equal itself.
    EXPECT_EQ(a.columns[i].values, b.columns[i].values);
    EXPECT_EQ(a.columns[i].type, b.columns[i].type);
    EXPECT_EQ(a.columns[i].lock, b.columns[i].lock);
    EXPECT_EQ(a.columns[i].degreesOfFreedom, b.columns[i].degreesOfFreedom);
    EXPECT_EQ(a.columns[i].name, b.columns[i].name);
  }
  EXPECT_EQ(a.links, b.links);
  EXPECT_EQ(a.matrix.order, b.matrix.order);
  EXPECT_EQ(a.matrix.lock, b.matrix.lock);
  EXPECT_EQ(a.matrix.formedFrom, b.matrix.formedFrom);
  EXPECT_EQ(a.matrix.packed, b.matrix.packed);
}

TEST(WorksheetFile, EveryElementKindSurvivesWriteReadWrite) {
  const Worksheet original = SampleWorksheet();
  const std::vector<std::uint8_t> first = WriteWorksheet(original);
  const ReadResult read = ReadWorksheet(first);
  EXPECT_TRUE(read.warnings.empty());
  ExpectSameWorksheet(read.worksheet, original);
  // Identical bytes from the second write also cover what the comparison above leaves out, such as
  // the offsets.
  EXPECT_EQ(WriteWorksheet(read.worksheet), first);

  EXPECT_EQ(read.worksheet.LabelColumnOf(2), 1);
  EXPECT_EQ(read.worksheet.LabelColumnOf(3), 3);
  EXPECT_EQ(read.worksheet.LabelColumnOf(4), 0);  // an interaction points at columns
  // The names need four blocks although 60 columns alone would give three.
  EXPECT_EQ(HeaderInteger(first, 7), 3);
  // C11 counts the bytes as stored. The same title takes 13 bytes in UTF-8.
  EXPECT_EQ(HeaderInteger(first, 11), 9);  // "Café – 5°" in Windows-1252
  // The title starts at byte 11: nine characters and the CR fill bytes 11 to 20.
  EXPECT_EQ(std::string(first.begin() + 11, first.begin() + 21), "Caf\xE9 \x96 5\xB0\r");
}

TEST(WorksheetFile, ReaderDecodesOneElementOnDemand) {
  const std::vector<std::uint8_t> file = WriteWorksheet(SampleWorksheet());
  const WorksheetFileReader reader(file);
  // Names come with the structure, but values stay empty there until ReadColumn is called. The
  // vector counts from 0, so at(4) is X5.
  EXPECT_EQ(reader.Structure().columns.at(4).name, "Station_1000004");
  EXPECT_TRUE(reader.Structure().columns.at(1).values.empty());
  // The Read methods count from 1, as the elements are numbered, so 2 is columns[1].
  EXPECT_EQ(reader.ReadColumn(2).values, SampleWorksheet().columns[1].values);
  EXPECT_EQ(reader.ReadLabelColumn(3).labels, (std::vector<std::string>{"ja", "nein"}));
  // Trailing blanks of a string are kept, unlike those of a label.
  EXPECT_EQ(reader.ReadString(3), "Größe ok  ");
  // A stored zero must stay distinct from an empty constant, which reads as nullopt.
  EXPECT_EQ(reader.ReadConstant(4), 0.0);
  EXPECT_EQ(reader.ReadConstant(2), std::nullopt);
  // The sample has 60 columns and numbering starts at 1, so 61 and 0 are the nearest numbers
  // outside.
  EXPECT_THROW(reader.ReadColumn(61), std::out_of_range);
  EXPECT_THROW(reader.ReadString(0), std::out_of_range);
}

// A small worksheet laid out byte for byte as the front end writes it.
TEST(WorksheetFile, SmallWorksheetHasTheFrontEndLayout) {
  WorksheetSizes sizes;
  sizes.strings = 2, sizes.stringLength = 5, sizes.labelColumns = 1, sizes.labelsPerColumn = 2;
  sizes.constants = 2, sizes.columns = 2, sizes.columnLength = 3, sizes.matrixOrder = 0;
  Worksheet ws = NewWorksheet(sizes);
  ws.title = "T";
  ws.strings[0] = "ab";
  ws.labelColumns[0].labels = {"x"};
  ws.constants[1] = 1.5;
  ws.columns[0].values = {1, 2.5};
  ws.columns[0].name = "Yield";
  const std::vector<std::uint8_t> file = WriteWorksheet(ws);

  // Counts are written as characters 32 above their value: a quote (34) is 2, an exclamation mark
  // (33) is 1 and a blank is 0. A column length takes two characters, high part first in base 224,
  // so a blank and a quote mean 0 x 224 + 2.
  const std::string area = std::string("\" \r  \r  \r\r  \r") +  // S
                           "!\r \rL\r\r \r" +                   // L
                           " !\r  \r\r\r  \r" +                 // K
                           " \"  \r  \r  \r  \r  \r" +          // X: lengths 2 and 0
                           "\r\r\r\r\r" +                       // V: no matrix allowed
                           std::string(255, ' ') + "\r" + std::string(255, ' ') + "\r" +
                           "% \r" +                             // name lengths 5 and 0
                           "\x80Yield\x81" + std::string(248, ' ') + "\r";
  const std::size_t s = 350 + area.size();
  std::string blocks = "ab   \r     \r"    // S
                       "x       \r        \r";  // L
  // A whole number is a 32-bit integer, low byte first, with a fifth byte of 0. Otherwise the
  // fifth byte is 128 plus the exponent and the integer is the fraction times 2^31: 0x40000000
  // with 128 is (1 + 0.5) x 2^0 = 1.5. The explicit length keeps the zero bytes in the string.
  blocks += std::string("\0\0\0\0\0\0\0\0\x40\x80", 10);  // K: empty as integer 0, then 1.5
  // The words are 1 and then 2.5 = (1 + 0.25) x 2^1. The 20 zero bytes are the unused third cell
  // of X1 and the three cells of X2.
  blocks += std::string("\1\0\0\0\0\0\0\0\x20\x81", 10) + std::string(20, '\0');  // X
  blocks += "     ";  // V: A(V,3) = 5 spaces
  // Asserted first, because the comparisons below build ranges from these sizes.
  ASSERT_EQ(file.size(), s + blocks.size());
  EXPECT_EQ(std::string(file.begin(), file.begin() + 14), std::string("@\r         T\r\0", 14));
  EXPECT_EQ(std::string(file.begin() + 350, file.begin() + static_cast<long>(s)), area);
  EXPECT_EQ(std::string(file.begin() + static_cast<long>(s), file.end()), blocks);

  const std::int32_t expectedHeader[14] = {0, 0, 0, 0, 0, 255, 1, 0, 255, 0, 10000, 1, 8, 1};
  for (int c = 0; c < 14; ++c) EXPECT_EQ(HeaderInteger(file, c), expectedHeader[c]) << "C" << c;
  const std::int32_t s32 = static_cast<std::int32_t>(s);
  // An offset is the previous one plus count x bytes per element: 2 x 6 = 12, then + 1 x 18 = 30,
  // + 2 x 5 = 40 and + 2 x 15 = 70.
  const std::int32_t expectedTable[5][6] = {{2, 5, s32, 6, 6, 1},
                                            {1, 2, s32 + 12, 18, 9, 1},
                                            {2, 1, s32 + 30, 5, 5, 1},
                                            {2, 3, s32 + 40, 15, 5, 1},
                                            {0, 0, s32 + 70, 5, 5, 0}};
  for (int k = 0; k < 5; ++k)
    for (int e = 0; e < 6; ++e)
      EXPECT_EQ(TableEntry(file, static_cast<ElementKind>(k), e), expectedTable[k][e]) << k << "," << e;
}

TEST(WorksheetFile, NewWorksheetHasTheFrontEndDefaults) {
  const Worksheet ws = NewWorksheet(WorksheetSizes{}, -1.0);
  const std::array<std::int32_t, 14> header = {0, 0, 0, 0, 0, 255, 1, 0, 255, 0, 10000, 0, 8, 1};
  EXPECT_EQ(ws.header, header);
  EXPECT_EQ(ws.missingCodes, (std::array<double, 3>{-1, -1, -1}));
  const KindEntry& l = ws.entry(ElementKind::LabelColumn);
  // A label takes its 8 characters and one more byte, so 50 labels need 50 x 9 = 450 bytes.
  EXPECT_EQ((std::array{l.count, l.length, l.bytesPerElement, l.bytesPerItem}), (std::array{10, 50, 450, 9}));
  const KindEntry& s = ws.entry(ElementKind::String);
  EXPECT_EQ((std::array{s.count, s.length, s.bytesPerElement, s.bytesPerItem}), (std::array{10, 80, 81, 81}));
  EXPECT_EQ(ws.entry(ElementKind::Column).bytesPerElement, 5000);
  EXPECT_EQ(ws.entry(ElementKind::Matrix).bytesPerElement, 5);  // (0 + 1)(0 + 2) / 2 words
  EXPECT_EQ(ws.columns.size(), 30u);
  EXPECT_EQ(ws.constants.size(), 100u);
}

TEST(WorksheetFile, MissingCodesCompareInSinglePrecision) {
  Worksheet ws = NewWorksheet(WorksheetSizes{});
  ws.missingCodes = {-9999.0, 0.1, -9999.0};
  EXPECT_EQ(ws.MissingCodeOf(-9999.0), 1);  // code 3 equals code 1: the first wins
  // This is 0.1 rounded to a 31-bit fraction, as the file's real form holds it. It is about 6e-12
  // away from 0.1, far less than the spacing of floats there, so both become the same float.
  EXPECT_EQ(ws.MissingCodeOf(0.10000000000582077), 2);
  EXPECT_EQ(ws.MissingCodeOf(0.1 + 1e-12), 2);
  EXPECT_EQ(ws.MissingCodeOf(0.1001), 0);
  EXPECT_EQ(ws.MissingCodeOf(std::nan("")), 0);
  // Beyond the float range the value becomes an infinity, which equals none of the finite codes.
  EXPECT_EQ(ws.MissingCodeOf(1e300), 0);
}

// A NaN in a column or a constant is replaced by code 1 when written. The constant therefore reads
// back as -9999 and not as empty.
TEST(WorksheetFile, NaNValuesAreStoredAsMissingCodeOne) {
  Worksheet ws = NewWorksheet(WorksheetSizes{});
  ws.columns[0].values = {1.0, std::nan(""), 3.0};
  ws.constants[0] = std::nan("");
  const Worksheet read = ReadWorksheet(WriteWorksheet(ws)).worksheet;
  EXPECT_EQ(read.columns[0].values, (std::vector<double>{1.0, -9999.0, 3.0}));
  EXPECT_EQ(read.constants[0], -9999.0);
}

// The reader's tolerances: what a file may hold without being refused.
TEST(WorksheetFileReader, EdgeCasesOfTheLayout) {
  const Worksheet original = SampleWorksheet();
  const std::vector<std::uint8_t> file = WriteWorksheet(original);
  const std::size_t lengths = NameLengthsOffset(file);
  const std::int32_t xOffset = TableEntry(file, ElementKind::Column, 2);
  std::size_t x0 = 350;  // X0 is the 16th attribute string
  for (int item = 0; item < 15; ++item)
    while (file[x0++] != 13) {}

  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> change;
    std::function<void(const ReadResult&)> check;
  } cases[] = {
      {"values past a column's length are not read, whatever the file holds there",
       [&](auto& f) {
         f[x0 + 1] = 32 + 2;                                     // X1 now has length 2
         // Two values take 10 bytes, so the garbage covers the third to sixth cells of X1.
         std::fill_n(f.begin() + xOffset + 10, 20, std::uint8_t{0xEE});  // garbage after it
       },
       [&](const ReadResult& r) {
         EXPECT_EQ(r.worksheet.columns[0].values,
                   std::vector<double>(original.columns[0].values.begin(), original.columns[0].values.begin() + 2));
       }},
      {"a length character of 32 gives an empty name",
       [&](auto& f) { f[lengths + 1] = ' '; },
       [&](const ReadResult& r) {
         EXPECT_EQ(r.worksheet.columns[1].name, "");
         // The names after the empty one must not shift.
         EXPECT_EQ(r.worksheet.columns[2].name, original.columns[2].name);
       }},
      {"a name-length string shorter than the columns gives empty names past its end",
       [&](auto& f) {
         // Cut the string to two characters; the blocks move up and a byte pads the gap.
         f.erase(f.begin() + static_cast<long>(lengths) + 2, f.begin() + static_cast<long>(lengths) + 60);
         // Erasing 58 characters moved the string block up by 58. Putting 58 blanks in front of it
         // brings the blocks back to the offsets the table gives.
         f.insert(f.begin() + TableEntry(f, ElementKind::String, 2) - 58, 58, ' ');
       },
       [&](const ReadResult& r) {
         EXPECT_EQ(r.worksheet.columns[1].name, original.columns[1].name);
         EXPECT_EQ(r.worksheet.columns[2].name, "");
       }},
      {"a missing marker byte gives an empty name",
       [&](auto& f) { *std::find(f.begin() + static_cast<long>(lengths), f.end(), 128 + 2) = ' '; },
       [&](const ReadResult& r) { EXPECT_EQ(r.worksheet.columns[1].name, ""); }},
      {"the matrix block is not looked at when no matrix is stored",
       [&](auto& f) {
         SetTableEntry(f, ElementKind::Matrix, 5, 0);
         // An offset that far out would be an error if the reader used it, so a clean read shows
         // that the order of 0 is tested first.
         SetTableEntry(f, ElementKind::Matrix, 2, 0x7FFFFFFF);
       },
       [&](const ReadResult& r) {
         EXPECT_TRUE(r.warnings.empty());
         EXPECT_EQ(r.worksheet.matrix.order, 0);
         EXPECT_TRUE(r.worksheet.matrix.packed.empty());
       }},
      {"a matrix past the end of the file is a warning and the rest loads",
       [&](auto& f) { SetTableEntry(f, ElementKind::Matrix, 2, static_cast<std::int32_t>(f.size()) - 49); },
       [&](const ReadResult& r) {
         // The patched offset leaves 49 bytes to the end of the file, too few for the sample's
         // matrix.
         EXPECT_THAT(r.warnings, ::testing::ElementsAre(kCorruptMatrixWarning));
         EXPECT_TRUE(r.worksheet.matrix.packed.empty());
         EXPECT_EQ(r.worksheet.columns[5].values, original.columns[5].values);
       }},
      {"labels are read without blanks, only as many as are in use",
       [&](auto& f) {
         const auto l = static_cast<std::size_t>(TableEntry(f, ElementKind::LabelColumn, 2));
         std::copy_n("  low ", 6, f.begin() + static_cast<long>(l));
         // Labels are 9 bytes apart, so this fills the sixth label of L1, beyond the three in use.
         std::copy_n("unused", 6, f.begin() + static_cast<long>(l) + 9 * 5);
       },
       [&](const ReadResult& r) {
         EXPECT_EQ(r.worksheet.labelColumns[0].labels, (std::vector<std::string>{"low", "mid", "high"}));
       }},
      {"header integers in the real form are accepted",
       [&](auto& f) {
         // The fraction is 0x70000000 / 2^31 = 0.875, and 1.875 x 32 = 60. The fifth byte, set on
         // the next line, is what marks the word as real.
         WriteInt32(0x70000000, f, 200 + 5 * 18);  // A(X,0) = 60 as (1 + 0.875) x 2^5
         f[200 + 5 * 18 + 4] = 128 + 5;
       },
       [&](const ReadResult& r) { EXPECT_EQ(r.worksheet.entry(ElementKind::Column).count, 60); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> changed = file;
    c.change(changed);
    ReadResult read;
    ASSERT_NO_THROW(read = ReadWorksheet(changed));
    c.check(read);
  }
}

}  // namespace
}  // namespace tolvar::worksheet
