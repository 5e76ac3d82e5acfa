/*
 * Reads a script of rules and answers matching commands with the actions written there. Load and
 * Parse turn the text into rules, Match picks one for a command, and PlayFixture sends its actions
 * through the channel in order. Escapes are resolved and graph files read while parsing, so
 * mistakes in the script surface then, as FixtureError with file and line. FillAfter is the one
 * action that works on the worksheet; it parses the played command again to find its columns.
 */
#include "server/fixtures.h"

#include "platform/conventions/ascii_case.h"
#include "server/channel.h"
#include "server/command_text.h"
#include "server/element_list.h"
#include "server/errors.h"
#include "server/lifeline.h"
#include "server/questions.h"
#include "server/text.h"

#include <fstream>
#include <system_error>

namespace tolvar::standin {
namespace {

std::string ReadSmallFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw FixtureError("Cannot read " + path.string() + ": " + ec.message());
  // The size is checked before memory is set aside for the whole file.
  if (size > kMaximumFixtureFileSize) throw FixtureError(path.string() + " is larger than the fixture files may be");
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // Fails both when the file could not be opened and when it holds fewer bytes than its size
  // promised.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw FixtureError("Cannot read " + path.string());
  return bytes;
}

// Fields separated by "|"; "\|" is a bar, "\t" a TAB, "\s" a blank, "\\" a backslash.
std::string MessageLine(std::string_view fields, const std::string& where) {
  // "ERR|0|a\|b" becomes ERR, TAB, 0, TAB, a|b. The argument arrives trimmed, so a blank at its
  // very end has to be written as "\s".
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const char c = fields[i];
    if (c == '|') {
      line += '\t';
    } else if (c == '\\') {
      if (++i >= fields.size()) throw FixtureError(where + ": a message ends with \"\\\"");
      switch (fields[i]) {
        case '|': line += '|'; break;
        case 't': line += '\t'; break;
        case 's': line += ' '; break;
        case '\\': line += '\\'; break;
        default: throw FixtureError(where + ": unknown escape \"\\" + std::string(1, fields[i]) + "\"");
      }
    } else {
      line += c;
    }
  }
  // A TAB in front means that the first field, which holds the code, is empty.
  if (line.empty() || line.front() == '\t') throw FixtureError(where + ": a message needs its code");
  // The folder-change code is "CD " with its blank.
  if (line.size() >= 2 && line.compare(0, 2, "CD") == 0 && (line.size() == 2 || line[2] == '\t'))
    line.insert(2, " ");
  return line;
}

// FirstWord looks for ' ' alone and relies on this step to turn other blanks into it. Blanks
// inside quotes are collapsed too, in pattern and command alike.
std::string CollapseBlanks(std::string_view s) {
  std::string out;
  bool blank = false;
  for (char c : Trim(s)) {
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Compares the whole text without regard to case. "a*c" on "abcc" first pairs its c with the third
// character; one character is then left over, so the star takes in one more and the last c
// matches.
bool Glob(std::string_view pattern, std::string_view text) {
  // Iterative matching with one backtrack point for the last "*".
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || conv::AsciiUpper(pattern[p]) == conv::AsciiUpper(text[t]))) {
      ++p, ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      // The star takes in one more character, and the rest of the pattern is tried again from
      // there.
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Both parts are views into the argument, so the string behind it must stay alive while they are
// used.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view s) {
  const std::size_t blank = s.find(' ');
  if (blank == std::string_view::npos) return {s, {}};
  return {s.substr(0, blank), s.substr(blank + 1)};
}

}  // namespace

