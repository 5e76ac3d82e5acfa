// The value of one body cell from its cell data (statistic, data columns, cells), the cell
// lists of totals and percentage bases, and filling a grid's body with values.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "frontend/tables/engine/fill_cache.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/multiple_response.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {

namespace {

// Parses "a,b,c" of whole numbers into `out` (fast path of cell lists).
void ParseCells(std::string_view list, std::vector<std::int32_t>& out) {
  out.clear();
  const char* p = list.data();
  const char* end = p + list.size();
  while (p < end) {
    // from_chars accepts a minus sign but skips no leading space, so "3, 4,x,5" gives 3 and 5. A
    // number too large for 32 bits is dropped as well, and "12ab" gives 12 because the rest up to
    // the comma is skipped.
    std::int32_t v = 0;
    const auto [next, ec] = std::from_chars(p, end, v);
    if (ec == std::errc{}) out.push_back(v);
    p = next;
    while (p < end && *p != ',') ++p;  // skips items that are not numbers
    if (p < end) ++p;
  }
}

double NumberOr0(std::string_view text) { return conv::ParseNumber(text).value_or(0.0); }

}  // namespace

// Reads "statistic,data columns;cells", or "statistic,cells" when there is no semicolon.
// "2,0,1;4,8" gives statistic 2, data columns "0,1" and cells 4 and 8, while "2,4,8" gives the
// same cells and no data columns. Text without a comma or without a whole number before it throws.
CellDataInfo TablesBackend::GetInfoFromCellDataList(std::string_view rawList) const {
  CellDataInfo info;
  const auto a = rawList.find(',');
  const auto b = rawList.find(';');
  if (a == std::string_view::npos || !ParseWholeNumber(rawList.substr(0, a), info.StatIndex)) {
    throw std::invalid_argument("Type mismatch: cell data \"" + std::string(rawList.substr(0, 40)) + "\"");
  }
  std::string_view list;
  if (b != std::string_view::npos && b > a) {
    info.DataColumnList = rawList.substr(a + 1, b - a - 1);
    list = rawList.substr(b + 1);
  } else {
    list = rawList.substr(a + 1);
  }
  ParseCells(list, info.Cells);
  // A statistic index outside the table is not an error here; ColArray is then simply left as it
  // was made.
  if (info.StatIndex >= 0 && info.StatIndex < static_cast<std::int32_t>(statisticInfo_.size())) {
    info.ColArray = GetColArray(info.StatIndex, info.DataColumnList);
  }
  return info;
}

// Turns a statistic and its data column list into worksheet column numbers. When the statistic
// varies over data columns, the list holds indices into columnLevelInfo_, otherwise the
// statistic's own columns are used. The result is {0} when no index resolves, and later loops
// treat a column below 1 as "count the rows".
std::vector<std::int32_t> TablesBackend::GetColArray(std::int32_t statIndex, std::string_view dataColumnList) const {
  const StatisticInfo& s = Stat(statIndex);
  const auto levelCount = static_cast<std::int32_t>(columnLevelInfo_.size());
  const std::int32_t n = CountListItems(dataColumnList, ',');
  if (s.DataColumnFactor && n > 1) {
    std::vector<std::int32_t> out;
    for (const std::string& item : SplitList(dataColumnList, ',')) {
      std::int32_t a = 0;
      if (!ParseWholeNumber(item, a) || a < 0 || a >= levelCount) continue;
      const ColumnLevelInfo& level = columnLevelInfo_[static_cast<std::size_t>(a)];
      const bool listed = std::find(s.Columns.begin(), s.Columns.end(), level.Column) != s.Columns.end();
      // With several items, a plain level adds its column only if s.Columns does not hold it, and
      // a level with a column list adds that list only if s.Columns does hold its column. Indices
      // that are malformed or out of range are skipped.
      if (!level.UsesColumnList) {
        if (!listed) out.push_back(level.Column);
      } else if (listed) {
        out.insert(out.end(), level.ColumnList.begin(), level.ColumnList.end());
      }
    }
    return out.empty() ? std::vector<std::int32_t>{0} : out;
  }
  if (s.DataColumnFactor) {
    std::int32_t a = 0;
    // A single index is resolved without the check against s.Columns that several items go
    // through.
    if (ParseWholeNumber(dataColumnList, a) && a >= 0 && a < levelCount) {
      const ColumnLevelInfo& level = columnLevelInfo_[static_cast<std::size_t>(a)];
      return level.UsesColumnList ? level.ColumnList : std::vector<std::int32_t>{level.Column};
    }
    return {0};
  }
  if (!s.Columns.empty()) return s.Columns;
  return {s.Column};
}

// Distance between the cells that total and base lists visit. With 3 statistics and 2 column
// levels it is 6, so the lists hold cells 0, 6, 12 and so on. The lower bound of 1 on each factor
// matters because callers use the result as a loop increment, and 0 would never end.
std::int64_t TablesBackend::TotalStep() const {
  if (DoingOneWay) return 1;
  std::int64_t k = std::max(NumStatistics, 1);
  if (bColumnFactor) k *= std::max(NumColumnFactorLevels, 1);
  return k;
}

std::string TablesBackend::GetTotalString() const {
  std::vector<std::int32_t> cells;
  const std::int64_t k = TotalStep();
  for (std::int64_t c = 0; c < GetNewLength(); c += k) cells.push_back(static_cast<std::int32_t>(c));
  return JoinNumbers(cells);
}

