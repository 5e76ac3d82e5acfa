/*
 * Turns a column from one kind into another in place. A variate keeps its values in `numbers`, a
 * text column in `texts`, and a factor keeps level codes counted from 1 in `numbers`, which point
 * into `levelValues` or `labels`. ChangeColumnKind checks that the column may be edited and then
 * chains the single conversions, which each accept one source kind and return false on another.
 * Row labels also involve the data set, which counts them and keeps them in front. The remaining
 * functions name, reorder and explain the levels of a factor.
 */
#include "converter/core/kind_conversions.h"

#include "converter/core/cell_text.h"
#include "converter/core/dataset_editing.h"
#include "converter/core/errors.h"
#include "converter/core/number_text.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace tolvar::converter {
namespace {

// The conversions treat a number at or below this value as missing, not just one equal to it.
double MissingOf(const DataColumn& c) { return c.dataSet != nullptr ? c.dataSet->missingValue : kMissingValue; }
// A column outside a data set has no settings to ask and gets sorted labels.
bool SortLabels(const DataColumn& c) { return c.dataSet == nullptr || c.dataSet->settings.sortLabels; }

// The Convert functions call this after their last possible refusal, so a refusal of their own
// leaves the column unmarked and unaltered.
void StartConversion(DataColumn& column) { MarkColumnChanged(column, true); }

std::int32_t LongestText(const TextValues& texts) {
  std::size_t longest = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) longest = std::max(longest, Utf8Length(texts[i]));
  return static_cast<std::int32_t>(longest);
}

// Leaves `levelCount` alone: the caller sets it for the new kind. The level kind goes back to
// codes only, because the other two kinds would point into lists that are now empty.
void ClearLevels(DataColumn& column) {
  column.levelValues.clear();
  column.levelValues.shrink_to_fit();
  column.labels.clear();
  column.labels.shrink_to_fit();
  column.labelWidth = 0;
  column.levelKind = LevelKind::CodesOnly;
}

bool AtMostOneLabelColumn(const DataColumn& column) {
  return column.dataSet != nullptr && column.dataSet->labelColumnCount == 1;
}

// The numbers of a variate or factor give way to the texts made from them.
void BecomeText(DataColumn& column, TextValues texts) {
  // The texts must be complete before the call, as the numbers they were made from go first.
  column.numbers = {};
  column.texts = std::move(texts);
  column.kind = ColumnKind::Text;
  column.displayFormat = DisplayFormat::General;
  column.itemSize = 91;
  // In a text column `levelCount` holds the length of the longest text, counted in characters
  // rather than bytes.
  column.levelCount = LongestText(column.texts);
}

// A data set has at most two row-label columns, and they stand first.
bool MakeRowLabels(DataColumn& column, ColumnKind from, ColumnKind to, DisplayFormat format) {
  // Refuses a column without a data set, one of another kind, and a third row-label column.
  DataSet* ds = column.dataSet;
  if (ds == nullptr || ds->labelColumnCount >= 2 || column.kind != from) return false;
  column.kind = to;
  column.displayFormat = format;
  // The column already has its new kind while it moves and gets the old one back if the move is
  // refused. The count rises only after a successful move.
  if (!MoveColumn(*ds, column.position, 1)) {
    column.kind = from;
    return false;
  }
  ++ds->labelColumnCount;
  return true;
}

// The column stays where it stands; just its kind and the data set's count change. The count must
// drop here, or the data set would refuse a later row-label column for want of room.
bool LeaveRowLabels(DataColumn& column, ColumnKind from, ColumnKind to) {
  if (column.kind != from) return false;
  column.kind = to;
  if (column.dataSet != nullptr) --column.dataSet->labelColumnCount;
  return true;
}

}  // namespace

