// The sheet and range arguments of the command line: which worksheet or named range to
// read ("2", "Data", "S:Data", "R:Plots"), and which cells ("B2:D20", "b2..d20", "B2 D20").
#include "converter/formats/excel/biff_read.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>

namespace tolvar::converter::excel {
namespace {

// Interprets two command-line texts for the sheet reader. ChooseSheet returns a zero-based index
// into one list, the worksheets followed by the named ranges, while ParseRangeArgument writes the
// corners of the cell range into the selection. Neither reports bad input: a name without an exact
// match falls back on the longest common beginning, and an index out of range is moved to the
// nearest end. A sheet number may have at most nine digits, so its conversion cannot overflow; a
// longer one is treated as a name.
bool IsPositiveDecimal(std::string_view s) {
  if (s.empty() || s.size() > 9 || s[0] < '1' || s[0] > '9') return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Compares byte for byte: "DATA2" and "DATA" share 4. ChooseSheet passes an argument in capitals,
// so a name matches only as far as it is in capitals itself.
std::size_t CommonPrefix(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Gives 0 for "A" and "a"; the caller must have checked that it is a letter.
int LetterValue(char c) { return (c >= 'a' ? c - 'a' : c - 'A'); }

// One corner of a range from `at`: up to two column letters, then row digits (1-based).
void ParseCorner(std::string_view text, std::size_t at, std::int32_t& column, std::int32_t& row) {
  int letters = 0;
  bool digits = false;
  std::int64_t rowValue = 0;
  if (at < text.size() && IsLetter(text[at])) {
    column = LetterValue(text[at++]);
    letters = 1;
    if (at < text.size() && IsLetter(text[at])) {
      // Columns count from zero, so the first letter is raised by one: "AA" gives (0 + 1) * 26 + 0
      // = 26, right after "Z" with 25.
      column = (column + 1) * 26 + LetterValue(text[at++]);
      letters = 2;
    }
  }
  while (at < text.size() && IsDigit(text[at])) {
    // The cap keeps a long row of digits from overflowing, while all digits are still consumed.
    rowValue = std::min<std::int64_t>(rowValue * 10 + (text[at++] - '0'), 10'000'000);
    digits = true;
  }
  if (digits || letters == 2) {
    // "ZZ" would be column 701 and becomes 255, the last column of these sheets. For "B2" the
    // results are column 1 and row 1.
    column = std::min(column, 255);
    row = static_cast<std::int32_t>((digits ? rowValue : row) - 1);
  }
}

}  // namespace

std::int32_t ChooseSheet(const SheetSelection& selection, std::string argument, bool traitLayout,
                         std::int32_t traitNumber) {
  const auto sheets = static_cast<std::int32_t>(selection.sheets.size());
  const auto ranges = static_cast<std::int32_t>(selection.namedRanges.size());
  std::int32_t chosen = 0;
  // The trait layout replaces whatever the user named with a fixed range name.
  if (traitLayout) argument = "R:column_row";
  if (!traitLayout && IsPositiveDecimal(argument)) {
    // The number runs on from the sheets into the named ranges: with three sheets, "4" means the
    // first range.
    chosen = std::stoi(argument) - 1;
  } else if (!argument.empty()) {
    std::string arg = conv::AsciiUpper(argument);
    auto exact = [&](const std::string& name, std::size_t score) {
      return score == arg.size() && name.size() == arg.size();
    };
    if (arg.rfind("S:", 0) == 0) {
      arg.erase(0, 2);
      std::size_t best = 0;
      for (std::int32_t i = 0; i < sheets; ++i) {
        const std::string& name = selection.sheets[static_cast<std::size_t>(i)].name;
        const std::size_t score = CommonPrefix(name, arg);
        // An exact name ends the search; otherwise the first sheet with the longest common
        // beginning stays chosen.
        if (exact(name, score)) {
          chosen = i;
          break;
        }
        if (score > best) {
          best = score;
          chosen = i;
        }
      }
    } else if (arg.rfind("R:", 0) == 0) {
      arg.erase(0, 2);
      // Without a match the first named range is taken. If there are no ranges this index is one
      // too high, and the clamp at the end brings it back to the last sheet.
      chosen = sheets;
      std::size_t best = 0;
      std::int32_t matches = 0;
      for (std::int32_t j = 0; j < ranges; ++j) {
        const std::string& name = selection.namedRanges[static_cast<std::size_t>(j)].name;
        const std::size_t score = CommonPrefix(name, arg);
        if (exact(name, score)) {
          chosen = sheets + j;
          best = score;
          // Several ranges may carry the same name, and `traitNumber` says which one is meant.
          // With fewer matches the last exact one stays, because no later score can exceed a full
          // match.
          if (++matches >= traitNumber) break;
        } else if (score > best) {
          best = score;
          chosen = sheets + j;
        }
      }
    } else {
      // Worksheets first, then named ranges; of equal scores the last name exactly as
      // long as the argument wins.
      std::size_t best = 0;
      for (std::int32_t k = 0; k < sheets + ranges; ++k) {
        const std::string& name = k < sheets ? selection.sheets[static_cast<std::size_t>(k)].name
                                             : selection.namedRanges[static_cast<std::size_t>(k - sheets)].name;
        const std::size_t score = CommonPrefix(name, arg);
        // For "DATA" the names "DATA2" and "DATA" both score 4, and the second wins by its length.
        if (score > best || (score == best && name.size() == arg.size())) {
          best = score;
          chosen = k;
        }
      }
    }
  }
  // The inner maximum keeps the upper bound from falling below zero when the workbook has neither
  // sheets nor ranges; the result is then 0.
  return std::clamp(chosen, 0, std::max(sheets + ranges - 1, 0));
}

void ParseRangeArgument(std::string_view argument, SheetSelection& selection) {
  const std::string_view text = argument.substr(0, 80);
  std::size_t separator = text.find(':');
  if (separator == std::string_view::npos) {
    separator = text.find('.');
    // Moves on to the second dot: in "b2..d20" the separator becomes index 3 and the last corner
    // starts at 4.
    if (separator != std::string_view::npos && separator + 1 < text.size() && text[separator + 1] == '.') ++separator;
  }
  // The space is tried last, so that "B2 : D20" is split at the colon.
  if (separator == std::string_view::npos) separator = text.find(' ');
  ParseCorner(text.substr(0, separator), 0, selection.firstColumn, selection.firstRow);
  // A single corner sets only the first column and row; the last ones keep their values.
  if (separator == std::string_view::npos) return;
  std::size_t at = separator + 1;
  while (at < text.size() && !IsLetter(text[at]) && !IsDigit(text[at])) ++at;
  ParseCorner(text, at, selection.lastColumn, selection.lastRow);
}

}  // namespace tolvar::converter::excel
