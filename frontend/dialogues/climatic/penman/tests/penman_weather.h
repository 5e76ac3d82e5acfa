#pragma once
// Weather worksheets for the Penman-Monteith dialogue's tests: a year of daily weather
// (WeatherWorksheet, X1-X6) with the columns the site dialogue leaves: X7 Const (latitude,
// altitude, albedo, Angstrom a and b, psychrometric constant) and X8 Date (days 1 to 366).

#include <cstdint>
#include <utility>

#include "frontend/dialogues/climatic/common/tests/weather_worksheet.h"

namespace tolvar::dialogues::climatic::testing {

inline worksheet::Worksheet WithSiteColumns(worksheet::Worksheet ws) {
  worksheet::Column& constants = ws.columns[6];
  constants.type = worksheet::kVariate;
  constants.name = "Const";
  constants.values = {10.5, 1200, 0.23, 0.25, 0.5, 0.05935};
  worksheet::Column& date = ws.columns[7];
  date.type = worksheet::kVariate;
  date.name = "Date";
  for (std::int32_t day = 1; day <= 366; ++day) date.values.push_back(day);
  return ws;
}

inline worksheet::Worksheet PenmanWeather(const WeatherDays& spec = {}) {
  return WithSiteColumns(WeatherWorksheet(spec));
}

// The worked example's worksheet: sunshine hours in an unnamed X3, wind (km per day) in Wind,
// X1 Tmx and X4 Tmn, X5 RHx and X6 RHn.
inline worksheet::Worksheet WorkedExampleWeather(std::int32_t columns = 60) {
  worksheet::Worksheet ws = WeatherWorksheet(
      {.columns = columns, .sunshine = "", .wind = "Wind", .tmax = "Tmx", .tmin = "Tmn", .rhmax = "RHx", .rhmin = "RHn"});
  std::swap(ws.columns[0], ws.columns[2]);
  return WithSiteColumns(std::move(ws));
}

}  // namespace tolvar::dialogues::climatic::testing
