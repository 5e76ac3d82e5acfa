#pragma once
// Probability distributions (Statistics > Probability Distributions...): one of eleven
// distributions with its parameters, and one of four functions: probabilities at given values,
// percentage points at given percentages, expected frequencies for a sample size, or a plot of
// the density (with a second distribution, a normal approximation, a mixture, a sum or
// difference of two normal variables, or the sampling distribution of the mean).
//
//   "PRO 13 ;NORmal 10 2;LESs"
//   "FRE 50 X1 X2;POIsson 2.5"
//   "ENTer X40;DATa 0 1 2 3\r\nPRO X40 X39;BINomial 10 0.3\r\nLINe X39 2 1 4\r\n
//    PLOt X39 X40;nol;TITle \"Plot of result against original data\"\r\nREM X40 X39"
//
// What shows, what is enabled and what the parameter labels read follow from the distribution,
// the function, the source of the values and the graph options alone, as the visibility tables
// of the form say; the builder reads the same functions. The parameter captions come from the
// distribution table. Percentage points of a discrete distribution, and a plot of the gamma
// distribution with zeros, do not exist: the first parameter label says so and OK is disabled.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kDistributionsForm;

// The functions, as the members of optFunction.
inline constexpr int kDistributionProbabilities = 0, kDistributionPercentiles = 1, kDistributionFrequencies = 2,
                     kDistributionPlot = 3;

// The chosen distribution's index in kDistributionKinds (-1 for none).
int ChosenDistribution(const ControlValues& v);
// The chosen function (a member of optFunction; -1 for none).
int ChosenDistributionFunction(const ControlValues& v);
// Where the values come from: 0 a single value, 1 several typed values, 2 a data column.
int ChosenDistributionValues(const ControlValues& v);

// How the distribution's parameter boxes stand: the number of boxes shown (1 to 3), or one of
// the two states in which the first parameter label says why there is nothing to compute.
inline constexpr int kNoPercentagePoints = 4, kNoPlotPossible = 5;
int DistributionParameterLayout(const ControlValues& v);

}  // namespace tolvar::dialogues::statistics
