// The Multiple-response tables dialogue without its form: the engine codes of the choices, and
// a table of multiple response columns against counts made by hand.

#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/tables/multiple/multiple_response_command.h"
#include "frontend/dialogues/tables/multiple/multiple_response_form.h"
#include "frontend/dialogues/tables/tests/table_fixtures.h"
#include "frontend/tables/tests/table_test_support.h"

namespace tolvar::dialogues::tables {
namespace {

// Each test gives just the controls that differ from the form's own state, and this lays those
// changes over kMultipleResponseForm. An empty set of changes therefore stands for the form as it
// is first defined.
ControlValues MultipleResponseValues(const dialogues::testing::Changes& changes) {
  return dialogues::testing::ValuesFrom(kMultipleResponseForm, changes);
}

// The levels of the first response column in cboFactorValue, `chosen` the one chosen.
dialogues::testing::Changes WithLevels(dialogues::testing::Changes changes, const std::string& chosen) {
  // A list box is described by three kinds of key: "cboFactorValue[]" holds the number of items,
  // "cboFactorValue[0]" and onwards the items, and the bare name the chosen text. The position
  // matters more than the text: "maybe" is the third item, so the first case below expects index
  // "3", and "no" gives "1".
  const std::vector<std::string> levels = {"no", "yes", "maybe"};
  changes["cboFactorValue[]"] = std::to_string(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) changes["cboFactorValue[" + std::to_string(i) + "]"] = levels[i];
  changes["cboFactorValue"] = chosen;
  return changes;
}

// Runs each set of control changes through MultipleResponseOk and compares the request field by
// field. The calls after the loop cover the separate table with a linking column, the enabling of
// OK and the refusal of a filter.
TEST(MultipleResponse, ChoicesGiveTheEngineCodes) {
  struct Case {
    // Keys are control names, with an element of a control array written as name and index run
    // together, such as optType1. The key opt100_0 is the one exception and is translated in the
    // loop below.
    std::map<std::string, std::string> changes;
    // In the cases multiType follows the optType button chosen (0, 1 or 2). probType is 0 with the
    // percentages left alone, -1 with optPercent1 and totals shown, and 2 with optPercent3.
    std::int32_t multiType, probType, hundredType, unique;
    // A text and not a number, because several levels can be counted at once: ticking
    // chkMultipleLevels gives "1;2;1,2", while a single level gives its number from 1.
    std::string index;
    bool dataColumnFactor;
  };
  const std::vector<Case> cases = {
      // Dichotomies: unique never; the level chosen (from 1); an empty factor box: the data factor.
      {WithLevels({{"TxtRfactor", "X2-X4"}}, "maybe"), 0, 0, 0, 0, "3", true},
      {WithLevels({{"TxtRfactor", "X2-X4"}, {"txtFactor", "X1"}}, "no"), 0, 0, 0, 0, "1", false},
      {{{"TxtRfactor", "X2-X4"}, {"chkMultipleLevels", "1"}}, 0, 0, 0, 0, "1;2;1,2", true},
      // Multiple columns, both respondent counts; percentages with totals; of multiple responses.
      {{{"optType0", "0"},
        {"optType1", "1"},
        {"TxtRfactor", "X2 X3"},
        {"chkRespondents0", "1"},
        {"chkRespondents1", "1"}},
       1,
       0,
       3,
       1,
       "1",
       true},
      {{{"optType0", "0"},
        {"optType1", "1"},
        {"TxtRfactor", "X2 X3"},
        {"optPercent0", "0"},
        {"optPercent1", "1"},
        {"chkShowTotals", "1"},
        {"opt100_0", "0"}},
       1,
       -1,
       0,
       1,
       "1",
       true},
      {{{"optType0", "0"},
        {"optType2", "1"},
        {"cboRfactor", "X5"},
        {"cboLinkrfactor", "X6"},
        {"optPercent0", "0"},
        {"optPercent3", "1"},
        {"chkUnique", "0"},
        {"opt100_0", "0"},
        {"opt1001", "1"}},
       2,
       2,
       1,
       0,
       "1",
       true},
  };
  for (const Case& c : cases) {
    // The array name here ends in a digit itself, so element 0 of opt100 is really opt1000. The
    // cases spell it opt100_0 to keep it readable; the loop drops that key and the line after it
    // sets opt1000 to "0". The spelling opt1001 goes through unchanged.
    std::map<std::string, std::string> changes;
    for (const auto& [k, value] : c.changes) {
      if (k != "opt100_0") changes[k] = value;
    }
    if (c.changes.count("opt100_0")) changes["opt1000"] = "0";
    const MultipleOutcome out = MultipleResponseOk(MultipleResponseValues(changes));
    ASSERT_FALSE(out.Refused());
    EXPECT_EQ(out.request.multiType, c.multiType);
    EXPECT_EQ(out.request.probType, c.probType);
    EXPECT_EQ(out.request.hundredType, c.hundredType);
    EXPECT_EQ(out.request.uniqueValues, c.unique);
    EXPECT_EQ(out.request.index, c.index);
    EXPECT_EQ(out.request.dataColumnFactor, c.dataColumnFactor);
  }
  // Three separate tables of text lead to three separate fields: the response column goes into
  // list, the linking column into linkCol as a number, and CboRWeights into responsesWeights. The
  // label in "X6 (id)" must not disturb the number, so 6 is expected. X7 differs from X8 so that a
  // mix-up of the two weight boxes would show.
  const MultipleOutcome separate = MultipleResponseOk(
      MultipleResponseValues({{"optType0", "0"}, {"optType2", "1"}, {"cboRfactor", "X5"}, {"cboLinkrfactor", "X6 (id)"}, {"ChkWeights", "1"},
              {"cboWeights", "X7"}, {"CboRWeights", "X8"}}));
  EXPECT_EQ(separate.request.list, "X5");
  EXPECT_EQ(separate.request.linkCol, 6);
  EXPECT_EQ(separate.request.responsesWeights, "X8");
  // This pair differs in the linking column alone, which shows that a separate table needs it
  // before OK is enabled.
  EXPECT_TRUE(MultipleResponseOkEnabled(MultipleResponseValues({{"optType0", "0"}, {"optType2", "1"}, {"cboRfactor", "X5"}, {"cboLinkrfactor", "X6"}})));
  EXPECT_FALSE(MultipleResponseOkEnabled(MultipleResponseValues({{"optType0", "0"}, {"optType2", "1"}, {"cboRfactor", "X5"}})));
  // The filter is ticked but names "Keep", which is not accepted as a column, so the whole request
  // is refused with this message.
  EXPECT_EQ(MultipleResponseOk(MultipleResponseValues({{"TxtRfactor", "X2"}, {"Chkfilter", "1"}, {"CboFilter", "Keep"}})).refusal,
            "Filter column name not recognised");
}

// What the form shows follows the type and the display chosen.
TEST(MultipleResponse, TheFormShowsWhatTheChoicesUse) {
  struct Case {
    dialogues::testing::Changes changes;
    // The five flags stand in the order of the five EXPECT lines in the loop, one for each
    // function asked. A flag moved here has to move in every row as well.
    bool oneLevel, levels, extra, hundred, responseWeights;
  };
  // The first row is the untouched form, and the others are best read against it. Ticking
  // chkMultipleLevels swaps the box for one level for the list of levels, and hides the extra box
  // unless the table is a separate one.
  const std::vector<Case> cases = {
      {{}, true, false, true, false, false},
      {{{"chkMultipleLevels", "1"}}, false, true, false, false, false},
      // Percentages of multiple responses: 100% stands for the responses alone with dichotomies
      // or responses counted once.
      {{{"optPercent0", "0"}, {"optPercent3", "1"}}, true, false, true, false, false},
      {{{"optType0", "0"}, {"optType1", "1"}, {"optPercent0", "0"}, {"optPercent3", "1"}},
       false,
       false,
       false,
       false,
       false},
      {{{"optType0", "0"}, {"optType1", "1"}, {"optPercent0", "0"}, {"optPercent3", "1"}, {"chkUnique", "0"}},
       false,
       false,
       false,
       true,
       false},
      {{{"optPercent0", "0"}, {"optPercent2", "1"}}, true, false, true, true, false},
      // A separate table: the linking column's label, and the responses' weights when weighted.
      {{{"optType0", "0"}, {"optType2", "1"}, {"chkMultipleLevels", "1"}}, false, false, true, false, false},
      {{{"optType0", "0"}, {"optType2", "1"}, {"ChkWeights", "1"}}, false, false, true, false, true},
  };
  // The functions take control values alone, so no form has to be built to check what would be
  // shown.
  for (const Case& c : cases) {
    const ControlValues v = MultipleResponseValues(c.changes);
    EXPECT_EQ(MultipleCountsOneLevel(v), c.oneLevel);
    EXPECT_EQ(MultipleCountsLevels(v), c.levels);
    EXPECT_EQ(MultipleExtraShown(v), c.extra);
    EXPECT_EQ(MultipleHundredShown(v), c.hundred);
    EXPECT_EQ(MultipleResponseWeightsShown(v), c.responseWeights);
  }
}

// Six respondents, two response columns of (tv, radio, paper), by sex. By hand: men name tv 2,
// radio 2, paper 2 times; women tv 4, radio 1, paper 1 times, and tv 3 times counting each
// respondent's answer once.
TEST(MultipleResponse, ResponsesCountedByHand) {
  // Both ways of counting run over the same data. Women's first answers are paper, radio, tv and
  // their second are tv each time, so tv is named 4 times. The last woman names it twice, which
  // leaves 3 when an answer counts once. No man repeats an answer, so the men's counts are the
  // same both times.
  for (const bool unique : {false, true}) {
    tolvar::tables::testing::SmallTable t;
    // The fixture's own columns have to go first, so that the three added below can be numbered 1
    // to 3 and are what X1, X2 and X3 refer to.
    t.ws.columns.clear();
    const std::vector<std::string> media = {"tv", "radio", "paper"};
    t.ws.AddFactor(1, "Sex", {1, 1, 1, 2, 2, 2}, {"M", "F"});
    t.ws.AddFactor(2, "First", {1, 2, 1, 3, 2, 1}, media);
    t.ws.AddFactor(3, "Second", {2, 3, 3, 1, 1, 1}, media);
    const MultipleOutcome ok = MultipleResponseOk(MultipleResponseValues({{"optType0", "0"}, {"optType1", "1"}, {"TxtRfactor", "X2 X3"},
                                                          {"txtFactor", "X1"}, {"chkUnique", unique ? "1" : "0"}}));
    ASSERT_FALSE(ok.Refused());
    // An empty text means the layout succeeded. The test stops here otherwise, since the cells
    // read below would mean nothing.
    ASSERT_EQ(LayOutMultipleTable(*t, ok.request, t.fg), "");
    const std::map<std::pair<std::string, std::string>, double> expected = {
        {{"M", "tv"}, 2}, {{"M", "radio"}, 2}, {{"M", "paper"}, 2},
        {{"F", "tv"}, unique ? 3.0 : 4.0}, {{"F", "radio"}, 1}, {{"F", "paper"}, 1}};
    // Cells are looked up by their Sex and Summary labels and not by fixed positions, so the test
    // does not depend on where the layout puts its rows and columns. The count is compared as
    // shown text, which also fixes that it has no decimals.
    for (const auto& [cell, count] : expected) {
      std::int32_t r = 0, c = 0;
      ASSERT_TRUE(t->FindCell(t.fg, {{"Sex", cell.first}, {"Summary", cell.second}}, r, c)) << cell.first << cell.second;
      EXPECT_EQ(t.fg.TextMatrix(r, c), std::to_string(static_cast<int>(count))) << cell.first << " " << cell.second;
    }
  }
}

// The lists that follow the columns named, over a worksheet of two factors and a variate of 6
// values, and a variate and a factor of 8.
TEST(MultipleResponse, ListsFollowTheColumnsNamed) {
  // The lengths 6 and 8 are what tells the columns apart in the cases: Id and Long are both
  // variates, and a list that goes by length may offer just one of them.
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Sex", 6, 0, worksheet::kFactor},
                                                                      {"First", 6, 0, worksheet::kFactor},
                                                                      {"Id", 6},
                                                                      {"Long", 8},
                                                                      {"Group", 8, 0, worksheet::kFactor}});
  // A factor has one level more than its degrees of freedom, so the value 2 given to First makes
  // the levels "1", "2", "3" expected in the first case. The columns are counted from 0 here, so
  // columns[1] is X2.
  ws.columns[0].degreesOfFreedom = 1;
  ws.columns[1].degreesOfFreedom = 2;
  ws.columns[4].degreesOfFreedom = 1;
  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFiles files;
  files.Open(view, ws);
  using Offer = std::optional<ListOffer> (*)(const CommandInputs&);
  // The list functions share one signature, so a case can hold the function to call along with the
  // controls it reads and the items it should offer.
  struct Case {
    const char* what;
    Offer offer;
    std::map<std::string, std::string> changes;
    std::optional<std::vector<std::string>> items;  // std::nullopt: the list stays as it is
  };
  // The columns in worksheet order, expected when nothing narrows the list. With a response column
  // named, the factors come first whatever their length, then the variates of matching length: for
  // X2, of length 6, that is X1, X2, X5 and then X3.
  const std::vector<std::string> all = {"X1(Sex)", "X2(First)", "X3(Id)", "X4(Long)", "X5(Group)"};
  const std::vector<Case> cases = {
      {"levels of the first response column", MultipleResponseLevels, {{"TxtRfactor", "X2 X1"}}, {{"1", "2", "3"}}},
      {"no response column", MultipleResponseLevels, {{"TxtRfactor", ""}}, {{}}},
      {"a variate has no levels", MultipleResponseLevels, {{"TxtRfactor", "X3"}}, {{}}},
      {"linking: the factors, then the others of the response's length", MultipleLinkingColumns,
       {{"cboRfactor", "X2(First)"}}, {{"X1(Sex)", "X2(First)", "X5(Group)", "X3(Id)"}}},
      {"linking of the longer response", MultipleLinkingColumns, {{"cboRfactor", "X5"}},
       {{"X1(Sex)", "X2(First)", "X5(Group)", "X4(Long)"}}},
      {"linking without a response column: every column", MultipleLinkingColumns, {{"cboRfactor", ""}}, all},
      {"respondents' weights unticked", MultipleRespondentWeights, {{"txtFactor", "X1"}}, std::nullopt},
      {"respondents' weights of the first factor's length", MultipleRespondentWeights,
       {{"ChkWeights", "1"}, {"txtFactor", "X5 X1"}}, {{"X4(Long)"}}},
      {"respondents' weights of any length", MultipleRespondentWeights, {{"ChkWeights", "1"}},
       {{"X3(Id)", "X4(Long)"}}},
      {"responses' weights only for a separate table", MultipleResponseLevelWeights,
       {{"ChkWeights", "1"}, {"cboRfactor", "X1"}}, std::nullopt},
      {"responses' weights of the response's length", MultipleResponseLevelWeights,
       {{"ChkWeights", "1"}, {"optType0", "0"}, {"optType2", "1"}, {"cboRfactor", "X1"}}, {{"X3(Id)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ControlValues values = MultipleResponseValues(c.changes);
    const std::optional<ListOffer> offer = c.offer(CommandInputs{values, view, ProgramFacts{}});
    // No offer and an offer without items are different results: the first leaves the list alone,
    // the second empties it. So presence is compared before the items, and the items are read only
    // when there is an offer.
    ASSERT_EQ(offer.has_value(), c.items.has_value());
    if (offer) {
      EXPECT_EQ(offer->items, *c.items);
    }
  }
  // The level counted is chosen afresh, none at first, and a kept one at opening.
  const std::optional<ListOffer> levels =
      MultipleResponseLevels(CommandInputs{MultipleResponseValues({{"TxtRfactor", "X1"}}), view, ProgramFacts{}});
  // Stops the test before the offer is read, since the lines below go through it.
  ASSERT_TRUE(levels);
  EXPECT_EQ(levels->select, -1);
  EXPECT_FALSE(levels->addBlank);
  EXPECT_TRUE(levels->keptAtOpening);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
