// The cell table (which worksheet rows fall into which cell), the split of a cell's rows into
// rows with a value and missing rows, and the validation of a specification.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::tables {

namespace {

// Tells a worksheet factor, whose key is a column number, from the pseudo-factors; column carries
// the parsed number out and is for use only when the result is true.
bool IsNumericKey(std::string_view key, std::int32_t& column) { return ParseWholeNumber(key, column); }

}  // namespace

// Gives the worksheet rows of one cell as a view into cellRows_, which the next SetData refills.
// With grouping on, the cells of a group share one row list and only the first rowGroupCells_ of
// them show it. With 3 statistics and 2 data columns a group is 6 cells: cell 7 is place 1 of
// group 1 and gets its rows, while cell 10 is place 4 and gets none.
std::span<const std::int32_t> TablesBackend::CellRows(std::int64_t cell) const {
  if (cell < 0 || cell >= GetNewLength()) return {};
  if (rowGroup_ > 1) {
    if (cell % rowGroup_ >= rowGroupCells_) return {};
    cell /= rowGroup_;
  }
  // After SetData has met an empty table the offsets hold a single 0, so each cell ends here with
  // no rows.
  if (cell + 1 >= static_cast<std::int64_t>(cellRowOffsets_.size())) return {};
  const auto begin = cellRowOffsets_[static_cast<std::size_t>(cell)];
  const auto end = cellRowOffsets_[static_cast<std::size_t>(cell) + 1];
  return std::span<const std::int32_t>(cellRows_).subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::string TablesBackend::TooManyCellsMessage() {
  return "The table would have more than " + std::to_string(kMaxCells) + " cells. Please use fewer factors or levels.";
}

// Gives each factor its stride, the last factor varying fastest, and rebuilds the per-cell arrays.
// Levels 3, 2 and 4 give strides 8, 4 and 1 and 24 cells. FillTwoWayData and the row scan both
// number cells by these strides, so this must run before either.
void TablesBackend::SetData() {
  data_ = DataView(worksheet_);
  std::int64_t running = 1;
  for (std::int32_t i = numFactors - 1; i >= 0; --i) {
    FactorInfo& f = factorInfo_.at(static_cast<std::size_t>(i));
    f.Stride = running;
    // A factor without levels makes the product 0, which leads to the empty table below.
    running *= std::max<std::int64_t>(f.NumLevels, 0);
    if (running > kMaxCells) {
      throw TooManyCells(TooManyCellsMessage());
    }
  }
  // With no factors the product is still 1, yet there is no cell, hence the separate test.
  const std::int64_t n = numFactors > 0 ? running : 0;
  // Everything is emptied before the early return, so a table without cells keeps nothing of the
  // one before. That return also guards the divisions by NumLevels and Stride further down, as n
  // above 0 means each factor has a level.
  cellStat_.clear();
  cellDataCol_.clear();
  cellExcluded_.clear();
  cellRowOffsets_.assign(1, 0);
  cellRows_.clear();
  rowGroup_ = rowGroupCells_ = 1;
  if (n <= 0) return;
  const FactorInfo& last = factorInfo_[static_cast<std::size_t>(numFactors) - 1];
  // Pseudo-factors last (statistics, with the data columns before them): rows are kept once
  // per combination of the worksheet factors.
  const bool statsLast = MadeDataFactor && last.Key == StatsFactorName && last.NumLevels >= 1;
  const bool dataBefore = bColumnFactor && numFactors >= 2 &&
                          factorInfo_[static_cast<std::size_t>(numFactors) - 2].Key == DataFactorName;
  // Grouping needs the pseudo-factors at the very end, where MakeDataFactor puts them; only then
  // do the cells of one worksheet combination lie side by side. Otherwise the group stays 1 and
  // rows are filed under each single cell.
  if (statsLast && (!bColumnFactor || dataBefore)) {
    rowGroupCells_ = last.NumLevels;
    // With 3 statistics and 2 data columns the group is 3 * 2 = 6 cells, of which the first 3 show
    // the rows.
    rowGroup_ = last.NumLevels * (dataBefore ? factorInfo_[static_cast<std::size_t>(numFactors) - 2].NumLevels : 1);
  }
  const auto cells = static_cast<std::size_t>(n);
  cellStat_.resize(cells);
  cellDataCol_.assign(cells, 0);
  cellExcluded_.assign(cells, 0);
  const bool dataColumns = bColumnFactor && MadeDataFactor && numFactors >= 2;
  for (std::size_t j = 0; j < cells; ++j) {
    if (dataColumns) {
      const FactorInfo& d = factorInfo_[static_cast<std::size_t>(numFactors) - 2];
      // Dividing by the stride drops the statistics, and the remainder drops the worksheet
      // factors: with stride 3 and 2 data columns, cell 10 gives 10 / 3 = 3, and 3 % 2 = 1.
      cellDataCol_[j] = static_cast<std::int32_t>((static_cast<std::int64_t>(j) / d.Stride) % d.NumLevels);
    }
    // A last factor with a single level gives no choice by position, so TwoWayStatistic names the
    // statistic; otherwise the place within the last factor does.
    cellStat_[j] = last.NumLevels == 1 ? TwoWayStatistic : static_cast<std::int32_t>(static_cast<std::int64_t>(j) % last.NumLevels);
  }
  // Comes last because the scan reads the strides, the group size and the length of cellStat_ set
  // above.
  ScanFilterAndMissingRows();
}

// Passes once over the worksheet rows, with two results: the list of missing values in the summary
// columns, handed to MissingData, and the rows of each cell, stored as one row array with offsets.
// A filtered row counts for neither; a row without a valid factor level still has its missing
// values listed but enters no cell.
void TablesBackend::ScanFilterAndMissingRows() {
  std::vector<tables::MissingData::Pending> items;
  MissingData.NumMissingFactorRows = 0;
  NumberofFilterItems = 0;

  struct FactorColumns {
    bool worksheet = false;
    std::span<const double> values, link;
    bool hasLink = false;
  };
  std::vector<FactorColumns> factors(static_cast<std::size_t>(numFactors));
  for (std::int32_t i = 0; i < numFactors; ++i) {
    const FactorInfo& f = factorInfo_[static_cast<std::size_t>(i)];
    std::int32_t column = 0;
    FactorColumns& fc = factors[static_cast<std::size_t>(i)];
    // False for data columns and statistics, which hold no value per row and are spread over their
    // levels in the loop below.
    fc.worksheet = f.Key != DataFactorName && f.Key != StatsFactorName && IsNumericKey(f.Key, column);
    if (fc.worksheet) {
      fc.values = data_.Column(column);
      fc.hasLink = f.HasLinkColumn;
      if (fc.hasLink) fc.link = data_.Column(f.LinkColumn);
    }
  }
  const auto filter = FilterColumn >= 1 ? data_.Column(FilterColumn) : std::span<const double>();
  std::vector<std::span<const double>> statColumns(statisticInfo_.size());
  for (std::size_t s = 0; s < statisticInfo_.size(); ++s) {
    if (statisticInfo_[s].Column > 0) statColumns[s] = data_.Column(statisticInfo_[s].Column);
  }
  std::vector<std::span<const double>> levelColumns(columnLevelInfo_.size());
  for (std::size_t k = 0; k < columnLevelInfo_.size(); ++k) {
    if (columnLevelInfo_[k].Column > 0) levelColumns[k] = data_.Column(columnLevelInfo_[k].Column);
  }

  const auto cellCount = static_cast<std::int64_t>(cellStat_.size());
  std::vector<std::pair<std::int64_t, std::int32_t>> entries;  // (cell, row)
  entries.reserve(static_cast<std::size_t>(NumItems));
  std::vector<std::int64_t> list;
  for (std::int32_t r = 1; r <= NumItems; ++r) {
    if (FilterColumn >= 1) {
      const double fv = DataView::At(filter, r);
      // Any other filter value keeps the row, negative ones included.
      if (fv == 0 || data_.IsMissing(fv)) {
        ++NumberofFilterItems;
        continue;
      }
    }
    bool missingFactor = false;
    // The row starts at cell 0, and each worksheet factor then moves it by (level - 1) * stride.
    list.assign(1, 0);
    for (std::int32_t i = 0; i < numFactors && !missingFactor; ++i) {
      const FactorInfo& f = factorInfo_[static_cast<std::size_t>(i)];
      const FactorColumns& fc = factors[static_cast<std::size_t>(i)];
      if (fc.worksheet) {
        std::int32_t at = r;
        if (fc.hasLink) {
          const double link = DataView::At(fc.link, r);
          // The size test comes before the cast below, because converting a double outside the
          // range of a 32-bit integer is undefined.
          if (data_.IsMissing(link) || std::fabs(link) > 2147483647.0) {
            missingFactor = true;
            break;
          }
          // With a link column the factor's value is read at the row the link names, not at r
          // itself.
          at = static_cast<std::int32_t>(std::nearbyint(link));
        }
        const double value = DataView::At(fc.values, at);
        // A missing code, or a value that names no level (0, negative, too large), leaves the
        // row out of every cell.
        const double level = data_.IsMissing(value) ? 0 : std::nearbyint(value);
        if (level < 1 || level > f.NumLevels) {
          missingFactor = true;
          break;
        }
        for (auto& e : list) e += (static_cast<std::int64_t>(level) - 1) * f.Stride;
      } else {
        // Only the first cell is carried on, so a data factor followed by statistics files the row
        // under data column 0 alone. From cell 6, with 2 data columns and 3 statistics, the list
        // goes {6}, {6, 9}, {6, 7, 8}. CellRows follows the same rule when rows are grouped.
        const std::int64_t first = list.front();
        list.clear();
        for (std::int32_t k = 0; k < f.NumLevels; ++k) list.push_back(first + k * f.Stride);
      }
    }
    for (std::size_t s = 0; s < statisticInfo_.size(); ++s) {
      const StatisticInfo& stat = statisticInfo_[s];
      if (stat.Column > 0) {
        const int e = data_.MissingCode(DataView::At(statColumns[s], r));
        // The -2 marks the statistic's own column; items from data columns carry the column level,
        // 0 or more, in its place.
        if (e >= 0) items.push_back({r, e, static_cast<std::int32_t>(s), -2});
      }
      if (stat.DataColumnFactor) {
        for (std::size_t k = 0; k < columnLevelInfo_.size(); ++k) {
          if (columnLevelInfo_[k].Column <= 0) continue;
          const int e = data_.MissingCode(DataView::At(levelColumns[k], r));
          if (e >= 0) items.push_back({r, e, static_cast<std::int32_t>(s), static_cast<std::int32_t>(k)});
        }
      }
    }
    // Tested only after the summary columns, so that the missing values of such a row are still
    // listed.
    if (missingFactor) {
      ++MissingData.NumMissingFactorRows;
      continue;
    }
    if (rowGroup_ > 1) {
      // The whole list lies in one group, so its first cell is enough and the row is stored once
      // instead of once per statistic.
      if (list.front() >= 0 && list.front() < cellCount) entries.emplace_back(list.front() / rowGroup_, r);
    } else {
      for (std::int64_t cell : list) {
        if (cell >= 0 && cell < cellCount) entries.emplace_back(cell, r);
      }
    }
  }
  MissingData.SetPendingItems(std::move(items));
  // Counting sort by cell keeps each cell's rows ascending.
  const std::int64_t groups = rowGroup_ > 1 ? cellCount / rowGroup_ : cellCount;
  cellRowOffsets_.assign(static_cast<std::size_t>(groups) + 1, 0);
  // Counts go one place to the right, so that the running sum turns them into start positions.
  // Rows 1, 2 and 3 in cells 1, 0 and 1 give 0, 1, 2, then 0, 1, 3, and the rows end up as 2, 1,
  // 3.
  for (const auto& [cell, row] : entries) ++cellRowOffsets_[static_cast<std::size_t>(cell) + 1];
  for (std::size_t i = 1; i < cellRowOffsets_.size(); ++i) cellRowOffsets_[i] += cellRowOffsets_[i - 1];
  cellRows_.assign(entries.size(), 0);
  // A copy of the start positions moves on as rows are placed; the offsets themselves must stay as
  // they are for CellRows.
  std::vector<std::int64_t> next(cellRowOffsets_.begin(), cellRowOffsets_.end() - 1);
  for (const auto& [cell, row] : entries) cellRows_[static_cast<std::size_t>(next[static_cast<std::size_t>(cell)]++)] = row;
}

// Collects the rows of several cells and parts them by whether the given summary columns hold a
// usable value. Both output lists are emptied first, and cells that are out of range or marked in
// cellExcluded_ add to neither. Rows come out cell by cell, not in one ascending run.
void TablesBackend::SplitRows(std::span<const std::int32_t> cells, std::span<const std::int32_t> cols,
                              std::vector<std::int32_t>& rows, std::vector<std::int32_t>& missingRows) const {
  rows.clear();
  missingRows.clear();
  std::vector<std::span<const double>> columns;
  for (std::int32_t c : cols) {
    if (c >= 1) columns.push_back(data_.Column(c));
  }
  // A merged level that holds another merged level may list a cell twice: count it once.
  std::vector<std::int32_t> unique;
  // The copy is made only for a list that is unsorted or has repeats: 4, 2, 4 becomes 2, 4. The
  // span then points into unique, which therefore has to live as long as the loop below.
  if (!std::is_sorted(cells.begin(), cells.end()) || std::adjacent_find(cells.begin(), cells.end()) != cells.end()) {
    unique.assign(cells.begin(), cells.end());
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    cells = unique;
  }
  const auto cellCount = static_cast<std::int64_t>(cellExcluded_.size());
  for (std::int32_t cell : cells) {
    if (cell < 0 || cell >= cellCount || cellExcluded_[static_cast<std::size_t>(cell)]) continue;
    for (std::int32_t r : CellRows(cell)) {
      // Missing for this cell: every summary column holds a missing code whose choice is "omit".
      bool missing = !columns.empty();
      for (const auto& column : columns) {
        const int e = data_.MissingCode(DataView::At(column, r));
        if (e < 0 || !MissingData.Omits(e)) {
          missing = false;
          break;
        }
      }
      (missing ? missingRows : rows).push_back(r);
    }
  }
}

// Text front end to SplitRows: the lists are those stored as cell data by the layout code. True
// means at least one row with a value was found.
bool TablesBackend::FillRowArray(std::string_view list, std::int32_t statIndex, std::string_view dataColumnList,
                                 std::vector<std::int32_t>& rowIndex, std::vector<std::int32_t>& missIndex,
                                 bool& fillMissArray) const {
  const std::vector<std::int32_t> cells = ParseIntList(list);
  const std::vector<std::int32_t> cols = GetColArray(statIndex, dataColumnList);
  SplitRows(cells, cols, rowIndex, missIndex);
  // Only ever set, not cleared, so a caller can pass the same flag through several calls and learn
  // whether any of them had missing rows.
  if (!missIndex.empty()) fillMissArray = true;
  return !rowIndex.empty();
}

// Gives the hint that GetLength adds to its messages, or nothing when the open worksheet already
// is the table's own. Only the name after the last slash of either kind is compared, so the folder
// makes no difference.
std::string TablesBackend::GetOriginalWorksheet() const {
  const std::string current = worksheet_.WorksheetName();
  const auto slash = current.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? current : current.substr(slash + 1);
  if (name == TableWorksheet) return {};
  return "\r\nOpen Tolvar worksheet for this table, " + TableWorksheet + ", and try again.";
}

// Checks the specification against the open worksheet and returns the common column length, or -1
// with a number and a message. In the body a is the length of the factor columns, b of the data
// columns, c of the statistics columns and d of the multiple columns; -1 means none seen yet.
std::int32_t TablesBackend::GetLength(std::int32_t& secondLength, std::string& errorMessage,
                                      std::int32_t& errorNumber) const {
  secondLength = -1;
  const auto fail = [&](std::int32_t number, std::string message) {
    errorNumber = number;
    errorMessage = std::move(message);
    return -1;
  };
  if (!worksheet_.IsOpen()) {
    return fail(1, "There is no open worksheet. Open " + TableWorksheet + " or an equivalent worksheet first.");
  }
  if (numFactors == 0 && !bColumnFactor) return fail(5, "No factor columns to form table");
  const std::string hint = GetOriginalWorksheet();
  // Does not end the check: the length may still be returned with number 10 set, and a later
  // failure overwrites it. The result, not errorNumber, tells whether the check failed.
  if (NumStatistics == 0) {
    errorNumber = 10;
    errorMessage = "No statistics specified for this table.";
  }
  const auto length = [&](std::int32_t column) { return column >= 1 ? worksheet_.Length(column) : 0; };
  std::int32_t a = -1;
  for (std::int32_t i = 0; i < numFactors && i < static_cast<std::int32_t>(factorInfo_.size()); ++i) {
    const FactorInfo& f = factorInfo_[static_cast<std::size_t>(i)];
    std::int32_t x = 0;
    if (f.Key == DataFactorName || f.Key == StatsFactorName || !IsNumericKey(f.Key, x)) continue;
    const std::string type = x >= 1 ? worksheet_.ColumnType(x) : "";
    if (type != "F" && type != "I") return fail(15, "Table factor columns are empty or not factors." + hint);
    if (f.HasLinkColumn && f.LinkColumn <= 0) continue;
    // Rows of a linked factor are counted by its link column; the factor column itself may have
    // another length.
    const std::int32_t h = f.HasLinkColumn ? length(f.LinkColumn) : length(x);
    if (a < 0) a = h;
    else if (h != a) return fail(20, "Factor columns are of different lengths." + hint);
  }
  std::int32_t b = -1;
  for (const ColumnLevelInfo& level : columnLevelInfo_) {
    if (level.Column == 0) continue;
    const std::int32_t h = length(level.Column);
    if (b < 0) b = h;
    else if (numFactors != 0) {
      if (h != b) return fail(25, "Statistics columns are of different lengths." + hint);
    } else {
      // Without factors, data columns may differ in length and the longest one counts.
      b = std::max(b, h);
    }
  }
  if (a < 0 && bColumnFactor) a = b;
  if (b >= 1 && b != a) return fail(75, "Statistics columns are of different length to factor columns" + hint);
  // The filter is tested once, with or without statistics.
  if (FilterColumn > 0 && length(FilterColumn) != a) {
    return fail(30, "Filter column of different length to factor columns." + hint);
  }
  std::int32_t c = -1, d = -1;
  for (const StatisticInfo& s : statisticInfo_) {
    if (s.Column != 0) {
      const std::int32_t h = length(s.Column);
      if (c < 0) c = h;
      else if (h != c) return fail(25, "Statistics columns are of different lengths." + hint);
    }
    if (!s.Weights.empty()) {
      const std::int32_t w = ElementNumber(s.Weights);
      if (w < 1) return fail(35, "Weight column name not recognised." + hint);
      if (length(w) != a) return fail(40, "Weight column of different length" + hint);
      const auto weights = data_.Column(w);
      const DataView view(worksheet_);
      for (double x : weights) {
        // A negative number that is a missing code is let through.
        if (x < 0 && !view.IsMissing(x)) {
          return fail(42, "Weight column holds negative weights. Weights must be 0 or more." + hint);
        }
      }
    }
    if (s.MultipleType >= 1 && s.MultipleType <= 9) {
      std::vector<std::int32_t> columns;
      if (s.DataColumnFactor) {
        for (const ColumnLevelInfo& level : columnLevelInfo_) columns.insert(columns.end(), level.ColumnList.begin(), level.ColumnList.end());
      } else {
        columns = s.Columns;
      }
      for (std::int32_t col : columns) {
        const std::int32_t h = length(col);
        if (d < 0) d = h;
        else if (h != d) return fail(45, "Multiple columns are of unequal length" + hint);
      }
      if (d == 0) return fail(50, "Multiple column names not recognised" + hint);
      if (a < 0 && bColumnFactor) a = d;
      // Types 1 and 2 must match the factor length; type 3 has a length of its own, tied to the
      // table by its link column and reported through secondLength.
      if ((s.MultipleType == 1 || s.MultipleType == 2) && d != a) {
        return fail(55, "Multiple columns are of different length to other factors" + hint);
      }
      if (s.MultipleType == 3) {
        if (s.LinkCol == 0) return fail(60, "Link column is needed for this type of multiple response" + hint);
        if (length(s.LinkCol) != d) return fail(65, "Multiple column is of different length to link columns" + hint);
        const std::int32_t rw = ElementNumber(s.ResponsesWeights);
        if (rw > 0 && length(rw) != d) return fail(70, "Multiple column is of different length to weight column" + hint);
        secondLength = d;
      }
    }
  }
  // Has to wait until after the loop, since a may be taken from the multiple columns there.
  if (c >= 1 && c != a) return fail(75, "Statistics columns are of different length to factor columns" + hint);
  return a;
}

// Besides answering yes or no this sets NumItems, the number of rows the scan in SetData walks
// through, so it comes before SetData. The error text is dropped here.
bool TablesBackend::ConsistentData() {
  std::int32_t second = 0, number = 0;
  std::string message;
  NumItems = GetLength(second, message, number);
  return (bFactors || bColumnFactor) && bStatistics && NumItems >= 0;
}

// Finds the factor by the text of its column number; -1 if the column is not a factor of this
// table.
std::int32_t TablesBackend::GetFactorIndex(std::int32_t elementNo) const {
  const std::string key = std::to_string(elementNo);
  for (std::size_t f = 0; f < factorInfo_.size(); ++f) {
    if (factorInfo_[f].Key == key) return static_cast<std::int32_t>(f);
  }
  return -1;
}

// Goes from a name in the factor structure back to the worksheet column; 0 stands for a
// pseudo-factor. Needs the structure made by SetupFactorStructure.
std::int32_t TablesBackend::GetFactorTolvarColumnNumber(std::string_view key) const {
  const std::int32_t f = Factor->Item(key)->FactorIndex;
  std::int32_t column = 0;
  const std::string& k = factorInfo_.at(static_cast<std::size_t>(f)).Key;
  return IsNumericKey(k, column) ? column : 0;
}

}  // namespace tolvar::tables
