#pragma once
// What Copy Special puts on the clipboard: the output window's selection as plain text or as
// rich text (RTF, written by the program's own RTF writer), optionally with the runs of blanks
// between the columns of the server's tables turned into TAB characters, so that the table
// pastes into a spreadsheet or the worksheet grid one value per cell.
//
//   "Mean    12.5   3.25"  becomes  "Mean\t12.5\t3.25"
//
// A run of two or more blanks becomes one TAB only between two characters of the same line;
// blanks that start or end a line stay as they are (a grid trims them, where a TAB there would
// make an empty first or last cell and shift the columns), and so does a single blank.

#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "platform/ui/richtext/rich_document.h"

namespace tolvar::dialogues::data {

// The text with every run of two or more blanks between two characters of a line (lines end
// at CR or LF) made one TAB; anything else is copied unchanged.
std::string ConvertSpacesToTabs(std::string_view text);
// The same inside each paragraph of a document; the TAB takes the format of the run's first
// blank.
ui::richtext::RichDocument ConvertSpacesToTabs(const ui::richtext::RichDocument& document);

// From the values of optText, optRTF and chkTab and the selection (its plain text ends lines
// with CR LF). An empty selection gives an empty text.
ClipboardContent CopySpecialContent(const ControlValues& values, const ui::richtext::RichDocument& selection);

// The form's builder: nothing is sent; the frame puts CopySpecialContent of the output window's
// selection on the clipboard.
CommandOutcome CopySpecialCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::data
