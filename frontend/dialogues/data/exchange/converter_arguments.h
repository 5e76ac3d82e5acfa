#pragma once
// File names as the converter's arguments. The converter takes a file's options glued to its
// name: after a quoted name's closing quote ("/data/my file.xls"/m=-9), or, unquoted, as a
// trailing complete option list after the name of an existing file. Each argument is one item
// of the argument list, so blanks, ";" and ":" in a name need nothing; only a double quote
// inside a name would end the quoted form early.

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::dialogues::data {

// The quoted name with `options` after its closing quote. A name holding a double quote is
// given unquoted when it names an existing file (`existingFile`): the converter finds the
// options after it. Nothing when the name has no safe form (a double quote in the name of a
// file still to be written).
std::optional<std::string> ConverterFileArgument(std::string_view path, std::string_view options, bool existingFile);

// `path` as given when it is absolute, else in `workingFolder` (which ends with "/").
std::string AbsoluteIn(std::string_view workingFolder, std::string_view path);

// The text without blanks and tabs at either end.
std::string TrimBlanks(std::string_view text);

}  // namespace tolvar::dialogues::data
