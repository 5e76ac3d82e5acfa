#pragma once
// The command text of the log-rank dialogue: the test line, then the exploratory plot's block
// (log_rank_plots.h) when a plot is asked for.
//
//   "LRAnk X1X2;CENsor X3X4;DISplay;RELative;WILcoxon"
//
// The two groups' columns run together without a blank, as the server reads them; named columns
// go by their names. Before anything is built the worksheet's columns must hold more than twice
// the longer group, and both groups' columns pass the survival checks (kaplan_command.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kLogRankTwoCensoringMessage = "must use two censoring columns";
inline constexpr std::string_view kLogRankPlotColumnsMessage =
    "Not enough free columns in the worksheet for the columns needed for the plot(s)\r\n"
    "Either remove some data or use Manage => Resize and try again";
inline constexpr std::string_view kLogRankTwoColumnsMessage = "Must select two columns";

// The refusal of a worksheet whose columns are shorter than `needed` rows.
std::string LogRankWorksheetLengthMessage(std::int64_t needed);

CommandOutcome LogRankCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
