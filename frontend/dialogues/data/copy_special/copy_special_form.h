#pragma once
// Copy output in special format (Edit > Copy Special): the output window's selection goes to
// the clipboard as plain text or as rich text (RTF), optionally with the runs of blanks between
// the columns of the server's tables made TAB characters (copy_special_text.h). Nothing is sent
// to the server.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kCopySpecialForm;

}  // namespace tolvar::dialogues::data
