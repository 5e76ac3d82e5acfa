// Versioned column data sets built field by field: the descriptor's counts, title and
// variables, the records of the ".dat" file beside it (found whatever its letter case, also
// deep in a long path), numbers in the Microsoft Binary Format, and what is refused.
#include "converter/core/tests/test_support.h"
#include "converter/core/tests/text_cut_cases.h"
#include "converter/formats/testing/little_endian_builder.h"
#include "converter/formats/versioned_columns/versioned_columns_format.h"
#include "converter/core/sibling_file.h"

#include <gtest/gtest.h>

namespace tolvar::converter {
namespace {

using namespace testing;
using testing::M;

// The three numbers go into the descriptor as given, so a test can also ask for values the reader
// must refuse or limit. Type 4 is a number; a negative type is a text of that many bytes, so -120
// takes 120 bytes of the record.
struct VariableSpec {
  std::string name;
  std::int16_t type, displayWidth, decimals;
};

// Lays the bytes out in the order the reader takes them. Three 16-bit counts, version, title and
// three zero integers make 6 + 65 + 65 + 6 = 142 bytes, which is where the first variable has to
// begin; each variable then takes 65 + 3 * 2 = 71 bytes.
std::string Descriptor(const std::vector<VariableSpec>& variables, std::uint16_t recordLength, std::uint16_t records,
                       const char* version = "4.00/EV") {
  LittleEndianBuilder d;
  d.I16(recordLength).I16(records).I16(static_cast<std::int32_t>(variables.size()));
  d.Padded(version, 65, '\0').Padded("Survey 1990", 65, '\0').I16(0).I16(0).I16(0);
  for (const VariableSpec& v : variables) d.Padded(v.name, 65, '\0').I16(v.type).I16(v.displayWidth).I16(v.decimals);
  return d.str();
}

// HEIGHT (2 decimals), an empty name, WEIGHT (14 decimals) and NAME (text of 120).
const std::vector<VariableSpec> kVariables = {
    {"HEIGHT", 4, 8, 2}, {"", 4, 30, -3}, {"WEIGHT", 4, 1, 14}, {"NAME", -120, 10, 0}};
// The marker byte in front of the fields is not counted here. The reader adds it, so one record
// takes 133 bytes in the file.
constexpr std::uint16_t kRecordLength = 4 + 4 + 4 + 120;

// `first` decides whether the reader keeps the record. `a` must hold exactly the four bytes of
// HEIGHT, or the later fields shift. The second variable is four blanks, hence missing, and the
// third is 2.0 whatever the arguments.
std::string Record(char first, std::initializer_list<unsigned> a, const std::string& name) {
  LittleEndianBuilder r;
  r.U8(static_cast<unsigned char>(first)).Bytes(a).Text("    ").Bytes({0, 0, 0, 0x82}).Padded(name, 120);
  return r.str();
}

// An empty `result` means success. `data` can be set beside an error, when a file ends early, so
// tests check the two separately.
struct Outcome {
  std::unique_ptr<DataSet> data;
  ReadResult result;
  std::string messages;
};

// Null `records` stands for a missing data file and reaches the reader as a null source, which is
// not the same as an empty file. The data set is moved out because the state that owns it ends
// with this function.
Outcome Read(const std::string& descriptor, const std::string* records, bool trim = true) {
  TestState t;
  t.state.settings.trimTexts = trim;
  Outcome o;
  const ByteSource data = Bytes(records ? std::string_view(*records) : std::string_view(), "t.dat");
  o.result = ReadVersionedColumnFiles(t.state, Bytes(descriptor, "t.des"), records ? &data : nullptr);
  o.data = std::move(t.state.current);
  o.messages = t.messages.str();
  return o;
}

TEST(VersionedColumns, MicrosoftBinaryFormatNumbers) {
  struct Case {
    std::uint8_t bytes[4];
    std::optional<double> value;
  };
  // For 6.0 the exponent byte 0x83 is 131, which gives 2^(131 - 129) = 4; the fraction bits 0x40
  // out of 0x80 make 1.5, and 1.5 * 4 = 6. The top bit of the third byte is the sign, as the case
  // of -1.0 shows.
  const Case cases[] = {
      {{0, 0, 0, 0x81}, 1.0}, {{0, 0, 0, 0x82}, 2.0}, {{0, 0, 0x80, 0x81}, -1.0},
      {{0, 0, 0x40, 0x83}, 6.0}, {{' ', ' ', ' ', ' '}, std::nullopt}, {{0, 0, 0, 0}, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(versioned::MbfValue(c.bytes), c.value);
}

TEST(VersionedColumns, DescriptorAndRecords) {
  const std::string longName = std::string(100, 'x') + std::string(20, 'y') + "Z";
  // The second record is not data: one row fewer, the next moves up.
  const std::string records = Record('*', {0, 0, 0, 0x81}, longName) + Record(' ', {0, 0, 0, 0x82}, "skipped") +
                              Record('*', {' ', ' ', ' ', ' '}, "  Anna  ");
  // The count of 3 is the number of records in the file, not of data rows, so the read is complete
  // although one record is passed over.
  const Outcome o = Read(Descriptor(kVariables, kRecordLength, 3), &records);
  ASSERT_FALSE(o.result) << o.result->message;
  const DataSet& ds = *o.data;
  EXPECT_EQ(ds.notes, (std::vector<std::string>{"Survey 1990"}));
  ASSERT_EQ(ds.rowCount, 2);
  ASSERT_EQ(ds.ColumnCount(), 4);
  const DataColumn& height = *ds.ColumnAt(1);
  EXPECT_EQ(height.name, "HEIGHT");
  // The descriptor's 2 decimals plus the one the reader adds.
  EXPECT_EQ(height.decimals, 3);
  EXPECT_EQ(height.displayFormat, DisplayFormat::Fixed);
  EXPECT_EQ(height.numbers, (std::vector<double>{1, M}));  // four blanks are missing
  EXPECT_EQ(ds.ColumnAt(2)->name, "C1");  // an empty name gets a default name
  EXPECT_EQ(ds.ColumnAt(2)->numbers, (std::vector<double>{M, M}));
  // 14 is above 11, so the reader holds it at 12 and then adds one.
  EXPECT_EQ(ds.ColumnAt(3)->decimals, 13);
  EXPECT_EQ(ds.ColumnAt(3)->numbers, (std::vector<double>{2, 2}));
  const DataColumn& name = *ds.ColumnAt(4);
  EXPECT_EQ(name.kind, ColumnKind::Text);
  EXPECT_EQ(name.texts[0], longName.substr(0, 90));
  EXPECT_EQ(name.texts[1], "Anna");
  // The longest kept text, 90, wins over the width from the descriptor, 0 + 10 + 2 = 12.
  EXPECT_EQ(name.levelCount, 90);
}

// A text keeps its first 90 characters; a column whose texts lost more than blanks says so
// once, by name.
TEST(VersionedColumns, TextsCutTo90CharactersAreSaidByColumn) {
  for (const TextCutCase& c : TextCutCases(true)) {
    SCOPED_TRACE(c.what);
    // The text of the case comes first and an ordinary one second, so the test also shows that a
    // cut in one row leaves the next row alone.
    const std::string records = Record('*', {0, 0, 0, 0x81}, c.stored) + Record('*', {0, 0, 0, 0x81}, "short");
    const Outcome o = Read(Descriptor(kVariables, kRecordLength, 2), &records, c.trim);
    ASSERT_FALSE(o.result) << o.result->message;
    EXPECT_EQ(o.data->ColumnAt(4)->texts[0], c.kept);
    EXPECT_EQ(o.data->ColumnAt(4)->texts[1], "short");
    // The whole output is compared: a second warning, or one for another column, would fail here.
    EXPECT_EQ(o.messages, c.cut ? TextCutWarning("NAME") : "");
  }
}

TEST(VersionedColumns, Refusals) {
  const std::string records = Record('*', {0, 0, 0, 0x81}, "a");
  // Counts two records while `records` holds one. The last case relies on this to end after one
  // whole record.
  const std::string descriptor = Descriptor(kVariables, kRecordLength, 2);
  struct Case {
    const char* what;
    std::string descriptor;
    const std::string* records;
    const char* message;
    // True where the rows read before the error must still be handed over.
    bool keepsData;
  };
  const Case cases[] = {
      {"no records counted", Descriptor(kVariables, kRecordLength, 0), &records, "", false},
      {"unknown version", Descriptor(kVariables, kRecordLength, 1, "5.00/EM"), &records, "", false},
      {"unknown type", Descriptor({{"A", 3, 5, 0}}, 4, 1), &records, "", false},
      {"descriptor cut short", descriptor.substr(0, descriptor.size() - 1), &records, "", false},
      {"no data file", descriptor, nullptr, "", false},
      {"variables wider than the record", Descriptor(kVariables, 100, 1), &records,
       "The variables of t.des do not fit in its records of 101 bytes.\n", false},
      {"second record missing", descriptor, &records, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = Read(c.descriptor, c.records);
    ASSERT_TRUE(o.result);
    EXPECT_EQ(o.result->message, c.message);
    EXPECT_EQ(o.data != nullptr, c.keepsData);
  }
}

TEST(VersionedColumns, DataFileFoundWhateverItsCaseInALongPath) {
  TempFolder folder;
  std::filesystem::path deep = folder.path();
  for (int i = 0; i < 6; ++i) deep /= std::string(60, static_cast<char>('a' + i));  // past 260 characters
  std::filesystem::create_directories(deep);
  WriteFile(deep / "SURVEY.DES", Descriptor(kVariables, kRecordLength, 1));
  WriteFile(deep / "SURVEY.DAT", Record('*', {0, 0, 0, 0x81}, "a"));
  EXPECT_EQ(FindSiblingFile(deep / "SURVEY.DES", ".dat"), deep / "SURVEY.DAT");
  // The search also works from a name that has no extension to replace.
  EXPECT_EQ(FindSiblingFile(deep / "SURVEY", ".dat"), deep / "SURVEY.DAT");
  EXPECT_EQ(FindSiblingFile(deep / "OTHER.DES", ".dat"), std::nullopt);

  TestState t;
  const std::string descriptor = ReadFile(deep / "SURVEY.DES");
  // The data file is looked for from the name in the source, so the full path has to be given here
  // and not just the file name.
  const ReadResult result = ReadVersionedColumnFile(t.state, Bytes(descriptor, (deep / "SURVEY.DES").string()));
  ASSERT_FALSE(result) << result->message;
  EXPECT_EQ(t.state.current->ColumnAt(1)->numbers, (std::vector<double>{1}));
}

}  // namespace
}  // namespace tolvar::converter
