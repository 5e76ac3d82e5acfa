// The worksheet file in the converter's layout: bytes written, limits, reading it back,
// the front end's own reader on the same file, and damaged files.
#include "converter/core/day_numbers.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/text_format.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "converter/core/tests/test_support.h"
#include "platform/conventions/number_word.h"
#include "frontend/worksheet/file/worksheet_file.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvar::converter {
namespace {

using testing::TestState;
using testing::M;

// A state with an empty data set to fill and write. `ds` refers to the data set the state owns, so
// `t` must be declared before it: members are set up in that order.
struct Sheet {
  TestState t;
  DataSet& ds;
  explicit Sheet(std::int32_t rows) : ds(t.state.NewCurrentDataSet()) {
    // Both limits lie above the writer's 127 columns, so a test can build a sheet that is too wide
    // and see the writer itself refuse it.
    t.state.columnLimit = 224;
    ds.columnLimit = 1000;
    ds.rowCount = rows;
    CreateRowIndex(ds);
    ds.sourcePath = "in.csv";
  }
  // A short list is filled up with missing values to the row count, so `{1}` is enough where the
  // numbers do not matter; a longer list would be cut.
  DataColumn& Variate(std::string_view name, std::vector<double> values) {
    DataColumn* c = NewColumn(ds, ColumnKind::Variate, name, 25);
    c->numbers = std::move(values);
    c->numbers.resize(static_cast<std::size_t>(ds.rowCount), M);
    return *c;
  }
  DataColumn& Text(std::string_view name, std::vector<std::string> values) {
    DataColumn* c = NewColumn(ds, ColumnKind::Text, name, 90);
    c->texts = TextValues(static_cast<std::size_t>(ds.rowCount));
    for (std::size_t i = 0; i < values.size(); ++i) c->texts.Set(i, values[i]);
    return *c;
  }
  // Gives nothing when the writer refuses; the reason is then in the messages of `t`. Settings
  // that steer the writer must be in the state before this call.
  std::optional<std::vector<std::uint8_t>> Write() {
    MemorySink sink;
    if (!WriteWorksheetFile(t.state, ds, OutputTarget{"out.wor", FileType::Worksheet}, sink)) return std::nullopt;
    sink.Close();
    return std::vector<std::uint8_t>(sink.data().begin(), sink.data().end());
  }
};

// The table starts at byte 200 and has six integers of five bytes per kind, 30 bytes in all. Kind
// 3 describes the data columns: entry 0 is the column capacity, 1 the rows, 2 the byte where the
// numbers start, 4 the bytes per number and 5 the columns in use. Entry 2 of kind 3 is thus at 200
// + 90 + 10 = 300.
std::int32_t Table(const std::vector<std::uint8_t>& f, int kind, int entry) {
  return worksheet::ReadInt32(f, static_cast<std::size_t>(200 + 30 * kind + 5 * entry));
}

// The five bytes of one stored number, compared raw so that the choice between the integer and the
// real form shows. `at + 5` must lie within the file.
std::vector<std::uint8_t> Word(const std::vector<std::uint8_t>& f, std::size_t at) {
  return {f.begin() + static_cast<std::ptrdiff_t>(at), f.begin() + static_cast<std::ptrdiff_t>(at + 5)};
}

TEST(WorksheetWriter, NumberWordsOfTheConverter) {
  Sheet s(3);
  s.Variate("v", {1, 2.5, M});
  const auto f = s.Write();
  ASSERT_TRUE(f);
  const std::size_t x = static_cast<std::size_t>(Table(*f, 3, 2));
  // A whole number is a little-endian 32-bit integer followed by a zero byte.
  EXPECT_EQ(Word(*f, x), (std::vector<std::uint8_t>{0x01, 0, 0, 0, 0}));
  // A nonzero last byte marks a real: 0x81 is 129 and gives 2^(129 - 128) = 2, the fraction 0x20
  // out of 0x80 makes 1.25, and 1.25 * 2 = 2.5.
  EXPECT_EQ(Word(*f, x + 5), (std::vector<std::uint8_t>{0, 0, 0, 0x20, 0x81}));
  // A missing value is written as its code -9999, here the integer 0xFFFFD8F1.
  EXPECT_EQ(Word(*f, x + 10), (std::vector<std::uint8_t>{0xF1, 0xD8, 0xFF, 0xFF, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(f->begin(), f->begin() + 11),
            (std::vector<std::uint8_t>{0x40, 0x0D, 0xC1, 0x02, 0x67, 0x0C, 0x70, 0x00, 0x70, 0x01, 0x70}));
  // This data set has no note, so the title is made from the source path. The 17 bytes from byte
  // 11 include the closing carriage return.
  const std::string title(f->begin() + 11, f->begin() + 11 + 17);
  EXPECT_EQ(title, "Data from in.csv\r");
  EXPECT_EQ((*f)[112], 0x03);
  EXPECT_EQ(worksheet::ReadInt32(*f, 115 + 5 * 13), 1);  // one missing code
  EXPECT_EQ(Table(*f, 0, 2), 1577 + 99 + 4 * 5 + 6 * 30 + 30);  // the S block
  // The file ends with the whole X block of V columns.
  EXPECT_EQ(static_cast<std::int64_t>(f->size()), static_cast<std::int64_t>(x) + 5 * 3 * 30);
}

// The file's real holds magnitudes from 2^-127 up; the writer lets nothing above 1e35 through,
// and its readers take numbers below -1e35 for missing. Each such change is said per column.
TEST(WorksheetWriter, NumbersTheRealCannotHoldAreSaid) {
  Sheet s(3);
  s.Variate("big", {1e70, 2, 1.797e308});
  // The smallest magnitude is 2^-127, about 5.9e-39, so both numbers fall below it. The true 0
  // loses nothing and is not counted.
  s.Variate("tiny", {1e-70, -3e-40, 0});
  // The value that was missing from the start is not counted either: the warning speaks of 2
  // numbers, not 3.
  s.Variate("deep", {-1e36, -1e70, M});
  // Three values exactly on the limits. They must pass without a warning, which the comparison of
  // the whole output proves.
  s.Variate("edge", {1e35, std::ldexp(1.0, -127), -1e35});
  const auto f = s.Write();
  ASSERT_TRUE(f);
  // The messages come in column order, one per column, with the changed numbers counted.
  EXPECT_EQ(s.t.messages.str(),
            "Warning: 2 numbers of column big above 1e35 were written as 1e35!\n"
            "Warning: 2 numbers of column tiny too close to 0 for a Tolvar worksheet were written as 0!\n"
            "Warning: 2 numbers of column deep below -1e35 will be read as missing!\n");
  TestState r;
  ASSERT_TRUE(testing::Succeeded(ReadWorksheetFile(r.state, ByteSource{"out.wor", *f}), r.state)) << r.messages.str();
  const DataSet& back = *r.state.current;
  // Read back as the decimals the words stand for.
  EXPECT_EQ(back.columns[1]->numbers, (std::vector<double>{1e35, 2, 1e35}));
  EXPECT_EQ(back.columns[2]->numbers, (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(back.columns[3]->numbers, (std::vector<double>{M, M, M}));
  EXPECT_EQ(back.columns[4]->numbers[1], 5.877471755e-39);  // 2^-127

  // What the warning says holds for the front end's reader too: the file holds the missing code,
  // so the grid, tables and charts see missing values, not -1e36.
  const auto front = worksheet::ReadWorksheet(*f).worksheet;
  ASSERT_GE(front.columns.size(), 4u);
  // Both numbers below -1e35 and the missing value end up as the same code.
  EXPECT_EQ(front.columns[2].values, (std::vector<double>{-9999, -9999, -9999}));
  // 1 is the position of the missing code that matches, counted from 1; 0 means an ordinary
  // number.
  for (const double v : front.columns[2].values) EXPECT_EQ(front.MissingCodeOf(v), 1);
  // The front end gives the value of the word, not its shortest decimal, so the comparison allows
  // for the rounding of 32 bits: 1e35 / 2^32 is about 2.3e25, well under the tolerance.
  EXPECT_NEAR(front.columns[3].values[2], -1e35, 1e26);  // -1e35 itself is a number
  EXPECT_EQ(front.MissingCodeOf(front.columns[3].values[2]), 0);
}

// The real's 32 significant bits keep a date-time of today to 1.3 seconds, and after 2079 to
// 2.6; the words are cut as ever, and each date column whose values moved by a millisecond or
// more is said once with its largest move. Whole days, times of day alone and plain numbers
// keep what matters and are not said.
TEST(WorksheetWriter, DateTimesTheRealMovesAreSaid) {
  const double second = 1.0 / 86400;
  const double march15 = DayNumberFromDate(15, 3, 2024, 0, M);
  const double in2100 = DayNumberFromDate(1, 1, 2100, 0, M);
  Sheet s(2);
  // Makes a date column out of plain numbers. The date format is what the warning depends on: the
  // column "number" below holds values of the same kind without it and is not reported.
  const auto dates = [&](std::string_view name, std::vector<double> values) {
    DataColumn& c = s.Variate(name, std::move(values));
    c.displayFormat = DisplayFormat::Date;
    c.dateLayout = 34;
  };
  // The whole days take 16 of the 32 bits, which leaves steps of 86400 / 65536 = 1.318 seconds.
  // One second past midnight is less than a step and is lost entirely, hence 1.000 seconds;
  // 08:00:00 loses just 0.439.
  dates("stamp", {march15 + 8.0 / 24, march15 + second});
  // Past 65536 days one bit more goes to the whole days and the step doubles to 2.637 seconds. Two
  // seconds are still less than that and vanish, hence 2.000.
  dates("late", {in2100 + 2 * second, M});
  dates("day", {march15, in2100});
  // Without whole days the bits go to the fraction, so the error stays far below a millisecond.
  dates("clock", {second, 1.0 / 3});
  s.Variate("number", {march15 + 8.0 / 24, in2100 + 2 * second});
  const auto f = s.Write();
  ASSERT_TRUE(f);
  EXPECT_EQ(s.t.messages.str(),
            "Warning: Date-times of column stamp were moved by up to 1.000 seconds: a Tolvar worksheet number holds "
            "32 significant bits!\n"
            "Warning: Date-times of column late were moved by up to 2.000 seconds: a Tolvar worksheet number holds "
            "32 significant bits!\n");
  // The words themselves are cut: 08:00:00 is held as 07:59:59.561, 00:00:01 as midnight.
  const std::size_t x = static_cast<std::size_t>(Table(*f, 3, 2));
  // Fractions of a second are switched on, or the loss of 0.439 seconds could not be seen in the
  // text.
  const DateStyle style{.base = 0, .layout = 34, .secondFractions = true};
  EXPECT_EQ(FormatDateText(worksheet::NumberWordValue(&(*f)[x]), style), "2024-03-15 07:59:59.561");
  EXPECT_EQ(FormatDateText(worksheet::NumberWordValue(&(*f)[x + 5]), style), "2024-03-15 00:00:00");
}

TEST(WorksheetWriter, ColumnCapacity) {
  struct Case {
    int columns, rows, capacity;
  };
  // The writer reserves room beyond the columns in use: 14 still get 30, while 15 get 40. The
  // reserve stops at the limit of 127, and a long sheet gets less of it: 20 columns of 2000 rows
  // have 30, although 15 columns of 100 rows have 40.
  for (const Case& c : {Case{14, 100, 30}, Case{15, 100, 40}, Case{120, 100, 127}, Case{20, 2000, 30}}) {
    Sheet s(c.rows);
    for (int k = 0; k < c.columns; ++k) s.Variate("v" + std::to_string(k), {1});
    const auto f = s.Write();
    ASSERT_TRUE(f);
    EXPECT_EQ(Table(*f, 3, 0), c.capacity) << c.columns << " x " << c.rows;
    // The columns in use are stored apart from the capacity, so a reader can tell the reserve from
    // data.
    EXPECT_EQ(Table(*f, 3, 5), c.columns);
  }
}

TEST(WorksheetWriter, RefusesTooManyColumnsOrRows) {
  Sheet wide(2);
  // One more than the 127 the writer takes. The repeated name does no harm, since the refusal
  // concerns the count.
  for (int k = 0; k < 128; ++k) wide.Variate("v", {1});
  EXPECT_FALSE(wide.Write());
  EXPECT_EQ(wide.t.messages.str(), "Error: Too many columns in in.csv to save.\nTolvar has a maximum of 127 columns.\n");
  Sheet tall(50176);
  tall.Variate("v", {1});
  EXPECT_FALSE(tall.Write());
  EXPECT_EQ(tall.t.messages.str(), "Error: Too many rows in in.csv to save.\nTolvar has a maximum of 50175 rows.\n");
  // The largest row count must still be written, so the limit itself is allowed and 50176 is the
  // first to be refused.
  Sheet most(50175);
  most.Variate("v", {1});
  EXPECT_TRUE(most.Write());
}

TEST(WorksheetWriter, FactorWithMoreThan223Labels) {
  for (bool flag : {false, true}) {
    Sheet s(300);
    std::vector<std::string> texts;
    // Numbers from 1000 up give labels of equal length, so sorting them keeps the row order and
    // row i + 1 gets code i + 1. The checks below rely on this.
    for (int i = 0; i < 300; ++i) texts.push_back("L" + std::to_string(1000 + i));
    s.Text("Big", texts);
    // Chooses between the two ways out: without the flag the labels are cut to 223 and later codes
    // become missing; with it the codes stay as plain levels.
    WorksheetStateOf(s.t.state).factors = flag;
    const auto f = s.Write();
    ASSERT_TRUE(f);
    const std::size_t x = static_cast<std::size_t>(Table(*f, 3, 2));
    // The number in row 300 of the first column, five bytes per row.
    const auto last = worksheet::ReadServerReal(*f, x + 5 * 299).value();
    if (!flag) {
      EXPECT_EQ(s.t.messages.str(),
                "Error: Factors with more than 223 labels are not supported by Tolvar!\nFactor Big Truncated to 223 levels\n");
      EXPECT_EQ(last, -9999);  // code 300 is past the 223 labels
      // The last code that still has a label is kept, so the cut falls exactly after 223.
      EXPECT_EQ(worksheet::ReadServerReal(*f, x + 5 * 222).value(), 223);
    } else {
      EXPECT_EQ(s.t.messages.str(),
                "Error: Factors with more than 223 labels are not supported by Tolvar!\n"
                "Factor Big labels written to Tolvar file as levels\n");
      EXPECT_EQ(last, 300);
    }
  }
}

TEST(WorksheetWriter, LongNamesAreShortenedButNotBelowSeven) {
  Sheet s(2);
  // A hundred names of 29 characters ask for 2900 together, enough to force the writer to shorten
  // them.
  for (int k = 0; k < 100; ++k) s.Variate(Sprintf("a_rather_long_column_name_%03d", k), {1});
  const auto f = s.Write();
  ASSERT_TRUE(f);
  const auto read = worksheet::ReadWorksheet(*f);
  // At least, not exactly, 100 columns are asked for; the check holds if the reader also lists
  // reserved ones.
  ASSERT_GE(read.worksheet.columns.size(), 100u);
  for (std::size_t k = 0; k < 100; ++k) EXPECT_GE(read.worksheet.columns[k].name.size(), 7u) << k;
  EXPECT_EQ(read.worksheet.columns[0].name.substr(0, 7), "a_rathe");
}

// One file, two readers: ours and the front end's worksheet library.
TEST(WorksheetFile, ReadBackByBothReaders) {
  // Covers a variate, a text and a factor in one file, so that a disagreement between the writer
  // and either reader shows up in one place.
  Sheet s(4);
  s.Variate("Height", {1.5, -2, M, 1e6});
  // Written as a factor: the labels are sorted and the rows hold their codes. "south" comes after
  // "north-east", so the rows read 1, 3, 2, and the empty text becomes a missing value instead of
  // a label.
  DataColumn& site = s.Text("Site", {"north", "south", "north-east", ""});
  (void)site;
  DataColumn& code = s.Variate("Code", {3, 1, 2, 3});
  ConvertVariateToFactor(code, true);
  // The accented letter takes two bytes in UTF-8. Both readers must give it back in that form,
  // whatever the file stores.
  AppendDataSetNote(s.ds, "Caf\xC3\xA9 trial");
  const auto f = s.Write();
  ASSERT_TRUE(f);
  // Labels are kept whole: the label width (header integer C12) is the longest, "north-east".
  EXPECT_EQ(worksheet::ReadInt32(*f, 115 + 5 * 12), 10);
  // The entry size of the labels is one byte more than the longest label, 10 + 1.
  EXPECT_EQ(Table(*f, 1, 4), 11);

  TestState r;
  ASSERT_TRUE(testing::Succeeded(ReadWorksheetFile(r.state, ByteSource{"out.wor", *f}), r.state)) << r.messages.str();
  const DataSet& back = *r.state.current;
  ASSERT_EQ(back.ColumnCount(), 3);
  EXPECT_EQ(back.notes.front(), "Caf\xC3\xA9 trial");
  EXPECT_EQ(back.columns[1]->numbers, (std::vector<double>{1.5, -2, M, 1e6}));
  EXPECT_EQ(back.columns[2]->name, "Site");
  EXPECT_EQ(back.columns[2]->labels, (std::vector<std::string>{"north", "north-east", "south"}));
  EXPECT_EQ(back.columns[2]->numbers, (std::vector<double>{1, 3, 2, M}));
  EXPECT_EQ(back.columns[3]->kind, ColumnKind::Factor);
  EXPECT_EQ(back.columns[3]->numbers, (std::vector<double>{3, 1, 2, 3}));
  EXPECT_EQ(back.columns[3]->levelCount, 3);

  const auto front = worksheet::ReadWorksheet(*f).worksheet;
  EXPECT_EQ(front.title, "Caf\xC3\xA9 trial");
  ASSERT_GE(front.columns.size(), 3u);
  EXPECT_EQ(front.columns[0].name, "Height");
  EXPECT_EQ(front.columns[0].values, (std::vector<double>{1.5, -2, -9999, 1e6}));
  EXPECT_EQ(front.columns[1].type, worksheet::kFactor);
  EXPECT_EQ(front.columns[1].values, (std::vector<double>{1, 3, 2, -9999}));
  // Data columns are counted from 1 here, so 2 is Site. The result counts from 1 too, with 0 or
  // less for no labels, which is why 1 is taken off before it is used as an index.
  const auto labelColumn = front.LabelColumnOf(2);
  ASSERT_GT(labelColumn, 0);
  EXPECT_EQ(front.labelColumns[static_cast<std::size_t>(labelColumn - 1)].labels,
            (std::vector<std::string>{"north", "north-east", "south"}));
  EXPECT_EQ(front.columns[2].name, "Code");
  // Three levels less one.
  EXPECT_EQ(front.columns[2].degreesOfFreedom, 2);
  EXPECT_EQ(front.missingCodes[0], -9999);
}

TEST(WorksheetReader, MissingCodeOption) {
  Sheet s(2);
  s.Variate("v", {M, 4});
  const auto f = s.Write();
  ASSERT_TRUE(f);
  TestState r;
  // Set on the reading side: the file holds the usual missing code, and the reader turns it into
  // -1 instead of the data set's own missing value.
  WorksheetStateOf(r.state).missing.codes[0] = -1;
  WorksheetStateOf(r.state).missing.count = 1;
  ASSERT_TRUE(testing::Succeeded(ReadWorksheetFile(r.state, ByteSource{"out.wor", *f}), r.state));
  EXPECT_EQ(r.state.current->columns[1]->numbers, (std::vector<double>{-1, 4}));
}

TEST(WorksheetReader, DamagedFilesGiveAnError) {
  Sheet s(5);
  s.Variate("v", {1, 2, 3, 4, 5});
  s.Text("t", {"a", "b", "c", "d", "e"});
  const auto f = s.Write();
  ASSERT_TRUE(f);
  // Every truncation is refused cleanly (or, past the data that matter, read).
  for (std::size_t n = 0; n < f->size(); n += 7) {
    // A fresh state per length, so that neither a data set nor messages from an earlier cut can
    // hide a failure.
    TestState r;
    const std::vector<std::uint8_t> cut(f->begin(), f->begin() + static_cast<std::ptrdiff_t>(n));
    if (!testing::Succeeded(ReadWorksheetFile(r.state, ByteSource{"cut.wor", cut}), r.state)) {
      // A refused file must not leave a partly read data set behind.
      EXPECT_FALSE(r.state.current) << n;
      EXPECT_TRUE(r.messages.str().starts_with("Error: ") || r.messages.str().starts_with("Warning: ")) << n;
    }
  }
  TestState r;
  std::vector<std::uint8_t> bad = *f;
  worksheet::WriteInt32(2000000000, bad, 200 + 30 * 3 + 5 * 2);  // X start far past the end
  // The message names the byte, so the check also shows that the damaged start was noticed before
  // numbers were read from it.
  EXPECT_FALSE(testing::Succeeded(ReadWorksheetFile(r.state, ByteSource{"bad.wor", bad}), r.state));
  EXPECT_EQ(r.messages.str(), "Error: Cannot read TOLVAR worksheet bad.wor: a data column at byte 2000000000 runs past the end of the file!\n");
  // Column counts and lengths too large to hold, also when their product overflows.
  const std::pair<std::int32_t, std::int32_t> tooLarge[] = {{4000, 50175}, {2000000000, 2000000000}};
  // The first pair has counts that look plausible one by one. The second multiplies to 4e18, too
  // much for 32 bits, and with five bytes per number too much for 64 bits as well, so a size check
  // that multiplies first would be misled.
  for (auto [columns, rows] : tooLarge) {
    TestState big;
    std::vector<std::uint8_t> huge = *f;
    // Entry 1 of the data block is its row count; entry 0, set next, is its column capacity.
    worksheet::WriteInt32(rows, huge, 200 + 30 * 3 + 5 * 1);
    worksheet::WriteInt32(columns, huge, 200 + 30 * 3);
    EXPECT_FALSE(testing::Succeeded(ReadWorksheetFile(big.state, ByteSource{"huge.wor", huge}), big.state)) << columns;
    EXPECT_EQ(big.messages.str(), "Error: Not enough memory to read TOLVAR file!\n") << columns;
  }
}

TEST(WorksheetReader, FactorCodeTooLargeForALevelCount) {
  Sheet s(2);
  DataColumn& code = s.Variate("Code", {1, 2});
  ConvertVariateToFactor(code, true);
  auto f = s.Write();
  ASSERT_TRUE(f);
  const std::int32_t dataStart = Table(*f, 3, 2);
  const double huge = std::ldexp(1.0, 100);  // exact in the file's reals
  // Replaces the code in the second row: the start of the data plus the size of one number. The
  // writer would not produce such a code from these values, so the file is changed by hand.
  worksheet::WriteServerReal(huge, *f, static_cast<std::size_t>(dataStart + Table(*f, 3, 4)));
  TestState r;
  ASSERT_TRUE(testing::Succeeded(ReadWorksheetFile(r.state, ByteSource{"big.wor", *f}), r.state)) << r.messages.str();
  const DataColumn& back = *r.state.current->columns[1];
  EXPECT_EQ(back.kind, ColumnKind::Factor);
  EXPECT_EQ(back.numbers[1], 1.2676506003e30);  // 2^100 as the shortest decimal of its word
  // The level count is a 32-bit integer, so a code of about 1.27e30 must be held at its largest
  // value, 2^31 - 1; converting it directly would be undefined.
  EXPECT_EQ(back.levelCount, 2147483647);
}

}  // namespace
}  // namespace tolvar::converter
