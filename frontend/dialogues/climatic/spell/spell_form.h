#pragma once
// Climatic > Events > Spells: spell lengths, the runs of consecutive days whose values lie in a
// range, from daily data of one column per year. "Simple" turns each column into the spell
// length of each day, with a table and graphs against the day; "Unconditional" and
// "Conditional" give the longest spell in each period of interest, one result column per
// period and one row per year, with graphs against the year.
//
//   "SPEll X1-X10;RANge 0  0.85;INTo X11-X20"
//   "SPEll X1-X10;RANge 0  0.85;FROm 92 122;DAYs 30;MAX X11 X12"
//
// Month boundaries of the day graphs go into the highest free column that the command names
// nowhere, and are removed at the end; with no such column the graphs go without them.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kSpellForm;

CommandOutcome SpellCommand(const CommandInputs& in);

// The kinds of result (optType).
inline constexpr int kSpellUnconditional = 0;
inline constexpr int kSpellConditional = 1;
inline constexpr int kSpellSimple = 2;

// How many result columns the entries call for: one per data column for "Simple"; else one per
// period: the rows of the column of initial days when one is chosen, else the day numbers typed.
// The same as the result columns' proposal reads it (ProposeFreeColumnsAsMany): the count, or
// the column whose rows count.
std::string SpellResultColumns(const ControlValues& v);
std::int32_t SpellResultCount(const ControlValues& v, const WorksheetView& ws);

// The messages of OK.
inline constexpr std::string_view kSpellNoData =
    "The Available data field is empty.You must specify some columns of data to process";
inline constexpr std::string_view kSpellIntoCount =
    "When doing a Simple analysis you need as many into columns as you have data columns";

}  // namespace tolvar::dialogues::climatic
