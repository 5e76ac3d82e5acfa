#pragma once
// Calculate (Manage > Calculations...): the user writes a formula of the server's expression
// language with a keypad, function buttons on five tabs, the data in use and the last formulas,
// and has it displayed or stored in a column or constant. Apply sends one line and stays open
// for the next formula. The data list gives its items to the builder: an element it names (one
// holding data, or a result stored since the opening) is never free for a result.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kCalcForm;

// Twips: the form's inside without the function pad (chkFurther shows it below).
inline constexpr int kCalcHeightWithoutFunctions = 3360;

// The names of the function buttons, and what one of them inserts into the formula (a function
// with its argument names); "" for a button that inserts its caption.
inline constexpr std::string_view kCalcFunctionPads[] = {"cmdfun1", "cmdMaths", "cmdSummary", "cmdProb", "cmdDate"};
std::string_view CalcFunctionText(std::string_view pad, int index);

}  // namespace tolvar::dialogues::manage
