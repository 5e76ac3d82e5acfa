#pragma once
// The site dialogue's tests' worksheets: a year of daily weather (X1-X6) with, in X7, day
// numbers in a column named Rain, in X8 unnamed day numbers, and, when asked, in X9 day
// numbers in a column named date.

#include <string>

#include "frontend/dialogues/climatic/common/tests/weather_worksheet.h"

namespace tolvar::dialogues::climatic::testing {

inline worksheet::Worksheet SiteWeather(bool withDate, std::int32_t columns = 60) {
  worksheet::Worksheet ws = WeatherWorksheet({.columns = columns});
  const std::string names[3] = {"Rain", "", "date"};
  for (std::size_t c = 6; c < (withDate ? 9u : 8u); ++c) {
    ws.columns[c].type = worksheet::kVariate;
    ws.columns[c].name = names[c - 6];
    for (int day = 1; day <= 366; ++day) ws.columns[c].values.push_back(day);
  }
  return ws;
}

}  // namespace tolvar::dialogues::climatic::testing
