#pragma once
// The numbers in references to worksheet elements, as the command language writes them: a kind
// letter S, L, K, X or V (strings, label columns, constants, data columns, the matrix) and a
// number from 1 to 32767 ("X12", "K3"). The server's messages and the worksheet's element lists
// read them alike.

#include <cstdint>
#include <string_view>

namespace tolvar::conv {

// The kind letters, in the order of the kinds' numbers.
inline constexpr char kKindLetters[] = "SLKXV";
inline constexpr std::int32_t kMaxElementNumber = 32767;

// An upper-case letter is one of the kind letters.
bool IsKindLetter(char upper);

// Rounded to the nearest whole number (halves to the even one); 0 unless it is an element number.
std::int32_t ValidElementNumber(double value);

// The number of a lettered reference or list item (" X12 ", "X3(Height)", "K3"); 0 for a
// quoted name, a text without a number, or a number outside 1 to 32767. A fraction is rounded
// to the nearest whole number, halves to the even one.
std::int32_t ElementNumber(std::string_view reference);

}  // namespace tolvar::conv
