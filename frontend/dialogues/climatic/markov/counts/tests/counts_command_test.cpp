// The Markov counts command from the dialogue's values: the worked example and the form as it
// opens, the threshold, the years taken separately, the values before the first year, the
// amounts of each use with their totals, logs or squares, an edited preview, the columns carried
// over to the preparation dialogue, and the refusals (no data, no columns left for the results,
// typed texts that would end the command). Then the amount columns proposed from the free ones.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/markov/counts/counts_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using climatic::testing::RainWorksheet;
using climatic::testing::SheetView;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::ValuesFrom;
using ::testing::ElementsAre;

// One member of an option array chosen, the others cleared.
void Choose(Changes& changes, const std::string& options, int member) {
  for (int k = 0; k < 3; ++k) changes[options + std::to_string(k)] = k == member ? "1" : "0";
}

// Data X1-X30 of the given order into the counts columns, with the changes.
Changes Order(int order, const std::string& counts, Changes changes = {}) {
  changes.emplace("txtData", "X1-X30");
  changes.emplace("txtInto", counts);
  Choose(changes, "optType", order);
  return changes;
}

// Order one into X31-X34 with amounts of that use and totals, the amount boxes as given.
Changes Amounts(int use, int totals, std::array<std::string, 4> boxes, Changes changes = {}) {
  changes = Order(1, "X31-X34", changes);
  Choose(changes, "optAmount", use);
  Choose(changes, "optTotal", totals);
  for (int k = 0; k < 4; ++k) changes["cboAmount" + std::to_string(k)] = boxes[k];
  return changes;
}

