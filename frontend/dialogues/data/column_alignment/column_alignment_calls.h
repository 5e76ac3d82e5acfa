#pragma once
// What the alignment dialogue hands the worksheet window: the alignment and width of each data
// column of its list (CommandOutcome::worksheetAlignments). Nothing goes to the server.
//
//   ColumnAlignmentCalls({{"txtData", "X1-X2"}, {"cboAlign", "Right"}, {"txtWidth", ""}})
//     gives X1 and X2 right-aligned (2) with their widths unchanged (0).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::data {

// The widest column width the dialogue hands over, in twips.
inline constexpr std::int32_t kMaxColumnWidth = 32767;
inline constexpr std::string_view kWidthMessage = "The column width must be a number of twips from 0 to 32767";

using AlignmentCall = ColumnAlignment;

struct AlignmentOutcome {
  std::vector<AlignmentCall> calls;
  std::string refusal;  // "" when the calls are to be made
  std::string focus;    // with a refusal: the box it is about
};

// The alignment code of a cboAlign item ("Left" 0 to "General" 3); -1 for none.
std::int32_t AlignmentCode(std::string_view item);

// The calls for the columns of txtData, in their order, ranges expanded. An empty width box
// leaves the widths alone; a width that is no number or lies outside 0 to kMaxColumnWidth
// refuses the whole list (a fraction is rounded), and so does a reference that names no data
// column (an S, L, K or V element), as aligning the data column of its number would mislead. A
// column given by name has no number and is passed over.
AlignmentOutcome ColumnAlignmentCalls(const ControlValues& values);

// The width the listed columns share, proposed in the width box: taken from the first column
// when the box is empty, kept while the next columns have the width the box holds, and ""
// at the first that differs (a box holding no number differs from every column).
std::string ProposedColumnWidth(std::string_view elements, std::string width, const WorksheetWindowActions& window);
// The same for the form's values (the width box follows the list and comes afresh with Reset).
std::optional<std::string> ProposedWidthFor(const CommandInputs& in);

// The form's builder: the calls, which the frame hands the worksheet window (nothing is sent),
// or their refusal.
CommandOutcome ColumnAlignmentCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::data
