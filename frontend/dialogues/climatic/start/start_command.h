#pragma once
// The command of Climatic > Events > Start of the Rains, built from the dialogue's values over
// the worksheet (start_form.h names the controls). Three methods:
//
//   Simple  running totals of daily rainfall into one column per year, shown as daily tables
//           and graphs:
//             RUN X1-X3;RANge 0.85;SUM 2;INTo X4-X6
//             <empty line>
//             day X4-X6;fix 0;code 0
//             ENTer 'Day';data (1]366)
//             ENTer X100;data  31  60 ... 366          (the month boundaries, removed at the end)
//             LINe X4  2 1 67
//             PLOt X4 'Day' ;YAXis 0 50;href 10 20 30 40 50;vref x100;NOL;XAX 0 367
//             ... REMove X100
//   First   the first start of each year after each earliest starting day, optionally with no
//           long dry spell after it (the server's macro "startspe" with its parameters) and a
//           graph of the start days against the years:
//             RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1 120;DAYs X4-X5
//             %1 =  1:%2 =  2:%3 = 9
//             name X4 'stdry%1 :%1=%1+1
//             par 1 "SPEll X1-X3;from 1;days 30;RANge 0 0.85;max 'maxsp;last 'lastsp;start 'stdry"
//             par 2 "RUN X1-X3;RANge 0.85;SUM  2  20;first 'stdry"
//             @startspe
//   All     every start from a day (up to another), with the quantities and years:
//             RUN X1;RANge 0.85;ALL 100 200;SUM  2  20;DAYs X4;QUAntity X5;YEAr X6 L1
//
// The RUN line is what the preview box shows and the recall list keeps; a text in the preview
// box replaces it (checked as a typed command) and the lines after it are still built from the
// controls. Typed numbers may use "," and go in with "."; day counts and amounts outside their
// spin buttons' ranges are refused.

#include <cstdint>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

// The members of the method array optType.
inline constexpr int kStartFirst = 0;
inline constexpr int kStartAll = 1;
inline constexpr int kStartSimple = 2;

// The chosen method (kStartFirst, kStartAll, kStartSimple).
int StartMethod(const ControlValues& v);

// The days of the running total as the dialogue counts them: the leading number of TxtTotal
// rounded, halves to even (0 for a text without one).
std::int32_t StartTotalDays(const ControlValues& v);
// The total covers more than one day: "Number of rain days" can be asked for.
bool StartTotalOverOneDay(const ControlValues& v);
// OK can be pressed: data columns and result columns named, and a display (Simple) or a
// criterion (First, All) asked for.
bool StartOkEnabled(const ControlValues& v);

// The first n from 1 on for which no column is named "stdry" and n (case ignored).
std::int32_t StartFreeStdryIndex(const WorksheetView& ws);

// The dialogue's builder.
CommandOutcome StartCommand(const CommandInputs& in);

// The messages of the checks at OK (before the command is built; not for a preview).
inline constexpr std::string_view kStartNoData =
    "The Available data field is empty.You must specify some columns of data to process";
inline constexpr std::string_view kStartFirstCounts =
    "When getting first starting dates you need as many into columns as you have earliest dates";
inline constexpr std::string_view kStartAllNoInto = "When getting ALL starting dates you need at least one Into column";
inline constexpr std::string_view kStartAllOneDay =
    "When getting ALL starting dates you need just one earliest starting day";
inline constexpr std::string_view kStartSimpleCounts =
    "When doing a Simple analysis you need as many into columns as you have data columns";
// The messages of the dry-spell lines.
inline constexpr std::string_view kStartNoWorkColumns =
    "Not enough free working columns for the evaluation of the start\r\n"
    "REMove some columns, or resize the worksheet, and then try again";
inline constexpr std::string_view kStartNoSpellLength = "Need to give a maximum spell length";
inline constexpr std::string_view kStartNoSpellPeriod = "Need to give a period for the spell lengths";
inline constexpr std::string_view kStartNoResultColumns = "Need columns to save results";
// An edited command without the option the dry-spell lines cut it at.
inline constexpr std::string_view kStartNoFirstOption =
    "The dry spell lines need the FIRst option of the command, which the edited command does not hold. "
    "Clear the command box, or put FIRst back into it";
// The graphs of long columns: more months than the month table covers.
inline constexpr std::string_view kStartTooManyMonthsNote =
    "The data columns run past the months the graphs can mark, so the graphs are drawn without month lines";

}  // namespace tolvar::dialogues::climatic
