#pragma once
// The commands of the box plot and dot plot dialogues: one "BOX" line each, which the server
// restates for a graph window to draw.
//
//   box plot  "BOX data;BY f1f2;LIN;NOT;HOR;DOT;JIT;MEA 1;SDE 2;CON;PRO;WID w;WHI;TIT "t";HIGh" CR LF
//   dot plot  "BOX data;BY f1f2;JIT;WID p;HOR;MEA 1;SDE 2;LIN;TIT "t";DOT;NOS;HIGh"
//
// A chosen column goes by its name in apostrophes when it has one. The second factor follows the
// first directly and goes only with it. The number of standard deviations sends " 2" above 1 and
// nothing else (an empty box counts as 0); a jitter percentage below 2, or none, sends no jitter.
// Typed numbers must be numbers ("2,5" is read as 2.5 and written "2.5"); the box width and the
// jitter percentage go as typed, blanks and all, for the server to judge (the percentage with its
// "%" when it has one: "10%"); typed columns must name columns of the worksheet.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

// Reads txtData, chkBy, cboBy, chkBy2, cboBy2, the option boxes, txtWidth and txtTitle.
CommandOutcome BoxPlotCommand(const CommandInputs& in);
// Reads txtData, the factors, chkJitter, txtWidth (the percentage), chkHoriz, the means,
// chkMedian and txtTitle.
CommandOutcome DotPlotCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::graphics
