// The spell lengths dialogue's command from its values: the worked example with its graph, the
// defaults of "Full" and "Simple", the options, the columns chosen in place of typed values, the
// graph that "Simple" never draws, the edited preview, and the refusals.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/markov/common/result_graph.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/spell_lengths/spell_lengths_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using testing::kFittedOrder1;
using testing::MarkovWorksheet;
using testing::SheetView;

// Order 1 into `into`, with the changes.
Changes OrderOne(const std::string& into, Changes changes = {}) {
  changes.emplace("txtData", "'f_rd' 'f_rr'");
  changes.emplace("txtOrderProb", "1");
  changes.emplace("txtInto", into);
  return changes;
}
// Order 0 into `into`.
Changes OrderZero(const std::string& into, Changes changes = {}) {
  changes.emplace("txtData", "'f_r'");
  changes.emplace("txtInto", into);
  return changes;
}
Changes Simple(Changes changes) {
  changes.emplace("optType0", "0");
  changes.emplace("optType1", "1");
  return changes;
}

constexpr char kHref[] = ";href 0 0.2 0.4 0.6 0.8 1\r\n";

class SpellLengthsCommandTest : public ::testing::Test {
 protected:
  // Rain in X1-X19, X20-X30 free, f_rr and f_rd in X31 and X32.
  SheetView sheet{MarkovWorksheet({.names = kFittedOrder1, .years = 19})};
};

// Every name its rules, buddies and kept values give stands in the table.
TEST(SpellLengthsForm, NamesHoldTogether) { EXPECT_NO_THROW(CheckFormTable(kSpellLengthsForm)); }

TEST_F(SpellLengthsCommandTest, TheExampleAndTheDefaults) {
  const GoldenRow kRows[] = {
      {OrderOne("X20-X22", {{"txtDays", "10 20 30"}, {"TxtLengths", "5 10 15"}, {"chkGraph", "1"}}),
       "MSpell 'f_rd' 'f_rr';ORDer 1;PROb X20-X22;DAYs 10 20 30;LENgth 5 10 15\r\n"
       "ENTer X23;Data 10 20 30\r\n"
       "LINe X20 1 1  64\r\nSYMbol X20 1 1  64\r\nLINe X21 1 1  65\r\nSYMbol X21 2 1  65\r\n"
       "LINe X22 1 1  66\r\nSYMbol X22 3 1  66\r\n"
       "PLOt X20-X22X23;href 0 0.2 0.4 0.6 0.8 1\r\nREMove X23\r\n"},
      {OrderZero("X20"), "MSpell 'f_r';ORDer 0;PROb X20;DAYs 30;LENgth 7\r\n"},
      {Simple(OrderZero("X20-X29")), "MSpell 'f_r';ORDer 0;INTo X20-X29;DAYs 10;LENgth 5\r\n"},
  };
  ExpectGolden(kSpellLengthsForm, kRows, *sheet);
}

TEST_F(SpellLengthsCommandTest, OptionsAndColumnsInPlaceOfTypedValues) {
  const GoldenRow kRows[] = {
      // "Simple": a barrier, a condition, an initial day other than 1, the years apart.
      {Simple(OrderZero("X20-X29", {{"optBarrier0", "0"}, {"optBarrier1", "1"}})),
       "MSpell 'f_r';ORDer 0;INTo X20-X29;DAYs 10;LENgth 5;REFlect\r\n"},
      {Simple(OrderZero("X20-X29", {{"optCond0", "0"}, {"optCond1", "1"}, {"chkSeparate", "1"}, {"txtFro", "92"}})),
       "MSpell 'f_r';ORDer 0;INTo X20-X29;CONd;SEP ;FROm 92;DAYs 10;LENgth 5\r\n"},
      // The lengths go as typed, for the server to read; the initial day as typed once read.
      {Simple(OrderZero("X20-X29", {{"txtFro", "1.0"}, {"txtDay", " "}, {"txtLen", "4,0"}})),
       "MSpell 'f_r';ORDer 0;INTo X20-X29;LENgth 4,0\r\n"},
      {Simple(OrderZero("X20-X29", {{"txtFro", " 92"}, {"txtDay", "10.0"}, {"txtOrderProb", "0,0"}})),
       "MSpell 'f_r';ORDer 0,0;INTo X20-X29;FROm  92;DAYs 10.0;LENgth 5\r\n"},
      // "Full": typed days other than day 1, or the columns chosen in their place by name.
      {OrderZero("X20", {{"txtFrom", "92 122"}}), "MSpell 'f_r';ORDer 0;PROb X20;FROm 92 122;DAYs 30;LENgth 7\r\n"},
      {OrderZero("X20", {{"txtFrom", ""}, {"cboFrom", "X5(starts)"}}),
       "MSpell 'f_r';ORDer 0;PROb X20;FROm 'starts';DAYs 30;LENgth 7\r\n"},
      {OrderZero("X20", {{"txtDays", ""}, {"cboDays", "X6"}}), "MSpell 'f_r';ORDer 0;PROb X20;DAYs X6;LENgth 7\r\n"},
      {OrderZero("X20", {{"TxtLengths", ""}, {"cboLengths", "X7(len)"}}),
       "MSpell 'f_r';ORDer 0;PROb X20;DAYs 30;LEN 'len'\r\n"},
      {OrderZero("X20", {{"TxtLengths", ""}, {"cboLengths", "X5"}}),
       "MSpell 'f_r';ORDer 0;PROb X20;DAYs 30;LEN X5\r\n"},
      // Nothing given for the periods: the server's defaults.
      {OrderZero("X20", {{"txtFrom", ""}, {"txtDays", " "}, {"TxtLengths", ""}}), "MSpell 'f_r';ORDer 0;PROb X20\r\n"},
  };
  ExpectGolden(kSpellLengthsForm, kRows, *sheet);
}

