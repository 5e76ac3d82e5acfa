// Reading texts as numbers, kind conversions, level orders and the names file.
#include "converter/core/kind_conversions.h"
#include "converter/core/names_file.h"
#include "converter/core/number_text.h"
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

namespace tolvar::converter {
namespace {

using testing::TestState;
using testing::M;

// M compares equal to itself, so EXPECT_EQ works for unreadable texts. Both "nan" and the
// overflowing "1e400" must give M, not a NaN or an infinity. The mode decides how much is
// forgiven: "12 kg" is 12 in mode 3 but M in mode 0.
TEST(ParseNumberText, Modes) {
  struct Case {
    const char* text;
    int mode;
    double value;
    // Not set for every text that is more than a number: "12 kg" in mode 3 drops its unit and
    // still expects false.
    bool changed;
  };
  const Case cases[] = {
      {"12,5", 3, 12.5, true},      {"1,234.5", 3, 1234.5, true}, {"12O", 3, 120, true},
      {"12 kg", 3, 12, false},      {"1.2.3", 3, M, true},        {"12 kg", 0, M, true},
      {"12", 0, 12, false},         {"(12.5)", 4, 12.5, true},    {"1D3", 4, 1000, false},
      {"abc", 3, M, true},          {"1e400", 3, M, true},        {"-7.25", 3, -7.25, false},
      {"nan", 3, M, true},          {"12 x", 2, M, true},         {"12  ", 2, 12, false},
      {"lO", 1, M, true},
  };
  for (const Case& c : cases) {
    bool changed = false;
    EXPECT_EQ(ParseNumberText(c.text, M, c.mode, &changed), c.value) << c.text << " mode " << c.mode;
    EXPECT_EQ(changed, c.changed) << c.text << " mode " << c.mode;
  }
  // Starts as true, unlike in the loop, to show that an empty text gives M without the flag being
  // written.
  bool untouched = true;
  EXPECT_EQ(ParseNumberText("", M, 3, &untouched), M);
  EXPECT_TRUE(untouched);
}

// Member order matters: ds refers to the data set that t.state makes, so t must be constructed
// first. The row index is created before any column is added, and the tests then find their first
// column at columns[1].
struct Fixture {
  TestState t;
  DataSet& ds;
  explicit Fixture(std::int32_t rows) : ds(t.state.NewCurrentDataSet()) {
    ds.rowCount = rows;
    CreateRowIndex(ds);
  }
  // The caller passes one value per row. The column belongs to the data set, so the reference
  // lasts no longer than the fixture.
  DataColumn& Variate(std::vector<double> values) {
    DataColumn* c = NewColumn(ds, ColumnKind::Variate, "v", 25);
    c->numbers = std::move(values);
    return *c;
  }
  DataColumn& Text(std::vector<std::string> values, std::string_view name = "t") {
    DataColumn* c = NewColumn(ds, ColumnKind::Text, name, 90);
    c->texts = TextValues(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) c->texts.Set(i, values[i]);
    return *c;
  }
};

TEST(KindConversions, VariateToFactor) {
  Fixture f(4);
  DataColumn& c = f.Variate({10, 20, 10, M});
  ASSERT_TRUE(ConvertVariateToFactor(c, true));
  EXPECT_EQ(c.kind, ColumnKind::Factor);
  EXPECT_EQ(c.numbers, (std::vector<double>{1, 2, 1, M}));
  EXPECT_EQ(c.levelValues, (std::vector<double>{10, 20}));
  EXPECT_EQ(c.levelKind, LevelKind::LevelValues);
  // The values 1 to 3 already equal their level numbers, so no separate level values are stored.
  DataColumn& plain = f.Variate({1, 2, 3, 3});
  ASSERT_TRUE(ConvertVariateToFactor(plain, true));
  EXPECT_TRUE(plain.levelValues.empty());
  EXPECT_EQ(plain.levelCount, 3);
  // With false the values themselves become level numbers: 0.2 gives 1 and 2.6 gives 3. The count
  // is the highest level, 4, although no row has level 2.
  DataColumn& rounded = f.Variate({0.2, 2.6, M, 4});
  ASSERT_TRUE(ConvertVariateToFactor(rounded, false));
  EXPECT_EQ(rounded.numbers, (std::vector<double>{1, 3, M, 4}));
  EXPECT_EQ(rounded.levelCount, 4);
  EXPECT_FALSE(ConvertVariateToFactor(f.Variate({M, M, M, M}), false));
}

TEST(KindConversions, TextToFactorIgnoringCaseAndInCalendarOrder) {
  Fixture f(4);
  // "B" joins the level of "b", and the empty text becomes a missing value, not a level of its
  // own.
  DataColumn& c = f.Text({"b", "a", "B", ""});
  ASSERT_TRUE(ConvertTextToFactor(c, true, true));
  EXPECT_EQ(c.labels, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(c.numbers, (std::vector<double>{2, 1, 2, M}));
  // Plain alphabetical order would put Feb before Jan; month names are recognised and numbered by
  // the calendar instead.
  DataColumn& months = f.Text({"Mar", "Jan", "Feb", "Jan"});
  ASSERT_TRUE(ConvertTextToFactor(months, true, true));
  EXPECT_EQ(months.labels, (std::vector<std::string>{"Jan", "Feb", "Mar"}));
  EXPECT_EQ(months.numbers, (std::vector<double>{3, 1, 2, 1}));
  DataColumn& compass = f.Text({"S", "N", "NE", "W"});
  ASSERT_TRUE(ConvertTextToFactor(compass, true, true));
  EXPECT_EQ(compass.labels, (std::vector<std::string>{"N", "NE", "S", "W"}));
  f.t.state.settings.sortLabels = false;
  // The data set carries its own settings, so it is switched off here as well as in the state.
  // Labels then keep the order in which they are first met: z, a, m.
  f.ds.settings.sortLabels = false;
  DataColumn& unsorted = f.Text({"z", "a", "z", "m"});
  ASSERT_TRUE(ConvertTextToFactor(unsorted, true, true));
  EXPECT_EQ(unsorted.labels, (std::vector<std::string>{"z", "a", "m"}));
}

TEST(KindConversions, TextsToNumbersWriteTheWarningsFile) {
  Fixture f(3);
  DataColumn& c = f.Text({"3", "n/a", "1,234.5"}, "Yield");
  ASSERT_TRUE(ConvertTextColumnToNumbers(f.t.state, c));
  EXPECT_EQ(c.numbers, (std::vector<double>{3, M, 1234.5}));
  // Closed before reading back, so that every line is in the file. The text "3" was read unchanged
  // and leaves no line there.
  f.t.state.warnings.Close();
  EXPECT_EQ(testing::ReadFile(f.t.state.warnings.path()),
            "Text to Number Conversion Warnings\n \n"
            "Column Yield Row    2: n/a read as *\n"
            "Column Yield Row    3: 1,234.5 read as 1234.5\n");
}

TEST(KindConversions, FactorToTextAndVariateAndBack) {
  Fixture f(3);
  DataColumn& c = f.Variate({10, 20, M});
  ConvertVariateToFactor(c, true);
  // Level 1 turns into the text of its level value, "10", not "1"; a missing value becomes an
  // empty text.
  ASSERT_TRUE(ConvertFactorToText(c));
  EXPECT_EQ(c.texts[0], "10");
  EXPECT_EQ(c.texts[2], "");
  EXPECT_EQ(c.levelCount, 2);
  DataColumn& d = f.Variate({10, 20, 10});
  ConvertVariateToFactor(d, true);
  ASSERT_TRUE(ConvertFactorToVariate(d, true));
  EXPECT_EQ(d.numbers, (std::vector<double>{10, 20, 10}));
  EXPECT_FALSE(ConvertFactorToVariate(d, true));  // no longer a factor
}

TEST(KindConversions, RowLabelsNeedTheOnlyLabelColumn) {
  Fixture f(2);
  DataColumn& a = f.Text({"x", "y"}, "a");
  DataColumn& b = f.Text({"p", "q"}, "b");
  // The new label column moves ahead of a, to columns[1]. With that role taken, the same change to
  // a is refused and leaves its kind as it was.
  ASSERT_TRUE(ChangeColumnKind(f.t.state, b, ColumnKind::Text, ColumnKind::TextRowLabels, true, true));
  EXPECT_EQ(f.ds.columns[1].get(), &b);
  EXPECT_EQ(f.ds.labelColumnCount, 2);
  EXPECT_FALSE(ChangeColumnKind(f.t.state, a, ColumnKind::Text, ColumnKind::TextRowLabels, true, true));
  EXPECT_EQ(a.kind, ColumnKind::Text);
}

TEST(KindConversions, ReorderLevels) {
  Fixture f(4);
  DataColumn& c = f.Text({"low", "high", "mid", "low"});
  f.ds.settings.sortLabels = false;
  ConvertTextToFactor(c, true, true);
  // Entries are zero-based while the numbers in the column start at 1. This order swaps the second
  // and third levels, so the rows 1, 2, 3, 1 must be renumbered to 1, 3, 2, 1 to keep their
  // labels.
  const std::int32_t order[] = {0, 2, 1};
  ASSERT_TRUE(ReorderFactorLevels(c, order));
  EXPECT_EQ(c.labels, (std::vector<std::string>{"low", "mid", "high"}));
  EXPECT_EQ(c.numbers, (std::vector<double>{1, 3, 2, 1}));
  // An order has to name each level once; this one repeats 0 and lacks 2.
  const std::int32_t bad[] = {0, 0, 1};
  EXPECT_FALSE(ReorderFactorLevels(c, bad));
}

TEST(NamesFile, RenamesRetypesAndDrops) {
  Fixture f(2);
  f.Text({"1", "2"}, "a");
  f.Variate({1, 2});
  f.Variate({5, 6});
  // The first line is the count. A closing # makes the text column a variate, a closing ! makes a
  // factor, and a leading * drops the column, so Site moves up to columns[2]. The marks are not
  // part of the names, and the text written back counts the two columns left.
  ReadVarNamesFile(f.t.state, f.ds, "3\nHeight#\n*Dummy\nSite!\n");
  ASSERT_EQ(f.ds.ColumnCount(), 2);
  EXPECT_EQ(f.ds.columns[1]->name, "Height");
  EXPECT_EQ(f.ds.columns[1]->kind, ColumnKind::Variate);
  EXPECT_EQ(f.ds.columns[2]->name, "Site");
  EXPECT_EQ(f.ds.columns[2]->kind, ColumnKind::Factor);
  EXPECT_EQ(VarNamesFileText(f.ds), "2\nHeight\nSite\n");
}

TEST(NamesFile, WithoutCountLineAndWithShortLines) {
  Fixture f(1);
  f.Variate({1});
  f.Variate({2});
  f.Variate({3});
  // The first line is no number, so it is taken as a name. The empty line still uses up its
  // column, which keeps the name "v", and the carriage return is not kept in "Third".
  ReadVarNamesFile(f.t.state, f.ds, "First\n\nThird\r\n");
  EXPECT_EQ(f.ds.columns[1]->name, "First");
  EXPECT_EQ(f.ds.columns[2]->name, "v");
  EXPECT_EQ(f.ds.columns[3]->name, "Third");
}

}  // namespace
}  // namespace tolvar::converter
