// Minitab portable worksheets written as text, and binary worksheets (older single and
// double precision files, release 13 streams) built field by field: values, names, factors,
// Minitab's missing value, text stored as numbers, and files that break one rule each.
#include "converter/core/tests/test_support.h"
#include "converter/core/tests/text_cut_cases.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/formats.h"
#include "converter/formats/testing/little_endian_builder.h"
#include "converter/formats/minitab/minitab_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tolvar::converter {
namespace {

using namespace testing;
using minitab::DecodeMinitabText;
using minitab::Precision;
using testing::M;

using Outcome = ReadOutcome;

// Feeds bytes to a reader under the fixed name "t.mtw", which the messages quote unless a
// container name is given; with "book.xls" as container they name that instead.
Outcome Read(ReadFunction reader, const std::string& bytes, bool trim = true, const std::string& container = "") {
  Outcome o = ReadWith(reader, bytes, "t.mtw", [&](ConverterState& s) {
    s.settings.trimTexts = trim;
    s.sourceNames.minitab = container;
  });
  return o;
}

// Portable files in these tests begin with this line; the refusal cases pair a text without it
// with an empty message.
constexpr const char* kFirstLine = "Minitab Portable Worksheet P1.1             1994 522 Release 9.1               .\n";

TEST(MinitabPortable, ColumnsOfDifferentLengthsTextsAndEmptyColumns) {
  // After the 3, each % line gives the column number, the count of values, a zero or the negated
  // text width, and the name. Column 2 has no values and is dropped, so the file's column 3
  // arrives as the second column.
  const std::string file = std::string(kFirstLine) +
                           "%      3      1     10      0 Ten\n 1 2 3 4 5\n 6 7 8 9 10\n"
                           "%      3      2      0      0 Empty\n"
                           "%      3      3     12      0 .name\n 1 2 3 4 5 6 7 8 9 10 x 12\n"
                           "%      3      4      2     -3 Words\na   bb  \n";
  for (const bool trim : {true, false}) {  // input option /k as without it
    const Outcome o = Read(ReadMinitabPortableFile, file, trim);
    ASSERT_FALSE(o.result) << o.result->message;
    const DataSet& ds = *o.data;
    ASSERT_EQ(ds.rowCount, 12);
    ASSERT_EQ(ds.ColumnCount(), 3);
    // The longest column sets the row count of 12, so the ten values are followed by two missing
    // ones.
    EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, M, M}));
    // The replacement name uses the file's own number, 3, though the column now stands second.
    EXPECT_EQ(ds.ColumnAt(2)->name, "C3");  // a name that begins with a full stop
    EXPECT_EQ(ds.ColumnAt(2)->numbers[10], M);  // "x" is no number
    EXPECT_EQ(ds.ColumnAt(2)->numbers[11], 12);
    // Both passes expect the same texts without padding, so trimTexts makes no difference here.
    EXPECT_EQ(ds.ColumnAt(3)->texts[0], "a");
    EXPECT_EQ(ds.ColumnAt(3)->texts[1], "bb");
  }
}

TEST(MinitabPortable, Refusals) {
  const std::string noData = "Minitab Portable data file t.mtw does not contain column data.";
  struct Case {
    std::string text;
    std::string message;
  };
  // In order: a wrong first line, no column at all, a column of zero values, and a count of 999999
  // with a single value behind it.
  const Case cases[] = {
      {"Minitab Worksheet\n%  3 1 1 0 A\n1\n", ""},
      {kFirstLine, noData},
      {std::string(kFirstLine) + "%      3      1      0      0 None\n", noData},
      {std::string(kFirstLine) + "%      3      1 999999      0 Huge\n 1\n",
       "Minitab Portable data file t.mtw: column 1 claims more values than the file holds.\n"},
  };
  for (const Case& c : cases) {
    const Outcome o = Read(ReadMinitabPortableFile, c.text);
    ASSERT_TRUE(o.result) << c.text;
    EXPECT_EQ(o.result->message, c.message);
    // A refused file must not leave a half-filled data set behind.
    EXPECT_EQ(o.data, nullptr);
  }
}

