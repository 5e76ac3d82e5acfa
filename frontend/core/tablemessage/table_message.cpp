/*
 * Reads the server's one-line table description into a TableStructure. ReadTableDescription cuts
 * the line at each ";", takes the first word of an item as its keyword, splits the rest with
 * NextQuotedToken and fills the record keyword by keyword. Whole, Flag and the conv functions turn
 * the words into values. Only TABBEGIN empties the record, so a line without it adds to what the
 * record already holds.
 */
#include "frontend/core/tablemessage/table_message.h"

#include <cmath>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/element_numbers.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {

// Positions count from 1, so 0 is free to mean that the text is used up. A quote that opens before
// the next delimiter shields the delimiters up to its closing quote. For FAC  "Age group" 4 the
// calls give FAC, Age group and 4, while the position goes 1, 6, 18, 0.
std::string NextQuotedToken(std::string_view text, std::int32_t& position, char delimiter) {
  if (position <= 0) return {};
  const auto len = static_cast<std::int32_t>(text.size());
  if (position > len) {
    position = 0;
    return {};
  }
  // 1-based search of a character at or after `from`; 0 when none.
  const auto find = [&](char c, std::int32_t from) -> std::int32_t {
    if (from < 1 || from > len) return 0;
    const std::size_t at = text.find(c, static_cast<std::size_t>(from) - 1);
    return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at) + 1;
  };
  std::int32_t f = find(delimiter, position);
  const std::int32_t e = find('"', position);
  // Stays -1 when no quote comes before the delimiter and becomes 0 when the quote is never
  // closed; then the first delimiter still ends the token and the quote stays in it.
  std::int32_t g = -1;
  if (e > 0 && (f == 0 || e < f)) {
    g = find('"', e + 1);
    if (g > 0 && f > 0 && f < g) f = find(delimiter, g);
  }
  const std::int32_t start = position;
  std::string token;
  if (f == 0) {
    token = std::string(text.substr(static_cast<std::size_t>(start) - 1));
    // The quotes come off only when they enclose the whole token: a"b c" keeps them, as its first
    // quote is not at the start.
    if (g == len && e == start && token.size() >= 2) token = token.substr(1, token.size() - 2);
    position = 0;
    return token;
  }
  token = std::string(text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(f - start)));
  if (g > 0 && f == g + 1 && e == start && token.size() >= 2) token = token.substr(1, token.size() - 2);
  position = f + 1;
  // A run of blanks separates once, while two other delimiters in a row give an empty token
  // between them.
  if (delimiter == ' ') {
    while (position <= len && text[static_cast<std::size_t>(position) - 1] == ' ') ++position;
  }
  return token;
}


namespace {

// The items of the message between its ";" (none of an empty line; a ";" at the end ends the
// last item).
std::vector<std::string> TableMessageItems(std::string_view line) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t end = line.find(';', start);
    if (end == std::string_view::npos) {
      items.emplace_back(line.substr(start));
      break;
    }
    items.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
  return items;
}


bool Whole(std::string_view word, std::int32_t& out) {
  const auto n = conv::ParseNumber(word);
  // The range is tested before the cast, which is undefined for a double that does not fit. On
  // failure out keeps its old value.
  if (!n || !std::isfinite(*n) || std::fabs(*n) > 2147483647.0) return false;
  out = static_cast<std::int32_t>(std::nearbyint(*n));
  return true;
}

// -1 sets the flag and 0 clears it; other words leave it as it was.
void Flag(std::string_view word, bool& flag) {
  std::int32_t n = 0;
  if (!Whole(word, n)) return;
  if (n == -1) flag = true;
  if (n == 0) flag = false;
}

}  // namespace

std::string TableStructureTrim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1));
}

void ClearTableStructure(TableStructure& record) {
  record.Factors.clear();
  record.Statistics.clear();
  record.Hides.clear();
  record.Merges.clear();
  record.Sorts.clear();
  record.FilterSet = record.NoMargins = record.ColumnFactorsSet = record.DecimalsSet = false;
  record.RowHeightSet = record.ColumnWidthSet = record.FontSizeSet = false;
}

