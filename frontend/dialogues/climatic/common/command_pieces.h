#pragma once
// A command built piece by piece from checked entries: each piece is its text, or the refusal
// that keeps the dialogue open (a typed text the command cannot carry).
//
//   std::optional<CommandOutcome> refused;
//   if (!AppendPiece(command, TypedPiece(v.Text("txtData"), "The data", "txtData"), refused)) return *refused;

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/command_text_checks.h"

namespace tolvar::dialogues::climatic {

// The end of each line of a command text.
inline constexpr char kLineEnd[] = "\r\n";

// A box left empty or holding only blanks.
inline bool Blank(std::string_view text) { return conv::TrimBlanks(text).empty(); }

using CommandPiece = std::variant<std::string, CommandOutcome>;

// A text the user typed into `box`, for the command as typed: refused when it could alter the
// command, with the focus on the box (none named: a text of no one box).
inline CommandPiece TypedPiece(std::string_view typed, std::string_view what, std::string_view box = {}) {
  if (auto problem = TypedTextProblem(typed, what)) {
    CommandOutcome refusal = CommandOutcome::Refuse(*problem);
    if (!box.empty()) refusal.FocusOn(std::string(box));
    return refusal;
  }
  return std::string(typed);
}

// A column chosen from a list ("X5(days)") by its name ('days'); what is typed in its place as
// typed; checked as TypedPiece.
inline CommandPiece ChosenColumnPiece(std::string_view item, std::string_view what, std::string_view box) {
  return TypedPiece(NameFromListItem(item), what, box);
}

// Appends the piece's text to `to`, or keeps its refusal in `refused` and gives false.
inline bool AppendPiece(std::string& to, const CommandPiece& piece, std::optional<CommandOutcome>& refused) {
  if (const auto* outcome = std::get_if<CommandOutcome>(&piece)) {
    refused = *outcome;
    return false;
  }
  to += std::get<std::string>(piece);
  return true;
}

}  // namespace tolvar::dialogues::climatic
