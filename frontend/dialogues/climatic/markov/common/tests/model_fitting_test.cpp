// What the two fitting dialogues share: the orders a worksheet's prepared columns allow, the
// conditions their tables state over them, and the number of harmonics as the command carries
// it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/model_fitting.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using testing::MarkovWorksheet;
using testing::SheetView;

// A set of orders travels as one unsigned value, so each row compares whole sets. Order k of the
// probabilities needs 2^k columns: l_r for order 0, l_rr and l_rd for order 1, four columns for
// order 2; amounts need tr, then trr and trd. The fifth row shows that a set may have a gap: order
// 2 is complete without order 1, while trr without trd gives no first-order amounts.
TEST(ModelFittingTest, TheFittableOrdersAreThoseWithAllTheirPreparedColumns) {
  const struct {
    std::vector<std::string> names;
    std::uint32_t probabilities, amounts;
  } kCases[] = {
      {{}, Orders({}), Orders({})},
      {{"l_r", "l_rr", "l_rd", "l_rrr", "l_rrd", "l_rdr", "l_rdd", "tr", "trr", "trd"},
       Orders({0, 1, 2}),
       Orders({0, 1})},
      {{"l_r", "l_rr", "l_rd", "l_rrr", "l_rrd", "l_rdr"}, Orders({0, 1}), Orders({})},  // l_rdd missing
      {{"L_RR", "l_rD", "trr", "trd"}, Orders({1}), Orders({1})},                        // case ignored
      {{"l_r", "l_rrr", "l_rrd", "l_rdr", "l_rdd", "tr", "trr"}, Orders({0, 2}), Orders({0})},
      {{"f_r", "fm", "l_rr"}, Orders({}), Orders({})},  // fitted columns prepare nothing
  };
  for (const auto& c : kCases) {
    SheetView sheet(MarkovWorksheet({.names = c.names}));
    EXPECT_EQ(FittableOrders(*sheet, kProbabilityOrders), c.probabilities) << ::testing::PrintToString(c.names);
    EXPECT_EQ(FittableOrders(*sheet, kAmountOrders), c.amounts) << ::testing::PrintToString(c.names);
  }
}

// The sheet completes order 1 of the probabilities and order 0 of the amounts, and nothing else.
// FittableOrdersAre asks for equality with one of the listed sets, not for overlap: {0, 1} or {}
// fails although order 1 can be fitted, while {2} or {1} holds through its second set.
TEST(ModelFittingTest, TheConditionsHoldForTheSetsOfOrdersTheyName) {
  SheetView first(MarkovWorksheet({.names = {"l_rr", "l_rd", "tr"}}));
  const struct {
    Condition condition;
    bool holds;
  } kCases[] = {
      {CanFitOrder(kProbabilityOrders, 1), true},
      {CanFitOrder(kProbabilityOrders, 0), false},
      {CanFitOrder(kProbabilityOrders, 2), false},
      {CanFitOrder(kAmountOrders, 0), true},
      {CanFitOrder(kAmountOrders, 1), false},
      {FittableOrdersAre(kProbabilityOrders, {Orders({1})}), true},
      {FittableOrdersAre(kProbabilityOrders, {Orders({0, 1}), Orders({})}), false},
      {FittableOrdersAre(kProbabilityOrders, {Orders({2}), Orders({1})}), true},
      {FittableOrdersAre(kAmountOrders, {Orders({0})}), true},
  };
  for (const auto& c : kCases) {
    // The answer is an optional, so an unanswered condition fails here even in the rows that
    // expect false.
    EXPECT_EQ(FittingConditionHolds(c.condition, *first), c.holds)
        << c.condition.hostTest << " " << c.condition.members;
    EXPECT_EQ(
        ui::Holds(Not(c.condition), {}, [&](const Condition& test) { return *FittingConditionHolds(test, *first); }),
        !c.holds);
  }
  EXPECT_EQ(FittingConditionHolds(ui::HostTest(1, "txtData"), *first), std::nullopt);  // another owner's test
  // A tick test is left unanswered rather than answered false, so the caller can tell the two
  // apart.
  EXPECT_EQ(FittingConditionHolds(Ticked("optType0"), *first), std::nullopt);
}

// A refused entry leaves the text empty.
TEST(ModelFittingTest, TheHarmonicsGoAsTypedABlankBoxAsTwo) {
  const struct {
    const char* typed;
    std::string text;
    std::string refusal;
  } kCases[] = {
      {"3", "3", ""},
      {"", "2", ""},
      {"   ", "2", ""},
      {" 4", " 4", ""},  // as typed: the server judges the number
      {"2,5", "2,5", ""},
      {"2:QUIt", "", "The number of harmonics cannot contain \":\" or \";\" outside a name in apostrophes"},
      {"2;x", "", "The number of harmonics cannot contain \":\" or \";\" outside a name in apostrophes"},
      {"2\r\nQUIt", "", "The number of harmonics cannot contain a line break"},
      {"'2", "", "The number of harmonics has a name without its closing apostrophe"},
  };
  for (const auto& c : kCases) {
    ControlValues values;
    values.Set("txtharmonic", c.typed);
    const Harmonics harmonics = TypedHarmonics(values);
    EXPECT_EQ(harmonics.text, c.text) << c.typed;
    EXPECT_EQ(harmonics.refusal ? harmonics.refusal->refusal : "", c.refusal) << c.typed;
    // Without a refusal this compares the name with itself, so the focus is really checked in the
    // refused rows alone.
    EXPECT_EQ(harmonics.refusal ? harmonics.refusal->focus : "txtharmonic", "txtharmonic");
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
