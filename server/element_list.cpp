/*
 * Turns the element lists of commands into kinds and numbers checked against a worksheet.
 * ParseElementList takes a text through four stages: tokens at blanks and commas, pieces where
 * references are written together, the two ends of a range, and the lookup of each end by name or
 * by letter and number. ParseColumnList runs the same path and then refuses everything but data
 * columns. Element numbers start at 1 throughout, which leaves 0 free to mean that no column was
 * found.
 */
#include "server/element_list.h"

#include "platform/conventions/ascii_case.h"
#include "server/command_text.h"
#include "server/errors.h"
#include "server/text.h"

#include <algorithm>
#include <string>

namespace tolvar::standin {
namespace {

// A letter's position is cast to ElementKind and back, so the order here must agree with the
// values of that enumeration.
constexpr std::string_view kLetters = "SLKXV";

// Tries the token as a name first and then as letter and number. The number is checked here
// because ParseElementReference accepts any, 0 included.
ElementRef ResolveOne(std::string_view token, const worksheet::Worksheet& ws) {
  if (const auto name = NameOfToken(token)) {
    if (const std::int32_t n = ColumnNumberOfName(ws, *name)) return {ElementKind::Column, n};
    throw CommandError("No column is named '" + *name + "'");
  }
  const auto ref = ParseElementReference(token);
  if (!ref) throw CommandError("\"" + std::string(token) + "\" is not an element of the worksheet");
  if (ref->number < 1 || ref->number > ElementCount(ws, ref->kind))
    throw CommandError("The worksheet has no element " + ElementName(*ref));
  return *ref;
}

// Splits "X1-X5" at the hyphen that separates two references (not one inside a name).
std::optional<std::pair<std::string_view, std::string_view>> SplitRange(std::string_view token) {
  std::size_t i = 0;
  while (i < token.size()) {
    if (token[i] == '\'') {
      const std::size_t close = token.find('\'', i + 1);
      // A name left open runs to the end of the token, so a hyphen in it is part of the name and
      // there is no range.
      if (close == std::string_view::npos) return std::nullopt;
      i = close + 1;
    } else if (token[i] == '-' && i > 0) {
      // In "'a-b'-X3" the first hyphen is skipped with the name, and the split gives 'a-b' and X3.
      return std::pair{token.substr(0, i), token.substr(i + 1)};
    } else {
      ++i;
    }
  }
  return std::nullopt;
}

// Splits a token where a reference or a name directly follows a digit or a closing
// apostrophe, as the front end writes lists without separators: "X9X10" is X9 and X10, and
// the factors of a plot "'Site'X6" are 'Site' and X6.
std::vector<std::string_view> SplitJoinedReferences(std::string_view token) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  bool inName = false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const bool startsOne = token[i] == '\'' || kLetters.find(conv::AsciiUpper(token[i])) != std::string_view::npos;
    // In "X1-X5" the second X follows a hyphen, so the range stays in one piece for SplitRange.
    const bool afterOne = i > 0 && ((token[i - 1] >= '0' && token[i - 1] <= '9') || token[i - 1] == '\'');
    if (!inName && afterOne && startsOne) {
      pieces.push_back(token.substr(start, i - start));
      start = i;
    }
    // Switched after the test above, so a closing apostrophe still counts as inside its name.
    // Otherwise "'Site2'" would be cut before its last character, which follows a digit.
    if (token[i] == '\'') inName = !inName;
  }
  pieces.push_back(token.substr(start));
  return pieces;
}

}  // namespace

std::optional<ElementRef> ParseElementReference(std::string_view token) {
  if (token.size() < 2) return std::nullopt;
  const std::size_t letter = kLetters.find(conv::AsciiUpper(token[0]));
  if (letter == std::string_view::npos) return std::nullopt;
  const std::string_view digits = token.substr(1);
  // Nine digits at most keep the number within std::int32_t, and std::stol cannot overflow.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 9)
    return std::nullopt;
  return ElementRef{static_cast<ElementKind>(letter), static_cast<std::int32_t>(std::stol(std::string(digits)))};
}

std::optional<std::string> NameOfToken(std::string_view token) {
  if (token.size() < 2 || token.front() != '\'') return std::nullopt;
  token.remove_prefix(1);
  if (token.back() == '\'') token.remove_suffix(1);
  // "''" and a token with a further apostrophe inside are no names.
  if (token.empty() || token.find('\'') != std::string_view::npos) return std::nullopt;
  return std::string(token);
}

// The first column in worksheet order wins when several carry the name. Columns without a name are
// passed over, so an empty name finds nothing.
std::int32_t ColumnNumberOfName(const worksheet::Worksheet& ws, std::string_view name) {
  for (std::size_t i = 0; i < ws.columns.size(); ++i)
    if (!ws.columns[i].name.empty() && conv::EqualsIgnoreCase(ws.columns[i].name, name))
      return static_cast<std::int32_t>(i + 1);
  return 0;
}

std::int32_t ElementCount(const worksheet::Worksheet& ws, ElementKind kind) {
  switch (kind) {
    case ElementKind::String: return static_cast<std::int32_t>(ws.strings.size());
    case ElementKind::LabelColumn: return static_cast<std::int32_t>(ws.labelColumns.size());
    case ElementKind::Constant: return static_cast<std::int32_t>(ws.constants.size());
    case ElementKind::Column: return static_cast<std::int32_t>(ws.columns.size());
    case ElementKind::Matrix: return 1;  // "REM V1" is sent whether or not a matrix is allowed
  }
  return 0;
}

std::string ElementName(const ElementRef& ref) {
  return std::string(1, kLetters[static_cast<int>(ref.kind)]) + std::to_string(ref.number);
}

std::vector<ElementRef> ParseElementList(std::string_view text, const worksheet::Worksheet& ws) {
  std::vector<ElementRef> refs;
  for (const std::string& joined : Tokenize(text)) {
    // The pieces are views into `joined` and must not be kept beyond this round of the outer loop.
    for (const std::string_view token : SplitJoinedReferences(joined)) {
      const auto range = SplitRange(token);
      if (!range) {
        refs.push_back(ResolveOne(token, ws));
        continue;
      }
      const ElementRef first = ResolveOne(range->first, ws);
      const ElementRef last = ResolveOne(range->second, ws);
      const std::string written(token);
      if (first.kind != last.kind) throw CommandError("The range " + written + " mixes two kinds of element");
      if (last.number < first.number) throw CommandError("The range " + written + " runs backwards");
      // Both ends exist and are of one kind, so the elements between them exist too: X2-X4 adds
      // X2, X3 and X4. Elements keep the order in which they were typed, and repeated ones stay in
      // the list.
      for (std::int32_t n = first.number; n <= last.number; ++n) refs.push_back({first.kind, n});
    }
  }
  return refs;
}

std::vector<std::int32_t> ParseColumnList(std::string_view text, const worksheet::Worksheet& ws,
                                          std::string_view commandWord) {
  std::vector<std::int32_t> columns;
  for (const ElementRef& ref : ParseElementList(text, ws)) {
    // Checked after ranges are resolved, so the message names a single element, such as K2 for the
    // list "X1 K2".
    if (ref.kind != ElementKind::Column)
      throw CommandError(std::string(commandWord) + " works on data columns only, not on " + ElementName(ref));
    columns.push_back(ref.number);
  }
  return columns;
}

}  // namespace tolvar::standin
