#pragma once
// A climatic worksheet holding the Markov columns as the server's macros leave them, for the
// Markov dialogues' tests: 30 years of daily rainfall in X1-X30 (rain_worksheet.h), then from
// X31 on one named column of 366 days for each name asked for (chances between 0 and 1 from a
// fixed seed), then, when shapes are given, the column estk holding them.
//
//   MarkovWorksheet({.names = kFittedOrder1, .shapes = {0.72}})   // f_rd f_rr, estk 0.72

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"

namespace tolvar::dialogues::climatic::markov::testing {

using climatic::testing::RainWorksheet;
using climatic::testing::RainYears;
using climatic::testing::SheetView;

struct MarkovColumns {
  std::vector<std::string> names = {};  // X31, X32, ...
  std::vector<double> shapes = {};      // estk, after them; none: no estk
  std::int32_t years = 30;              // rain in X1 to X<years>
  std::int32_t columns = 100;
};

inline const std::vector<std::string> kPreparedOrders012 = {"l_r", "l_rr", "l_rd", "l_rrr", "l_rrd", "l_rdr", "l_rdd"};
inline const std::vector<std::string> kPreparedAmounts01 = {"tr", "trr", "trd"};
inline const std::vector<std::string> kFittedOrder0 = {"f_r"};
inline const std::vector<std::string> kFittedOrder1 = {"f_rr", "f_rd"};
inline const std::vector<std::string> kFittedOrder2 = {"f_rrr", "f_rrd", "f_rdr", "f_rdd"};

inline worksheet::Worksheet MarkovWorksheet(const MarkovColumns& spec = {}) {
  worksheet::Worksheet ws = RainWorksheet({.years = spec.years, .columns = spec.columns});
  std::mt19937 raw(20261216);
  std::size_t at = 30;
  for (const std::string& name : spec.names) {
    worksheet::Column& column = ws.columns[at++];
    column.type = worksheet::kVariate;
    column.name = name;
    for (std::int32_t day = 1; day <= 366; ++day)
      column.values.push_back(std::round(raw() / 4294967296.0 * 1000) / 1000);
  }
  if (!spec.shapes.empty()) {
    worksheet::Column& estk = ws.columns[at];
    estk.type = worksheet::kVariate;
    estk.name = "estk";
    estk.values = spec.shapes;
  }
  return ws;
}

}  // namespace tolvar::dialogues::climatic::markov::testing
