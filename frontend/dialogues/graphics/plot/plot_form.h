#pragma once
// The plot dialogue (Graphics > Plot...): Y columns or strings against an X column, split by a
// factor or weighted, with an overlay pair, axis ranges, reference lines, a title, the chart
// colours and, in two grids, the line and symbol settings of every plotted column. OK sends the
// settings lines and one PLOt command (plot_command.h) and echoes no heading; the server draws
// the graph.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

extern const DialogueForm kPlotForm;

}  // namespace tolvar::dialogues::graphics
