#pragma once
// What the analysis dialogues write alike: the statistics they save into columns (the Tags of
// their save boxes), the lines that name those columns, the confidence level and the numbers
// they read themselves. Qt-free: builders call it.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "platform/forms/control_values.h"

namespace tolvar::dialogues::statistics {

using ui::ControlValues;

// Messages that several analysis dialogues share.
inline constexpr std::string_view kSaveWhereMessage = "You must specify where to save each statistic";
inline constexpr std::string_view kLackOfFitMessage =
    "The pure error mean square must be greater than zero\r\nand the degrees of freedom must be a positive integer";

// The save-statistics pairs of a form: the check-box array, the combo-box array of columns, and
// each box's Tag (the option word, ";FVA"), index for index. Builder and form read one table.
struct SaveBoxes {
  std::string_view boxes = "chkStats";
  std::string_view columns = "cboStatInto";
  std::span<const std::string_view> tags;
};

// How a chosen column goes into the command.
enum class ColumnText {
  kAsTyped,  // unchanged
  kName,     // NameFromListItem: a named column as its quoted name
  kElement,  // ElementFromListItem: the reference
};

// What a build saves, in index order of the ticked boxes that name a column.
struct SavedStatistics {
  std::string options;     // ";FVA X5;SRE X6": each Tag, a blank, the column
  std::string columnList;  // SaveColumnList: the references run together, "X5X6"
  std::string naming;      // ":name X5 'fva:name X6 'sre" (closing apostrophes as asked)
  std::string columns;     // the columns' texts run together, for scrolling the worksheet
  std::string missingColumn;  // the first ticked box's column box that names no column (skipped); "" for none
};

// The saved statistics of the ticked boxes (`whileTicked`: a master box, "" for none, that must
// be ticked for any to count). A typed column that could alter the command is refused, with the
// message TypedTextProblem gives and the focus on its box.
struct SaveResult {
  SavedStatistics saved;
  std::optional<CommandOutcome> refusal;
};
SaveResult SaveOptions(const ControlValues& values, const SaveBoxes& table, ColumnText form,
                       bool closingApostrophe, std::string_view whileTicked = {});

// The command text with the naming lines after it: ":restore:warn off" CR LF, the text, CR LF,
// the naming lines without their first ":". The text unchanged when there are none.
std::string WithNaming(std::string_view text, std::string_view naming);

// The refusal of a lack-of-fit test's "Pure error" boxes, under the program's name
// (kLackOfFitMessage): a mean square (TxtPure(0)) not above 0 or degrees of freedom (TxtPure(1))
// below 1, the focus on the first of them at fault; nothing when both read well.
std::optional<CommandOutcome> PureErrorRefusal(const ControlValues& values);

// The number a dialogue reads itself from a typed text (a level, a limit, a count): the leading
// number as every dialogue reads a typed number (`conv::TypedValue`: "." or "," as its decimal
// point, an exponent); 0 when the text does not start with a number or is beyond the double
// range. Written back into a command with CStr, so always with ".".
double LeadingNumber(std::string_view text);

}  // namespace tolvar::dialogues::statistics
