#pragma once
// The command text of the species diversity dialogue, one line:
//
//   "DIVersity X1;RICh;SHA;INTo X7"                                  a single sample
//   "DIVersity X1-X6;SHA;JACkknife 90 X10;NODis"                     multiple samples
//   "DIVersity X1;SIM;JACkknife ;SAMples X2;SPEcies X3"              the stacked layout
//
// A single sample takes its ticked indices; multiple samples the chosen index, the jack-knife
// (only while its box can be used: not for a single sample nor the first layout) with a level
// other than 95 and the column of its pseudo-values, ";NODis" without results per sample, and
// the layout's options. Columns chosen from a list go as NameFromListItem gives them, the
// picker's list as typed; every typed text is checked first. Once sent, the save boxes in use
// move on to fresh empty columns.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// OK and Apply can be pressed: a single sample needs its column and an index; the stacked
// layout its column and both factors; the other layouts the picker's columns.
bool DiversityReady(const ControlValues& values);
// The jack-knife is asked for and can be: ticked under a layout of multiple samples other than
// the first. Its frame shows, and the command sends it, only then.
bool DiversityJackknifeInUse(const ControlValues& values);

CommandOutcome DiversityCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
