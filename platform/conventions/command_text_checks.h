#pragma once
// The checks that keep text typed by the user from changing what a command of the server's
// language does. A line break ends a command, ":" joins another command on the same line and
// ";" starts an option; names go between apostrophes, titles and labels between double quotes.
// Text typed into a dialogue or a worksheet cell goes into commands as typed, so every typed
// text copied into a command passes one of these checks first: a text that could end the
// command or start another is refused with a message that says why.

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::conv {

// Why typed text cannot be copied into a command as it stands, or nothing when it can. `what`
// names the entry in the message ("The data to be displayed"):
//   a line break or another control character: "<what> cannot contain a line break";
//   ":" or ";" outside apostrophes: "<what> cannot contain ":" or ";" outside a name in apostrophes";
//   an apostrophe without its closing one: "<what> has a name without its closing apostrophe".
// Inside apostrophes any printable character may stand.
std::optional<std::string> TypedTextProblem(std::string_view typed, std::string_view what);

// The same for a text the command puts between double quotes (titles, labels): no line break or
// other control character, and no double quote, which would end the quoted text.
std::optional<std::string> QuotedTextProblem(std::string_view typed, std::string_view what);

// The same for a text that stands alone on a data line (a string entered into the worksheet):
// no line break or other control character.
std::optional<std::string> DataLineProblem(std::string_view typed, std::string_view what);

// Whether a path may go into a command as it stands: every character a letter, a digit or one
// of "/ . _ + ~ -" (any other path goes to the server through an alias, platform/system).
bool IsSafeForServer(std::string_view path);

}  // namespace tolvar::conv
