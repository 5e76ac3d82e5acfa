#pragma once
// The small text language in which dialogues name worksheet elements.
//
// A reference is a kind letter S, L, K, X or V (either case, always produced in upper case)
// followed by a number from 1 to 32767 (X12), or a data column's name between apostrophes
// ('Height'); a name ends at the first of ( ) + - * / ^ blank or apostrophe. In an element list
// anything else separates references, two references of one letter joined by "-" form a range
// (X1-X5), and text in parentheses is passed over, so list item texts such as X3(Height) read
// as lists too.
//
// Walking a list: the range state lives in an ElementCursor that the caller owns; a walk that
// starts with a fresh cursor depends on nothing that ran before.
//
//   ElementCursor cursor;
//   std::int32_t position = 1;
//   for (std::string r = NextElementName(text, position, cursor); !r.empty();
//        r = NextElementName(text, position, cursor)) { ... }
//
// The cursor keeps its letter and number after the end of a text, so a text that begins with
// "-" continues the range of the text walked before it with the same cursor: after X3, the
// text -X5 gives X4 and X5.
//
// Positions are 1-based 32-bit offsets into the UTF-8 text; the end is the length + 1.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/conventions/element_numbers.h"

namespace tolvar::worksheet {

class WorksheetView;

using conv::kMaxElementNumber;

struct ElementCursor {
  std::string lastLetter;       // of the last reference handed out; "" after a quoted name
  std::int32_t lastNumber = 0;
  bool inRange = false;         // a "-" was seen since
};

// The next reference of `text` from `position` (moved on), or "" at the end; a range is
// handed out one member per call. A range whose end is not above its start (X5-X3) gives its
// two ends; a range across letters (X1-K4) gives its two ends.
std::string NextElementName(std::string_view text, std::int32_t& position, ElementCursor& cursor);
// The same, except that text in parentheses is read like any other text: LOG(X1) gives X1.
std::string NextElementNameSecondary(std::string_view text, std::int32_t& position, ElementCursor& cursor);

// Every reference of the list, ranges expanded, read with a fresh cursor.
std::vector<std::string> ElementNames(std::string_view text);

// The number written by the digits at `position` (moved past them); 0 when there are none or
// when it is beyond 32767.
std::int32_t ReadNumberAt(std::string_view text, std::int32_t& position);

// How many references the list names, each member of a range counted (X1-X5 'a' gives 6).
std::int32_t CountElements(std::string_view text);

// The number of a lettered reference or list item (" X12 ", "X3(Height)", "K3"): the
// conventions' (platform/conventions/element_numbers.h).
using conv::ElementNumber;

// The data column a reference names: the number after a leading X (no worksheet needed), or
// the first column whose name, trimmed, equals the given name (apostrophes and blanks around it
// removed) without regard to case; 0 when none.
std::int32_t ElementNumberFromReference(const WorksheetView& worksheet, std::string_view reference);

// The references of the list as a tidy list: separated by ", ", runs of three or more
// consecutive numbers of one letter written as first-last. X1 X2 X3 X7 gives "X1-X3, X7",
// X1,X2 gives "X1, X2"; no sorting; quoted names never join a run.
std::string CompressElementList(std::string_view text);

// "X" and the worksheet grid's current column; "" without a worksheet or current column.
std::string CurrentColumnReference(const WorksheetView& worksheet);

// A name that a text gives in apostrophes, without them.
struct QuotedName {
  std::string name;
  bool closed = true;  // false for a name without its closing apostrophe, which can only be the last
};
// The names the text gives in apostrophes, in order and with repeats. A closed name runs to its
// closing apostrophe, blanks and signs included ('my col' is the name "my col"), so it never
// stands for a column named by its first word; an unclosed name ends as the tokenizer ends it
// ('res X5 gives res), or is empty.
std::vector<QuotedName> QuotedNames(std::string_view text);

// The text without any apostrophe.
std::string RemoveQuotes(std::string_view text);

// The text with its first faulty quoted name mended: an unclosed name at the end gets its
// closing apostrophe ('abc gives 'abc'), an unclosed name before a blank is closed there
// ('Mean values gives 'Mean'values), a closed name holding a blank is cut at the blank
// ('Mean values' X1 gives 'Mean' X1). Everything after the mended name stays as it was.
std::string TidyQuotedNames(std::string_view text);

}  // namespace tolvar::worksheet
