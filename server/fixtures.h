#pragma once
// Scripted fixtures: a text file, named by the environment variable TLVSTART_FIXTURES,
// that maps command patterns to canned answers (output lines, internal messages, graph
// descriptions, table descriptions, questions, delays, results written into the columns the
// command names). The format is described in
// server/README.md. A command that matches a rule is answered by it instead of by the
// server's own commands, so later steps add their messages without touching the protocol.

#include "server/server_state.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::standin {

inline constexpr const char* kFixturesVariable = "TLVSTART_FIXTURES";
// A fixture file, or a graph file it names, larger than this is refused.
inline constexpr std::size_t kMaximumFixtureFileSize = 16u << 20;
inline constexpr long kMaximumFixtureDelayMs = 600'000;

// "file:line: reason".
class FixtureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FixtureAction {
  enum class Kind { Output, Error, Message, Question, Delay, FillAfter };
  Kind kind = Kind::Output;
  std::string text;                    // output text, or the message's first line (TABs in place);
                                       // FillAfter: the option words, separated by blanks
  std::optional<std::string> graph;    // written as I<m>.tra before the message
  long delayMs = 0;
};

struct FixtureRule {
  std::string pattern;
  int line = 0;  // where the rule starts in its file
  std::vector<FixtureAction> actions;
};

class Fixtures {
 public:
  // `folder` is where graph files named in the text are looked for.
  static Fixtures Parse(std::string_view utf8Text, const std::string& fileName, const std::filesystem::path& folder);
  static Fixtures Load(const std::filesystem::path& file);

  // The first rule whose pattern matches the command, or nullptr.
  const FixtureRule* Match(std::string_view command) const;
  const std::vector<FixtureRule>& Rules() const { return rules_; }

 private:
  std::vector<FixtureRule> rules_;
};

// Pattern matching: the pattern's first word is a command word (its capitals the shortest
// abbreviation, as in the command language); the rest matches the rest of the command,
// ignoring case, with "*" for any run of characters and "?" for one. A pattern whose first
// word holds "*" or "?" matches the whole command that way. Runs of blanks count as one.
bool PatternMatches(std::string_view pattern, std::string_view command);

// Carries out a rule's actions in order for the command it matched.
void PlayFixture(const FixtureRule& rule, std::string_view command, CommandContext& ctx);

// The columns that the command's options of these words name (each word as in the language:
// "COUnts" for ";COU" and ";counts") take zeros, as many as the first column of the command's
// arguments (its data) holds values, as the command's results would fill them. Throws
// CommandError (changing nothing) for a column the worksheet does not have or that is locked, or
// a command without data.
void FillColumnsAfter(std::string_view words, std::string_view command, CommandContext& ctx);

}  // namespace tolvar::standin
