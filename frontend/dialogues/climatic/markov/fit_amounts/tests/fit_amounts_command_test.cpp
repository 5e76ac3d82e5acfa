// The rainfall amounts: the macro call with the harmonics before the order, a blank harmonics
// box sending two and a typed text that would end the command refused; and what the table
// explains on worksheets holding each combination of prepared columns, OK disabled when nothing
// can be fitted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/tests/fitting_opening.h"
#include "frontend/dialogues/climatic/markov/fit_amounts/fit_amounts_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// The order chosen (0 or 1), with the harmonics box's text.
Changes FitAmountsChosen(int order, std::string harmonics = "2") {
  return {{"txtharmonic", std::move(harmonics)},
          {"optType0", order == 0 ? "1" : "0"},
          {"optType1", order == 1 ? "1" : "0"}};
}

TEST(FitAmountsCommandTest, TheMacroCarriesTheHarmonicsThenTheOrder) {
  const GoldenRow kRows[] = {
      {{}, "@marwseta 2 0"},  // the form as designed
      {FitAmountsChosen(1), "@marwseta 2 1"},
      {FitAmountsChosen(0, "3"), "@marwseta 3 0"},
      {FitAmountsChosen(1, ""), "@marwseta 2 1"},  // a blank box sends two
      {FitAmountsChosen(1, " 3 "), "@marwseta  3  1"},
      {FitAmountsChosen(0, "'x'"), "@marwseta 'x' 0"},
      {FitAmountsChosen(1, "2:QUIt"), "", "The number of harmonics cannot contain \":\" or \";\" outside a name in apostrophes"},
      {FitAmountsChosen(-1), "", "Choose the order of amounts to fit"},
  };
  ExpectGolden(kFitAmountsForm, kRows);
}

TEST(FitAmountsCommandTest, TheExplanationSaysWhichOrdersTheWorksheetAllows) {
  const testing::OpeningCase kCases[] = {
      {{"tr", "trr", "trd"},
       "You may fit models to either zero order, or first order for the mean rain per rain day",
       true},
      {{"tr", "trr"}, "You can fit models to the mean rain per rain day.", true},
      {{"tr"}, "You can fit models to the mean rain per rain day.", true},
      {{}, "No models can yet be fitted for the rainfall amounts. First use the dialogues to prepare the data", false},
      {{"trd", "l_r", "l_rr", "l_rd", "fm"},
       "No models can yet be fitted for the rainfall amounts. First use the dialogues to prepare the data",
       false},
      {{"trr", "trd"}, "", true},  // order 1 without order 0: nothing said
  };
  testing::ExpectOpenings(kFitAmountsForm, kCases);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
