#pragma once
// Indicator (dummy) variables (Manage > Manipulate > Indicator variables...): one indicator
// column per level of a factor, or per level but the one left out, optionally multiplied by an
// x variable; OK sends one "INDicator" command.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kIndicatorForm;

}  // namespace tolvar::dialogues::manage
