#pragma once
// Connection strings in the ODBC grammar: "KEY=value;KEY={va;lue};..." with "}}" standing
// for "}" inside braces. Reading and writing go through these two functions only, so that
// what is written reads back as the same attributes: Parse(Join(Parse(s))) == Parse(s).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::odbcpull {

struct ConnectionAttribute {
  std::string key;    // blanks at both ends dropped
  std::string value;  // braces removed and "}}" made "}"; a plain value without blanks at its ends
  bool operator==(const ConnectionAttribute&) const = default;
};

struct ParsedConnection {
  std::vector<ConnectionAttribute> attributes;
  std::string problem;  // empty when the text follows the grammar
};

// The attributes in order, empty pieces between ";" skipped. A problem for a piece without
// "=", an empty key, a brace that is never closed and text after a closing brace.
ParsedConnection ParseConnectionString(std::string_view text);

// "KEY=value;" for each attribute; a value goes between braces (with "}" doubled) when it
// holds ";", "{" or "}", or starts or ends with a blank or TAB.
std::string JoinConnectionString(const std::vector<ConnectionAttribute>& attributes);

}  // namespace tolvar::odbcpull
