#pragma once
// The command of the factor definition dialogue (factor_form.h): its values, the label list's
// order among them, in; one command text of "FAC", "ENTer" and "RECode" lines out.
//
//   X7=X3                                  (copying into X7: the rest works on the copy)
//   ENTer L2 / Low / High / (empty line)   (labels typed for a new label column)
//   FAC X7 L2
//   WARn OFF:RECode X7 X7;REOrder L3       (the labels were moved: old level, new level)
//   2 1 / 1 2 / (empty line)
//   WARn ON
//
// Labels go into the worksheet as the data lines of an ENTer block, which an empty line ends:
// empty lines are dropped and a line that holds another control character is refused, so that
// nothing typed can end the block early and run as a command. The block of reordering pairs is
// always ended by an empty line, also when no label moved ("1 1"), so "WARn ON" is never read
// as a pair.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kLevelsMissingMessage = "The number of levels or a label column must be specified";
inline constexpr std::string_view kNoCopyColumnMessage = "There is no free data column to receive the copy";
inline constexpr std::string_view kReorderLabelMissingMessage =
    "You must specify a new label column to contain the reordered labels";

// The chosen member of optLevels (0 to 4), or -1 when none is chosen.
int ChosenLevelsOption(const ControlValues& values);

// Copying with no free data column chosen is refused (kNoCopyColumnMessage) rather than
// changing the column itself.
// Reads cboData, optLevels0-4, txtLevels, cboExisting, cboNew, txtLabelData, chkCopy, cboCopy,
// cboCopyLabel, and while chkMoved is ticked the items of lstLabels (each item's data: the
// position, from 0, it had when the list was filled). Scrolls to the column of cboData.
CommandOutcome FactorCommand(const CommandInputs& inputs);

// OK still closes (and keeps the values) after these two refusals; Apply stays open.
bool OkClosesAfter(const CommandOutcome& outcome);

// The number of levels the dialogue proposes for a data column that is no factor: the largest
// value when every value that is not a missing-value code is a whole number from 1 to 223 and
// the largest is 2 or more; nothing otherwise.
std::optional<std::int32_t> SuggestedLevelCount(const WorksheetView& ws, std::int32_t column);

// "Level1" CR LF ... "Level<count>" CR LF: the labels proposed for a column without labels.
std::string NumberedLevelLabels(std::int32_t count);

// The lists the dialogue offers (RefillFromProgram), each with its first item chosen unless said:
// the data columns that hold data, nothing chosen, the box taking the worksheet's current column
// while it is empty (no value came back from the last OK)
std::optional<ListOffer> FactorDataColumns(const CommandInputs& in);
// the label columns that hold labels (cboExisting), and the free unlocked ones (cboNew)
std::optional<ListOffer> FactorLabelColumnsInUse(const CommandInputs& in);
std::optional<ListOffer> FactorFreeLabelColumns(const CommandInputs& in);
// while chkCopy is ticked: the free unlocked data columns for the copy (cboCopy), and, once
// labels were moved (chkMoved), the free unlocked label columns for the copy's reordered labels
// (cboCopyLabel); otherwise the list stays as it is.
std::optional<ListOffer> FactorCopyColumns(const CommandInputs& in);
std::optional<ListOffer> FactorCopyLabelColumns(const CommandInputs& in);

}  // namespace tolvar::dialogues::manage
