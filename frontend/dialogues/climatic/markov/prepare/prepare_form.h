#pragma once
// Climatic > Markov Modelling > Prepare: the daily count and total columns that the counts
// dialogue filled (one row per day of a 366-day year) made ready for fitting. One command text
// gives a day-number column 'Date, optionally totals over periods of days (pentads, periods of
// a chosen length, months) with the periods' mean day numbers, optionally only some months of
// the year numbered from 1, and ends with the server's macro "@marwset", which prepares the
// columns the fitting dialogues look for (l_r ..., tr ...) and draws the preparation plots:
//
//   REStore:WARn off
//   ENTer X9;DATa (1]366)
//   NAMe X9 'Date'
//   ent x100;data 5(1]11) 6(12) 5(13]73)
//   FACtor x100 73
//   STAts X1-X8;by x100;sum X1-X8
//   STAts X9;by x100;mea X9
//   SELect X1-X8 X9;into X1-X8X9;if X9>= 92 and X9<= 274
//   'Date = 'Date -  91
//   @marwset
//
// The period factor goes into the highest free column that neither the data nor the day-number
// column names; with none free, or too few free columns for the months kept over the year's
// end, nothing is sent. "Plots only" sends "REStore:WARn off" and "@marwset" alone.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

extern const DialogueForm kMarPrepForm;

CommandOutcome MarPrepCommand(const CommandInputs& in);

// The members of the option arrays.
inline constexpr int kSummaryAndPlots = 0, kPlotsOnly = 1;  // optPlot
// The rows of a climatic year: one per day, February 29 included.
inline constexpr std::int32_t kDaysOfYear = 366;
inline constexpr int kLeaveDaily = 0, kSummarise = 1;       // optSummary
inline constexpr int kSelectMonths = 0, kWholeYear = 1;     // optMonth

inline constexpr std::string_view kMarPrepNoFreeColumns =
    "Not enough free columns in the worksheet\r\nREMove some columns and try again";
inline constexpr std::string_view kMarPrepSummaryLength = "The number of days to summarise over must be a whole number";
inline constexpr std::string_view kMarPrepMonthCount = "The number of months must be a whole number from 1 to 12";

}  // namespace tolvar::dialogues::climatic::markov
