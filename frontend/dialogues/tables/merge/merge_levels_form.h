#pragma once
// Merging factor levels (a table window's Structure > Merge...): the levels of the factor named
// in CboFactor (lstData) are picked into the merge list (lstTerms) and merged under the name in
// TxtNewName; the factor's merged levels (cboMerged, shown with their components while there are
// any) are deleted again by Delete. Apply and OK merge, Delete deletes (each lays the table out
// again at once); opening changes nothing and Cancel merges nothing.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kMergeLevelsForm;

}  // namespace tolvar::dialogues::tables
