#pragma once
// Box plots and dot plots (Graphics > Boxplot... and Dotplot...): one or more data columns, split
// by up to two factor columns, as boxes (with their whiskers, outliers, notches, means and lines
// joining them) or as dots (jittered, with means and the median and quartiles). OK sends one BOX
// command (boxplot_command.h), which the server restates for a graph window to draw, and echoes
// no heading. The two forms share their data and factor controls.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

extern const DialogueForm kBoxPlotForm;
extern const DialogueForm kDotPlotForm;

}  // namespace tolvar::dialogues::graphics
