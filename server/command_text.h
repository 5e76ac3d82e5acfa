#pragma once
// The conventions of the server's command language:
// - a command word is written in mixed case; its capitals are the shortest abbreviation
//   the server accepts ("CREate": CRE, CREA, ... CREATE, in any case);
// - options follow after ";" ("OPEn @file;TEMP"), each again a word and its arguments;
// - ":" joins commands on one line ("REM V1:CLO");
// - "@" introduces a file name, or at the start of a line runs a macro file;
// - names are quoted in apostrophes ('Height'); texts may be in double quotes.
// Separators inside quotes do not count.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::standin {

// Splits at CR LF, CR or LF; a line end after the last line does not start another line.
std::vector<std::string> SplitLines(std::string_view text);

// Splits one line at ":" outside quotes; pieces are trimmed, empty pieces dropped.
std::vector<std::string> SplitCommands(std::string_view line);

// True when `typed` is the word `spelling` written out at least as far as its capitals
// (a word without small letters must be typed whole). Case does not matter.
bool MatchesWord(std::string_view typed, std::string_view spelling);

struct Option {
  std::string word;
  std::string arguments;  // trimmed
};

struct ParsedCommand {
  std::string text;       // the whole command, trimmed
  std::string word;       // as typed
  std::string arguments;  // up to the first option, trimmed
  std::vector<Option> options;

  // The first option whose word matches `spelling`, or nullptr.
  const Option* Find(std::string_view spelling) const;
  // The text after the command word, ";" included (for commands that take free text).
  std::string_view RestOfText() const;
};

// Splits a command into its word, its arguments and its options. An option listed in
// `restOfLineOptions` (such as ";DATa") takes everything after it as its arguments, ";"
// included.
ParsedCommand ParseCommand(std::string_view command, std::span<const std::string_view> restOfLineOptions = {});

// Splits arguments at blanks and commas outside quotes; quotes stay on their tokens.
std::vector<std::string> Tokenize(std::string_view arguments);

// A name or text in apostrophes or double quotes without them; other text unchanged.
std::string Unquote(std::string_view token);

// The file name after "@" (quoted or up to the first blank) and what follows it.
struct AtFile {
  std::string name;
  std::string rest;  // trimmed
};
// Throws CommandError when the text does not start with "@" followed by a name.
AtFile ParseAtFile(std::string_view text, std::string_view what);

}  // namespace tolvar::standin