bool ConvertTextColumnToNumbers(ConverterState& state, DataColumn& column) {
  if (column.kind != ColumnKind::Text) return false;
  StartConversion(column);
  const double missing = MissingOf(column);
  // Each row starts as missing, so an empty text needs no work and causes no warning.
  std::vector<double> numbers(column.texts.size(), missing);
  for (std::size_t i = 0; i < column.texts.size(); ++i) {
    const std::string_view text = column.texts[i];
    if (text.empty()) continue;
    bool changed = false;
    // The parser reports through `changed` when the number does not simply stand for the text;
    // such a row is named in a warning, with rows counted from 1.
    numbers[i] = ParseNumberText(text, missing, state.options.textToNumberMode, &changed);
    if (changed) state.warnings.ColumnWarning(column.name, static_cast<long>(i + 1), text, numbers[i], missing);
  }
  column.numbers = std::move(numbers);
  column.texts = TextValues();
  column.kind = ColumnKind::Variate;
  column.displayFormat = DisplayFormat::SignificantDigits;
  column.decimals = -1;
  column.itemSize = 25;
  // Until now this held the length of the longest text, which means nothing for a variate.
  column.levelCount = 0;
  return true;
}

// With `useLevelValues` a code gives way to the value of its level; otherwise the codes themselves
// become the values.
bool ConvertFactorToVariate(DataColumn& column, bool useLevelValues) {
  if (column.kind != ColumnKind::Factor) return false;
  StartConversion(column);
  if (useLevelValues && !column.levelValues.empty()) {
    const auto n = static_cast<double>(column.levelValues.size());
    for (double& v : column.numbers) {
      // With level values 10, 20 and 50, code 3 becomes 50. Missing values, fractions and codes
      // beyond the list have no level and stay as they are.
      if (v >= 1 && v <= n && v == std::floor(v)) v = column.levelValues[static_cast<std::size_t>(v) - 1];
    }
  }
  // Only now, as the loop above still reads the level values.
  ClearLevels(column);
  column.levelCount = 0;
  column.kind = ColumnKind::Variate;
  column.itemSize = 25;
  // Just the general format is replaced; a format chosen for the numbers, such as a date format,
  // survives the conversion.
  if (column.displayFormat == DisplayFormat::General) column.displayFormat = DisplayFormat::SignificantDigits;
  return true;
}

// With `distinctValues` each different value becomes a level; without it the numbers, rounded, are
// themselves the codes.
bool ConvertVariateToFactor(DataColumn& column, bool distinctValues) {
  if (column.kind != ColumnKind::Variate) return false;
  const double missing = MissingOf(column);
  std::int32_t levels = 0;
  std::vector<double> levelValues;
  bool storeLevelValues = false;
  if (distinctValues) {
    std::unordered_map<double, std::int32_t> index;
    std::vector<double> distinct;
    for (double v : column.numbers) {
      if (v <= missing) continue;
      // A new value gets the next index in order of appearance; a repeated one leaves the map
      // alone.
      if (index.emplace(v, static_cast<std::int32_t>(distinct.size())).second) {
        distinct.push_back(v);
        // The column has not been touched yet, so this refusal leaves it a whole variate.
        if (distinct.size() * sizeof(double) > kMaxAllocationBytes) return false;
      }
    }
    // With nothing but missing values there are no levels to find: the factor gets 2 levels
    // without values, and its rows stay missing.
    if (distinct.empty()) {
      StartConversion(column);
      levels = 2;
    } else {
      // Sorting moves the values, so the map must be rewritten to the new places before the codes
      // are taken from it. The values 30, 10, 30, 20 are found as 30, 10, 20, sorted to 10, 20,
      // 30, and the rows become 3, 1, 3, 2.
      if (SortLabels(column) && distinct.size() >= 2) {
        std::sort(distinct.begin(), distinct.end());
        for (std::size_t k = 0; k < distinct.size(); ++k) index[distinct[k]] = static_cast<std::int32_t>(k);
      }
      StartConversion(column);
      for (double& v : column.numbers)
        if (v > missing) v = index[v] + 1;
      levels = static_cast<std::int32_t>(distinct.size());
      // Values that are exactly 1, 2, 3 and so on equal their own codes and need no list; 1, 2, 4
      // do need one, as the third differs from 3.
      for (std::size_t k = 0; k < distinct.size(); ++k)
        if (distinct[k] != static_cast<double>(k + 1)) storeLevelValues = true;
      if (storeLevelValues) levelValues = std::move(distinct);
    }
  } else {
    double largest = 0;
    bool any = false;
    // A column without a single value is refused here, before anything changes, as no largest code
    // could be found.
    for (double v : column.numbers)
      if (v > missing) any = true;
    if (!any) return false;
    StartConversion(column);
    for (double& v : column.numbers) {
      if (v <= missing) continue;
      // Rounds halves up and lifts whatever falls below 1 to the first level: 2.5 becomes 3, while
      // 0.3 and -4 become 1.
      v = std::floor(v + 0.5);
      if (v <= 1) v = 1;
      largest = std::max(largest, v);
    }
    // The rounded number may exceed what a 32-bit count can hold, and casting it then would be
    // undefined.
    levels = largest > 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(largest);
  }
  // Must come before the new level values are stored, since it empties that list. It also leaves
  // the level kind at codes only, which is right when none are stored.
  ClearLevels(column);
  column.levelCount = levels;
  if (storeLevelValues) {
    column.levelValues = std::move(levelValues);
    column.levelKind = LevelKind::LevelValues;
  }
  column.itemSize = 41;
  column.kind = ColumnKind::Factor;
  return true;
}

