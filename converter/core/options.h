#pragma once
// The command line: a file name with its options glued on ("data.xls/m=-9,*").
//
// Linux paths hold "/", so a path is never searched for options. The options of a name
// are: everything after a quoted name's closing quote ("a b.xls"/m=1), or, in an unquoted
// argument, a trailing run that is a complete, valid option list while what precedes it
// names an existing file (input) or a file in an existing folder (output).

#include <string>
#include <string_view>

namespace tolvar::converter {

class ConverterState;

enum class ArgumentSide { Input, Output };

struct FileArgument {
  std::string name;
  std::string optionText;
};

FileArgument SplitFileArgument(std::string_view argument, ArgumentSide side);

// True when the whole text is a sequence of valid options of that side.
bool IsCompleteOptionList(std::string_view text, ArgumentSide side);

// Finds the options in the text (first occurrence of each, in the order of the option
// tables), sets them in the state and returns what is left of the text.
std::string ApplyInputOptions(std::string_view text, ConverterState& state);
std::string ApplyOutputOptions(std::string_view text, ConverterState& state);

}  // namespace tolvar::converter
