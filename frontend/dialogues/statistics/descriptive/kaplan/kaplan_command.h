#pragma once
// The command line of the Kaplan-Meier dialogue, and the checks of survival columns that the
// log-rank dialogue makes too.
//
//   "KAPlan X1;censor X2;Gre 90;plot"
//
// Columns go as NameFromListItem gives them (a named column by its name). ";Gre" carries the
// confidence level when it is not 95: the leading number of the typed text as a single-precision
// value, written with "." whatever the locale; a level below 1 or from 100 on is 95.

#include <span>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kSurvivalColumnNotRecognised = "Column not recognised";
inline constexpr std::string_view kSurvivalDataColumnEmpty = "The data column is empty";
inline constexpr std::string_view kSurvivalLengthsDiffer = "Data column and censoring columns must be the same length";

// One group of a survival analysis: its survival times, its censoring column ("" for none),
// whether the censoring column is used (its length must then be the times'), and the boxes they
// were typed in.
struct SurvivalGroup {
  std::string_view data;
  std::string_view censoring;
  bool censored = true;
  std::string_view dataBox = {};
  std::string_view censoringBox = {};
};

// The checks of the groups' columns, each over every group before the next: a typed text that
// could alter the command; a text that is no element reference ("Column not recognised"); a
// data column of no values ("The data column is empty"); a used censoring column whose length
// differs from its data column's. The refusals are plain boxes under the program's name, with the
// focus on the box whose column they refuse.
std::optional<CommandOutcome> SurvivalColumnsProblem(const WorksheetView& ws, std::span<const SurvivalGroup> groups);

// OK may be pressed while every one of the boxes ("a|b") holds more than blanks.
bool SurvivalColumnsGiven(const ControlValues& v, std::string_view boxes);

CommandOutcome KaplanCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
