#pragma once
// Shift daily data (Climatic > Manage > Shift Daily Data...): year columns of 366 days re-cut
// to start in another month or moved by a number of days, into free columns or into another
// worksheet file that the server creates; one "SHIft" command.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kShiftForm;

}  // namespace tolvar::dialogues::manage
