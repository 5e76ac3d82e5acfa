#pragma once
// The commands of the Names for Data Columns dialogue: control values and the worksheet in,
// "NAMe" lines out (joined by CR LF).
//
//   single column X3(Height), name Weight:       NAMe X3 'Weight'
//   sequence X1-X3, first name Rain:             NAMe X1 'Rain' / NAMe X2 'Rain2' / NAMe X3 'Rain3'
//   sequence X4 X5, first name Year1:            NAMe X4 'Year1' / NAMe X5 'Year2'
//   sequence X1-X3, first name Dose1.5:          endings 1.5, 2.5, 3.5
//
// The option chosen decides which input counts: "Single column" the combo box, "Sequence of
// names" the column list. Every name is checked as the worksheet holds names before anything
// is sent: at most eight characters of plain ASCII, none of ( ) + - * / ^ ' : ; @ " or a blank,
// and unique among the columns once the lines before it have run (compared without regard to
// case, as references by name are). An empty name removes a column's name.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/column_names.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::data {

// A name split into its stem and numeric ending: Year10 gives Year and 10, Rain gives Rain and
// no ending, 12 gives an empty stem and 12. The ending is the longest tail that reads as a
// plain number (digits with an optional sign, decimal point and exponent; "." only).
struct SplitName {
  std::string stem;
  std::string ending;
};
SplitName SplitNumericEnding(std::string_view name);

CommandOutcome NamesCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::data
