#pragma once
// The command line: a file name with its options glued on ("data.xls/m=-9,*").
//
// Linux paths hold "/", so a path is never searched for options. The options of a name
// are: everything after a quoted name's closing quote ("a b.xls"/m=1), or, in an unquoted
// argument, a trailing run that is a complete, valid option list while what precedes it
// names an existing file (input) or a file in an existing folder (output).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter {

class ConverterState;

enum class ArgumentSide { Input, Output };

// One option: "/" and a letter, perhaps followed by a value. The core declares the options
// every format shares; a format family declares its own in its registry entry.
struct OptionSpec {
  ArgumentSide side;
  // Options are taken from a name in this order (the core's own are 10, 20, 30, ...), so a
  // family's option keeps its place among the others.
  int order;
  char letter;
  // The end of this option in `text` at `at` (which holds "/" and the letter); npos when
  // what follows is no valid form of it.
  std::size_t (*scan)(std::string_view text, std::size_t at);
  // Takes the option's first occurrence out of `text` and sets it in the state.
  void (*apply)(std::string& text, ConverterState& state);
};

// The options of both sides, in the order they are taken from a name.
class OptionTable {
 public:
  explicit OptionTable(std::vector<OptionSpec> specs);
  const OptionSpec* Find(ArgumentSide side, char letter) const;
  const std::vector<OptionSpec>& specs() const { return specs_; }

 private:
  std::vector<OptionSpec> specs_;
};

// The options every format shares.
std::vector<OptionSpec> CoreOptions();

struct FileArgument {
  std::string name;
  std::string optionText;
};

FileArgument SplitFileArgument(std::string_view argument, ArgumentSide side, const OptionTable& options);

// True when the whole text is a sequence of valid options of that side.
bool IsCompleteOptionList(std::string_view text, ArgumentSide side, const OptionTable& options);

// Finds the options in the text (first occurrence of each, in the table's order), sets them
// in the state and returns what is left of the text.
std::string ApplyOptions(std::string_view text, ArgumentSide side, ConverterState& state, const OptionTable& options);

// Helpers for declaring options.
// "/" and the letter alone.
std::size_t ScanFlag(std::string_view text, std::size_t at);
// The end of a run of digits from `at`.
std::size_t ScanDigits(std::string_view text, std::size_t at);
// The value of the digits from `from` to `to` (capped, so it cannot overflow).
long DigitsValue(std::string_view text, std::size_t from, std::size_t to);
// "/x" with an optional "=digits".
std::size_t ScanOptionalDigits(std::string_view text, std::size_t at);
// Removes the first "/x=digits" or "/x" starting with `option`; its value in `value` (unset
// when there were no "=" digits) and true when the option was there.
bool TakeOptionalDigits(std::string& text, std::string_view option, long* value, bool* hasValue = nullptr);
// Removes the first occurrence of `option` and tells whether it was there.
bool TakeFlag(std::string& text, std::string_view option);
// The end of a sheet name (quoted with " or ', or up to a blank or "/") starting at `at`;
// the name (at most 256 bytes) in `sheet` when given.
std::size_t ScanSheetName(std::string_view text, std::size_t at, std::string* sheet);

}  // namespace tolvar::converter