// Lists the cells that make up a percentage base: every step-th cell for a negative factor index,
// otherwise those at the wanted levels of that factor. The result is ascending and free of
// repeats. An index past the last factor throws through at().
std::vector<std::int32_t> TablesBackend::BaseCells(std::int32_t factorIndex, const std::vector<std::int32_t>& levels) const {
  std::vector<std::int32_t> cells;
  const std::int64_t k = TotalStep();
  const std::int64_t n = GetNewLength();
  if (factorIndex < 0) {
    for (std::int64_t c = 0; c < n; c += k) cells.push_back(static_cast<std::int32_t>(c));
    return cells;
  }
  const FactorInfo& f = factorInfo_.at(static_cast<std::size_t>(factorIndex));
  if (f.NumLevels <= 0) return cells;
  // Flags instead of the list itself make repeated levels harmless and let levels out of range be
  // ignored.
  std::vector<char> wanted(static_cast<std::size_t>(f.NumLevels), 0);
  for (std::int32_t l : levels) {
    if (l >= 0 && l < f.NumLevels) wanted[static_cast<std::size_t>(l)] = 1;
  }
  // A cell's level is (cell / Stride) % NumLevels, so whole blocks of Stride cells share a level.
  // With Stride 2, 3 levels, 12 cells, step 1 and level 1 wanted, the blocks at 2 and 8 match,
  // giving cells 2, 3, 8 and 9. Stride must be positive, as it is both divisor and increment.
  for (std::int64_t block = 0; block < n; block += f.Stride) {
    if (!wanted[static_cast<std::size_t>((block / f.Stride) % f.NumLevels)]) continue;
    for (std::int64_t c = block; c < block + f.Stride && c < n; c += k) cells.push_back(static_cast<std::int32_t>(c));
  }
  return cells;
}

std::string TablesBackend::GetFactorTotalString(std::int32_t factorIndex, const std::vector<std::int32_t>& levelIndecies) const {
  return JoinNumbers(BaseCells(factorIndex, levelIndecies));
}

// The reverse of BaseCells: finds which levels of a factor a cell list touches. With Stride 2 and
// 3 levels, "3,8" gives only level 1, since 3/2 = 1 and 8/2 = 4, which is 1 modulo 3. Levels come
// out ascending and once each, and the result is false when no cell is in range.
bool TablesBackend::GetLevelIndecies(std::string_view datavalues, std::int32_t factorIndex,
                                     std::vector<std::int32_t>& levelIndecies) const {
  const FactorInfo& f = factorInfo_.at(static_cast<std::size_t>(factorIndex));
  std::vector<std::int32_t> cells;
  ParseCells(datavalues, cells);
  std::vector<char> marked(static_cast<std::size_t>(std::max(f.NumLevels, 0)), 0);
  for (std::int32_t c : cells) {
    if (c >= 0 && c < GetNewLength() && f.NumLevels > 0) marked[static_cast<std::size_t>((c / f.Stride) % f.NumLevels)] = 1;
  }
  levelIndecies.clear();
  for (std::size_t l = 0; l < marked.size(); ++l) {
    if (marked[l]) levelIndecies.push_back(static_cast<std::int32_t>(l));
  }
  return !levelIndecies.empty();
}

// Computes one value from its cell data text. Statistics with MultipleType 0 go through the cached
// summaries, the others through ComputeCell. The two methods call each other, but each passes on
// only the kind the other handles itself, so the calls end.
TotalValue TablesBackend::GetTotalValue(std::string_view rawList) {
  const auto a = rawList.find(',');
  const auto b = rawList.find(';');
  std::int32_t stat = 0;
  if (a == std::string_view::npos || !ParseWholeNumber(rawList.substr(0, a), stat)) {
    throw std::invalid_argument("Type mismatch: cell data \"" + std::string(rawList.substr(0, 40)) + "\"");
  }
  std::string_view dataList, list;
  if (b != std::string_view::npos && b > a) {
    dataList = rawList.substr(a + 1, b - a - 1);
    list = rawList.substr(b + 1);
  } else {
    list = rawList.substr(a + 1);
  }
  const StatisticInfo& s = Stat(stat);
  if (s.MultipleType == 0) {
    // Blank results must stay blank, so scale and origin are applied to real numbers only.
    const auto scaled = [&](TotalValue v) { return v.IsEmpty() ? v : TotalValue::Of(v.number * s.Scale + s.Origin); };
    CellListRef ref;
    ref.text = list;
    if (cache_) return scaled(SummarizedCell(s, stat, dataList, ref));
    // A single value outside a fill: the same computation with a cache of its own.
    cache_ = std::make_unique<FillCache>();
    // The temporary cache has to go on both ways out. A cache_ left behind would make later calls
    // reuse summaries as if a fill were still running.
    try {
      const TotalValue v = SummarizedCell(s, stat, dataList, ref);
      cache_.reset();
      return scaled(v);
    } catch (...) {
      cache_.reset();
      throw;
    }
  }
  std::vector<std::int32_t> cells;
  ParseCells(list, cells);
  // ComputeCell applies scale and origin itself, so its result is returned as it is.
  return ComputeCell(stat, dataList, cells);
}

