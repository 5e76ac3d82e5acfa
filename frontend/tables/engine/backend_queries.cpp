// Questions about a table specification and single settings of its statistics.
#include <algorithm>

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::tables {

// Both lookups are checked, so an index out of range throws; a negative one does too, as the cast
// makes it huge.
std::string TablesBackend::GetBasicFactorLevelName(std::int32_t factorIndex, std::int32_t levelIndex) const {
  return factorInfo_.at(static_cast<std::size_t>(factorIndex)).Levels.at(static_cast<std::size_t>(levelIndex)).Label;
}

// Besides building the text, this sets DefaultTableTitle. If several statistics have a positive
// MultipleType, the last one decides the mode.
std::string TablesBackend::GetDefaultTitle() {
  DefaultTableTitle = true;
  std::int32_t mode = 0;
  for (const StatisticInfo& s : statisticInfo_) {
    if (s.MultipleType > 0) mode = s.MultipleType;
  }
  std::string title;
  // NumStatistics is held apart from the list, so a position past its end gives an empty label
  // instead of a bad read.
  const auto name = [&](std::size_t i) { return i < statisticInfo_.size() ? statisticInfo_[i].Label : std::string(); };
  if (mode == 1) {
    title = "Multiple dichotomy";
  } else if (mode == 2) {
    title = "Multiple response";
  } else if (mode != 0) {
    title = "Multiple levels with " + name(0);
  } else if (NumStatistics == 1) {
    title = name(0);
  } else if (NumStatistics == 2) {
    title = name(0) + " and " + name(1);
  } else if (NumStatistics > 2) {
    // Only the first label is used from three statistics up: "Age", "Height" and "Weight" give
    // "With Age etc".
    title = "With " + name(0) + " etc";
  }
  if (FilterColumn > 0) {
    std::string filter = worksheet_.ColumnName(FilterColumn);
    if (filter.empty()) filter = "x" + std::to_string(FilterColumn);
    title += " (Filter:" + filter + ")";
  }
  return title;
}

void TablesBackend::SetWeights(std::int32_t index, std::string_view weight) {
  // The element is extracted only as a test. The text is stored as given, and one without an
  // element clears the weight.
  Stat(index).Weights = ElementFromListItem(weight).empty() ? std::string() : std::string(weight);
}

std::int32_t TablesBackend::GetWeights(std::int32_t index) const {
  const std::string& w = Stat(index).Weights;
  // 0 stands for no weight, and ReportWeights relies on that to print "None".
  return w.empty() ? 0 : ElementNumber(w);
}

std::int32_t TablesBackend::GetResponsesWeights(std::int32_t index) const {
  const std::string& w = Stat(index).ResponsesWeights;
  return w.empty() ? 0 : ElementNumber(w);
}

// Finds the first body row and then the first body column whose headings agree with indecies. The
// two searches are independent, so the row is settled before columns are tried. iRow and iCol are
// written only when both are found; a failed search returns false silently, while an exception
// also goes to ReportError.
bool TablesBackend::FindCell(const grid::GridModel& fg, const KeyValueList& indecies, std::int32_t& iRow,
                             std::int32_t& iCol) {
  try {
    std::string factor, level;
    const auto lineMatches = [&](auto headingAt, std::int32_t count) {
      for (std::int32_t h = 0; h < count; ++h) {
        // Headings that do not split into factor and level are ignored, so they can't rule a line
        // out. One pair absent from indecies does.
        if (!SplitHeading(headingAt(h), factor, level)) continue;
        if (!ListHasValue(indecies, factor, level)) return false;
      }
      return true;
    };
    std::int32_t row = -1;
    for (std::int32_t r = fg.FixedRows(); r < fg.Rows() && row < 0; ++r) {
      if (lineMatches([&](std::int32_t h) { return fg.CellData(r, h); }, fg.FixedCols())) row = r;
    }
    if (row < 0) return false;
    for (std::int32_t c = fg.FixedCols(); c < fg.Cols(); ++c) {
      if (lineMatches([&](std::int32_t h) { return fg.CellData(h, c); }, fg.FixedRows())) {
        iRow = row;
        iCol = c;
        return true;
      }
    }
    return false;
  } catch (const std::exception& e) {
    ReportError(std::string(e.what()) + " in routine FindCell");
    return false;
  }
}

std::vector<double> TablesBackend::GetValueList(std::int32_t statIndex, std::string_view dataColumnList,
                                                std::span<const std::int32_t> rowArray) const {
  const std::vector<std::int32_t> cols = GetColArray(statIndex, dataColumnList);
  return CollectValues(data_, rowArray, cols);
}

std::vector<double> TablesBackend::GetSortedValueList(std::int32_t statIndex, std::string_view dataColumnList,
                                                      std::span<const std::int32_t> rowArray) const {
  std::vector<double> values = GetValueList(statIndex, dataColumnList, rowArray);
  std::sort(values.begin(), values.end());
  return values;
}

// Lists the cells at level dataIndex of factor colIndex, giving either their totals or their level
// in factor index. With firstIndex set, the cells come out grouped by that factor's level. Nothing
// is returned when index and colIndex are the same factor.
std::optional<std::vector<TotalValue>> TablesBackend::GetTableOfOneColumn(std::int32_t index, bool isData,
                                                                          std::int32_t dataIndex, std::int32_t colIndex,
                                                                          std::int32_t firstIndex) {
  if (index == colIndex) return std::nullopt;
  const auto levelOf = [&](std::int32_t f, std::int64_t cell) -> std::int64_t {
    // A negative factor puts every cell at level 0. So colIndex -1 with dataIndex 0 selects all
    // cells, and firstIndex -1 needs just one pass.
    if (f < 0) return 0;
    const FactorInfo& info = factorInfo_.at(static_cast<std::size_t>(f));
    return info.NumLevels > 0 ? (cell / info.Stride) % info.NumLevels : 0;
  };
  const std::int32_t m = firstIndex >= 0 ? factorInfo_.at(static_cast<std::size_t>(firstIndex)).NumLevels : 1;
  std::vector<TotalValue> out;
  const double missing = data_.Codes()[0];
  for (std::int32_t i = 0; i < m; ++i) {
    for (std::int64_t r = 0; r < GetNewLength(); ++r) {
      // Say factor 0 has Stride 1 and 2 levels, and factor 1 has Stride 2 and 3 levels. Asking for
      // level 1 of factor 1 without grouping picks cells 2 and 3, whose levels in factor 0 are 0
      // and 1.
      if (levelOf(colIndex, r) != dataIndex || levelOf(firstIndex, r) != i) continue;
      if (isData) {
        // The total is looked up by statistic and cell number, so cell 7 of statistic 0 has the
        // key "0,7". A blank total becomes the first missing code, which keeps the column numeric.
        TotalValue v = GetTotalValue(std::to_string(cellStat_[static_cast<std::size_t>(r)]) + "," + std::to_string(r));
        if (v.kind == TotalValue::Kind::Blank) v = TotalValue::Of(missing);
        out.push_back(v);
      } else {
        out.push_back(TotalValue::Of(static_cast<double>(levelOf(index, r))));
      }
    }
  }
  return out;
}

std::optional<std::vector<TotalValue>> TablesBackend::GetTableOfOneColumn2(std::int32_t index, bool isData,
                                                                           std::int32_t dataIndex, std::int32_t colIndex) {
  // The same without grouping and with empty values kept empty.
  if (index == colIndex) return std::nullopt;
  // Asking for levels rather than data yields a list of the right length without blanks being
  // replaced; the totals are then written over it.
  auto out = GetTableOfOneColumn(index, false, dataIndex, colIndex, -1);
  if (!isData || !out) return out;
  std::size_t k = 0;
  for (std::int64_t r = 0; r < GetNewLength(); ++r) {
    const FactorInfo* col = colIndex >= 0 ? &factorInfo_.at(static_cast<std::size_t>(colIndex)) : nullptr;
    const std::int64_t level = col && col->NumLevels > 0 ? (r / col->Stride) % col->NumLevels : 0;
    // This test must select the same cells in the same order as GetTableOfOneColumn, since k steps
    // through the list made there and has no bounds check of its own.
    if (level != dataIndex) continue;
    (*out)[k++] = GetTotalValue(std::to_string(cellStat_[static_cast<std::size_t>(r)]) + "," + std::to_string(r));
  }
  return out;
}

bool TablesBackend::WithVariant() const {
  return std::any_of(statisticInfo_.begin(), statisticInfo_.end(), [](const StatisticInfo& s) { return s.HasVariate; });
}

std::string TablesBackend::GetFactorRefFromOriganalIndex(std::string_view name) const {
  std::string key;
  // The search runs to the end, so the last factor with a matching key wins. The result is empty
  // if none matches.
  for (const auto& factor : *Factor) {
    if (factor->FactorIndex >= 0 && factor->FactorIndex < static_cast<std::int32_t>(factorInfo_.size()) &&
        factorInfo_[static_cast<std::size_t>(factor->FactorIndex)].Key == name) {
      key = factor->Name;
    }
  }
  return key;
}

std::int32_t TablesBackend::GetDefaultDecimalPlaces() const {
  if (!bStatistics) return 0;
  for (std::int32_t i = 0; i < NumStatistics && i < static_cast<std::int32_t>(statisticInfo_.size()); ++i) {
    const std::int32_t t = statisticInfo_[static_cast<std::size_t>(i)].TotalType;
    // One statistic other than a count or percentage is enough to give the whole table a decimal
    // place.
    if (t != kCount && t != kPercent) return 1;
  }
  return 0;
}

}  // namespace tolvar::tables