TEST_F(SpellLengthsCommandTest, TheGraphOfFullResults) {
  const GoldenRow kRows[] = {
      // Initial days from a column: no column made.
      {OrderOne("X20", {{"txtFrom", ""}, {"cboFrom", "X5"}, {"chkGraph", "1"}}),
       "MSpell 'f_rd' 'f_rr';ORDer 1;PROb X20;FROm X5;DAYs 30;LENgth 7\r\nLINe X20 1 1  64\r\nSYMbol X20 1 1  64\r\n"
       "PLOt X20X5" +
           std::string(kHref)},
      // Several initial days typed: against them.
      {OrderOne("X20, X21", {{"txtFrom", "1 91"}, {"TxtLengths", "5 10"}, {"chkGraph", "1"}}),
       "MSpell 'f_rd' 'f_rr';ORDer 1;PROb X20, X21;FROm 1 91;DAYs 30;LENgth 5 10\r\nENTer X22;Data 1 91\r\n"
       "LINe X20 1 1  64\r\nSYMbol X20 1 1  64\r\nLINe X21 1 1  65\r\nSYMbol X21 2 1  65\r\n"
       "PLOt X20, X21X22" +
           std::string(kHref) + "REMove X22\r\n"},
      // "Simple" never draws, even with the box ticked before the switch.
      {Simple(OrderZero("X20-X29", {{"chkGraph", "1"}})), "MSpell 'f_r';ORDer 0;INTo X20-X29;DAYs 10;LENgth 5\r\n"},
      // An edited preview is the command; the graph still follows it.
      {OrderOne("X20, X21", {{"txtFrom", "1 91"}, {"chkGraph", "1"}, {"txtPreview", "MSpell 'f_rd' 'f_rr';ORDer 1"}}),
       "MSpell 'f_rd' 'f_rr';ORDer 1\r\nENTer X22;Data 1 91\r\n"
       "LINe X20 1 1  64\r\nSYMbol X20 1 1  64\r\nLINe X21 1 1  65\r\nSYMbol X21 2 1  65\r\n"
       "PLOt X20, X21X22" +
           std::string(kHref) + "REMove X22\r\n"},
  };
  ExpectGolden(kSpellLengthsForm, kRows, *sheet);

  // A single period: the command goes without a graph, and the user is told why.
  const CommandOutcome single = BuildFrom(kSpellLengthsForm, OrderOne("X20", {{"chkGraph", "1"}}), *sheet);
  EXPECT_EQ(single.text, "MSpell 'f_rd' 'f_rr';ORDer 1;PROb X20;DAYs 30;LENgth 7\r\n");
  ASSERT_EQ(single.notes.size(), 1u);
  EXPECT_EQ(single.notes.front().text, kSingleValueNoGraph);
  EXPECT_EQ(single.preview, "MSpell 'f_rd' 'f_rr';ORDer 1;PROb X20;DAYs 30;LENgth 7");
}

TEST_F(SpellLengthsCommandTest, Refusals) {
  // Every column free is a result: none is left for the typed x values.
  SheetView full(MarkovWorksheet({.names = kFittedOrder1, .years = 19, .columns = 32}));
  const GoldenRow kFull[] = {
      {OrderOne("X20-X30", {{"txtFrom", "1 91"}, {"chkGraph", "1"}}), {}, std::string(kNoColumnForGraph)},
  };
  ExpectGolden(kSpellLengthsForm, kFull, *full);

  const GoldenRow kRows[] = {
      {OrderZero("X20", {{"TxtLengths", "7:REMove X1"}}),
       {},
       "The lengths of spell cannot contain \":\" or \";\" outside a name in apostrophes"},
      {OrderZero("X20", {{"txtFrom", ""}, {"cboFrom", "X5;SEP"}}),
       {},
       "The column of initial days cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Simple(OrderZero("X20-X29", {{"txtDay", "10;REF"}})),
       {},
       "The length of period cannot contain \":\" or \";\" outside a name in apostrophes"},
      // An initial day with letters was read as its leading number: day 1, and no ";FROm".
      {Simple(OrderZero("X20-X29", {{"txtFro", "1st"}})), {}, "The initial day must be a number"},
      {OrderZero("X20", {{"txtPreview", "MSpell 'f_r':REMove X1"}}),
       {},
       "The command cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kSpellLengthsForm, kRows, *sheet);
}

TEST(SpellLengthsResultsTest, OneResultColumnPerSpellLengthOrPerDay) {
  const struct {
    Changes changes;
    std::string results;
  } kCases[] = {
      {{{"TxtLengths", "5 10 15"}, {"cboLengths", "X7"}}, "3"},
      {{{"TxtLengths", ""}, {"cboLengths", "X7(len)"}}, "X7(len)"},
      {{{"TxtLengths", ""}, {"cboLengths", ""}}, ""},
      {Simple({{"txtDay", "10"}}), "10"},
      {Simple({{"txtDay", "10.5"}}), "10"},
      {Simple({{"txtDay", "11.5"}}), "12"},
      {Simple({{"txtDay", ""}}), "0"},
  };
  for (const auto& c : kCases) {
    const ControlValues values = dialogues::testing::ValuesFrom(kSpellLengthsForm, c.changes);
    EXPECT_EQ(SpellLengthsResults(values), c.results) << values.Text("txtDay");
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
