#pragma once
// A climatic worksheet of one year's daily weather for the evaporation and heat-sum dialogues'
// tests, from the same fixed-seed generator as the rainfall worksheets (raw std::mt19937
// outputs, no library distribution): named columns of 366 days from 1 January.

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"

namespace tolvar::dialogues::climatic::testing {

struct WeatherDays {
  std::int32_t columns = 60;     // the worksheet's data columns (the rest empty)
  std::uint32_t seed = 20261216;
  // The column names, in order X1 to X6: sunshine hours, wind (km per day), daily maximum and
  // minimum temperatures, daily maximum and minimum relative humidity.
  std::string sunshine = "sunhrs", wind = "wind", tmax = "tmax", tmin = "tmin", rhmax = "RHmax",
              rhmin = "RHmin";
};

inline worksheet::Worksheet WeatherWorksheet(const WeatherDays& spec = {}) {
  worksheet::Worksheet ws = EmptyClimaticWorksheet(spec.columns);
  const std::string names[6] = {spec.sunshine, spec.wind, spec.tmax, spec.tmin, spec.rhmax, spec.rhmin};
  for (std::size_t c = 0; c < 6; ++c) {
    ws.columns[c].type = worksheet::kVariate;
    ws.columns[c].name = names[c];
  }
  std::mt19937 raw(spec.seed);
  const auto unit = [&raw] { return raw() / 4294967296.0; };
  const auto oneDecimal = [](double value) { return std::round(value * 10.0) / 10.0; };
  for (std::int32_t day = 1; day <= 366; ++day) {
    const double season = std::cos(2.0 * 3.141592653589793 * (day - 15) / 366.0);  // 1 in January
    const double tmax = oneDecimal(28.0 + 4.0 * season + 6.0 * (unit() - 0.5));
    const double tmin = oneDecimal(tmax - 8.0 - 6.0 * unit());
    const double rhmax = std::round(70.0 + 25.0 * unit());
    const double values[6] = {oneDecimal(4.0 + 6.0 * unit()), std::round(80.0 + 240.0 * unit()), tmax, tmin,
                              rhmax, std::round(rhmax - 20.0 - 30.0 * unit())};
    for (std::size_t c = 0; c < 6; ++c) ws.columns[c].values.push_back(values[c]);
  }
  return ws;
}

}  // namespace tolvar::dialogues::climatic::testing
