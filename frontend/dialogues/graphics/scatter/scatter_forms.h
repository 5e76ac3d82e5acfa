#pragma once
// ScatterPlot (Graphics > Scatterplot...): a text plot of one column against another, with
// letter values and the plot's height and width when typed. Stem and Leaf (Graphics > Stem and
// Leaf...): a stem-and-leaf display of one or more columns, as a histogram or with the extreme
// values kept, in a maximum width. Both send one command and echo no heading; the server's
// answer is output text.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

extern const DialogueForm kScatterForm;
extern const DialogueForm kStemLeafForm;

}  // namespace tolvar::dialogues::graphics
