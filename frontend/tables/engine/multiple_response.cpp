/*
 * Computes weighted counts of values spread over several columns, and the percentages built on
 * them. MultiPercentage takes a numerator e from the cell's rows and a denominator d from the base
 * rows; `kind` selects the way of counting and hundredType the base. The counting functions above
 * it supply most of both and can be called on their own. In kinds 4 and 7 the rows are first
 * exchanged for the response rows linked to them, and the distinct counts run over those.
 */
#include "frontend/tables/engine/multiple_response.h"

#include <unordered_set>
#include <vector>

#include "frontend/tables/engine/lists.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {

namespace {

// A text that is no number reads as 0. In Numbers such an item therefore stays in the result as a
// 0, instead of being skipped as ParseIntList does.
double Number(std::string_view text) { return conv::ParseNumber(text).value_or(0.0); }

std::vector<double> Numbers(std::string_view list) {
  std::vector<double> out;
  for (const std::string& item : SplitList(list, ',')) out.push_back(Number(item));
  return out;
}

// The response rows whose link column holds one of the respondents' row numbers.
std::vector<std::int32_t> Linked(const DataView& data, RowList respondents, std::int32_t linkCol) {
  return RowsWithValues(data, respondents, linkCol);
}

}  // namespace

// Without `once` a row adds its weight for every column that holds the value; with it, the break
// stops at the first. A row of weight 2 with the value in two columns adds 4 or 2.
double MultiCountOfValue(const DataView& data, RowList rows, ColList cols, double value, std::string_view weight, bool once) {
  const RowWeights w(data, weight);
  double total = 0;
  for (std::int32_t r : rows) {
    for (std::int32_t c : cols) {
      if (DataView::At(data.Column(c), r) == value) {
        total += w(r);
        if (once) break;
      }
    }
  }
  return total;
}

// A row adds its weight at most once, however many columns or values match. That makes this a
// count of rows, where MultiCountOfValue can count responses.
double MultiCountAnyValue(const DataView& data, RowList rows, ColList cols, std::span<const double> values,
                          std::string_view weight) {
  const RowWeights w(data, weight);
  double total = 0;
  for (std::int32_t r : rows) {
    bool hit = false;
    for (std::int32_t c : cols) {
      const double x = DataView::At(data.Column(c), r);
      for (double v : values) hit = hit || x == v;
      if (hit) break;
    }
    if (hit) total += w(r);
  }
  return total;
}

// Here each response is a row of its own, so only the first of cols is read, and keyCol tells
// which rows belong together. With `once`, take three matching rows of one key with weights 0, 2
// and 3: the first adds 0 and leaves the key open, the second adds 2 and closes it, the third is
// skipped, so the total is 2.
double MultiCountDistinct(const DataView& data, RowList rows, ColList cols, std::int32_t keyCol, double value,
                          std::string_view weight, bool once) {
  if (cols.empty()) return 0;
  const RowWeights w(data, weight);
  const auto column = data.Column(cols.front());
  const auto keys = data.Column(keyCol);
  std::unordered_set<double> seen;  // key values of the rows counted so far
  double total = 0;
  for (std::int32_t r : rows) {
    if (DataView::At(column, r) != value) continue;
    const double key = DataView::At(keys, r);
    const double weightOfRow = w(r);
    if (once) {
      if (seen.count(key)) continue;
      if (weightOfRow > 0) seen.insert(key);  // a respondent counts once it weighs something
    }
    total += weightOfRow;
  }
  return total;
}

// Values are told apart by their text from conv::CStr, so numbers with the same text count as one.
// The first row of a value settles its weight, even when that is 0, unlike in MultiCountDistinct.
double WeightedCountUnique(const DataView& data, RowList rows, std::int32_t col, std::string_view weight) {
  const RowWeights w(data, weight);
  const auto column = data.Column(col);
  std::unordered_set<std::string> seen;
  double total = 0;
  for (std::int32_t r : rows) {
    const double x = DataView::At(column, r);
    if (x != x) continue;  // a row outside the column holds nothing
    if (seen.insert(conv::CStr(x)).second) total += w(r);
  }
  return total;
}

