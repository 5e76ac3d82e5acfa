#pragma once
// Edits of a data set: empty rows and columns, deleting, inserting and moving columns,
// deleting rows and values, and fixing decimals. Each returns false (and changes nothing)
// for a missing column, an index outside the list or a refused case.

#include "converter/core/dataset.h"

namespace tolvar::converter {

std::int32_t MarkEmptyRows(DataSet& dataSet, bool combine);
std::int32_t MarkEmptyColumns(DataSet& dataSet, bool combine);
// The rows that DropEmptyRows deleted: how many, and the "Row" number (from 1) of the first.
struct DroppedRows {
  std::int64_t count = 0;
  std::int64_t first = 0;
};
// Deletes the rows in which every column is missing or empty; at least one row stays unless
// `keepOne` is false (a block of a longer run of rows).
DroppedRows DropEmptyRows(DataSet& dataSet, bool keepOne = true);
bool DeleteRow(DataSet& dataSet, std::int32_t index, bool withMatrixColumn);
bool UnlinkRow(DataSet& dataSet, std::int32_t index);
bool DeleteValue(DataColumn& column, std::int64_t index);
bool DeleteColumn(DataColumn& column, bool withMatrixRow);
// Takes the column out of its data set and hands it back.
std::unique_ptr<DataColumn> UnlinkColumn(DataColumn& column);
bool InsertColumnAt(DataSet& dataSet, std::unique_ptr<DataColumn> column, std::int32_t position);
bool MoveColumn(DataSet& dataSet, std::int32_t from, std::int32_t to);
void RenumberColumns(DataSet& dataSet);
void RenumberRows(DataSet& dataSet);
std::int32_t NameMatrixColumnsByNumber(DataSet& dataSet);
// Columns shown with significant digits get fixed decimals: the most any value needs (<= 12).
void SetFixedDecimals(DataSet& dataSet);

}  // namespace tolvar::converter
