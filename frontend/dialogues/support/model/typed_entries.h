#pragma once
// Typed entries of the Manage dialogues that go into commands: the data lines that follow a
// command such as "ENTer" or "RECode" (the server reads every line up to the first empty or
// blank one as data, so a typed text that held an empty line would end the block early and the
// rest would run as commands), and the number a typed entry reads as.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolvar::dialogues {

// The lines of a typed text as data lines: split at CR, LF or CR LF, lines of blanks and tabs
// dropped, each line checked for any other control character. The lines, or the message that
// refuses the text (naming it by `what`).
std::variant<std::vector<std::string>, std::string> TypedDataLines(std::string_view typed, std::string_view what);

// The lines, each followed by CR LF, and the empty line that ends the block.
std::string DataBlock(const std::vector<std::string>& lines);

// The number a typed entry reads as: the whole text when it is a number (with "." or "," as
// the decimal separator), else its leading number (0 when it has none); nothing for a
// magnitude beyond the double range.
std::optional<double> TypedNumberValue(std::string_view typed);


}  // namespace tolvar::dialogues
