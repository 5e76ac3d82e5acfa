#pragma once
// Import (shown by the main window's opening of a file that is not a worksheet): the converter
// turns the file in the exchange area's importFilePath into a worksheet file (import_command.h).
// A spreadsheet offers its sheets and named ranges, a cell range and the numbers that count as
// missing.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kImportForm;

// Whether the spreadsheet box shows: the file to be imported is a spreadsheet.
bool ImportsSpreadsheet(const ControlValues& values);
// Whether the spreadsheet options show: a spreadsheet, with its box ticked.
bool SpreadsheetOptionsShown(const ControlValues& values);

}  // namespace tolvar::dialogues::data
