/*
 * Turns the sizes and codes of an exchange area into box texts, and box texts back into an area.
 * ShownSizes writes the texts; SizesFromBoxes reads them, passing each size through BoxNumber and
 * ClampedBox with the bound that UpperLimit gives. Nothing is remembered between calls. The bounds
 * depend on the sizes the area came with, so callers pass that area and not one already changed.
 */
#include "frontend/dialogues/data/resize/resize_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::data {
namespace {

using worksheet::SizeExchange;

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();
constexpr int kStringKind = 0;
constexpr int kConstantKind = 2;

// Halves to the even neighbour, whatever the floating-point rounding mode.
std::int64_t NearestWhole(double value) {
  // NaN fails both comparisons below and has no defined conversion to an integer, so it has to
  // leave here.
  if (std::isnan(value)) return 0;
  // 2^63 is about 9.223e18, so whatever gets past these two tests fits the cast below.
  if (value >= 9.2e18) return kLargest;
  if (value <= -9.2e18) return kSmallest;
  const double below = std::floor(value);
  const double fraction = value - below;
  auto whole = static_cast<std::int64_t>(below);
  // The fraction counts up from the floor for negative values too: -2.5 gives -3 and 0.5, and the
  // odd -3 goes up to -2. The remainder of a negative odd number is -1, hence the test against 0
  // and not 1.
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
  return whole;
}

// Whether a box of this kind is shown but not edited: the lengths of strings and constants.
bool LengthIsFixed(int kind) { return kind == kStringKind || kind == kConstantKind; }

}  // namespace

std::optional<std::int64_t> TypedBoxNumber(std::string_view text) {
  const std::optional<double> value = conv::ParseNumber(text);
  if (!value) return std::nullopt;
  return NearestWhole(*value);
}

std::int64_t BoxNumber(std::string_view text) { return TypedBoxNumber(text).value_or(0); }

std::int64_t ClampedBox(std::string_view text, std::int64_t high) {
  // std::clamp needs its low bound not above its high one, so a negative `high` counts as 0.
  return std::clamp<std::int64_t>(BoxNumber(text), 0, std::max<std::int64_t>(high, 0));
}

float BoxMissingCode(std::string_view text) {
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  // Clamped while still a double, because converting a value outside float's range is undefined.
  return static_cast<float>(std::clamp(conv::ParseNumber(text).value_or(0), -kFloatMax, kFloatMax));
}

std::array<float, 3> NormaliseMissingCodes(std::array<float, 3> codes) {
  // At most one of these two lines changes anything: once the first has fired, the second and
  // third codes are equal and the next test fails.
  if (codes[0] == codes[1] && codes[1] != codes[2]) codes[1] = codes[2];
  if (codes[0] == codes[2] && codes[2] != codes[1]) codes[2] = codes[1];
  return codes;
}

std::int64_t UpperLimit(const SizeExchange& area, int kind, bool length) {
  const auto k = static_cast<std::size_t>(kind);
  if (kind == kMatrixKind) return length ? std::max<std::int64_t>(area.sizes.number[kColumnKind], 0) : 1;
  const std::int64_t limit = length ? area.limits.length[k] : area.limits.number[k];
  const std::int64_t came = length ? area.sizes.length[k] : area.sizes.number[k];
  const std::int64_t width = length ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int16_t>::max();
  // The width is applied last, so the casts in SizesFromBoxes cannot overflow even when the area's
  // own limit is larger.
  return std::min(std::max({limit, came, std::int64_t{0}}), width);
}

std::int64_t MatrixOrderLimit(const SizeExchange& area, std::string_view columnsText) {
  return ClampedBox(columnsText, UpperLimit(area, kColumnKind, false));
}

ControlValues ShownSizes(const SizeExchange& area) {
  ControlValues shown;
  for (int k = 0; k < kMatrixKind; ++k) {
    const auto i = static_cast<std::size_t>(k);
    shown.Set(ControlKey("Howmany", k), std::to_string(area.sizes.number[i]));
    shown.Set(ControlKey("Howlong", k), std::to_string(area.sizes.length[i]));
  }
  // The matrix's number entry holds its order, not a count, so it feeds both boxes.
  const std::int16_t order = area.sizes.number[kMatrixKind];
  shown.Set(ControlKey("Howmany", kMatrixKind), order != 0 ? "1" : "0");
  shown.Set(ControlKey("Howlong", kMatrixKind), std::to_string(order));
  for (int i = 0; i < 3; ++i)
    shown.Set(ControlKey("txtMissing", i), conv::CStrSingle(area.missingCodes[static_cast<std::size_t>(i)]));
  return shown;
}

SizeExchange SizesFromBoxes(const ControlValues& boxes, const SizeExchange& area) {
  SizeExchange out = area;
  for (int k = 0; k < kMatrixKind; ++k) {
    const auto i = static_cast<std::size_t>(k);
    out.sizes.number[i] = static_cast<std::int16_t>(ClampedBox(boxes.Text("Howmany", k), UpperLimit(area, k, false)));
    if (!LengthIsFixed(k))
      out.sizes.length[i] = static_cast<std::int32_t>(ClampedBox(boxes.Text("Howlong", k), UpperLimit(area, k, true)));
  }
  const bool hasMatrix = ClampedBox(boxes.Text("Howmany", kMatrixKind), 1) != 0;
  // Bounded by the column count just written to `out`, so the loop must run first: 3 typed columns
  // cut an order of 4 to 3.
  const std::int64_t order = hasMatrix ? ClampedBox(boxes.Text("Howlong", kMatrixKind), out.sizes.number[kColumnKind]) : 0;
  out.sizes.number[kMatrixKind] = static_cast<std::int16_t>(order);
  out.sizes.length[kMatrixKind] = static_cast<std::int32_t>(order);
  std::array<float, 3> codes{};
  for (int i = 0; i < 3; ++i) codes[static_cast<std::size_t>(i)] = BoxMissingCode(boxes.Text("txtMissing", i));
  out.missingCodes = NormaliseMissingCodes(codes);
  return out;
}

}  // namespace tolvar::dialogues::data
