// The totals dialogue's command from its values: the worked example and the default, the shape
// and the threshold as the server takes them, the kinds of result with typed limits or a column
// of them, the graphs of a "Distribution" and of percentage points, and the refusals.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/markov/common/result_graph.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/totals/totals_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using testing::MarkovWorksheet;
using testing::SheetView;

// Order 1 into `into`, with the changes.
Changes TotalsOrderOne(const std::string& into, Changes changes = {}) {
  changes.emplace("txtData", "'f_rd' 'f_rr'");
  changes.emplace("txtInto", into);
  return changes;
}
// The same with the amounts model: fm and a shape.
Changes WithAmounts(const std::string& into, const std::string& shape, Changes changes = {}) {
  changes.emplace("optType0", "0");
  changes.emplace("optType1", "1");
  changes.emplace("cboData1", "'fm'");
  changes.emplace("txtFit1", shape);
  return TotalsOrderOne(into, std::move(changes));
}
// The kind of result (OptProb).
Changes Kind(int kind, Changes changes) {
  for (int each = 0; each < 3; ++each) changes.emplace("OptProb" + std::to_string(each), each == kind ? "1" : "0");
  return changes;
}

// f_rr, f_rd and fm in X31-X33, estk in X34, twelve initial days in X51, limits in X52.
worksheet::Worksheet TotalsWorksheet() {
  worksheet::Worksheet ws = MarkovWorksheet({.names = {"f_rr", "f_rd", "fm"}, .shapes = {0.72}});
  ws.columns[50].type = worksheet::kVariate;
  ws.columns[50].name = "starts";
  for (int month = 0; month < 12; ++month) ws.columns[50].values.push_back(1 + month * 30.5);
  ws.columns[51].type = worksheet::kVariate;
  ws.columns[51].name = "limits";
  ws.columns[51].values = {100, 200, 300};
  return ws;
}

class TotalsCommandTest : public ::testing::Test {
 protected:
  SheetView sheet{TotalsWorksheet()};
};

// Every name its rules, buddies and kept values give stands in the table.
TEST(TotalsForm, NamesHoldTogether) { EXPECT_NO_THROW(CheckFormTable(kTotalsForm)); }

