// Sorted values, row lists and whole columns for the charts, against a straightforward
// reference on random columns.

#include <algorithm>
#include <random>

#include "frontend/worksheet/model/tests/model_test_support.h"

namespace tolvar::worksheet::test {
namespace {

// Checks how the model picks out values and rows for the charts: by factor level, by filter and by
// missing code. Small cases on the sample worksheet pin down exact answers, the meaning of column
// 0 and which bad arguments throw or are reported. A last test recomputes the selections row by
// row on random columns and compares them. Worksheets are written to a file and opened from it, so
// the values pass through the file's number format first.
class DataServices : public ModelFixture {
 protected:
  void SetUp() override { Open(Write(SampleWorksheet())); }
};

TEST_F(DataServices, TheWorkedExamples) {
  // X1 = 5, 3, M0, 9; X2 = 1, 2, 1, 1; X3 = 1, 0, -1, 0.5.
  EXPECT_EQ(model.GetSortedArray(1, 0, 0, 0, 0), (std::vector<double>{3, 5, 9}));
  // X2 is 1 in rows 1, 3 and 4; row 3 of X1 is missing, which leaves 5 and 9.
  EXPECT_EQ(model.GetSortedArray(1, 2, 1, 0, 0), (std::vector<double>{5, 9}));
  EXPECT_TRUE(model.GetSortedArray(1, 2, 3, 0, 0).empty());
  EXPECT_EQ(model.GetSortedArray(1, 2, 1, 5, 1), (std::vector<double>{5}));
  EXPECT_EQ(model.GetRowArray(2, 1, 0, 0, 0, 1), (std::vector<std::int32_t>{1, 4}));
  // Filter X3 keeps only 1 and -1: row 4 goes because of its 0.5, and row 3 has -1 but a missing
  // X1 value.
  EXPECT_EQ(model.GetRowArray(2, 1, 0, 0, 3, 1), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(model.GetRowArray(2, 3, 0, 0, 0, 1).empty());
  EXPECT_TRUE(host.messages.empty());

  EXPECT_TRUE(model.VariantMissing(4, 2));  // code 2
  EXPECT_TRUE(model.VariantMissing(4, 3));  // code 3
  EXPECT_TRUE(model.VariantMissing(1, 7));  // past the column's length
  EXPECT_FALSE(model.VariantMissing(4, 4));
  // Column 0 stands for no column, so nothing is missing there and, below, nothing is filtered
  // out.
  EXPECT_FALSE(model.VariantMissing(0, 1));
  EXPECT_THROW(model.VariantMissing(1, 11), std::out_of_range);
  EXPECT_THROW(model.VariantMissing(9, 1), std::out_of_range);
  EXPECT_FALSE(model.FilterOut(0, 2));
  EXPECT_FALSE(model.FilterOut(3, 3));
  EXPECT_TRUE(model.FilterOut(3, 4));

  EXPECT_EQ(std::vector<double>(model.GetDataArray(3).begin(), model.GetDataArray(3).end()),
            (std::vector<double>{1, 0, -1, 0.5}));
  EXPECT_TRUE(model.GetDataArray(7).empty());
  EXPECT_TRUE(model.GetDataArray(0).empty());
  EXPECT_THROW((void)model.GetDataArray(8), std::out_of_range);
  EXPECT_TRUE(model.HasLabels(2));
  EXPECT_FALSE(model.HasLabels(5));
  // Unlike GetDataArray, this call has no answer for column 0.
  EXPECT_THROW((void)model.HasLabels(0), std::out_of_range);
}

TEST_F(DataServices, ABadColumnIsReportedAndAnswersWhatWasCollected) {
  EXPECT_TRUE(model.GetSortedArray(9, 0, 0, 0, 0).empty());
  // Column 0 as the first factor is an error here, whereas GetSortedArray takes it as no grouping.
  EXPECT_TRUE(model.GetRowArray(0, 1, 0, 0, 0, 1).empty());
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "An error in the command has raised 'column X9 does not exist'");
  EXPECT_EQ(host.messages[1].text, "An error in the command has raised 'column X0 does not exist'");
}

TEST_F(DataServices, NearAMissingCodeIsNotMissingHere) {
  // The grid compares in single precision, the data services exactly.
  Worksheet ws = SampleWorksheet();
  ws.columns[0].values = {kM0 + 1.0 / 65536, 1.0000001};  // the file keeps 32 bits
  ws.columns[2].values = {1.0000001, 1};
  Open(Write(ws, "near.wor"));
  EXPECT_FALSE(model.VariantMissing(1, 1));
  EXPECT_EQ(Shown(1, 1), "*");
  // The filter needs exactly 1, so 1.0000001 drops the row.
  EXPECT_TRUE(model.FilterOut(3, 1));
  EXPECT_FALSE(model.FilterOut(3, 2));
}

TEST_F(ModelFixture, SortedValuesAndRowListsMatchAReferenceOnRandomColumns) {
  constexpr std::int32_t kRows = 3000;
  WorksheetSizes sizes;
  sizes.columns = 5;
  sizes.columnLength = kRows;
  Worksheet ws = NewWorksheet(sizes, kM0);
  ws.missingCodes = {kM0, kM1, kM2};
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> level(1, 4), whole(-20, 20), pick(0, 19);
  // X1: values with ties, missing codes and a short length; X2, X3: factors; X4: a filter.
  ws.columns[0].type = kVariate;
  for (std::int32_t r = 0; r < kRows - 137; ++r) {
    const int p = pick(random);
    // Quarters from -5 to 5 give many ties and are exact in binary, so results can be compared
    // with ==.
    ws.columns[0].values.push_back(p == 0 ? kM0 : p == 1 ? kM1 : p == 2 ? kM2 : whole(random) / 4.0);
  }
  for (int f : {1, 2}) {
    ws.columns[static_cast<std::size_t>(f)].type = kFactor;
    // One less than the four levels drawn.
    ws.columns[static_cast<std::size_t>(f)].degreesOfFreedom = 3;
    for (std::int32_t r = 0; r < kRows; ++r) ws.columns[static_cast<std::size_t>(f)].values.push_back(level(random));
  }
  ws.columns[3].type = kVariate;
  for (std::int32_t r = 0; r < kRows; ++r) {
    const int p = pick(random);
    ws.columns[3].values.push_back(p < 8 ? 1.0 : p < 12 ? -1.0 : p < 16 ? 0.0 : 2.0);
  }
  Open(Write(ws, "random.wor"));

  const auto value = [&](int column, std::int32_t row) {
    const auto& v = ws.columns[static_cast<std::size_t>(column) - 1].values;
    // Rows past the end of the short X1 count as missing, as in the model.
    return static_cast<std::size_t>(row) <= v.size() ? v[static_cast<std::size_t>(row) - 1] : kM0;
  };
  const auto missing = [&](double v) { return v == kM0 || v == kM1 || v == kM2; };
  for (int first = 0; first <= 4; ++first) {
    for (int second = 0; second <= 4; ++second) {
      const std::int32_t factorCol = first == 0 ? 0 : 2;
      const std::int32_t secondCol = second == 0 ? 0 : 3;
      // A second factor is tried only together with a first, which leaves 21 combinations.
      if (factorCol == 0 && secondCol != 0) continue;
      std::vector<double> expected;
      std::vector<std::int32_t> rows;
      for (std::int32_t r = 1; r <= kRows; ++r) {
        if (factorCol != 0 && value(2, r) != first) continue;
        if (secondCol != 0 && value(3, r) != second) continue;
        if (missing(value(1, r))) continue;
        expected.push_back(value(1, r));
        // The filter narrows only the row list; GetSortedArray takes no filter, so its value is
        // already stored.
        const double filter = value(4, r);
        if (filter == 1.0 || filter == -1.0) rows.push_back(r);
      }
      std::stable_sort(expected.begin(), expected.end());
      EXPECT_EQ(model.GetSortedArray(1, factorCol, first, secondCol, second), expected) << first << "/" << second;
      // Without a first factor GetRowArray would report column X0 and break the check for no
      // messages below.
      if (factorCol != 0) {
        EXPECT_EQ(model.GetRowArray(factorCol, first, secondCol, second, 4, 1), rows) << first << "/" << second;
      }
    }
  }
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace tolvar::worksheet::test