// Works from the rows of the cells instead of cached summaries, for statistics whose MultipleType
// is not 0. During a fill the row buffers come from the cache, so their storage is reused from
// cell to cell.
TotalValue TablesBackend::ComputeCell(std::int32_t statIndex, std::string_view dataColumnList,
                                      std::span<const std::int32_t> cells) {
  const StatisticInfo& s = Stat(statIndex);
  const auto scaled = [&](TotalValue v) { return v.IsEmpty() ? v : TotalValue::Of(v.number * s.Scale + s.Origin); };
  // This route scales the result itself, which is why it returns before the scaling at the end of
  // this method.
  if (s.MultipleType == 0) return GetTotalValue(std::to_string(statIndex) + "," + std::string(dataColumnList) + ";" +
                                                JoinNumbers(std::vector<std::int32_t>(cells.begin(), cells.end())));
  const std::vector<std::int32_t> cols = GetColArray(statIndex, dataColumnList);
  std::vector<std::int32_t> localRows, localMissing;
  std::vector<std::int32_t>& rows = cache_ ? cache_->rows : localRows;
  std::vector<std::int32_t>& missing = cache_ ? cache_->missing : localMissing;
  SplitRows(cells, cols, rows, missing);

  TotalValue value;
  if (s.MultipleType == 10 || s.MultipleType == 11) {
    // A second statistic over the values of the first one, per level of a factor or per column.
    std::vector<double> collected;
    std::int32_t single = 0;
    if (s.MultipleType == 10) {
      // Levels are numbered from 1 here, unlike the zero-based levels of the cell index
      // arithmetic.
      const std::int32_t levels = worksheet_.LevelCount(s.OverFactorIndex);
      const std::vector<std::int32_t> all = rows;
      for (std::int32_t level = 1; level <= levels; ++level) {
        const std::vector<std::int32_t> subset = RowsWithValue(data_, all, s.OverFactorIndex, level);
        const TotalValue v = ComputeStatistic(s, statIndex, dataColumnList, cells, subset, missing, cols);
        if (!v.IsEmpty()) collected.push_back(v.number);
      }
      single = static_cast<std::int32_t>(collected.size());
    } else {
      // Each column is computed alone and blanks are left out. If three columns give 2, blank and
      // 6, a second statistic of the mean works on 2 and 6 and gives 4.
      for (std::int32_t col : cols) {
        const std::int32_t one[] = {col};
        const TotalValue v = ComputeStatistic(s, statIndex, dataColumnList, cells, rows, missing, one);
        if (!v.IsEmpty()) collected.push_back(v.number);
      }
      single = static_cast<std::int32_t>(cols.size());
    }
    // One value on its own may be shown directly instead of passing through the second statistic.
    // For levels the test counts the values found, but for columns it counts the columns, so
    // blanks there do not reduce it.
    if (s.UseSecondTotalTypeOnSingleValues && single <= 1) {
      value = collected.empty() ? TotalValue::Blank() : TotalValue::Of(collected.front());
    } else if (EmptyCellValue(s.SecondTotalType, static_cast<double>(collected.size()), value)) {
      value = ArrayStatistic(collected, s.SecondTotalType);
    }
  } else {
    value = ComputeStatistic(s, statIndex, dataColumnList, cells, rows, missing, cols);
  }
  return scaled(value);
}

// Finds the denominator of a percentage: the cells that share the given cells' levels of the
// statistic's factor, or the whole table without a valid factor. Kind 0 gives a weighted count and
// kind 1 a weighted sum. For other kinds the result is 0 and the caller works from the rows in
// baseRowsOut.
double TablesBackend::PercentageBase(std::int32_t statIndex, std::string_view dataColumnList,
                                     std::span<const std::int32_t> cells, std::span<const std::int32_t> cols,
                                     std::int32_t kind, const StatisticInfo& s, std::vector<std::int32_t>* baseRowsOut) {
  std::vector<std::int32_t> levels;
  if (s.FactorIndex >= 0 && s.FactorIndex < static_cast<std::int32_t>(factorInfo_.size())) {
    const FactorInfo& f = factorInfo_[static_cast<std::size_t>(s.FactorIndex)];
    std::vector<char> marked(static_cast<std::size_t>(std::max(f.NumLevels, 0)), 0);
    for (std::int32_t c : cells) {
      if (c >= 0 && c < GetNewLength() && f.NumLevels > 0) marked[static_cast<std::size_t>((c / f.Stride) % f.NumLevels)] = 1;
    }
    for (std::size_t l = 0; l < marked.size(); ++l) {
      if (marked[l]) levels.push_back(static_cast<std::int32_t>(l));
    }
  }
  const std::int32_t factor = s.FactorIndex < static_cast<std::int32_t>(factorInfo_.size()) ? s.FactorIndex : -1;
  std::string key;
  // The cache keeps only the number, so a caller that wants the base rows must go past it. The key
  // then stays empty, which also prevents storing the result below.
  if (cache_ && !baseRowsOut) {
    key = std::to_string(statIndex) + "|" + std::string(dataColumnList) + "|" + std::to_string(factor) + "|" +
          JoinNumbers(levels) + "|" + std::to_string(kind);
    if (const auto it = cache_->bases.find(key); it != cache_->bases.end()) return it->second;
  }
  const std::vector<std::int32_t> baseCells = BaseCells(factor < 0 ? -1 : factor, levels);
  std::vector<std::int32_t> baseRows, baseMissing;
  SplitRows(baseCells, cols, baseRows, baseMissing);
  double d = 0;
  if (kind == 0) d = MultiCount(data_, baseRows, cols, s.Weights);
  if (kind == 1) d = MultiSum(data_, baseRows, cols, s.Weights);
  if (baseRowsOut) *baseRowsOut = std::move(baseRows);
  if (cache_ && !key.empty()) cache_->bases.emplace(std::move(key), d);
  return d;
}

