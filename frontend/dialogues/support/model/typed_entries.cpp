/*
 * Splits typed text into data lines, joins such lines into the block a command reads, and reads an
 * entry as a number.
 */
#include "frontend/dialogues/support/model/typed_entries.h"

#include <cmath>

#include "platform/conventions/command_text_checks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues {

std::variant<std::vector<std::string>, std::string> TypedDataLines(std::string_view typed, std::string_view what) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With CR LF the search stops at both characters, and the empty piece between them is dropped as
  // blank: "1\r\n2" gives "1", "", "2" and keeps two lines.
  while (start <= typed.size()) {
    std::size_t end = typed.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = typed.size();
    const std::string_view line = typed.substr(start, end - start);
    if (line.find_first_not_of(" \t") != std::string_view::npos) {
      if (auto problem = conv::DataLineProblem(line, what)) return *problem;
      lines.emplace_back(line);
    }
    start = end + 1;
  }
  return lines;
}

std::string DataBlock(const std::vector<std::string>& lines) {
  std::string block;
  for (const std::string& line : lines) block += line + "\r\n";
  return block + "\r\n";
}

std::optional<double> TypedNumberValue(std::string_view typed) {
  if (const std::optional<double> number = conv::ParseNumber(typed)) {
    // An infinity minus itself is NaN, which differs from 0, while a finite number gives 0.
    if (*number - *number != 0) return std::nullopt;  // an infinity: beyond the double range
    return number;
  }
  return conv::TypedValue(typed);
}

}  // namespace tolvar::dialogues