// Gives each different text a level with that text as its label. The rows first get provisional
// codes in order of appearance, which are translated once the labels have their final order.
bool ConvertTextToFactor(DataColumn& column, bool ignoreCase, bool trim) {
  if (column.kind != ColumnKind::Text) return false;
  const double missing = MissingOf(column);
  std::vector<std::string> labels;
  std::unordered_map<std::string, std::int32_t> index;
  // -1 marks a row without a label, which ends up missing.
  std::vector<std::int32_t> codes(column.texts.size(), -1);
  for (std::size_t i = 0; i < column.texts.size(); ++i) {
    std::string label = trim ? TrimSpaces(column.texts[i], kMaxTextLength) : std::string(column.texts[i]);
    // The cut comes before the lookup, so texts that differ only beyond the label length share one
    // level.
    label = std::string(Utf8Prefix(label, kMaxLabelLength));
    if (label.empty() || label == " ") continue;
    // The key may be lower case, but the label keeps the spelling met first: "Red" followed by
    // "red" gives one level called "Red".
    std::string key = ignoreCase ? conv::AsciiLower(label) : label;
    auto [it, added] = index.emplace(std::move(key), static_cast<std::int32_t>(labels.size()));
    if (added) {
      labels.push_back(std::move(label));
      if (labels.size() * 41 > kMaxAllocationBytes) return false;
    }
    codes[i] = it->second;
  }
  StartConversion(column);
  // Maps a provisional code to its final place; without sorting each code maps to itself.
  std::vector<std::int32_t> position(labels.size());
  std::iota(position.begin(), position.end(), 0);
  if (SortLabels(column) && labels.size() >= 2) {
    std::vector<std::int32_t> order(labels.size());
    std::iota(order.begin(), order.end(), 0);
    // Only the first 90 bytes are compared. Labels alike that far keep their order of appearance,
    // thanks to the stable sort.
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
      const auto& x = labels[static_cast<std::size_t>(a)];
      const auto& y = labels[static_cast<std::size_t>(b)];
      // Ignoring case, labels order as their lower-case forms do.
      return ignoreCase ? conv::AsciiLower(std::string_view(x).substr(0, 90)) < conv::AsciiLower(std::string_view(y).substr(0, 90))
                        : x.compare(0, 90, y, 0, 90) < 0;
    });
    // `order` lists old places by new rank and `position` is its inverse. The labels pear, apple,
    // fig give the order 1, 2, 0 and the positions 2, 0, 1, so a row with pear, provisional code
    // 0, ends with code 3.
    std::vector<std::string> sorted(labels.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
      sorted[k] = std::move(labels[static_cast<std::size_t>(order[k])]);
      position[static_cast<std::size_t>(order[k])] = static_cast<std::int32_t>(k);
    }
    labels = std::move(sorted);
  }
  column.numbers.assign(codes.size(), missing);
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] >= 0) column.numbers[i] = position[static_cast<std::size_t>(codes[i])] + 1;
  column.texts = TextValues();
  ClearLevels(column);
  column.kind = ColumnKind::Factor;
  column.itemSize = 41;
  column.decimals = -1;
  // No row had a usable text: as with an empty variate, the factor gets 2 levels without labels
  // and all its rows are missing.
  if (labels.empty()) {
    column.levelCount = 2;
    column.displayFormat = DisplayFormat::SignificantDigits;
    return true;
  }
  column.levelCount = static_cast<std::int32_t>(labels.size());
  std::size_t width = 0;
  for (const auto& l : labels) width = std::max(width, Utf8Length(l));
  column.labels = std::move(labels);
  column.labelWidth = static_cast<std::int32_t>(width);
  column.levelKind = LevelKind::TextLabels;
  column.displayFormat = DisplayFormat::General;
  // Must come last, because the reordering works on a finished factor: its kind, level count,
  // labels and codes. Alphabetical order is thereby replaced by the order of days, months or
  // compass points where the labels are such names.
  if (SortLabels(column)) OrderLabelsByNameTable(column);
  return true;
}