// Computes one statistic from rows already split into valid and missing ones. The result is
// unscaled, since ComputeCell may still feed it into a second statistic.
TotalValue TablesBackend::ComputeStatistic(const StatisticInfo& s, std::int32_t statIndex, std::string_view dataColumnList,
                                           std::span<const std::int32_t> cells, std::span<const std::int32_t> rows,
                                           std::span<const std::int32_t> missingRows, std::span<const std::int32_t> cols) {
  const RowWeights weights(data_, s.Weights);
  Sample localSample;
  Sample& sample = cache_ ? cache_->sample : localSample;
  CollectSample(data_, rows, cols, weights, sample);
  double rowsWeight = 0;  // entries without a summary column count rows
  std::int64_t rowCases = 0;
  for (std::int32_t c : cols) {
    // Each entry below 1 counts the rows themselves, so two such entries count every row twice.
    // For cols {0} and row weights 2, 1 and 0, the weight is 3 and the number of cases 2.
    if (c >= 1) continue;
    for (std::int32_t r : rows) {
      const double w = weights(r);
      if (w > 0) {
        rowsWeight += w;
        ++rowCases;
      }
    }
  }
  // Cases are counted unweighted to decide whether the cell is empty, while the count that is
  // shown is the sum of weights.
  const double caseCount = static_cast<double>(sample.values.size()) + static_cast<double>(rowCases);
  const double count = sample.totalWeight + rowsWeight;
  TotalValue empty;
  if (!EmptyCellValue(s.TotalType, caseCount, empty)) return empty;

  const double v = s.RequiredValue;
  const auto sum = [&] {
    double total = 0;
    for (const auto& e : sample.values) total += e.w * e.x;
    return total;
  };
  const auto missingCount = [&]() -> double {
    double total = 0;
    for (std::int32_t r : missingRows) total += std::max(weights(r), 0.0);
    return total;
  };
  const auto rowCount = [&] {
    double total = 0;
    for (std::int32_t r : rows) total += std::max(weights(r), 0.0);
    return total;
  };
  switch (s.TotalType) {
    case kCount:
      if (s.MultipleType == 1 || s.MultipleType == 2) {
        double total = 0;
        // Every listed value is counted separately and the counts are added, so a value that
        // appears twice in CountValue is counted twice.
        for (const std::string& item : SplitList(s.CountValue, ',')) {
          total += MultiCountOfValue(data_, rows, cols, NumberOr0(item), s.Weights, s.UniqueValues != 0);
        }
        return TotalValue::Of(total);
      }
      if (s.MultipleType == 3) {
        // Only rows that have a value in LinkCol take part, and they are weighted by
        // ResponsesWeights instead of Weights.
        const auto linked = RowsWithValues(data_, rows, s.LinkCol);
        return TotalValue::Of(MultiCountDistinct(data_, linked, cols, s.LinkCol, NumberOr0(s.CountValue),
                                                 s.ResponsesWeights, s.UniqueValues != 0));
      }
      return TotalValue::Of(count);
    case kSum: return TotalValue::Of(sum());
    case kMin: return TotalValue::Of(SampleMinimum(sample));
    case kMax: return TotalValue::Of(SampleMaximum(sample));
    case kMean: return TotalValue::Of(SampleMean(sample));
    case kVar: return TotalValue::Of(SampleVariance(sample));
    case kStdDev: return TotalValue::Of(std::sqrt(SampleVariance(sample)));
    case kPercent: {
      // MultipleType 1 to 7 becomes kind 2 to 8, so type 3 is kind 4. That leaves 0 and 1 for
      // plain percentages of a count and of a sum.
      const std::int32_t kind = (s.MultipleType >= 1 && s.MultipleType <= 7) ? s.MultipleType + 1 : (s.HasVariate ? 1 : 0);
      if (kind <= 1) {
        const double d = PercentageBase(statIndex, dataColumnList, cells, cols, kind, s, nullptr);
        const double e = kind == 0 ? count : sum();
        return TotalValue::Of(d == 0 ? 0.0 : 100 * e / d);
      }
      std::vector<std::int32_t> baseRows;
      // Called for its rows only. For these kinds the returned number is 0 and is ignored.
      PercentageBase(statIndex, dataColumnList, cells, cols, kind, s, &baseRows);
      if (baseRows.empty()) return TotalValue::Of(0);
      const MultipleSettings settings{s.CountValue, s.Possibilities, s.UniqueValues != 0, s.HundredType, s.LinkCol,
                                      s.ResponsesWeights};
      return TotalValue::Of(MultiPercentage(data_, rows, baseRows, kind, cols, s.Weights, settings));
    }
    case kPercentile:
      // SortedQuantile relies on ascending values, so the sample has to be sorted first. The same
      // holds for the interquartile range and the median.
      SortSample(sample);
      return TotalValue::Of(SortedQuantile(sample, v));
    case kIqr:
      SortSample(sample);
      return TotalValue::Of(SortedQuantile(sample, 0.75) - SortedQuantile(sample, 0.25));
    case kPrBelow: return TotalValue::Of(SampleProportionBelow(sample, v));
    // Taken as the complement of the share below, so a value equal to v belongs to "at or above".
    case kPrAtOrAbove: return TotalValue::Of(1 - SampleProportionBelow(sample, v));
    case kPctBelow: return TotalValue::Of(100 * SampleProportionBelow(sample, v));
    case kPctAtOrAbove: return TotalValue::Of(100 * (1 - SampleProportionBelow(sample, v)));
    case kTotal: {
      const std::int32_t h = s.HundredType;
      const bool once = s.UniqueValues != 0;
      const auto eachValue = [&](std::string_view list) {
        double total = 0;
        for (const std::string& item : SplitList(list, ',')) {
          total += MultiCountOfValue(data_, rows, cols, NumberOr0(item), s.Weights, once);
        }
        return total;
      };
      const auto numbers = [&](std::string_view list) {
        std::vector<double> out;
        for (const std::string& item : SplitList(list, ',')) out.push_back(NumberOr0(item));
        return out;
      };
      // HundredType selects what the total stands for: 1 adds the row weights, 2 makes one count
      // over the whole value list, and 0 adds a separate count for each value. Any other setting
      // falls through to 0.
      if (s.MultipleType == 1 || s.MultipleType == 2) {
        const std::string& list = s.MultipleType == 1 ? s.CountValue : s.Possibilities;
        if (h == 1) return TotalValue::Of(rowCount());
        if (h == 2) return TotalValue::Of(MultiCountAnyValue(data_, rows, cols, numbers(list), s.Weights));
        if (h == 0) return TotalValue::Of(eachValue(list));
      }
      if (s.MultipleType == 3) {
        if (h == 1) return TotalValue::Of(count);
        const auto linked = RowsWithValues(data_, rows, s.LinkCol);
        if (h == 0) {
          double total = 0;
          for (double x : numbers(s.Possibilities)) {
            total += MultiCountDistinct(data_, linked, cols, s.LinkCol, x, s.ResponsesWeights, once);
          }
          return TotalValue::Of(total);
        }
        if (h == 2) return TotalValue::Of(WeightedCountUnique(data_, linked, s.LinkCol, s.ResponsesWeights));
      }
      return TotalValue::Of(0);
    }
    case kRange: return TotalValue::Of(SampleMaximum(sample) - SampleMinimum(sample));
    case kMedian:
      SortSample(sample);
      return TotalValue::Of(SortedQuantile(sample, 0.5));
    case kMissing: {
      const double m = missingRows.empty() ? 0 : missingCount();
      return m > 0 ? TotalValue::Of(m) : TotalValue::Zero();
    }
    case kAllcount: {
      const double m = missingRows.empty() ? 0 : missingCount();
      if (caseCount > 0 || m > 0) return TotalValue::Of(m + rowCount());
      return TotalValue::Zero();
    }
    default:
      return TotalValue::Of(0);
  }
}