TEST(MinitabText, DecodesTextStoredAsNumbers) {
  // Single precision: four base-100 digits a word ("AB C" = 33 34 0 35), 0 gives four blanks.
  const std::string single = LittleEndianBuilder().I32(33340035).I32(0).str();
  // Each base-100 digit plus 32 is a character code: 33 gives 65, "A", 34 gives "B", 0 gives 32, a
  // blank, and 35 gives "C".
  EXPECT_EQ(DecodeMinitabText(single, Precision::Single), "AB C    ");
  // Plain characters come back unchanged; these five bytes are no whole number of 4-byte words
  // either.
  EXPECT_EQ(DecodeMinitabText("PLAIN", Precision::Single), "PLAIN");
  // Double precision: the 64-bit real made from the 32-bit real whose bytes are "Text".
  float f;
  // The copy keeps the bit pattern. Passing f to F64 then widens it to a double without loss, so
  // narrowing it again yields the same four characters.
  std::memcpy(&f, "Text", 4);
  const std::string stored = LittleEndianBuilder().F64(f).F64(f).str();
  EXPECT_EQ(DecodeMinitabText(stored, Precision::Double), "TextText");
  EXPECT_EQ(DecodeMinitabText("ABCDEFGH", Precision::Double), "ABCDEFGH");
}

// An older worksheet: AGE! (numbers 1, 2.5 and Minitab's missing value) and a text column
// of width 3 ("ab", "cd").
std::string OldWorksheet(bool doubles) {
  LittleEndianBuilder f;
  // The header is 9 + 70 + 1 = 80 bytes, and its last character tells double ("1") from single
  // ("0") precision. Refusals cuts the file at byte 80 and relies on this length.
  f.Text("WORKSHEET").Padded("", 70).Text(doubles ? "1" : "0");
  // The third number is the size in 4-byte words: three doubles take 24 bytes, so 6, and three
  // floats take 12, so 3.
  f.I32(3).I32(1).I32(doubles ? 6 : 3).I32(0).Padded("AGE!", 8);
  if (doubles) f.F64(1).F64(2.5).Bytes({0xD5, 0x5E, 0xAE, 0x31, 0x28, 0x2A, 0x2F, 0x46});
  else f.F32(1).F32(2.5).Bytes({0x42, 0x51, 0x79, 0x71});
  // Width 3 is stored as four characters a text. Two texts take 2 words in single precision, but 4
  // in double, where every four characters become an 8-byte real. The name is left blank on
  // purpose.
  f.I32(3).I32(2).I32(doubles ? 4 : 2).I32(-3).Padded("", 8);
  for (const char* text : {"ab  ", "cd  "}) {
    if (!doubles) {
      f.Text(text);
      continue;
    }
    float stored;
    std::memcpy(&stored, text, 4);
    f.F64(stored);
  }
  return f.str();
}

TEST(MinitabWorksheet, OlderSingleAndDoublePrecision) {
  for (const bool doubles : {false, true}) {
    SCOPED_TRACE(doubles);
    const Outcome o = Read(ReadMinitabWorksheet, OldWorksheet(doubles));
    ASSERT_FALSE(o.result) << o.result->message;
    const DataSet& ds = *o.data;
    ASSERT_EQ(ds.rowCount, 3);
    const DataColumn& age = *ds.ColumnAt(1);
    EXPECT_EQ(age.name, "AGE");  // "!" made it a factor
    ASSERT_EQ(age.kind, ColumnKind::Factor);
    // A factor's numbers are level codes: 1 is level 1, 2.5 is level 2, and the missing value gets
    // no level.
    EXPECT_EQ(age.numbers, (std::vector<double>{1, 2, M}));
    EXPECT_EQ(age.levelValues, (std::vector<double>{1, 2.5}));
    // The blank name is replaced by "C" and the column number.
    EXPECT_EQ(ds.ColumnAt(2)->name, "C2");
    EXPECT_EQ(ds.ColumnAt(2)->texts[1], "cd");
  }
}

