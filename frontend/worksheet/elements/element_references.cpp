/*
 * Reads lists of worksheet elements written as text, such as "X1-X4 'wool'", and turns them into
 * single references, numbers or a compressed list. NextName does the scanning: the caller keeps a
 * 1-based position and an ElementCursor between calls, and an empty result means the text is used
 * up. ElementNames repeats that until the end, and CountElements and CompressElementList build on
 * it. The functions for quoted names search for apostrophes themselves and don't use the scanner.
 */
#include "frontend/worksheet/elements/element_references.h"

#include <cfenv>
#include <cmath>
#include <stdexcept>

#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::worksheet {
namespace {

// A name read by the scanner stops at any of these, the blank included; QuotedNames uses them just
// for a name that is never closed.
constexpr std::string_view kNameEnds = "()+-*/^ '";

// Without leading and trailing blanks (only the blank character, as the runtime's Trim).
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The character at 1-based `p`.
char At(std::string_view text, std::int32_t p) { return text[static_cast<std::size_t>(p) - 1]; }

// One past the last 1-based position: a text of 5 characters gives 6.
std::int32_t End(std::string_view text) { return static_cast<std::int32_t>(text.size()) + 1; }

std::string Reference(std::string_view letter, std::int32_t number) {
  return std::string(letter) + std::to_string(number);
}

// Ranges are unfolded one call at a time. For "X1-X3" the first call returns X1; the second meets
// the hyphen, reads X3, returns X2 and sets position back to 4, where X3 starts; the third finds
// no gap left, returns X3 and ends the range. Passing the same cursor to each call is what makes
// this work.
std::string NextName(std::string_view text, std::int32_t& position, ElementCursor& c, bool skipParentheses) {
  std::int32_t p = position < 1 ? 1 : position;
  const std::int32_t end = End(text);
  while (p < end) {
    const char ch = conv::AsciiUpper(At(text, p));
    if (conv::IsKindLetter(ch)) {
      const std::int32_t start = p;
      ++p;
      const std::int32_t n = ReadNumberAt(text, p);
      const std::string letter(1, ch);
      // A range is filled when both ends have the same letter and the second number leaves a gap.
      // "X5-X2" gives just its two ends.
      if (n > 0 && c.inRange && letter == c.lastLetter && n > c.lastNumber + 1) {
        ++c.lastNumber;
        position = start;  // the next call reads the range's end again
        return Reference(c.lastLetter, c.lastNumber);
      }
      if (n > 0) {
        c = {letter, n, false};
        position = p;
        return Reference(letter, n);
      }
      ++p;  // no reference: the character after the letter or its digits is passed over too
    } else if (ch == '\'') {
      std::string name;
      ++p;
      while (p < end) {
        const char inner = At(text, p);
        ++p;
        if (kNameEnds.find(inner) != std::string_view::npos) break;
        name += inner;
      }
      if (!name.empty()) {
        // With no last letter, a hyphen after a name can't start filling numbers: "X1 'wool'-X4"
        // gives X1, 'wool' and X4.
        c.lastLetter.clear();
        position = p;
        return "'" + name + "'";
      }
      ++p;
    } else if (ch == '-') {
      // The mark lasts until the next reference is read, and blanks are passed over, so "X1 - X3"
      // is a range too.
      c.inRange = true;
      ++p;
    } else if (ch == '(' && skipParentheses) {
      const std::size_t close = text.find(')', static_cast<std::size_t>(p) - 1);
      if (close == std::string_view::npos) {
        position = end;
        return {};
      }
      // close is 0-based, so adding 2 gives the 1-based position after the parenthesis: in "(X1)
      // X2" close is 3 and scanning goes on at 5. The first closing parenthesis ends the skip,
      // even when others are nested.
      p = static_cast<std::int32_t>(close) + 2;
    } else {
      ++p;
    }
  }
  position = end;
  c.inRange = false;
  return {};
}

}  // namespace

// Passes over what stands in parentheses: "(X1) X2" gives X2 alone, where NextElementNameSecondary
// gives X1 and then X2.
std::string NextElementName(std::string_view text, std::int32_t& position, ElementCursor& cursor) {
  return NextName(text, position, cursor, true);
}

std::string NextElementNameSecondary(std::string_view text, std::int32_t& position, ElementCursor& cursor) {
  return NextName(text, position, cursor, false);
}

std::vector<std::string> ElementNames(std::string_view text) {
  std::vector<std::string> names;
  ElementCursor cursor;
  std::int32_t position = 1;
  for (std::string r = NextElementName(text, position, cursor); !r.empty(); r = NextElementName(text, position, cursor))
    names.push_back(std::move(r));
  return names;
}

// Returns 0 both for no digits and for a number above kMaxElementNumber. The digits of a number
// that is too large are still passed over, so position ends behind them, but they are no longer
// added up, which keeps the sum from overflowing.
std::int32_t ReadNumberAt(std::string_view text, std::int32_t& position) {
  std::int32_t p = position < 1 ? 1 : position;
  std::int64_t number = 0;
  bool tooLarge = false;
  while (p < End(text) && At(text, p) >= '0' && At(text, p) <= '9') {
    if (!tooLarge) {
      number = number * 10 + (At(text, p) - '0');
      tooLarge = number > kMaxElementNumber;
    }
    ++p;
  }
  position = p;
  return tooLarge ? 0 : static_cast<std::int32_t>(number);
}

