#pragma once
// The rules of the cell format dialogues that need no window: how the From and To boxes of a
// flood are stored in an engine's format and read back, the flood a value gets, the text
// styles the style list offers, the sample's look from the panel's values, and the check of a
// format condition as the user enters it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/control_values.h"
#include "platform/grid/cell_style.h"

namespace tolvar::tables::window {

inline constexpr std::string_view kFloodBoundsMessage = "Min and max flood values must be numeric, and min < max";
inline constexpr std::string_view kConditionValuesMessage = "Condition Values must be numeric";
inline constexpr std::string_view kPriorityNotANumberMessage = "The priority must be a number";

// The From and To boxes: numbers (with "." or "," as the decimal point) and From below To.
struct FloodBounds {
  double from = 0;
  double to = 100;
};
std::optional<FloodBounds> ReadFloodBounds(std::string_view from, std::string_view to);
// A number the user typed, with "." or "," as the decimal point; nothing for anything else.
std::optional<double> ReadTypedNumber(std::string_view text);

// The engine keeps a flood as two numbers whose midpoint is From: To is FloodMax (FloodMin
// when reversed, so a reversed flood is the one with FloodMax below FloodMin).
struct FloodEncoding {
  double floodMax = 0;
  double floodMin = 0;
};
FloodEncoding EncodeFlood(const FloodBounds& bounds, bool reverse);
struct DecodedFlood {
  FloodBounds bounds;
  bool reverse = false;
};
// Nothing when the two are equal (no flood).
std::optional<DecodedFlood> DecodeFlood(double floodMax, double floodMin);

// The flood percentage of a value: 0 at From, 100 at To, negated when reversed.
double FloodPercent(double value, const FloodBounds& bounds, bool reverse);

// The text style list: its items and the grid's text-style value of each position.
inline constexpr std::string_view kTextStyleList = "Flat|Slightly Raised|Raised|Slightly Inset|Inset";
inline constexpr std::array<int, 5> kTextStyleValues = {0, 3, 1, 4, 2};
// The list position of a grid text style; nothing for a value the list does not offer.
std::optional<int> TextStylePosition(int value);

// The alignment list: the position of an item is the grid's alignment.
inline constexpr std::string_view kAlignmentList =
    "Top Left|Middle Left|Bottom Left|Top Centre|Middle Centre|Bottom Centre|Top Right|Middle Right|Bottom Right|General";
inline constexpr std::string_view kConditionOperationList = "<|>|=|Between|Outside";

// The position of `item` in a list "a|b|c"; nothing when it is not there.
std::optional<int> ListPosition(std::string_view list, std::string_view item);

// The sample cell's look as the formatting panel's values give it (check boxes, colour buttons,
// alignment and text style lists, flood), for the value the sample shows.
grid::CellStyle SampleLook(const ui::ControlValues& values, std::string_view sampleText);

// What is wrong with a condition as entered: values that are not numbers, or not as many as
// its operation compares with (one for <, > and =; two for Between and Outside). "" when it
// can be stored.
std::string ConditionProblem(std::string_view operation, std::string_view values);

}  // namespace tolvar::tables::window
