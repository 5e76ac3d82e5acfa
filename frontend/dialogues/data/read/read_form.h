#pragma once
// Import ASCII (File > Import/Export > Import ASCII...): the user names a text file, whether it
// holds one case per line or values for one column, the target columns and the options for
// skipping lines, reading some lines, taking some fields, fixed-width fields and recoding short
// texts; OK sends one command text and the server reads the file (read_command.h).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kReadForm;

}  // namespace tolvar::dialogues::data
