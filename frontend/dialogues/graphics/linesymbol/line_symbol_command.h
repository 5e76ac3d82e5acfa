#pragma once
// The command of the line and symbol dialogue: the line and the symbol settings of one column on
// one line, joined by the server's command separator.
//
//   The column is a data column of the worksheet or, for a curve that the server computes from
//   a formula, one of its strings (S1).
//   "LINe " and the column, then " type style colour" unless the line type is "None"; ":";
//   "SYMbol " and the column, then " type size colour" unless the symbol type is "Default";
//   CR LF. A named column goes as its name in apostrophes. Every list sends its item's position;
//   the size goes as typed, "," read as ".". A list with nothing chosen leaves its command out.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

// Reads cboData, cboLineType, cboLineStyle, cboLineColour, cboSymbolType, txtSymbolSize and
// cboSymbolColour.
CommandOutcome LineSymbolCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::graphics
