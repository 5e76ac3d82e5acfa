#pragma once
// Internal to the table engine: what is kept for the length of one fill (or one cell value).

#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/tables/engine/cell_summaries.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::tables {

struct TablesBackend::FillCache {
  std::vector<std::int32_t> rows, missing, cells;
  Sample sample;
  std::unordered_map<std::string, double> bases;             // percentage bases
  std::unordered_map<std::string, StatisticCells> columnSets;  // by columns, weights and threshold
  std::unordered_map<std::string, StatisticCells*> byStatistic;  // by statistic and data-column list
  std::int32_t lastStat = -1;  // the statistic asked for last, and its cells
  std::string lastDataList;
  StatisticCells* last = nullptr;
};

// One expansion of the headings of a body row or column: the cell offsets they stand for, and
// the statistic and data-column list they set.
struct LayoutLine {
  std::vector<std::int64_t> offsets{0};
  std::string data = "-1";
  std::int32_t stat = 0;
  bool statSet = false, dataSet = false;
  bool repeats = false;  // an offset occurs twice (a merged level holding another)
  std::int32_t offsetsId = 0;  // lines with equal offsets share the number
};

struct TablesBackend::LayoutLines {
  const grid::GridModel* grid = nullptr;
  std::int32_t rows = 0, cols = 0, fixedRows = 0, fixedCols = 0;
  std::vector<LayoutLine> bodyRows, bodyCols;
  std::int32_t rowOffsetLists = 0, colOffsetLists = 0;  // distinct offset lists
  bool Matches(const grid::GridModel& fg) const {
    return grid == &fg && rows == fg.Rows() && cols == fg.Cols() && fixedRows == fg.FixedRows() &&
           fixedCols == fg.FixedCols();
  }
};

}  // namespace tolvar::tables
