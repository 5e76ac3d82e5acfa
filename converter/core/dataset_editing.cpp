/*
 * Edits a data set in place while keeping its row records, column list and counters in step. Rows
 * and columns are first marked as empty, and DropEmptyRows then deletes by those marks, compacting
 * the columns in one pass or, for a symmetric matrix, going through DeleteRow. Deleting a matrix
 * row can delete its column and the reverse, and a false flag on the inner call ends the exchange.
 * Positions and row indexes are rewritten after each structural change, because the index
 * arithmetic here relies on a column's position being its place in the list.
 */
#include "converter/core/dataset_editing.h"

#include "converter/core/text_format.h"

#include <algorithm>
#include <cmath>

namespace tolvar::converter {
namespace {

// The missing value acts as a floor: only a greater number counts, so with missing at -1 both -1
// and -5 are no value, and NaN fails the comparison too. An index past the end is also no value,
// so callers may pass rows that a short column does not reach.
bool HasValue(const DataColumn& column, std::size_t i, double missing) {
  if (IsTextKind(column.kind)) return i < column.texts.size() && !column.texts[i].empty();
  return i < column.numbers.size() && column.numbers[i] > missing;
}

bool IsMatrixKind(StructureKind k) { return k == StructureKind::Matrix || k == StructureKind::SymmetricMatrix; }

// Number names follow the column order, so they go stale when a column leaves or moves. Other
// naming modes are left alone.
void RenameMatrixColumnsIfNumbered(DataSet& ds) {
  if ((IsMatrixKind(ds.structureKind) || (ds.structureKind == StructureKind::Table && ds.tableVariant == 2)) &&
      ds.namingMode == 0)
    NameMatrixColumnsByNumber(ds);
}

// In a symmetric matrix row j and column j belong together: keep the empty mark only where
// both are empty, and count those pairs.
std::int32_t KeepOnlyEmptyPairs(DataSet& dataSet) {
  std::int32_t pairs = 0;
  for (std::size_t j = 0; j < dataSet.rows.size(); ++j) {
    DataColumn* column = dataSet.ColumnAt(dataSet.labelColumnCount + static_cast<std::int32_t>(j));
    // Both marks must be fresh at this point, which is why each caller runs the other marking
    // function first. A row without a matching column loses its mark.
    const bool both = dataSet.rows[j].emptyMark && column != nullptr && column->allMissing;
    dataSet.rows[j].emptyMark = both;
    if (column != nullptr) column->allMissing = both;
    pairs += both;
  }
  return pairs;
}

}  // namespace

// Column 0 holds the row numbers and label columns are passed over, so a row with nothing but a
// label counts as empty.
std::int32_t MarkEmptyRows(DataSet& dataSet, bool combine) {
  std::int32_t empty = 0;
  const double missing = dataSet.missingValue;
  for (std::size_t r = 0; r < dataSet.rows.size(); ++r) {
    bool isEmpty = true;
    for (std::size_t k = 1; k < dataSet.columns.size() && isEmpty; ++k) {
      const DataColumn& column = *dataSet.columns[k];
      if (IsRowLabelKind(column.kind)) continue;
      std::size_t index = r;
      if (column.kind == ColumnKind::SymmetricColumn) {
        // A symmetric column stores its values from the diagonal down. With labelColumnCount 2,
        // the column at position 4 gets first = 3, so row r = 4 is read at index 2.
        const std::int64_t first = column.position - dataSet.labelColumnCount + 1;
        // The row lies above this column's first stored value. Columns further right start lower
        // still, so the search can stop.
        if (static_cast<std::int64_t>(r) + 1 < first) break;
        index = r - static_cast<std::size_t>(first - 1);
      }
      if (HasValue(column, index, missing)) isEmpty = false;
    }
    dataSet.rows[r].emptyMark = isEmpty;
    empty += isEmpty;
  }
  if (combine && dataSet.structureKind == StructureKind::SymmetricMatrix && empty > 0) {
    // Passing false keeps the two marking functions from calling each other without end.
    MarkEmptyColumns(dataSet, false);
    return KeepOnlyEmptyPairs(dataSet);
  }
  return empty;
}

// A column without values is marked empty as well, since nothing disproves it. Unlike in
// MarkEmptyRows, label columns are judged and counted here.
std::int32_t MarkEmptyColumns(DataSet& dataSet, bool combine) {
  std::int32_t empty = 0;
  const double missing = dataSet.missingValue;
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    DataColumn& column = *dataSet.columns[k];
    bool all = true;
    const auto n = static_cast<std::size_t>(column.ValueCount());
    for (std::size_t i = 0; i < n && all; ++i)
      if (HasValue(column, i, missing)) all = false;
    column.allMissing = all;
    empty += all;
  }
  if (combine && dataSet.structureKind == StructureKind::SymmetricMatrix && empty > 0) {
    MarkEmptyRows(dataSet, false);
    return KeepOnlyEmptyPairs(dataSet);
  }
  return empty;
}

