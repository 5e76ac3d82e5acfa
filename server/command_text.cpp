#include "server/command_text.h"

#include "platform/conventions/ascii_case.h"
#include "server/errors.h"
#include "server/text.h"

namespace tolvar::standin {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Advances over a quoted run starting at text[i]; returns the index after its closing quote
// (or the end when it is not closed). A name may be left open ("name x1 'Sex:name x2 'Site",
// as the table window names a new worksheet's columns): an apostrophe followed at once by a
// letter or digit opens the next name rather than closing this one, and a name left open ends
// at the first blank, ":" or ";". A name closed before any of those is closed, whatever follows
// it ("'Site'X6", as the plot dialogues join two factors). A name with no closing apostrophe
// at all ends likewise ("ENTer 'Year;data (1]30)", "REMove 'Year").
std::size_t SkipQuoted(std::string_view text, std::size_t i) {
  const char quote = text[i];
  const std::size_t close = text.find(quote, i + 1);
  if (quote == '\'' && close == std::string_view::npos) return std::min(text.find_first_of(" \t:;", i + 1), text.size());
  const bool opensNext = quote == '\'' && close != std::string_view::npos && close + 1 < text.size() &&
                         IsNameCharacter(text[close + 1]);
  if (!opensNext) return close == std::string_view::npos ? text.size() : close + 1;
  const std::size_t end = text.find_first_of(" \t:;", i + 1);
  return end == std::string_view::npos || end > close ? close + 1 : end;
}

bool IsQuote(char c) { return c == '\'' || c == '"'; }

// Splits at `separator` outside quotes, without trimming.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0, i = 0;
  while (i < text.size()) {
    if (IsQuote(text[i])) {
      i = SkipQuoted(text, i);
    } else if (text[i] == separator) {
      pieces.push_back(text.substr(start, i - start));
      start = ++i;
    } else {
      ++i;
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::pair<std::string, std::string> WordAndRest(std::string_view text) {
  text = Trim(text);
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end]) && text[end] != '@' && !IsQuote(text[end])) ++end;
  return {std::string(text.substr(0, end)), std::string(Trim(text.substr(end)))};
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> SplitCommands(std::string_view line) {
  std::vector<std::string> commands;
  for (std::string_view piece : SplitOutsideQuotes(line, ':')) {
    piece = Trim(piece);
    if (!piece.empty()) commands.emplace_back(piece);
  }
  return commands;
}

bool MatchesWord(std::string_view typed, std::string_view spelling) {
  std::size_t required = 0;
  while (required < spelling.size() && !(spelling[required] >= 'a' && spelling[required] <= 'z')) ++required;
  if (typed.size() < required || typed.size() > spelling.size()) return false;
  return conv::EqualsIgnoreCase(typed, spelling.substr(0, typed.size()));
}

const Option* ParsedCommand::Find(std::string_view spelling) const {
  for (const Option& o : options)
    if (MatchesWord(o.word, spelling)) return &o;
  return nullptr;
}

std::string_view ParsedCommand::RestOfText() const {
  return Trim(std::string_view(text).substr(std::min(word.size(), text.size())));
}

ParsedCommand ParseCommand(std::string_view command, std::span<const std::string_view> restOfLineOptions) {
  ParsedCommand parsed;
  parsed.text = std::string(Trim(command));
  const std::vector<std::string_view> pieces = SplitOutsideQuotes(command, ';');
  auto [word, arguments] = WordAndRest(pieces[0]);
  parsed.word = std::move(word);
  parsed.arguments = std::move(arguments);
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    auto [optionWord, optionArguments] = WordAndRest(pieces[i]);
    bool restOfLine = false;
    for (std::string_view s : restOfLineOptions) restOfLine = restOfLine || MatchesWord(optionWord, s);
    if (restOfLine) {
      // Everything after the option word, separators included.
      const std::size_t start = static_cast<std::size_t>(pieces[i].data() - command.data());
      std::string_view rest = command.substr(start);
      rest = Trim(rest);
      rest.remove_prefix(optionWord.size());
      if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      parsed.options.push_back({std::move(optionWord), std::string(rest)});
      break;
    }
    parsed.options.push_back({std::move(optionWord), std::move(optionArguments)});
  }
  return parsed;
}

std::vector<std::string> Tokenize(std::string_view arguments) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < arguments.size()) {
    if (IsBlank(arguments[i]) || arguments[i] == ',') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < arguments.size() && !IsBlank(arguments[i]) && arguments[i] != ',')
      i = IsQuote(arguments[i]) ? SkipQuoted(arguments, i) : i + 1;
    tokens.emplace_back(arguments.substr(start, i - start));
  }
  return tokens;
}

std::string Unquote(std::string_view token) {
  if (token.size() >= 2 && IsQuote(token.front()) && token.back() == token.front())
    return std::string(token.substr(1, token.size() - 2));
  return std::string(token);
}

AtFile ParseAtFile(std::string_view text, std::string_view what) {
  text = Trim(text);
  if (text.empty() || text.front() != '@') throw CommandError("Expected \"@\" and the name of " + std::string(what));
  text.remove_prefix(1);
  std::size_t end = 0;
  if (!text.empty() && IsQuote(text.front())) {
    end = SkipQuoted(text, 0);
  } else {
    while (end < text.size() && !IsBlank(text[end])) ++end;
  }
  AtFile file{Unquote(text.substr(0, end)), std::string(Trim(text.substr(end)))};
  if (file.name.empty()) throw CommandError("Expected the name of " + std::string(what) + " after \"@\"");
  return file;
}

}  // namespace tolvar::standin