bool ConvertVariateToText(DataColumn& column) {
  if (column.kind != ColumnKind::Variate) return false;
  StartConversion(column);
  const double missing = MissingOf(column);
  // Fetched while the column still has its number format, which BecomeText resets.
  const DateStyle date = ColumnDateStyle(column);
  TextValues texts(column.numbers.size());
  for (std::size_t i = 0; i < column.numbers.size(); ++i) {
    if (column.numbers[i] <= missing) continue;
    texts.Set(i, FormatNumberText(column.numbers[i], column.displayFormat, column.decimals, missing, date));
  }
  BecomeText(column, std::move(texts));
  return true;
}

bool ConvertFactorToText(DataColumn& column) {
  if (column.kind != ColumnKind::Factor) return false;
  StartConversion(column);
  const double missing = MissingOf(column);
  const DateStyle date = ColumnDateStyle(column);
  TextValues texts(column.numbers.size());
  for (std::size_t i = 0; i < column.numbers.size(); ++i) {
    const double c = column.numbers[i];
    if (c <= missing) continue;
    // A code with a fraction counts as the next level up: 1.2 selects level 2.
    const double level = std::ceil(c);
    switch (column.levelKind) {
      case LevelKind::CodesOnly:
        // Writes the code itself, not the rounded level, since there is no list to look it up in.
        texts.Set(i, FormatNumberText(c, column.displayFormat, column.decimals, missing, date));
        break;
      case LevelKind::LevelValues:
        // A code that has no level value is written as "*", which keeps it apart from a missing
        // row, whose text is never set.
        if (level >= 1 && level <= static_cast<double>(column.levelValues.size()))
          texts.Set(i, FormatNumberText(column.levelValues[static_cast<std::size_t>(level) - 1],
                                        column.displayFormat, column.decimals, missing, date));
        else
          texts.Set(i, "*");
        break;
      case LevelKind::TextLabels:
        // A code beyond the labels leaves its text unset, like a missing row.
        if (level >= 1 && level <= static_cast<double>(column.labels.size()))
          texts.Set(i, column.labels[static_cast<std::size_t>(level) - 1]);
        break;
    }
  }
  // The texts are finished, so the levels are no longer needed; BecomeText then gives `levelCount`
  // its new meaning.
  ClearLevels(column);
  BecomeText(column, std::move(texts));
  return true;
}

bool MakeNumericRowLabels(DataColumn& column) {
  return MakeRowLabels(column, ColumnKind::Variate, ColumnKind::NumericRowLabels, DisplayFormat::SignificantDigits);
}

bool MakeTextRowLabels(DataColumn& column) {
  return MakeRowLabels(column, ColumnKind::Text, ColumnKind::TextRowLabels, DisplayFormat::General);
}

bool NumericRowLabelsToVariate(DataColumn& column) {
  return LeaveRowLabels(column, ColumnKind::NumericRowLabels, ColumnKind::Variate);
}

bool TextRowLabelsToText(DataColumn& column) {
  return LeaveRowLabels(column, ColumnKind::TextRowLabels, ColumnKind::Text);
}

