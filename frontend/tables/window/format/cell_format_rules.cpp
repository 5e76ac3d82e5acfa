/*
 * Converts between what the user types, what is stored and what a grid cell shows, as free
 * functions without shared state. Typed text passes through ReadTypedNumber, and flood bounds
 * through ReadFloodBounds on top of it. SampleLook combines these with the list lookups to build a
 * complete cell style from the panel's values. Input that can't be used comes back as an empty
 * optional or, from ConditionProblem, as a message.
 */
#include "frontend/tables/window/format/cell_format_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/tables/engine/lists.h"
#include "platform/conventions/numbers.h"
#include "platform/forms/form_rules.h"
#include "platform/grid/grid_types.h"

namespace tolvar::tables::window {

// Infinities and NaN are dropped here, so later comparisons and divisions work on finite numbers.
std::optional<double> ReadTypedNumber(std::string_view text) {
  const std::optional<double> value = conv::ParseNumber(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<FloodBounds> ReadFloodBounds(std::string_view from, std::string_view to) {
  const std::optional<double> low = ReadTypedNumber(from), high = ReadTypedNumber(to);
  // Equal bounds fail as well, which keeps the divisor in FloodPercent above zero.
  if (!low || !high || !(*low < *high)) return std::nullopt;
  return FloodBounds{*low, *high};
}

FloodEncoding EncodeFlood(const FloodBounds& bounds, bool reverse) {
  // To is mirrored at From: 20 and 60 give 2 * 20 - 60 = -20, stored as max 60 and min -20, or as
  // max -20 and min 60 when reversed.
  const double mirrored = 2 * bounds.from - bounds.to;
  return reverse ? FloodEncoding{mirrored, bounds.to} : FloodEncoding{bounds.to, mirrored};
}

// Undoes EncodeFlood: max -20 and min 60 have the midpoint 20 as From, the larger number 60 as To,
// and are reversed because max is below min.
std::optional<DecodedFlood> DecodeFlood(double floodMax, double floodMin) {
  if (floodMax == floodMin) return std::nullopt;
  const bool reverse = floodMax < floodMin;
  return DecodedFlood{{(floodMax + floodMin) / 2, reverse ? floodMin : floodMax}, reverse};
}

// The result is not limited to 100: with bounds 20 and 60 a value of 70 gives 125. SampleLook
// clamps it.
double FloodPercent(double value, const FloodBounds& bounds, bool reverse) {
  if (!(bounds.to > bounds.from)) return 0;
  const double p = (value - bounds.from) / (bounds.to - bounds.from) * 100;
  return reverse ? -p : p;
}

// The values are not in numeric order, so the position has to be searched: value 4 is at position
// 3, "Slightly Inset".
std::optional<int> TextStylePosition(int value) {
  const auto at = std::find(kTextStyleValues.begin(), kTextStyleValues.end(), value);
  if (at == kTextStyleValues.end()) return std::nullopt;
  return static_cast<int>(at - kTextStyleValues.begin());
}

// The match is exact, including case, and the first of several equal entries counts.
std::optional<int> ListPosition(std::string_view list, std::string_view item) {
  int position = 0;
  std::optional<int> found;
  ui::ForEachName(list, [&](std::string_view entry) {
    if (!found && entry == item) found = position;
    ++position;
  });
  return found;
}

grid::CellStyle SampleLook(const ui::ControlValues& values, std::string_view sampleText) {
  // Only the value 1 counts as ticked; a greyed box would count as clear.
  const auto ticked = [&](std::string_view box) { return values.Value(box) == 1; };
  const auto colour = [&](std::string_view button) -> std::optional<std::uint32_t> {
    // std::stoul throws on text that doesn't start with a number, so a colour button's value must
    // be its colour number in decimal.
    const std::uint32_t number = static_cast<std::uint32_t>(std::stoul(values.Text(button)));
    if (number == 0) return std::nullopt;  // none: the grid's own
    return number;
  };
  grid::CellStyle style;
  style.bold = ticked("chkBold");
  style.italic = ticked("chkItalic");
  style.underline = ticked("chkUnderline");
  style.strikethru = ticked("chkStrikeout");
  style.backColor = colour("cmdChangeBackColour");
  style.foreColor = colour("cmdChangeTextColour");
  style.floodColor = colour("cmdChangeFloodColour");
  if (const std::optional<int> at = ListPosition(kAlignmentList, values.Text("CboAlignment")))
    style.alignment = static_cast<grid::Alignment>(*at);
  if (const std::optional<int> at = ListPosition(kTextStyleList, values.Text("cboStyle")))
    style.textStyle = kTextStyleValues[static_cast<std::size_t>(*at)];
  // Zero stands unless Flood is ticked and both the bounds and the sample text can be read.
  style.floodPercent = 0.0;
  if (ticked("chkFlood")) {
    const std::optional<FloodBounds> bounds = ReadFloodBounds(values.Text("txtFloodMin"), values.Text("txtFloodMax"));
    const std::optional<double> value = grid::ParseNumber(sampleText);
    if (bounds && value)
      style.floodPercent = std::clamp(FloodPercent(*value, *bounds, ticked("chkReverseFlood")), -100.0, 100.0);
  }
  return style;
}

// The numbers are checked before their count, so "a,b,c" is reported as not numeric whatever the
// operation. The comma separates values here: "1,5" means 1 and 5, which suits "Between" but fails
// for "<".
std::string ConditionProblem(std::string_view operation, std::string_view values) {
  const std::vector<std::string> items = SplitList(values, ',');
  for (const std::string& item : items) {
    if (!ReadTypedNumber(item)) return std::string(kConditionValuesMessage);
  }
  const bool pair = operation == "Between" || operation == "Outside";
  const std::size_t wanted = pair ? 2 : 1;
  if (items.size() != wanted) {
    return "\"" + std::string(operation) + (pair ? "\" needs two values separated by a comma" : "\" needs one value");
  }
  return {};
}

}  // namespace tolvar::tables::window
