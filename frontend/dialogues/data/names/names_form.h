#pragma once
// Names for Data Columns (Manage > Column Properties > Name...): the user gives one data column
// a name, or names a list of columns with a numbered sequence built from one name; OK sends
// the "NAMe" lines. A name the worksheet cannot hold is refused before anything is sent.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kNamesForm;

// Whether OK can be pressed: a column chosen for a single column, a list naming at least one
// element for a sequence.
bool NamesOkEnabled(const ControlValues& values);

}  // namespace tolvar::dialogues::data