// Locked data sets, read-only columns and columns without a data set are refused, as is a `from`
// that is not the column's present kind. `ignoreCase` and `trim` matter only on the way from text
// to factor.
bool ChangeColumnKind(ConverterState& state, DataColumn& column, ColumnKind from, ColumnKind to, bool ignoreCase,
                      bool trim) {
  DataSet* ds = column.dataSet;
  if (ds == nullptr || ds->locked || column.readOnly || from == to) return false;
  if (column.kind != from) return false;
  MarkColumnChanged(column, true);
  switch (from) {
    case ColumnKind::Scalar:
    case ColumnKind::Variate:
    case ColumnKind::MatrixColumn:
    case ColumnKind::TableBody:
      // The variate conversions below accept no other kind, so the four numeric kinds are first
      // made one.
      column.kind = ColumnKind::Variate;
      switch (to) {
        case ColumnKind::Variate: return true;
        case ColumnKind::Factor: return ConvertVariateToFactor(column, true);
        case ColumnKind::Text: return ConvertVariateToText(column);
        case ColumnKind::MatrixColumn:
        case ColumnKind::TableBody: column.kind = to; return true;
        case ColumnKind::NumericRowLabels: return AtMostOneLabelColumn(column) && MakeNumericRowLabels(column);
        default: return false;
      }
    case ColumnKind::Factor:
      switch (to) {
        case ColumnKind::Text: return ConvertFactorToText(column);
        case ColumnKind::Variate: return ConvertFactorToVariate(column, !column.levelValues.empty());
        case ColumnKind::TextRowLabels:
          // Text row labels can be made only from a text column, hence the step in between. The
          // count is checked first, so the factor is not turned into text when the data set has no
          // place for the labels.
          return AtMostOneLabelColumn(column) && ConvertFactorToText(column) && MakeTextRowLabels(column);
        case ColumnKind::NumericRowLabels:
          // The row labels receive the level codes, not the level values, as `useLevelValues` is
          // false.
          return AtMostOneLabelColumn(column) && ConvertFactorToVariate(column, false) && MakeNumericRowLabels(column);
        default: return false;
      }
    case ColumnKind::Text:
      switch (to) {
        case ColumnKind::Factor: return ConvertTextToFactor(column, ignoreCase, trim);
        case ColumnKind::Variate: return ConvertTextColumnToNumbers(state, column);
        case ColumnKind::TextRowLabels: return AtMostOneLabelColumn(column) && MakeTextRowLabels(column);
        case ColumnKind::NumericRowLabels:
          return AtMostOneLabelColumn(column) && ConvertTextColumnToNumbers(state, column) &&
                 MakeNumericRowLabels(column);
        default: return false;
      }
    case ColumnKind::TextRowLabels:
      // The target is checked before the column leaves the row labels, because leaving already
      // lowers the data set's count.
      if (to != ColumnKind::Factor && to != ColumnKind::Text && to != ColumnKind::Variate) return false;
      TextRowLabelsToText(column);
      if (to == ColumnKind::Factor) return ConvertTextToFactor(column, ignoreCase, trim);
      if (to == ColumnKind::Variate) return ConvertTextColumnToNumbers(state, column);
      return true;
    case ColumnKind::NumericRowLabels:
      if (to != ColumnKind::Factor && to != ColumnKind::Text && to != ColumnKind::Variate) return false;
      // Becoming a variate first is needed: the conversions that follow refuse row labels.
      NumericRowLabelsToVariate(column);
      if (to == ColumnKind::Factor) return ConvertVariateToFactor(column, true);
      if (to == ColumnKind::Text) return ConvertVariateToText(column);
      return true;
    default:
      return false;
  }
}

