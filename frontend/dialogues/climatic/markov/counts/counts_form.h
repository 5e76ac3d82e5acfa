#pragma once
// Climatic > Markov Modelling > Counts/Totals: the counts of rainy and dry days on each day of
// the year, by the state of the day or days before (the order of the chain), and optionally the
// rain totals with their sums of logs or squares, from daily rainfall of one column per year.
// The server does the counting; the dialogue sends one command:
//
//   "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85;TOT X35 X37;LOG X36 X38"
//
// The counts columns (2, 4 or 8 for orders 0, 1 and 2) and the amount columns are proposed from
// the free columns; the columns the command fills are carried over to the preparation dialogue.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

extern const DialogueForm kCountsForm;

CommandOutcome CountsCommand(const CommandInputs& in);

// The options of the form: the order of the chain (optType), the use of amounts (optAmount),
// and what is saved beside the totals (optTotal).
inline constexpr int kAmountsNone = 0;
inline constexpr int kAmountsZero = 1;
inline constexpr int kAmountsFirst = 2;
inline constexpr int kTotalsOnly = 0;
inline constexpr int kTotalsWithLogs = 1;
inline constexpr int kTotalsWithSquares = 2;

// The selected order of the chain: 0, 1 or 2.
int ChainOrder(const ControlValues& v);
// How many counts columns the order calls for: 2, 4 or 8.
std::int32_t CountsColumnsFor(int order);

// The amount boxes cboAmount(0) to cboAmount(3): the total given dry, its sum of logs or
// squares, the total given rain and its sum. Which of them the options use.
std::array<bool, 4> AmountBoxesInUse(const ControlValues& v);

// The texts the amount boxes take when columns are proposed: each box in use gets the next free
// column that neither the counts box, a box kept nor a box proposed before it names, nor one that
// the server will give a new name ('rain') among the counts or the boxes kept; a box kept
// (bit k of `keep` for box k) that holds a text keeps it; a box out of use is empty, and so is a
// box for which no free column is left.
std::array<std::string, 4> ProposedAmountColumns(const ControlValues& v, const WorksheetView& ws,
                                                 std::uint32_t keep = 0);

// The messages of OK.
inline constexpr std::string_view kCountsNoData =
    "The Available data field is empty.You must specify some columns of data to process";
inline constexpr std::string_view kCountsNoColumns =
    "There are no columns for the counts: the worksheet has too few empty columns. Give the counts "
    "columns, or make room in the worksheet";
inline constexpr std::string_view kAmountsNoColumns =
    "There is no column for each of the rainfall amounts: the worksheet has too few empty columns. "
    "Give the amount columns, or make room in the worksheet";

}  // namespace tolvar::dialogues::climatic::markov
