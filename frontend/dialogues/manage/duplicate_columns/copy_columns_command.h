#pragma once
// The command of the copy columns dialogue (Duplicate): data or label columns copied within the
// current worksheet, optionally transposed, or columns or a whole worksheet read from another
// worksheet file.
//
//   COPy X1-X3;INTo X10-X12                (current worksheet)
//   SELect X1;TRA;INTo X10-X14             (current worksheet, transposed)
//   INPut @rain.wor X2;INTo X5;TRA          (columns of another worksheet)
//   INPut @rain.wor                         (a whole worksheet)
//
// The other worksheet's path goes in the server's form of it (relative to the working folder,
// or an alias when it holds characters a command cannot carry); a path that has none is
// refused, never split.

#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kColumnsNeededMessage = " Columns are needed to contain the duplicated data";
inline constexpr std::string_view kNoWorksheetNameMessage = "A worksheet name must be specified";
inline constexpr std::string_view kReceiverNotEmptyMessage =
    "When copying a whole worksheet, the worksheet receiving the data must be empty";
inline constexpr std::string_view kNoOtherNamesMessage =
    "When copying from another worksheet you must specify columns using X1, X2, \r\n"
    "You can not use column names from that worksheet";

// The element kind the dialogue copies: label columns with "Labels (L)", else data columns.
int CopiedKind(const ControlValues& values);

// The number of target elements the data needs: the length of the first element named when
// transposing within the current worksheet, else the count of elements named.
std::int32_t NeededTargets(const ControlValues& values, const WorksheetView& worksheet);

// Reads optType, optAnother, txtData, txtInto, chkTranspose, txtFileName and chkWhole; the other
// worksheet goes in the server's form of its path (ServerFileOf). Scrolls to the Into elements.
CommandOutcome CopyColumnsCommand(const CommandInputs& in);

// Whether OK can be pressed: data and targets are given, or a whole worksheet is copied.
bool CopyColumnsReady(const ControlValues& values);

// True when the command reads a whole worksheet into one that already holds data columns: the
// dialogue asks first, and sends nothing when the user cancels.
bool CopiesIntoAFilledWorksheet(const ControlValues& values, const WorksheetView& worksheet);

}  // namespace tolvar::dialogues::manage
