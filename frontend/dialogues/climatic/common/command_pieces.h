#pragma once
// A command built piece by piece from checked entries: each piece is its text, or the refusal
// that keeps the dialogue open (a typed text the command cannot carry).
//
//   std::optional<CommandOutcome> refused;
//   if (!AppendPiece(command, Typed(v.Text("txtData"), "The data"), refused)) return *refused;

#include <optional>
#include <string>
#include <variant>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

using CommandPiece = std::variant<std::string, CommandOutcome>;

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
