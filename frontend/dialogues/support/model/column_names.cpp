#include "frontend/dialogues/support/model/column_names.h"

namespace tolvar::dialogues {
namespace {

// What the command language gives a meaning to in a name, or what would end the name or the
// command that carries it.
constexpr std::string_view kColumnNameForbidden = "()+-*/^ ':;@\"";

}  // namespace

std::optional<std::string> ColumnNameProblem(std::string_view name) {
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32) return std::string("A column name cannot contain a line break");
    if (code > 126)
      return "A column name holds letters, digits and signs of plain ASCII only: " + std::string(name);
    if (kColumnNameForbidden.find(c) != std::string_view::npos)
      return "Invalid character in column name: " + std::string(name);
  }
  if (name.size() > kColumnNameLength)
    return "A column name holds at most " + std::to_string(kColumnNameLength) + " characters: " + std::string(name);
  return std::nullopt;
}

}  // namespace tolvar::dialogues
