#pragma once
// The server's table description (the TAB message) as a record and its reader: the server link
// reads the message into the record and hands it to the table windows, whose table engine
// replays it (TablesBackend::SetupFromTableStructure, frontend/tables/engine). No Qt.
//
// The message is one line of items separated by ";": TABBEGIN; FAC name [column];
// STA columns [type [value [factor [weight [datafactor [usage [second [over [single]]]]]]]]];
// MERGE factor name hide levels; HIDE factor [type] [level ...]; SORT factor [direction];
// NOMARGIN x; FIX decimals; FILTER column; COL count; CELL width [height [size]];
// FPLOT n; BPLOT n; TABEND.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::tables {

struct TableFactorEntry {
  std::string Name;
  std::int32_t Column = -1;  // -1: no column given
};

struct TableStatisticEntry {
  std::string Columns;
  std::int32_t TotalType = 0;
  std::string WeightColumn;
  std::int32_t FactorIndex = -1;
  double RequiredValue = 0;
  bool DataColumnFactor = false;
  std::int32_t ColUsageType = 0;
  std::int32_t SecondTotalType = 0;
  std::int32_t OverFactorIndex = 0;
  bool UseSecondTotalType = false;
};

struct TableHideEntry {
  std::string Factor;
  std::vector<std::string> Levels;  // level numbers, from 0
  bool HasLevels = false;
  std::int32_t HideType = 0;
};

struct TableMergeEntry {
  std::string Factor;  // the factor's column number as text
  std::string Levels;  // comma list of level numbers, from 0
  std::string Name;
  bool Flag = false;   // hide the merged levels
};

struct TableSortEntry {
  std::string Factor;
  bool Flag = false;
};

struct TableStructure {
  std::vector<TableFactorEntry> Factors;
  std::vector<TableStatisticEntry> Statistics;
  bool FilterSet = false;
  std::int32_t FilterColumn = 0;
  bool NoMargins = false;
  bool ColumnFactorsSet = false;
  std::int32_t ColumnFactorCount = 0;
  bool DecimalsSet = false;
  std::string Decimals;
  bool RowHeightSet = false;
  double RowHeight = 0;
  bool ColumnWidthSet = false;
  double ColumnWidth = 0;
  bool FontSizeSet = false;
  std::int32_t FontSize = 0;
  std::vector<TableHideEntry> Hides;
  std::vector<TableMergeEntry> Merges;
  std::vector<TableSortEntry> Sorts;
};

// The next token, where a token in double quotes may hold the delimiter; the reader's
// (ReadTableDescription). The position is 1-based and 0 once the text is used up.
std::string NextQuotedToken(std::string_view text, std::int32_t& position, char delimiter = ' ');

// A word of the message without the blanks, tabs and line ends around it.
std::string TableStructureTrim(std::string_view s);

// Empties the lists and clears the flags; the values that go with the flags stay.
void ClearTableStructure(TableStructure& record);

// Reads one TAB message line into the record; true when it held TABEND (the table is then built).
bool ReadTableDescription(std::string_view line, TableStructure& record);

}  // namespace tolvar::tables
