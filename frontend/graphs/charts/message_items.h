#pragma once
// The item grammar of the BOX, FPL and ROS messages: items separated by ";" (a ";" between
// double quotes belongs to its title), a key of three upper-cased characters, titles between
// double quotes, numbers read at a position. No Qt.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::graphs::charts {

std::vector<std::string> SplitItems(std::string_view line);
// The first three characters of the item, trimmed, in upper case.
std::string ItemKey(std::string_view item);
// The text between the item's first two double quotes; nothing when it has fewer than two.
std::optional<std::string> QuotedTitle(std::string_view item);

}  // namespace tolvar::graphs::charts