DroppedRows DropEmptyRows(DataSet& dataSet, bool keepOne) {
  if (MarkEmptyRows(dataSet, true) == 0) return {};
  if (dataSet.structureKind == StructureKind::Scalars) return {};
  DroppedRows dropped;
  const std::int32_t before = dataSet.rowCount;
  for (std::size_t r = 0; r < dataSet.rows.size(); ++r)
    if (dataSet.rows[r].emptyMark) {
      const DataColumn& row = *dataSet.columns.front();
      // Read before any deletion, because deleting renumbers the Row column.
      dropped.first = r < row.numbers.size() ? static_cast<std::int64_t>(row.numbers[r]) : static_cast<std::int64_t>(r) + 1;
      break;
    }
  if (dataSet.structureKind == StructureKind::SymmetricMatrix) {
    // A deletion moves the next row to index i, so i advances only past a row that stays. The loop
    // ends at one remaining row whatever keepOne says.
    for (std::int32_t i = 0; i < dataSet.rowCount && dataSet.rowCount >= 2;) {
      if (dataSet.rows[static_cast<std::size_t>(i)].emptyMark) DeleteRow(dataSet, i, true);
      else ++i;
    }
    dropped.count = before - dataSet.rowCount;
    return dropped;
  }
  // One pass over every column instead of one deletion per row; the last row stays when
  // all are empty, as when deleting front to back while two rows remain.
  std::vector<char> keep(dataSet.rows.size());
  std::size_t kept = 0;
  for (std::size_t r = 0; r < dataSet.rows.size(); ++r) {
    keep[r] = !dataSet.rows[r].emptyMark;
    kept += keep[r] != 0;
  }
  // The early return above guarantees at least one marked row, so back() exists. With keepOne
  // false the data set can end up with no rows.
  if (kept == 0 && keepOne) keep.back() = 1, kept = 1;
  for (auto& columnPointer : dataSet.columns) {
    DataColumn& column = *columnPointer;
    if (IsTextKind(column.kind)) {
      TextValues texts(kept);
      std::size_t out = 0;
      for (std::size_t r = 0; r < column.texts.size() && r < keep.size(); ++r)
        if (keep[r]) texts.Set(out++, column.texts[r]);
      column.texts = std::move(texts);
    } else if (column.kind != ColumnKind::Scalar) {
      // Compacting in place works because out never passes r: 5, 6, 7, 8 with the second row
      // dropped becomes 5, 7, 8.
      std::size_t out = 0;
      for (std::size_t r = 0; r < column.numbers.size() && r < keep.size(); ++r)
        if (keep[r]) column.numbers[out++] = column.numbers[r];
      column.numbers.resize(out);
    }
  }
  std::size_t out = 0;
  std::int32_t restricted = 0;
  for (std::size_t r = 0; r < dataSet.rows.size(); ++r) {
    if (!keep[r]) continue;
    dataSet.rows[out] = dataSet.rows[r];
    restricted += dataSet.rows[out].restricted;
    ++out;
  }
  dataSet.rows.resize(out);
  // Must come before the restriction is cleared below; otherwise dropping the last restricted row
  // would leave no pending mark.
  if (dataSet.restriction && dataSet.structureKind == StructureKind::Columns) dataSet.restrictionPending = true;
  dataSet.restrictedRowCount = restricted;
  if (restricted == 0) dataSet.restriction = false;
  dataSet.rowCount = static_cast<std::int32_t>(out);
  RenumberRows(dataSet);
  DataColumn& row = *dataSet.columns.front();
  for (std::size_t r = 0; r < row.numbers.size(); ++r) row.numbers[r] = static_cast<double>(r + 1);
  dropped.count = before - dataSet.rowCount;
  return dropped;
}

