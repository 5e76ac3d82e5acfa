#pragma once
// The error of the last analysis of variance the server reported, as the values the boxes of
// later analyses take (SetFromProgramAtOpening, SetFromProgramAsItComesToHold): the mean square
// written with "." whatever the locale, as those boxes read it back, and the degrees of freedom.
// A figure reported as 0 gives "", which leaves its box as it is.

#include <string>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

std::string LastAnovaMeanSquare(const CommandInputs& in);
std::string LastAnovaDf(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
