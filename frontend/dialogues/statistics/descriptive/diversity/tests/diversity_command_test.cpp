// The species diversity dialogue's command from its values: the worked examples and the edge
// cases as golden rows, the layout message, the save boxes the command moves on, and typed text
// that would alter the command.

#include "frontend/dialogues/statistics/descriptive/diversity/diversity_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/descriptive/diversity/diversity_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::ValuesFrom;

// A single sample X1 with the indices ticked.
Changes Single(std::initializer_list<int> indices, Changes changes = {}) {
  changes.emplace("cboData", "X1");
  for (const int i : indices) changes.emplace("ChkIndex" + std::to_string(i), "1");
  return changes;
}

// Multiple samples in `layout` with `index` chosen; the picker's X1-X6, or for the stacked
// layout the counts X1 with the factors X2 and X3.
Changes Multiple(int layout, int index, Changes changes = {}) {
  changes.emplace("OptSamples0", "0");
  changes.emplace("OptSamples1", "1");
  for (int i = 0; i < 4; ++i) changes.emplace("OptLayout" + std::to_string(i), i == layout ? "1" : "0");
  for (int i = 0; i < 7; ++i) changes.emplace("OptIndex" + std::to_string(i), i == index ? "1" : "0");
  if (layout == kDiversityStacked) {
    changes.emplace("cboData", "X1");
    changes.emplace("cboFactor", "X2");
    changes.emplace("cboFactor2", "X3");
  } else {
    changes.emplace("txtData", "X1-X6");
  }
  return changes;
}

// The jack-knife ticked, with these changes.
Changes Jackknife(Changes changes) {
  changes.emplace("ChkJackknife0", "1");
  return changes;
}

TEST(DiversityCommand, WorkedExamples) {
  const GoldenRow kRows[] = {
      {Single({0, 2}, {{"chkSave", "1"}, {"cboInto", "X7"}}), "DIVersity X1;RICh;SHA;INTo X7"},
      {Multiple(1, 2, Jackknife({{"cboConfidence", "90"}, {"ChkJackknife1", "1"}, {"cboJackknife", "X10"},
                                 {"ChkDisplay", "0"}})),
       "DIVersity X1-X6;SHA;JACkknife 90 X10;NODis"},
      {Multiple(3, 4, Jackknife({})), "DIVersity X1;SIM;JACkknife ;SAMples X2;SPEcies X3"},
  };
  ExpectGolden(kDiversityForm, kRows);
}

TEST(DiversityCommand, EdgeCases) {
  const GoldenRow kRows[] = {
      // Every index of a single sample, in index order; none at all still builds (OK waits for one).
      {Single({6, 0, 1, 2, 3, 4, 5}), "DIVersity X1;RICh;MAR;SHA;SHE;SIM;SII;BER"},
      {Single({}), "DIVersity X1"},
      // The layouts' own options.
      {Multiple(0, 0), "DIVersity X1-X6;RICh;ONEway"},
      {Multiple(1, 5), "DIVersity X1-X6;SII"},
      {Multiple(2, 6), "DIVersity X1-X6;BER;SPEcies"},
      // The jack-knife goes only while its box can be used: not in the first layout, nor for a
      // single sample.
      {Multiple(0, 2, Jackknife({{"ChkJackknife1", "1"}, {"cboJackknife", "X10"}})), "DIVersity X1-X6;SHA;ONEway"},
      {Single({2}, Jackknife({{"ChkJackknife1", "1"}, {"cboJackknife", "X10"}})), "DIVersity X1;SHA"},
      // A level the frame reads as 95 goes without a number; another as typed, with its blank.
      {Multiple(2, 2, Jackknife({{"cboConfidence", "95.0"}})), "DIVersity X1-X6;SHA;JACkknife ;SPEcies"},
      {Multiple(2, 2, Jackknife({{"cboConfidence", " 95"}})), "DIVersity X1-X6;SHA;JACkknife ;SPEcies"},
      {Multiple(2, 2, Jackknife({{"cboConfidence", "99.9"}})), "DIVersity X1-X6;SHA;JACkknife 99.9 ;SPEcies"},
      {Multiple(2, 2, Jackknife({{"cboConfidence", "95%"}})), "DIVersity X1-X6;SHA;JACkknife ;SPEcies"},
      {Multiple(2, 2, Jackknife({{"cboConfidence", "99%"}})), "DIVersity X1-X6;SHA;JACkknife 99% ;SPEcies"},
      {Multiple(2, 2, Jackknife({{"cboConfidence", " 90"}})), "DIVersity X1-X6;SHA;JACkknife  90 ;SPEcies"},
      {Multiple(2, 2, Jackknife({{"cboConfidence", "9E1"}})), "DIVersity X1-X6;SHA;JACkknife 9E1 ;SPEcies"},
      // Save estimates with its box empty saves nothing; the estimates and the indices together.
      {Multiple(1, 2, Jackknife({{"ChkJackknife1", "1"}, {"cboJackknife", ""}})), "DIVersity X1-X6;SHA;JACkknife "},
      {Multiple(1, 2, Jackknife({{"ChkJackknife1", "1"}, {"cboJackknife", "X10"}, {"chkSave", "1"}, {"cboInto", "X11"}})),
       "DIVersity X1-X6;SHA;JACkknife X10;INTo X11"},
      // Save indices unticked, or with only blanks: no ";INTo".
      {Single({0}, {{"chkSave", "0"}, {"cboInto", "X7"}}), "DIVersity X1;RICh"},
      {Single({0}, {{"chkSave", "1"}, {"cboInto", "  "}}), "DIVersity X1;RICh"},
      // Columns from the lists by their names, never as the list shows them.
      {Multiple(3, 4, Jackknife({{"cboData", "X1(counts)"}, {"cboFactor", "X2(site)"}, {"cboFactor2", "X3(kind)"},
                                 {"ChkJackknife1", "1"}, {"cboJackknife", "X10(pseudo)"}})),
       "DIVersity 'counts';SIM;JACkknife 'pseudo';SAMples 'site';SPEcies 'kind'"},
      {Single({1}, {{"cboData", "X4(plot A)"}, {"chkSave", "1"}, {"cboInto", "X7(idx)"}}),
       "DIVersity 'plot A';MAR;INTo 'idx'"},
  };
  ExpectGolden(kDiversityForm, kRows);
}

