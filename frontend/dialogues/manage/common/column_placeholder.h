#pragma once
// The word "col" in a selection condition stands for each source column in turn (Select,
// Select and stack). It is a word of the condition in any case (col, COL, Col), never part of a
// longer word such as "Colour" or "col2", and never inside a column name in apostrophes or a
// text in double quotes.

#include <string>
#include <string_view>

namespace tolvar::dialogues::manage {

// True when the condition holds the word "col" as described above.
bool HasColumnPlaceholder(std::string_view condition);
// The condition with each such word replaced by `column`.
std::string ReplaceColumnPlaceholder(std::string_view condition, std::string_view column);

}  // namespace tolvar::dialogues::manage
