// The daily model: the macro call alone, whatever the worksheet.

#include <gtest/gtest.h>

#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/daily_model/daily_model_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

TEST(DailyModelCommandTest, OkCallsTheMacroAndNothingElse) {
  // One row serves both runs: no changed entries, and the text expected.
  const GoldenRow kRows[] = {{{}, "@marwcalc"}};
  ExpectGolden(kDailyModelForm, kRows);
  // The first run names no worksheet and this one holds fitted names and a shape; the same row
  // must pass, since DailyModelCommand ignores its inputs.
  testing::SheetView fitted(testing::MarkovWorksheet({.names = {"f_r", "fm"}, .shapes = {0.7}}));
  ExpectGolden(kDailyModelForm, kRows, *fitted);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