TEST_F(TotalsCommandTest, TheExampleTheDefaultAndTheShape) {
  const GoldenRow kRows[] = {
      {Kind(kTotalsProbabilities, WithAmounts("X40, X41", "0.72", {{"cboThresh", "0.85"}, {"TxtProbs", "100 200"}})),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40, X41;MEAns 'fm';SHApe  .72;THR 0.85;days 30;PROb 100 200\r\n"},
      {TotalsOrderOne("X40"), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;days 30\r\n"},
      // The shape to seven significant digits with "." whatever was typed; exactly 1 goes without.
      {WithAmounts("X40", "2.3456789"), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;MEAns 'fm';SHApe  2.345679;days 30\r\n"},
      {WithAmounts("X40", "0,72"), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;MEAns 'fm';SHApe  .72;days 30\r\n"},
      {WithAmounts("X40", "12"), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;MEAns 'fm';SHApe  12;days 30\r\n"},
      {WithAmounts("X40", "0.000012345"),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;MEAns 'fm';SHApe  1.2345E-05;days 30\r\n"},
      {WithAmounts("X40", " 1 "), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;MEAns 'fm';days 30\r\n"},
      {WithAmounts("X40", ""), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;MEAns 'fm';days 30\r\n"},
      // The means chosen from the list by the column's name; none given, the shape alone.
      {WithAmounts("X40", "0.72", {{"cboData1", "X33(fm)"}}),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;MEAns 'fm';SHApe  .72;days 30\r\n"},
      {WithAmounts("X40", "0.72", {{"cboData1", " "}}), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;SHApe  .72;days 30\r\n"},
      // The chance of rain alone takes neither means nor shape.
      {TotalsOrderOne("X40", {{"cboData1", "'fm'"}, {"txtFit1", "0.72"}}),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;days 30\r\n"},
  };
  ExpectGolden(kTotalsForm, kRows, *sheet);
}

TEST_F(TotalsCommandTest, ThresholdPeriodsAndLimits) {
  const GoldenRow kRows[] = {
      // The threshold with "." whatever was typed; 0 in any form goes without.
      {TotalsOrderOne("X40", {{"cboThresh", "0,85"}}), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;THR 0.85;days 30\r\n"},
      {TotalsOrderOne("X40", {{"cboThresh", "2.45"}}), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;THR 2.45;days 30\r\n"},
      {TotalsOrderOne("X40", {{"cboThresh", " 2.450"}}), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;THR  2.450;days 30\r\n"},
      {TotalsOrderOne("X40", {{"cboThresh", "0,0"}}), "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;days 30\r\n"},
      {TotalsOrderOne("X40", {{"cboThresh", ""}, {"chkSeparate", "1"}}),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;SEP ;days 30\r\n"},
      // Periods typed, or columns chosen in their place.
      {TotalsOrderOne("X40-X42", {{"txtFrom", "1 91 182"}}),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40-X42;FROm 1 91 182;days 30\r\n"},
      {TotalsOrderOne("X40", {{"txtFrom", ""}, {"cboFrom", "X51(starts)"}, {"txtDays", ""}, {"cboDays", "X5"}}),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;FROm 'starts';days X5\r\n"},
      // Limits typed (as typed, for the server to read) or a column of them.
      {Kind(kTotalsPercentages, WithAmounts("X40, X41", "", {{"TxtProbs", "2,5 97,5"}})),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40, X41;MEAns 'fm';days 30;PERc 2,5 97,5\r\n"},
      {Kind(kTotalsPercentages, WithAmounts("X40, X41", "", {{"TxtProbs", " 2.50  97.5"}, {"txtOrderProb", "1,0"}})),
       "MStats 'f_rd' 'f_rr';ORDer 1,0;INTo X40, X41;MEAns 'fm';days 30;PERc  2.50  97.5\r\n"},
      {Kind(kTotalsProbabilities, WithAmounts("X40-X42", "", {{"TxtProbs", ""}, {"cboProbs", "X52(limits)"}})),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40-X42;MEAns 'fm';days 30;PROb 'limits'\r\n"},
      {Kind(kTotalsProbabilities, WithAmounts("X40", "", {{"TxtProbs", ""}})),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;MEAns 'fm';days 30\r\n"},
      // A "Distribution" names no limits.
      {Kind(kTotalsDistribution, WithAmounts("X40", "", {{"TxtProbs", "100"}})),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;MEAns 'fm';days 30\r\n"},
  };
  ExpectGolden(kTotalsForm, kRows, *sheet);
}

TEST_F(TotalsCommandTest, Graphs) {
  const std::string kPercentRefs = ";href 0 20 50 100 150 200 250 300 400 500 750 1000\r\n";
  const GoldenRow kRows[] = {
      // A "Distribution" against 0 to the period's length, in a column made for it.
      {TotalsOrderOne("X40", {{"chkGraph", "1"}}),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;days 30\r\nENTer X35;Data (0]30)\r\nLINe X40 2 1  64\r\nPLOt X40X35\r\n"
       "REMove X35\r\n"},
      {TotalsOrderOne("X40, X41", {{"chkGraph", "1"}, {"txtDays", "30 61"}}),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40, X41;days 30 61\r\nENTer X35;Data (0]61)\r\nLINe X40 2 1  64\r\n"
       "LINe X41 2 1  65\r\nPLOt X40, X41X35\r\nREMove X35\r\n"},
      {TotalsOrderOne("X40", {{"chkGraph", "1"}, {"txtDays", ""}, {"cboDays", "X52"}}),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;days X52\r\nENTer X35;Data (0]30)\r\nLINe X40 2 1  64\r\nPLOt X40X35\r\n"
       "REMove X35\r\n"},
      // Percentage points against a column of twelve initial days: lines without symbols.
      {Kind(kTotalsPercentages,
            WithAmounts("X40, X41", "",
                        {{"chkGraph", "1"}, {"txtFrom", ""}, {"cboFrom", "X51(starts)"}, {"TxtProbs", "20 80"}})),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40, X41;MEAns 'fm';FROm 'starts';days 30;PERc 20 80\r\n"
       "LINe X40 1 1  64\r\nLINe X41 1 1  65\r\nPLOt X40, X41'starts'" +
           kPercentRefs},
      // Probabilities against three initial days typed: lines with symbols.
      {Kind(kTotalsProbabilities,
            WithAmounts("X40", "", {{"chkGraph", "1"}, {"txtFrom", "1 91 182"}, {"TxtProbs", "100"}})),
       "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40;MEAns 'fm';FROm 1 91 182;days 30;PROb 100\r\nENTer X35;Data 1 91 182\r\n"
       "LINe X40 1 1  64\r\nSYMbol X40 1 1  64\r\nPLOt X40X35;href 0 20 40 60 80 100\r\nREMove X35\r\n"},
  };
  ExpectGolden(kTotalsForm, kRows, *sheet);
}

TEST_F(TotalsCommandTest, Refusals) {
  const GoldenRow kRows[] = {
      {WithAmounts("X40", "abc"), {}, std::string(kTotalsShapeNotANumber)},
      {WithAmounts("X40", "1e60"), {}, std::string(kTotalsShapeNotANumber)},
      {WithAmounts("X40", "0.7;SEP"), {}, "The shape cannot contain \":\" or \";\" outside a name in apostrophes"},
      {TotalsOrderOne("X40", {{"cboThresh", "0.85:REM X1"}}),
       {},
       "The threshold for rain cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Kind(kTotalsPercentages, WithAmounts("X40", "", {{"TxtProbs", "20;SEP"}})),
       {},
       "The limits cannot contain \":\" or \";\" outside a name in apostrophes"},
      {TotalsOrderOne("X40", {{"txtPreview", "MStats 'f_r':REMove X1"}}),
       {},
       "The command cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kTotalsForm, kRows, *sheet);
}

TEST(TotalsResultsTest, ResultColumnsOfEachKind) {
  const struct {
    Changes changes;
    std::string results;
  } kCases[] = {
      // "Distribution": a column of period lengths, else of initial days, else the typed values.
      {{{"txtFrom", ""}, {"cboDays", "X5"}, {"cboFrom", "X6"}, {"txtDays", ""}}, "X5"},
      {{{"txtFrom", ""}, {"cboFrom", "X6"}, {"txtDays", "30"}}, "X6"},
      {{{"txtFrom", "1 91 182"}, {"txtDays", "30"}}, "3"},
      {{{"txtFrom", "1"}, {"txtDays", "10 20"}}, "2"},
      {{{"txtFrom", "1 91"}, {"txtDays", "10 20"}}, ""},
      {{{"txtFrom", "1"}, {"txtDays", ""}}, "0"},
      // The others: the limits.
      {Kind(kTotalsProbabilities, {{"TxtProbs", "100 200"}, {"txtFrom", "1 91 182"}}), "2"},
      {Kind(kTotalsPercentages, {{"TxtProbs", ""}, {"cboProbs", "X7(limits)"}}), "X7(limits)"},
  };
  for (const auto& c : kCases) {
    const ControlValues values = dialogues::testing::ValuesFrom(kTotalsForm, c.changes);
    EXPECT_EQ(TotalsResults(values), c.results) << values.Text("txtFrom");
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
