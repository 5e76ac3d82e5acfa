#pragma once
// The residual standard deviation s that the normal dialogues work out from the error (residual)
// mean square of an analysis of variance, for the layouts that follow one: the text their
// disabled s box shows and the value their t-interval command carries.

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::dialogues::statistics {

struct ResidualSpread {
  float s = 0;        // the square root of the mean square, in single precision
  std::string shown;  // " 1.58113884925842", " .0316" (below 0.1: four decimals), "large" (10000 up)
  std::string sent;   // s for the command: " 1.581139" (blank-led, 7 digits)
};

// s for the typed mean square (the whole text a number, "." or "," as the decimal point);
// nothing for a mean square that is 0 or below, no number (letters after a number included), or
// beyond the single-precision range.
std::optional<ResidualSpread> ResidualSpreadOf(std::string_view meanSquare);

// The message when the layout needs s and the mean square gives none.
inline constexpr std::string_view kMeanSquareMessage = "The error mean square must be a number greater than zero";

}  // namespace tolvar::dialogues::statistics