TEST(DiversityCommand, TheStackedLayoutNeedsBothFactorsAndTypedTextIsChecked) {
  const std::string factors(kDiversityFactorsMessage);
  const GoldenRow kRows[] = {
      {Multiple(3, 0, {{"cboFactor", ""}}), {}, factors},
      {Multiple(3, 0, {{"cboFactor2", ""}}), {}, factors},
      {Single({0}, {{"cboData", "X1;QUIt"}}), {}, "The data cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Multiple(1, 0, {{"txtData", "X1-X6\r\nREM X1"}}), {}, "The data cannot contain a line break"},
      {Multiple(2, 0, Jackknife({{"cboConfidence", "abc"}})), {}, "The confidence level must be a number"},
      {Multiple(2, 0, Jackknife({{"cboConfidence", "99x"}})), {}, "The confidence level must be a number"},
      {Multiple(2, 0, Jackknife({{"cboConfidence", "1e300"}})), {}, "The confidence level must be a number"},
      {Multiple(2, 0, Jackknife({{"cboConfidence", "90;NODis"}})), {},
       "The confidence level cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Multiple(2, 0, Jackknife({{"ChkJackknife1", "1"}, {"cboJackknife", "X9:QUIt"}})), {},
       "The column for the estimates cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Single({0}, {{"chkSave", "1"}, {"cboInto", "X7;NODis"}}), {},
       "The column for the indices cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kDiversityForm, kRows);
  // The layout's message is a plain box under the program's name.
  EXPECT_EQ(BuildFrom(kDiversityForm, Multiple(3, 0, {{"cboFactor", ""}})).refusalStyle, BoxStyle::kInformation);
}

TEST(DiversityCommand, ASentSaveScrollsThereAndMovesTheBoxesInUseOn) {
  const CommandOutcome both = BuildFrom(
      kDiversityForm, Multiple(1, 2, Jackknife({{"ChkJackknife1", "1"}, {"cboJackknife", "X10(p)"}, {"chkSave", "1"},
                                                {"cboInto", "X11"}})));
  ASSERT_TRUE(both.scrollTo);
  EXPECT_EQ(both.scrollTo->elements, "X10 X11 ");
  ASSERT_TRUE(both.freshColumnsAfterSending);
  EXPECT_EQ(*both.freshColumnsAfterSending, (CommandOutcome::FreshColumns{"cboInto|cboJackknife", "X10 X11 "}));

  const CommandOutcome indices = BuildFrom(kDiversityForm, Single({0}, {{"chkSave", "1"}, {"cboInto", "X7"}}));
  ASSERT_TRUE(indices.freshColumnsAfterSending);
  EXPECT_EQ(*indices.freshColumnsAfterSending, (CommandOutcome::FreshColumns{"cboInto", "X7 "}));

  const CommandOutcome none = BuildFrom(kDiversityForm, Single({0}));
  EXPECT_FALSE(none.scrollTo);
  EXPECT_FALSE(none.freshColumnsAfterSending);
}

// OK's (and Apply's) enabling and the jack-knife's frame, as pure tests of the values.
TEST(DiversityCommand, ReadinessAndTheJackknifeInUse) {
  const struct {
    Changes changes;
    bool ready;
    bool jackknife;
  } kCases[] = {
      {Single({}), false, false},
      {Single({3}), true, false},
      {Single({3}, {{"cboData", ""}}), false, false},
      {Single({3}, Jackknife({})), true, false},
      {Multiple(0, 0, Jackknife({})), true, false},
      {Multiple(1, 0, Jackknife({})), true, true},
      {Multiple(2, 0, {{"txtData", ""}}), false, false},
      {Multiple(3, 0, Jackknife({})), true, true},
      {Multiple(3, 0, {{"cboFactor2", ""}}), false, false},
  };
  for (const auto& c : kCases) {
    const ControlValues values = ValuesFrom(kDiversityForm, c.changes);
    EXPECT_EQ(DiversityReady(values), c.ready) << ::testing::PrintToString(c.changes);
    EXPECT_EQ(DiversityJackknifeInUse(values), c.jackknife) << ::testing::PrintToString(c.changes);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