// A release 13 stream: header, column count, a title, AGE (numbers) and Town (two texts).
std::string Release13(std::int32_t nameLength = 3, const std::vector<std::string>& towns = {"Bern", " Zug "}) {
  LittleEndianBuilder f;
  const std::string text = std::string(4, '\0') + "MTB13   WIN";
  // Each record starts with three integers: its type, its whole size and the offset of its
  // contents. The first 12 is the size of these integers themselves.
  f.I32(1).I32(12 + static_cast<std::int64_t>(text.size())).I32(12).Text(text);
  f.I32(5).I32(20).I32(12).I32(2).I32(0);
  // The title record holds 12 bytes of head, 4 of text length and 8 of text.
  f.I32(6).I32(12 + 12).I32(12).I32(8).Text("My title");
  auto column = [&](int number, int kind, const std::string& name, const std::string& comment, const std::string& values) {
    LittleEndianBuilder head;
    head.I32(number).I32(kind).I32(2).I32(2).Padded("", 32, '\0');
    // Only the first column takes nameLength, so a test can make the stated length disagree with
    // the three letters that follow.
    head.I32(number == 1 ? nameLength : static_cast<std::int32_t>(name.size())).Text(name);
    head.I32(static_cast<std::int32_t>(comment.size())).Text(comment);
    // The values begin after the record's three integers and the column head, so this offset moves
    // with the lengths of name and comment.
    const auto contents = static_cast<std::int64_t>(12 + head.size());
    f.I32(3).I32(contents + static_cast<std::int64_t>(values.size())).I32(contents).Text(head.str()).Text(values);
  };
  column(1, 1, "AGE", "Years of age", LittleEndianBuilder().F64(42).Bytes({0xD5, 0x5E, 0xAE, 0x31, 0x28, 0x2A, 0x2F, 0x46}).str());
  LittleEndianBuilder townValues;
  for (const std::string& town : towns) townValues.I32(static_cast<std::int32_t>(town.size())).Text(town);
  column(2, 2, "Town", "", townValues.str());
  return f.str();
}

TEST(MinitabWorksheet, Release13StreamNamesItsContainer) {
  const Outcome o = Read(ReadMinitabWorksheet, Release13(), true, "book.xls");
  ASSERT_FALSE(o.result) << o.result->message;
  const DataSet& ds = *o.data;
  // The title record ends up as a note of the data set.
  EXPECT_EQ(ds.notes, (std::vector<std::string>{"My title"}));
  ASSERT_EQ(ds.ColumnCount(), 2);
  EXPECT_EQ(ds.ColumnAt(1)->name, "AGE");
  EXPECT_EQ(ds.ColumnAt(1)->description, "Years of age");
  EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{42, M}));
  // The stored text is " Zug "; its outer blanks go because Read trims by default.
  EXPECT_EQ(ds.ColumnAt(2)->texts[1], "Zug");

  // A name length of 300 with only "AGE" behind it must refuse the file, and the message must name
  // the container.
  const Outcome corrupt = Read(ReadMinitabWorksheet, Release13(300), true, "book.xls");
  ASSERT_TRUE(corrupt.result);
  EXPECT_EQ(corrupt.result->message, "Minitab column name to long.Minitab Worksheet: book.xls is corrupt.");
}

TEST(MinitabWorksheet, StreamOfACompoundFile) {
  // The Excel reader hands the "Worksheet" stream on; messages name the compound file.
  const FormatRegistry formats = BuiltInFormats();
  for (const bool corrupt : {false, true}) {
    const std::string stream = Release13(corrupt ? 300 : 3);
    TestState t;
    t.state.formats = &formats;
    const auto file = OneStreamCompoundFile(u"Worksheet", std::vector<std::uint8_t>(stream.begin(), stream.end()));
    const ReadResult result = ReadExcelFile(t.state, ByteSource{"book.mtw", file});
    // The container name must be empty again after success and after failure, or a later
    // worksheet's messages would name the wrong file.
    EXPECT_EQ(t.state.sourceNames.minitab, "");
    if (corrupt) {
      ASSERT_TRUE(result);
      EXPECT_EQ(result->message, "Minitab column name to long.Minitab Worksheet: book.mtw is corrupt.");
    } else {
      ASSERT_FALSE(result) << result->message;
      EXPECT_EQ(t.state.current->ColumnAt(2)->texts[0], "Bern");
    }
  }
}