// Finds the cell summaries for a statistic in three steps: the last one used, then by statistic
// and data columns, then by what the summaries depend on. Statistics that differ only in what they
// compute, such as a mean and a sum of the same columns, thus share one set. cache_ must exist.
StatisticCells& TablesBackend::CellsOfStatistic(const StatisticInfo& s, std::int32_t statIndex,
                                                std::string_view dataColumnList) {
  // Neighbouring cells often ask for the same statistic, and this test answers them without
  // building a key string.
  if (cache_->last && cache_->lastStat == statIndex && cache_->lastDataList == dataColumnList) return *cache_->last;
  const std::string statKey = std::to_string(statIndex) + "|" + std::string(dataColumnList);
  auto& byStat = cache_->byStatistic[statKey];
  if (!byStat) {
    const std::vector<std::int32_t> cols = GetColArray(statIndex, dataColumnList);
    // The threshold joins the key only for the "below" and "at or above" statistics, because only
    // their summaries depend on it. The range test needs those enumerators to stay next to each
    // other.
    const bool threshold = s.TotalType >= kPrBelow && s.TotalType <= kPctAtOrAbove;
    const std::string setKey =
        JoinNumbers(cols) + "|" + s.Weights + "|" + (threshold ? conv::CStr(s.RequiredValue) : "");
    auto [entry, made] = cache_->columnSets.try_emplace(setKey);
    StatisticCells& sc = entry->second;
    if (made) {
      sc.cols = cols;
      for (std::int32_t c : sc.cols) {
        // Columns below 1 get an empty span as a placeholder, so that columns and cols keep
        // matching positions.
        sc.columns.push_back(c >= 1 ? data_.Column(c) : std::span<const double>());
        sc.anyRealColumn = sc.anyRealColumn || c >= 1;
      }
      sc.weights.emplace(data_, s.Weights);
      sc.threshold = threshold ? s.RequiredValue : 0;
      sc.step = std::max<std::int64_t>(TotalStep(), 1);
      // Rounds up, with one entry for each step: a length of 12 with step 6 needs 2 entries, a
      // length of 13 needs 3.
      sc.dense.resize(static_cast<std::size_t>((GetNewLength() + sc.step - 1) / sc.step));
      sc.values.reserve(cellRows_.size() * sc.cols.size());  // at most one value a row and column
    }
    // byStatistic and last keep pointers into columnSets, so that container must not move its
    // elements when it grows.
    byStat = &sc;
  }
  cache_->last = byStat;
  cache_->lastStat = statIndex;
  cache_->lastDataList = dataColumnList;
  return *byStat;
}

