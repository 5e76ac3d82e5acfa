/*
 * Scans text byte by byte for characters that would change the command it is copied into, and
 * returns the message for the first one found. The three text checks share IsControl and differ in
 * what else they refuse. Bytes from 0x80 up, as in UTF-8 letters, pass these three, but not the
 * path check, which accepts a fixed list of ASCII characters.
 */
#include "platform/conventions/command_text_checks.h"

#include <algorithm>

namespace tolvar::conv {
namespace {

// A TAB separates like a blank; every other control character could end the command line.
bool IsControl(char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; }

std::string LineBreakProblem(std::string_view what) { return std::string(what) + " cannot contain a line break"; }

}  // namespace

// Each apostrophe flips the state, so a doubled one inside a name closes and reopens it: 'a''b:c'
// passes. Control characters are tested first and so are refused inside names too.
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

bool IsSafeForServer(std::string_view path) {
  return std::all_of(path.begin(), path.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '/' || c == '.' ||
           c == '_' || c == '+' || c == '~' || c == '-';
  });
}

}  // namespace tolvar::conv
