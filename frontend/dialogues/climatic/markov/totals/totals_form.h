#pragma once
// Climatic > Markov Modelling > Totals: results of a fitted Markov chain model over periods of
// the year. "Distribution" gives one result column per initial day or per period length; with
// the amounts model as well, "Probabilities" (of totals at or below limits) and "Percentages"
// (percentage points) give one result column per limit.
//
//   "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40"
//   "MStats 'f_rd' 'f_rr';ORDer 1;INTo X40, X41;MEAns 'fm';SHApe  .72;THR 0.85;days 30;PROb 100 200"
//
// With "Graph results" the results are drawn against the periods (result_graph.h); a
// "Distribution" against the values 0 to the period's length.

#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

extern const DialogueForm kTotalsForm;

CommandOutcome TotalsCommand(const CommandInputs& in);

// The fitted model (optType).
inline constexpr int kTotalsRainOnly = 0;
inline constexpr int kTotalsWithAmounts = 1;
// The kind of result (OptProb).
inline constexpr int kTotalsDistribution = 0;
inline constexpr int kTotalsProbabilities = 1;
inline constexpr int kTotalsPercentages = 2;

// How many result columns the entries call for (FreeColumnsAsMany). "Distribution": the rows of
// the column of period lengths, else of initial days; else with typed values the initial days
// for one period length, the period lengths for one initial day, none for several of both.
// The others: one per limit typed, else the rows of the column of limits.
std::string TotalsResults(const ControlValues& v);

inline constexpr std::string_view kTotalsShapeNotANumber = "The shape must be a number";

}  // namespace tolvar::dialogues::climatic::markov
