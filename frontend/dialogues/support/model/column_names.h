#pragma once
// What the worksheet accepts as a column's name, for every dialogue that names columns: at most
// eight characters of plain ASCII, none of ( ) + - * / ^ ' : ; @ " or a blank.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar::dialogues {

inline constexpr std::size_t kColumnNameLength = 8;

// Why the worksheet cannot hold `name` as a column name (characters and length), or nothing.
std::optional<std::string> ColumnNameProblem(std::string_view name);

}  // namespace tolvar::dialogues
