#include "platform/forms/number_boxes.h"

#include <cmath>

#include "platform/conventions/command_text_checks.h"
#include "platform/conventions/numbers.h"
#include "platform/forms/form_table.h"

namespace tolvar::ui {
namespace {

std::string BoundText(double bound) {
  return conv::CStr(bound);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// The number of a trimmed text, without the box's suffix and the blanks before it.
std::string_view NumberPart(const NumberBox& box, std::string_view trimmed) {
  if (box.suffix.empty() || !trimmed.ends_with(box.suffix)) return trimmed;
  trimmed.remove_suffix(box.suffix.size());
  return trimmed.substr(0, trimmed.find_last_not_of(" \t") + 1);
}

// Written with digits, a point, a sign and an exponent only, as commands write numbers.
bool WrittenAsCommandsWriteIt(std::string_view number) {
  return number.find_first_not_of("0123456789.+-eE") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> NumberBoxProblem(const NumberBox& box, std::string_view typed) {
  if (box.readBy != NumberReader::kFrontEnd) return std::nullopt;
  const std::string_view trimmed = Trimmed(typed);
  if (trimmed.empty()) return std::nullopt;
  // A text that would end the command is refused as every typed text is.
  if (std::optional<std::string> problem = conv::TypedTextProblem(typed, box.what)) return problem;
  const std::optional<double> value = conv::ParseNumber(NumberPart(box, trimmed));
  const bool inRange = value && *value >= box.min && *value <= box.max;
  if (inRange && (!box.whole || *value == std::floor(*value))) return std::nullopt;
  return NumberBoxRefusal(box);
}

std::string NumberBoxRefusal(const NumberBox& box) {
  // A box bounded only by the largest number a worksheet holds says no range.
  const std::string range = box.HasOwnRange() ? " from " + BoundText(box.min) + " to " + BoundText(box.max)
                                              : std::string();
  return std::string(box.what) + (box.whole ? " must be a whole number" : " must be a number") + range;
}

std::string NumberAsRead(std::string_view typed, const NumberBox& box) {
  const std::string_view trimmed = Trimmed(typed);
  if (trimmed.empty()) return {};
  const std::string_view number = NumberPart(box, trimmed);
  const std::string_view suffix = trimmed.substr(number.size());  // as typed, with the blanks before it
  if (WrittenAsCommandsWriteIt(number)) return std::string(box.asTyped ? typed : trimmed);
  const std::optional<double> value = conv::ParseNumber(number);
  return (value ? conv::CStr(*value) : std::string(number)) + std::string(suffix);
}

std::optional<NumberRefusal> ReadNumberBoxes(std::span<const ControlRow> rows, ControlValues& values,
                                             const std::function<bool(const ControlRow&)>& judged) {
  for (const ControlRow& row : rows) {
    if (row.number.readBy != NumberReader::kFrontEnd || (judged && !judged(row)) || !Holds(row.number.when, values))
      continue;
    std::string key = ControlKey(row.name, row.index);
    const std::optional<std::string> typed = values.Find(key);
    if (!typed) continue;
    if (std::optional<std::string> problem = NumberBoxProblem(row.number, *typed))
      return NumberRefusal{std::move(key), std::move(*problem)};
    values.Set(std::move(key), NumberAsRead(*typed, row.number));
  }
  return std::nullopt;
}

}  // namespace tolvar::ui
