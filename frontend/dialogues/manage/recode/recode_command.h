#pragma once
// The command of the Recode dialogue (recode_form.h): the From and Into columns, the factor
// boxes and the rows of the recoding grid in, one "RECode" command with the ranges as its data
// lines out.
//
//   RECode X1 X5;FAC L2
//   1 10 1          (values 1 to 10 become 1)
//   11 20 2
//   99 3            (the value 99 becomes 3)
//   (empty line)
//
// A row whose start is empty is left out. Numbers typed with "," or "." go into the lines with
// "."; a cell that holds a line break or another control character is refused, so that nothing
// typed can end the data lines early and run as a command.
//
// The table also travels as a range text, as the grid control writes a block of cells: cells
// separated by TAB, each row ended by CR. The dialogue keeps its last table that way and reads a
// block pasted from the clipboard the same way (LF and CR LF end rows too).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

// Range start, range end and new value, as typed.
using RecodeRow = std::array<std::string, 3>;

// Reads cboFrom, cboInto, chkFactor, chkLabel, cboLabel and the cells of fg. Scrolls to the
// Into column.
CommandOutcome RecodeCommand(const CommandInputs& inputs);

// The value rows of the grid fg (its rows below the heading) as the values hold them.
std::vector<RecodeRow> RecodeRows(const ControlValues& values);

// The rows as a range text: "1\t10\t1\r11\t20\t2\r".
std::string RecodeRangeText(std::span<const RecodeRow> rows);
// The cells of a range text, row by row (at most three cells a row are kept).
std::vector<std::vector<std::string>> RangeTextCells(std::string_view text);

}  // namespace tolvar::dialogues::manage
