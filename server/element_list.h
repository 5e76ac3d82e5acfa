#pragma once
// Element references of the command language: a kind letter and a number (X12, K3, S1,
// L2, V1; letters in either case), ranges of one kind (X1-X5), and data columns by name in
// apostrophes ('Height', also as a range end: 'Height'-X9).

#include "frontend/worksheet/file/worksheet.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tolvar::standin {

using worksheet::ElementKind;
using worksheet::ElementRef;

// A single reference such as X12, without checking the worksheet; nothing when the text
// is no reference.
std::optional<ElementRef> ParseElementReference(std::string_view token);

// Number of elements of a kind in the worksheet (V1 always exists).
std::int32_t ElementCount(const worksheet::Worksheet& ws, ElementKind kind);

// "X3" and the like.
std::string ElementName(const ElementRef& ref);

// The name of a token in apostrophes ('Height'), also of one left open ('Height); nothing for
// any other token.
std::optional<std::string> NameOfToken(std::string_view token);

// The number of the data column carrying `name` (names compared without regard to case), or 0.
std::int32_t ColumnNumberOfName(const worksheet::Worksheet& ws, std::string_view name);

// Resolves a whole list against the worksheet. Throws CommandError for a malformed
// reference, an element the worksheet does not have, or a name no column carries.
std::vector<ElementRef> ParseElementList(std::string_view text, const worksheet::Worksheet& ws);

// The data columns of a list; any other kind is an error naming the command.
std::vector<std::int32_t> ParseColumnList(std::string_view text, const worksheet::Worksheet& ws,
                                          std::string_view commandWord);

}  // namespace tolvar::standin
