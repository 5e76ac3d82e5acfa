#include "platform/conventions/command_text_checks.h"

namespace tolvar::conv {
namespace {

// A TAB separates like a blank; every other control character could end the command line.
bool IsControl(char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; }

std::string LineBreakProblem(std::string_view what) { return std::string(what) + " cannot contain a line break"; }

}  // namespace

std::optional<std::string> TypedTextProblem(std::string_view typed, std::string_view what) {
  bool quoted = false;
  for (const char c : typed) {
    if (IsControl(c)) return LineBreakProblem(what);
    if (c == '\'') quoted = !quoted;
    else if (!quoted && (c == ':' || c == ';'))
      return std::string(what) + " cannot contain \":\" or \";\" outside a name in apostrophes";
  }
  if (quoted) return std::string(what) + " has a name without its closing apostrophe";
  return std::nullopt;
}

std::optional<std::string> QuotedTextProblem(std::string_view typed, std::string_view what) {
  for (const char c : typed) {
    if (IsControl(c)) return LineBreakProblem(what);
    if (c == '"') return std::string(what) + " cannot contain a double quote (\")";
  }
  return std::nullopt;
}

std::optional<std::string> DataLineProblem(std::string_view typed, std::string_view what) {
  for (const char c : typed)
    if (IsControl(c)) return LineBreakProblem(what);
  return std::nullopt;
}

}  // namespace tolvar::conv
