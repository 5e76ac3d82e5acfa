#pragma once
// The worksheet columns through which the Markov dialogues and the server's Markov macros meet,
// found by their fixed names (case ignored, as the worksheet's name row shows them). In a name
// "r" is a rainy day and "d" a dry one: the day itself first, then the days before it, the
// nearest first (l_rd: rain after a dry day).
//
//   prepared by the preparation  l_r | l_rr l_rd | l_rrr l_rrd l_rdr l_rdd    tr | trr trd
//   fitted by the macros         f_r | f_rr f_rd | f_rrr f_rrd f_rdr f_rdd    fm | fmr fmd, estk
//
// estk holds the shape of the fitted amounts: one value for amounts of order 0, two (after dry,
// then after rain) for order 1.

#include <optional>
#include <string>
#include <vector>

#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::dialogues::climatic::markov {

using worksheet::WorksheetView;

inline constexpr int kHighestProbabilityOrder = 2;
inline constexpr int kHighestAmountsOrder = 1;

// Whether the preparation's columns for fitting the chance of rain (order 0 to 2) are all there.
bool CanFitProbabilities(const WorksheetView& ws, int order);
// The same for the mean rain per rain day (order 0 or 1).
bool CanFitAmounts(const WorksheetView& ws, int order);

// The fitted chances of rain of the order as a dialogue proposes them: "'f_r'", "'f_rd' 'f_rr'",
// "'f_rdd' 'f_rdr' 'f_rrd' 'f_rrr'"; none when one of them is missing or the order is no order.
std::optional<std::string> FittedProbabilityColumns(const WorksheetView& ws, int order);
// The order typed in a box ("1", " 2 "): the trimmed text is exactly one of the digits 0 to 2.
std::optional<int> TypedOrder(std::string_view text);

// The fitted means of the amounts model of the order: {"'fm'"} for 0, {"'fmd'", "'fmr'"} (given
// dry, given rain) for 1; empty when one of them is missing.
std::vector<std::string> FittedMeanColumns(const WorksheetView& ws, int amountsOrder);

// The shape values in estk as texts, when estk holds exactly `count` values (1 for amounts of
// order 0, 2 for order 1): each the shortest text of its single-precision value ("0.72");
// empty when estk is missing, of another length, or holds a missing value.
std::vector<std::string> ShapeValues(const WorksheetView& ws, int count);

}  // namespace tolvar::dialogues::climatic::markov
