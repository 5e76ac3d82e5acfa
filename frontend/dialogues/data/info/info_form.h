#pragma once
// Current Worksheet Information (Manage > Worksheet Information): the make-up of the current
// worksheet (worksheet_information.h). The general page shows its file, title and missing-value
// codes and, per element kind, how many elements it has room for, their length, and how many
// are in use; the page of one kind lists its elements in use, or its free ones, with their
// status. It reads the worksheet only and sends nothing.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

// The member of OptType that shows the general page; members 0 to 4 show a kind's page.
inline constexpr int kGeneralPage = 5;

extern const DialogueForm kInfoForm;

}  // namespace tolvar::dialogues::data
