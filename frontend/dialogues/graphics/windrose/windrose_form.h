#pragma once
// Windrose (Graphics > Windrose...): a wind rose of a direction column, split by the classes of
// a factor (wind speed classes) when one is given, in a chosen number of sectors, with a title.
// OK sends one ROSe command and echoes no heading; the server answers with the rose's message
// and the program draws it. A factor direction column has a sector for each of its levels.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

extern const DialogueForm kWindroseForm;

}  // namespace tolvar::dialogues::graphics
