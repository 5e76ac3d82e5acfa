// The Markov columns found by name: the orders that can be fitted, the fitted columns and
// shapes as the dialogues propose them.

#include <gtest/gtest.h>

#include "frontend/dialogues/climatic/markov/common/markov_names.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using testing::MarkovWorksheet;
using testing::SheetView;

// The sheet has everything for order 2 but one column, so a single gap must rule out the whole
// order while the lower ones stay available. Order 3 must be turned down by the range check,
// before the name table is read.
TEST(MarkovNamesTest, AnOrderCanBeFittedOnlyWithAllItsPreparedColumns) {
  SheetView three(MarkovWorksheet({.names = {"l_r", "l_rr", "l_rd", "l_rrr", "l_rrd", "l_rdr", "tr", "trr"}}));
  EXPECT_TRUE(CanFitProbabilities(*three, 0));
  EXPECT_TRUE(CanFitProbabilities(*three, 1));
  EXPECT_FALSE(CanFitProbabilities(*three, 2));  // l_rdd missing
  EXPECT_FALSE(CanFitProbabilities(*three, 3));
  EXPECT_TRUE(CanFitAmounts(*three, 0));
  EXPECT_FALSE(CanFitAmounts(*three, 1));  // trd missing
  SheetView upper(MarkovWorksheet({.names = {"L_RR", "l_rD"}}));
  EXPECT_TRUE(CanFitProbabilities(*upper, 1));  // case ignored
  // Orders are judged independently: order 1 passes here although l_r, the only column of order 0,
  // is absent.
  EXPECT_FALSE(CanFitProbabilities(*upper, 0));
}

// The sheet holds the columns with rain before dry, and the proposals must come out the other way
// round. That shows the order is taken from the name tables and not from the positions in the
// worksheet.
TEST(MarkovNamesTest, FittedColumnsAreProposedInTheirFixedOrder) {
  SheetView sheet(MarkovWorksheet({.names = {"f_r", "f_rr", "f_rd", "f_rrr", "f_rrd", "f_rdr", "f_rdd", "fm", "fmr"}}));
  EXPECT_EQ(FittedProbabilityColumns(*sheet, 0), "'f_r'");
  EXPECT_EQ(FittedProbabilityColumns(*sheet, 1), "'f_rd' 'f_rr'");
  EXPECT_EQ(FittedProbabilityColumns(*sheet, 2), "'f_rdd' 'f_rdr' 'f_rrd' 'f_rrr'");
  EXPECT_EQ(FittedProbabilityColumns(*sheet, 3), std::nullopt);
  EXPECT_EQ(FittedMeanColumns(*sheet, 0), (std::vector<std::string>{"'fm'"}));
  EXPECT_TRUE(FittedMeanColumns(*sheet, 1).empty());  // fmd missing
  // The lone f_rd must give no proposal at all rather than a partial one, while the complete pair
  // of means on the same sheet is still found.
  SheetView order1(MarkovWorksheet({.names = {"f_rd", "fmd", "fmr"}}));
  EXPECT_EQ(FittedProbabilityColumns(*order1, 1), std::nullopt);  // f_rr missing
  EXPECT_EQ(FittedMeanColumns(*order1, 1), (std::vector<std::string>{"'fmd'", "'fmr'"}));
}

TEST(MarkovNamesTest, ShapesComeOnlyFromAnEstkOfTheExpectedLength) {
  SheetView one(MarkovWorksheet({.names = {"fm"}, .shapes = {0.72}}));
  EXPECT_EQ(ShapeValues(*one, 1), (std::vector<std::string>{"0.72"}));
  // One shape is not stretched to two: the length must match exactly.
  EXPECT_TRUE(ShapeValues(*one, 2).empty());
  SheetView two(MarkovWorksheet({.names = {"fmd", "fmr"}, .shapes = {0.65, 2.3456789}}));
  // 2.3456789 goes through single precision, so its text ends after seven significant digits; 0.65
  // stays short.
  EXPECT_EQ(ShapeValues(*two, 2), (std::vector<std::string>{"0.65", "2.345679"}));
  // Without shapes the helper adds no estk column, so this covers the failed lookup rather than a
  // wrong length.
  SheetView none(MarkovWorksheet());
  EXPECT_TRUE(ShapeValues(*none, 1).empty());
}

// " 2 " passes because blanks are trimmed first. "1.0" fails on its length of three although its
// value is a whole number, and "3" is the first digit past the range.
TEST(MarkovNamesTest, ATypedOrderIsOneDigitFromZeroToTwo) {
  const struct {
    const char* text;
    std::optional<int> order;
  } cases[] = {{"0", 0},           {" 2 ", 2}, {"3", std::nullopt}, {"", std::nullopt}, {"1.0", std::nullopt},
               {"x", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(TypedOrder(c.text), c.order) << c.text;
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
