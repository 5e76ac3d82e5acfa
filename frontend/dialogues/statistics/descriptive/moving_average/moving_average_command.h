#pragma once
// The command text of the moving averages dialogue:
//
//   "MOV D I;weights W;cir;lag L;res R"          the average of D into I, with its options
//   "dis D I"                                     Display results
//   the graph lines                                Plot
//
// Columns chosen from a list go as NameFromListItem gives them (a named column as its name in
// apostrophes, the weights column too); the weights and the lag go as typed, each checked first.

#include <cstdint>
#include <string>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// What the graph of the data and their moving average is drawn from: the two columns as they go
// into the command, the length of the data column, and the colour numbers of the symbols and
// the line (entries 4 and 2 of the graph and table settings).
struct MovingAverageGraph {
  std::string data;
  std::string average;
  std::int32_t length = 0;
  std::int32_t symbolColour = 0;
  std::int32_t lineColour = 0;
};

// The graph's lines, each after CR LF: the temporary column '\Number' (1 to the length) as the
// horizontal axis, the data as symbols, the average as a line, the plot with its title, and
// the removal of '\Number'.
std::string MovingAverageGraphLines(const MovingAverageGraph& graph);

CommandOutcome MovingAverageCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
