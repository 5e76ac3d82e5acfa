#pragma once
// The command of the Correlation dialogue: the correlations of the columns the picker names.
//
//   COR X1, X2;INTo K1          two columns, the correlation saved into a constant
//   @corr X1, X2                two columns, the correlation with its confidence interval
//   TERms X1-X4 / COR X1-X4     three or more: the matrix's terms, then the correlation matrix
//
// Three or more columns need the worksheet's matrix of that order; the frame makes it that
// large before sending, and refuses when the worksheet cannot hold it.

#include <cstdint>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kTwoColumnsMessage = "You must select at least two data columns";

// How many columns the picker's text names (a range counted member by member).
std::int32_t CorrelatedColumns(const ControlValues& values);

CommandOutcome CorrelationCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::statistics
