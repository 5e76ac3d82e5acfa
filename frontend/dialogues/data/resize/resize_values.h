#pragma once
// The values of the Worksheet sizes dialogue without its widgets: what its boxes show for an
// exchange area, the bounds each box is held to, and the exchange record that OK makes of the
// boxes.
//
// Boxes are named as on the form: Howmany(k) and Howlong(k) for kind k (0 S, 1 L, 2 K, 3 X,
// 4 V), txtMissing(0..2). For the matrix the Number box says whether there is one (0 or 1) and
// the Length box holds its order.
//
//   ControlValues v = ShownSizes(area);         // what Reset puts into the boxes
//   v.Set("Howmany3", "500");                   // typed
//   SizeExchange out = SizesFromBoxes(v, area); // X number clamped to its limit, codes normalised

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/view/size_exchange.h"

namespace tolvar::dialogues::data {

inline constexpr int kMatrixKind = 4;
inline constexpr int kColumnKind = 3;

// A box's number: the number it holds, with "." or "," as the decimal point, to the nearest
// whole number, halves to the even neighbour; nothing when it holds no number. Beyond the
// 64-bit range it stays at the range's end.
std::optional<std::int64_t> TypedBoxNumber(std::string_view text);
// The same, with 0 for a box that holds no number (OK has refused such a text in a box it reads).
std::int64_t BoxNumber(std::string_view text);

// The box's number held to 0 .. `high`.
std::int64_t ClampedBox(std::string_view text, std::int64_t high);

// A missing-value code typed into a box, in single precision (beyond its range: the largest
// value of that sign; 0 for a text that is no number).
float BoxMissingCode(std::string_view text);

// A second code equal to the first but not to the third takes the third; then a third equal to
// the first but not to the second takes the second.
std::array<float, 3> NormaliseMissingCodes(std::array<float, 3> codes);

// The upper limit of a Number (`length` false) or Length box of kind S, L, K or X: the area's
// limit, but never below the size the area came with, so that a worksheet larger than the
// limits keeps its size unless the user changes it. For the matrix: 1 for the Number box; the
// Length box is held to the number of data columns (MatrixOrderLimit).
std::int64_t UpperLimit(const worksheet::SizeExchange& area, int kind, bool length);
// The matrix order's upper limit while the data-column Number box holds `columnsText`.
std::int64_t MatrixOrderLimit(const worksheet::SizeExchange& area, std::string_view columnsText);

// The boxes as Reset shows the area (codes written with "." whatever the locale).
ControlValues ShownSizes(const worksheet::SizeExchange& area);

// What OK writes: every box held to its bounds (also those the user confirmed without leaving
// them), the matrix order 0 when its Number box reads 0, the codes normalised. The string and
// constant lengths, which are not edited here, stay as the area had them; `cancelled` and the
// limits are the area's.
worksheet::SizeExchange SizesFromBoxes(const ControlValues& boxes, const worksheet::SizeExchange& area);

}  // namespace tolvar::dialogues::data
