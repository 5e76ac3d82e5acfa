#pragma once
// Polynomial terms of one column (Manage > Manipulate > Polynomials): simple or centred powers
// as calculation lines, orthogonal polynomials as one "ORTho" command. Qt-free.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The order the up-down control steps up to for the chosen column (a list item, X1(dose)): a
// factor's number of levels less one; else the column's length less one, at most 6 (6 for an
// empty column or none).
std::int32_t LargestPolynomialOrder(const WorksheetView& ws, std::string_view column);

// The order a typed text asks for: its leading number to the nearest whole number (halves to
// the even one); 0 when it does not start with a number.
std::int32_t PolynomialOrder(std::string_view typed);

// The free data columns proposed for that many terms, compressed (X5-X7); "" when fewer are free
// or the order is below 1.
std::string ProposedTermColumns(const WorksheetView& ws, std::string_view orderText);

// The number of levels of the factor column the item names; 0 for any other column.
std::int32_t PolynomialFactorLevels(const WorksheetView& ws, std::string_view column);

// The command: "X5 = X1" CR LF "X6 = X5*X5" ... (simple), "X5 = X1- mean(X1)" ... (centred),
// "ORTho X1;INTo X5-X7[;VALues X9][;WEIghts X10]" (orthogonal). An order below 1, or fewer
// result columns than the order, is refused.
CommandOutcome PolynomialCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
