#pragma once
// The command text of the one-way analysis of variance dialogue.
//
//   "YVAr Y" CR LF "ONEway F;MEA c;RES d"                  the analysis and its saved columns
//   ... the plot's options and macro lines                  with a plot
//   "name c 'mea:name d 'res"                              the names of the saved columns
//
// The response and factor go as NameFromListItem gives them; the saved columns follow their
// Tags in index order (";COM" with the degrees-of-freedom column after the sums of squares').
// Without a plot, naming lines put the text behind ":restore:warn off"; a plot's own switch line
// does that, and its text follows the "ONEway" line directly (it starts with the options it adds
// to it). A ticked statistic without a column, the degrees of freedom included, is refused.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

CommandOutcome OnewayCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