// The first word of the pattern decides the way of comparing: with a wildcard in it the whole
// command is matched as one text, with "@" it names a macro file, and otherwise it is a command
// word that may be abbreviated.
bool PatternMatches(std::string_view patternText, std::string_view commandText) {
  const std::string pattern = CollapseBlanks(patternText);
  const std::string command = CollapseBlanks(commandText);
  const auto [patternWord, patternRest] = FirstWord(pattern);
  if (patternWord.find_first_of("*?") != std::string_view::npos) return Glob(pattern, command);
  // A macro call ("when @startspe") matches the call of that macro file, with or without ".tlv".
  if (!patternWord.empty() && patternWord.front() == '@') {
    const auto [called, arguments] = FirstWord(command);
    return !called.empty() && called.front() == '@' &&
           (conv::EqualsIgnoreCase(called, patternWord) ||
            conv::EqualsIgnoreCase(called, std::string(patternWord) + ".tlv")) &&
           Glob(patternRest, arguments);
  }
  // The command word ends at a blank or where its arguments start ("@", a quote, ";").
  std::size_t end = 0;
  while (end < command.size() && command[end] != ' ' && command[end] != ';' && command[end] != '@' &&
         command[end] != '\'' && command[end] != '"')
    ++end;
  const std::string_view word = std::string_view(command).substr(0, end);
  std::string_view rest = Trim(std::string_view(command).substr(end));
  // For the pattern "OPEn *" and the command "ope@file" the word is "ope" and the rest "@file", so
  // both tests hold. A pattern without a rest matches the command only when nothing follows its
  // word.
  return MatchesWord(word, patternWord) && Glob(patternRest, rest);
}

// Goes through the lines with two pieces of state: `rule` is set between "when" and "end", and
// `graph` collects a description until the next message takes it.
Fixtures Fixtures::Parse(std::string_view text, const std::string& fileName, const std::filesystem::path& folder) {
  Fixtures fixtures;
  std::optional<FixtureRule> rule;
  std::optional<std::string> graph;  // waits for the message it belongs to
  int number = 0;
  for (const std::string& raw : SplitLines(text)) {
    // Counted before blank lines and remarks are skipped, so that messages give the true line of
    // the file.
    ++number;
    const std::string where = fileName + ":" + std::to_string(number);
    // Blanks are removed in front only, and one space ends the keyword. Further blanks before or
    // after the text of "output" and "graph-line" are therefore kept.
    std::string_view line = raw;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (Trim(line).empty() || line.front() == '#') continue;
    const std::size_t space = line.find(' ');
    const std::string_view keyword = line.substr(0, space);
    const std::string_view argument = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);

    if (keyword == "when") {
      if (rule) throw FixtureError(where + ": \"when\" before the \"end\" of the rule at line " + std::to_string(rule->line));
      if (Trim(argument).empty()) throw FixtureError(where + ": \"when\" needs a command pattern");
      rule = FixtureRule{std::string(Trim(argument)), number, {}};
      continue;
    }
    if (!rule) throw FixtureError(where + ": \"" + std::string(keyword) + "\" outside a rule (start one with \"when\")");
    if (keyword == "end") {
      if (graph) throw FixtureError(where + ": a graph description without a message after it");
      fixtures.rules_.push_back(std::move(*rule));
      rule.reset();
    } else if (keyword == "output") {
      rule->actions.push_back({FixtureAction::Kind::Output, std::string(argument), std::nullopt, 0});
    } else if (keyword == "error") {
      rule->actions.push_back({FixtureAction::Kind::Error, std::string(argument), std::nullopt, 0});
    } else if (keyword == "message" || keyword == "question" || keyword == "table") {
      // A "table" line goes out as written, without escapes or the check for a code, so bars and
      // backslashes in it stay as they are.
      const std::string messageLine =
          keyword == "table" ? std::string(Trim(argument)) : MessageLine(Trim(argument), where);
      if (messageLine.empty()) throw FixtureError(where + ": \"table\" needs the table description");
      const auto kind = keyword == "question" ? FixtureAction::Kind::Question : FixtureAction::Kind::Message;
      if (kind == FixtureAction::Kind::Question && graph)
        throw FixtureError(where + ": a graph description belongs before a message, not a question");
      rule->actions.push_back({kind, messageLine, std::move(graph), 0});
      // Moving from an optional leaves it set. Without the reset the next message would get a
      // graph as well, and "end" would report one without a message.
      graph.reset();
    } else if (keyword == "graph") {
      if (Trim(argument).empty()) throw FixtureError(where + ": \"graph\" needs a file name");
      std::filesystem::path file{std::string(Trim(argument))};
      if (file.is_relative()) file = folder / file;
      try {
        // Several "graph" and "graph-line" entries before one message are joined in their order.
        // File bytes are taken unchanged, while "graph-line" text is converted and given a line
        // end.
        graph = graph.value_or("") + ReadSmallFile(file);
      } catch (const FixtureError& e) {
        throw FixtureError(where + ": " + e.what());
      }
    } else if (keyword == "graph-line") {
      graph = graph.value_or("") + ToTransferText(argument) + std::string(kCrLf);
    } else if (keyword == "fill-after") {
      if (Trim(argument).empty()) throw FixtureError(where + ": \"fill-after\" needs the option words of the columns to fill");
      rule->actions.push_back({FixtureAction::Kind::FillAfter, std::string(Trim(argument)), std::nullopt, 0});
    } else if (keyword == "delay") {
      const auto ms = ParseWhole(Trim(argument));
      if (!ms || *ms < 0 || *ms > kMaximumFixtureDelayMs)
        throw FixtureError(where + ": \"delay\" needs milliseconds from 0 to " + std::to_string(kMaximumFixtureDelayMs));
      rule->actions.push_back({FixtureAction::Kind::Delay, {}, std::nullopt, static_cast<long>(*ms)});
    } else {
      throw FixtureError(where + ": unknown keyword \"" + std::string(keyword) + "\"");
    }
  }
  // A rule is stored at its "end", so one still open here would otherwise be lost without notice.
  if (rule) throw FixtureError(fileName + ": the rule at line " + std::to_string(rule->line) + " has no \"end\"");
  return fixtures;
}

