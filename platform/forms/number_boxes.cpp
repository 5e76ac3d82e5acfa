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

}  // namespace

std::optional<std::string> NumberBoxProblem(const NumberBox& box, std::string_view typed) {
  if (box.readBy != NumberReader::kFrontEnd) return std::nullopt;
  if (typed.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
  // A text that would end the command is refused as every typed text is.
  if (std::optional<std::string> problem = conv::TypedTextProblem(typed, box.what)) return problem;
  const std::optional<double> value = conv::ParseNumber(typed);
  const std::string range = " from " + BoundText(box.min) + " to " + BoundText(box.max);
  if (box.whole) {
    if (value && *value == std::floor(*value) && *value >= box.min && *value <= box.max) return std::nullopt;
    return std::string(box.what) + " must be a whole number" + range;
  }
  // A box of its own range says it to a text that is no number too.
  const bool ownRange = box.min > -kLargestNumber || box.max < kLargestNumber;
  if (!value) return std::string(box.what) + " must be a number" + (ownRange ? range : "");
  if (*value >= box.min && *value <= box.max) return std::nullopt;
  return std::string(box.what) + " must be a number" + range;
}

std::string NumberAsRead(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::string_view trimmed = typed.substr(first, typed.find_last_not_of(" \t") + 1 - first);
  if (trimmed.find_first_not_of("0123456789.+-eE") == std::string_view::npos) return std::string(trimmed);
  const std::optional<double> value = conv::ParseNumber(trimmed);
  return value ? conv::CStr(*value) : std::string(trimmed);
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
    values.Set(std::move(key), NumberAsRead(*typed));
  }
  return std::nullopt;
}

}  // namespace tolvar::ui
