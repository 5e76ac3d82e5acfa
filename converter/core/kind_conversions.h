#pragma once
// Conversions between the column kinds (variate, factor, text and the two row-label
// kinds), and the helpers that give factors labels, level values and a level order.
// Each conversion does nothing (false) for a column of another kind.

#include "converter/core/dataset.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter {

class ConverterState;

bool ChangeColumnKind(ConverterState& state, DataColumn& column, ColumnKind from, ColumnKind to, bool ignoreCase,
                      bool trim);
// Text to variate; texts that had to be altered to be read go to the warnings file.
bool ConvertTextColumnToNumbers(ConverterState& state, DataColumn& column);
bool ConvertFactorToVariate(DataColumn& column, bool useLevelValues);
bool ConvertVariateToFactor(DataColumn& column, bool distinctValues);
bool ConvertTextToFactor(DataColumn& column, bool ignoreCase, bool trim);
bool ConvertVariateToText(DataColumn& column);
bool ConvertFactorToText(DataColumn& column);
bool MakeNumericRowLabels(DataColumn& column);
bool MakeTextRowLabels(DataColumn& column);
bool NumericRowLabelsToVariate(DataColumn& column);
bool TextRowLabelsToText(DataColumn& column);

bool MakeFactorLabelsFromLevels(DataColumn& factor);
// Level values `values`, or 1..n without them.
bool SetFactorLevels(DataColumn& factor, std::optional<std::span<const double>> values);
// New level k is old level order[k] (0-based); the codes follow.
bool ReorderFactorLevels(DataColumn& factor, std::span<const std::int32_t> order);
// Puts compass points, day and month names in their natural order.
bool OrderLabelsByNameTable(DataColumn& factor);

// A value label of a statistics package's numeric variable.
struct ValueLabel {
  double value = 0;
  std::string text;
};

// Gives a numeric column its value labels. It becomes a factor (levels: its distinct values,
// each with its label, cut to 40 characters) only when the labels name every value it holds;
// otherwise, as when they name only its missing-value codes, it keeps its numbers and one
// warning names the column and the labels dropped. True when it became a factor.
bool LabelNumericColumn(ConverterState& state, DataColumn& column, std::span<const ValueLabel> labels);

// The number a file of numbers only holds for a factor's code: the level's value where the
// factor has level values, else the code itself; nothing for a code outside its levels.
std::optional<double> FactorCodeNumber(const DataColumn& factor, double code);

// What a file of numbers only (`file`: "a MATLAB file") loses of the columns it is given:
// one warning for each text column left out, and one for each factor with labels, written
// as the numbers of FactorCodeNumber, with what they meant.
void WarnOfNumbersOnly(ConverterState& state, std::span<const DataColumn* const> columns, std::string_view file);

}  // namespace tolvar::converter
