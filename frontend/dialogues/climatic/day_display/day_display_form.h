#pragma once
// Climatic > Display Daily: daily columns (one per year, one row per day of the climatic year)
// as two-way tables of days by months (the server's "day" command, with monthly summaries, a
// range of months, coding of low and high values, decimals and a conversion factor) and as
// graphs against the day number 'Day' (made when the worksheet has no such column), each year
// on its own graph or all on one, the month boundaries drawn as vertical reference lines.
//
//   "day X1-X3;max ;mea ;fro  4;mon  9;cod 0"
//   graphs of X1-X3 each on its own:
//     "" / "ENTer 'Day';data (1]366)" / "REM X100" / "ENTer X100;data  31  60 ... 366 " /
//     "LINe X1  2 1 1" / "PLOt X1 'Day' ;nol;vref x100" / ... for X2 and X3
//
// The month boundaries go into the highest free column the command names nowhere, never into
// a column holding data; with none free the graphs go without them and a note says so. The
// day numbers run over the length of the first column displayed, given by reference or by name.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kDayDisplayForm;

CommandOutcome DayDisplayCommand(const CommandInputs& in);

// Whether the values ask for graphs (what the graph windows' day axis follows).
bool DayDisplayDrawsGraphs(const ControlValues& v);

}  // namespace tolvar::dialogues::climatic