// Reads the rows of one cell once and keeps both their summary and their single values. The values
// form one unbroken run in sc.values, starting at first and summary.cases long, so one cell must
// be finished before another is started.
void TablesBackend::SummarizeCell(StatisticCells& sc, std::int32_t cell) {
  StatisticCells::Entry& out = sc.At(cell);
  if (out.done) return;
  // Set before the test for exclusion, so an excluded cell counts as done with an empty summary.
  out.done = true;
  out.first = sc.values.size();
  if (cellExcluded_[static_cast<std::size_t>(cell)]) return;
  const RowWeights& weights = *sc.weights;
  CellSummary& sum = out.summary;
  for (std::int32_t r : CellRows(cell)) {
    // A row is missing only when all its real columns hold omitted missing codes. With columns 4
    // and 5, a row lacking only column 4 still counts and gives its value from column 5. Without
    // any real column no row is missing.
    bool missing = sc.anyRealColumn;
    for (std::size_t k = 0; k < sc.cols.size() && missing; ++k) {
      if (sc.cols[k] < 1) continue;
      const int e = data_.MissingCode(DataView::At(sc.columns[k], r));
      missing = e >= 0 && MissingData.Omits(e);
    }
    const double w = std::max(weights(r), 0.0);
    if (missing) {
      ++sum.missRows;
      sum.missW += w;
      continue;
    }
    // Added once a row, however many columns there are, which is what kAllcount needs. Rows of
    // zero weight go no further and add no values.
    sum.rW += w;
    if (!(w > 0)) continue;
    for (std::size_t k = 0; k < sc.cols.size(); ++k) {
      if (sc.cols[k] < 1) {
        sum.rowsW += w;
        ++sum.rowCases;
        continue;
      }
      const double x = DataView::At(sc.columns[k], r);
      // Still needed after the test above: a row may be kept for its other columns, or because its
      // missing code is not omitted, and the missing value itself must not enter the sums.
      if (data_.IsMissing(x)) continue;
      sum.AddValue(x, w, sc.threshold);
      sc.values.push_back({x, w});
    }
  }
}

// Writes the cells of a list into a buffer held by the cache and returns a reference to it. The
// next call overwrites that buffer, so a loop over the result must not call this method again.
const std::vector<std::int32_t>& TablesBackend::ListedCells(const CellListRef& cellList) {
  const auto cellCount = static_cast<std::int64_t>(cellExcluded_.size());
  auto& cells = cache_->cells;
  if (cellList.IsProduct()) {
    cells.clear();
    // Row offsets {0, 6} with column offsets {1, 2} give the cells 1, 2, 7 and 8.
    for (std::int64_t a : cellList.rowOffsets) {
      for (std::int64_t b : cellList.colOffsets) {
        if (a + b >= 0 && a + b < cellCount) cells.push_back(static_cast<std::int32_t>(a + b));
      }
    }
    return cells;  // the layout checked that no offset repeats
  }
  ParseCells(cellList.text, cells);
  // Lists are often in order already, so sorting happens only when needed. "7,2,7" becomes 2 and
  // 7; without this the rows of cell 7 would be added twice.
  if (!std::is_sorted(cells.begin(), cells.end()) || std::adjacent_find(cells.begin(), cells.end()) != cells.end()) {
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  }
  cells.erase(std::remove_if(cells.begin(), cells.end(), [&](std::int32_t c) { return c < 0 || c >= cellCount; }),
              cells.end());
  return cells;
}

// Adds up the summaries of a list's cells and remembers the sum, so several statistics on the same
// cells add them only once. Text lists are found by their text, products of offsets by their
// number in a vector.
MergedCells& TablesBackend::MergedCellsOf(StatisticCells& sc, const CellListRef& cellList) {
  const auto cellCount = static_cast<std::int64_t>(cellExcluded_.size());
  if (!cellList.IsProduct()) {
    auto found = sc.merged.find(cellList.text);
    if (found == sc.merged.end()) {
      MergedCells m;
      for (std::int32_t cell : ListedCells(cellList)) {
        SummarizeCell(sc, cell);
        m.total.Add(sc.At(cell).summary);
      }
      found = sc.merged.emplace(std::string(cellList.text), std::move(m)).first;
    }
    return found->second;
  }
  // A different number of keys means the numbering has changed, so sums stored under the old
  // numbers are dropped.
  if (sc.mergedLines.size() != cellList.keys) {
    sc.mergedLines.assign(static_cast<std::size_t>(cellList.keys), MergedCells{});
    sc.mergedLinesDone.assign(static_cast<std::size_t>(cellList.keys), 0);
  }
  MergedCells& merged = sc.mergedLines[static_cast<std::size_t>(cellList.key)];
  if (!sc.mergedLinesDone[static_cast<std::size_t>(cellList.key)]) {
    sc.mergedLinesDone[static_cast<std::size_t>(cellList.key)] = 1;
    for (std::int64_t a : cellList.rowOffsets) {
      for (std::int64_t b : cellList.colOffsets) {
        // The same range test as in ListedCells. The two must agree, since variances and quantiles
        // return to the single values through that method.
        if (a + b < 0 || a + b >= cellCount) continue;
        SummarizeCell(sc, static_cast<std::int32_t>(a + b));
        merged.total.Add(sc.At(static_cast<std::int32_t>(a + b)).summary);
      }
    }
  }
  return merged;
}

