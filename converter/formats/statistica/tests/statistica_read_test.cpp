// Statistica data files (versions 5, 7 and 8) and spreadsheets built field by field: every
// header field and section read, missing-data codes, case names, long names, value labels,
// and files that break one rule each.
#include "converter/core/tests/test_support.h"
#include "converter/core/tests/text_cut_cases.h"
#include "converter/formats/testing/little_endian_builder.h"
#include "converter/formats/statistica/statistica_format.h"

#include <gtest/gtest.h>

namespace tolvar::converter {
namespace {

using namespace testing;
using testing::M;

struct DataFileShape {
  int version = 7;
  std::int32_t cases = 3;
  std::uint16_t caseNameLength = 4;
  std::uint16_t padding = 0;  // a section word counted into the data position only
  std::string firstCaseName = " c1";
};

// Two variables HEIGHT (missing code -9999) and GROUP (labels 1 "one", 2 "two", values 1 2 3).
std::string DataFile(const DataFileShape& s) {
  const std::string title = "A title";
  LittleEndianBuilder longNames;
  longNames.I16(1).U8(9).Text("Long name");
  LittleEndianBuilder labels;
  labels.I32(1).Padded("one", 8).I16(0).I32(2).Padded("two", 8).I16(0);
  std::uint16_t words[9] = {};
  const int caseWord = s.version == 5 ? 5 : s.version == 7 ? 3 : 2;
  words[caseWord] = s.caseNameLength;
  if (s.version != 5) words[s.version == 7 ? 2 : 1] = static_cast<std::uint16_t>(labels.size());
  words[8] = s.padding;
  LittleEndianBuilder f;
  f.Text("CSS ").I16(0).Bytes({0xFF, 0xFF}).I32(s.cases).I32(2).I32(0).I32(s.version);
  f.I16(0).I16(static_cast<std::int32_t>(title.size())).I16(0).I16(0).I16(0);
  const auto n = static_cast<std::int32_t>(longNames.size());
  if (s.version == 5) f.I16(n);
  if (s.version == 7) f.I16(4).I16(0).I16(n);
  if (s.version == 8) f.I16(4).I16(0).I16(0).I16(n);
  for (std::uint16_t w : words) f.I16(w);
  f.Text(title);
  const std::size_t header = s.version == 5 ? 134 : s.version == 7 ? 138 : 140;
  f.ZerosTo(header);
  f.Padded("HEIGHT", 8).Padded("", 8).I32(0).F64(-9999).F64(-9999);
  if (s.version != 5) f.I16(0).I16(2);
  f.Text(longNames.str());
  if (s.version != 5) f.Text(labels.str());
  std::size_t t = header + (s.version != 5 ? 4 : 0) + longNames.size() + s.padding;
  if (s.version != 5) t += labels.size();
  f.ZerosTo((t + 511) / 512 * 512);
  const double rows[3][2] = {{1.5, 1}, {-9999, 2}, {2.5, 3}};
  for (int r = 0; r < 3; ++r)
    f.Padded(r == 0 ? s.firstCaseName : std::string(" c") + static_cast<char>('1' + r), s.caseNameLength)
        .F64(rows[r][0])
        .F64(rows[r][1]);
  return f.str();
}

using Outcome = ReadOutcome;

Outcome Read(ReadFunction reader, const std::string& bytes, std::int32_t columnLimit = 2048) {
  return ReadWith(reader, bytes, "t.sta", [&](ConverterState& s) { s.columnLimit = columnLimit; });
}

TEST(StatisticaDataFile, EveryVersionReadsItsSections) {
  for (const int version : {5, 7, 8}) {
    SCOPED_TRACE(version);
    const Outcome o = Read(ReadStatisticaFile, DataFile({version}));
    ASSERT_FALSE(o.result) << o.result->message;
    const DataSet& ds = *o.data;
    ASSERT_EQ(ds.rowCount, 3);
    EXPECT_EQ(ds.notes, (std::vector<std::string>{"A title"}));
    ASSERT_EQ(ds.ColumnCount(), 3);
    const DataColumn& cases = *ds.ColumnAt(1);
    EXPECT_EQ(cases.name, "Case_ID");
    EXPECT_EQ(cases.kind, ColumnKind::TextRowLabels);
    EXPECT_EQ(cases.texts[2], "c3");
    const DataColumn& height = *ds.ColumnAt(2);
    EXPECT_EQ(height.name, "HEIGHT");
    EXPECT_EQ(height.description, "Long name");
    EXPECT_EQ(height.numbers, (std::vector<double>{1.5, M, 2.5}));  // -9999 is the missing-data code
    const DataColumn& group = *ds.ColumnAt(3);
    EXPECT_EQ(group.name, "C1");  // a blank name: C and the variable's position from 0
    // Version 5 keeps no value labels; in the others the labels of 1 and 2 leave 3 without
    // one: the numbers stay, and the labels dropped are said.
    EXPECT_EQ(group.kind, ColumnKind::Variate);
    EXPECT_EQ(group.numbers, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(o.messages, version == 5 ? ""
                                       : "Warning: Column C1 keeps its numbers, as its value labels do not name every "
                                         "value it holds; labels dropped: 1 \"one\", 2 \"two\"!\n");
  }
}

TEST(StatisticaDataFile, CasesStartAtTheNext512ByteBoundary) {
  // Header and sections adding up to 700 bytes: the first case at byte 1024.
  DataFileShape shape{7};
  const std::size_t sum = 138 + 4 + 12 + 28;  // header, V, long names, value labels
  shape.padding = static_cast<std::uint16_t>(700 - sum);
  const std::string bytes = DataFile(shape);
  EXPECT_EQ(bytes.size(), 1024u + 3 * (4 + 16));
  const Outcome o = Read(ReadStatisticaFile, bytes);
  ASSERT_FALSE(o.result);
  EXPECT_EQ(o.data->ColumnAt(2)->numbers, (std::vector<double>{1.5, M, 2.5}));
}

TEST(StatisticaDataFile, NoCaseNamesTruncatedCasesAndRefusals) {
  const Outcome plain = Read(ReadStatisticaFile, DataFile({8, 3, 0}));
  ASSERT_FALSE(plain.result);
  EXPECT_EQ(plain.data->ColumnAt(1)->name, "HEIGHT");

  // Five cases announced, three in the file: the three are kept and the cut is said.
  const Outcome cut = Read(ReadStatisticaFile, DataFile({7, 5}));
  ASSERT_FALSE(cut.result);
  EXPECT_EQ(cut.data->rowCount, 3);
  EXPECT_NE(cut.messages.find("Record data in Statistica file seems to be truncated!\n"), std::string::npos);

  std::string unknown = DataFile({7});
  unknown[20] = 6;
  struct Case {
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"CSX " + DataFile({7}).substr(4), "t.sta is not a Statistica dataset.\n"},
      {unknown, "Sorry, Statistica dataset of unknown type\n"},
      {DataFile({7, 0}), "Statistica dataset t.sta is empty.\n"},
      {DataFile({7}).substr(0, 150), "Statistica dataset t.sta is cut short.\n"},
      {DataFile({7}).substr(0, 530), "Record data in Statistica file seems to be truncated!\n"},
  };
  for (const Case& c : cases) {
    const Outcome o = Read(ReadStatisticaFile, c.bytes);
    ASSERT_TRUE(o.result) << c.message;
    EXPECT_EQ(o.result->message, c.message);
  }
}

// Variables AGE (4-byte integers, missing code -1, label 1 "one"; values 1, -1, 1) and TOWN (text of
// `townWidth`, the first town `firstTown`); case names of 4 unless `caseNames` is 0.
std::string Spreadsheet(std::int32_t caseNames = 4, std::uint8_t first = 0, std::int32_t ageWidth = 4,
                        const std::string& firstTown = "Bern", std::int32_t townWidth = 6) {
  LittleEndianBuilder f;
  f.U8(first).I32(first == 0 ? 77 : 4).Bytes({1, 0, 0, 0, 3, 0, 0, 0}).ZerosTo(171);
  f.I32(2).I32(3).I32(caseNames).U8(5).Text("Title").I16(0);
  f.U8(1).U8(3).Text("AGE").U8(12).Text("Age in years").I32(0).I32(ageWidth).U8(0).F64(0).I32(1);
  f.F64(1).U8(3).Text("one").U8(1).Text("x");
  f.U8(1).U8(4).Text("TOWN").U8(0).I32(1).I32(townWidth).U8(0).F64(0).I32(0);
  auto age = [&](std::int32_t v) { ageWidth == 1 ? f.U8(static_cast<unsigned>(v)) : f.I32(v); };
  f.Padded("", static_cast<std::size_t>(caseNames));
  age(-1);
  f.Padded("", static_cast<std::size_t>(townWidth));
  const std::int32_t ages[3] = {1, -1, 1};
  const std::string towns[3] = {firstTown, "Chur", "Zug"};
  for (int r = 0; r < 3; ++r) {
    f.Padded("r" + std::to_string(r + 1), static_cast<std::size_t>(caseNames));
    age(ages[r]);
    f.Padded(towns[r], static_cast<std::size_t>(townWidth));
  }
  return f.str();
}

TEST(StatisticaSpreadsheet, DescriptorsCodesAndCases) {
  for (const std::int32_t width : {4, 1}) {
    SCOPED_TRACE(width);
    // The first byte 0: read whatever the next four bytes hold.
    const Outcome o = Read(ReadStatisticaSpreadsheet, Spreadsheet(4, 0, width));
    ASSERT_FALSE(o.result) << o.result->message;
    const DataSet& ds = *o.data;
    EXPECT_EQ(ds.notes, (std::vector<std::string>{"Title"}));
    ASSERT_EQ(ds.ColumnCount(), 3);
    EXPECT_EQ(ds.ColumnAt(1)->name, "Case_ID");
    EXPECT_EQ(ds.ColumnAt(1)->texts[0], "r1  ");  // as it stands
    const DataColumn& age = *ds.ColumnAt(2);
    EXPECT_EQ(age.description, "Age in years");
    ASSERT_EQ(age.kind, ColumnKind::Factor);  // -1, the missing-data code, is missing; 1 is labelled
    EXPECT_EQ(age.numbers, (std::vector<double>{1, M, 1}));
    EXPECT_EQ(age.labels, (std::vector<std::string>{"one"}));
    EXPECT_EQ(ds.ColumnAt(3)->texts[2], "Zug   ");
  }
  const Outcome noNames = Read(ReadStatisticaSpreadsheet, Spreadsheet(0, 1));
  ASSERT_FALSE(noNames.result);
  EXPECT_EQ(noNames.data->ColumnAt(1)->name, "AGE");
}

// A text keeps its first 90 characters; a column whose texts lost more than blanks says so
// once, by name: the case names of a data file and the text variables of a spreadsheet.
TEST(Statistica, TextsCutTo90CharactersAreSaidByColumn) {
  for (const TextCutCase& c : TextCutCases(true)) {
    SCOPED_TRACE(c.what);
    DataFileShape shape{5};
    shape.caseNameLength = 120;
    shape.firstCaseName = c.stored;
    const Outcome data = Read(ReadStatisticaFile, DataFile(shape));
    ASSERT_FALSE(data.result) << data.result->message;
    EXPECT_EQ(data.data->ColumnAt(1)->texts[0], c.kept);
    EXPECT_EQ(data.data->ColumnAt(1)->texts[1], "c2");
    EXPECT_EQ(data.messages, c.cut ? TextCutWarning("Case_ID") : "");

    const Outcome sheet = Read(ReadStatisticaSpreadsheet, Spreadsheet(4, 0, 4, c.stored, 120));
    ASSERT_FALSE(sheet.result) << sheet.result->message;
    EXPECT_EQ(sheet.data->ColumnAt(3)->texts[0], c.kept);
    EXPECT_EQ(sheet.data->ColumnAt(3)->texts[1], "Chur" + std::string(86, ' '));  // as it stands, to 90
    EXPECT_EQ(sheet.messages, c.cut ? TextCutWarning("TOWN") : "");
  }
}

TEST(StatisticaSpreadsheet, ColumnLimitAndRefusals) {
  // Exactly as many columns as the limit: no message.
  const Outcome exact = Read(ReadStatisticaSpreadsheet, Spreadsheet(0), 2);
  ASSERT_FALSE(exact.result);
  EXPECT_EQ(exact.messages, "");
  const Outcome over = Read(ReadStatisticaSpreadsheet, Spreadsheet(4), 2);
  ASSERT_FALSE(over.result);
  EXPECT_EQ(over.messages, "Too many variables in Statistica dataset t.sta, only the first 2 will be imported.\n");

  std::string notOurs = Spreadsheet();
  notOurs[0] = 1;
  struct Case {
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {notOurs, "t.sta is not recognised as a Statistica dataset.\n"},
      {Spreadsheet(4, 0, 2), "Numeric Column length in Statistica is incorrect\n"},
      {Spreadsheet().substr(0, Spreadsheet().size() - 1), "Statistica dataset t.sta is cut short.\n"},
      {Spreadsheet().substr(0, 190), ""},
  };
  for (const Case& c : cases) {
    const Outcome o = Read(ReadStatisticaSpreadsheet, c.bytes);
    ASSERT_TRUE(o.result) << c.message;
    EXPECT_EQ(o.result->message, c.message);
  }
}

}  // namespace
}  // namespace tolvar::converter
