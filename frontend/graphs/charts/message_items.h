#pragma once
// The item grammar of the BOX, FPL and ROS messages: items separated by ";" (a ";" between
// double quotes belongs to its title), a key of three upper-cased characters, titles between
// double quotes; and how the chart makers read the names and levels of the columns they name.
// No Qt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/worksheet/view/worksheet_view.h"
#include "platform/conventions/blanks.h"

namespace tolvar::graphs::charts {

std::vector<std::string> SplitItems(std::string_view line);
// The first three characters of the item, trimmed, in upper case.
std::string ItemKey(std::string_view item);
// The text between the item's first two double quotes; nothing when it has fewer than two.
std::optional<std::string> QuotedTitle(std::string_view item);

// ---- the columns a message names ----

// The level labels of a factor column (its label column's values, else "1", "2", ...); none
// for a column that is not a factor in use.
std::vector<std::string> FactorLabels(const worksheet::WorksheetView& view, std::int32_t column);
// The name a column's heading shows: its name, else "X" and its number; "" for a column not in use.
std::string ColumnNameEx(const worksheet::WorksheetView& view, std::int32_t column);
using conv::TrimBlanks;

}  // namespace tolvar::graphs::charts
