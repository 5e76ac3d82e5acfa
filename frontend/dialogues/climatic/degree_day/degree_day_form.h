#pragma once
// Climatic > Heat Sum: accumulated temperatures (degree days) from a column of daily minimum
// and one of daily maximum temperatures, between a lower and an upper threshold, with the
// temperature running through the day as a sine curve or a straight line, over the whole year
// or a range of its rows. One "DEGree" command; the server fills the result columns:
//
//   "DEGree X1 X2 X5;SUM X4;REStrict 10 30;FROm 100;TO 200;SINe"
//
// The minimum comes first, then the maximum, then the column of the daily contributions (when
// "Save daily values" is ticked), then ";SUM" and the column of the heat sum. The temperature
// columns go in as NameFromListItem ('tmin' of X4(tmin)), the result columns as their
// references (X7 of X7(tsum)). Typed texts pass TypedTextProblem; thresholds and rows typed
// with "," go with ".". A blank threshold is 0 (lower) or 999 (upper).

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kDegreeDayForm;

CommandOutcome DegreeDayCommand(const CommandInputs& in);

// What a blank threshold box stands for; OK writes it back into the box (BlankTakesAtOk).
inline constexpr std::string_view kDegreeDayLowerDefault = "0";
inline constexpr std::string_view kDegreeDayUpperDefault = "999";

}  // namespace tolvar::dialogues::climatic
