// The probabilities of rain: the macro call from the order chosen and the harmonics, a blank
// harmonics box sending two and a typed text that would end the command refused; and what the
// table explains on worksheets holding each combination of prepared columns, OK disabled when
// nothing can be fitted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/tests/fitting_opening.h"
#include "frontend/dialogues/climatic/markov/fit_probabilities/fit_probabilities_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// The order code chosen (0 to 3), with the harmonics box's text.
Changes Chosen(int code, std::string harmonics = "2") {
  Changes changes = {{"txtharmonic", std::move(harmonics)}};
  for (int member = 0; member < 4; ++member)
    changes.emplace("optType" + std::to_string(member), member == code ? "1" : "0");
  return changes;
}

TEST(FitProbabilitiesCommandTest, TheMacroCarriesTheOrderCodeThenTheHarmonics) {
  const GoldenRow kRows[] = {
      {{}, "@marwfit0 2"},  // the form as designed
      {Chosen(1), "@marwfit1 2"},
      {Chosen(2), "@marwfit2 2"},
      {Chosen(3), "@marwfit3 2"},
      {Chosen(1, "4"), "@marwfit1 4"},
      // A blank box sends two; anything else goes as typed, for the server to judge.
      {Chosen(0, ""), "@marwfit0 2"},
      {Chosen(2, "  "), "@marwfit2 2"},
      {Chosen(1, "7"), "@marwfit1 7"},
      {Chosen(1, "1,5"), "@marwfit1 1,5"},
      // Nothing that could end the command.
      {Chosen(1, "2:QUIt"), "", "The number of harmonics cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Chosen(1, "2\nQUIt"), "", "The number of harmonics cannot contain a line break"},
      // No order chosen (the worksheet allows none and none was kept).
      {Chosen(-1), "", "Choose the order of probabilities to fit"},
  };
  ExpectGolden(kFitProbabilitiesForm, kRows);
}

TEST(FitProbabilitiesCommandTest, TheExplanationSaysWhichOrdersTheWorksheetAllows) {
  const std::vector<std::string> zero = {"l_r"}, first = {"l_rr", "l_rd"},
                                 second = {"l_rrr", "l_rrd", "l_rdr", "l_rdd"};
  const auto with = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> names;
    for (const auto& part : parts) names.insert(names.end(), part.begin(), part.end());
    return names;
  };
  const std::string kAll =
      "You may fit models to either zero order, or first order or second order data for the chance of rain";
  const std::string kZeroAndFirst = "You may fit models to either zero order, or first order for the chance of rain";
  const std::string kZero = "You can fit models only to the overall chance of rain";
  const std::string kNone =
      "No models can yet be fitted for the chance of rain. First use the dialogues to prepare the data";
  const std::string kOther = "The models indicated can be fitted to the chance of rain.";
  const testing::OpeningCase kCases[] = {
      {with({zero, first, second}), kAll, true},
      {with({zero, first}), kZeroAndFirst, true},
      {with({zero, first, {"l_rrr", "l_rrd", "l_rdr"}}), kZeroAndFirst, true},  // three of the four
      {zero, kZero, true},
      {{}, kNone, false},
      {{"l_rd", "tr", "trr", "trd", "f_r"}, kNone, false},  // half of first order, and other columns
      {first, kOther, true},
      {second, kOther, true},
      {with({first, second}), kOther, true},
      {with({zero, second}), kOther, true},
  };
  testing::ExpectOpenings(kFitProbabilitiesForm, kCases);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
