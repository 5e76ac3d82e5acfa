#pragma once
// What a dialogue's command builder gives back, and the checks that keep text typed by the
// user from changing what a command does.
//
// In the server's command language a line break ends a command, ":" joins another command on
// the same line and ";" starts an option; names go between apostrophes, titles between double
// quotes. Text typed into a dialogue goes into commands as typed, so a builder checks every
// typed text it copies: a text that could end the command or start another is refused with a
// message that says why, and the dialogue stays open.

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::dialogues {

// The result of a dialogue's builder: the command text to send (lines separated by CR LF), or
// the validation message that says why nothing is sent.
struct CommandOutcome {
  std::string text;
  std::string refusal;

  static CommandOutcome Send(std::string text) { return {std::move(text), {}}; }
  static CommandOutcome Refuse(std::string message) { return {{}, std::move(message)}; }
  bool Refused() const { return !refusal.empty(); }
};

// Why typed text cannot be copied into a command as it stands, or nothing when it can. `what`
// names the entry in the message ("The data to be displayed"):
//   a line break or another control character: "<what> cannot contain a line break";
//   ":" or ";" outside apostrophes: "<what> cannot contain ":" or ";" outside a name in apostrophes";
//   an apostrophe without its closing one: "<what> has a name without its closing apostrophe".
// Inside apostrophes any printable character may stand.
std::optional<std::string> TypedTextProblem(std::string_view typed, std::string_view what);

// The same for a text the command puts between double quotes (titles): no line break or other
// control character, and no double quote, which would end the quoted text.
std::optional<std::string> QuotedTextProblem(std::string_view typed, std::string_view what);

}  // namespace tolvar::dialogues
