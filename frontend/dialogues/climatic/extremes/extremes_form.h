#pragma once
// Climatic > Events > Extremes: the extreme events of daily data (one column per year, one row
// per day of the 366-day year) within a window of days: each year's maximum or minimum, or all
// values or the peaks over a threshold, of a quantity summed or averaged over consecutive days.
// One "RUN" command saves the events' day numbers and, when asked, their quantities, years and
// period numbers; plots of the quantities by day, by year and a cumulative probability plot may
// follow, drawn from columns the text removes again at its end.
//
//   "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31"
//   "RUN X1-X30;ALL 1 366;SUM 3 25;MEAn;GROup X33 1;DAYs X31"
//   "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;QUA X32" CR LF "LINe X32 2 1 4" CR LF
//   "PLOt X32 X31;XAX 1 366;NOL;TITle"Maxima in X1-X30 by Day Number"" CR LF "REM X32"
//
// Numbers typed with "," are read as meant and written with "."; the columns chosen from the
// lists go in as their references. The columns the plots borrow are never ones the command
// names.

#include <optional>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kExtremesForm;

CommandOutcome ExtremesCommand(const CommandInputs& in);

// The messages of the dialogue's refusals.
inline constexpr std::string_view kExtremesNoDataMessage = "You must specify some columns of data to process";
inline constexpr std::string_view kExtremesThresholdNotANumber = "The threshold value must be a number";
inline constexpr std::string_view kExtremesNoPlotColumnsMessage = "Insufficient free columns available for plotting";

}  // namespace tolvar::dialogues::climatic
