#pragma once
// Export (File > Import/Export > Export as...): the converter writes a worksheet file out in the
// format that the export file's extension names (export_command.h).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kExportForm;

}  // namespace tolvar::dialogues::data
