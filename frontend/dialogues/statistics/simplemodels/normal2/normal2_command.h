#pragma once
// The command text of the two-sample normal dialogue, by its analysis:
//
//   TINt 'Before' 'After';test 0;PAIred              two columns (paired)
//   TINt 'Yield';con 90;for 'Variety' 1 3;UNEqual    a column and two levels of a factor (";by"
//                                                     the factor when no level is given)
//   TINt;stats 10 5.2 1.1;stats 12 4.7 1.3           summary values
//   TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15;eff 0.8
//                                                     after an analysis of variance: s from the
//                                                     residual mean square for both samples, the
//                                                     degrees of freedom, the efficiency
//   ZINt X1 X2;sde 2.5     ZINt;stats 10 5.2;stats 12 4.7;var 1.44
//   VAR;stats 10 1.1;stats 12 1.3;test 1;one
//
// The mean commands go through the confidence plot (its save column and plot); the variance
// command goes alone. Typed values go as typed, once they pass TypedTextProblem.

#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kNormal2OneLevelMessage =
    "If you specify one level for the factor, then you must specify both\r\n\r\n"
    "If the factor has just 2 levels then you do not need to specify them.";
inline constexpr std::string_view kNormal2EfficiencyMessage = "Efficiency must be a positive value between 0 and 1";

CommandOutcome Normal2Command(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
