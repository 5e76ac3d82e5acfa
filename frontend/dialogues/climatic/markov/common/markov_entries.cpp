#include "frontend/dialogues/climatic/markov/common/markov_entries.h"

#include <cmath>

#include "frontend/dialogues/climatic/markov/common/markov_names.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic::markov {

std::optional<std::string> OrderWithinFitted(const ControlValues& v) {
  const std::optional<double> order = conv::ValInRange(v.Text("txtOrderProb"));
  if (!order || !(*order > kHighestProbabilityOrder)) return std::nullopt;
  return std::to_string(kHighestProbabilityOrder);
}

std::string NearestWholeNumberText(std::string_view typed) {
  const std::optional<double> value = conv::ValInRange(typed);
  if (!value || !(std::fabs(*value) < 2147483647.0)) return {};
  return std::to_string(conv::CLng(*value));
}

CommandItems& CommandItems::Add(std::string_view key, const Piece& piece) {
  if (refused_) return *this;
  if (const auto* outcome = std::get_if<CommandOutcome>(&piece)) refused_ = *outcome;
  else text_ += std::string(key) + std::get<std::string>(piece);
  return *this;
}

Piece CommandItems::Result() const { return refused_ ? Piece(*refused_) : Piece(text_); }

bool IsBlank(std::string_view text) { return conv::TrimBlanks(text).empty(); }

bool NotOne(std::string_view typed) { return !IsBlank(typed) && conv::ValInRange(typed) != std::optional<double>(1); }

}  // namespace tolvar::dialogues::climatic::markov
