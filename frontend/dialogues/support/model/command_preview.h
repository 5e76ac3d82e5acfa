#pragma once
// The check of a whole command the user typed or edited, such as a dialogue's command preview.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"

namespace tolvar::dialogues {

// The command's options follow ";", so each piece between the ";"s outside apostrophes passes
// TypedTextProblem: no line break or ":" can add another command. Nothing when it can go.
inline std::optional<std::string> CommandPreviewProblem(std::string_view preview) {
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= preview.size(); ++i) {
    if (i < preview.size() && preview[i] == '\'') quoted = !quoted;
    if (i == preview.size() || (preview[i] == ';' && !quoted)) {
      if (auto problem = TypedTextProblem(preview.substr(start, i - start), "The command")) return problem;
      start = i + 1;
    }
  }
  return std::nullopt;
}

}  // namespace tolvar::dialogues
