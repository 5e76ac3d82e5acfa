#pragma once
// What a dialogue's command builder gives back, and the checks that keep text typed by the
// user from changing what a command does.
//
// In the server's command language a line break ends a command, ":" joins another command on
// the same line and ";" starts an option; names go between apostrophes, titles between double
// quotes. Text typed into a dialogue goes into commands as typed, so a builder checks every
// typed text it copies: a text that could end the command or start another is refused with a
// message that says why, and the dialogue stays open.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::dialogues {

// How the frame shows a message of the outcome.
enum class BoxStyle : std::uint8_t {
  kValidation,   // OK and Cancel, titled with the dialogue's caption (the dialogues' validation messages)
  kInformation,  // OK only, titled with the program's name
};

// A message shown before the command is sent; whatever the user answers, the command goes.
struct CommandNote {
  std::string text;
  BoxStyle style = BoxStyle::kValidation;
  friend bool operator==(const CommandNote&, const CommandNote&) = default;
};

// Where the worksheet scrolls after the command was sent: to the lowest data column that the
// element list names, at `row`.
struct ScrollTarget {
  std::string elements;
  std::int32_t row = 1;
  friend bool operator==(const ScrollTarget&, const ScrollTarget&) = default;
};

// The result of a dialogue's builder, which the frame carries out: the notes are shown in their
// order; then a refusal is shown and nothing is sent (the dialogue stays open), or the command
// text (lines separated by CR LF) goes to the server, the caption is echoed and the worksheet
// scrolls to `scrollTo`.
struct CommandOutcome {
  std::string text;
  std::string refusal;  // "" when the command is sent
  BoxStyle refusalStyle = BoxStyle::kValidation;
  std::vector<CommandNote> notes;
  std::optional<ScrollTarget> scrollTo;

  static CommandOutcome Send(std::string text) {
    CommandOutcome outcome;
    outcome.text = std::move(text);
    return outcome;
  }
  static CommandOutcome Refuse(std::string message, BoxStyle style = BoxStyle::kValidation) {
    CommandOutcome outcome;
    outcome.refusal = std::move(message);
    outcome.refusalStyle = style;
    return outcome;
  }
  CommandOutcome& Note(std::string message, BoxStyle style = BoxStyle::kValidation) {
    notes.push_back({std::move(message), style});
    return *this;
  }
  CommandOutcome& ScrollTo(std::string elements, std::int32_t row = 1) {
    scrollTo = ScrollTarget{std::move(elements), row};
    return *this;
  }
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