// Makes a text label for each level from its value, or from its number when it has none; a factor
// with 3 levels and codes only gets "1", "2" and "3". The codes in the rows stay valid, as the
// levels keep their places.
bool MakeFactorLabelsFromLevels(DataColumn& factor) {
  if (factor.kind != ColumnKind::Factor) return false;
  const double missing = MissingOf(factor);
  std::vector<std::string> labels;
  const std::int32_t n = factor.levelCount;
  labels.reserve(static_cast<std::size_t>(std::max(n, 0)));
  DateStyle date = ColumnDateStyle(factor);
  for (std::int32_t i = 0; i < n; ++i) {
    // The list may be shorter than `levelCount`; levels beyond its end are named by their number.
    if (factor.levelKind == LevelKind::LevelValues && static_cast<std::size_t>(i) < factor.levelValues.size())
      labels.push_back(std::string(Utf8Prefix(
          FormatNumberText(factor.levelValues[static_cast<std::size_t>(i)], factor.displayFormat, factor.decimals,
                           missing, date),
          kMaxLabelLength)));
    else
      labels.push_back(std::to_string(i + 1));
  }
  std::size_t width = 0;
  for (const auto& l : labels) width = std::max(width, Utf8Length(l));
  // The values and the display format are given up only now, since the labels were made from them.
  factor.levelValues.clear();
  factor.labels = std::move(labels);
  factor.levelKind = LevelKind::TextLabels;
  factor.displayFormat = DisplayFormat::General;
  factor.labelWidth = static_cast<std::int32_t>(width);
  return true;
}

// Without `values` the levels become 1, 2 and so on up to `levelCount`. The codes in the rows are
// not touched, so they now stand for the new values.
bool SetFactorLevels(DataColumn& factor, std::optional<std::span<const double>> values) {
  if (factor.kind != ColumnKind::Factor) return false;
  if (values) {
    factor.levelValues.assign(values->begin(), values->end());
  } else {
    factor.levelValues.resize(static_cast<std::size_t>(std::max(factor.levelCount, 0)));
    std::iota(factor.levelValues.begin(), factor.levelValues.end(), 1.0);
  }
  factor.levelKind = LevelKind::LevelValues;
  factor.displayFormat = DisplayFormat::SignificantDigits;
  return true;
}

// `order[k]` is the old place, counted from 0, of the level that shall stand at place k. Level
// values, labels and row codes move together, so each row keeps its meaning.
bool ReorderFactorLevels(DataColumn& factor, std::span<const std::int32_t> order) {
  if (factor.kind != ColumnKind::Factor) return false;
  const std::int32_t n = factor.levelCount;
  if (n < 2) return true;
  if ((factor.dataSet != nullptr && factor.dataSet->locked) || factor.readOnly) return false;
  if (order.size() != static_cast<std::size_t>(n)) return false;
  // The inverse of `order`, needed to translate the codes: the order 2, 0, 1 gives 1, 2, 0, so
  // code 3 becomes 1 and code 1 becomes 2.
  std::vector<std::int32_t> newPosition(static_cast<std::size_t>(n), -1);
  bool identity = true;
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t old = order[static_cast<std::size_t>(k)];
    // With exactly n entries, none out of range and none repeated, `order` must name each level
    // once. The check ends before the factor is altered.
    if (old < 0 || old >= n || newPosition[static_cast<std::size_t>(old)] != -1) return false;
    newPosition[static_cast<std::size_t>(old)] = k;
    identity = identity && old == k;
  }
  // Nothing moves, so the column is not marked as changed.
  if (identity) return true;
  const auto permute = [&](auto& list) {
    // A list that does not have one entry per level, such as the empty one of a factor without
    // labels, is left as it is.
    if (list.size() != static_cast<std::size_t>(n)) return;
    std::remove_reference_t<decltype(list)> out(list.size());
    for (std::int32_t k = 0; k < n; ++k)
      out[static_cast<std::size_t>(k)] = std::move(list[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]);
    list = std::move(out);
  };
  permute(factor.levelValues);
  permute(factor.labels);
  const double missing = MissingOf(factor);
  // In a table with margins, code n + 1 is allowed beyond the levels and survives the reordering.
  // Other codes that name no level become missing.
  const bool margins = factor.dataSet != nullptr && factor.dataSet->structureKind == StructureKind::Table &&
                       factor.dataSet->hasMargins;
  for (double& v : factor.numbers) {
    if (v <= missing) continue;
    if (v >= 1 && v <= n && v == std::floor(v)) v = newPosition[static_cast<std::size_t>(v) - 1] + 1;
    else if (!(margins && v == n + 1)) v = missing;
  }
  MarkColumnChanged(factor, true);
  return true;
}