// A text keeps its first 90 characters; a column whose texts lost more than blanks says so
// once, by name: in portable worksheets, older worksheets and release 13 streams alike.
TEST(Minitab, TextsCutTo90CharactersAreSaidByColumn) {
  for (const TextCutCase& c : TextCutCases(true)) {
    std::string note = c.stored;
    // Fixed-width cells need the full 120 characters, so the padding itself runs past the limit of
    // 90.
    note.resize(120, ' ');
    const std::string portable =
        std::string(kFirstLine) + "%      3      1      2   -120 Note\n" + note + "\n" + "short" + std::string(115, ' ') + "\n";
    LittleEndianBuilder older;
    older.Text("WORKSHEET").Padded("", 70).Text("0");
    // Two texts of 120 characters make 240 bytes, or 60 words.
    older.I32(3).I32(1).I32(2 * 120 / 4).I32(-120).Padded("Note", 8).Text(note).Padded("short", 120);
    struct Kind {
      const char* what;
      ReadFunction reader;
      std::string bytes, container;
      std::int32_t position;
      std::string column;
    };
    // The release 13 stream takes the text unpadded with its own length, and there the texts are
    // in the second column, Town.
    for (const Kind& k : {Kind{"portable", ReadMinitabPortableFile, portable, "", 1, "Note"},
                          Kind{"older", ReadMinitabWorksheet, older.str(), "", 1, "Note"},
                          Kind{"release 13", ReadMinitabWorksheet, Release13(3, {c.stored, "short"}), "book.xls", 2, "Town"}}) {
      SCOPED_TRACE(std::string(c.what) + ", " + k.what);
      const Outcome o = Read(k.reader, k.bytes, c.trim, k.container);
      ASSERT_FALSE(o.result) << o.result->message;
      const DataColumn& column = *o.data->ColumnAt(k.position);
      EXPECT_EQ(column.name, k.column);
      EXPECT_EQ(column.texts[0], c.kept);
      EXPECT_EQ(column.texts[1], "short");
      EXPECT_EQ(o.messages, c.cut ? TextCutWarning(k.column) : "");
    }
  }
}

TEST(MinitabWorksheet, Refusals) {
  std::string notMinitab = OldWorksheet(false);
  notMinitab[0] = 'V';
  const Outcome wrong = Read(ReadMinitabWorksheet, notMinitab);
  ASSERT_TRUE(wrong.result);
  EXPECT_EQ(wrong.result->message, "Data file t.mtw is not a Mintab Worksheet!\n");
  // A column whose size runs past the end of the file is not taken.
  const std::string header = OldWorksheet(false).substr(0, 80);
  // The column claims 1000 words, 4000 bytes, and the file ends right after its name.
  const Outcome empty = Read(ReadMinitabWorksheet, header + LittleEndianBuilder().I32(3).I32(1).I32(1000).I32(0).Padded("A", 8).str());
  ASSERT_TRUE(empty.result);
  EXPECT_EQ(empty.messages, "Minitab Worksheet is empty.\n");
  // A release 13 column that claims more rows than its record holds.
  std::string rows = Release13();
  // Going back from the name passes its length (4 bytes), the filler (32) and four integers (16),
  // which gives the start of the column head. The row count is the fourth integer, hence the 12
  // below.
  const std::size_t firstColumn = rows.find("AGE") - 4 - 32 - 16;
  // The count rises from 2 to 127, while the record still holds two 8-byte reals.
  rows[firstColumn + 12] = 0x7F;  // the row count's low byte
  const Outcome many = Read(ReadMinitabWorksheet, rows, true, "book.xls");
  ASSERT_TRUE(many.result);
  EXPECT_EQ(many.result->message, "Minitab Worksheet: book.xls is corrupt.");
}

}  // namespace
}  // namespace tolvar::converter
