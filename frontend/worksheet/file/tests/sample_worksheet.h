#pragma once
// A worksheet with every element kind, shared by the worksheet file tests and the fuzz seeds.

#include "frontend/worksheet/file/worksheet.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace tolvar::worksheet::samples {

// 60 columns of 40 rows with names long enough to need all four name blocks, factor
// columns linked to label columns, an interaction, locks, a stored matrix of order 3 and a
// Windows-1252 title. Every value is exactly representable in a number word.
inline Worksheet SampleWorksheet() {
  WorksheetSizes sizes;
  sizes.strings = 4;
  sizes.stringLength = 20;
  sizes.labelColumns = 3;
  sizes.labelsPerColumn = 12;
  sizes.constants = 5;
  sizes.columns = 60;
  sizes.columnLength = 40;
  sizes.matrixOrder = 3;
  Worksheet ws = NewWorksheet(sizes, -9999.0);
  ws.missingCodes = {-9999.0, -std::ldexp(1.75, 60), 0.5};
  ws.header[13] = 3;
  ws.header[0] = 7;  // kept as it is
  ws.title = "Café – 5°";

  ws.strings[0] = "first string";
  ws.strings[2] = "Größe ok  ";  // trailing blanks are part of the string

  ws.labelColumns[0].labels = {"low", "mid", "high"};
  ws.labelColumns[0].lock = 2;
  ws.labelColumns[2].labels = {"ja", "nein"};

  ws.constants[0] = 3.25;
  ws.constants[3] = 0.0;
  ws.constants[4] = -std::ldexp(1.5, 70);

  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> mantissa(-(1 << 30), 1 << 30);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (std::size_t i = 0; i < ws.columns.size(); ++i) {
    Column& column = ws.columns[i];
    if (i % 7 != 6) column.name = "Station_" + std::to_string(1000000 + i);  // 15 characters
    if (i >= 50) continue;                                                  // empty columns at the end
    const std::size_t length = i == 0 ? 40 : 1 + (i * 13) % 40;
    for (std::size_t r = 0; r < length; ++r)
      column.values.push_back(r % 5 == 0 ? static_cast<double>(mantissa(random))
                                          : std::ldexp(mantissa(random), exponent(random)));
    column.type = kVariate;
  }
  ws.columns[0].lock = 1;
  ws.columns[0].values[3] = -9999.0;  // missing
  ws.columns[1] = {{1, 2, 3, 2, 1}, kFactor, 0, 2, "Soil"};
  ws.columns[2] = {{1, 2, 2, 1}, kFactor, 1, 1, "Irrigated"};
  ws.columns[3] = {{1, 2, 3, 4, 5, 6}, kInteraction, 0, 5, ""};
  ws.columns[30].values.clear();  // an empty column between full ones
  ws.links = {{{ElementKind::Column, 2}, {ElementKind::LabelColumn, 1}},
              {{ElementKind::Column, 3}, {ElementKind::LabelColumn, 3}},
              {{ElementKind::Column, 4}, {ElementKind::Column, 2}},
              {{ElementKind::Column, 4}, {ElementKind::Column, 3}}};

  ws.matrix.order = 3;
  ws.matrix.lock = 1;
  ws.matrix.formedFrom = "!\"# ";  // columns 1, 2, 3
  for (std::size_t i = 0; i < 50; ++i) ws.matrix.packed.push_back(static_cast<std::uint8_t>(i * 37));
  return ws;
}

}  // namespace tolvar::worksheet::samples
