#pragma once
// The forms of Start Logging Commands to a File and Start Spooling Output to a File: a file
// name, Browse, and the options of the file; OK sends the command (start_file_command.h) and
// the server then writes the log, or tells the program to write the spool file. Both are all
// table: they need no worksheet and keep the last OK's values and the folder last browsed for
// the whole run.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::options {

extern const DialogueForm kLogStartForm;
extern const DialogueForm kSpoolStartForm;

}  // namespace tolvar::dialogues::options