namespace {

// Names in their natural order, with two comparison lengths: `testLength` decides whether a label
// belongs to the table at all, `orderLength` finds its place in it.
struct NameTable {
  std::vector<std::string> entries;
  std::size_t testLength;
  std::size_t orderLength;
};

// A text shorter than `length` is compared whole, so at length 3 "Mon" matches "Monday" but "Mo"
// does not.
bool MatchesOn(const std::string& label, const std::string& entry, std::size_t length) {
  return conv::EqualsIgnoreCase(std::string_view(label).substr(0, length), std::string_view(entry).substr(0, length));
}

}  // namespace

// Puts the levels in the order of the first table that knows every label. Returns true when a
// table fits, also if the levels already stood in its order, and false when none does.
bool OrderLabelsByNameTable(DataColumn& factor) {
  if (factor.kind != ColumnKind::Factor || factor.labels.empty()) return false;
  // Serves a factor without a data set; it is declared here so that the reference below stays
  // valid through the function.
  ConverterSettings defaults;
  const ConverterSettings& s = factor.dataSet != nullptr ? factor.dataSet->settings : defaults;
  std::vector<NameTable> tables;
  tables.push_back({{"N", "NNE", "NE", "NEE", "E", "SEE", "SE", "SSE", "S", "SSW", "SW", "SWW", "W", "NWW", "NW",
                     "NNW"},
                    5, 3});
  // The names are taken from index 1 on: seven days here and twelve months below.
  tables.push_back({{s.dayNames.begin() + 1, s.dayNames.begin() + 8}, 3, 3});
  tables.push_back({{s.monthNames.begin() + 1, s.monthNames.begin() + 13}, 4, 12});
  // Tried after the full month names: a label of three letters fails there against a longer name,
  // as four characters are compared, and is caught here.
  NameTable abbreviations{{}, 3, 3};
  for (int m = 1; m <= 12; ++m) abbreviations.entries.push_back(s.MonthAbbreviation(m));
  tables.push_back(std::move(abbreviations));
  for (const NameTable& table : tables) {
    // One label the table does not know rules the whole table out.
    const bool all = std::all_of(factor.labels.begin(), factor.labels.end(), [&](const std::string& label) {
      return std::any_of(table.entries.begin(), table.entries.end(),
                         [&](const std::string& e) { return MatchesOn(label, e, table.testLength); });
    });
    if (!all) continue;
    std::vector<std::size_t> keys;
    for (const std::string& label : factor.labels) {
      // A key past the end of the table: a label that passes the test but matches no entry at
      // `orderLength` sorts behind the others.
      std::size_t key = table.entries.size();
      for (std::size_t k = 0; k < table.entries.size(); ++k)
        if (MatchesOn(label, table.entries[k], table.orderLength)) {
          key = k;
          break;
        }
      keys.push_back(key);
    }
    // After the sort this lists old places by new rank, the form ReorderFactorLevels expects.
    // Labels with equal keys keep their present order.
    std::vector<std::int32_t> order(factor.labels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
      return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    ReorderFactorLevels(factor, order);
    return true;
  }
  return false;
}

namespace {

// The labels of a warning: the first few as value "label", and how many more.
std::string LabelList(std::span<const ValueLabel> labels) {
  // Keeps the warning short: of 7 labels, five are listed, followed by "and 2 more".
  constexpr std::size_t kListed = 5;
  std::string list;
  for (std::size_t i = 0; i < labels.size() && i < kListed; ++i) {
    if (i > 0) list += ", ";
    list += Sprintf("%.12g \"%s\"", labels[i].value, std::string(Utf8Prefix(labels[i].text, kMaxLabelLength)).c_str());
  }
  if (labels.size() > kListed) list += Sprintf(" and %zu more", labels.size() - kListed);
  return list;
}

}  // namespace

// Turns a variate into a labelled factor if each value it holds has a label. Otherwise the column
// stays a variate, and a warning lists the labels that are lost.
bool LabelNumericColumn(ConverterState& state, DataColumn& column, std::span<const ValueLabel> labels) {
  if (column.kind != ColumnKind::Variate || labels.empty()) return false;
  std::unordered_map<double, std::size_t> labelOf;
  for (std::size_t i = 0; i < labels.size(); ++i) labelOf.emplace(labels[i].value, i);  // the first label of a value
  const double missing = MissingOf(column);
  bool holdsValues = false, everyValueLabelled = true;
  for (double v : column.numbers) {
    if (v <= missing) continue;
    holdsValues = true;
    // One value without a label settles the matter, as its meaning would be lost among the
    // labelled levels.
    if (!labelOf.contains(v)) {
      everyValueLabelled = false;
      break;
    }
  }
  // The conversion stands last because it changes the column. A column with nothing but missing
  // values fails the first test and keeps its kind.
  if (holdsValues && everyValueLabelled && ConvertVariateToFactor(column, true)) {
    column.labels.clear();
    std::size_t widest = 0;
    for (std::int32_t level = 1; level <= column.levelCount; ++level) {
      const auto k = static_cast<std::size_t>(level - 1);
      // ConvertVariateToFactor stores no level values when they equal the codes. For the values 1
      // and 2 the level itself is looked up; for 0 and 1 the list is there, and level 1 leads to
      // the label of 0.
      const double value = k < column.levelValues.size() ? column.levelValues[k] : static_cast<double>(level);
      const auto found = labelOf.find(value);
      std::string label = found != labelOf.end() ? std::string(Utf8Prefix(labels[found->second].text, kMaxLabelLength))
                                                 : Sprintf("%.12g", value);
      widest = std::max(widest, Utf8Length(label));
      column.labels.push_back(std::move(label));
    }
    // The level values are kept beside the labels, so FactorCodeNumber can still give back the
    // original number.
    column.levelKind = LevelKind::TextLabels;
    column.labelWidth = static_cast<std::int32_t>(widest);
    column.itemSize = 41;
    return true;
  }
  state.Warn(Sprintf("Warning: Column %s keeps its numbers, as its value labels do not name every value it holds; "
                     "labels dropped: %s!\n",
                     column.name.c_str(), LabelList(labels).c_str()));
  return false;
}

// The number a code stands for: its level value if the factor has such a list, otherwise the code
// without its fraction. A code outside the levels, or beyond the end of the list, gives nothing.
std::optional<double> FactorCodeNumber(const DataColumn& factor, double code) {
  if (code < 1 || code > factor.levelCount) return std::nullopt;
  const auto level = static_cast<std::size_t>(code) - 1;
  if (!factor.levelValues.empty()) {
    if (level < factor.levelValues.size()) return factor.levelValues[level];
    return std::nullopt;
  }
  return std::floor(code);
}

void WarnOfNumbersOnly(ConverterState& state, std::span<const DataColumn* const> columns, std::string_view file) {
  const std::string holds = std::string(file) + " holds numbers only";
  for (const DataColumn* column : columns) {
    if (IsTextKind(column->kind)) {
      state.Warn(Sprintf("Warning: Text column %s is left out, as %s!\n", column->name.c_str(), holds.c_str()));
      continue;
    }
    // A factor without text labels loses nothing in a file of numbers, so nothing is said about
    // it.
    if (!column->IsFactor() || column->levelKind != LevelKind::TextLabels || column->labels.empty()) continue;
    std::vector<ValueLabel> meanings;
    for (std::size_t k = 0; k < column->labels.size(); ++k) {
      // Pairs each label with the number FactorCodeNumber gives for its level, so a factor with
      // level values 10 and 20 is explained by 10 and 20, not by 1 and 2.
      const std::optional<double> number = FactorCodeNumber(*column, static_cast<double>(k + 1));
      if (number) meanings.push_back({*number, column->labels[k]});
    }
    state.Warn(Sprintf("Warning: Factor %s is written as codes without its labels, as %s: %s!\n",
                       column->name.c_str(), holds.c_str(), LabelList(meanings).c_str()));
  }
}

}  // namespace tolvar::converter