bool DeleteValue(DataColumn& column, std::int64_t index) {
  if (index < 0 || index >= column.ValueCount() || column.kind == ColumnKind::Scalar) return false;
  if (IsTextKind(column.kind)) column.texts.Erase(static_cast<std::size_t>(index));
  else column.numbers.erase(column.numbers.begin() + index);
  // Once the last value is gone both stores are reset, whichever of them held it.
  if (column.ValueCount() == 0) {
    column.numbers = {};
    column.texts = TextValues();
  }
  return true;
}

// Removes only the row record and adjusts the counters; the values in the columns are the caller's
// task, as in DeleteRow.
bool UnlinkRow(DataSet& dataSet, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(dataSet.rows.size())) return false;
  // Copied because the restricted flag is still needed after the erase.
  const RowRecord record = dataSet.rows[static_cast<std::size_t>(index)];
  dataSet.rows.erase(dataSet.rows.begin() + index);
  if (dataSet.restriction && dataSet.structureKind == StructureKind::Columns) dataSet.restrictionPending = true;
  if (record.restricted && --dataSet.restrictedRowCount <= 0) {
    dataSet.restrictedRowCount = 0;
    dataSet.restriction = false;
  }
  --dataSet.rowCount;
  RenumberRows(dataSet);
  return true;
}

// The last remaining row is refused, so this function cannot empty a data set.
bool DeleteRow(DataSet& dataSet, std::int32_t index, bool withMatrixColumn) {
  if (dataSet.structureKind == StructureKind::Scalars || dataSet.rowCount <= 1) return false;
  if (index < 0 || index >= dataSet.rowCount) return false;
  const bool symmetric = dataSet.structureKind == StructureKind::SymmetricMatrix;
  for (std::size_t k = 0; k < dataSet.columns.size(); ++k) {
    if (symmetric && static_cast<std::int32_t>(k) >= dataSet.labelColumnCount) continue;
    // A refusal is ignored: a scalar column, or one too short to reach this index, simply stays as
    // it is.
    DeleteValue(*dataSet.columns[k], index);
  }
  UnlinkRow(dataSet, index);
  DataColumn& row = *dataSet.columns.front();
  for (std::size_t r = 0; r < row.numbers.size(); ++r) row.numbers[r] = static_cast<double>(r + 1);
  if (withMatrixColumn && symmetric) {
    // False stops DeleteColumn from calling back to delete a row that is already gone.
    if (DataColumn* c = dataSet.ColumnAt(dataSet.labelColumnCount + index)) DeleteColumn(*c, false);
    if (dataSet.namingMode == 0) NameMatrixColumnsByNumber(dataSet);
  }
  return true;
}

// Ownership passes to the caller, and dropping the result destroys the column. The column keeps
// its old dataSet pointer and position until it is inserted again.
std::unique_ptr<DataColumn> UnlinkColumn(DataColumn& column) {
  DataSet* ds = column.dataSet;
  if (ds == nullptr) return nullptr;
  auto it = std::find_if(ds->columns.begin(), ds->columns.end(), [&](const auto& c) { return c.get() == &column; });
  if (it == ds->columns.end()) return nullptr;
  std::unique_ptr<DataColumn> out = std::move(*it);
  ds->columns.erase(it);
  RenumberColumns(*ds);
  return out;
}

bool DeleteColumn(DataColumn& column, bool withMatrixRow) {
  DataSet* ds = column.dataSet;
  if (ds == nullptr || column.kind == ColumnKind::Row) return false;
  // Everything needed from the column is worked out before UnlinkColumn, whose discarded result
  // destroys it; `column` must not be touched afterwards. The matrix index also needs the label
  // count from before it is lowered.
  const bool special = IsRowLabelKind(column.kind) ||
                       (ds->structureKind == StructureKind::Table && column.kind == ColumnKind::Factor);
  const bool symmetricColumn = column.kind == ColumnKind::SymmetricColumn;
  const std::int32_t matrixIndex = column.position - ds->labelColumnCount;
  if (!UnlinkColumn(column)) return false;
  if (special) {
    --ds->labelColumnCount;
    // Switches to number names, which the renaming at the end then applies.
    if (ds->structureKind == StructureKind::SymmetricMatrix) ds->namingMode = 0;
  }
  if (withMatrixRow && symmetricColumn) {
    if (matrixIndex >= 0) DeleteRow(*ds, matrixIndex, false);
    else --ds->rowCount;
  }
  RenameMatrixColumnsIfNumbered(*ds);
  return true;
}

