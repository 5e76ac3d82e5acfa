#pragma once
// The command of the frequency and summary chart dialogues: one FPLot line, from which the
// server's FPL answer has the chart drawn here (graphs/charts/factor_chart.h).
//
//   FPLot category[;BY cluster][;WEI weights][;FIL filter];statistic;chart type[;TIT "title"]
//
// The frequency chart counts (";COUnt") or gives percentages (";PERcent"); the summary chart's
// statistic word is followed at once by its data column (;MEA'Yield', ;SDEX4). Columns go as
// their names in apostrophes when they have one. A part whose box is unticked or empty is left out.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

// Reads cboCategory, chkBy, cboCluster, ChkWeights, cboWeights, Chkfilter, CboFilter, optStat,
// cboChartType and txtTitle.
CommandOutcome FrequencyChartCommand(const CommandInputs& in);
// The same, with the data column cboData after the statistic word.
CommandOutcome SummaryChartCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::graphics