TEST(CountsCommandTest, TheCommandFollowsTheEntries) {
  const GoldenRow kRows[] = {
      // The worked example: order one, amounts of the first rain day with sums of logs.
      {Amounts(kAmountsFirst, kTotalsWithLogs, {"X35", "X36", "X37", "X38"}),
       "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85;TOT X35 X37;LOG X36 X38"},
      // The form as it opens: order zero, no amounts.
      {{{"txtData", "X1-X10"}, {"txtInto", "X11, X12"}}, "MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 0.85"},
      {Order(2, "X31-X38"), "MARkov X1-X30;ORDer 2;COUnts X31-X38;THR 0.85"},
      // The threshold goes while it reads as a number other than 0; "," is read as the decimal point.
      {Order(0, "X31, X32", {{"cboThresh", "0"}}), "MARkov X1-X30;ORDer 0;COUnts X31, X32"},
      {Order(0, "X31, X32", {{"cboThresh", "  "}}), "MARkov X1-X30;ORDer 0;COUnts X31, X32"},
      {Order(0, "X31, X32", {{"cboThresh", "0,0"}}), "MARkov X1-X30;ORDer 0;COUnts X31, X32"},
      {Order(0, "X31, X32", {{"cboThresh", "none"}}), {}, "The threshold for rain must be a number"},
      {Order(0, "X31, X32", {{"cboThresh", "0,85"}}), "MARkov X1-X30;ORDer 0;COUnts X31, X32;THR 0.85"},
      // Otherwise the threshold goes as typed, blanks included.
      {Order(0, "X31, X32", {{"cboThresh", " 2.45 "}}), "MARkov X1-X30;ORDer 0;COUnts X31, X32;THR  2.45 "},
      {Order(0, "X31, X32", {{"cboThresh", "0.850"}}), "MARkov X1-X30;ORDer 0;COUnts X31, X32;THR 0.850"},
      {Order(0, "X31, X32", {{"cboThresh", "K1"}}), {}, "The threshold for rain must be a number"},
      // Years taken separately.
      {Order(0, "X31, X32", {{"chkSeparate", "1"}}), "MARkov X1-X30;ORDer 0;COUnts X31, X32;THR 0.85;SEP "},
      // The values before the first year: two for order two, one for order one; a tick hidden
      // with order zero still sends the first.
      {Order(2, "X31-X38", {{"chkPrevious", "1"}, {"txtPrev1", "1"}, {"txtPrev2", "0"}}),
       "MARkov X1-X30;ORDer 2;COUnts X31-X38;THR 0.85;PREvious 1 0"},
      {Order(1, "X31-X34", {{"chkPrevious", "1"}, {"txtPrev1", "1"}, {"txtPrev2", "0"}}),
       "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85;PREvious 1"},
      {Order(0, "X31, X32", {{"chkPrevious", "1"}, {"txtPrev1", "1"}}),
       "MARkov X1-X30;ORDer 0;COUnts X31, X32;THR 0.85;PREvious 1"},
      {Order(2, "X31-X38", {{"chkPrevious", "1"}, {"txtPrev1", " "}, {"txtPrev2", "1"}}),
       "MARkov X1-X30;ORDer 2;COUnts X31-X38;THR 0.85"},
      // The previous values as typed, for the server to read.
      {Order(2, "X31-X38", {{"chkPrevious", "1"}, {"txtPrev1", "2,5"}, {"txtPrev2", ""}}),
       "MARkov X1-X30;ORDer 2;COUnts X31-X38;THR 0.85;PREvious 2,5"},
      {Order(2, "X31-X38", {{"chkPrevious", "1"}, {"txtPrev1", " 1.0"}, {"txtPrev2", "0,5"}}),
       "MARkov X1-X30;ORDer 2;COUnts X31-X38;THR 0.85;PREvious  1.0 0,5"},
      {Order(2, "X31-X38", {{"txtPrev1", "1"}, {"txtPrev2", "0"}}), "MARkov X1-X30;ORDer 2;COUnts X31-X38;THR 0.85"},
      // Amounts of all rain days: the total given dry alone, with its logs or squares.
      {Amounts(kAmountsZero, kTotalsOnly, {"X35", "", "X37", ""}),
       "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85;TOT X35"},
      {Amounts(kAmountsZero, kTotalsWithLogs, {"X35", "X36", "", ""}),
       "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85;TOT X35;LOG X36"},
      // Amounts of the first rain day: totals given dry and given rain, then their sums.
      {Amounts(kAmountsFirst, kTotalsWithSquares, {"X35", "X36", "X37", "X38"}),
       "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85;TOT X35 X37;SQU X36 X38"},
      {Amounts(kAmountsFirst, kTotalsOnly, {"X35", "X36", "X37", "X38"}),
       "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85;TOT X35 X37"},
      // A column chosen from a list goes by its reference; boxes out of use are not looked at.
      {Amounts(kAmountsZero, kTotalsOnly, {"X35(tr)", "X36;QUIt", "", ""}),
       "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85;TOT X35"},
      {Amounts(kAmountsNone, kTotalsWithLogs, {"", "", "", ""}), "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85"},
      // An edited preview is the command.
      {Order(1, "", {{"txtPreview", "MARkov X1-X5;ORDer 2;COUnts X40-X47"}}), "MARkov X1-X5;ORDer 2;COUnts X40-X47"},
  };
  ExpectGolden(kCountsForm, kRows);
}

TEST(CountsCommandTest, WhatCannotGoIsRefused) {
  const std::string noData(kCountsNoData), noCounts(kCountsNoColumns), noAmounts(kAmountsNoColumns);
  const std::string cannot = " cannot contain \":\" or \";\" outside a name in apostrophes";
  const GoldenRow kRows[] = {
      {{{"txtInto", "X11, X12"}}, "", noData},
      {{{"txtData", "  "}, {"txtPreview", "MARkov X1;ORDer 0;COUnts X2 X3"}}, "", noData},
      // Too few free columns left a box empty.
      {Order(1, ""), "", noCounts},
      {Amounts(kAmountsZero, kTotalsOnly, {" ", "", "", ""}), "", noAmounts},
      {Amounts(kAmountsFirst, kTotalsWithLogs, {"X35", "X36", "X37", ""}), "", noAmounts},
      // Typed texts that would end the command.
      {Order(1, "X31-X34", {{"txtData", "X1-X30;SEP"}}), "", "The rainfall data" + cannot},
      {Order(1, "X31-X34:QUIt"), "", "The counts columns" + cannot},
      {Order(1, "X31-X34", {{"cboThresh", "0.85;SEP"}}), "", "The threshold for rain" + cannot},
      {Order(1, "X31-X34", {{"chkPrevious", "1"}, {"txtPrev1", "1:QUIt"}}), "", "The previous value" + cannot},
      {Order(2, "X31-X38", {{"chkPrevious", "1"}, {"txtPrev1", "1"}, {"txtPrev2", "0;SEP"}}), "",
       "The previous value" + cannot},
      {Amounts(kAmountsZero, kTotalsOnly, {"X35:QUIt", "", "", ""}), "", "The amount columns" + cannot},
      {Order(1, "X31-X34", {{"txtPreview", "MARkov X1-X30:QUIt"}}), "", "The command" + cannot},
  };
  ExpectGolden(kCountsForm, kRows);
}

