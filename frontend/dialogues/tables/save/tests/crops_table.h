#pragma once
// The worksheet behind the stand-in table windows' engine, as a worksheet file holds it: Sex
// (X1, label column L1: M, F), Site (X2, label column L3: a, b, c), Yield (X3), Rain (X4) and
// Weight (X5) over 12 rows, with X6 to X20 free; and a table of it built in a table window.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/dialogues/support/model/outside_names.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/tables/window/model/table_host.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::tables::testing {

inline worksheet::Worksheet CropsWorksheet(std::int32_t siteLevels = 3) {
  worksheet::WorksheetSizes sizes;
  sizes.strings = 3;
  sizes.labelColumns = 4;
  sizes.labelsPerColumn = 20;
  sizes.constants = 4;
  sizes.columns = 20;
  sizes.columnLength = 20;
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  const auto fill = [&](int n, const char* name, char type, std::vector<double> values) {
    worksheet::Column& column = ws.columns[static_cast<std::size_t>(n - 1)];
    column.name = name;
    column.type = type;
    column.values = std::move(values);
  };
  fill(1, "Sex", worksheet::kFactor, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2});
  fill(2, "Site", worksheet::kFactor, {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3});
  fill(3, "Yield", worksheet::kVariate, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  fill(4, "Rain", worksheet::kVariate, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
  fill(5, "Weight", worksheet::kVariate, {1, 1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 3});
  ws.columns[0].degreesOfFreedom = 1;
  ws.columns[1].degreesOfFreedom = siteLevels - 1;
  // L1 and L3 attached; L2 and L4 free.
  ws.labelColumns[0].labels = {"M", "F"};
  ws.labelColumns[2].labels = {"a", "b", "c"};
  using worksheet::ElementKind;
  ws.links.push_back({{ElementKind::Column, 1}, {ElementKind::LabelColumn, 1}});
  ws.links.push_back({{ElementKind::Column, 2}, {ElementKind::LabelColumn, 3}});
  return ws;
}

// Factors of the window's engine (by column) with statistics of Yield, laid out with one column
// factor and no margins.
inline void BuildTable(TableHost& window, const std::vector<std::int32_t>& statistics, const char* factors = "X1 X2") {
  tolvar::tables::TablesBackend& e = window.Engine();
  e.AddFactors(factors);
  for (const std::int32_t code : statistics) e.AddStatistics("X3", code, "", -1, 0, false);
  e.NumColFac = 1;
  e.bMargins = false;
  EXPECT_TRUE(e.FillTwoWayGrid(window.Grid()));
}

// The script that saves the mean, sum and maximum of Yield by Sex and Site (BuildTable) into
// X6-X10 of CropsWorksheet, standard layout, everything.
inline const std::string kStandardScriptIntoX6 =
    "restore:comm off\r\n"
    "ent X6\r\n 1\r\n 1\r\n 1\r\n 2\r\n 2\r\n 2\r\n\r\nfac X6 L1\r\n"
    "ent X7\r\n 1\r\n 2\r\n 3\r\n 1\r\n 2\r\n 3\r\n\r\nfac X7 L3\r\n"
    "ent X8\r\n 1.5\r\n 3.5\r\n 5.5\r\n 7.5\r\n 9.5\r\n 11.5\r\n\r\n"
    "ent X9\r\n 3\r\n 7\r\n 11\r\n 15\r\n 19\r\n 23\r\n\r\n"
    "ent X10\r\n 2\r\n 4\r\n 6\r\n 8\r\n 10\r\n 12\r\n\r\n";

}  // namespace tolvar::dialogues::tables::testing