// Computes a statistic with MultipleType 0, mostly from the merged summary. Only variances and
// quantiles go back to the single values. A cache must be in place, and the result is unscaled, so
// callers apply Scale and Origin.
TotalValue TablesBackend::SummarizedCell(const StatisticInfo& s, std::int32_t statIndex,
                                         std::string_view dataColumnList, const CellListRef& cellList) {
  // The cells of this statistic's columns (shared with the other statistics of the same columns).
  StatisticCells& sc = CellsOfStatistic(s, statIndex, dataColumnList);
  // What one cell's rows give: the split into missing rows and rows with a value, then the values.
  const auto summarize = [&](std::int32_t cell) -> StatisticCells::Entry& {
    SummarizeCell(sc, cell);
    return sc.At(cell);
  };
  // The cells of the list, each once (a merged level that holds another may list a cell twice).
  const auto cellsOf = [&]() -> const std::vector<std::int32_t>& { return ListedCells(cellList); };
  MergedCells& merged = MergedCellsOf(sc, cellList);
  const CellSummary& total = merged.total;

  const double caseCount = static_cast<double>(total.cases + total.rowCases);
  TotalValue empty;
  if (!EmptyCellValue(s.TotalType, caseCount, empty)) return empty;
  const double count = total.w + total.rowsW;
  const auto variance = [&] {
    // The squares are kept with the merged cells, so a variance and a standard deviation of the
    // same cells share one pass.
    if (!merged.hasM2) {
      // Two passes, as the standalone routine: squares about the mean of every value of the
      // cells (a one-pass update loses digits on values far from zero).
      const double mean = total.w > 0 ? total.sum / total.w : 0;
      double m2 = 0;
      for (std::int32_t cell : cellsOf()) {
        const StatisticCells::Entry& own = summarize(cell);
        const auto begin = sc.values.begin() + static_cast<std::ptrdiff_t>(own.first);
        for (auto v = begin; v != begin + own.summary.cases; ++v) m2 += v->w * (v->x - mean) * (v->x - mean);
      }
      merged.m2 = m2;
      merged.hasM2 = true;
    }
    // The divisor is the sum of weights less 1, so a total weight of 1 or less gives NaN. The
    // values 1 and 3 with weight 1 have mean 2 and squares 2, giving 2 / (2 - 1) = 2.
    return total.w > 1 ? merged.m2 / (total.w - 1) : std::numeric_limits<double>::quiet_NaN();
  };
  const auto quantile = [&](double p) {
    // Comparing doubles with == is enough here, because a repeated request passes the identical p,
    // such as the 0.75 of the interquartile range.
    for (const auto& [q, v] : merged.quantiles) {
      if (q == p) return v;
    }
    auto& values = cache_->sample.values;
    // The values are gathered in a scratch buffer so that sc.values keeps its order, on which the
    // start of each cell's run depends.
    values.clear();
    values.reserve(sc.values.size());  // once for the fill: a margin holds up to every value
    for (std::int32_t cell : cellsOf()) {
      const StatisticCells::Entry& own = summarize(cell);
      const auto begin = sc.values.begin() + static_cast<std::ptrdiff_t>(own.first);
      values.insert(values.end(), begin, begin + own.summary.cases);
    }
    const double v = SelectQuantile(values, total.w, p, total.min, total.max);
    merged.quantiles.emplace_back(p, v);
    return v;
  };
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  switch (s.TotalType) {
    case kCount: return TotalValue::Of(count);
    case kSum: return TotalValue::Of(total.sum);
    case kMin: return TotalValue::Of(total.cases > 0 ? total.min : kNaN);
    case kMax: return TotalValue::Of(total.cases > 0 ? total.max : kNaN);
    case kMean: return TotalValue::Of(total.w > 0 ? total.sum / total.w : kNaN);
    case kVar: return TotalValue::Of(variance());
    case kStdDev: return TotalValue::Of(std::sqrt(variance()));
    case kPercent: {
      const std::int32_t kind = s.HasVariate ? 1 : 0;
      std::vector<std::int32_t> levels;
      const std::int32_t factor =
          s.FactorIndex >= 0 && s.FactorIndex < static_cast<std::int32_t>(factorInfo_.size()) ? s.FactorIndex : -1;
      // Without a valid factor the levels stay empty and BaseCells returns the whole table as the
      // base.
      if (factor >= 0) {
        // The levels of that factor which the cell covers.
        const FactorInfo& f = factorInfo_[static_cast<std::size_t>(factor)];
        std::vector<char> marked(static_cast<std::size_t>(std::max(f.NumLevels, 0)), 0);
        for (std::int32_t c : cellsOf()) {
          if (f.NumLevels > 0) marked[static_cast<std::size_t>((c / f.Stride) % f.NumLevels)] = 1;
        }
        for (std::size_t l = 0; l < marked.size(); ++l) {
          if (marked[l]) levels.push_back(static_cast<std::int32_t>(l));
        }
      }
      const std::string baseKey = std::to_string(statIndex) + "|" + std::string(dataColumnList) + "|" +
                                  std::to_string(factor) + "|" + JoinNumbers(levels);
      double d = 0;
      if (const auto it = cache_->bases.find(baseKey); it != cache_->bases.end()) {
        d = it->second;
      } else {
        CellSummary base;
        // Base cells may lie outside this cell's own list, so summarize computes those not yet
        // done. Later cells find them ready.
        for (std::int32_t cell : BaseCells(factor, levels)) base.Add(summarize(cell).summary);
        d = kind == 0 ? base.w + base.rowsW : base.sum;
        cache_->bases.emplace(baseKey, d);
      }
      const double e = kind == 0 ? count : total.sum;
      // An empty base gives 0 instead of a division by zero. A count of 5 on a base of 20 gives
      // 25.
      return TotalValue::Of(d == 0 ? 0.0 : 100 * e / d);
    }
    case kPercentile: return TotalValue::Of(quantile(s.RequiredValue));
    case kIqr: return TotalValue::Of(quantile(0.75) - quantile(0.25));
    case kPrBelow: return TotalValue::Of(total.below / total.w);
    case kPrAtOrAbove: return TotalValue::Of(1 - total.below / total.w);
    case kPctBelow: return TotalValue::Of(100 * total.below / total.w);
    case kPctAtOrAbove: return TotalValue::Of(100 * (1 - total.below / total.w));
    case kRange: return TotalValue::Of(total.max - total.min);
    case kMedian: return TotalValue::Of(quantile(0.5));
    case kMissing: return total.missW > 0 ? TotalValue::Of(total.missW) : TotalValue::Zero();
    case kAllcount:
      // Missing and valid rows are added by row weight, so several data columns do not count a row
      // more than once.
      if (caseCount > 0 || total.missW > 0) return TotalValue::Of(total.missW + total.rW);
      return TotalValue::Zero();
    default: return TotalValue::Of(0);
  }
}

