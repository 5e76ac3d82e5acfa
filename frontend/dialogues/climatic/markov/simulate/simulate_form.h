#pragma once
// Climatic > Markov Modelling > Simulation: daily rainfall simulated by the server from a fitted
// Markov chain model (the fitted chances of rain, and optionally the fitted mean amounts with
// their shapes), one data column per year, into free columns of the current worksheet or into
// a new worksheet file that the command creates and opens afterwards.
//
//   "MSIm 'f_rd' 'f_rr';ORDer 1;MEAns 'fmd' 'fmr';SHApe  .7  .9;INTo X21-X30;THR 0.85;SEEd 4711"
//
// Into a new worksheet: "par 0;miss", "CLO;KEEP", "CREate @new;miss %p0;COL  100  366",
// "OPEn @current", the MSIm line with ";INTo @new X1-Xn", "OPEn @new". A file that exists is
// asked about first, as the new worksheet replaces it; the current worksheet, which holds the
// fitted model, is never the new one.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

extern const DialogueForm kSimulateForm;

CommandOutcome SimulateCommand(const CommandInputs& in);

// The choices of optType and optWs.
inline constexpr int kRainOnly = 0;
inline constexpr int kRainAndAmounts = 1;
inline constexpr int kSameWorksheet = 0;
inline constexpr int kNewWorksheet = 1;

// The most years a new worksheet takes through the spinner; it is made with 100 columns up to
// 50 years and 127 beyond.
inline constexpr std::int32_t kMostNewYears = 100;

// The data columns that hold no values and are not locked: as many years fit into the current
// worksheet.
std::int32_t FreeColumnCount(const WorksheetView& ws);

// The number of years typed: the number read (with "." or ","), to the nearest whole number with
// halves to the even one; 0 for a text that reads as no number or one out of range.
std::int32_t TypedYears(std::string_view typed);

// Whether amounts of order 1 are chosen: two means and two shapes (given dry, given rain).
bool AmountsOfOrderOne(const ControlValues& v);

// The messages of OK.
inline constexpr std::string_view kSimulateNoYears = "Specify the number of years to simulate";
inline constexpr std::string_view kSimulateNoNewFile =
    "You have specified a new worksheet\r\n"
    "Either save the simulated values into the same worksheet\r\n"
    "or give the name of the new worksheet file";
inline constexpr std::string_view kSimulateShapeNotANumber = "The shape of the rainfall amounts must be a number";
inline constexpr std::string_view kSimulateNoWorksheet =
    "The fitted model is read from the current worksheet: open the worksheet that holds it first";
inline constexpr std::string_view kSimulateNewIsCurrent =
    "The new worksheet cannot be the current worksheet, which holds the fitted model: give another file";
std::string TooFewColumnsMessage(std::int32_t years, std::int32_t free);
std::string ReplaceWorksheetQuestion(std::string_view typed);

}  // namespace tolvar::dialogues::climatic::markov
