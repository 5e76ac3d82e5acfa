// Reading the command line.
#include "odbcpull/core/command_line.h"

#include <charconv>
#include <string_view>

namespace tolvar::odbcpull {
namespace {

// The letter must be given in lower case; 'c' - 'a' + 'A' gives 'C', so both cases match. The
// length must be exactly two, so "/c=1" is no match.
bool IsOption(std::string_view arg, char letter) {
  return arg.size() == 2 && (arg[0] == '/' || arg[0] == '-') && (arg[1] == letter || arg[1] == letter - 'a' + 'A');
}

// The value of "/x=value" or "-x=value"; nothing for another argument.
std::optional<std::string> OptionValue(std::string_view arg, char letter) {
  // Three characters are enough: "/d=" yields an empty value, not nothing.
  if (arg.size() < 3 || (arg[0] != '/' && arg[0] != '-') || arg[2] != '=') return std::nullopt;
  if (arg[1] != letter && arg[1] != letter - 'a' + 'A') return std::nullopt;
  std::string value(arg.substr(3));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

// Takes exactly four whole numbers, such as "10,20,300,200". A space, an empty piece or a number
// too large for int refuses the whole text.
std::optional<std::array<int, 4>> ReadWindow(std::string_view text) {
  std::array<int, 4> values{};
  std::size_t at = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const auto comma = text.find(',', at);
    const std::string_view piece = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), values[k]);
    if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    // A comma must follow each piece but the fourth: "1,2,3" fails at k = 2, "1,2,3,4,5" at k = 3.
    if ((comma == std::string_view::npos) != (k == 3)) return std::nullopt;
    at = comma + 1;
  }
  return values;
}

}  // namespace

// Options may stand anywhere among the plain arguments, and a repeated one replaces the earlier
// value, even when the later window is unreadable.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> plain;
  for (const std::string& arg : arguments) {
    if (IsOption(arg, 'c')) {
      line.closeAfterSave = true;
    } else if (auto folder = OptionValue(arg, 'd')) {
      line.startFolder = *folder;
    } else if (auto window = OptionValue(arg, 'w')) {
      line.window = ReadWindow(*window);
      if (!line.window) line.problems.push_back(arg);
    } else {
      // Whatever matches no option lands here, including a path such as "/home/a.wor".
      std::string value = arg;
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      while (!value.empty() && value.back() == ' ') value.pop_back();
      // Blank arguments are dropped, so they don't take the worksheet's place in the order below.
      if (!value.empty()) plain.push_back(value);
    }
  }
  if (plain.size() >= 1) line.worksheet = plain[0];
  if (plain.size() >= 2) line.retrievalFile = plain[1];
  return line;
}

}  // namespace tolvar::odbcpull
