#pragma once
// The command of the Enter data dialogue: every row whose target and values are both filled in
// gives one line "ENTer <target>;DATa <values>", strings rows 0 to 2 first, then label rows,
// then constant rows, then the data column, whose line ends the text (the link adds the last
// line end):
//
//   ENTer S1;DATa North
//   ENTer K2;DATa 3.5
//   ENTer X4;DATa 1 2 3 (1]5)
//
// Values and targets go in as typed, once checked: none may end the command or start another.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

inline constexpr int kEntryRows = 3;  // rows of each of strings, labels and constants

// Whether the data column's line is part of the command (its target and its data are filled).
bool EntersColumn(const ControlValues& values);

// The command, scrolling to the data column's target at row 1; refused when no row is complete
// or a typed text could end the command.
CommandOutcome EnterDataCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::data