bool ReadTableDescription(std::string_view line, TableStructure& record) {
  bool complete = false;
  for (const std::string& rawItem : TableMessageItems(line)) {
    const std::string item = TableStructureTrim(rawItem);
    if (item.empty()) continue;
    const auto blank = item.find(' ');
    const std::string keyword = conv::AsciiUpper(item.substr(0, blank));
    std::vector<std::string> words;
    if (blank != std::string::npos) {
      const std::string rest = TableStructureTrim(std::string_view(item).substr(blank));
      std::int32_t position = 1;
      while (position != 0) {
        std::string word = NextQuotedToken(rest, position, ' ');
        // An empty word ("") in the middle is kept so that later words hold their places; at the
        // very end it is dropped.
        if (!word.empty() || position != 0) words.push_back(std::move(word));
      }
    }
    const auto word = [&](std::size_t i) -> const std::string& { return words[i]; };
    std::int32_t n = 0;
    if (keyword == "TABBEGIN") {
      ClearTableStructure(record);
    } else if (keyword == "TABEND") {
      // Reading goes on after TABEND, so items behind it still change the record.
      complete = true;
    } else if (keyword == "FAC") {
      if (words.empty()) {
        // A FAC without words takes the column back from the factor before it.
        if (!record.Factors.empty()) record.Factors.back().Column = -1;
        continue;
      }
      TableFactorEntry f;
      f.Name = word(0);
      const std::int32_t column = words.size() > 1 ? conv::ElementNumber(word(1)) : 0;
      f.Column = column >= 1 ? column : -1;
      record.Factors.push_back(f);
    } else if (keyword == "STA") {
      if (words.empty()) {
        if (!record.Statistics.empty()) record.Statistics.back().FactorIndex = -1;
        continue;
      }
      TableStatisticEntry s;
      // Words are known by their place alone. Those missing at the end leave the entry's defaults,
      // and those after the tenth are ignored.
      for (std::size_t i = 0; i < words.size() && i < 10; ++i) {
        const std::string& w = word(i);
        switch (i) {
          case 0: s.Columns = w; break;
          case 1: if (Whole(w, n)) s.TotalType = n; break;
          case 2: if (const auto v = conv::ParseNumber(w)) s.RequiredValue = *v; break;
          // The message counts factors from 1 and the record from 0, so 3 becomes 2. A 0 or an
          // unreadable word gives -1, the same as no word.
          case 3: s.FactorIndex = Whole(w, n) ? n - 1 : -1; break;
          case 4: s.WeightColumn = conv::ElementNumber(w) >= 1 ? w : ""; break;
          case 5: Flag(w, s.DataColumnFactor); break;
          case 6: if (Whole(w, n)) s.ColUsageType = n; break;
          case 7: if (Whole(w, n)) s.SecondTotalType = n; break;
          case 8: s.OverFactorIndex = conv::ElementNumber(w); break;
          case 9: Flag(w, s.UseSecondTotalType); break;
        }
      }
      record.Statistics.push_back(s);
    } else if (keyword == "MERGE") {
      if (words.empty()) continue;
      TableMergeEntry m;
      // X4 is stored as the text 4, whereas HIDE keeps its factor word as written.
      m.Factor = std::to_string(conv::ElementNumber(word(0)));
      if (words.size() > 1) m.Name = word(1);
      if (words.size() > 2) Flag(word(2), m.Flag);
      if (words.size() > 3) m.Levels = word(3);
      record.Merges.push_back(m);
    } else if (keyword == "SORT") {
      if (words.empty()) continue;
      TableSortEntry s;
      s.Factor = std::to_string(conv::ElementNumber(word(0)));
      // Zero or a negative number sets the flag; without a readable second word it stays false.
      s.Flag = words.size() > 1 && Whole(word(1), n) && n <= 0;
      record.Sorts.push_back(s);
    } else if (keyword == "HIDE") {
      if (words.empty()) {
        if (!record.Hides.empty()) record.Hides.back().HasLevels = false;
        continue;
      }
      TableHideEntry h;
      h.Factor = word(0);
      if (words.size() > 1 && Whole(word(1), n)) h.HideType = n;
      // Levels start at the third word even when the second is no whole number: HIDE X4 1 0 2
      // gives type 1 and levels 0 and 2.
      for (std::size_t i = 2; i < words.size(); ++i) {
        h.Levels.push_back(word(i));
        h.HasLevels = true;
      }
      record.Hides.push_back(h);
    } else if (keyword == "NOMARGIN") {
      if (!words.empty()) record.NoMargins = true;
    } else if (keyword == "FIX") {
      if (!words.empty() && Whole(word(0), n)) {
        record.DecimalsSet = true;
        record.Decimals = std::to_string(n);
      }
    } else if (keyword == "FILTER") {
      if (!words.empty() && conv::ElementNumber(word(0)) >= 1) {
        record.FilterSet = true;
        record.FilterColumn = conv::ElementNumber(word(0));
      }
    } else if (keyword == "COL") {
      if (!words.empty() && Whole(word(0), n)) {
        record.ColumnFactorsSet = true;
        record.ColumnFactorCount = n;
      }
    } else if (keyword == "CELL") {
      for (std::size_t i = 0; i < words.size() && i < 3; ++i) {
        const auto v = conv::ParseNumber(word(i));
        // The negated range refuses a NaN too, and its upper bound keeps the font size cast in
        // range. A refused size is skipped alone, so CELL -1 300 still sets the row height.
        if (!v || !(*v >= 0 && *v <= 2147483647.0)) continue;  // sizes are whole twips and points
        if (i == 0) {
          record.ColumnWidthSet = true;
          record.ColumnWidth = *v;
        } else if (i == 1) {
          record.RowHeightSet = true;
          record.RowHeight = *v;
        } else {
          record.FontSizeSet = true;
          record.FontSize = static_cast<std::int32_t>(std::nearbyint(*v));
        }
      }
    }
    // FPLOT, BPLOT and unknown keywords change nothing.
  }
  return complete;
}

}  // namespace tolvar::tables