double MultiPercentage(const DataView& data, RowList cellRows, RowList baseRows, std::int32_t kind, ColList cols,
                       std::string_view weight, const MultipleSettings& s) {
  const double v = Number(s.countValue);
  const std::vector<double> possible = Numbers(s.possibilities);
  const bool u = s.uniqueValues;
  const std::int32_t h = s.hundredType;
  // Sums a count over the listed values. Any `once` inside applies to one value at a time, so a
  // row of weight 1 holding both 1 and 2 adds 2 for the values 1 and 2.
  const auto eachPossible = [&](auto count) {
    double total = 0;
    for (double x : possible) total += count(x);
    return total;
  };
  double d = 0, e = 0;
  switch (kind) {
    case 0:
      d = MultiCount(data, baseRows, cols, weight);
      e = MultiCount(data, cellRows, cols, weight);
      break;
    case 1:
      d = MultiSum(data, baseRows, cols, weight);
      e = MultiSum(data, cellRows, cols, weight);
      break;
    // The possibilities are column numbers here, not values: the base looks for v in those
    // columns, the cell in cols. Base 0 counts every match, base 1 weighs all base rows, and base
    // 2 weighs the rows that hold v at least once.
    case 2: {
      const std::vector<std::int32_t> possibleColumns = ListToColumnNumbers(s.possibilities);
      const double values[] = {v};
      if (h == 0) d = MultiCountOfValue(data, baseRows, possibleColumns, v, weight, false);
      if (h == 1) d = WeightedCount(data, baseRows, weight);
      if (h == 2) d = MultiCountAnyValue(data, baseRows, possibleColumns, values, weight);
      e = MultiCountOfValue(data, cellRows, cols, v, weight, u);
      break;
    }
    case 3:
      if (h == 0) d = eachPossible([&](double x) { return MultiCountOfValue(data, baseRows, cols, x, weight, u); });
      if (h == 1) d = MultiCount(data, baseRows, cols, weight);
      if (h == 2) d = MultiCountAnyValue(data, baseRows, cols, possible, weight);
      // A positive count value asks for that value alone; zero or less asks for all the
      // possibilities together. Kinds 4, 6 and 7 make the same choice.
      e = v > 0 ? MultiCountOfValue(data, cellRows, cols, v, weight, u)
                : eachPossible([&](double x) { return MultiCountOfValue(data, cellRows, cols, x, weight, u); });
      break;
    // Each response row carries its respondent in linkCol, so that column serves both to find the
    // rows and as the key of the distinct count. Weights for linked rows come from
    // responsesWeights, not from `weight`.
    case 4: {
      const auto linkedBase = Linked(data, baseRows, s.linkCol);
      const auto linkedCell = Linked(data, cellRows, s.linkCol);
      const auto distinct = [&](const std::vector<std::int32_t>& rows, double x, bool once) {
        return MultiCountDistinct(data, rows, cols, s.linkCol, x, s.responsesWeights, once);
      };
      if (h == 0) d = eachPossible([&](double x) { return distinct(linkedBase, x, u); });
      if (h == 1) d = MultiCount(data, baseRows, cols, weight);
      if (h == 2) d = WeightedCountUnique(data, linkedBase, s.linkCol, s.responsesWeights);
      e = v > 0 ? distinct(linkedCell, v, u) : eachPossible([&](double x) { return distinct(linkedCell, x, u); });
      break;
    }
    case 5: {
      const double values[] = {v};
      // Base 0 counts every match whatever uniqueValues says, while base 1 follows it as the
      // numerator does. With uniqueValues off the two are equal.
      if (h == 0) d = MultiCountOfValue(data, baseRows, cols, v, weight, false);
      if (h == 1) d = MultiCountOfValue(data, baseRows, cols, v, weight, u);
      if (h == 2) d = MultiCountAnyValue(data, baseRows, cols, values, weight);
      e = MultiCountOfValue(data, cellRows, cols, v, weight, u);
      break;
    }
    // Base 0 follows uniqueValues and base 1 counts a row once per value. Say v is 1, uniqueValues
    // is off and two base rows weigh 1 each, one with the value in two columns and one in a single
    // column: base 0 is 3, bases 1 and 2 are 2.
    case 6: {
      const double values[] = {v};
      if (v > 0) {
        if (h == 0) d = MultiCountOfValue(data, baseRows, cols, v, weight, u);
        if (h == 1) d = MultiCountOfValue(data, baseRows, cols, v, weight, true);
        if (h == 2) d = MultiCountAnyValue(data, baseRows, cols, values, weight);
        e = MultiCountOfValue(data, cellRows, cols, v, weight, u);
      } else {
        if (h == 0) d = eachPossible([&](double x) { return MultiCountOfValue(data, baseRows, cols, x, weight, u); });
        // Once per value, not once per row: a row holding two of the possible values adds its
        // weight twice here, but only once in base 2.
        if (h == 1) d = eachPossible([&](double x) { return MultiCountOfValue(data, baseRows, cols, x, weight, true); });
        // Responding respondents: the base rows that hold any of the counted values.
        if (h == 2) d = MultiCountAnyValue(data, baseRows, cols, possible, weight);
        e = eachPossible([&](double x) { return MultiCountOfValue(data, cellRows, cols, x, weight, u); });
      }
      break;
    }
    // Follows the pattern of kind 6, with the cell and bases 0 and 1 counted over linked response
    // rows. There `once` means once per respondent key, not once per row.
    case 7: {
      const auto linkedBase = Linked(data, baseRows, s.linkCol);
      const auto linkedCell = Linked(data, cellRows, s.linkCol);
      const auto distinct = [&](const std::vector<std::int32_t>& rows, double x, bool once) {
        return MultiCountDistinct(data, rows, cols, s.linkCol, x, s.responsesWeights, once);
      };
      const double values[] = {v};
      if (v > 0) {
        if (h == 0) d = distinct(linkedBase, v, u);
        if (h == 1) d = distinct(linkedBase, v, true);
        if (h == 2) d = MultiCountAnyValue(data, baseRows, cols, values, weight);
        e = distinct(linkedCell, v, u);
      } else {
        if (h == 0) d = eachPossible([&](double x) { return distinct(linkedBase, x, u); });
        if (h == 1) d = eachPossible([&](double x) { return distinct(linkedBase, x, true); });
        if (h == 2) d = MultiCountAnyValue(data, baseRows, cols, possible, weight);
        e = eachPossible([&](double x) { return distinct(linkedCell, x, u); });
      }
      break;
    }
    default:
      return 0;
  }
  // A zero base gives 0 instead of a division by zero. It also covers a hundredType outside 0 to 2
  // in kinds 2 to 7, where d keeps its initial 0. With e = 3 and d = 12 the result is 25.
  return d == 0 ? 0 : 100 * e / d;
}

}  // namespace tolvar::tables
