/*
 * Holds the worksheet logic that needs no file: the size of a packed matrix, two lookups on a
 * worksheet, and the building of an empty one. NewWorksheet fills the header, the element table
 * and the element vectors from the same sizes, so that counts and vectors agree from the start.
 * The lookups change nothing and answer 0 when they find no match.
 */
#include "frontend/worksheet/file/worksheet.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace tolvar::worksheet {
namespace {

// The window compares values with the codes in single precision. A double beyond the float
// range becomes an infinity here instead of an undefined conversion.
float ToSingle(double v) {
  if (std::fabs(v) > FLT_MAX) return std::signbit(v) ? -HUGE_VALF : HUGE_VALF;
  return static_cast<float>(v);
}

}  // namespace

// The product is formed in 64 bits. Order 1 gives 2 x 3 / 2 = 3 words, or 15 bytes; order 112
// gives 6441 words, or 32205 bytes.
std::int64_t PackedMatrixBytes(std::int64_t order) {
  if (order <= 0) return 0;
  return (order + 1) * (order + 2) / 2 * static_cast<std::int64_t>(5);
}

std::int32_t Worksheet::LabelColumnOf(std::int32_t column) const {
  for (const Link& link : links) {
    if (link.from == ElementRef{ElementKind::Column, column} &&
        link.to.kind == ElementKind::LabelColumn) {
      const std::int32_t label = link.to.number;
      // The first link to a label column decides. If its number is out of range the result is 0,
      // and later links are not tried.
      return label >= 1 && label <= static_cast<std::int64_t>(labelColumns.size()) ? label : 0;
    }
  }
  return 0;
}

int Worksheet::MissingCodeOf(double v) const {
  // A NaN equals no code, not even one that is itself NaN.
  if (std::isnan(v)) return 0;
  const float single = ToSingle(v);
  for (int i = 0; i < 3; ++i)
    if (single == ToSingle(missingCodes[i])) return i + 1;
  return 0;
}

Worksheet NewWorksheet(const WorksheetSizes& sizes, double missingCode) {
  // Negative sizes count as 0, which also keeps the resize calls below from getting a huge
  // unsigned number.
  const auto size = [](std::int32_t n) { return std::max<std::int32_t>(n, 0); };
  Worksheet ws;
  ws.header[5] = 255;     // width of each link string
  ws.header[6] = 1;
  ws.header[8] = 255;     // width of a name block
  ws.header[10] = 10000;
  ws.header[12] = 8;      // width of a label
  ws.missingCodes = {missingCode, missingCode, missingCode};
  ws.header[13] = 1;      // distinct missing-value codes

  const std::int32_t labelWidth = ws.header[12];
  // The order is count, length, offset, bytes per element, bytes per item, in use. Offset and in
  // use stay 0 because a write recomputes them. A string takes one byte more than its length.
  ws.entry(ElementKind::String) = {size(sizes.strings), size(sizes.stringLength), 0,
                                   size(sizes.stringLength) + 1, size(sizes.stringLength) + 1, 0};
  ws.entry(ElementKind::LabelColumn) = {size(sizes.labelColumns), size(sizes.labelsPerColumn), 0,
                                        size(sizes.labelsPerColumn) * (labelWidth + 1),
                                        labelWidth + 1, 0};
  ws.entry(ElementKind::Constant) = {size(sizes.constants), 1, 0, 5, 5, 0};
  ws.entry(ElementKind::Column) = {size(sizes.columns), size(sizes.columnLength), 0,
                                   size(sizes.columnLength) * 5, 5, 0};
  const std::int32_t order = size(sizes.matrixOrder);
  // Order 0 still gives a block of one word, 5 bytes, where PackedMatrixBytes gives 0. This only
  // reserves room: ws.matrix keeps order 0, so no matrix is stored yet.
  ws.entry(ElementKind::Matrix) = {order, order, 0,
                                   static_cast<std::int32_t>((order + 1) * std::int64_t{order + 2} / 2 * 5),
                                   5, 0};

  // The new elements are empty: strings without text, columns without values, and constants that
  // are nullopt.
  ws.strings.resize(static_cast<std::size_t>(size(sizes.strings)));
  ws.labelColumns.resize(static_cast<std::size_t>(size(sizes.labelColumns)));
  ws.constants.resize(static_cast<std::size_t>(size(sizes.constants)));
  ws.columns.resize(static_cast<std::size_t>(size(sizes.columns)));
  return ws;
}

}  // namespace tolvar::worksheet