std::int32_t CountElements(std::string_view text) { return static_cast<std::int32_t>(ElementNames(text).size()); }

// Text beginning with X or x is read as a number and never looked up as a column name. Other text
// is compared with the column names without regard to case or outer blanks, and the lowest column
// wins when names repeat. 0 means no such element.
std::int32_t ElementNumberFromReference(const WorksheetView& worksheet, std::string_view reference) {
  std::string_view r = Trim(reference);
  if (!r.empty() && conv::AsciiUpper(r[0]) == 'X') {
    try {
      return conv::ValidElementNumber(conv::Val(r.substr(1)));
    } catch (const std::overflow_error&) {
      return 0;
    }
  }
  if (r.empty() || !HasWorksheet(worksheet)) return 0;
  // A quoted name loses its first and last character whatever they are: 'height, without its
  // closing apostrophe, names the column heigh.
  if (r.front() == '\'') r = r.size() < 2 ? std::string_view() : r.substr(1, r.size() - 2);
  const std::string wanted = conv::AsciiUpper(Trim(r));
  if (wanted.empty()) return 0;  // '' or ' names no column, not the first unnamed one
  const std::int32_t columns = WsGetElementCapacity(worksheet, kColumns);
  for (std::int32_t n = 1; n <= columns; ++n)
    if (conv::AsciiUpper(Trim(worksheet.GetColumnName(n))) == wanted) return n;
  return 0;
}

// Three or more consecutive numbers become a range, while two stay a pair: "X1 X2 X3 X5" gives
// "X1-X3, X5" and "X1 X2" gives "X1, X2". The end of a run is held in last and written when the
// run breaks.
std::string CompressElementList(std::string_view text) {
  std::string result, separator, last;
  char previousLetter = ' ';
  std::int32_t previousNumber = 0;
  std::int32_t run = 1;
  for (const std::string& r : ElementNames(text)) {
    const char letter = r.front();
    const std::int32_t n = ElementNumber(r);
    if (letter == previousLetter && n == previousNumber + 1 && n > 0) {
      last = r;
      if (++run > 2) separator = "-";
    } else {
      if (run > 1) result += separator + last;
      separator = ", ";
      if (!result.empty()) result += ", ";
      result += r;
      run = 1;
    }
    previousLetter = letter;
    previousNumber = n;
  }
  // A run that reaches the end of the list has nothing after it to write its last element, so that
  // is done here.
  if (run > 1) result += separator + last;
  return result;
}

std::string CurrentColumnReference(const WorksheetView& worksheet) {
  if (!HasWorksheet(worksheet)) return {};
  const std::int32_t column = worksheet.GetCurrentColumnNo();
  return column > 0 ? "X" + std::to_string(column) : std::string();
}

// Apostrophes are taken in pairs, so a closed name may contain blanks. A last one without a
// partner ends at the first character of kNameEnds and is marked false: "'a b' 'cd+1" gives "a b"
// and the unclosed "cd".
std::vector<QuotedName> QuotedNames(std::string_view text) {
  std::vector<QuotedName> names;
  for (std::size_t open = text.find('\''); open != std::string_view::npos;) {
    const std::size_t close = text.find('\'', open + 1);
    if (close == std::string_view::npos) {
      const std::string_view rest = text.substr(open + 1);
      names.push_back({std::string(rest.substr(0, rest.find_first_of(kNameEnds))), false});
      break;
    }
    names.push_back({std::string(text.substr(open + 1, close - open - 1))});
    open = text.find('\'', close + 1);
  }
  return names;
}

std::string RemoveQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (c != '\'') out += c;
  return out;
}

// Makes at most one repair a call. "'wool" gets its closing apostrophe at the end, "'wool X2"
// becomes "'wool'X2" because the blank is overwritten, and "'wool b' X2" is cut to "'wool' X2".
std::string TidyQuotedNames(std::string_view text) {
  constexpr auto npos = std::string_view::npos;
  std::size_t from = 0;  // 0-based start of the search for the next opening apostrophe
  for (;;) {
    const std::size_t open = text.find('\'', from);
    if (open == npos) return std::string(text);
    const std::size_t close = text.find('\'', open + 1);
    const std::size_t blank = text.find(' ', open + 1);
    if (close == npos && blank == npos) return std::string(text) + "'";
    if (close == npos) {
      std::string mended(text);
      mended[blank] = '\'';
      return mended;
    }
    // A blank inside a closed name: the name is cut there; everything from the closing
    // apostrophe on stays, further quoted names included.
    if (blank != npos && blank < close) return std::string(text.substr(0, blank)) + std::string(text.substr(close));
    // This name is in order, so the search moves on behind it. Once from lies past the end, find
    // reports nothing and the text is returned unchanged.
    from = close + 2;
  }
}

}  // namespace tolvar::worksheet
