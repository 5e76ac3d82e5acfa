// The indicator columns command: the form's values in, the exact command text out, under the C
// locale and under a locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/indicator/indicator_command.h"
#include "frontend/dialogues/manage/indicator/indicator_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// Factor X2 into X5-X7, changed by `changes`.
Changes Factor(Changes changes = {}) {
  changes.emplace("cboData", "X2");
  changes.emplace("txtInto", "X5-X7");
  return changes;
}

TEST(IndicatorCommand, GoldenCommands) {
  const GoldenRow cases[] = {
      {Factor(), "INDicator X2 X5-X7;LASt"},
      {Factor({{"optLast", "0"}, {"optNone", "1"}, {"txtInto", "X5-X8"}}), "INDicator X2 X5-X8"},
      {Factor({{"optLast", "0"}, {"optLevel", "1"}}), "INDicator X2 X5-X7"},
      {Factor({{"optLast", "0"}, {"optLevel", "1"}, {"txtLevel", "2"}}), "INDicator X2 X5-X7;BASe 2"},
      // The level goes as typed: the server reads it.
      {Factor({{"optLast", "0"}, {"optLevel", "1"}, {"txtLevel", "2,0"}}), "INDicator X2 X5-X7;BASe 2,0"},
      {Factor({{"optLast", "0"}, {"optLevel", "1"}, {"txtLevel", " 2.0"}}), "INDicator X2 X5-X7;BASe  2.0"},
      {Factor({{"optLast", "0"}, {"optLevel", "1"}, {"txtLevel", "  "}}), "INDicator X2 X5-X7"},
      {Factor({{"optLast", "0"}, {"optFirst", "1"}, {"chkOptions", "1"}, {"cboData2", "X1"}}),
       "INDicator X2 X5-X7;VARiable X1;FIRst"},
      {Factor({{"chkOptions", "0"}, {"cboData2", "X1"}}), "INDicator X2 X5-X7;LASt"},
      {Factor({{"cboData", "X2(Height)"}, {"chkOptions", "1"}, {"cboData2", "X1(Weight)"}}),
       "INDicator 'Height' X5-X7;VARiable 'Weight';LASt"},
      {Factor({{"txtInto", ""}}), {}, std::string(kNoIndicatorColumnsMessage)},
      {Factor({{"txtInto", "X5:QUIt"}}), {},
       "The columns for the indicators cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Factor({{"optLast", "0"}, {"optLevel", "1"}, {"txtLevel", "2;FIRst"}}), {},
       "The level number cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kIndicatorForm, cases);
  // The worksheet scrolls to the new columns.
  for (const GoldenRow& row : cases) {
    const CommandOutcome outcome = BuildFrom(kIndicatorForm, row.changes);
    if (outcome.Refused()) continue;
    ASSERT_TRUE(outcome.scrollTo);
    EXPECT_EQ(outcome.scrollTo->elements, row.changes.at("txtInto"));
  }
}

}  // namespace
}  // namespace tolvar::dialogues::manage