void TablesBackend::FillTotals(grid::GridModel& fg, std::int32_t row, std::int32_t col) {
  const std::string_view data = fg.CellDataView(row, col);
  // A cell without cell data is left as it is.
  if (data.empty()) return;
  const std::string text = GetTotalValue(data).Text();  // before the column changes
  fg.SetTextMatrix(row, col, text);
}

// Fills the body of a two-way table under one cache, which lives exactly as long as the fill. The
// scope object drops it on exceptions too, so each fill starts from the current data.
void TablesBackend::FillTwoWayTotals(grid::GridModel& fg) {
  struct CacheScope {
    TablesBackend& self;
    explicit CacheScope(TablesBackend& s) : self(s) { self.cache_ = std::make_unique<FillCache>(); }
    ~CacheScope() { self.cache_.reset(); }
  } scope(*this);
  if (fg.Rows() > fg.FixedRows() && fg.Cols() > fg.FixedCols()) {
    // Old texts are cleared first, because cells without cell data are skipped later and would
    // otherwise keep their previous value.
    fg.SetCell(grid::CellProperty::Text, fg.FixedRows(), fg.FixedCols(), fg.Rows() - 1, fg.Cols() - 1, std::string());
  }
  const bool laidOut = layout_ && layout_->Matches(fg);
  for (std::int32_t r = fg.FixedRows(); r < fg.Rows(); ++r) {
    for (std::int32_t c = fg.FixedCols(); c < fg.Cols(); ++c) {
      if (laidOut) {
        // The cells are the sums of the body row's and the body column's offsets.
        const LayoutLine& row = layout_->bodyRows[static_cast<std::size_t>(r - fg.FixedRows())];
        const LayoutLine& col = layout_->bodyCols[static_cast<std::size_t>(c - fg.FixedCols())];
        // A setting on the column line takes precedence over the one on the row line, for the
        // statistic and for the data columns alike.
        const std::int32_t stat = col.statSet ? col.stat : row.stat;
        const std::string& data = col.dataSet ? col.data : row.data;
        // The direct route needs offsets without repeats, since a product list is not freed of
        // duplicates. Other cells go through their cell data text, where ListedCells or the
        // row-based methods take over.
        if (!row.repeats && !col.repeats && stat >= 0 && stat < NumStatistics && Stat(stat).MultipleType == 0) {
          const StatisticInfo& s = Stat(stat);
          CellListRef ref;
          ref.rowOffsets = row.offsets;
          ref.colOffsets = col.offsets;
          // Numbers each pair of row and column lists uniquely as long as offsetsId stays below
          // colOffsetLists. With 3 row lists and 4 column lists, row 2 and column 3 give 2 * 4 + 3
          // = 11, the last of 12 keys.
          ref.key = static_cast<std::uint64_t>(row.offsetsId) * static_cast<std::uint64_t>(layout_->colOffsetLists) +
                    static_cast<std::uint64_t>(col.offsetsId);
          ref.keys = static_cast<std::uint64_t>(layout_->rowOffsetLists) * static_cast<std::uint64_t>(layout_->colOffsetLists);
          // Lines without offsets are an empty cell list: the text path handles them.
          if (ref.IsProduct()) {
            TotalValue v = SummarizedCell(s, stat, data, ref);
            // Same scaling as in GetTotalValue, which this route does not pass through.
            if (!v.IsEmpty()) v = TotalValue::Of(v.number * s.Scale + s.Origin);
            fg.SetTextMatrix(r, c, v.Text());
            continue;
          }
        }
      }
      FillTotals(fg, r, c);
    }
  }
}

void TablesBackend::FillOneWayTotals(grid::GridModel& fg) {
  struct CacheScope {
    TablesBackend& self;
    explicit CacheScope(TablesBackend& s) : self(s) { self.cache_ = std::make_unique<FillCache>(); }
    ~CacheScope() { self.cache_.reset(); }
  } scope(*this);
  // Must be set before the first cell is filled: it makes TotalStep return 1, and that step is
  // stored in the cached sets when they are made.
  DoingOneWay = true;
  for (std::int32_t r = 1; r < fg.Rows(); ++r) {
    if (!fg.IsSubtotal(r)) continue;
    // Statistics start one column after the factor columns: with 2 factors the first one goes to
    // column 3. Rows that are not subtotals are left untouched.
    for (std::int32_t j = 0; j < NumStatistics; ++j) FillTotals(fg, r, numFactors + 1 + j);
  }
  if (fg.Cols() > numFactors) fg.AutoSizeColumns(numFactors, fg.Cols() - 1);
  ApplyHeaders(fg);
}

}  // namespace tolvar::tables
