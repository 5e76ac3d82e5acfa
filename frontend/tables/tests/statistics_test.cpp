/*
 * Checks the statistics routines directly, on small columns in memory and without a grid. A test
 * fills a column source, wraps it in a view and passes row numbers, columns and a weight
 * reference, where an empty reference means no weights. Several routines can reach the same
 * figure, so many tests compare them with each other, with hand-worked values or with data
 * repeated by weight. The later tests cover missing codes, cells without enough cases, and
 * questions with several answers per respondent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "frontend/tables/engine/multiple_response.h"
#include "frontend/tables/engine/statistics.h"

namespace tolvar::tables {
namespace {

// Column 1 values, column 2 weights, over rows 1..n.
struct Data {
  MemoryColumnSource ws;
  std::vector<std::int32_t> rows;
  // Without weights every row gets 1, so column 2 always exists. The row numbers start at 1, as
  // the routines expect.
  Data(std::vector<double> values, std::vector<double> weights = {}) {
    if (weights.empty()) weights.assign(values.size(), 1.0);
    ws.AddVariate(1, "x", values);
    ws.AddVariate(2, "w", weights);
    for (std::size_t i = 1; i <= values.size(); ++i) rows.push_back(static_cast<std::int32_t>(i));
  }
  // Each call makes a new view. A test that changes a column afterwards takes another one, because
  // a view may already hold converted values.
  DataView View() const { return DataView(ws); }
};

const std::int32_t kCol1[] = {1};

TEST(Statistics, UnweightedQuantilesFollowTheNPlusOneRule) {
  const Data d({4, 1, 3, 2});
  const DataView v = d.View();
  // The position is p * (n + 1) = 0.25 * 5 = 1.25 in the sorted values 1, 2, 3, 4, so the result
  // is 1 + 0.25 * (2 - 1) = 1.25.
  EXPECT_DOUBLE_EQ(MultiQuantile(v, d.rows, kCol1, "", 0.25), 1.25);
  EXPECT_DOUBLE_EQ(MultiMedian(v, d.rows, kCol1, ""), 2.5);
  EXPECT_DOUBLE_EQ(MultiQuantile(v, d.rows, kCol1, "", 0.75), 3.75);
  EXPECT_DOUBLE_EQ(MultiIQR(v, d.rows, kCol1, ""), 2.5);
  const Data one({7});
  // With one value the positions are 1.5 and 0.5, both off the data, and each is held to the
  // nearest end.
  EXPECT_DOUBLE_EQ(MultiQuantile(one.View(), one.rows, kCol1, "", 0.75), 7);
  EXPECT_DOUBLE_EQ(MultiQuantile(one.View(), one.rows, kCol1, "", 0.25), 7);
}

TEST(Statistics, WeightedResultsEqualThoseOfRepeatedValues) {
  // Values 1 and 3 with weights 1 and 3: as the data 1, 3, 3, 3.
  const Data d({1, 3}, {1, 3});
  const DataView v = d.View();
  EXPECT_DOUBLE_EQ(MultiMean(v, d.rows, kCol1, "X2"), 2.5);
  // Weights count as repeats: the squares about 2.5 sum to 1 * 2.25 + 3 * 0.25 = 3, divided by the
  // weight sum less one, 3. Dividing by the rows less one would give 3 instead of 1.
  EXPECT_DOUBLE_EQ(MultiVariance(v, d.rows, kCol1, "X2"), 1.0);
  EXPECT_DOUBLE_EQ(MultiMedian(v, d.rows, kCol1, "X2"), 3.0);

  // Random integer weights (zeros included) against the expanded data.
  std::mt19937 rng(11);
  // The fixed seed gives the same trials on each run, so a failing trial number can be repeated.
  // The narrow range of values makes ties frequent.
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<double> x, w, expanded;
    const int n = 1 + static_cast<int>(rng() % 12);
    for (int i = 0; i < n; ++i) {
      x.push_back(static_cast<double>(rng() % 7));
      w.push_back(static_cast<double>(rng() % 4));
      for (int k = 0; k < static_cast<int>(w.back()); ++k) expanded.push_back(x.back());
    }
    const Data dw(x, w);
    const Data de(expanded.empty() ? std::vector<double>{0} : expanded);
    // When all the weights are 0 there is no repeated data to compare with. The single 0 above
    // only keeps the worksheet from being empty.
    if (expanded.empty()) continue;
    for (double p : {0.1, 0.25, 0.5, 0.75, 0.9}) {
      EXPECT_NEAR(MultiQuantile(dw.View(), dw.rows, kCol1, "X2", p), MultiQuantile(de.View(), de.rows, kCol1, "", p), 1e-12)
          << trial << " p " << p;
      Sample sorted;
      CollectSample(de.View(), de.rows, kCol1, RowWeights(de.View(), ""), sorted);
      // SortedQuantile takes the sample as ordered, so the sort has to come between collecting and
      // reading.
      SortSample(sorted);
      EXPECT_NEAR(MultiQuantile(de.View(), de.rows, kCol1, "", p), SortedQuantile(sorted, p), 1e-12);
    }
    // The variance needs at least two cases; with one it is not a number, and a comparison would
    // fail.
    if (expanded.size() > 1) {
      EXPECT_NEAR(MultiVariance(dw.View(), dw.rows, kCol1, "X2"), MultiVariance(de.View(), de.rows, kCol1, ""), 1e-9);
    }
  }
}

// Values 1, 4, 5.25, 9.25, 11.5 with weights 0.5, 0.5, 1.75, 1, 0.5 (W = 4.25): the value at
// position k is the smallest whose running weight reaches k, so position 1 holds 4, not the
// smallest value; a position below 1 holds the smallest value. Every routine gives the same.
TEST(Statistics, FractionalWeightsGiveOneQuantileEverywhere) {
  const Data d({9.25, 1, 11.5, 5.25, 4}, {1, 0.5, 0.5, 1.75, 0.5});
  const DataView v = d.View();
  // The position is h = p * (W + 1) = p * 5.25, and its fraction weighs the two values around it.
  // For 0.95 it is 4.9875, past the whole weight of 4.25, so the largest value is the result.
  const std::pair<double, double> expected[] = {
      {0.1, 0.475 * 1 + 0.525 * 4},          // h = 0.525: between the smallest value and position 1
      {0.25, 0.6875 * 4 + 0.3125 * 5.25},    // h = 1.3125
      {0.5, 0.375 * 5.25 + 0.625 * 9.25},    // h = 2.625
      {0.75, 0.0625 * 9.25 + 0.9375 * 11.5}, // h = 3.9375
      {0.95, 11.5},
  };
  Sample sorted;
  CollectSample(v, d.rows, kCol1, RowWeights(v, "X2"), sorted);
  SortSample(sorted);
  for (const auto& [p, q] : expected) {
    EXPECT_DOUBLE_EQ(MultiQuantile(v, d.rows, kCol1, "X2", p), q) << p;
    EXPECT_DOUBLE_EQ(WeightedQuantile(v, d.rows, 1, "X2", p), q) << p;
    EXPECT_DOUBLE_EQ(SortedQuantile(sorted, p), q) << p;
  }
  EXPECT_DOUBLE_EQ(MultiIQR(v, d.rows, kCol1, "X2"), 6.96875);
  EXPECT_DOUBLE_EQ(MultiMedian(v, d.rows, kCol1, "X2"), 7.75);
}

// R: var(c(1000000007.25, 1000000004.25, 1000000012.25)) is 16.333333333333336.
TEST(Statistics, VarianceKeepsItsDigitsFarFromZero) {
  const Data d({1000000007.25, 1000000004.25, 1000000012.25});
  // Squares of these values are near 10^18, where doubles lie 128 apart. A variance taken as a
  // difference of such sums could not come near 16.33.
  EXPECT_NEAR(MultiVariance(d.View(), d.rows, kCol1, ""), 16.333333333333336, 1e-12 * 16.34);
  const double values[] = {1000000007.25, 1000000004.25, 1000000012.25};
  EXPECT_NEAR(ArrayVariance(values), 16.333333333333336, 1e-12 * 16.34);
}

TEST(Statistics, MissingValuesAndWeightsStayOut) {
  Data d({1, 2, 100, 3}, {1, 1, 1, 0.5});
  // The second of the worksheet's codes is used, so recognising only the first would let row 3 in.
  const double m1 = d.ws.codes[1];
  d.ws.columns[1].values[2] = m1;  // a missing code never enters a median
  const DataView v = d.View();
  EXPECT_DOUBLE_EQ(MultiMedian(v, d.rows, kCol1, ""), 2);
  EXPECT_DOUBLE_EQ(WeightedMean(v, d.rows, 1, ""), 2);  // divides by the rows with a value
  // With no value column given, the row whose value is missing counts as well: 4 rows, though only
  // 3 have a value.
  EXPECT_DOUBLE_EQ(WeightedCount(v, d.rows, ""), 4);
  // A weight of 0.5 is a case; weights are not rounded.
  EXPECT_EQ(MultiCaseCount(v, d.rows, kCol1, "X2"), 3);
  // Row 3 takes its weight out together with its missing value: 1 + 1 + 0.5.
  EXPECT_DOUBLE_EQ(MultiCount(v, d.rows, kCol1, "X2"), 2.5);
  d.ws.columns[2].values[0] = d.ws.codes[0];  // a missing weight counts 0
  EXPECT_DOUBLE_EQ(MultiSum(d.View(), d.rows, kCol1, "X2"), 2 + 1.5);
  // "Below" is strict. Of the weight 1.5 left, the value 2 has 1 and the value 3 itself is not
  // counted.
  EXPECT_DOUBLE_EQ(MultiProportionBelow(d.View(), d.rows, kCol1, "X2", 3), 1 / 1.5);
  // The span covers the first row only, and one value has no variance.
  EXPECT_TRUE(std::isnan(MultiVariance(d.View(), {d.rows.data(), 1}, kCol1, "")));
}

// A worksheet whose values are number words: the engine computes from the numbers they stand
// for (here 0.1 for the word that holds 0.1 + 2^-33), and a missing code read the same way
// still marks a missing cell.
constexpr double kWordOfTenth = 0.1 + 0x1p-33;
constexpr double kWordOfCode = -9999 - 0x1p-20;
// Only the two words above are translated; other stored values, such as the weights or level codes
// of a column, would pass through unchanged.
struct WordColumns : MemoryColumnSource {
  bool StoresWords() const override { return true; }
  double TypedValue(double stored) const override {
    return stored == kWordOfTenth ? 0.1 : stored == kWordOfCode ? -9999 : stored;
  }
};

TEST(Statistics, WordsAreReadAsTheNumbersTheyStandFor) {
  WordColumns ws;
  // The code is stored as a word too, so codes and cells must be converted alike. If only one side
  // were, row 4 would be taken as the value -9999.
  ws.codes[0] = kWordOfCode;
  ws.AddVariate(1, "x", {kWordOfTenth, kWordOfTenth, kWordOfTenth, kWordOfCode});
  const std::vector<std::int32_t> rows{1, 2, 3, 4};
  const DataView v(ws);
  // The comparison is exact on purpose: summing the stored words would be off by 3 * 2^-33, about
  // 3.5e-10, which a loose tolerance could hide.
  EXPECT_EQ(MultiSum(v, rows, kCol1, ""), 0.1 + 0.1 + 0.1);
  EXPECT_EQ(MultiCount(v, rows, kCol1, ""), 3);
  EXPECT_EQ(v.Column(1).data(), v.Column(1).data());  // converted once per view
}

TEST(Statistics, EmptyCellsAndNames) {
  struct Case {
    std::int32_t code;
    double cases;
    bool computed;
    TotalValue::Kind kind;
  };
  const std::vector<Case> cases = {
      {kStdDev, 1, false, TotalValue::Kind::Blank}, {kSum, 0, false, TotalValue::Kind::Zero},
      {kMissing, 0, true, TotalValue::Kind::Blank}, {kMedian, 1, true, TotalValue::Kind::Blank},
      {kPercent, 0, false, TotalValue::Kind::Zero}, {kRange, 1, false, TotalValue::Kind::Blank},
  };
  for (const Case& c : cases) {
    TotalValue v;
    // True means that the statistic still has to be computed. The value is then not settled, so
    // the kind is checked only after false, and the kinds listed with true are placeholders.
    EXPECT_EQ(EmptyCellValue(c.code, c.cases, v), c.computed) << c.code;
    if (!c.computed) {
      EXPECT_EQ(v.kind, c.kind) << c.code;
    }
  }
  EXPECT_EQ(StatisticName(8), "%");
  EXPECT_EQ(StatisticName(19), "");
  const double values[] = {1, 2, 3, 4};
  EXPECT_TRUE(ArrayStatistic(values, kCount).IsEmpty());
  EXPECT_DOUBLE_EQ(ArrayStatistic(values, kMedian).number, 2.5);
  // Numbers are written with 15 significant digits, and large ones with an exponent.
  EXPECT_EQ(TotalValue::Of(1.0 / 3).Text(), "0.333333333333333");
  EXPECT_EQ(TotalValue::Of(1e20).Text(), "1E+20");
  EXPECT_EQ(TotalValue::Zero().Text(), "0");
}

TEST(MultipleResponse, Counts) {
  MemoryColumnSource ws;
  ws.AddVariate(1, "a", {1, 1, 1, 1});
  ws.AddVariate(2, "b", {1, 5, 5, 1});
  ws.AddVariate(3, "c", {1, 7, 2, 1});
  ws.AddVariate(4, "link", {5, 5, 7, 5});
  const DataView v(ws);
  const std::int32_t row1[] = {1};
  const std::int32_t cols[] = {1, 2, 3};
  // Row 1 holds the value 1 in all three columns. The last argument chooses between counting each
  // answer, 3, and counting the respondent once, 1.
  EXPECT_DOUBLE_EQ(MultiCountOfValue(v, row1, cols, 1, "", false), 3);
  EXPECT_DOUBLE_EQ(MultiCountOfValue(v, row1, cols, 1, "", true), 1);
  const double values[] = {1, 2};
  EXPECT_DOUBLE_EQ(MultiCountAnyValue(v, row1, cols, values, ""), 1);
  const std::int32_t all[] = {1, 2, 3, 4};
  const std::int32_t first[] = {1};
  // All four rows hold a 1 in the first column, but column 4 has only the values 5 and 7 there, so
  // two respondents are counted.
  EXPECT_DOUBLE_EQ(MultiCountDistinct(v, all, first, 4, 1, "", true), 2);
  ws.AddVariate(5, "v", {2, 3, 2, 4});
  // Column 5 was added after the first view was made, so a new view is taken. The distinct values
  // are 2, 3 and 4.
  EXPECT_DOUBLE_EQ(WeightedCountUnique(DataView(ws), all, 5, ""), 3);
  // An empty linked selection counts nothing.
  const std::int32_t none[] = {99};
  EXPECT_TRUE(RowsWithValues(v, none, 4).empty());
  MultipleSettings s;
  s.linkCol = 4;
  s.countValue = "1";
  s.hundredType = 2;
  const std::int32_t empty[] = {9};
  // Row 9 does not exist, so both the count and its base are empty, and the result is 0 rather
  // than 0 / 0.
  EXPECT_DOUBLE_EQ(MultiPercentage(v, empty, empty, 4, first, "", s), 0);
}

TEST(MultipleResponse, Percentages) {
  MemoryColumnSource ws;
  ws.AddVariate(1, "x", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  const DataView v(ws);
  std::vector<std::int32_t> base(12), cell = {1, 2, 3};
  for (int i = 0; i < 12; ++i) base[static_cast<std::size_t>(i)] = i + 1;
  const std::int32_t col[] = {1};
  MultipleSettings s;
  // Three cell rows out of twelve base rows give 25. An empty base in the next call gives 0.
  EXPECT_DOUBLE_EQ(MultiPercentage(v, cell, base, 0, col, "", s), 25);
  EXPECT_DOUBLE_EQ(MultiPercentage(v, cell, {}, 0, col, "", s), 0);
  EXPECT_DOUBLE_EQ(MultiPercentage(v, cell, base, 8, col, "", s), 0);
  s.hundredType = 3;
  EXPECT_DOUBLE_EQ(MultiPercentage(v, cell, base, 3, col, "", s), 0);
  // Kind 6 without a counted value and with base 2: the responding respondents.
  s.hundredType = 2;
  s.countValue = "0";
  s.possibilities = "1,2";
  // The value 1 in every row is among the possible answers, so all twelve count as responding: 3
  // of 12 is 25.
  EXPECT_DOUBLE_EQ(MultiPercentage(v, cell, base, 6, col, "", s), 25);
}

}  // namespace
}  // namespace tolvar::tables
