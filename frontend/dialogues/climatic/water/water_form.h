#pragma once
// Climatic > Events > Water Balance: the daily soil water balance of rainfall columns (one per
// year) with the server's "WATer" command. "Simple" gives the balance of each day, one result
// column per rainfall column, with a table and graphs against the day; "First" gives, for each
// year, the first day on or after an earliest day on which the balance meets a criterion,
// optionally graphed against the year.
//
//   "WATer X1-X10;EVAp 5;CAP 100;CONd 20 150;RUNoff 25 50;INTo X11-X20"
//   "WATer X1-X10;EVAp 5;DAYs X11;FIRst 92;LESs 10"
//
// The preview shows the WATer line alone; the table and graph lines follow it when it is sent.
// Month boundaries of the day graphs go into the highest free column that the command names
// nowhere, and are removed at the end; with no such column the graphs go without them.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kWaterForm;

CommandOutcome WaterCommand(const CommandInputs& in);

// The kinds of result (optType).
inline constexpr int kWaterFirst = 0;
inline constexpr int kWaterSimple = 1;

// How many result columns the entries call for: one per rainfall column for "Simple"; for
// "First" one per earliest day typed, or the rows of the column the box names.
// The same as the result columns' proposal reads it (ProposeFreeColumnsAsMany): the count, or
// the column whose rows count.
std::string WaterResultColumns(const ControlValues& v);
std::int32_t WaterResultCount(const ControlValues& v, const WorksheetView& ws);

// The texts the command reads in place of blank boxes (capacity "60", the condition's balance
// "0" and day "1", the earliest day "1", the criterion "0" or the capacity), as (control key,
// text) for the boxes that are blank now: what Preview and OK write back. Nothing while the
// entries are refused (a reduction fraction outside 0 to 1, a capacity that is no number).
std::vector<std::pair<std::string, std::string>> WaterDefaultsToWrite(const ControlValues& v);

// The reference lines of the graphs for the top of the y axis (`txtYaxis1`): one item of
// kWaterReferenceLines, finer for low tops.
std::string_view WaterReferenceLinesFor(std::string_view yTop);

inline constexpr std::string_view kWaterReferenceLines[] = {
    "15 30 45 60 75 90", "20 40 60 80 100 120 140", "30 60 90 120 150 180 210 240", "50 100 150 200 250 300 350"};

// The messages of OK and of the command.
inline constexpr std::string_view kWaterNoData =
    "The Available data field is empty.You must specify some columns of data to process";
inline constexpr std::string_view kWaterIntoCount =
    "When doing a Simple analysis you need as many into columns as you have data columns";
inline constexpr std::string_view kWaterReduction = "The reduction factor for evaporation must be between 0 and 1";
inline constexpr std::string_view kWaterCapacityNotANumber = "The capacity must be a number of mm";

}  // namespace tolvar::dialogues::climatic
