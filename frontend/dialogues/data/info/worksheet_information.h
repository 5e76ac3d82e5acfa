#pragma once
// What the Worksheet information dialogue shows of the current worksheet, read through the
// worksheet accessors only: the general page (file, title, missing-value codes, and per kind
// how many elements the worksheet has room for, their length, how many are in use and unused)
// and, per kind, the table of the elements in use or of the free ones. Counts are 32-bit.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/outside_names.h"

namespace tolvar::dialogues::data {

// One row of the general grid, as its text boxes show it.
struct KindRow {
  std::string number;
  std::string length;  // "" for the constants
  std::string inUse;
  std::string unused;
  friend bool operator==(const KindRow&, const KindRow&) = default;
};

struct GeneralPage {
  std::string fileName;
  std::string title;
  std::array<KindRow, kKindCount> kinds;  // S, L, K, X, V
  std::array<std::string, 3> missing;     // in single precision, shortest text
};

GeneralPage WorksheetGeneralPage(const WorksheetView& ws);

struct ElementTableColumn {
  std::string heading;
  int width = 0;  // twips
};

struct ElementTable {
  std::vector<ElementTableColumn> columns;
  std::vector<std::vector<std::string>> rows;  // each from the first cell on
};

// The list of page `kind` (0 strings to 3 data columns): the elements in use, or the free ones.
ElementTable ElementTableOf(const WorksheetView& ws, int kind, bool used);

// "Unlocked", "User locked", "Locked by system", "Both" for a lock value.
std::string LockStatus(std::int32_t lock);
// "Variate", "Factor", "Interaction", "Indicator", "Table"; another type text as it is.
std::string ColumnTypeName(std::string_view type);

}  // namespace tolvar::dialogues::data
