#pragma once
// Internal to the table engine: what one cell's rows contribute to a statistic, so that a
// margin or merged level adds up the summaries of its cells instead of visiting their rows.

#include <cstdint>
#include <functional>
#include <string_view>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/tables/engine/statistics.h"

namespace tolvar::tables {

struct CellSummary {
  double w = 0;      // weight of the present values
  double sum = 0;    // sum of weight x value
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  double below = 0;  // weight of the values below the statistic's threshold
  std::int64_t cases = 0;      // present values with a weight above 0
  double rowsW = 0;            // rows counted by entries without a summary column
  std::int64_t rowCases = 0;
  double rW = 0;               // weight of the rows with a value
  double missW = 0;            // weight of the missing rows
  std::int64_t missRows = 0;

  void AddValue(double x, double weight, double threshold) {
    ++cases;
    w += weight;
    sum += weight * x;
    if (x < min) min = x;
    if (x > max) max = x;
    if (x < threshold) below += weight;
  }

  // Adds another cell's counts, sums and extremes.
  void Add(const CellSummary& o) {
    w += o.w;
    sum += o.sum;
    cases += o.cases;
    if (o.min < min) min = o.min;
    if (o.max > max) max = o.max;
    below += o.below;
    rowsW += o.rowsW;
    rowCases += o.rowCases;
    rW += o.rW;
    missW += o.missW;
    missRows += o.missRows;
  }
};

// The cells of a body cell: its cell list text, or (from the layout) every sum of a row
// offset and a column offset, named by `key`.
struct CellListRef {
  std::string_view text;
  std::span<const std::int64_t> rowOffsets, colOffsets;
  std::uint64_t key = 0;   // which offset lists, below `keys`
  std::uint64_t keys = 0;
  bool IsProduct() const { return text.empty() && !rowOffsets.empty(); }
};

// Heterogeneous lookup of cell lists by their text.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The hash of a list of numbers or pointers (a layout line's offsets, a line's formats).
struct SequenceHash {
  template <typename T>
  std::size_t operator()(const std::vector<T>& items) const {
    std::size_t h = items.size();
    for (const T& item : items) h = h * 1000003u ^ std::hash<T>{}(item);
    return h;
  }
};

// A cell list's merged summary, kept for every statistic that reads the same columns.
struct MergedCells {
  CellSummary total;
  bool hasM2 = false;
  double m2 = 0;  // sum of weight x squared deviation from the mean, once computed
  std::vector<std::pair<double, double>> quantiles;  // (p, value)
};

// The summaries and present values of the cells for one set of summary columns, weights and
// threshold (shared by the count, mean, spread and quantiles of the same columns), made on
// first use. Table cells are the multiples of `step`, kept densely; other cells go to a map.
struct StatisticCells {
  std::vector<std::int32_t> cols;
  std::vector<std::span<const double>> columns;
  bool anyRealColumn = false;
  std::optional<RowWeights> weights;
  double threshold = 0;
  std::int64_t step = 1;
  struct Entry {
    bool done = false;
    CellSummary summary;
    std::size_t first = 0;  // the cell's present values: values[first .. first + summary.cases)
  };
  std::vector<WeightedValue> values;
  std::vector<Entry> dense;
  std::unordered_map<std::int32_t, Entry> other;
  std::unordered_map<std::string, MergedCells, TextHash, std::equal_to<>> merged;  // by cell list text
  // By the layout's row and column offset lists (key = row list x column lists + column list).
  std::vector<MergedCells> mergedLines;
  std::vector<char> mergedLinesDone;

  Entry& At(std::int32_t cell) {
    const std::int64_t q = cell / step;
    if (q * step == cell && static_cast<std::size_t>(q) < dense.size()) return dense[static_cast<std::size_t>(q)];
    return other[cell];
  }
};

}  // namespace tolvar::tables