bool InsertColumnAt(DataSet& dataSet, std::unique_ptr<DataColumn> column, std::int32_t position) {
  if (!column) return false;
  column->dataSet = &dataSet;
  const auto size = static_cast<std::int32_t>(dataSet.columns.size());
  // Out-of-range positions are clamped: in a list of 5, position 9 appends and -2 inserts at the
  // front.
  const std::int32_t at = position <= 0 ? 0 : position >= size ? size : position;
  dataSet.columns.insert(dataSet.columns.begin() + at, std::move(column));
  RenumberColumns(dataSet);
  return true;
}

// Here `to` is the final position, because the column is taken out before it is inserted: moving 1
// to 3 in A B C D E gives A C D B E.
bool MoveColumn(DataSet& dataSet, std::int32_t from, std::int32_t to) {
  if (dataSet.locked || from <= 0 || to <= 0) return false;
  DataColumn* column = dataSet.ColumnAt(from);
  if (column == nullptr) return false;
  if (from == to) return true;
  if (IsRowLabelKind(column->kind) && to != 1) return false;
  if (dataSet.structureKind == StructureKind::Table && (from == 1 || to == 1)) return false;
  if (to > dataSet.ColumnCount()) to = dataSet.ColumnCount();
  // Only a move to the left can be refused here. From 5 to 2, positions 2 to 4 are checked, and a
  // label column among them blocks the move.
  for (std::int32_t p = std::min(from, to); p < std::max(from, to) + 1; ++p) {
    if (p == from) continue;
    const DataColumn* c = dataSet.ColumnAt(p);
    if (c != nullptr && p >= to && p < from && (c->kind == ColumnKind::Row || IsRowLabelKind(c->kind))) return false;
  }
  std::unique_ptr<DataColumn> moving = UnlinkColumn(*column);
  InsertColumnAt(dataSet, std::move(moving), to);
  RenameMatrixColumnsIfNumbered(dataSet);
  return true;
}

void RenumberColumns(DataSet& dataSet) {
  for (std::size_t k = 0; k < dataSet.columns.size(); ++k) dataSet.columns[k]->position = static_cast<std::int32_t>(k);
}

void RenumberRows(DataSet& dataSet) {
  for (std::size_t r = 0; r < dataSet.rows.size(); ++r) dataSet.rows[r].index = static_cast<std::int32_t>(r);
}

// Counting starts after the label columns: with labelColumnCount 2, the column at position 2 is
// named "1". Returns how many were named.
std::int32_t NameMatrixColumnsByNumber(DataSet& dataSet) {
  std::int32_t n = 0;
  for (std::size_t k = static_cast<std::size_t>(std::max(dataSet.labelColumnCount, 0)); k < dataSet.columns.size(); ++k)
    dataSet.columns[k]->name = std::to_string(++n);
  return n;
}

namespace {

std::int32_t DecimalsNeeded(double v) {
  // Whole numbers skip the formatting; larger ones go through the text below and also end at 0.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return 0;
  std::string s = Sprintf("%.12f", v);
  const std::size_t point = s.find('.');
  // Infinity and NaN print without a point and need no decimals.
  if (point == std::string::npos) return 0;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // 2.5 prints as "2.500000000000" and is trimmed to "2.5": 3 characters less the point's index 1
  // less 1 gives 1.
  return static_cast<std::int32_t>(s.size() - point - 1);
}

}  // namespace

void SetFixedDecimals(DataSet& dataSet) {
  const double missing = dataSet.missingValue;
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    DataColumn& column = *dataSet.columns[k];
    if (column.displayFormat != DisplayFormat::SignificantDigits) continue;
    std::int32_t decimals = 0;
    // A factor's displayed numbers are taken from its level values. A column with nothing above
    // the missing value ends with 0 decimals.
    const auto& values = column.kind == ColumnKind::Factor ? column.levelValues : column.numbers;
    for (double v : values) {
      if (v <= missing) continue;
      decimals = std::max(decimals, DecimalsNeeded(v));
      if (decimals >= 12) break;
    }
    column.displayFormat = DisplayFormat::Fixed;
    column.decimals = std::min(decimals, 12);
  }
}

}  // namespace tolvar::converter
