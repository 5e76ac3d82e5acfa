#pragma once
// The dialogue side of the "Other" worksheet of the shift, join and split dialogues: the files
// as the program knows them, the Browse box, and the question before writing into a file that
// exists.

#include <string>
#include <string_view>

#include "frontend/dialogues/manage/common/new_worksheet_frame.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"

namespace tolvar::dialogues::manage {

// The current worksheet and the program's path forms.
WorksheetFiles FilesOf(const DialogueServices& services);

// The open box for the other worksheet (worksheet files, starting in the working folder,
// asking before a new name is accepted); "" when cancelled.
std::string BrowseForWorksheet(DialogueServices& services, const std::string& title);

// Whether a file of the typed name exists (a relative name in the working folder).
bool OtherWorksheetExists(const DialogueServices& services, std::string_view typed);

// Before a result is written into an existing file: Yes goes on. A name that does not exist
// (or is blank) asks nothing.
bool MayWriteInto(DialogueServices& services, std::string_view typed, const std::string& caption);

}  // namespace tolvar::dialogues::manage
