#pragma once
// Climatic worksheets for the summary's tests: daily rainfall in X1 to X<years> and three
// factors of the 366 days: X71 'Month' (12 levels labelled Jan ... Dec in L1), X72 'Dekad'
// (36 levels, no labels) and X73 'Pentad' (15 levels labelled in L2, some labels holding what a
// column name cannot).

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"

namespace tolvar::dialogues::climatic::testing {

inline const std::vector<std::string> kMonthLabels = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline const std::vector<std::string> kPentadLabels = {
    "Wet rain", "Mid:rain", "Lt;rain", "O'Neil", "P5", "P6", "P7", "P8", "P9", "P10", "P11", "p5", "P13", "P14", "Last"};

// Day 1 to 366 of a year from January into `levels` levels of (nearly) equal length.
inline double LevelOfDay(std::int32_t day, std::int32_t levels) { return (day - 1) * levels / 366 + 1; }

// Month of the day in a 366-day year from January.
inline double MonthOfDay(std::int32_t day) {
  constexpr std::int32_t kStarts[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  std::int32_t month = 12;
  while (kStarts[month - 1] >= day) --month;
  return month;
}

inline void AddFactor(worksheet::Worksheet& ws, std::int32_t column, const std::string& name, std::int32_t levels,
                      const std::vector<std::string>& labels, std::int32_t labelColumn) {
  worksheet::Column& c = ws.columns[static_cast<std::size_t>(column - 1)];
  c.type = worksheet::kFactor;
  c.name = name;
  c.degreesOfFreedom = levels - 1;
  for (std::int32_t day = 1; day <= 366; ++day)
    c.values.push_back(levels == 12 ? MonthOfDay(day) : LevelOfDay(day, levels));
  if (labels.empty()) return;
  ws.labelColumns[static_cast<std::size_t>(labelColumn - 1)].labels = labels;
  ws.links.push_back({{worksheet::ElementKind::Column, column}, {worksheet::ElementKind::LabelColumn, labelColumn}});
}

inline worksheet::Worksheet RainWithFactors(std::int32_t years) {
  worksheet::Worksheet ws = RainWorksheet({.years = years, .columns = 100});
  AddFactor(ws, 71, "Month", 12, kMonthLabels, 1);
  AddFactor(ws, 72, "Dekad", 36, {}, 0);
  AddFactor(ws, 73, "Pentad", 15, kPentadLabels, 2);
  return ws;
}

}  // namespace tolvar::dialogues::climatic::testing