Fixtures Fixtures::Load(const std::filesystem::path& file) {
  return Parse(ReadSmallFile(file), file.string(), file.parent_path());
}

// The first match in file order wins, so a special pattern has to stand before a general one. The
// pointer refers into rules_ and is good only while this object lives and its rules stay
// unchanged.
const FixtureRule* Fixtures::Match(std::string_view command) const {
  for (const FixtureRule& r : rules_)
    if (PatternMatches(r.pattern, command)) return &r;
  return nullptr;
}

void FillColumnsAfter(std::string_view words, std::string_view command, CommandContext& ctx) {
  const ParsedCommand parsed = ParseCommand(command);
  // All changes go to this copy until Commit. An error on the way, such as a locked column, leaves
  // the worksheet's current state as it was.
  worksheet::Worksheet ws = ctx.state.worksheet.Current();
  const std::vector<std::int32_t> data = ParseColumnList(parsed.arguments, ws, parsed.word);
  if (data.empty()) throw CommandError(parsed.word + " names no data");
  // The first data column sets the length for all columns filled. The check above makes sure that
  // there is one.
  const std::size_t length = ws.columns[static_cast<std::size_t>(data.front() - 1)].values.size();
  ChangeSet changes;
  for (const std::string& word : Tokenize(words)) {
    for (const Option& option : parsed.options) {
      // With the word "RESiduals" and the command "fit X1;res X4", X4 gets as many zeros as X1 has
      // values. A word that matches no option is passed over.
      if (!MatchesWord(option.word, word)) continue;
      for (const std::int32_t n : ParseColumnList(option.arguments, ws, parsed.word)) {
        worksheet::Column& column = ws.columns[static_cast<std::size_t>(n - 1)];
        if ((column.lock & 1) != 0) throw CommandError("X" + std::to_string(n) + " is locked");
        column.values.assign(length, 0.0);
        changes.Mark(worksheet::ElementKind::Column, n);
      }
    }
  }
  ctx.state.worksheet.Commit(std::move(ws), changes);
}

// A CommandError from FillColumnsAfter ends the rule, and its remaining actions are not played.
// Output after the last message stays collected in the channel until the caller flushes it or ends
// the command.
void PlayFixture(const FixtureRule& rule, std::string_view command, CommandContext& ctx) {
  for (const FixtureAction& a : rule.actions) {
    switch (a.kind) {
      case FixtureAction::Kind::Output:
        ctx.channel.OutputLine(a.text);
        break;
      case FixtureAction::Kind::Error:
        // Writes the line without throwing, so the actions after it are still played.
        ctx.channel.OutputLine("Error: " + a.text);
        break;
      case FixtureAction::Kind::Message:
        ctx.channel.SendMessage(Message{a.text}, a.graph);
        break;
      case FixtureAction::Kind::Question:
        Ask(ctx, Message{a.text});
        break;
      case FixtureAction::Kind::FillAfter:
        FillColumnsAfter(a.text, command, ctx);
        break;
      case FixtureAction::Kind::Delay:
        // Output is only collected until a flush; without this one, lines from before the delay
        // would appear after it.
        ctx.channel.FlushOutput();
        ctx.lifeline.Sleep(std::chrono::milliseconds(a.delayMs));
        break;
    }
  }
}

}  // namespace tolvar::standin
