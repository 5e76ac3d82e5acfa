#pragma once
// The command of the Select dialogue: the rows of data columns that meet a condition go into
// other columns, optionally transposed or appended.
//
//   SELect X1-X2;INTo X5-X6;IF x1>0;APP
//
// A condition that holds the word "col" gives one line per pair of a data column and a target
// column, the word standing for that data column:
//
//   SELect X1;INTo X5;IF X1>0
//   SELect X2;INTo X6;IF X2>0
//
// Selecting by factor levels recodes the chosen levels to 0 in a scratch column (the
// highest-numbered free data column the targets do not name), selects where it is 0 and
// removes it again.

#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kSameLengthMessage = "The data columns must have the same length";
inline constexpr std::string_view kNoConditionMessage = "You must specify a valid condition";
inline constexpr std::string_view kColAndTransposeMessage =
    "You can't use col in the selection formula and do transpose";
inline constexpr std::string_view kNoFactorValueMessage = "You must specify at least one factor value";
inline constexpr std::string_view kTooLongToTransposeMessage = "Columns are too long to transpose";
inline constexpr std::string_view kNoScratchColumnMessage =
    "There is no free data column in which to mark the chosen factor levels";

// The longest column that can be transposed (one target column per row).
inline constexpr int kMostTransposedRows = 127;

// Reads optMethod, txtData, txtInto, txtFormula, chkTranspose, chkAppend, cboFactor and
// txtFactorValue. Scrolls to the Into columns. Data columns of different lengths are refused
// with the data emptied.
CommandOutcome SelectCommand(const CommandInputs& in);

// The number of target columns the data needs: one per data column, or one per row of the first
// when transposing. TransposesTooLong: transposing a column longer than kMostTransposedRows.
std::int32_t SelectTargetCount(const ControlValues& values, const WorksheetView& worksheet);
bool TransposesTooLong(const ControlValues& values, const WorksheetView& worksheet);

}  // namespace tolvar::dialogues::manage
