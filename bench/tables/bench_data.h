#pragma once
// The benchmark worksheet: 50,175 rows (a worksheet at its limit), factors of 10, 20 and 50
// levels, two variates with 5 % missing values and weights uniform on (0, 2), drawn with
// splitmix64 so that pandas_pivot.py can draw the very same data.

#include <cstdint>

#include "frontend/tables/engine/column_source.h"

namespace tolvar::bench {

inline constexpr std::int32_t kRows = 50175;
inline constexpr std::uint64_t kSeed = 20261213;

class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

inline tables::MemoryColumnSource MakeBenchWorksheet() {
  tables::MemoryColumnSource ws;
  SplitMix64 rng(kSeed);
  std::vector<double> f1, f2, f3, v1, v2, w;
  const double missing = ws.codes[0];
  for (std::int32_t r = 0; r < kRows; ++r) {
    f1.push_back(static_cast<double>(1 + rng.Next() % 10));
    f2.push_back(static_cast<double>(1 + rng.Next() % 20));
    f3.push_back(static_cast<double>(1 + rng.Next() % 50));
    const double a = rng.Uniform(), b = rng.Uniform();
    v1.push_back(rng.Uniform() < 0.05 ? missing : a * 100);
    v2.push_back(rng.Uniform() < 0.05 ? missing : b * 10);
    w.push_back(2 * rng.Uniform());
  }
  const auto labels = [](int n) {
    std::vector<std::string> l;
    for (int i = 1; i <= n; ++i) l.push_back("L" + std::to_string(i));
    return l;
  };
  ws.AddFactor(1, "Region", f1, labels(10));
  ws.AddFactor(2, "Site", f2, labels(20));
  ws.AddFactor(3, "Plot", f3, labels(50));
  ws.AddVariate(4, "Yield", v1);
  ws.AddVariate(5, "Rain", v2);
  ws.AddVariate(6, "Weight", w);
  return ws;
}

// The many-cells worksheet: 50,175 rows, `factors` factors of `levels` levels each (X1, X2,
// ...) and a variate after them, so that the table over all the factors has levels^factors cells.
inline constexpr std::int32_t kWideLevels = 10;

inline tables::MemoryColumnSource MakeWideWorksheet(std::int32_t factors, std::int32_t levels = kWideLevels) {
  tables::MemoryColumnSource ws;
  SplitMix64 rng(kSeed);
  std::vector<std::vector<double>> f(static_cast<std::size_t>(factors));
  std::vector<double> v;
  for (std::int32_t r = 0; r < kRows; ++r) {
    for (auto& column : f) column.push_back(static_cast<double>(1 + rng.Next() % static_cast<std::uint64_t>(levels)));
    v.push_back(100 * rng.Uniform());
  }
  std::vector<std::string> labels;
  for (std::int32_t i = 1; i <= levels; ++i) labels.push_back("L" + std::to_string(i));
  for (std::int32_t i = 0; i < factors; ++i) {
    ws.AddFactor(i + 1, "F" + std::to_string(i + 1), f[static_cast<std::size_t>(i)], labels);
  }
  ws.AddVariate(factors + 1, "Yield", v);
  return ws;
}

}  // namespace tolvar::bench
