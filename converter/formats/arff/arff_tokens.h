#pragma once
// The values of ARFF lines, shared by the reader and the writer: a value in single or
// double quotes runs to its closing quote, with backslash escapes; any other value runs to
// the next of its ending characters.

#include <string>
#include <string_view>

namespace tolvar::converter::arff {

struct Token {
  std::string text;
  bool quoted = false;
};

// The next value of `rest` (leading blanks skipped), which then starts after the ending
// character that followed it.
Token NextToken(std::string_view& rest, std::string_view endings);

// A name or value as the file holds it: quoted with "'" and escaped when it could not be
// read back bare.
std::string QuotedWhereNeeded(std::string_view text);
// A relation or attribute name: as a value, except that a name with apostrophes and no
// double quotes goes in double quotes unescaped (readers that take names without their
// escapes read it whole).
std::string QuotedName(std::string_view text);

}  // namespace tolvar::converter::arff