TEST(CountsCommandTest, TheFilledColumnsAreCarriedOverAndShown) {
  const CommandOutcome example =
      BuildFrom(kCountsForm, Amounts(kAmountsFirst, kTotalsWithLogs, {"X35", "X36", "X37", "X38"}));
  EXPECT_EQ(example.carryOver, "X31-X34X35X37X36X38");
  ASSERT_TRUE(example.scrollTo);
  EXPECT_EQ(example.scrollTo->elements, "X31-X34");
  EXPECT_EQ(example.preview, example.text);
  EXPECT_EQ(BuildFrom(kCountsForm, {{"txtData", "X1-X10"}, {"txtInto", "X11, X12"}}).carryOver, "X11, X12");
  EXPECT_EQ(
      BuildFrom(kCountsForm, Amounts(kAmountsZero, kTotalsWithSquares, {"X35(tr)", "X36", "X37", "X38"})).carryOver,
      "X31-X34X35X36");
  // An edited preview carries the columns of the entries it was made from.
  const CommandOutcome edited =
      BuildFrom(kCountsForm, Order(0, "X31, X32", {{"txtPreview", "MARkov X1-X30;ORDer 0;COUnts X31 X32;THR 2"}}));
  EXPECT_EQ(edited.text, "MARkov X1-X30;ORDer 0;COUnts X31 X32;THR 2");
  EXPECT_EQ(edited.carryOver, "X31, X32");
}

TEST(CountsCommandTest, AmountColumnsAreProposedFromTheFreeColumns) {
  worksheet::Worksheet ws = RainWorksheet({.years = 30, .columns = 40});
  ws.columns[35].values = {1, 2, 3};  // X36 holds data
  const SheetView sheet(ws);
  auto proposed = [&](int use, int totals, std::array<std::string, 4> boxes, std::uint32_t keep = 0,
                      Changes changes = {}) {
    return ProposedAmountColumns(ValuesFrom(kCountsForm, Amounts(use, totals, boxes, changes)), *sheet, keep);
  };
  EXPECT_THAT(proposed(kAmountsNone, kTotalsWithLogs, {"X9", "X9", "X9", "X9"}), ElementsAre("", "", "", ""));
  EXPECT_THAT(proposed(kAmountsZero, kTotalsOnly, {"", "", "X9", ""}), ElementsAre("X35", "", "", ""));
  EXPECT_THAT(proposed(kAmountsFirst, kTotalsWithLogs, {}), ElementsAre("X35", "X37", "X38", "X39"));
  // The totals kept: the sums go after them and after the counts.
  EXPECT_THAT(proposed(kAmountsFirst, kTotalsWithSquares, {"X38", "", "X39(dry)", ""}, 1u | 4u),
              ElementsAre("X38", "X35", "X39(dry)", "X37"));
  // New names among the counts or a box kept take the first free columns as the command goes:
  // the proposals leave those out.
  EXPECT_THAT(proposed(kAmountsFirst, kTotalsWithLogs, {}, 0, {{"txtInto", "'rr' 'rd' 'dr' 'dd'"}}),
              ElementsAre("X35", "X37", "X38", "X39"));
  EXPECT_THAT(proposed(kAmountsFirst, kTotalsWithLogs, {"'tot'", "", "X39(dry)", ""}, 1u | 4u,
                       {{"txtInto", "'rr' 'rd' 'dr' 'dd'"}}),
              ElementsAre("'tot'", "X37", "X39(dry)", "X38"));
  // Too few free columns: the boxes left over stay empty.
  const SheetView small(RainWorksheet({.years = 30, .columns = 36}));
  EXPECT_THAT(ProposedAmountColumns(ValuesFrom(kCountsForm, Amounts(kAmountsFirst, kTotalsWithLogs, {})), *small),
              ElementsAre("X35", "X36", "", ""));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
